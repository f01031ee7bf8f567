// The rules of the numeric entry field, kept apart from the widget so that every
// decision (which key may go in, how a value is written and read back) can be checked
// without a window.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace navo {

enum TDataType : int32_t { dtInteger, dtFloat };

// Numbers are written with "." whatever the user's locale, so that a value typed on one
// machine means the same on every other; the field turns a typed "," into that point.
constexpr char kNumDecimalSeparator = '.';
constexpr char kNumOtherDecimalSeparator = ',';
constexpr char kKeyBackspace = 8;
constexpr char kKeyEnter = 13;

// Raised when a text is no number.
class ENavoConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The numeric input's reading of a number (ReadTypedNumber): blanks around it ignored,
// "," or "." as separator, an exponent allowed. Throws ENavoConvertError for an empty text, text that is no
// number, and infinities (the kernel's TextToFloat answers nullopt instead).
long double NumInputTextToFloat(std::string_view text);

struct TParsedNumInput {
  long double Value = 0;
  bool Relative = false;  // the text began with "@" and relative entries are allowed
};
// The entry field's reading of its text: blanks trimmed, a leading "@" marks a relative
// entry where those are allowed. Throws ENavoConvertError, also for an empty text: a
// field the user emptied holds no number, and is never read as 0.
TParsedNumInput ParseNumInputText(std::string_view text, bool allowRelativeValues);
// True for a text with no number in it at all: empty, blanks, or a lone relative mark.
bool NumInputHoldsNoNumber(std::string_view text);

// The value rounded half to even when it lies within +-2147483647, else 0.
int32_t NumInputAsInteger(long double value);

// The bounds an integer entry keeps to; Min, Max and the value are pulled inside them.
constexpr long double kIntegerRangeLo = -2147483647.0L;
constexpr long double kIntegerRangeHi = 2147483647.0L;
struct TNumRange {
  long double Min = 0;
  long double Max = 0;
  long double Value = 0;
};
TNumRange CheckIntegerRange(TNumRange range);

// The text a field hands over when it is left after editing: only "-", digits and the
// decimal point ("," becomes ".") stay (a relative mark is dropped); nothing left stays
// nothing, which holds no number; two points stay two, so the reading refuses them.
std::string NumInputExitText(std::string_view text);

// What the field looks like when a key arrives: its text, the caret (the selection's
// start) and the selection's length.
struct TNumEditState {
  std::string Text;  // one byte per character; characters outside ASCII arrive as '?'
  int32_t SelStart = 0;
  int32_t SelLength = 0;
};

struct TNumKeyRules {
  int32_t Digits = 12;    // maximum text length
  int32_t Decimals = 2;   // 0 for integer entries
  bool AllowRelativeValues = false;
};

struct TNumKeyResult {
  TNumEditState State;    // the field after the key (caret in SelStart, nothing selected)
  bool Beep = false;      // the key was refused audibly
  bool Refused = false;   // the key was refused (with or without a beep)
};

// Characters the field takes as typing at all: Backspace, "-", digits, the separator,
// and "@" for relative entries.
bool IsNumInputCharacter(char key, bool allowRelativeValues);

// Applies a typed character to the field: a selection is deleted first (taking the
// decimals along when it reaches the separator), stray characters are removed, and
// the key is refused when the number would become malformed or too long; otherwise
// it is inserted (Backspace deletes the character before the caret). key 0 stands for
// a key already consumed: only the clean-up runs. A refused key leaves a selection and
// its text as they were, so a stray letter never empties the field.
TNumKeyResult ApplyNumInputKey(const TNumEditState& state, char key, const TNumKeyRules& rules);

}  // namespace navo

#include "controls/num_input_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/typed_number.h"

namespace navo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool IsFilteredCharacter(char c, bool allowRelativeValues) {
  return c == '-' || IsDigit(c) || c == kNumDecimalSeparator || (allowRelativeValues && c == '@');
}

int32_t SeparatorPosition(const std::string& text) {  // 1-based, 0 when absent
  size_t index = text.find(kNumDecimalSeparator);
  return index == std::string::npos ? 0 : static_cast<int32_t>(index) + 1;
}

}  // namespace

long double NumInputTextToFloat(std::string_view text) {
  const std::optional<long double> value = ReadTypedNumber(text);
  if (!value) throw ENavoConvertError(FormatUserString(4200, {std::string(Trim(text))}));
  return *value;
}

bool NumInputHoldsNoNumber(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ' && c != '@') return false;
  return true;
}

TParsedNumInput ParseNumInputText(std::string_view text, bool allowRelativeValues) {
  TParsedNumInput parsed;
  std::string_view trimmed = Trim(text);
  // An emptied field holds no number, and none is read from it: not even 0.
  if (trimmed.empty()) throw ENavoConvertError(GetUserString(4201));
  if (allowRelativeValues && trimmed.front() == '@') {
    parsed.Relative = true;
    trimmed.remove_prefix(1);
  }
  parsed.Value = NumInputTextToFloat(trimmed);
  return parsed;
}

int32_t NumInputAsInteger(long double value) {
  if (!(value >= kIntegerRangeLo && value <= kIntegerRangeHi)) return 0;
  return static_cast<int32_t>(std::nearbyint(value));
}

TNumRange CheckIntegerRange(TNumRange range) {
  auto outside = [](long double v) { return v <= kIntegerRangeLo || v > kIntegerRangeHi; };
  if (outside(range.Min)) range.Min = kIntegerRangeLo;
  if (outside(range.Max)) range.Max = kIntegerRangeHi;
  if (outside(range.Value)) range.Value = 0;
  return range;
}

std::string NumInputExitText(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // A comma that came in past the key filter (pasted from a menu, dropped) is the
    // decimal point: dropping it would turn "1,5" into 15.
    if (c == kNumOtherDecimalSeparator) c = kNumDecimalSeparator;
    if (IsFilteredCharacter(c, false)) kept += c;
  }
  return kept;
}

bool IsNumInputCharacter(char key, bool allowRelativeValues) {
  return key == kKeyBackspace || IsFilteredCharacter(key, allowRelativeValues);
}

namespace {
TNumKeyResult ApplyKeyOverSelection(const TNumEditState& state, char key, const TNumKeyRules& rules);
}  // namespace

TNumKeyResult ApplyNumInputKey(const TNumEditState& state, char key, const TNumKeyRules& rules) {
  TNumKeyResult result = ApplyKeyOverSelection(state, key, rules);
  // A refused key takes nothing away: the selected text stays, selected (a Backspace
  // that deleted the selection did its work and is no refusal).
  if (result.Refused && state.SelLength > 0 && key != kKeyBackspace) result.State = state;
  return result;
}

namespace {

TNumKeyResult ApplyKeyOverSelection(const TNumEditState& state, char key, const TNumKeyRules& rules) {
  TNumKeyResult result;
  std::string text = state.Text;
  int32_t caret = std::clamp(state.SelStart, 0, static_cast<int32_t>(text.size()));
  int32_t selLength = std::clamp(state.SelLength, 0, static_cast<int32_t>(text.size()) - caret);
  const int32_t M = rules.Digits;
  const int32_t D = rules.Decimals;

  // A selection goes first; one that reaches the separator takes the decimals along.
  if (selLength > 0) {
    int32_t P = SeparatorPosition(text);
    if (P > 0 && caret + 1 <= P && P <= caret + selLength) selLength = static_cast<int32_t>(text.size()) - caret;
    text.erase(static_cast<size_t>(caret), static_cast<size_t>(selLength));
    if (key == kKeyBackspace) key = 0;
  }

  // Stray characters go; the caret keeps its place among the others.
  std::string kept;
  int32_t keptCaret = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
    if (!IsFilteredCharacter(text[static_cast<size_t>(i)], rules.AllowRelativeValues)) continue;
    kept += text[static_cast<size_t>(i)];
    if (i < caret) ++keptCaret;
  }
  text = std::move(kept);
  caret = keptCaret;

  const int32_t L = static_cast<int32_t>(text.size());
  const int32_t P = SeparatorPosition(text);
  const int32_t C = caret;
  auto refuse = [&]() {
    result.State = {text, C, 0};
    result.Beep = true;
    result.Refused = true;
    return result;
  };
  if (key == 0) {  // consumed already: only the clean-up above applies
    result.State = {text, C, 0};
    result.Refused = true;
    return result;
  }

  // Joining integer part and decimals must not make the integer part too long.
  if (key == kKeyBackspace && P > 0 && C == P && L > P && L > M - D) return refuse();
  if (key == kNumDecimalSeparator && (D == 0 || P > 0 || C < L - D)) return refuse();
  if (key == '-' && C != 0) return refuse();

  const bool typing = key != kKeyBackspace && key != kKeyEnter;
  // The integer part is full: typing into it is refused. (The caret right after the
  // separator types decimals, so it does not count as inside the integer part.)
  if (typing && P > 0 && P >= M - D && C < P) return refuse();
  if (IsDigit(key) && D > 0 && C <= M - D && L >= M - D - 1 && P == 0) {
    if (C != M - D - 1) return refuse();
    key = kNumDecimalSeparator;  // the integer part is full: the decimals begin here
  }
  // The decimal part is full.
  if (typing && P > 0 && L - P >= D && C >= P) return refuse();

  if (key == kKeyBackspace) {
    if (C > 0) {
      text.erase(static_cast<size_t>(C - 1), 1);
      result.State = {text, C - 1, 0};
    } else {
      result.State = {text, C, 0};
    }
    return result;
  }
  if (L >= M) {  // the field's length limit, silent as the platform's
    result.State = {text, C, 0};
    result.Refused = true;
    return result;
  }
  text.insert(text.begin() + C, key);
  result.State = {text, C + 1, 0};
  return result;
}

}  // namespace

}  // namespace navo

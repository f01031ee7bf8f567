// The free-format fields of an IGES file's global and parameter sections: fields apart
// by the parameter delimiter, the record delimiter ending the list, texts as Hollerith
// strings ("5HHello") read by their count, so a delimiter inside a text is text. The
// numbers come from outside: a field is taken only when the whole of it converts to a
// finite value, the Fortran exponent "D" included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Columns of a record that hold data, and those of a parameter record that hold the
// entity's parameters (the rest point back to its directory entry).
inline constexpr size_t kIGESDataColumns = 72;
inline constexpr size_t kIGESParameterColumns = 64;

class TNavoIGESFields {
 public:
  TNavoIGESFields(std::string_view Text, char ParameterDelimiter, char RecordDelimiter)
      : FText(Text), FParameterDelimiter(ParameterDelimiter), FRecordDelimiter(RecordDelimiter) {}

  // The next field, trimmed of blanks; a Hollerith string gives its characters. Nullopt
  // when the list has ended (record delimiter or end of text) or a Hollerith count runs
  // past the text (Malformed() then tells).
  std::optional<std::string> Next();
  // True while fields may follow.
  bool AtEnd() const { return FEnded || FPos >= FText.size(); }
  bool Malformed() const { return FMalformed; }
  // An upper bound on the fields still to come: the delimiters left, plus one. Counted
  // before anything is sized by a count read from the file.
  size_t FieldsLeft() const;
  // The text not yet read.
  std::string_view Rest() const { return FPos < FText.size() ? FText.substr(FPos) : std::string_view(); }

  // The next field as a 64-bit integer or a finite real; an empty field is 0. Nullopt
  // when the list ended or the field does not convert as a whole.
  std::optional<int64_t> NextInteger();
  std::optional<double> NextReal();

 private:
  std::string_view FText;
  char FParameterDelimiter;
  char FRecordDelimiter;
  size_t FPos = 0;
  bool FEnded = false;
  bool FMalformed = false;
};

// A whole field read as a decimal integer with an optional sign (empty: 0).
std::optional<int64_t> ReadIGESInteger(std::string_view Field);
// A whole field read as a finite real; "D" or "d" stands for the exponent letter.
std::optional<double> ReadIGESReal(std::string_view Field);
// Text as a Hollerith string: its length, "H" and the characters; empty for no text.
std::string IGESHollerith(const std::string& Text);
// A real in parameter data: at most Decimals decimals, "." whatever the locale.
std::string IGESReal(int32_t Decimals, long double Value);

}  // namespace navo

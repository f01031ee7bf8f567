#include "exchange/formats/iges_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "geometry/formatting.h"

namespace navo {

namespace {

bool IsIGESBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

std::string_view TrimIGESBlanks(std::string_view Text) {
  while (!Text.empty() && IsIGESBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsIGESBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

}  // namespace

std::optional<int64_t> ReadIGESInteger(std::string_view Field) {
  Field = TrimIGESBlanks(Field);
  if (Field.empty()) return 0;
  if (Field.front() == '+') Field.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(Field.data(), Field.data() + Field.size(), value);
  if (error != std::errc() || end != Field.data() + Field.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadIGESReal(std::string_view Field) {
  Field = TrimIGESBlanks(Field);
  if (Field.empty()) return 0.0;
  std::string text(Field);
  if (text.front() == '+') text.erase(0, 1);
  // Only digits, one sign after an exponent letter, a point and the exponent letters:
  // from_chars would also take "nan" and "inf".
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || c == '-' || c == '+';
    if (!allowed) return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string IGESHollerith(const std::string& Text) {
  return Text.empty() ? std::string() : std::to_string(Text.size()) + "H" + Text;
}

std::string IGESReal(int32_t Decimals, long double Value) {
  std::string text;
  FormatValueCompact(Decimals, text, Value);
  return text;
}

std::optional<std::string> TNavoIGESFields::Next() {
  if (AtEnd()) return std::nullopt;
  size_t at = FPos;
  while (at < FText.size() && IsIGESBlank(FText[at])) ++at;
  // A Hollerith string: digits, "H", then exactly that many characters.
  size_t digits = at;
  while (digits < FText.size() && FText[digits] >= '0' && FText[digits] <= '9') ++digits;
  std::string field;
  size_t end = 0;
  if (digits > at && digits < FText.size() && (FText[digits] == 'H' || FText[digits] == 'h')) {
    const std::optional<int64_t> count = ReadIGESInteger(FText.substr(at, digits - at));
    const size_t first = digits + 1;
    if (!count || *count < 0 || static_cast<uint64_t>(*count) > FText.size() - first) {
      FMalformed = FEnded = true;
      return std::nullopt;
    }
    field.assign(FText.substr(first, static_cast<size_t>(*count)));
    end = first + static_cast<size_t>(*count);
    while (end < FText.size() && IsIGESBlank(FText[end])) ++end;
  } else {
    end = at;
    while (end < FText.size() && FText[end] != FParameterDelimiter && FText[end] != FRecordDelimiter) ++end;
    field.assign(TrimIGESBlanks(FText.substr(at, end - at)));
  }
  if (end >= FText.size() || FText[end] == FRecordDelimiter) {
    FEnded = true;
    FPos = FText.size();
  } else if (FText[end] == FParameterDelimiter) {
    FPos = end + 1;
  } else {
    // Characters after a Hollerith string that are no delimiter.
    FMalformed = FEnded = true;
    return std::nullopt;
  }
  return field;
}

size_t TNavoIGESFields::FieldsLeft() const {
  if (AtEnd()) return 0;
  const std::string_view rest = Rest();
  return static_cast<size_t>(std::count(rest.begin(), rest.end(), FParameterDelimiter)) + 1;
}

std::optional<int64_t> TNavoIGESFields::NextInteger() {
  const std::optional<std::string> field = Next();
  return field ? ReadIGESInteger(*field) : std::nullopt;
}

std::optional<double> TNavoIGESFields::NextReal() {
  const std::optional<std::string> field = Next();
  return field ? ReadIGESReal(*field) : std::nullopt;
}

}  // namespace navo

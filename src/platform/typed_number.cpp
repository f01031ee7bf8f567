/*
 * Reads a number by trimming it, taking the sign off by hand, turning commas into points and
 * leaving the rest to from_chars, which ignores the locale. "-1,5" is read as 1.5 and negated at
 * the end.
 */
#include "platform/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace navo {

std::optional<long double> ReadTypedNumber(std::string_view Text) {
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ') Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ') Text.remove_suffix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  std::string number(Text);
  for (char& c : number) {
    if (c == ',') c = '.';
    // Only digits, one point and an exponent: no "inf", "nan", hexadecimal or second sign
    // before the exponent.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return std::nullopt;
  }
  // from_chars would accept a "-" here, letting "--5" through.
  if (number.empty() || number.front() == '+' || number.front() == '-') return std::nullopt;
  long double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
  // from_chars stops at a second point, so "1.234,5" leaves a rest and is refused, as are values
  // out of range.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace navo

#include "geometry/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace navo {

namespace {

struct DecimalDigits {
  std::string Digits;  // significant digits, first one non-zero
  int32_t Exponent;    // value = d.ddd × 10^Exponent
};

// |Value| rounded to Count significant digits (Value finite and non-zero).
DecimalDigits SignificantDigits(long double Value, int32_t Count) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(Value), std::chars_format::scientific,
                              Count - 1);
  std::string_view text(buffer, result.ptr - buffer);
  const size_t e = text.find('e');
  DecimalDigits out;
  for (char c : text.substr(0, e))
    if (c != '.') out.Digits.push_back(c);
  out.Exponent = 0;
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.Exponent);
  return out;
}

std::string ExponentForm(bool negative, const DecimalDigits& d) {
  std::string mantissa = d.Digits;
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string text = negative ? "-" : "";
  text += mantissa[0];
  if (mantissa.size() > 1) text += "." + mantissa.substr(1);
  return text + "E" + std::to_string(d.Exponent);
}

// Fixed text from significant digits that already fit within Digits decimals.
std::string FixedFromDigits(bool negative, const DecimalDigits& d, int32_t Digits) {
  std::string integer, fraction;
  if (d.Exponent >= 0) {
    integer = d.Digits.substr(0, std::min<size_t>(d.Digits.size(), d.Exponent + 1));
    integer.append(d.Exponent + 1 - integer.size(), '0');
    if (d.Digits.size() > integer.size()) fraction = d.Digits.substr(integer.size());
  } else {
    integer = "0";
    fraction = std::string(-d.Exponent - 1, '0') + d.Digits;
  }
  fraction.resize(Digits, '0');
  std::string text = negative ? "-" : "";
  text += integer;
  if (Digits > 0) text += "." + fraction;
  return text;
}

bool AllZeroDigits(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::string FloatToTextFixed(long double Value, int32_t Precision, int32_t Digits) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  Precision = std::clamp(Precision, 2, 18);
  Digits = std::clamp(Digits, 0, 18);
  const bool negative = std::signbit(Value);
  if (Value == 0) return Digits > 0 ? "0." + std::string(Digits, '0') : "0";

  const DecimalDigits rounded = SignificantDigits(Value, Precision);
  if (rounded.Exponent + 1 > Precision) return ExponentForm(negative, rounded);
  if (rounded.Exponent + 1 + Digits >= Precision) return FixedFromDigits(negative, rounded, Digits);

  // Fewer significant digits than Precision survive: round once at the decimals.
  char buffer[4096];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(Value), std::chars_format::fixed, Digits);
  std::string text(buffer, result.ptr - buffer);
  if (negative && !AllZeroDigits(text)) text.insert(text.begin(), '-');
  return text;
}

std::optional<long double> TextToFloat(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  // Only digits or a point may follow: no second sign, "inf", "nan" or hexadecimal.
  if (Text.empty() || !(std::isdigit(static_cast<unsigned char>(Text.front())) || Text.front() == '.'))
    return std::nullopt;
  if (Text.size() > 1 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) return std::nullopt;
  long double value = 0;
  auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int32_t> TextToInteger(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  if (Text.empty() || !std::isdigit(static_cast<unsigned char>(Text.front()))) return std::nullopt;
  int64_t value = 0;
  auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace navo

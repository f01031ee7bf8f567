/*
 * Both conversions strip leading blanks and one sign by hand, leave the digits to std::from_chars,
 * and accept its value only when it succeeded and consumed the text to the last character.
 */
#include "geometry/number_text.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace navo {

std::optional<long double> TextToFloat(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  // std::from_chars takes no leading plus, so the sign is removed here and put back at the return.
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
  // "1.5 m" stops at the blank and "1e9999" overflows; both give nullopt.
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
  // std::from_chars would itself take a minus, so without this test "--5" would come out as 5.
  if (Text.empty() || !std::isdigit(static_cast<unsigned char>(Text.front()))) return std::nullopt;
  // 64 bits wide, because the digits of "-2147483648" exceed the 32-bit maximum by one until the
  // sign is applied.
  int64_t value = 0;
  auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace navo

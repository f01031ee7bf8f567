// Text to number conversions shared by the kernel's formatting routines. Always "."
// as decimal point, whatever the user's locale, so files and tests read the same
// everywhere. Numbers to text: platform/number_format.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Reads a whole text as a number: leading blanks skipped, optional sign, digits with an
// optional "." and exponent; anything else (also trailing characters, an empty text,
// "inf" or "nan") gives nullopt.
std::optional<long double> TextToFloat(std::string_view Text);

// The same for a 32-bit integer (decimal only); nullopt also when out of range.
std::optional<int32_t> TextToInteger(std::string_view Text);

}  // namespace navo

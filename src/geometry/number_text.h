// Number <-> text conversions shared by the kernel's formatting routines. Always "."
// as decimal point, whatever the user's locale, so files and tests read the same
// everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Value in fixed notation with Digits decimals (0..18), rounded once to at most
// Precision significant digits (2..18) and padded with zeros; ties of the binary value
// go to even. A value with more integer digits than Precision comes out as
// "d.dddE[-]x"; non-finite values as "NAN", "INF", "-INF". A result that rounds to
// zero has no sign.
std::string FloatToTextFixed(long double Value, int32_t Precision, int32_t Digits);

// Reads a whole text as a number: leading blanks skipped, optional sign, digits with an
// optional "." and exponent; anything else (also trailing characters, an empty text,
// "inf" or "nan") gives nullopt.
std::optional<long double> TextToFloat(std::string_view Text);

// The same for a 32-bit integer (decimal only); nullopt also when out of range.
std::optional<int32_t> TextToInteger(std::string_view Text);

}  // namespace navo

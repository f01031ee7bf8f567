// Numbers written in the platform's fixed and general formats: the one formatter for
// every number the suite shows (dialogs, grids, reports, the numeric input, the progress
// bar) and for the numbers its text files hold.
//
// "." is the decimal point whatever the user's locale. Decimal digits are rounded half
// away from zero, judged on the exact value of the binary number: 0.125 with two
// decimals is 0.13 and -2.5 with none is -3, while 0.15, which as a double lies just
// below 0.15, is 0.1 with one decimal. Rounding to an integer in computations is another
// matter and goes half to even (std::nearbyint).
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// Value with Decimals decimals (0..18), rounded once to at most Precision significant
// digits (2..18) and padded with zeros. A value with more integer digits than Precision
// comes out as "d.dddE[-]x"; non-finite values as "NAN", "INF", "-INF". A result that
// rounds to zero has no sign.
std::string FormatFixed(long double Value, int32_t Precision, int32_t Decimals);

// The shortest form of Value rounded to Precision significant digits (2..18): fixed
// notation without trailing zeros, or "d.dddE[-]x" when the value needs more integer
// digits than Precision or is below 0.0001; "0" for zero.
std::string FormatGeneral(long double Value, int32_t Precision);

}  // namespace navo

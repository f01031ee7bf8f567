// Numbers as a user types them into an entry field, a grid cell or an input box. Both
// "," and "." are taken as the decimal point, whatever the user's locale, so "1,5" is
// one and a half on every machine; numbers in files are read with "." alone elsewhere.
#pragma once

#include <optional>
#include <string_view>

namespace navo {

// The number Text holds: blanks around it ignored, an optional sign, digits with one
// decimal point ("," or ".") and an optional exponent. nullopt for anything else: an
// empty text, a second sign or point, thousands separators, trailing characters,
// hexadecimal, infinities and NaN.
std::optional<long double> ReadTypedNumber(std::string_view Text);

}  // namespace navo

// The numbers a rule refuses, taken from the rule itself: just outside each bound (the
// bound itself when it is excluded) and NaN; and how a user types a number in a locale
// with a decimal comma.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/value_rules.h"

namespace navo::test {

// Outside the rule as typed and as the Single a model stores.
inline double JustOutside(double Bound, bool Included, double Outward) {
  if (!Included) return Bound;
  const float next = std::nextafter(static_cast<float>(Bound), static_cast<float>(Outward));
  // Past the Single's largest number: twice it, still a number to type.
  return std::isfinite(next) ? static_cast<double>(next) : 2.0 * Bound;
}

inline std::vector<double> RefusedValuesOf(const TNavoValueRule& Rule) {
  const double inf = std::numeric_limits<double>::infinity();
  return {JustOutside(Rule.Lowest, Rule.LowestIncluded, -inf), JustOutside(Rule.Highest, Rule.HighestIncluded, inf),
          std::numeric_limits<double>::quiet_NaN()};
}

// Value as the Single a model stores: beyond the Single's range it is infinite.
inline float AsSingle(double Value) {
  if (std::isfinite(Value) && std::fabs(Value) > std::numeric_limits<float>::max())
    return Value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(Value);
}

// Value as a user types it with a decimal comma, in plain digits (an entry field takes no
// exponent): "1000000,0625".
inline std::string CommaText(double Value) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed).ptr;
  std::string typed(text, end);
  for (char& c : typed)
    if (c == '.') c = ',';
  return typed;
}

// The refused values a user can type, each with its text: no number cannot be typed
// (letters never reach a number field).
struct TTypedRefusal {
  double Value;
  std::string Text;
};
inline std::vector<TTypedRefusal> TypedRefusalsOf(const TNavoValueRule& Rule) {
  std::vector<TTypedRefusal> typed;
  for (const double value : RefusedValuesOf(Rule))
    if (!std::isnan(value)) typed.push_back({value, CommaText(value)});
  return typed;
}

}  // namespace navo::test

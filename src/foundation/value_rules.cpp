#include "foundation/value_rules.h"

#include <charconv>
#include <cmath>

namespace navo {

namespace {

// Numbers in these texts are read by people and written the same in every locale: the
// shortest text that reads back to the same double.
std::string NumberText(double Value) {
  if (std::isnan(Value)) return "NaN";
  if (std::isinf(Value)) return Value > 0 ? "infinity" : "-infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, Value).ptr;
  return std::string(text, end);
}

std::string BoundText(double Bound, bool Included) {
  return Included ? NumberText(Bound) : NumberText(Bound) + " (excluded)";
}

}  // namespace

bool TNavoValueRule::Accepts(double Value) const {
  if (!std::isfinite(Value)) return false;
  if (LowestIncluded ? Value < Lowest : Value <= Lowest) return false;
  return HighestIncluded ? Value <= Highest : Value < Highest;
}

std::string TNavoValueRule::RangeText() const {
  return "from " + BoundText(Lowest, LowestIncluded) + " to " + BoundText(Highest, HighestIncluded);
}

std::string RefusalText(const TNavoValueRule& Rule, double Value) {
  std::string field = Rule.Field;
  if (!field.empty()) field += ' ';
  if (!std::isfinite(Value)) return "The " + field + "is not a number (" + NumberText(Value) + ").";
  return "The " + field + NumberText(Value) + " lies outside its range, " + Rule.RangeText() + ".";
}

}  // namespace navo

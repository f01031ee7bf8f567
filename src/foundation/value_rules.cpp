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
  // Plain digits while they stay short ("2000000", not "2e+06"), an exponent beyond.
  const double size = std::fabs(Value);
  const bool plain = size == 0.0 || (size >= 1e-4 && size < 1e16);
  const auto format = plain ? std::chars_format::fixed : std::chars_format::general;
  char text[400];
  // Most stored numbers are Singles: their own shortest text, not the double's digits
  // ("0.1", not "0.10000000149011612").
  const auto single = static_cast<float>(Value);
  const auto end = static_cast<double>(single) == Value ? std::to_chars(text, text + sizeof text, single, format).ptr
                                                        : std::to_chars(text, text + sizeof text, Value, format).ptr;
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

std::string RefusalText(const TNavoValueRule& Rule, double Value, const std::string& Holder) {
  std::string text = RefusalText(Rule, Value);
  if (Holder.empty()) return text;
  text[0] = 't';  // "The" goes on after the holder's name
  return Holder + ": " + text;
}

}  // namespace navo

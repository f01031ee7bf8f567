#include "foundation/value_rules.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

// Numbers in these texts are read by people and written the same in every locale: the
// shortest text that reads back to the same double.
std::string RuleNumberText(double Value) {
  if (std::isnan(Value)) return "NaN";
  if (std::isinf(Value)) return GetUserString(Value > 0 ? 1752 : 1753);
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

namespace {

std::string BoundText(double Bound, bool Included) {
  return Included ? RuleNumberText(Bound) : FormatUserString(1065, {RuleNumberText(Bound)});
}

}  // namespace

std::string TNavoValueRule::Field() const { return FieldText != 0 ? GetUserString(FieldText) : std::string(); }

std::string TNavoValueRule::RangeText() const {
  return FormatUserString(1064, {BoundText(Lowest, LowestIncluded), BoundText(Highest, HighestIncluded)});
}

namespace {

// The refusal's sentence on its own (Holder empty) or after the holder's name: a text of
// its own each, so that a language may begin them differently.
std::string RefusalSentence(const TNavoValueRule& Rule, const std::string& Field, double Value,
                            const std::string& Holder) {
  const bool finite = std::isfinite(Value);
  std::vector<std::string> parts;
  if (!Holder.empty()) parts.push_back(Holder);
  if (!Field.empty()) parts.push_back(Field);
  parts.push_back(RuleNumberText(Value));
  if (finite) parts.push_back(Rule.RangeText());
  const int32_t sentence = (finite ? 1066 : 1068) + (Field.empty() ? 1 : 0) + (Holder.empty() ? 0 : 4);
  return FormatUserString(sentence, parts);
}

}  // namespace

std::string RefusalText(const TNavoValueRule& Rule, double Value) {
  return RefusalSentence(Rule, Rule.Field(), Value, {});
}

std::string RefusalText(const TNavoValueRule& Rule, double Value, const std::string& Holder) {
  return RefusalSentence(Rule, Rule.Field(), Value, Holder);
}

std::string RefusalTextOfField(const TNavoValueRule& Rule, double Value, const std::string& Field) {
  return RefusalSentence(Rule, Field, Value, {});
}

}  // namespace navo

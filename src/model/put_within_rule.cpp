#include "model/put_within_rule.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_string_format.h"
#include "geometry/notices.h"

namespace navo {

bool PutWithinRule(const TNavoValueRule& Rule, float& Value, TNavoNotices* Notices) {
  if (Rule.Accepts(Value)) return false;
  const double clamped = std::clamp(static_cast<double>(Value), Rule.Lowest, Rule.Highest);
  const float put = std::isnan(Value) ? 0.0f : static_cast<float>(clamped);
  // An excluded bound is no value the rule takes: the nearest the rule takes is the
  // rule's own middle for a range that small, else the bound stepped inwards.
  float within = put;
  if (!Rule.Accepts(within))
    within = put <= Rule.Lowest ? std::nextafter(static_cast<float>(Rule.Lowest), static_cast<float>(Rule.Highest))
                                : std::nextafter(static_cast<float>(Rule.Highest), static_cast<float>(Rule.Lowest));
  if (Notices != nullptr)
    Notices->Add(
        FormatUserString(1087, {Rule.Field(), RuleNumberText(Value), Rule.RangeText(), RuleNumberText(within)}),
        TNavoNoticeKind::Warning);
  Value = within;
  return true;
}

}  // namespace navo

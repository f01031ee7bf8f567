#include "model/put_within_rule.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_string_format.h"
#include "geometry/notices.h"

namespace navo {

bool PutWithinRule(const TNavoValueRule& Rule, float& Value, TNavoNotices* Notices) {
  if (Rule.Accepts(Value)) return false;
  // A number that is no number goes to 0, or to the bound nearest 0 when 0 lies outside.
  const double wanted = std::isnan(Value) ? 0.0 : static_cast<double>(Value);
  const float put = static_cast<float>(std::clamp(wanted, Rule.Lowest, Rule.Highest));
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

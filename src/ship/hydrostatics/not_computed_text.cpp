/*
 * Turns the errors of an upright calculation into one message naming the draught and its unit;
 * feMakingWater is tested before feNothingSubmerged and so wins when both are set, and other
 * errors share a general text.
 */
#include "ship/hydrostatics/not_computed_text.h"

#include "foundation/user_string_format.h"
#include "geometry/formatting.h"

namespace navo {

std::string UprightNotComputedText(const TNavoHydrostaticErrors& Errors, float Draft, TNavoUnitType Units) {
  if (Errors.Empty()) return {};
  std::string draft, unit;
  FormatValue(3, draft, static_cast<long double>(Draft));
  LengthUnitLabel(Units, unit);
  draft += " " + unit;
  if (Errors.Contains(feMakingWater)) return FormatUserString(1554, {draft});
  if (Errors.Contains(feNothingSubmerged)) return FormatUserString(1555, {draft});
  return FormatUserString(1556, {draft});
}

}  // namespace navo

// The checks of the number lists the project settings hold: the heeling angles of intact
// and damage stability, which always start at upright, and the watertight bulkhead
// positions; and what one typed entry of them may be.
#pragma once

#include "model/project_settings_rules.h"
#include "platform/value_types.h"

namespace navo {

// Sorted ascending without near-duplicates (closer than 1e-5), negative angles dropped,
// 0 added in front when the first is above 1e-5; an empty list becomes the single 0.
void CheckHeelingAngles(TFloatArray& Angles);
// Sorted ascending without near-duplicates; negative positions stay, empty stays empty.
void CheckBulkheads(TFloatArray& Positions);

// A heeling angle the lists take: a number of at most 180 degrees (negative ones are
// taken and then dropped by the check).
inline constexpr TNavoValueRule kListedHeelingAngleRule{3117 /* heeling angle */, FiniteRule(0).Lowest, 180.0};
// A watertight bulkhead position: a position within the model space, as the damage
// stability settings' reader keeps it.
inline constexpr TNavoValueRule kBulkheadPositionRule = LengthRule(3118 /* watertight bulkhead position */);

bool AcceptedHeelingAngle(double Value);
bool AcceptedBulkhead(double Value);

}  // namespace navo

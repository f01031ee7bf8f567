// The numbers of a load-case item that its reader refuses or puts right, each with its
// rule, listed once: the reader walks the list, the item's setters and the load-case
// editor's grid keep to the same rules, so a case never holds what its record refuses.
#pragma once

#include <limits>
#include <vector>

#include "foundation/model_space.h"
#include "foundation/value_rules.h"

namespace navo {

class TNavoLoadCaseItem;

inline constexpr double kLargestSingle = std::numeric_limits<float>::max();

// A weight, moment or place that is no number makes the case's totals none: refused.
inline constexpr TNavoValueRule kItemWeightRule{"weight", -kLargestSingle, kLargestSingle};
inline constexpr TNavoValueRule kItemFreeSurfaceMomentRule{"free-surface moment", -kLargestSingle, kLargestSingle};
inline constexpr TNavoValueRule kItemAftBoundaryRule{"aft boundary", -kLargestSingle, kLargestSingle};
inline constexpr TNavoValueRule kItemForwardBoundaryRule{"forward boundary", -kLargestSingle, kLargestSingle};
inline constexpr TNavoValueRule kItemCentreRules[3] = {
    {"longitudinal centre of gravity", -kLargestSingle, kLargestSingle},
    {"transverse centre of gravity", -kLargestSingle, kLargestSingle},
    {"vertical centre of gravity", -kLargestSingle, kLargestSingle}};
// What a tank item holds: a tank holds nothing or more, never less. The reader and the
// setter put a negative content right to an empty tank.
inline constexpr TNavoValueRule kItemTankContentRule{"tank content", 0.0, kLargestSingle};
// The density its tanks are filled at, as a tank's own: the reader puts one outside
// right to the tank's density, the setter refuses it.
inline constexpr TNavoValueRule kItemTankDensityRule{"tank density", 0.0, kLargestRelativeDensity, false, true};

// The item's checked numbers; the tank content counts only for the kinds that compute
// their tanks' content (for others it reads as 0).
const std::vector<TNavoCheckedField<TNavoLoadCaseItem>>& LoadCaseItemCheckedFields();

}  // namespace navo

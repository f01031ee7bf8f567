// The numbers of a load-case item that its reader refuses or puts right, each with its
// rule, listed once: the reader walks the list, the item's setters and the load-case
// editor's grid keep to the same rules, so a case never holds what its record refuses.
#pragma once

#include <vector>

#include "foundation/model_space.h"
#include "foundation/value_rules.h"

namespace navo {

class TNavoLoadCaseItem;


// A weight or moment beyond any ship, or a place outside the model space, makes the
// case's totals none or no ship's: refused. Weight items keep the same rules.
inline constexpr TNavoValueRule kItemWeightRule = LoadRule(3050 /* weight */);
inline constexpr TNavoValueRule kItemFreeSurfaceMomentRule = LoadRule(3051 /* free-surface moment */);
inline constexpr TNavoValueRule kItemAftBoundaryRule = LengthRule(3052 /* aft boundary */);
inline constexpr TNavoValueRule kItemForwardBoundaryRule = LengthRule(3053 /* forward boundary */);
inline constexpr TNavoValueRule kItemCentreRules[3] = {LengthRule(3054 /* longitudinal centre of gravity */),
                                                       LengthRule(3055 /* transverse centre of gravity */),
                                                       LengthRule(3056 /* vertical centre of gravity */)};
// A centre of gravity each of whose coordinates keeps its rule.
inline bool AcceptedCentre(const T3DCoordinate& P) {
  return kItemCentreRules[0].Accepts(P.X) && kItemCentreRules[1].Accepts(P.Y) && kItemCentreRules[2].Accepts(P.Z);
}
// Throws TNavoRefusedValueError for the first coordinate of P that breaks its rule.
inline void RefuseUnacceptedCentre(const T3DCoordinate& P) {
  RefuseUnlessAccepted(kItemCentreRules[0], P.X);
  RefuseUnlessAccepted(kItemCentreRules[1], P.Y);
  RefuseUnlessAccepted(kItemCentreRules[2], P.Z);
}

// What a tank item holds: a tank holds nothing or more, never less. The reader and the
// setter put a negative content right to an empty tank.
inline constexpr TNavoValueRule kItemTankContentRule = WithinRule(3057 /* tank content */, 0.0, kLargestStoredLoad);
// How full a tank item is filled, in percent of what its tanks take: a user's fill above
// full or below empty is refused, never cut.
inline constexpr TNavoValueRule kItemTankFillRule = WithinRule(3058 /* fill percentage */, 0.0, 100.0);
// The density its tanks are filled at, as a tank's own: the reader puts one outside
// right to the tank's density, the setter refuses it.
inline constexpr TNavoValueRule kItemTankDensityRule = PositiveRule(3059 /* tank density */, kLargestRelativeDensity);

// The item's checked numbers; the tank content counts only for the kinds that compute
// their tanks' content (for others it reads as 0).
const std::vector<TNavoCheckedField<TNavoLoadCaseItem>>& LoadCaseItemCheckedFields();

}  // namespace navo

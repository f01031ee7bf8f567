// The dialogs that edit a criterion's own tables (a damaged-GM trim's pairs of draft and
// GM, a draft criterion's named draughts, a wind criterion's speeds by height). The
// criteria ask for them here; the analysis windows install them at start. Each works on
// a copy and is told whether the criterion may change (locked and built-in items are
// shown read-only); true only when the copy was confirmed. Without an editor nothing is
// shown and nothing changes.
#pragma once

#include <functional>
#include <vector>

#include "geometry/coordinates.h"
#include "stability/angle_criteria.h"
#include "stability/gm_criteria.h"

namespace navo {

struct TNavoCriterionTableEditors {
  std::function<bool(TNavoDamagedTrimArray& Data, bool ReadOnly)> GMValues;
  std::function<bool(std::vector<TNavoDraughtSetting>& Data, bool ReadOnly)> Draughts;
  // Rho: air density, Cd: drag coefficient; speeds in m/s.
  std::function<bool(TNavo2DCoordinateArray& Data, float Rho, float Cd, bool ReadOnly)> WindSpeeds;
};

TNavoCriterionTableEditors& CriterionTableEditors();

// Wind speeds in ascending order of height, as the interpolation reads them.
void SortWindSpeeds(TNavo2DCoordinateArray& Speeds);

}  // namespace navo

// A tank of a load case filled along the measured waterline's normal: the liquid follows
// the ship's inclination as the draft marks read it. Worked out once per value and plane
// and kept by the caller, so that painting never changes the model.
#pragma once

#include <optional>

#include "geometry/units.h"
#include "platform/value_types.h"

namespace navo {

class TNavoLoadCaseItem;

struct TNavoTankContents {
  float FilledVolume = 0;
  float MaxVolume = 0;
  T3DCoordinate COG{};
  float Sounding = 0;
  float Ullage = 0;
};

// The contents of Item's first tank at its weight (at most the capacity) with the fill
// plane's Normal. An empty tank sounds 0 with the pipe's length as ullage; a full one
// sounds at its top. None for an item without a tank.
std::optional<TNavoTankContents> TankContents(TNavoLoadCaseItem& Item, const T3DCoordinate& Normal,
                                              TNavoUnitType Units);

// The weight Item's first tank holds below the fill plane at Sounding along its pipe with
// Normal; none when Sounding is negative, beyond the pipe or no number.
std::optional<float> WeightAtSounding(TNavoLoadCaseItem& Item, float Sounding, const T3DCoordinate& Normal,
                                      TNavoUnitType Units);

}  // namespace navo

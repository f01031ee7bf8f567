// A hopper as the buoyancy sees it: a tank open to the sea through openings (or through
// damage), partly filled with cargo by the load case, that floods with sea water when an
// opening goes under.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "geometry/coordinates.h"
#include "model/model_tank.h"

namespace navo {

struct TNavoHopperRecord {
  TNavoModelTank* Tank = nullptr;  // the hopper space (not owned)
  T3DPlane CargoLevel;                   // the cargo lies on its negative side
  float InitialVolume = 0.0f;
  bool Loaded = false;                   // holds cargo up to CargoLevel
  bool Damaged = false;                  // open to the sea whatever its openings
  TNavoCoordinateArray Openings;         // where water can enter
  int32_t NOpenings = 0;                 // valid points in Openings
  T3DCoordinate LowestOpening;           // the opening lowest under the last waterline
};

using TNavoHopperData = std::vector<TNavoHopperRecord>;

// NOpenings limited to the points there are (never negative).
inline int32_t ValidOpenings(const TNavoHopperRecord& Hopper) {
  const size_t stored = std::min<size_t>(Hopper.Openings.size(), INT32_MAX);
  return std::clamp<int32_t>(Hopper.NOpenings, 0, static_cast<int32_t>(stored));
}

}  // namespace navo

// What the surface keeps of a refinement made in tables so that moving control points
// needs no new topology: every level before the last as tables, with the numbering of
// each step, and the working room of the last step. Replaying the steps on the tables
// puts every refined point where a whole rebuild would, to the bit, because it runs the
// same rules in the same order; the points need no new memory once the room has been
// used (the control curves are rebuilt as after any build).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"

namespace navo {

struct TPositionsPath {
  // Levels[0] is the level the tables were read from (the control net when Valid), the
  // last in use the one the linked elements were made from. The desired level is at
  // most 4, so at most four levels come before the last.
  static constexpr int32_t kMostLevels = 4;
  std::array<TFlatMesh, kMostLevels> Levels;
  std::array<TNewPointNumbers, kMostLevels> Numbers;
  int32_t LevelCount = 0;
  // True when Levels[0] is the control net and every later level came from the tables:
  // only then can positions alone be replayed.
  bool Valid = false;
  // The last step's working room: the new points before smoothing, the smoothing sums
  // and the smoothed positions.
  std::vector<T3DCoordinate> Coordinates;
  std::vector<TNavoVertexType> Types;
  TSmoothingSums Sums;
  std::vector<T3DCoordinate> Smoothed;
};

}  // namespace navo

// Replaying a refinement in tables for the few points that moved: when one control point
// of a large net is dragged, only the points whose rules read it change, level by level,
// and only those are worked out again. Each is worked out by the same rules, from the
// same inputs, as a replay of every point would work it out, so the result is the same to
// the bit; the others keep what the last replay left.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"

namespace navo {

// Numbers below a bound, each listed once, in the order they were first added.
class TNumberSet {
 public:
  // Empties the set for numbers below Bound.
  void Begin(int32_t Bound);
  // Adds I; true when it was not in the set yet.
  bool Add(int32_t I) {
    if (FSeen[I] == FStamp) return false;
    FSeen[I] = FStamp;
    FList.push_back(I);
    return true;
  }
  bool Contains(int32_t I) const { return FSeen[I] == FStamp; }
  const std::vector<int32_t>& List() const { return FList; }
  size_t Size() const { return FList.size(); }

 private:
  std::vector<int32_t> FList;
  std::vector<uint32_t> FSeen;
  uint32_t FStamp = 0;
};

// The working sets of a replay of the changed points.
struct TChangedPointsWork {
  TNumberSet Before;  // new points whose positions before smoothing changed
  TNumberSet Faces;   // faces whose shares changed
  TNumberSet After;   // points whose smoothed positions changed
};

// One step replayed for the points of S in Changed, whose positions moved: the points of
// T they make, and the points of T whose smoothed positions read those, are worked out
// again, the smoothed ones into Smoothed. T and Smoothed must hold what a replay of every
// point left (the smoothed positions, and the positions before smoothing in T.Smoothed,
// or in T.Coordinates in a calculation mesh, which is not smoothed). On return Changed
// lists the points of T that moved.
void ReplayChangedPoints(const TFlatMesh& S, const TNewPointNumbers& Numbers, TFlatMesh& T, bool CalculationMesh,
                         TCoordinateTable& Smoothed, TChangedPointsWork& Work, TNumberSet& Changed);

// The limit positions of the points whose limit reads a point of Mesh in Changed, into
// Result (which holds the limit of the positions before); Changed then lists them.
void LimitOfChangedPoints(const TFlatMesh& Mesh, TCoordinateTable& Result, TNumberSet& Changed,
                          TNumberSet& Work);

}  // namespace navo

// Where a plane cuts a face: the places its boundary meets the plane, paired into the
// pieces of the plane's line that lie inside the face. A non-convex face can meet the
// plane four or more times; taking the crossings two by two in ring order would then
// join places across the outside of the face, so the pairs are taken along the line.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/value_types.h"

namespace navo {

// One corner of a face's ring as the plane sees it: Side is −1 behind, 0 on the plane,
// +1 in front; Distance is the signed distance the crossing points are placed by.
struct TNavoRingCorner {
  T3DCoordinate Point;
  double Distance = 0;
  int Side = 0;
};

// A place where the boundary meets the plane: the corner Corner on the plane, or (with
// InsideEdge) a point strictly inside the edge from the corner before Corner to Corner.
struct TNavoRingCrossing {
  T3DCoordinate Point;
  size_t Corner = 0;
  bool InsideEdge = false;
};

// The two ends of one piece of the plane's line inside the face, First the one met first
// in ring order.
struct TNavoCrossingPair {
  TNavoRingCrossing First;
  TNavoRingCrossing Second;
};

// The pieces of the plane's line inside the face, in the ring order of their first
// ends. Corners where the boundary only touches the plane begin no piece, and a run of
// corners on the plane counts once, as the boundary crossing there; the edges of such a
// run are the caller's to handle.
std::vector<TNavoCrossingPair> PairPlaneCrossings(const std::vector<TNavoRingCorner>& Ring);

}  // namespace navo

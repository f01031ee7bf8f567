// What a planar cut of the hull needs of the parts above the model library when it
// integrates its area: the turning of points into the heeled and trimmed position (the
// hydrostatics engine) and the cut of a tank with the plane (the tanks). Those parts
// implement these; the cut only sees them through here.
#pragma once

#include <vector>

#include "foundation/faster_list.h"
#include "foundation/value_types.h"

namespace navo {

class TNavoHeeledPosition {
 public:
  virtual ~TNavoHeeledPosition() = default;
  // P in the floating position's coordinates (heel about x, then trim about y).
  virtual T3DCoordinate RotatePoint(const T3DCoordinate& P) const = 0;
};

class TNavoSectionTank {
 public:
  virtual ~TNavoSectionTank() = default;
  // The cut of each compartment with Plane as polylines (TNavoPolyLine, owned by the
  // caller): those of compartments that hold the tank's space are appended to Pos,
  // those of compartments taken out of it to Neg when given. True when any polyline was
  // produced. A tank that cannot be cut yields nothing.
  virtual bool IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) { return false; }
};

using TNavoSectionTanks = std::vector<TNavoSectionTank*>;

}  // namespace navo

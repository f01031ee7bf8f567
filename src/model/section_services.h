// What a planar cut of the hull needs of the parts above the model library when it
// integrates its area: the turning of points into the heeled and trimmed position (the
// hydrostatics engine); the cut of a tank with the plane is the tank's own (model_tank.h).
// The engine implements it; the cut only sees it through here.
#pragma once

#include <vector>

#include "foundation/faster_list.h"
#include "platform/value_types.h"

namespace navo {

class TNavoHeeledPosition {
 public:
  virtual ~TNavoHeeledPosition() = default;
  // P in the floating position's coordinates (heel about x, then trim about y).
  virtual T3DCoordinate RotatePoint(const T3DCoordinate& P) const = 0;
};

}  // namespace navo

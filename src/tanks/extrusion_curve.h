// A named polyline in a fixed plane: the section or a profile of an extrusion
// compartment. Points are pairs in the first two coordinates, the second the height.
#pragma once

#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "platform/value_types.h"

namespace navo {

class TNavoTankExtrusionCurve {
 public:
  std::string Description;
  // The plane the curve lies in; x = 0 by default.
  T3DPlane Plane{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<T3DCoordinate> Points;

  // Empty description and curve, plane x = 0.
  void Clear() {
    Description.clear();
    Plane = {1.0f, 0.0f, 0.0f, 0.0f};
    Points.clear();
  }
  void Add(float First, float Height) { Points.push_back({First, Height, 0.0f}); }
  // The block inside the extrusion compartment's record: description, plane, then the
  // polyline's block, each pair's first number of the kind First, the second a height.
  // Loading clears first; a refused polyline leaves the curve empty.
  void Transfer(TNavoFieldTransfer& t, TNavoFieldKind First);
};

}  // namespace navo

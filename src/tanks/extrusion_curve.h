// A named polyline in a fixed plane: the section or a profile of an extrusion
// compartment. Points are pairs in the first two coordinates, the second the height.
#pragma once

#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoTankExtrusionCurve {
 public:
  std::string Description;
  T3DPlane Plane{};
  std::vector<T3DCoordinate> Points;

  void Clear() {
    Description.clear();
    Points.clear();
  }
  void Add(float First, float Height) { Points.push_back({First, Height, 0.0f}); }
  // Moves the points; the plane stays.
  void Translate(const T3DCoordinate& Vector) {
    for (T3DCoordinate& p : Points) p = {p.X + Vector.X, p.Y + Vector.Y, p.Z + Vector.Z};
  }
};

}  // namespace navo

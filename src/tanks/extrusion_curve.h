// A named polyline in a fixed plane: the section or a profile of an extrusion
// compartment. Points are pairs in the first two coordinates, the second the height.
#pragma once

#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;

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
  // Moves the points; the plane stays.
  void Translate(const T3DCoordinate& Vector) {
    for (T3DCoordinate& p : Points) p = {p.X + Vector.X, p.Y + Vector.Y, p.Z + Vector.Z};
  }
  // Scales the pairs: the first coordinate by First, the height by Height.
  void Scale(float First, float Height) {
    for (T3DCoordinate& p : Points) p = {p.X * First, p.Y * Height, p.Z};
  }
  // The block inside the extrusion compartment's record: description, plane, then the
  // polyline's block. Loading clears first; a refused polyline leaves the curve empty.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
};

}  // namespace navo

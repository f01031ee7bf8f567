// Where the points of a DXF entity lie in the world: an affine map (in double) from the
// entity's own coordinates, built from a DXF extrusion direction (the arbitrary-axis rule
// of object coordinate systems) and from block insertions, which compose when nested.
#pragma once

#include <array>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoDXFPlacement {
  // Rows of the linear part; world = Linear · p + Offset.
  std::array<std::array<double, 3>, 3> Linear{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::array<double, 3> Offset{0, 0, 0};

  T3DCoordinate Apply(const T3DCoordinate& P) const;
  // This map after Inner: p ↦ this(Inner(p)).
  TNavoDXFPlacement After(const TNavoDXFPlacement& Inner) const;
  bool IsIdentity() const;

  // The object coordinate system of extrusion N: X axis Wy × N when |N.X| and |N.Y| are
  // both below 1/64, else Wz × N; Y axis N × X. A zero or non-finite N gives the identity.
  static TNavoDXFPlacement ObjectToWorld(const T3DCoordinate& N);
  // A block's placement by an insertion: I + R(Rotation)·S·(P − Base), before the
  // insertion's own object coordinate system.
  static TNavoDXFPlacement Insertion(const T3DCoordinate& Point, const T3DCoordinate& Scale, double Rotation,
                                     const T3DCoordinate& Base);
};

// True for the extrusion (0, 0, 1), with which object and world coordinates agree.
bool IsWorldExtrusion(const T3DCoordinate& N);

}  // namespace navo

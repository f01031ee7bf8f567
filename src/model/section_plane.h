// The coordinate plane that holds a cut's own two coordinates (u, v).
#pragma once

#include "geometry/coordinates.h"
#include "geometry/polygon_tests.h"
#include "model/model_types.h"

namespace navo {

// (y, z) for stations, (x, z) for buttocks, (x, y) for waterlines and for the cuts that
// have no coordinate plane of their own.
inline TNavoPlaneType SectionPlaneType(TNavoIntersectionType Type) {
  return Type == fiStation ? ptYZ : (Type == fiButtock ? ptXZ : ptXY);
}

// P in the cut's own (u, v).
inline T2DCoordinate SectionCoordinates(TNavoIntersectionType Type, const T3DCoordinate& P) {
  T2DCoordinate q;
  ProjectTo2D(P, SectionPlaneType(Type), q);
  return q;
}

// Sets P's coordinates in the cut's plane to (U, V); the one across the plane stays.
inline void SetSectionCoordinates(TNavoIntersectionType Type, float U, float V, T3DCoordinate& P) {
  switch (SectionPlaneType(Type)) {
    case ptYZ: P.Y = U, P.Z = V; return;
    case ptXZ: P.X = U, P.Z = V; return;
    default: P.X = U, P.Y = V; return;
  }
}

}  // namespace navo

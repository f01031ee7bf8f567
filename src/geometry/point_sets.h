// Boxes and cylinders turned into point sets.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// The 8 corners: (minX, minY, minZ), (maxX, minY, minZ), (maxX, maxY, minZ),
// (minX, maxY, minZ), then the same four at maxZ; Min and Max are used as given.
void BoxCorners(const T3DCoordinate& Min, const T3DCoordinate& Max, TNavoCoordinateArray& Corners);
// The six faces of a box as corner positions of BoxCorners, each running anticlockwise
// seen from outside.
inline constexpr int32_t kBoxFaceCorners[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                                  {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};

// The two end rings of N points each of a cylinder of Radius from Start to End, at the
// angles 0 to −2π in N − 1 steps (the last point repeats the first). Ring1 lies in the
// plane through Start perpendicular to the axis, Ring2 is Ring1 moved by End − Start.
// A single point lies at angle 0; N <= 0 gives empty rings.
void CylinderRings(const T3DCoordinate& Start, const T3DCoordinate& End, int32_t N, float Radius,
                   TNavoCoordinateArray& Ring1, TNavoCoordinateArray& Ring2);

}  // namespace navo

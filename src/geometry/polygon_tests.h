// Point-in-polygon and point-in-triangle tests, projection of 3D outlines onto a
// coordinate plane, and small measures of triangles.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/coordinates.h"

namespace navo {

// (X, Y) for ptXY, (X, Z) for ptXZ, (Y, Z) for ptYZ; ptFree leaves Q unchanged.
void ProjectTo2D(const T3DCoordinate& P, TNavoPlaneType PlaneType, T2DCoordinate& Q);
// The coordinate plane that a polygon with normal N is best projected onto.
TNavoPlaneType PlaneTypeForNormal(const T3DCoordinate& N);

// True when P lies inside the polygon of Polygon[0 .. N − 1], both projected onto
// PlaneType. Points on the outline count as inside, except those on the right, top and
// bottom sides of the bounding rectangle (its left side is inside, the other three
// outside). The answer does not depend on the vertex order or the first vertex. False for
// fewer than 3 points and for ptFree (no projection). N is limited to the array's length.
bool PointInPolygon(const T3DCoordinate& P, const TNavoCoordinateArray& Polygon, int32_t N,
                    TNavoPlaneType PlaneType);
// The same test for a screen point and the first N screen points, in integer arithmetic.
bool PointInScreenPolygon(const TPoint& P, std::span<const TPoint> Points, int32_t N);

// True when P lies inside or on the triangle (on the prism over it: P need not lie in the
// triangle's plane).
bool PointInTriangle(const T3DCoordinate& P, const T3DCoordinate& P1, const T3DCoordinate& P2,
                     const T3DCoordinate& P3);
// True when P lies on the same side of the directed edges T1→T2, T2→T3 and T3→T1; a point
// on an edge counts as inside.
bool PointInScreenTriangle(const TPoint& P, const TPoint& T1, const TPoint& T2, const TPoint& T3);
// True when P and R lie on the same side of the line through B and C.
bool SameSide(const T3DCoordinate& P, const T3DCoordinate& R, const T3DCoordinate& B, const T3DCoordinate& C);
// True when the three points lie (nearly) on one line.
bool PointsCollinear(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3);
// The area of the triangle in space.
float TriangleArea(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3);

}  // namespace navo

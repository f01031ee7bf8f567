// Splitting triangles by a plane into the part behind it (signed distance <= 0) and the
// part in front of it (>= 0). A vertex on the plane belongs to both parts.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// Splits the triangle whose vertices lie at the signed distances D1, D2, D3 from a cutting
// plane. A triangle wholly behind fills Back (3 points) and leaves Front untouched; one
// wholly in front fills Front. A cut triangle resizes both arrays to 6 entries and gives
// each part as a convex polygon of 3 or 4 points in the triangle's order; NFront and
// NBack tell how many entries are used.
void SplitTriangleByDistances(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, float D1,
                              float D2, float D3, int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front,
                              TNavoCoordinateArray& Back);

void SplitTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, const T3DPlane& Plane,
                   int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front, TNavoCoordinateArray& Back);

// Splits P1 P2 P3 by Plane, but every output point is the difference of the triangles P
// and Q at the same place: vertex k gives Pk − Qk, a cut point at parameter t on edge
// (j, k) gives (Pj + (Pk − Pj)·t) − (Qj + (Qk − Qj)·t).
void SplitTriangleDifference(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3,
                             const T3DCoordinate& Q1, const T3DCoordinate& Q2, const T3DCoordinate& Q3,
                             const T3DPlane& Plane, int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front,
                             TNavoCoordinateArray& Back);

// Moves each point to the centre plane Y = 0 within the plane parallel to Plane through
// it: Out = (X, 0, Z + b·Y / c). A plane that contains the Z direction (c = 0) offers no
// such path; the point then drops straight to Y = 0 with X and Z kept.
void ProjectToCenterPlane(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DPlane& Plane,
                          T3DCoordinate& Out1, T3DCoordinate& Out2);

}  // namespace navo

// The plane through or nearest to a set of points (the waterline through draft readings).
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// Fits a plane through Points[0 .. N − 1] (N limited to the array's length):
// - when exactly one coordinate is the same (within 1e-6) for every point, the
//   axis-parallel plane through the first point, such as (0, 0, 1, −Z0);
// - otherwise the least-squares solution of a·x + b·y + c·z = 1, normalised, through the
//   first point;
// - where that equation cannot describe the points (a plane through or very near the
//   origin), the plane through their centroid that is nearest to all of them, its normal
//   turned to positive Z (else Y, else X).
// Returns false, Plane unchanged, when the points lie on one line or coincide.
bool FitPlane(const TNavoCoordinateArray& Points, int32_t N, T3DPlane& Plane);

}  // namespace navo

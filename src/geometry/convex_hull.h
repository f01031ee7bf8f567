// The convex outline of a set of 2D points.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// Replaces Points[0 .. N − 1] by their convex hull (Graham scan) and N by its size; Points
// is resized to N. The hull runs counter-clockwise and ends with the lowest point (the
// rightmost of those within 1e-5 of the lowest Y). Of points in the same direction from
// it (angles within about 1e-4) only the farthest is kept, so points on one line give its
// two ends; copies of the lowest point are dropped. False for N < 3; three points are
// returned unchanged. N is limited to the array's length.
bool ConvexHull(TNavo2DCoordinateArray& Points, int32_t& N);

}  // namespace navo

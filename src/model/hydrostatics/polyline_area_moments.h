// The area moments of closed polylines, as waterline and section areas need them.
#pragma once

#include <vector>

#include "platform/value_types.h"

namespace navo {

// Total area of closed polylines in the x-y plane (each point list a loop, the last point
// joined to the first), with the area-weighted centroid and the second moments about it.
// The output order is transposed: COG.X holds the centroid's y and COG.Y its x;
// MomentOfInertia.X is the integral of (x - cx)² and MomentOfInertia.Y that of (y - cy)².
float PolylineAreaMoments(const std::vector<std::vector<T3DCoordinate>>& Curves, T2DCoordinate& COG,
                          T2DCoordinate& MomentOfInertia);

}  // namespace navo

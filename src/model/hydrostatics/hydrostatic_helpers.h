// Small stateless hydrostatic computations shared by the engine, tanks and stability:
// drafts read off a waterline plane and the area moments of closed polylines.
#pragma once

#include <vector>

#include "platform/value_types.h"

namespace navo {

// Heel (degrees) and the drafts at three longitudinal places below a waterline plane,
// each measured up from (Xi, 0, -Zi). A vertical plane defines only the heel (±90); its
// drafts are returned as 0.
void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& TAft, float XAft, float ZAft, float XMid,
                            float ZMid, float XFwd, float ZFwd, float& TMid, float& TFwd, float& Trim);

// Total area of closed polylines in the x-y plane (each point list a loop, the last point
// joined to the first), with the area-weighted centroid and the second moments about it.
// The output order is transposed: COG.X holds the centroid's y and COG.Y its x;
// MomentOfInertia.X is the integral of (x - cx)² and MomentOfInertia.Y that of (y - cy)².
float PolylineAreaMoments(const std::vector<std::vector<T3DCoordinate>>& Curves, T2DCoordinate& COG,
                          T2DCoordinate& MomentOfInertia);

}  // namespace navo

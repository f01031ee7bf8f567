/*
 * Measures a critical point against the waterline plane; the mirror image is taken before the
 * displacement, so a wave can move the two sides by different amounts.
 */
#include "model/critical_point_type.h"

#include <algorithm>

#include "geometry/coordinates.h"

namespace navo {

float TNavoCriticalPointLocation::DistanceToWlPlane(const T3DPlane& WlPlane,
                                                    const TNavoPointDisplacement& Displace) const {
  auto distance = [&](const T3DCoordinate& P) { return SignedDistance(Displace ? Displace(P) : P, WlPlane); };
  long double result = distance(FPoint);
  if (FSymmetric) result = std::min(result, distance(Mirrored(FPoint)));
  return static_cast<float>(result);
}

}  // namespace navo

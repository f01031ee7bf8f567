// Area, centroid and second moments of the part of planar section curves (stations,
// buttocks, waterlines) that lies below a plane.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/value_types.h"
#include "geometry/curves/curve.h"
#include "model/model_types.h"

namespace navo {

// Total area of the curves below Plane (the whole curve for waterlines); each curve is
// closed first, and the part above the plane is bridged by a straight chord. COG is the
// area-weighted centroid in ship coordinates; for waterlines MomentOfInertia holds the
// second moments about the centroidal axes parallel to x (X) and to y (Y), else (0, 0).
// The curves are released and the list emptied.
float CurveSectionIntegrals(std::vector<std::unique_ptr<TNavoCurve>>& Curves, const T3DPlane& Plane,
                            TNavoIntersectionType IntersectionType, T2DCoordinate& MomentOfInertia,
                            T3DCoordinate& COG);

}  // namespace navo

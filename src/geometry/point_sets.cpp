/*
 * Produces corner and ring points in a fixed order, so that they can be joined by index: box
 * corners through the face table, ring points with the point of equal index on the other ring.
 */
#include "geometry/point_sets.h"

#include <cmath>
#include <numbers>

#include "geometry/transformation_matrix.h"

namespace navo {

void BoxCorners(const T3DCoordinate& Min, const T3DCoordinate& Max, TNavoCoordinateArray& Corners) {
  Corners = {{Min.X, Min.Y, Min.Z}, {Max.X, Min.Y, Min.Z}, {Max.X, Max.Y, Min.Z}, {Min.X, Max.Y, Min.Z},
             {Min.X, Min.Y, Max.Z}, {Max.X, Min.Y, Max.Z}, {Max.X, Max.Y, Max.Z}, {Min.X, Max.Y, Max.Z}};
}

void CylinderRings(const T3DCoordinate& Start, const T3DCoordinate& End, int32_t N, float Radius,
                   TNavoCoordinateArray& Ring1, TNavoCoordinateArray& Ring2) {
  using Ext = long double;
  // A negative N would turn into a huge size in resize.
  const int32_t count = N > 0 ? N : 0;
  Ring1.resize(count);
  Ring2.resize(count);
  const T3DCoordinate axis = VectorDifference(End, Start);
  for (int32_t i = 0; i < count; ++i) {
    // One point has no steps between angles: it sits at angle 0 rather than at 0 / 0.
    const Ext angle = count > 1 ? static_cast<Ext>(i) / (count - 1) * (-2.0L * std::numbers::pi_v<Ext>) : 0.0L;
    // The circle is laid out flat at Start.Z, then turned to stand across the axis. With 5 points,
    // i = 1 has angle −π/2 and starts at (Start.X − Radius, Start.Y).
    const T3DCoordinate local{static_cast<float>(Start.X + std::sin(angle) * Radius),
                              static_cast<float>(Start.Y + std::cos(angle) * Radius), Start.Z};
    Ring1[i] = OrientAlongAxis(local, Start, axis);
    Ring2[i] = VectorSum(Ring1[i], axis);
  }
}

}  // namespace navo

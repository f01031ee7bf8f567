/*
 * Sums the area, centroid and second moments of several closed loops. Each loop enters with its
 * absolute area, so its running direction does not matter and loops inside others add up.
 */
#include "model/hydrostatics/polyline_area_moments.h"

#include <cmath>

#include "model/polygon_moments.h"

namespace navo {

float PolylineAreaMoments(const std::vector<std::vector<T3DCoordinate>>& Curves, T2DCoordinate& COG,
                          T2DCoordinate& MomentOfInertia) {
  double total = 0.0, cy = 0.0, cx = 0.0, ixx = 0.0, iyy = 0.0;
  for (const auto& curve : Curves) {
    if (curve.size() < 3) continue;
    TPolygonMoments m;
    const T3DCoordinate* previous = &curve.back();
    for (const auto& point : curve) {
      m.AddSegment(previous->X, previous->Y, point.X, point.Y);
      previous = &point;
    }
    if (m.A == 0.0) continue;
    const double a = std::fabs(m.A);
    total += a;
    // The sign of m.A cancels in the quotient: a clockwise loop with A = -4 and Sv = -8 has its
    // centroid at 2 and adds 4 * 2 = 8.
    cy += a * m.Sv / m.A;
    cx += a * m.Su / m.A;
    ixx += std::fabs(m.Iuu);
    iyy += std::fabs(m.Ivv);
  }
  if (total == 0.0) {
    COG = {};
    MomentOfInertia = {};
    return 0.0f;
  }
  cy /= total;
  cx /= total;
  COG = {static_cast<float>(cy), static_cast<float>(cx)};
  MomentOfInertia = {static_cast<float>(std::fabs(ixx - cx * cx * total)),
                     static_cast<float>(std::fabs(iyy - cy * cy * total))};
  return static_cast<float>(total);
}

}  // namespace navo

#include "model/hydrostatics/hydrostatic_helpers.h"

#include <cmath>
#include <numbers>

#include "model/polygon_moments.h"

namespace navo {

namespace {

// A plane whose normal has no vertical part beyond the rounding of a turned normal (the
// single-precision cosine of 90° is -4.4e-8): a vertical line never meets it.
bool Vertical(const T3DPlane& Plane) {
  const double a = Plane.a, b = Plane.b, c = Plane.c;
  return std::fabs(c) <= 1e-6 * std::sqrt(a * a + b * b + c * c);
}

// The draft at x measured up from (x, 0, -z): the distance to where the vertical line
// meets the plane, negative when that point lies below z = 0.
float DraftAt(const T3DPlane& Plane, float X, float Z) {
  const double c = Plane.c;
  if (Vertical(Plane)) return 0.0f;
  const double zq = -(Plane.a * static_cast<double>(X) + Plane.d) / c;
  const double distance = std::fabs(zq + Z);
  return static_cast<float>(zq < 0.0 ? -distance : distance);
}

}  // namespace

void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& TAft, float XAft, float ZAft, float XMid,
                            float ZMid, float XFwd, float ZFwd, float& TMid, float& TFwd, float& Trim) {
  TAft = DraftAt(Plane, XAft, ZAft);
  TMid = DraftAt(Plane, XMid, ZMid);
  TFwd = DraftAt(Plane, XFwd, ZFwd);
  Trim = TFwd - TAft;
  const double b = Plane.b;
  const double c = Plane.c;
  if (Vertical(Plane)) {
    Heel = b > 0.0 ? -90.0f : 90.0f;
    return;
  }
  double heel = -std::atan(b / c) * 180.0 / std::numbers::pi;
  if (c < -0.0001) {
    if (b > 0.0001)
      heel -= 180.0;
    else if (b < -0.0001)
      heel += 180.0;
    else
      heel = 180.0;
  }
  Heel = static_cast<float>(heel);
}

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

#include "model/hydrostatics/waterline_drafts.h"

#include <cmath>
#include <numbers>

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

}  // namespace navo

/*
 * Builds affine maps in double precision and applies them to float points, so rounding to float
 * comes only as the last step of Apply. ObjectToWorld and Insertion each make one map, and After
 * joins two of them, so nested placements become a single map used once per point. A
 * default-constructed value is the identity, which ObjectToWorld falls back to and IsIdentity
 * compares against.
 */
#include "geometry/dxf/dxf_placement.h"

#include <cmath>

namespace navo {

namespace {

using TVec = std::array<double, 3>;

TVec Cross(const TVec& a, const TVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TVec Unit(const TVec& v) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The negated test also catches NaN; a vector without a usable length comes back unchanged
  // instead of being divided.
  if (!(length > 0.0) || !std::isfinite(length)) return v;
  return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

T3DCoordinate TNavoDXFPlacement::Apply(const T3DCoordinate& P) const {
  const double p[3] = {P.X, P.Y, P.Z};
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = Linear[i][0] * p[0] + Linear[i][1] * p[1] + Linear[i][2] * p[2] + Offset[i];
  return {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
}

TNavoDXFPlacement TNavoDXFPlacement::After(const TNavoDXFPlacement& Inner) const {
  TNavoDXFPlacement result;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      result.Linear[i][j] =
          Linear[i][0] * Inner.Linear[0][j] + Linear[i][1] * Inner.Linear[1][j] + Linear[i][2] * Inner.Linear[2][j];
    // Inner's offset passes through this linear part first: scale 2 with offset 1 after an inner
    // offset of 3 gives 2·3 + 1 = 7.
    result.Offset[i] = Linear[i][0] * Inner.Offset[0] + Linear[i][1] * Inner.Offset[1] +
                       Linear[i][2] * Inner.Offset[2] + Offset[i];
  }
  return result;
}

// The comparison is exact, so a map off by a rounding error does not count as the identity.
bool TNavoDXFPlacement::IsIdentity() const {
  const TNavoDXFPlacement identity;
  return Linear == identity.Linear && Offset == identity.Offset;
}

bool IsWorldExtrusion(const T3DCoordinate& N) { return N.X == 0.0f && N.Y == 0.0f && N.Z == 1.0f; }

TNavoDXFPlacement TNavoDXFPlacement::ObjectToWorld(const T3DCoordinate& N) {
  TNavoDXFPlacement result;
  const double length = std::sqrt(double(N.X) * N.X + double(N.Y) * N.Y + double(N.Z) * N.Z);
  if (IsWorldExtrusion(N) || !(length > 0.0) || !std::isfinite(length)) return result;
  const TVec n{N.X / length, N.Y / length, N.Z / length};
  constexpr double kLimit = 1.0 / 64.0;
  // For N = (0, 0, -1) both small components pass the test, so X is Wy × N = (-1, 0, 0) and Y is N
  // × X = (0, 1, 0). Near the Z axis Wz × N would shrink towards zero and give no reliable
  // direction.
  const TVec ax = Unit(std::fabs(n[0]) < kLimit && std::fabs(n[1]) < kLimit ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n));
  const TVec ay = Unit(Cross(n, ax));
  // The axes are the columns: world = x·Ax + y·Ay + z·N.
  for (int i = 0; i < 3; ++i) result.Linear[i] = {ax[i], ay[i], n[i]};
  return result;
}

TNavoDXFPlacement TNavoDXFPlacement::Insertion(const T3DCoordinate& Point, const T3DCoordinate& Scale,
                                               double Rotation, const T3DCoordinate& Base) {
  // Rotation is in radians, as std::cos and std::sin take it.
  const double c = std::cos(Rotation), s = std::sin(Rotation);
  TNavoDXFPlacement result;
  result.Linear = {{{c * Scale.X, -s * Scale.Y, 0}, {s * Scale.X, c * Scale.Y, 0}, {0, 0, double(Scale.Z)}}};
  const double b[3] = {Base.X, Base.Y, Base.Z};
  const double i[3] = {Point.X, Point.Y, Point.Z};
  // The offset is chosen so that Base lands on Point: with scale 2, no rotation, Base.X = 1 and
  // Point.X = 5 it is 5 - 2 = 3, and 2·1 + 3 = 5.
  for (int r = 0; r < 3; ++r)
    result.Offset[r] = i[r] - (result.Linear[r][0] * b[0] + result.Linear[r][1] * b[1] + result.Linear[r][2] * b[2]);
  return result;
}

}  // namespace navo

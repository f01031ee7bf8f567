#include "geometry/polygon_tests.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace navo {

namespace {

using Ext = long double;

enum class Side { Left, Right, OnLine };

Side Opposite(Side side) {
  if (side == Side::Left) return Side::Right;
  if (side == Side::Right) return Side::Left;
  return Side::OnLine;
}

// The side of a point that lies on the line of the directed edge with direction (dx, dy),
// taken as moved an infinitesimal step right and a far smaller step up. OnLine only for
// an edge of zero length.
template <typename T>
Side SideAfterNudge(T dx, T dy) {
  if (dy > 0) return Side::Right;
  if (dy < 0) return Side::Left;
  if (dx > 0) return Side::Left;
  if (dx < 0) return Side::Right;
  return Side::OnLine;
}

// Whether p lies inside the polygon V[0 .. n − 1], counted by the fan of triangles
// (V0, V[k−1], V[k]): a triangle traversed against the polygon's orientation (reference
// side) that holds p counts "against", one of the polygon's own orientation "with".
// Polygon supplies, for vertices a and b, Cross(a, b) = (V[b] − V[a]) × (p − V[a]),
// IsZero(c) for a cross product that counts as zero, Dx/Dy(a, b) = V[b] − V[a], and
// Dot(a, b) = (V[b] − V[a]) · (p − V[a]).
template <typename Polygon>
bool InsideByFan(const Polygon& polygon, int32_t n, Side reference) {
  // A point on the outline is inside; the bounding rectangle has already left out those on
  // its right, top and bottom sides. A repeated vertex makes an edge of no length, which
  // every point is in line with: it holds no point but its vertex, which its neighbours
  // test.
  for (int32_t i = 0, prev = n - 1; i < n; prev = i++) {
    const auto dx = polygon.Dx(prev, i), dy = polygon.Dy(prev, i);
    if (dx == 0 && dy == 0) continue;
    if (!polygon.IsZero(polygon.Cross(prev, i))) continue;
    const auto along = polygon.Dot(prev, i);
    if (along >= 0 && along <= dx * dx + dy * dy) return true;
  }
  // Off the outline, a point on a diagonal of the fan would count in both triangles that
  // share it or in neither. Nudged off the line by the same infinitesimal step for every
  // edge, it lies in exactly one of them. Each diagonal is worked out once, from its lower
  // vertex, so that the two triangles see exactly opposite sides.
  const auto classify = [&polygon](int32_t a, int32_t b) {
    const bool reversed = a > b;
    if (reversed) std::swap(a, b);
    const auto c = polygon.Cross(a, b);
    Side side = c > 0 ? Side::Left : Side::Right;
    if (polygon.IsZero(c)) side = SideAfterNudge(polygon.Dx(a, b), polygon.Dy(a, b));
    return reversed ? Opposite(side) : side;
  };
  const Side other = Opposite(reference);
  int32_t against = 0, with = 0;
  for (int32_t k = 2; k < n; ++k) {
    const Side sides[3] = {classify(k - 1, 0), classify(0, k), classify(k, k - 1)};
    if (sides[0] == reference && sides[1] == reference && sides[2] == reference) ++against;
    if (sides[0] == other && sides[1] == other && sides[2] == other) ++with;
  }
  return against < with;
}

// The projected polygon and point for InsideByFan; cross products within 1e-6 of zero
// count as zero.
struct FloatFan {
  const std::vector<T2DCoordinate>& v;
  T2DCoordinate p;
  Ext Dx(int32_t a, int32_t b) const { return static_cast<Ext>(v[b].X) - v[a].X; }
  Ext Dy(int32_t a, int32_t b) const { return static_cast<Ext>(v[b].Y) - v[a].Y; }
  Ext Cross(int32_t a, int32_t b) const {
    return Dx(a, b) * (static_cast<Ext>(p.Y) - v[a].Y) - Dy(a, b) * (static_cast<Ext>(p.X) - v[a].X);
  }
  Ext Dot(int32_t a, int32_t b) const {
    return Dx(a, b) * (static_cast<Ext>(p.X) - v[a].X) + Dy(a, b) * (static_cast<Ext>(p.Y) - v[a].Y);
  }
  static bool IsZero(Ext c) { return std::fabs(c) <= 1e-6L; }
};

// The same for screen points, exact: 128-bit products hold for any 32-bit coordinates.
struct ScreenFan {
  using Wide = __int128;
  std::span<const TPoint> v;
  TPoint p;
  Wide Dx(int32_t a, int32_t b) const { return static_cast<Wide>(v[b].X) - v[a].X; }
  Wide Dy(int32_t a, int32_t b) const { return static_cast<Wide>(v[b].Y) - v[a].Y; }
  Wide Cross(int32_t a, int32_t b) const {
    return Dx(a, b) * (static_cast<Wide>(p.Y) - v[a].Y) - Dy(a, b) * (static_cast<Wide>(p.X) - v[a].X);
  }
  Wide Dot(int32_t a, int32_t b) const {
    return Dx(a, b) * (static_cast<Wide>(p.X) - v[a].X) + Dy(a, b) * (static_cast<Wide>(p.Y) - v[a].Y);
  }
  static bool IsZero(Wide c) { return c == 0; }
};

struct Cross3 {
  Ext X, Y, Z;
};

Cross3 CrossOf(Ext ux, Ext uy, Ext uz, Ext vx, Ext vy, Ext vz) {
  return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

}  // namespace

void ProjectTo2D(const T3DCoordinate& P, TNavoPlaneType PlaneType, T2DCoordinate& Q) {
  switch (PlaneType) {
    case ptXY:
      Q = {P.X, P.Y};
      return;
    case ptXZ:
      Q = {P.X, P.Z};
      return;
    case ptYZ:
      Q = {P.Y, P.Z};
      return;
    case ptFree:
      return;
  }
}

TNavoPlaneType PlaneTypeForNormal(const T3DCoordinate& N) {
  const float x = std::fabs(N.X), y = std::fabs(N.Y), z = std::fabs(N.Z);
  if (z >= x && z >= y) return ptXY;
  if (y >= x && y >= z) return ptXZ;
  return ptYZ;
}

bool PointInPolygon(const T3DCoordinate& P, const TNavoCoordinateArray& Polygon, int32_t N,
                    TNavoPlaneType PlaneType) {
  N = static_cast<int32_t>(std::min<int64_t>(N, static_cast<int64_t>(Polygon.size())));
  if (N < 3 || PlaneType == ptFree) return false;
  T2DCoordinate p;
  ProjectTo2D(P, PlaneType, p);
  std::vector<T2DCoordinate> v(N);
  for (int32_t i = 0; i < N; ++i) ProjectTo2D(Polygon[i], PlaneType, v[i]);

  Ext area = 0.0L;
  float minX = v[0].X, maxX = v[0].X, minY = v[0].Y, maxY = v[0].Y;
  for (int32_t i = 0, prev = N - 1; i < N; prev = i++) {
    area += (static_cast<Ext>(v[i].X) + v[prev].X) * 0.5L * (static_cast<Ext>(v[i].Y) - v[prev].Y);
    minX = std::min(minX, v[i].X);
    maxX = std::max(maxX, v[i].X);
    minY = std::min(minY, v[i].Y);
    maxY = std::max(maxY, v[i].Y);
  }
  if (!(minX <= p.X && p.X < maxX && minY < p.Y && p.Y < maxY)) return false;

  return InsideByFan(FloatFan{v, p}, N, area < 0.0L ? Side::Right : Side::Left);
}

bool PointInScreenPolygon(const TPoint& P, std::span<const TPoint> Points, int32_t N) {
  N = static_cast<int32_t>(std::min<int64_t>(N, static_cast<int64_t>(Points.size())));
  if (N < 3) return false;
  __int128 area = 0;
  int32_t minX = Points[0].X, maxX = Points[0].X, minY = Points[0].Y, maxY = Points[0].Y;
  for (int32_t i = 0, prev = N - 1; i < N; prev = i++) {
    area += (static_cast<__int128>(Points[i].X) + Points[prev].X) *
            (static_cast<__int128>(Points[i].Y) - Points[prev].Y);
    minX = std::min(minX, Points[i].X);
    maxX = std::max(maxX, Points[i].X);
    minY = std::min(minY, Points[i].Y);
    maxY = std::max(maxY, Points[i].Y);
  }
  if (!(minX <= P.X && P.X < maxX && minY < P.Y && P.Y < maxY)) return false;
  return InsideByFan(ScreenFan{Points.first(N), P}, N, area < 0 ? Side::Right : Side::Left);
}

bool SameSide(const T3DCoordinate& P, const T3DCoordinate& R, const T3DCoordinate& B, const T3DCoordinate& C) {
  const Ext cx = static_cast<Ext>(C.X) - B.X, cy = static_cast<Ext>(C.Y) - B.Y, cz = static_cast<Ext>(C.Z) - B.Z;
  const Cross3 u = CrossOf(static_cast<Ext>(P.X) - B.X, static_cast<Ext>(P.Y) - B.Y, static_cast<Ext>(P.Z) - B.Z,
                           cx, cy, cz);
  const Cross3 w = CrossOf(static_cast<Ext>(R.X) - B.X, static_cast<Ext>(R.Y) - B.Y, static_cast<Ext>(R.Z) - B.Z,
                           cx, cy, cz);
  volatile Ext f = u.X * w.X + u.Y * w.Y + u.Z * w.Z;
  // Shifting by 1 and back flushes magnitudes below the extended type's resolution at 1
  // (about 5e-20) to exactly 0, so that a point on the line counts on both sides.
  if (std::fabs(f) < 1e-5L) {
    f = f - 1.0L;
    f = f + 1.0L;
  }
  return f >= 0.0L;
}

bool PointInTriangle(const T3DCoordinate& P, const T3DCoordinate& P1, const T3DCoordinate& P2,
                     const T3DCoordinate& P3) {
  return SameSide(P, P1, P2, P3) && SameSide(P, P2, P1, P3) && SameSide(P, P3, P1, P2);
}

bool PointInScreenTriangle(const TPoint& P, const TPoint& T1, const TPoint& T2, const TPoint& T3) {
  // 128-bit products: differences of 32-bit coordinates multiply beyond 64 bits.
  const auto negative = [&P](const TPoint& A, const TPoint& B) {
    using Wide = __int128;
    const Wide c = (static_cast<Wide>(B.X) - A.X) * (static_cast<Wide>(P.Y) - A.Y) -
                   (static_cast<Wide>(B.Y) - A.Y) * (static_cast<Wide>(P.X) - A.X);
    return c < 0;
  };
  const bool side1 = negative(T1, T2);
  return negative(T2, T3) == side1 && negative(T3, T1) == side1;
}

bool PointsCollinear(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  const Ext ux = static_cast<Ext>(P2.X) - P1.X, uy = static_cast<Ext>(P2.Y) - P1.Y, uz = static_cast<Ext>(P2.Z) - P1.Z;
  const Ext vx = static_cast<Ext>(P3.X) - P2.X, vy = static_cast<Ext>(P3.Y) - P2.Y, vz = static_cast<Ext>(P3.Z) - P2.Z;
  const Ext lengths = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
  if (lengths < 1e-6L) return true;
  return std::fabs((ux * vx + uy * vy + uz * vz) / lengths) > 0.999L;
}

float TriangleArea(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  // Signed area of the triangle projected on the plane of the coordinates u and v.
  const auto projected = [](Ext u1, Ext v1, Ext u2, Ext v2, Ext u3, Ext v3) {
    return ((u1 - u2) * (v1 + v2) + (u2 - u3) * (v2 + v3) + (u3 - u1) * (v1 + v3)) / 2.0L;
  };
  const Ext yz = projected(P1.Y, P1.Z, P2.Y, P2.Z, P3.Y, P3.Z);
  const Ext zx = projected(P1.Z, P1.X, P2.Z, P2.X, P3.Z, P3.X);
  const Ext xy = projected(P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y);
  return static_cast<float>(std::sqrt(yz * yz + zx * zx + xy * xy));
}

}  // namespace navo

#include "geometry/polygon_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace navo {

namespace {

using Ext = long double;

enum class Side { Left, Right, OnLine };

// Counts the fan triangles (V0, V[k−1], V[k]) in which p lies: those traversed against
// the polygon's orientation count "against", those of the polygon's own orientation
// "with". classify(A, B) gives the side of p relative to the directed edge A→B.
template <typename Classify>
bool InsideByFan(int32_t n, Side reference, const Classify& classify) {
  int32_t against = 0, with = 0;
  for (int32_t k = 2; k < n; ++k) {
    const Side sides[3] = {classify(k - 1, 0), classify(0, k), classify(k, k - 1)};
    const bool allReference = sides[0] == reference && sides[1] == reference && sides[2] == reference;
    const bool noneReference = sides[0] != reference && sides[1] != reference && sides[2] != reference;
    if (allReference) ++against;
    if (noneReference) ++with;
  }
  return against < with;
}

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

  const Side reference = area < 0.0L ? Side::Right : Side::Left;
  const auto classify = [&v, &p](int32_t a, int32_t b) {
    const Ext c = (static_cast<Ext>(v[b].X) - v[a].X) * (static_cast<Ext>(p.Y) - v[a].Y) -
                  (static_cast<Ext>(v[b].Y) - v[a].Y) * (static_cast<Ext>(p.X) - v[a].X);
    if (c > 1e-6L) return Side::Left;
    if (c < -1e-6L) return Side::Right;
    return Side::OnLine;
  };
  return InsideByFan(N, reference, classify);
}

bool PointInScreenPolygon(const TPoint& P, std::span<const TPoint> Points, int32_t N) {
  N = static_cast<int32_t>(std::min<int64_t>(N, static_cast<int64_t>(Points.size())));
  if (N < 3) return false;
  int64_t area = 0;
  int32_t minX = Points[0].X, maxX = Points[0].X, minY = Points[0].Y, maxY = Points[0].Y;
  for (int32_t i = 0, prev = N - 1; i < N; prev = i++) {
    area += (static_cast<int64_t>(Points[i].X) + Points[prev].X) * (static_cast<int64_t>(Points[i].Y) - Points[prev].Y);
    minX = std::min(minX, Points[i].X);
    maxX = std::max(maxX, Points[i].X);
    minY = std::min(minY, Points[i].Y);
    maxY = std::max(maxY, Points[i].Y);
  }
  if (!(minX <= P.X && P.X < maxX && minY < P.Y && P.Y < maxY)) return false;

  const Side reference = area < 0 ? Side::Right : Side::Left;
  const auto classify = [&Points, &P](int32_t a, int32_t b) {
    const int64_t c = (static_cast<int64_t>(Points[b].X) - Points[a].X) * (static_cast<int64_t>(P.Y) - Points[a].Y) -
                      (static_cast<int64_t>(Points[b].Y) - Points[a].Y) * (static_cast<int64_t>(P.X) - Points[a].X);
    if (c > 0) return Side::Left;
    if (c < 0) return Side::Right;
    return Side::OnLine;
  };
  return InsideByFan(N, reference, classify);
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
  const auto negative = [&P](const TPoint& A, const TPoint& B) {
    const int64_t c = (static_cast<int64_t>(B.X) - A.X) * (static_cast<int64_t>(P.Y) - A.Y) -
                      (static_cast<int64_t>(B.Y) - A.Y) * (static_cast<int64_t>(P.X) - A.X);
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

#include "geometry/intersections.h"

#include <algorithm>
#include <cmath>

namespace navo {

namespace {

using Ext = long double;

Ext SignedDistance(Ext x, Ext y, Ext z, const T3DPlane& Plane) {
  return Plane.a * x + Plane.b * y + Plane.c * z + Plane.d;
}

bool SameNonZeroSign(Ext r1, Ext r2) { return r1 != 0.0L && r2 != 0.0L && ((r1 > 0.0L) == (r2 > 0.0L)); }

// The line a·x + b·y + c = 0 through two points. The coefficients stay in extended
// precision: rounded to float, c (a product of coordinates) would shift the side tests by
// far more than the segments' own size once coordinates reach about 1e6.
struct TLine2D {
  Ext a, b, c;
  // Which side of the line p lies on (the sign).
  Ext Side(const T2DCoordinate& p) const { return a * p.X + b * p.Y + c; }
};

TLine2D LineThrough(const T2DCoordinate& p, const T2DCoordinate& q) {
  return {static_cast<Ext>(q.Y) - p.Y, static_cast<Ext>(p.X) - q.X,
          static_cast<Ext>(p.Y) * q.X - static_cast<Ext>(q.Y) * p.X};
}

// The open interval in which a crossing parameter counts as inside a segment.
bool StrictlyInside(Ext u) { return u > 1e-6L && u < 0.999999L; }

}  // namespace

double Determinant3(double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3,
                    double c3) {
  return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

T3DCoordinate IntersectThreePlanes(const T3DPlane& Plane1, const T3DPlane& Plane2, const T3DPlane& Plane3) {
  const double a1 = Plane1.a, b1 = Plane1.b, c1 = Plane1.c, d1 = -static_cast<double>(Plane1.d);
  const double a2 = Plane2.a, b2 = Plane2.b, c2 = Plane2.c, d2 = -static_cast<double>(Plane2.d);
  const double a3 = Plane3.a, b3 = Plane3.b, c3 = Plane3.c, d3 = -static_cast<double>(Plane3.d);
  const double det = Determinant3(a1, b1, c1, a2, b2, c2, a3, b3, c3);
  if (std::fabs(det) <= 1e-6) return ZeroPoint;
  return {static_cast<float>(Determinant3(d1, b1, c1, d2, b2, c2, d3, b3, c3) / det),
          static_cast<float>(Determinant3(a1, d1, c1, a2, d2, c2, a3, d3, c3) / det),
          static_cast<float>(Determinant3(a1, b1, d1, a2, b2, d2, a3, b3, d3) / det)};
}

void LowestPointIndex(const T3DPlane& Plane, const TNavoCoordinateArray& Points, int32_t N, T3DCoordinate& Point,
                      int32_t& Index) {
  N = std::min<int64_t>(N, static_cast<int64_t>(Points.size()));
  Index = -1;
  Point = ZeroPoint;
  Ext lowest = 0.0L;
  for (int32_t i = 0; i < N; ++i) {
    const T3DCoordinate& p = Points[i];
    const Ext s = SignedDistance(p.X, p.Y, p.Z, Plane);
    if (Index < 0 || s < lowest) {
      lowest = s;
      Index = i;
      Point = p;
    }
  }
}

void LowestPoint(const T3DPlane& Plane, const TNavoCoordinateArray& Points, int32_t N, T3DCoordinate& Point) {
  int32_t index;
  LowestPointIndex(Plane, Points, N, Point, index);
}

bool PlaneIntersectsBox(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane) {
  Ext smallest = 0.0L, largest = 0.0L;
  for (int corner = 0; corner < 8; ++corner) {
    const Ext x = (corner & 1) ? Max.X : Min.X;
    const Ext y = (corner & 2) ? Max.Y : Min.Y;
    const Ext z = (corner & 4) ? Max.Z : Min.Z;
    const Ext s = SignedDistance(x, y, z, Plane);
    if (corner == 0 || s < smallest) smallest = s;
    if (corner == 0 || s > largest) largest = s;
  }
  const bool oneSide = smallest > 0.0L || largest < 0.0L;
  return !(oneSide && std::fabs(smallest) >= 1e-5L && std::fabs(largest) >= 1e-5L);
}

bool ClassifyBox(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane,
                 TNavoSurfaceClassification& Classification) {
  const Ext x[2] = {std::min(Min.X, Max.X), std::max(Min.X, Max.X)};
  const Ext y[2] = {std::min(Min.Y, Max.Y), std::max(Min.Y, Max.Y)};
  const Ext z[2] = {std::min(Min.Z, Max.Z), std::max(Min.Z, Max.Z)};
  // (minX, minY), (maxX, minY), (maxX, maxY), (minX, maxY), first at minZ, then at maxZ.
  static constexpr int kCornerX[4] = {0, 1, 1, 0};
  static constexpr int kCornerY[4] = {0, 0, 1, 1};
  for (int corner = 0; corner < 8; ++corner) {
    const Ext s = SignedDistance(x[kCornerX[corner % 4]], y[kCornerY[corner % 4]], z[corner / 4], Plane);
    const TNavoSurfaceClassification side = s < -1e-5L ? scBack : (s > 1e-5L ? scFront : scOnPlane);
    if (corner == 0) {
      Classification = side;
    } else if (side != Classification) {
      Classification = scSpanning;
      break;
    }
  }
  return Classification == scOnPlane || Classification == scSpanning;
}

bool SegmentsIntersect2D(const T2DCoordinate& P1, const T2DCoordinate& P2, const T2DCoordinate& P3,
                         const T2DCoordinate& P4, T2DCoordinate& Intersection) {
  Intersection = {0.0f, 0.0f};
  const TLine2D first = LineThrough(P1, P2);
  if (SameNonZeroSign(first.Side(P3), first.Side(P4))) return false;
  const TLine2D second = LineThrough(P3, P4);
  if (SameNonZeroSign(second.Side(P1), second.Side(P2))) return false;

  if (first.a * second.b - second.a * first.b == 0.0L) return false;

  const Ext x21 = static_cast<Ext>(P2.X) - P1.X, y21 = static_cast<Ext>(P2.Y) - P1.Y;
  const Ext x43 = static_cast<Ext>(P4.X) - P3.X, y43 = static_cast<Ext>(P4.Y) - P3.Y;
  const Ext x13 = static_cast<Ext>(P1.X) - P3.X, y13 = static_cast<Ext>(P1.Y) - P3.Y;
  const Ext den = y43 * x21 - y21 * x43;
  if (den == 0.0L) return false;  // the same test as above, kept next to the divisions
  const Ext ua = (y13 * x43 - y43 * x13) / den;
  Intersection = {static_cast<float>(P1.X + ua * x21), static_cast<float>(P1.Y + ua * y21)};
  const Ext ub = (y13 * x21 - y21 * x13) / den;
  return StrictlyInside(ua) && StrictlyInside(ub);
}

bool SegmentsIntersectXY(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
                         T2DCoordinate& Intersection) {
  return SegmentsIntersect2D({X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}, Intersection);
}

bool SegmentsIntersectScreen(const TPoint& S1, const TPoint& S2, const TPoint& S3, const TPoint& S4) {
  // 128-bit products keep the side tests exact for any 32-bit pixel coordinates.
  using Wide = __int128;
  const auto sameNonZeroSign = [](Wide r1, Wide r2) { return r1 != 0 && r2 != 0 && ((r1 > 0) == (r2 > 0)); };
  const Wide a1 = static_cast<Wide>(S2.Y) - S1.Y, b1 = static_cast<Wide>(S1.X) - S2.X;
  const Wide c1 = static_cast<Wide>(S1.Y) * S2.X - static_cast<Wide>(S2.Y) * S1.X;
  if (sameNonZeroSign(a1 * S3.X + b1 * S3.Y + c1, a1 * S4.X + b1 * S4.Y + c1)) return false;
  const Wide a2 = static_cast<Wide>(S4.Y) - S3.Y, b2 = static_cast<Wide>(S3.X) - S4.X;
  const Wide c2 = static_cast<Wide>(S3.Y) * S4.X - static_cast<Wide>(S4.Y) * S3.X;
  if (sameNonZeroSign(a2 * S1.X + b2 * S1.Y + c2, a2 * S2.X + b2 * S2.Y + c2)) return false;
  const Wide den = a1 * b2 - a2 * b1;
  if (den == 0) return false;
  const Wide x21 = static_cast<Wide>(S2.X) - S1.X, y21 = static_cast<Wide>(S2.Y) - S1.Y;
  const Wide x43 = static_cast<Wide>(S4.X) - S3.X, y43 = static_cast<Wide>(S4.Y) - S3.Y;
  const Wide x13 = static_cast<Wide>(S1.X) - S3.X, y13 = static_cast<Wide>(S1.Y) - S3.Y;
  const Ext d = static_cast<Ext>(y43 * x21 - y21 * x43);
  const Ext ua = static_cast<Ext>(y13 * x43 - y43 * x13) / d;
  const Ext ub = static_cast<Ext>(y13 * x21 - y21 * x13) / d;
  return StrictlyInside(ua) && StrictlyInside(ub);
}

bool SegmentIntersection3D(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3,
                           const T3DCoordinate& P4, T3DCoordinate& Intersection) {
  const auto tiny = [](double x, double y, double z) {
    return std::fabs(x) < 1e-6 && std::fabs(y) < 1e-6 && std::fabs(z) < 1e-6;
  };
  const double x43 = static_cast<double>(P4.X) - P3.X, y43 = static_cast<double>(P4.Y) - P3.Y,
               z43 = static_cast<double>(P4.Z) - P3.Z;
  if (tiny(x43, y43, z43)) return false;
  const double x21 = static_cast<double>(P2.X) - P1.X, y21 = static_cast<double>(P2.Y) - P1.Y,
               z21 = static_cast<double>(P2.Z) - P1.Z;
  if (tiny(x21, y21, z21)) return false;
  const double x13 = static_cast<double>(P1.X) - P3.X, y13 = static_cast<double>(P1.Y) - P3.Y,
               z13 = static_cast<double>(P1.Z) - P3.Z;
  const double d1343 = x13 * x43 + y13 * y43 + z13 * z43;
  const double d4321 = x43 * x21 + y43 * y21 + z43 * z21;
  const double d1321 = x13 * x21 + y13 * y21 + z13 * z21;
  const double d4343 = x43 * x43 + y43 * y43 + z43 * z43;
  const double d2121 = x21 * x21 + y21 * y21 + z21 * z21;
  const double den = d2121 * d4343 - d4321 * d4321;
  if (std::fabs(den) < 1e-6) return false;
  const double mua = (d1343 * d4321 - d1321 * d4343) / den;
  const double mub = (d1343 + mua * d4321) / d4343;
  if (!(mua > -1e-6 && mua < 1.0 && mub > -1e-6 && mub < 1.0)) return false;
  Intersection = {static_cast<float>(P1.X + mua * x21), static_cast<float>(P1.Y + mua * y21),
                  static_cast<float>(P1.Z + mua * z21)};
  return true;
}

}  // namespace navo

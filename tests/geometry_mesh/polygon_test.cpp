// The polygon's triangulation judged by invariants, with Clipper as the independent
// judge of the covered region: the triangles' union must be the polygon minus its holes.
#include <gtest/gtest.h>

#include <clipper.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "geometry/mesh/polygon.h"

namespace navo {
namespace {

using Ring = std::vector<T3DCoordinate>;

constexpr double kScale = 1e6;  // Clipper works on integers: micro-units

ClipperLib::Path ToPath(const std::vector<T2DCoordinate>& Points) {
  ClipperLib::Path path;
  for (const T2DCoordinate& p : Points)
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.X * kScale)),
                    static_cast<ClipperLib::cInt>(std::llround(p.Y * kScale))});
  return path;
}

double AreaOf(const ClipperLib::Paths& Paths) {
  double area = 0;
  for (const ClipperLib::Path& path : Paths) area += ClipperLib::Area(path);
  return area / (kScale * kScale);
}

double SignedArea2D(const std::vector<T2DCoordinate>& P) {
  double a = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    const T2DCoordinate& p = P[i];
    const T2DCoordinate& q = P[(i + 1) % P.size()];
    a += static_cast<double>(p.X) * q.Y - static_cast<double>(q.X) * p.Y;
  }
  return a / 2;
}

std::vector<T2DCoordinate> Flat(const Ring& R) {
  std::vector<T2DCoordinate> out;
  for (const T3DCoordinate& p : R) out.push_back({p.X, p.Y});
  return out;
}

struct TTriangulationCheck {
  int32_t Triangles = 0;
  int32_t NonDegenerate = 0;
  double TriangleArea = 0;     // signed, in the ring's winding
  double PolygonArea = 0;      // outer minus holes, signed like the outer ring
  double UncoveredArea = 0;    // polygon minus the triangles' union
  double OverflowArea = 0;     // the triangles' union minus the polygon
  bool WindingKept = true;
};

// Triangulates an outline in the XY plane with holes and measures it against Clipper.
TTriangulationCheck Check(const Ring& Outer, const std::vector<Ring>& Holes, bool RemoveInvalid = false) {
  TNavoPolygon polygon;
  for (const T3DCoordinate& p : Outer) polygon.Add(p);
  std::vector<std::unique_ptr<TNavoPolygon>> holes;
  TFasterList holeList;
  for (const Ring& h : Holes) {
    holes.push_back(std::make_unique<TNavoPolygon>());
    for (const T3DCoordinate& p : h) holes.back()->Add(p);
    holeList.Add(holes.back().get());
  }
  TTriangulationCheck result;
  EXPECT_TRUE(polygon.Triangulate(Holes.empty() ? nullptr : &holeList, RemoveInvalid));
  result.Triangles = polygon.NumberOftriangles();
  const double outerArea = SignedArea2D(Flat(Outer));
  result.PolygonArea = outerArea;
  for (const Ring& h : Holes) result.PolygonArea -= std::copysign(std::fabs(SignedArea2D(Flat(h))), outerArea);

  ClipperLib::Paths triangles;
  const TNavoCoordinateArray& points = polygon.TrianglePoints();
  for (int32_t t = 0; t < polygon.NumberOftriangles(); ++t) {
    const TNavoPolygonTriangle& tri = polygon.Triangle(t);
    const std::vector<T2DCoordinate> corners{{points[tri.ind1].X, points[tri.ind1].Y},
                                             {points[tri.ind2].X, points[tri.ind2].Y},
                                             {points[tri.ind3].X, points[tri.ind3].Y}};
    const double a = SignedArea2D(corners);
    result.TriangleArea += a;
    if (std::fabs(a) > 1e-9) {
      ++result.NonDegenerate;
      if ((a > 0) != (outerArea > 0)) result.WindingKept = false;
    }
    triangles.push_back(ToPath(corners));
  }
  ClipperLib::Paths region{ToPath(Flat(Outer))};
  for (const Ring& h : Holes) region.push_back(ToPath(Flat(h)));

  ClipperLib::Paths coveredUnion;
  {
    ClipperLib::Clipper c;
    c.AddPaths(triangles, ClipperLib::ptSubject, true);
    c.Execute(ClipperLib::ctUnion, coveredUnion, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  ClipperLib::Paths uncovered, overflow;
  {
    ClipperLib::Clipper c;
    c.AddPaths(region, ClipperLib::ptSubject, true);
    c.AddPaths(coveredUnion, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctDifference, uncovered, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
  }
  {
    ClipperLib::Clipper c;
    c.AddPaths(coveredUnion, ClipperLib::ptSubject, true);
    c.AddPaths(region, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctDifference, overflow, ClipperLib::pftNonZero, ClipperLib::pftEvenOdd);
  }
  result.UncoveredArea = std::fabs(AreaOf(uncovered));
  result.OverflowArea = std::fabs(AreaOf(overflow));
  return result;
}

Ring Reversed(Ring R) {
  std::reverse(R.begin(), R.end());
  return R;
}

Ring Square(float X0, float Y0, float Size) {
  return {{X0, Y0, 0}, {X0 + Size, Y0, 0}, {X0 + Size, Y0 + Size, 0}, {X0, Y0 + Size, 0}};
}

Ring RegularPolygon(int32_t N, float Radius) {
  Ring r;
  for (int32_t i = 0; i < N; ++i) {
    const double a = 2 * M_PI * i / N;
    r.push_back({static_cast<float>(Radius * std::cos(a)), static_cast<float>(Radius * std::sin(a)), 0});
  }
  return r;
}

// A comb: a spine along the bottom with Teeth narrow teeth pointing up.
Ring Comb(int32_t Teeth) {
  Ring r{{0, 0, 0}, {static_cast<float>(2 * Teeth), 0, 0}};
  for (int32_t t = Teeth - 1; t >= 0; --t) {
    const float x = static_cast<float>(2 * t);
    // Notches at different heights: no three corners on a line.
    r.push_back({x + 1.5f, 5 + 0.04f * t * t, 0});
    r.push_back({x + 1.0f, 1 + 0.03f * t * t, 0});
    r.push_back({x + 0.5f, 1.05f + 0.03f * t * t, 0});
    r.push_back({x + 0.0f, 5.07f + 0.04f * t * t, 0});
  }
  return r;
}

// A thick spiral: the outer side of a winding band, then its inner side back.
Ring Spiral(int32_t Steps) {
  Ring outer, inner;
  for (int32_t i = 0; i <= Steps; ++i) {
    const double a = 0.35 * i;
    const double r = 1.0 + 0.25 * a;
    outer.push_back({static_cast<float>((r + 0.6) * std::cos(a)), static_cast<float>((r + 0.6) * std::sin(a)), 0});
    inner.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0});
  }
  std::reverse(inner.begin(), inner.end());
  outer.insert(outer.end(), inner.begin(), inner.end());
  return outer;
}

// A rectangle whose sides carry runs of collinear points.
Ring CollinearRuns() {
  Ring r;
  for (int32_t i = 0; i < 5; ++i) r.push_back({static_cast<float>(i), 0, 0});
  for (int32_t i = 0; i < 3; ++i) r.push_back({5, static_cast<float>(i), 0});
  for (int32_t i = 5; i > 0; --i) r.push_back({static_cast<float>(i), 3, 0});
  for (int32_t i = 3; i > 0; --i) r.push_back({0, static_cast<float>(i), 0});
  return r;
}

// A random simple polygon, star-shaped about the origin: jittered angles (no gap wider
// than 1.8 times the mean, so the origin lies well inside), random radii.
Ring RandomStar(std::mt19937& Rng, int32_t N) {
  std::uniform_real_distribution<double> jitter(0, 0.8), radius(0.3, 3.0);
  Ring r;
  for (int32_t i = 0; i < N; ++i) {
    const double a = (i + jitter(Rng)) * 2 * M_PI / N;
    const double rad = radius(Rng);
    r.push_back({static_cast<float>(rad * std::cos(a)), static_cast<float>(rad * std::sin(a)), 0});
  }
  return r;
}

// Without removal of invalid triangles, every ring corner is cut once: a ring of V
// corners and H holes (each joined by a bridge point on the outer ring, met twice like
// the hole corner it starts from) gives V − 2 + 3H triangles, of which at least
// V − 2 + 2H have area (the one through the bridge point may have none).
void ExpectSound(const TTriangulationCheck& C, int32_t Vertices, int32_t Holes, const std::string& Name,
                 bool Removed = false) {
  SCOPED_TRACE(Name);
  EXPECT_NEAR(C.TriangleArea, C.PolygonArea, 1e-5 * std::max(1.0, std::fabs(C.PolygonArea)));
  EXPECT_LT(C.UncoveredArea, 1e-5 * std::max(1.0, std::fabs(C.PolygonArea)));
  EXPECT_LT(C.OverflowArea, 1e-5 * std::max(1.0, std::fabs(C.PolygonArea)));
  EXPECT_TRUE(C.WindingKept);
  EXPECT_GE(C.NonDegenerate, Vertices - 2 + 2 * Holes);
  EXPECT_LE(C.NonDegenerate, Vertices - 2 + 3 * Holes);
  if (Removed)
    EXPECT_EQ(C.Triangles, C.NonDegenerate);
  else
    EXPECT_EQ(C.Triangles, Vertices - 2 + 3 * Holes);
}

TEST(PolygonTriangulation, ShapesWithoutHolesBothWindings) {
  struct Case {
    std::string Name;
    Ring Outline;
  };
  const std::vector<Case> cases = {{"convex 12-gon", RegularPolygon(12, 2)},
                                   {"comb of 6 teeth", Comb(6)},
                                   {"spiral", Spiral(30)},
                                   {"L shape", {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}}};
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      const Ring outline = reversed ? Reversed(c.Outline) : c.Outline;
      ExpectSound(Check(outline, {}), static_cast<int32_t>(outline.size()), 0,
                  c.Name + (reversed ? " clockwise" : ""));
      // Removing invalid triangles drops only those without area (the comb's notch
      // bottoms lie on one line).
      ExpectSound(Check(outline, {}, true), static_cast<int32_t>(outline.size()), 0,
                  c.Name + (reversed ? " clockwise" : "") + " with removal", true);
    }
  }
}

TEST(PolygonTriangulation, CollinearRunsCoverTheRectangle) {
  for (const bool reversed : {false, true}) {
    const Ring outline = reversed ? Reversed(CollinearRuns()) : CollinearRuns();
    const TTriangulationCheck c = Check(outline, {}, false);
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    EXPECT_NEAR(c.TriangleArea, c.PolygonArea, 1e-6);
    EXPECT_LT(c.UncoveredArea, 1e-6);
    EXPECT_LT(c.OverflowArea, 1e-6);
    EXPECT_TRUE(c.WindingKept);
    // A fan over collinear corners: n − 2 triangles, some without area.
    EXPECT_EQ(c.Triangles, static_cast<int32_t>(outline.size()) - 2);
  }
}

TEST(PolygonTriangulation, OneToFiveHoles) {
  const Ring outer = Square(0, 0, 20);
  std::vector<Ring> holes;
  for (int32_t h = 0; h < 5; ++h) {
    holes.push_back(h % 2 == 0 ? Square(2.0f + 3.5f * h, 2.0f + 3.0f * h, 2) : Reversed(RegularPolygon(6, 1)));
    if (h % 2 == 1)
      for (T3DCoordinate& p : holes.back()) {
        p.X += 2.5f + 3.5f * h;
        p.Y += 2.5f + 3.0f * h;
      }
    int32_t vertices = static_cast<int32_t>(outer.size());
    for (const Ring& r : holes) vertices += static_cast<int32_t>(r.size());
    for (const bool reversed : {false, true})
      ExpectSound(Check(reversed ? Reversed(outer) : outer, holes), vertices, static_cast<int32_t>(holes.size()),
                  std::to_string(holes.size()) + " holes" + (reversed ? " clockwise" : ""));
  }
}

TEST(PolygonTriangulation, RandomSimplePolygons) {
  std::mt19937 rng(1234);
  double worstArea = 0, worstGap = 0;
  for (int32_t trial = 0; trial < 60; ++trial) {
    const int32_t n = 5 + trial % 40;
    Ring outline = RandomStar(rng, n);
    if (trial % 2 == 1) outline = Reversed(outline);
    std::vector<Ring> holes;
    if (trial % 3 == 0) {
      // A small hole around the origin, inside every star (radii are at least 0.3).
      Ring hole = RegularPolygon(4, 0.05f);
      holes.push_back(trial % 6 == 0 ? hole : Reversed(hole));
    }
    const int32_t vertices = n + (holes.empty() ? 0 : 4);
    const TTriangulationCheck c = Check(outline, holes);
    ExpectSound(c, vertices, static_cast<int32_t>(holes.size()), "random polygon " + std::to_string(trial));
    worstArea = std::max(worstArea, std::fabs(c.TriangleArea - c.PolygonArea) / std::fabs(c.PolygonArea));
    worstGap = std::max(worstGap, std::max(c.UncoveredArea, c.OverflowArea) / std::fabs(c.PolygonArea));
  }
  std::cout << "60 random polygons: worst relative area difference " << worstArea
            << ", worst uncovered or overflowing area (Clipper) " << worstGap << "\n";
}

TEST(PolygonTriangulation, SquareWithSquareHoleCollectsTheBridgePoint) {
  TNavoPolygon polygon;
  for (const T3DCoordinate& p : Square(0, 0, 10)) polygon.Add(p);
  TNavoPolygon hole;
  for (const T3DCoordinate& p : Square(4, 1, 2)) hole.Add(p);
  TFasterList holes;
  holes.Add(&hole);
  ASSERT_TRUE(polygon.Triangulate(&holes, false));
  ASSERT_EQ(polygon.TrianglePoints().size(), 9u);
  // The bridge point is the foot of the nearest hole corner on the bottom edge.
  const T3DCoordinate bridge = polygon.TrianglePoints()[8];
  EXPECT_FLOAT_EQ(bridge.Y, 0.0f);
  EXPECT_TRUE(bridge.X == 4.0f || bridge.X == 6.0f);
  const TTriangulationCheck c = Check(Square(0, 0, 10), {Square(4, 1, 2)}, false);
  EXPECT_NEAR(c.TriangleArea, 96.0, 1e-9);
  EXPECT_LT(c.OverflowArea, 1e-9);
  EXPECT_LT(c.UncoveredArea, 1e-9);
}

TEST(PolygonTriangulation, FanInvariantAndDegenerateInput) {
  // A convex polygon of N points with its closing point gives N − 3 triangles whose
  // indices are the polygon's own points.
  TNavoPolygon hexagon;
  for (const T3DCoordinate& p : RegularPolygon(6, 1)) hexagon.Add(p);
  ASSERT_TRUE(hexagon.Triangulate(nullptr, false));
  EXPECT_EQ(hexagon.NumberOfPoints(), 7);
  EXPECT_EQ(hexagon.NumberOftriangles(), 4);
  for (int32_t t = 0; t < 4; ++t) EXPECT_EQ(hexagon.Triangle(t).ind1, 0);

  TNavoPolygon collinear;
  for (const T3DCoordinate& p : Ring{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}) collinear.Add(p);
  EXPECT_FALSE(collinear.Triangulate(nullptr, false));
  EXPECT_EQ(collinear.NumberOftriangles(), 0);

  TNavoPolygon tooFew;
  tooFew.Add({0, 0, 0});
  tooFew.Add({1, 0, 0});
  EXPECT_FALSE(tooFew.Triangulate(nullptr, true));

  TNavoPolygon empty;
  EXPECT_FALSE(empty.Triangulate(nullptr, true));

  // Repeated points are removed from the polygon itself.
  TNavoPolygon repeated;
  for (const T3DCoordinate& p : Ring{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}}) repeated.Add(p);
  ASSERT_TRUE(repeated.Triangulate(nullptr, true));
  EXPECT_EQ(repeated.NumberOfPoints(), 5);
  EXPECT_EQ(repeated.NumberOftriangles(), 2);

  // Moving a point discards the triangulation.
  repeated.SetPoints(1, {2, 0, 0});
  EXPECT_EQ(repeated.NumberOftriangles(), 0);
}

TEST(PolygonTriangulation, PlanesOtherThanXY) {
  // The L shape stood up in the XZ plane and in a tilted plane keeps area and count.
  const Ring l{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  for (int32_t variant = 0; variant < 2; ++variant) {
    TNavoPolygon polygon;
    for (const T3DCoordinate& p : l)
      polygon.Add(variant == 0 ? T3DCoordinate{p.X, 0, p.Y} : T3DCoordinate{p.X, 0.5f * p.Y, p.Y});
    ASSERT_TRUE(polygon.Triangulate(nullptr, true));
    EXPECT_EQ(polygon.NumberOftriangles(), 4);
    double area = 0;
    const TNavoCoordinateArray& pts = polygon.TrianglePoints();
    for (int32_t t = 0; t < polygon.NumberOftriangles(); ++t) {
      const TNavoPolygonTriangle& tri = polygon.Triangle(t);
      const T3DCoordinate& a = pts[tri.ind1];
      const T3DCoordinate& b = pts[tri.ind2];
      const T3DCoordinate& c = pts[tri.ind3];
      const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z, vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
      const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
      area += std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
    }
    const double expected = variant == 0 ? 6.0 : 6.0 * std::sqrt(1.25);
    EXPECT_NEAR(area, expected, 1e-5);
  }
}

TEST(PolygonOrientation, CheckOrientationAndCrossingPolygons) {
  TNavoPolygon clockwise;
  for (const T3DCoordinate& p : Reversed(Square(0, 0, 1))) clockwise.Add(p);
  const T3DCoordinate first = clockwise.Points(1);
  clockwise.CheckOrientation({0, 0, -1});
  EXPECT_EQ(clockwise.Points(1), first);
  clockwise.CheckOrientation({0, 0, 1});
  EXPECT_NE(clockwise.Points(1), first);

  TNavoPolygon floor, parallel, wall;
  for (const T3DCoordinate& p : Square(0, 0, 2)) {
    floor.Add(p);
    parallel.Add({p.X, p.Y, 1});
  }
  for (const T3DCoordinate& p : Square(-1, -1, 2)) wall.Add({p.X + 1, 0.5f, p.Y});
  TNavoIntersectionData unused;
  EXPECT_FALSE(floor.IntersectsPolygon(parallel, unused));
  EXPECT_TRUE(floor.IntersectsPolygon(wall, unused));
}

}  // namespace
}  // namespace navo

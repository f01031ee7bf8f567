// Boost.Geometry judges the triangulation of star polygons with up to five star holes,
// in both windings of every ring: the triangles must add up to the polygon's area and
// each must lie inside the polygon (outside every hole).
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "geometry/mesh/polygon.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using Ring = std::vector<T3DCoordinate>;

// A star-shaped ring about Centre: N corners at jittered angles, radii in Low .. High,
// counter-clockwise or clockwise.
Ring RandomStarRing(std::mt19937& Rng, int32_t N, double CentreX, double CentreY, double Low, double High,
                    bool Clockwise) {
  // The jitter stays below 0.8 of a step, so the angles keep rising and neighbours lie 0.2 to 1.8
  // steps apart. Even with 5 corners the widest gap is 1.8 * 72 = 129.6 degrees, under 180, so the
  // ring cannot cross itself and encloses its centre.
  std::uniform_real_distribution<double> jitter(0, 0.8), radius(Low, High);
  Ring r;
  for (int32_t i = 0; i < N; ++i) {
    const double a = (i + jitter(Rng)) * 2 * M_PI / N;
    const double rad = radius(Rng);
    r.push_back({static_cast<float>(CentreX + rad * std::cos(a)), static_cast<float>(CentreY + rad * std::sin(a)), 0});
  }
  if (Clockwise) std::reverse(r.begin(), r.end());
  return r;
}

struct TCase {
  Ring Outer;
  std::vector<Ring> Holes;
};

// An outer star (radii 7 .. 10) and Holes small stars on disjoint discs well inside it.
TCase RandomCase(std::mt19937& Rng, int32_t Holes) {
  std::uniform_int_distribution<int32_t> corners(5, 12), windings(0, 1);
  std::uniform_real_distribution<double> place(-5, 5), size(0.8, 1.8);
  TCase c;
  c.Outer = RandomStarRing(Rng, 10 + corners(Rng), 0, 0, 7, 10, windings(Rng) == 1);
  std::vector<std::array<double, 3>> discs;
  while (static_cast<int32_t>(c.Holes.size()) < Holes) {
    const double x = place(Rng), y = place(Rng), r = size(Rng);
    // The outer ring has at least 15 corners, so its widest gap is 1.8 * 24 = 43.2 degrees and its
    // edges stay 7 * cos(21.6 degrees), about 6.51, from the origin. The limit of 6.5 therefore
    // keeps each hole off the outline.
    if (std::hypot(x, y) + r > 6.5) continue;
    bool free = true;
    // Discs of radius 1 and 1.5 need centres more than 2.6 apart. Each hole stays within its disc,
    // so holes never touch.
    for (const auto& d : discs) free = free && std::hypot(x - d[0], y - d[1]) > r + d[2] + 0.1;
    if (!free) continue;
    discs.push_back({x, y, r});
    c.Holes.push_back(RandomStarRing(Rng, corners(Rng), x, y, 0.35 * r, r, windings(Rng) == 1));
  }
  return c;
}

bg::model::ring<BoostPoint> ToBoost(const Ring& R) {
  bg::model::ring<BoostPoint> ring;
  for (const T3DCoordinate& p : R) ring.push_back({p.X, p.Y});
  // Boost's default ring is closed and expects its first point again at the end. R must not be
  // empty.
  ring.push_back(ring.front());
  return ring;
}

struct TJudgement {
  double RelativeAreaError = 0;
  int32_t TrianglesOutside = 0;
};

TJudgement Judge(const TCase& C) {
  TNavoPolygon polygon;
  for (const T3DCoordinate& p : C.Outer) polygon.Add(p);
  // Owns the hole polygons while holeList carries plain pointers to them, so it has to outlive the
  // Triangulate call.
  std::vector<std::unique_ptr<TNavoPolygon>> holes;
  TFasterList holeList;
  for (const Ring& h : C.Holes) {
    holes.push_back(std::make_unique<TNavoPolygon>());
    for (const T3DCoordinate& p : h) holes.back()->Add(p);
    holeList.Add(holes.back().get());
  }
  EXPECT_TRUE(polygon.Triangulate(C.Holes.empty() ? nullptr : &holeList, false));

  BoostPolygon region;
  region.outer() = ToBoost(C.Outer);
  for (const Ring& h : C.Holes) region.inners().push_back(ToBoost(h));
  // The rings arrive in either winding; this turns them to Boost's convention, without which the
  // area could come out negative.
  bg::correct(region);
  std::string reason;
  // Checks the generated case itself, so that a bad reference polygon is not mistaken for a bad
  // triangulation.
  EXPECT_TRUE(bg::is_valid(region, reason)) << reason;
  const double expected = bg::area(region);

  TJudgement judgement;
  double covered = 0;
  const TNavoCoordinateArray& points = polygon.TrianglePoints();
  for (int32_t t = 0; t < polygon.NumberOftriangles(); ++t) {
    const TNavoPolygonTriangle& tri = polygon.Triangle(t);
    BoostPolygon triangle;
    for (const int32_t i : {tri.ind1, tri.ind2, tri.ind3, tri.ind1})
      triangle.outer().push_back({points[i].X, points[i].Y});
    // Makes every area positive, so triangles of opposite winding cannot cancel in the sum.
    bg::correct(triangle);
    const double area = bg::area(triangle);
    covered += area;
    // Slivers count towards the area but skip the position test, since their centroid may fall on
    // a border, where within() returns false.
    if (area < 1e-9 * expected) continue;
    BoostPoint centre;
    bg::centroid(triangle, centre);
    if (!bg::within(centre, region)) ++judgement.TrianglesOutside;
  }
  judgement.RelativeAreaError = std::fabs(covered - expected) / expected;
  return judgement;
}

TEST(PolygonTriangulationAgainstBoost, StarPolygonsWithUpToFiveStarHoles) {
  // All trials draw from this one generator, so a single case can be repeated only after the draws
  // of those before it.
  std::mt19937 rng(28);
  int32_t failed = 0, cases = 0;
  double worst = 0;
  for (int32_t trial = 0; trial < 360; ++trial) {
    // Gives 60 trials for each hole count from 0 to 5.
    const int32_t holes = trial % 6;
    const TCase c = RandomCase(rng, holes);
    SCOPED_TRACE("case " + std::to_string(trial) + " with " + std::to_string(holes) + " holes");
    const TJudgement j = Judge(c);
    EXPECT_LT(j.RelativeAreaError, 1e-5);
    EXPECT_EQ(j.TrianglesOutside, 0);
    // Uses the same limits as the expectations above; change them together or the printed summary
    // will disagree with the test result.
    if (j.RelativeAreaError >= 1e-5 || j.TrianglesOutside != 0) ++failed;
    worst = std::max(worst, j.RelativeAreaError);
    ++cases;
  }
  std::cout << cases << " star polygons with 0 to 5 star holes: " << failed
            << " wrong, worst relative area difference against Boost.Geometry " << worst << "\n";
}

}  // namespace
}  // namespace navo

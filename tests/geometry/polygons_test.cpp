/*
 * Checks the polygon and triangle containment tests, the projections, the point sets, the convex
 * hull and the plane fit. Worked cases pin down what happens on borders, with repeated points and
 * with degenerate input. Random cases use fixed seeds and leave the judgement to Boost.Geometry
 * for outlines and hulls, and to Eigen for areas and planes. Most containment tests turn their
 * points into a Boost polygon first, so both sides must see the same rounded coordinates.
 * ConvexHull works in place and changes its count, so tests that need the input afterwards copy it
 * before the call.
 */
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/convex_hull.h"
#include "geometry/plane_fit.h"
#include "geometry/point_sets.h"
#include "geometry/polygon_tests.h"
#include "point_expectations.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false>;  // counter-clockwise

using test::ExpectNearPoint;

TEST(PointInPolygon, UnitSquare) {
  // The vertices run counter-clockwise; the reversed copy runs clockwise and must give the same
  // answers, borders included.
  const TNavoCoordinateArray square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  TNavoCoordinateArray reversed(square.rbegin(), square.rend());
  struct Case {
    T3DCoordinate p;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0.5f, 0}, true},      // left edge counts as inside
      {{1, 0.5f, 0}, false},     // right edge
      {{0.5f, 1, 0}, false},     // top edge
      {{0.5f, 0, 0}, false},     // bottom edge
      {{0.5f, 0.5f, 0}, true},   // centre
      {{0.5f, 0.5f, 7}, true},   // the height off the plane plays no part
      {{1.5f, 0.5f, 0}, false},  // outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.inside, PointInPolygon(c.p, square, 4, ptXY)) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(c.inside, PointInPolygon(c.p, reversed, 4, ptXY)) << c.p.X << "," << c.p.Y;
  }
  // Two vertices enclose nothing, and ptFree names no coordinate plane to project on, so both
  // calls answer false for a point that is inside the square.
  EXPECT_FALSE(PointInPolygon({0.5f, 0.5f, 0}, square, 2, ptXY));
  EXPECT_FALSE(PointInPolygon({0.5f, 0.5f, 0}, square, 4, ptFree));
  EXPECT_TRUE(PointInPolygon({0.5f, 0.5f, 0}, square, 99, ptXY));  // count cut to the array
}

TEST(PointInPolygon, ConcaveNotchIsOutside) {
  // An L: the notch at the upper right is outside.
  const TNavoCoordinateArray l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  // The point lies within the bounding rectangle 0 to 2, so a test of the rectangle alone would
  // wrongly accept it.
  EXPECT_FALSE(PointInPolygon({1.5f, 1.5f, 0}, l, 6, ptXY));
  EXPECT_TRUE(PointInPolygon({0.5f, 1.5f, 0}, l, 6, ptXY));
  EXPECT_TRUE(PointInPolygon({1.5f, 0.5f, 0}, l, 6, ptXY));
  // The same outline standing in the XZ and YZ planes.
  TNavoCoordinateArray xz, yz;
  for (const T3DCoordinate& p : l) {
    // The outline lies at Y = 5 while the queries below use Y = 0, which shows that the coordinate
    // across the projection plane is ignored.
    xz.push_back({p.X, 5, p.Y});
    yz.push_back({5, p.X, p.Y});
  }
  EXPECT_FALSE(PointInPolygon({1.5f, 0, 1.5f}, xz, 6, ptXZ));
  EXPECT_TRUE(PointInPolygon({0.5f, 0, 1.5f}, xz, 6, ptXZ));
  EXPECT_FALSE(PointInPolygon({0, 1.5f, 1.5f}, yz, 6, ptYZ));
  EXPECT_TRUE(PointInPolygon({0, 1.5f, 0.5f}, yz, 6, ptYZ));
}

// A random star-shaped (generally concave) polygon around the origin.
std::vector<T2DCoordinate> RandomStar(std::mt19937& random, int n, double scale) {
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), radius(0.2, 1.0);
  std::vector<double> angles(n);
  for (double& a : angles) a = angle(random);
  // Sorting puts the vertices in order round the origin; joined as drawn, the edges would
  // criss-cross.
  std::sort(angles.begin(), angles.end());
  std::vector<T2DCoordinate> star;
  for (double a : angles) {
    const double r = radius(random) * scale;
    star.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
  }
  return star;
}

// The outline as a line, for distances to the edges (a ring counts its inside as well).
bg::model::linestring<BoostPoint> Outline(const BoostPolygon& polygon) {
  // The ring must already be closed, as ToBoost leaves it. Without the repeated first point the
  // line would lack the edge from the last vertex back to the first.
  return {polygon.outer().begin(), polygon.outer().end()};
}

BoostPolygon ToBoost(const std::vector<T2DCoordinate>& points) {
  BoostPolygon polygon;
  for (const T2DCoordinate& p : points) bg::append(polygon.outer(), BoostPoint(p.X, p.Y));
  // Closes the ring and turns a clockwise one round, so callers may pass either orientation.
  // Without it Boost would see a clockwise ring as having negative area.
  bg::correct(polygon);
  return polygon;
}

TEST(PointInPolygon, AgreesWithBoostGeometryOnRandomPolygons) {
  std::mt19937 random(41);
  // The range goes beyond the radius of 10, so some queries fall outside the whole star.
  std::uniform_real_distribution<float> coordinate(-12, 12);
  int inside = 0, tested = 0;
  for (int n = 0; n < 40; ++n) {
    std::vector<T2DCoordinate> star = RandomStar(random, 5 + n % 12, 10);
    // Every second star runs clockwise, so the test covers both orientations.
    if (n % 2) std::reverse(star.begin(), star.end());
    const BoostPolygon judge = ToBoost(star);
    TNavoCoordinateArray polygon;
    for (const T2DCoordinate& p : star) polygon.push_back({p.X, p.Y, 0});
    for (int i = 0; i < 200; ++i) {
      const BoostPoint q(coordinate(random), coordinate(random));
      // Close to an edge the answer depends on rounding and on which borders count as inside, so
      // such points say nothing about agreement.
      if (bg::distance(q, Outline(judge)) < 1e-3) continue;  // on an edge
      const bool expected = bg::within(q, judge);
      EXPECT_EQ(expected, PointInPolygon({float(q.x()), float(q.y()), 0}, polygon, int32_t(polygon.size()), ptXY));
      inside += expected;
      ++tested;
    }
  }
  // Guards against a run in which nearly every point is outside, which a function that returned
  // false each time would almost pass.
  EXPECT_GT(inside, tested / 10);
}

TEST(PointInPolygon, ScreenPolygonsAgreeWithBoostGeometry) {
  std::mt19937 random(43);
  std::uniform_int_distribution<int32_t> pixel(-120, 120);
  int inside = 0;
  for (int n = 0; n < 40; ++n) {
    std::vector<TPoint> polygon;
    std::vector<T2DCoordinate> rounded;
    for (const T2DCoordinate& p : RandomStar(random, 5 + n % 12, 100)) {
      polygon.push_back({static_cast<int32_t>(std::lrint(p.X)), static_cast<int32_t>(std::lrint(p.Y))});
      // The judge gets the vertices after rounding to pixels; the unrounded star has slightly
      // different edges and could disagree near them.
      rounded.push_back({float(polygon.back().X), float(polygon.back().Y)});
    }
    const BoostPolygon judge = ToBoost(rounded);
    for (int i = 0; i < 200; ++i) {
      const TPoint q{pixel(random), pixel(random)};
      const BoostPoint b(q.X, q.Y);
      // Vertices and queries are whole numbers here, so a distance of exactly 0 picks out the
      // points on an edge and no tolerance is needed.
      if (bg::distance(b, Outline(judge)) == 0) continue;  // on an edge
      const bool expected = bg::within(b, judge);
      EXPECT_EQ(expected, PointInScreenPolygon(q, polygon, int32_t(polygon.size()))) << n << ":" << q.X << "," << q.Y;
      inside += expected;
    }
  }
  EXPECT_GT(inside, 300);
}

// Concave outlines on the integer grid, tried from every starting vertex in both orders
// at every half-grid point around them, so that points fall on fan diagonals, edges and
// vertices. Boost.Geometry judges inside and outside; points on the outline count as
// inside unless they lie on the right, top or bottom side of the bounding rectangle.
struct GridPolygon {
  const char* name;
  std::vector<TPoint> vertices;
};

const std::vector<GridPolygon>& ConcaveGridPolygons() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<GridPolygon> polygons = {
      {"notch from above", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}},
      {"L", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}},
      {"U", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}},
      {"four-point star", {{0, 0}, {3, 2}, {6, 0}, {4, 3}, {6, 6}, {3, 4}, {0, 6}, {2, 3}}},
      {"comb", {{0, 0}, {8, 0}, {8, 4}, {6, 1}, {4, 4}, {2, 1}, {0, 4}}},
      {"collinear vertices", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}},
      {"hook", {{0, 0}, {6, 0}, {6, 6}, {1, 6}, {1, 3}, {4, 3}, {4, 5}, {5, 5}, {5, 1}, {1, 1}, {1, 2}, {0, 2}}},
  };
  return polygons;
}

// Every starting vertex, forwards and backwards.
std::vector<std::vector<TPoint>> VertexOrders(const std::vector<TPoint>& vertices) {
  // An outline of n vertices gives 2n orders, 12 for the six-cornered L. A method that fans
  // triangles out from the first vertex cuts the shape differently for each start, while the
  // answer must not change.
  std::vector<std::vector<TPoint>> orders;
  for (bool reversed : {false, true}) {
    std::vector<TPoint> base = vertices;
    if (reversed) std::reverse(base.begin(), base.end());
    for (size_t start = 0; start < base.size(); ++start) {
      // Moves the chosen vertex to the front and appends the ones before it: start 2 of 0 1 2 3 4
      // gives 2 3 4 0 1.
      std::vector<TPoint> order(base.begin() + start, base.end());
      order.insert(order.end(), base.begin(), base.begin() + start);
      orders.push_back(order);
    }
  }
  return orders;
}

// Inside for Boost.Geometry (the outline included), within the half-open bounding rectangle.
class GridJudge {
 public:
  explicit GridJudge(const std::vector<TPoint>& vertices) {
    for (const TPoint& v : vertices) bg::append(polygon_.outer(), BoostPoint(v.X, v.Y));
    // The ring has to be closed and correctly oriented before Valid and Inside use it, because
    // Boost would otherwise report it as invalid.
    bg::correct(polygon_);
    bg::envelope(polygon_, box_);
  }
  bool Valid() const { return bg::is_valid(polygon_); }
  bool Inside(double x, double y) const {
    // The left side belongs to the rectangle, and the right, top and bottom sides do not. In the
    // unit square (0, 0.5) passes, while (1, 0.5), (0.5, 1) and (0.5, 0) fail.
    const bool inRectangle = box_.min_corner().x() <= x && x < box_.max_corner().x() &&
                             box_.min_corner().y() < y && y < box_.max_corner().y();
    // Unlike within, covered_by also accepts the outline, so points on inner edges count. For the
    // L, (2, 3) lies on the edge of the notch but inside the rectangle and is therefore inside.
    return inRectangle && bg::covered_by(BoostPoint(x, y), polygon_);
  }

 private:
  BoostPolygon polygon_;
  bg::model::box<BoostPoint> box_;
};

TEST(PointInPolygon, ConcaveGridPolygonsAgreeWithBoostGeometryInEveryVertexOrder) {
  // The point (2, 2) lies in the notch, on the ray from the first vertex through the third.
  const TNavoCoordinateArray notch = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}};
  // At X = 2 the notch reaches down to Y = 1, so (2, 2) is one unit above its tip and outside the
  // outline.
  EXPECT_FALSE(PointInPolygon({2, 2, 0}, notch, 5, ptXY));
  EXPECT_FALSE(PointInPolygon({2, 2, 0}, TNavoCoordinateArray(notch.rbegin(), notch.rend()), 5, ptXY));
  int inside = 0, tested = 0;
  for (const GridPolygon& shape : ConcaveGridPolygons()) {
    const GridJudge judge(shape.vertices);
    ASSERT_TRUE(judge.Valid()) << shape.name;
    for (const std::vector<TPoint>& order : VertexOrders(shape.vertices)) {
      TNavoCoordinateArray polygon;
      for (const TPoint& v : order) polygon.push_back({float(v.X), float(v.Y), 0});
      // The steps cover -1 to 9 in X and -1 to 7 in Y, one unit beyond the largest shapes, which
      // reach 8 and 6. Halves are exact in binary, so points meant for an edge lie exactly on it.
      for (int ix = -2; ix <= 18; ++ix) {
        for (int iy = -2; iy <= 14; ++iy) {
          const double x = ix * 0.5, y = iy * 0.5;
          const bool expected = judge.Inside(x, y);
          EXPECT_EQ(expected, PointInPolygon({float(x), float(y), 0}, polygon, int32_t(polygon.size()), ptXY))
              << shape.name << " from (" << order[0].X << "," << order[0].Y << ") to (" << order[1].X << ","
              << order[1].Y << ") at " << x << "," << y;
          inside += expected;
          ++tested;
        }
      }
    }
  }
  // Keeps the comparison meaningful: at least a tenth of the points must be inside.
  EXPECT_GT(inside, tested / 10);
}

TEST(PointInPolygon, ConcaveScreenPolygonsAgreeWithBoostGeometryInEveryVertexOrder) {
  int inside = 0;
  for (const GridPolygon& shape : ConcaveGridPolygons()) {
    std::vector<TPoint> doubled;  // half-grid points become whole pixels
    for (const TPoint& v : shape.vertices) doubled.push_back({2 * v.X, 2 * v.Y});
    const GridJudge judge(doubled);
    for (const std::vector<TPoint>& order : VertexOrders(doubled)) {
      // Doubled shapes reach 16 by 12 pixels, so the loops leave a margin of two pixels on each
      // side.
      for (int32_t x = -2; x <= 18; ++x) {
        for (int32_t y = -2; y <= 14; ++y) {
          const bool expected = judge.Inside(x, y);
          EXPECT_EQ(expected, PointInScreenPolygon({x, y}, order, int32_t(order.size())))
              << shape.name << " from (" << order[0].X << "," << order[0].Y << ") to (" << order[1].X << ","
              << order[1].Y << ") at " << x << "," << y;
          inside += expected;
        }
      }
    }
  }
  EXPECT_GT(inside, 1000);
}

// Outlines cut from meshes come closed (the first point again at the end) and, drawn on
// the screen, often with neighbouring points on one pixel: a repeated vertex adds an edge
// of no length, which must not take in every point of the bounding rectangle.
TEST(PointInPolygon, RepeatedVerticesChangeNothing) {
  int inside = 0;
  for (const GridPolygon& shape : ConcaveGridPolygons()) {
    std::vector<TPoint> doubled;
    for (const TPoint& v : shape.vertices) doubled.push_back({2 * v.X, 2 * v.Y});
    // The judge is built from the outline without repeats, since the repeats must not alter any
    // answer.
    const GridJudge judge(doubled);
    std::vector<TPoint> repeated = doubled;
    // Doubles the third vertex, then the next line closes the outline. The L grows from six
    // vertices to eight, with one edge of no length in the middle and another between the last
    // vertex and the first.
    repeated.insert(repeated.begin() + 2, repeated[2]);
    repeated.push_back(repeated.front());
    TNavoCoordinateArray polygon;
    for (const TPoint& v : repeated) polygon.push_back({float(v.X), float(v.Y), 0});
    for (int32_t x = -2; x <= 18; ++x) {
      for (int32_t y = -2; y <= 14; ++y) {
        const bool expected = judge.Inside(x, y);
        EXPECT_EQ(expected, PointInScreenPolygon({x, y}, repeated, int32_t(repeated.size())))
            << shape.name << " at " << x << "," << y;
        EXPECT_EQ(expected, PointInPolygon({float(x), float(y), 0}, polygon, int32_t(polygon.size()), ptXY))
            << shape.name << " at " << x << "," << y;
        inside += expected;
      }
    }
  }
  EXPECT_GT(inside, 100);
}

// Pixel coordinates beyond about 1.5e9 make differences whose products leave 64 bits.
TEST(PointInPolygon, ScreenTestsHoldForTheWholeIntegerRange) {
  // Both values fit into 32 bits, but a difference can reach 4.2e9, and its square of about
  // 1.76e19 exceeds the 9.2e18 that a signed 64-bit integer can hold.
  constexpr int32_t big = 2100000000, near = 2000000000;
  const std::vector<TPoint> notch = {{-big, -big}, {big, -big}, {big, big}, {0, -near}, {-big, big}};
  struct Case {
    TPoint p;
    bool inside;
  };
  // At X = -2.0e9 the notch edge is at Y of about 1.905e9, so the point at Y = 2.0e9 is in the
  // notch. At X = -2.09e9 the edge has risen to about 2.08e9, and the same height is inside. The
  // last two cases lie one pixel above and one below the tip.
  const Case cases[] = {
      {{-near, -near}, true}, {{near, -near}, true}, {{0, 0}, false}, {{0, near}, false},
      {{-2090000000, near}, true}, {{2090000000, near}, true}, {{-near, near}, false},  // in the notch
      {{0, -near + 1}, false}, {{0, -near - 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.inside, PointInScreenPolygon(c.p, notch, 5)) << c.p.X << "," << c.p.Y;
    const std::vector<TPoint> reversed(notch.rbegin(), notch.rend());
    EXPECT_EQ(c.inside, PointInScreenPolygon(c.p, reversed, 5)) << c.p.X << "," << c.p.Y;
  }
  const TPoint a{-big, -big}, b{big, -big}, c{-big, big};
  // The long edge is the line X + Y = 0, so the sign of the sum decides: negative is inside,
  // positive is outside. Each point is tried with both orientations of the triangle.
  EXPECT_TRUE(PointInScreenTriangle({-near, -near}, a, b, c));
  EXPECT_TRUE(PointInScreenTriangle({-near, -near}, a, c, b));
  EXPECT_FALSE(PointInScreenTriangle({near, near}, a, b, c));
  EXPECT_FALSE(PointInScreenTriangle({near, near}, a, c, b));
  EXPECT_TRUE(PointInScreenTriangle({0, 0}, a, b, c));  // on the long edge
  // One pixel past the long edge must already be outside, even though the sides are 4.2e9 pixels
  // long.
  EXPECT_FALSE(PointInScreenTriangle({1, 1}, a, b, c));
  EXPECT_TRUE(PointInScreenTriangle({-1, -1}, a, b, c));
}

TEST(PointInTriangle, PrismOverTheTriangle) {
  const T3DCoordinate a{0, 0, 0}, b{4, 0, 0}, c{0, 4, 0};
  // A vertex counts as part of the triangle, as the slanted edge does below.
  EXPECT_TRUE(PointInTriangle(a, a, b, c));
  EXPECT_TRUE(PointInTriangle(b, a, b, c));
  EXPECT_TRUE(PointInTriangle({2, 2, 0}, a, b, c));  // on the slanted edge
  EXPECT_TRUE(PointInTriangle({1, 1, 5}, a, b, c));  // above the plane, on the prism's axis side
  // The prism stands on the triangle's own plane: tilt the triangle and the point leaves it.
  EXPECT_TRUE(PointInTriangle({1, 1, 0}, {0, 0, 0}, {4, 0, 4}, {0, 4, 0}));
  // This triangle lies in the plane Z = X. Dropped at right angles onto it, (1, 1, 7) lands on (4,
  // 1, 4), beyond the edge from (4, 0, 4) to (0, 4, 0). The point (1, 1, 0) lands on (0.5, 1,
  // 0.5), which is inside.
  EXPECT_FALSE(PointInTriangle({1, 1, 7}, {0, 0, 0}, {4, 0, 4}, {0, 4, 0}));
  EXPECT_FALSE(PointInTriangle({3, 3, 0}, a, b, c));
  std::mt19937 random(47);
  std::uniform_real_distribution<float> coordinate(-5, 5);
  for (int i = 0; i < 500; ++i) {
    const std::vector<T2DCoordinate> triangle = {{coordinate(random), coordinate(random)},
                                                 {coordinate(random), coordinate(random)},
                                                 {coordinate(random), coordinate(random)}};
    const BoostPolygon judge = ToBoost(triangle);
    const BoostPoint q(coordinate(random), coordinate(random));
    if (bg::distance(q, Outline(judge)) < 1e-4) continue;
    // All three corners share the height 1.5, so the prism stands along Z and the random height of
    // the query must not matter.
    EXPECT_EQ(bg::within(q, judge),
              PointInTriangle({float(q.x()), float(q.y()), coordinate(random)}, {triangle[0].X, triangle[0].Y, 1.5f},
                              {triangle[1].X, triangle[1].Y, 1.5f}, {triangle[2].X, triangle[2].Y, 1.5f}));
  }
}

TEST(PointInTriangle, ScreenTriangleAndSides) {
  EXPECT_TRUE(PointInScreenTriangle({2, 2}, {0, 0}, {10, 0}, {0, 10}));
  EXPECT_TRUE(PointInScreenTriangle({2, 2}, {0, 0}, {0, 10}, {10, 0}));  // either orientation
  EXPECT_FALSE(PointInScreenTriangle({8, 8}, {0, 0}, {10, 0}, {0, 10}));
  // The last two points span the line, here the X axis, and the second point marks the side to
  // compare with.
  EXPECT_TRUE(SameSide({1, 1, 0}, {0, 5, 0}, {0, 0, 0}, {5, 0, 0}));
  EXPECT_FALSE(SameSide({1, -1, 0}, {0, 5, 0}, {0, 0, 0}, {5, 0, 0}));
  EXPECT_TRUE(SameSide({3, 0, 0}, {0, 5, 0}, {0, 0, 0}, {5, 0, 0}));  // on the line
}

TEST(Triangles, CollinearityAndArea) {
  EXPECT_TRUE(PointsCollinear({0, 0, 0}, {1, 1, 1}, {3, 3, 3}));
  EXPECT_TRUE(PointsCollinear({0, 0, 0}, {1, 1, 1}, {-2, -2, -2}));  // folding back
  EXPECT_TRUE(PointsCollinear({1, 1, 1}, {1, 1, 1}, {5, 0, 2}));      // two coincide
  EXPECT_FALSE(PointsCollinear({0, 0, 0}, {1, 0, 0}, {2, 0.1f, 0}));
  // The right angle sits at the first point, so the area is 4 * 3 / 2 = 6.
  EXPECT_FLOAT_EQ(6.0f, TriangleArea({0, 0, 0}, {4, 0, 0}, {0, 3, 0}));
  std::mt19937 random(53);
  std::uniform_real_distribution<float> coordinate(-5, 5);
  for (int i = 0; i < 50; ++i) {
    const Eigen::Vector3d p(coordinate(random), coordinate(random), coordinate(random));
    const Eigen::Vector3d q(coordinate(random), coordinate(random), coordinate(random));
    const Eigen::Vector3d r(coordinate(random), coordinate(random), coordinate(random));
    // The cross product of two edges has the area of their parallelogram as its length, and the
    // triangle is half of that.
    EXPECT_NEAR(0.5 * (q - p).cross(r - p).norm(),
                TriangleArea({float(p.x()), float(p.y()), float(p.z())}, {float(q.x()), float(q.y()), float(q.z())},
                             {float(r.x()), float(r.y()), float(r.z())}),
                1e-4);
  }
}

TEST(Projection, PlaneTypes) {
  EXPECT_EQ(ptXY, PlaneTypeForNormal({0, 0, 1}));
  // The axis with the largest component by magnitude is dropped. Ties matter: with X and Y equal Y
  // goes, which leaves XZ, and with all three equal Z goes, which leaves XY.
  EXPECT_EQ(ptXZ, PlaneTypeForNormal({1, 1, 0}));
  EXPECT_EQ(ptYZ, PlaneTypeForNormal({1, 0.5f, 0}));
  EXPECT_EQ(ptXY, PlaneTypeForNormal({-1, 1, -1}));
  T2DCoordinate q{7, 7};
  ProjectTo2D({1, 2, 3}, ptXZ, q);
  EXPECT_EQ((T2DCoordinate{1, 3}), q);
  ProjectTo2D({1, 2, 3}, ptYZ, q);
  EXPECT_EQ((T2DCoordinate{2, 3}), q);
  // The previous result has to survive, because ptFree selects no pair of coordinates to write.
  ProjectTo2D({1, 2, 3}, ptFree, q);
  EXPECT_EQ((T2DCoordinate{2, 3}), q);  // left as it was
}

TEST(PointSets, BoxCornersInOrder) {
  TNavoCoordinateArray corners;
  BoxCorners({0, 1, 2}, {3, 4, 5}, corners);
  // The four corners at the lower Z go round from the minimum corner, then the upper four follow
  // in the same order, so corner i + 4 stands above corner i.
  const TNavoCoordinateArray expected = {{0, 1, 2}, {3, 1, 2}, {3, 4, 2}, {0, 4, 2},
                                         {0, 1, 5}, {3, 1, 5}, {3, 4, 5}, {0, 4, 5}};
  EXPECT_EQ(expected, corners);
}

TEST(PointSets, CylinderRings) {
  // The axis vector is (3, -4, 12) with length 13, so the expected second ring is the first one
  // shifted by whole numbers.
  const T3DCoordinate start{1, 2, 3}, end{4, -2, 15};
  const Eigen::Vector3d s(start.X, start.Y, start.Z), axis = Eigen::Vector3d(3, -4, 12).normalized();
  TNavoCoordinateArray ring1, ring2;
  // The last point repeats the first, so five points make four steps of 90 degrees rather than
  // five of 72.
  CylinderRings(start, end, 5, 2.5f, ring1, ring2);
  ASSERT_EQ(5u, ring1.size());
  ASSERT_EQ(5u, ring2.size());
  ExpectNearPoint(ring1.front(), ring1.back());
  for (size_t i = 0; i < ring1.size(); ++i) {
    const Eigen::Vector3d p = Eigen::Vector3d(ring1[i].X, ring1[i].Y, ring1[i].Z) - s;
    EXPECT_NEAR(0.0, p.dot(axis), 1e-4);  // in the plane through Start across the axis
    EXPECT_NEAR(2.5, p.norm(), 1e-4);
    ExpectNearPoint({ring1[i].X + 3, ring1[i].Y - 4, ring1[i].Z + 12}, ring2[i], 1e-4f);
  }
  // Consecutive points a quarter turn apart.
  EXPECT_NEAR(2.5 * std::sqrt(2.0), PointDistance(ring1[0], ring1[1]), 1e-4);
  // One point sits at angle 0 (no division by zero); none gives empty rings.
  CylinderRings(start, end, 1, 2.5f, ring1, ring2);
  ASSERT_EQ(1u, ring1.size());
  EXPECT_NEAR(2.5f, PointDistance(start, ring1[0]), 1e-4f);
  // The arrays still hold one point each from the call before, so this also shows that old
  // contents are removed.
  CylinderRings(start, end, 0, 2.5f, ring1, ring2);
  EXPECT_TRUE(ring1.empty());
  EXPECT_TRUE(ring2.empty());
}

TEST(ConvexHull, SquareWithCentre) {
  TNavo2DCoordinateArray points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
  int32_t n = 5;
  // Hull and count replace the input. The pivot is the lowest point, the rightmost on a tie, here
  // (1, 0); it comes last, after the other vertices in counter-clockwise order, and the centre
  // drops out.
  ASSERT_TRUE(ConvexHull(points, n));
  const TNavo2DCoordinateArray expected = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  EXPECT_EQ(4, n);
  EXPECT_EQ(expected, points);
}

TEST(ConvexHull, FewPoints) {
  TNavo2DCoordinateArray three = {{0, 0}, {5, 5}, {1, 0}};
  int32_t n = 3;
  // Three points come back in the order given, even though these run clockwise, so callers cannot
  // rely on orientation for so small a set.
  EXPECT_TRUE(ConvexHull(three, n));
  EXPECT_EQ((TNavo2DCoordinateArray{{0, 0}, {5, 5}, {1, 0}}), three);
  TNavo2DCoordinateArray two = {{0, 0}, {5, 5}};
  n = 2;
  EXPECT_FALSE(ConvexHull(two, n));
  // The count is cut to the size of the array even when the call fails, which is why n ends up as
  // 2.
  n = 40;  // more than there are
  EXPECT_FALSE(ConvexHull(two, n));
  EXPECT_EQ(2, n);
}

TEST(ConvexHull, KeepsVerticesNearThePivotsHorizontal) {
  // Seen from the pivot (0, 0), A, B and C lie within 0.8 degrees of each other; their
  // cosines differ by less than 1e-4, but only A and C are hull vertices (B lies inside).
  const T2DCoordinate a{10, 0.01f}, b{12, 0.12f}, c{14, 0.2f}, d{0, 5};
  // B, at X = 12 and Y = 0.12, lies above the line from A to C, which passes through Y = 0.105
  // there. That puts it on the inner side of the edge.
  TNavo2DCoordinateArray points = {{0, 0}, b, d, a, c};
  int32_t n = 5;
  ASSERT_TRUE(ConvexHull(points, n));
  EXPECT_EQ((TNavo2DCoordinateArray{a, c, d, {0, 0}}), points);
  // Points in one direction: only the farthest stays.
  points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 4}};
  n = 5;
  ASSERT_TRUE(ConvexHull(points, n));
  EXPECT_EQ((TNavo2DCoordinateArray{{3, 3}, {0, 4}, {0, 0}}), points);
}

// Repeated points and points on one line, in every input order: no point comes out
// twice, and both ends of a straight row stay.
TEST(ConvexHull, RepeatedAndCollinearPointsInEveryOrder) {
  struct Case {
    const char* name;
    TNavo2DCoordinateArray input, hull;
  };
  // Degenerate sets still succeed, but with fewer than three points: a straight row leaves its two
  // ends and a point given four times leaves one. Each expected hull ends with its pivot.
  const Case cases[] = {
      {"lowest point twice", {{2, 0}, {1, 2}, {0, 1}, {2, 0}}, {{1, 2}, {0, 1}, {2, 0}}},
      {"row along X", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
      {"row along Y", {{0, 3}, {0, 1}, {0, 0}, {0, 2}}, {{0, 3}, {0, 0}}},
      {"diagonal row", {{2, 2}, {0, 0}, {3, 3}, {1, 1}}, {{3, 3}, {0, 0}}},
      {"row with repeated ends", {{0, 0}, {3, 0}, {0, 0}, {3, 0}, {1, 0}}, {{0, 0}, {3, 0}}},
      {"one point four times", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
      {"square with repeats and centre",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {1, 0}},
       {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
      {"triangle with a repeated lowest point", {{0, 0}, {4, 0}, {0, 3}, {4, 0}, {4, 0}}, {{0, 3}, {0, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> index(c.input.size());
    // next_permutation reaches every order only from the ascending one. Permuting indices instead
    // of points also keeps equal points apart, which gives 24 orders for four points and 720 for
    // six.
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    do {
      TNavo2DCoordinateArray points;
      for (size_t i : index) points.push_back(c.input[i]);
      // Kept for the failure message, because ConvexHull overwrites the points.
      const TNavo2DCoordinateArray given = points;
      int32_t n = static_cast<int32_t>(points.size());
      ASSERT_TRUE(ConvexHull(points, n));
      EXPECT_EQ(static_cast<size_t>(n), points.size());
      std::string text;
      for (const T2DCoordinate& p : given) text += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
      // The sequence must match exactly, so the hull's starting point and direction may not depend
      // on the order of the input.
      EXPECT_EQ(c.hull, points) << c.name << " from " << text;
    } while (std::next_permutation(index.begin(), index.end()));
  }
}

TEST(ConvexHull, AgreesWithBoostGeometryOnRandomSets) {
  std::mt19937 random(59);
  for (int set = 0; set < 60; ++set) {
    std::uniform_real_distribution<float> coordinate(-10, 10);
    // The sets grow from 4 to 181 points.
    const int count = 4 + set * 3;
    TNavo2DCoordinateArray points;
    bg::model::multi_point<BoostPoint> judgeInput;
    for (int i = 0; i < count; ++i) {
      points.push_back({coordinate(random), coordinate(random)});
      bg::append(judgeInput, BoostPoint(points.back().X, points.back().Y));
    }
    const TNavo2DCoordinateArray input = points;
    BoostPolygon judge;
    bg::convex_hull(judgeInput, judge);
    int32_t n = count;
    ASSERT_TRUE(ConvexHull(points, n));
    ASSERT_EQ(static_cast<size_t>(n), points.size());
    BoostPolygon ours;
    for (const T2DCoordinate& p : points) {
      // Every hull point is an input point on the judge's outline.
      EXPECT_NE(input.end(), std::find(input.begin(), input.end(), p));
      EXPECT_LT(bg::distance(BoostPoint(p.X, p.Y), Outline(judge)), 1e-5) << set;
      bg::append(ours.outer(), BoostPoint(p.X, p.Y));
    }
    // The ring is closed by hand. Calling bg::correct would also reverse a clockwise ring and so
    // hide the orientation that the next line checks.
    bg::append(ours.outer(), BoostPoint(points[0].X, points[0].Y));
    EXPECT_GT(bg::area(ours), 0.0) << "counter-clockwise";
    EXPECT_NEAR(bg::area(judge), bg::area(ours), 1e-5 * bg::area(judge)) << set;
    // Boost repeats the first point at the end of its ring and ConvexHull does not, hence the 1
    // taken off.
    EXPECT_EQ(judge.outer().size() - 1, points.size()) << set;
    // The pivot comes last: lowest Y, and no point within 1e-5 of that height lies to its right.
    const T2DCoordinate pivot = points.back();
    for (const T2DCoordinate& p : input) {
      EXPECT_GE(p.Y, pivot.Y - 1e-5f);
      // Heights within 1e-5 count as equal, and among those the pivot must be the rightmost.
      if (std::fabs(p.Y - pivot.Y) < 1e-5f) {
        EXPECT_LE(p.X, pivot.X);
      }
    }
  }
}

// The best-fit plane of Eigen's singular value decomposition: centroid and normal.
void JudgePlane(const TNavoCoordinateArray& points, Eigen::Vector3d& centroid, Eigen::Vector3d& normal) {
  Eigen::MatrixXd m(points.size(), 3);
  for (size_t i = 0; i < points.size(); ++i) m.row(i) << points[i].X, points[i].Y, points[i].Z;
  centroid = m.colwise().mean();
  const Eigen::MatrixXd centred = m.rowwise() - centroid.transpose();
  // The singular values come in descending order, so the third column of V is the direction in
  // which the centred points spread least: the normal. Its sign is arbitrary, so callers compare
  // absolute values. The thin V has a third column only with three or more points.
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(centred, Eigen::ComputeThinV);
  normal = svd.matrixV().col(2);
}

Eigen::Vector3d NormalOf(const T3DPlane& plane) { return {plane.a, plane.b, plane.c}; }

TNavoCoordinateArray PointsOnPlane(std::mt19937& random, const Eigen::Vector3d& normal, double d, int count,
                                   double noise) {
  std::uniform_real_distribution<double> coordinate(-10, 10), jitter(-noise, noise);
  const Eigen::Vector3d n = normal.normalized();
  TNavoCoordinateArray points;
  for (int i = 0; i < count; ++i) {
    Eigen::Vector3d p(coordinate(random), coordinate(random), coordinate(random));
    // With a unit normal, n.dot(p) + d is the signed distance. For n = (0, 0, 1) and d = -2 a
    // point at Z = 5 is 3 away and moves to Z = 2.
    p -= (n.dot(p) + d) * n;  // onto the plane
    p += jitter(random) * n;
    points.push_back({float(p.x()), float(p.y()), float(p.z())});
  }
  return points;
}

TEST(FitPlane, AxisPlanesAndDegenerateSets) {
  T3DPlane plane{9, 9, 9, 9};
  EXPECT_TRUE(FitPlane({{0, 0, 2.5f}, {4, 1, 2.5f}, {-3, 7, 2.5f}, {1, 1, 2.5f}}, 4, plane));
  // The plane Z = 2.5 comes back as 0, 0, 1, -2.5: the unit normal points up and the offset is
  // negated, so that the equation gives zero on the plane.
  EXPECT_EQ((T3DPlane{0, 0, 1, -2.5f}), plane);
  EXPECT_TRUE(FitPlane({{3, 0, 2}, {3, 1, 5}, {3, 7, 1}}, 3, plane));
  EXPECT_EQ((T3DPlane{1, 0, 0, -3}), plane);
  // Set to recognisable values again, so the last check can show that none of the failed fits
  // wrote to the plane.
  plane = {9, 9, 9, 9};
  EXPECT_FALSE(FitPlane({{0, 1, 2}, {4, 1, 2}, {9, 1, 2}}, 3, plane));  // a line parallel to X
  EXPECT_FALSE(FitPlane({{1, 2, 3}, {2, 3, 4}, {5, 6, 7}, {-1, 0, 1}}, 4, plane));  // an oblique line
  EXPECT_FALSE(FitPlane({{1, 2, 3}, {1, 2, 3}}, 2, plane));
  EXPECT_FALSE(FitPlane({}, 0, plane));
  EXPECT_EQ((T3DPlane{9, 9, 9, 9}), plane);
}

TEST(FitPlane, PlanarSetsAgreeWithEigen) {
  std::mt19937 random(61);
  std::uniform_real_distribution<double> component(-1, 1), offset(2, 20);
  for (int set = 0; set < 40; ++set) {
    const Eigen::Vector3d normal(component(random), component(random), component(random));
    const TNavoCoordinateArray points = PointsOnPlane(random, normal, offset(random) * normal.norm(), 8 + set, 0);
    Eigen::Vector3d centroid, expected;
    JudgePlane(points, centroid, expected);
    T3DPlane plane;
    ASSERT_TRUE(FitPlane(points, int32_t(points.size()), plane));
    // Two parallel unit normals have a dot product of 1 or -1; the absolute value accepts either
    // sign.
    EXPECT_NEAR(1.0, std::fabs(NormalOf(plane).dot(expected)), 1e-5) << set;
    for (const T3DCoordinate& p : points) EXPECT_NEAR(0.0, PlaneDistance(p, plane), 1e-3);
  }
}

TEST(FitPlane, NoisySetsAreTheLeastSquaresSolution) {
  // Draft readings: the waterline z = 3 + 0.02·x − 0.01·y, read with small errors.
  std::mt19937 random(67);
  std::uniform_real_distribution<float> x(0, 40), y(-6, 6), error(-0.02f, 0.02f);
  for (int set = 0; set < 20; ++set) {
    TNavoCoordinateArray points;
    for (int i = 0; i < 6 + set; ++i) {
      const float px = x(random), py = y(random);
      points.push_back({px, py, 3 + 0.02f * px - 0.01f * py + error(random)});
    }
    Eigen::MatrixXd a(points.size(), 3);
    for (size_t i = 0; i < points.size(); ++i) a.row(i) << points[i].X, points[i].Y, points[i].Z;
    // Solves n · p = 1 over all points by least squares. This form works because the waterline
    // stays well away from the origin, near Z = 3, and it leaves a normal with positive Z.
    Eigen::Vector3d n = a.colPivHouseholderQr().solve(Eigen::VectorXd::Ones(points.size()));
    n.normalize();
    // The offset makes the plane pass through the first point, not the centroid. With reading
    // errors up to 0.02 and a tolerance of 1e-3, the two choices can be told apart.
    const double d = -Eigen::Vector3d(points[0].X, points[0].Y, points[0].Z).dot(n);
    T3DPlane plane;
    ASSERT_TRUE(FitPlane(points, int32_t(points.size()), plane));
    EXPECT_NEAR(n.x(), plane.a, 1e-4) << set;
    EXPECT_NEAR(n.y(), plane.b, 1e-4) << set;
    EXPECT_NEAR(n.z(), plane.c, 1e-4) << set;
    EXPECT_NEAR(d, plane.d, 1e-3) << set;
  }
}

TEST(FitPlane, PlaneThroughTheOrigin) {
  std::mt19937 random(71);
  std::uniform_real_distribution<double> component(-1, 1);
  for (int set = 0; set < 20; ++set) {
    const Eigen::Vector3d normal(component(random), component(random), component(random));
    const double noise = set % 2 ? 0.01 : 0.0;
    // With offset 0 the plane contains the origin and cannot be written as n · p = 1, the form
    // solved in the test above. Odd sets add noise, so exact and nearly planar input are both
    // covered.
    const TNavoCoordinateArray points = PointsOnPlane(random, normal, 0, 6 + set, noise);
    Eigen::Vector3d centroid, expected;
    JudgePlane(points, centroid, expected);
    T3DPlane plane;
    ASSERT_TRUE(FitPlane(points, int32_t(points.size()), plane));
    // A division by a vanishing offset would show up here as an infinity or a NaN.
    ASSERT_TRUE(IsFinite(plane));
    EXPECT_NEAR(1.0, std::fabs(NormalOf(plane).dot(expected)), 1e-4) << set;
    // Through the first point or the centroid: off the centroid by no more than the noise.
    EXPECT_NEAR(0.0, PlaneDistance({float(centroid.x()), float(centroid.y()), float(centroid.z())}, plane),
                noise + 1e-3);
  }
  // A trimmed waterline through the origin: up on positive Z.
  T3DPlane plane;
  // The four points satisfy Z = 0.02 X, since X = 50 gives Z = 1. The upward normal is therefore
  // (-0.02, 0, 1) divided by its length, the square root of 1.0004.
  ASSERT_TRUE(FitPlane({{0, -5, 0}, {0, 5, 0}, {50, -5, 1}, {50, 5, 1}}, 4, plane));
  EXPECT_NEAR(0.0, plane.d, 1e-5);
  EXPECT_GT(plane.c, 0.99f);
  EXPECT_NEAR(-0.02f / std::sqrt(1.0004f), plane.a, 1e-5);
}

}  // namespace
}  // namespace navo

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/intersections.h"
#include "geometry/selection_window.h"
#include "geometry/triangle_split.h"
#include "point_expectations.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostSegment = bg::model::segment<BoostPoint>;

using test::ExpectNearPoint;
using test::RandomPoint;

// Area of a planar polygon in space (sum of the fan's cross products).
double PolygonArea(const TNavoCoordinateArray& points, int32_t n) {
  Eigen::Vector3d sum = Eigen::Vector3d::Zero();
  const Eigen::Vector3d first(points[0].X, points[0].Y, points[0].Z);
  for (int32_t k = 2; k < n; ++k) {
    const Eigen::Vector3d b(points[k - 1].X, points[k - 1].Y, points[k - 1].Z);
    const Eigen::Vector3d c(points[k].X, points[k].Y, points[k].Z);
    sum += (b - first).cross(c - first);
  }
  return 0.5 * sum.norm();
}

struct SplitCase {
  float d1, d2, d3;
  TNavoCoordinateArray back, front;
};

TEST(SplitTriangle, ByDistances) {
  const T3DCoordinate p1{0, 0, 0}, p2{4, 0, 0}, p3{0, 4, 0};
  const SplitCase cases[] = {
      {0, 0, 0, {p1, p2, p3}, {}},
      {1, 1, 1, {}, {p1, p2, p3}},
      {-1, 1, 1, {p1, {2, 0, 0}, {0, 2, 0}}, {{2, 0, 0}, p2, p3, {0, 2, 0}}},
      {0, -1, 1, {p1, p2, {2, 2, 0}}, {p1, {2, 2, 0}, p3}},
      {-1, -3, 1, {p1, p2, {1, 3, 0}, {0, 2, 0}}, {{1, 3, 0}, p3, {0, 2, 0}}},
  };
  for (const SplitCase& c : cases) {
    TNavoCoordinateArray front{{9, 9, 9}}, back{{9, 9, 9}};
    int32_t nFront = -1, nBack = -1;
    SplitTriangleByDistances(p1, p2, p3, c.d1, c.d2, c.d3, nFront, nBack, front, back);
    ASSERT_EQ(static_cast<int32_t>(c.back.size()), nBack) << c.d1 << c.d2 << c.d3;
    ASSERT_EQ(static_cast<int32_t>(c.front.size()), nFront) << c.d1 << c.d2 << c.d3;
    for (int32_t i = 0; i < nBack; ++i) ExpectNearPoint(c.back[i], back[i]);
    for (int32_t i = 0; i < nFront; ++i) ExpectNearPoint(c.front[i], front[i]);
    // An untouched part keeps what the caller had in it.
    if (nFront == 0) {
      EXPECT_EQ((T3DCoordinate{9, 9, 9}), front[0]);
    }
    if (nBack == 0) {
      EXPECT_EQ((T3DCoordinate{9, 9, 9}), back[0]);
    }
  }
}

TEST(SplitTriangle, KeepsAreaAndSides) {
  std::mt19937 random(17);
  int cut = 0;
  for (int i = 0; i < 200; ++i) {
    const T3DCoordinate p1 = RandomPoint(random), p2 = RandomPoint(random), p3 = RandomPoint(random);
    const T3DCoordinate n = RandomPoint(random);
    const T3DPlane plane = PlaneFromPointNormal(RandomPoint(random, 3), n);
    TNavoCoordinateArray front, back;
    int32_t nFront, nBack;
    SplitTriangle(p1, p2, p3, plane, nFront, nBack, front, back);
    const double whole = PolygonArea({p1, p2, p3}, 3);
    const double parts = (nBack ? PolygonArea(back, nBack) : 0.0) + (nFront ? PolygonArea(front, nFront) : 0.0);
    EXPECT_NEAR(whole, parts, 1e-4 * (1 + whole));
    const double tolerance = 1e-4 * VectorLength(n) * 10;
    for (int32_t k = 0; k < nBack; ++k) EXPECT_LE(PlaneDistance(back[k], plane), tolerance);
    for (int32_t k = 0; k < nFront; ++k) EXPECT_GE(PlaneDistance(front[k], plane), -tolerance);
    if (nBack && nFront) ++cut;
  }
  EXPECT_GT(cut, 20);  // the random planes really cut
}

TEST(SplitTriangle, DifferenceSplitsBothTrianglesAtTheSamePlaces) {
  std::mt19937 random(23);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate p1 = RandomPoint(random), p2 = RandomPoint(random), p3 = RandomPoint(random);
    const T3DCoordinate q1 = RandomPoint(random), q2 = RandomPoint(random), q3 = RandomPoint(random);
    const T3DPlane plane = PlaneFromPointNormal(ZeroPoint, RandomPoint(random));
    TNavoCoordinateArray front, back, pFront, pBack, qFront, qBack, dFront, dBack;
    int32_t nFront, nBack, n1, n2, m1, m2;
    SplitTriangleDifference(p1, p2, p3, q1, q2, q3, plane, nFront, nBack, front, back);
    SplitTriangle(p1, p2, p3, plane, n1, n2, pFront, pBack);
    ASSERT_EQ(n1, nFront);
    ASSERT_EQ(n2, nBack);
    // The cut parameters come from P: split Q at the same distances.
    SplitTriangleByDistances(q1, q2, q3, PlaneDistance(p1, plane), PlaneDistance(p2, plane),
                             PlaneDistance(p3, plane), m1, m2, qFront, qBack);
    for (int32_t k = 0; k < nFront; ++k) ExpectNearPoint(VectorDifference(pFront[k], qFront[k]), front[k], 1e-4f);
    for (int32_t k = 0; k < nBack; ++k) ExpectNearPoint(VectorDifference(pBack[k], qBack[k]), back[k], 1e-4f);
  }
}

TEST(CenterPlane, ProjectionStaysInTheParallelPlane) {
  const T3DPlane plane{0.1f, 0.3f, 0.9f, -2.0f};
  const T3DCoordinate p1{5, 2, 1}, p2{-3, -4, 2};
  T3DCoordinate o1, o2;
  ProjectToCenterPlane(p1, p2, plane, o1, o2);
  for (const auto& [p, o] : {std::pair{p1, o1}, std::pair{p2, o2}}) {
    EXPECT_EQ(p.X, o.X);
    EXPECT_EQ(0.0f, o.Y);
    EXPECT_NEAR(PlaneDistance(p, plane), PlaneDistance(o, plane), 1e-5f);
  }
  // A plane containing the Z direction: the points drop straight to Y = 0.
  ProjectToCenterPlane(p1, p2, {0.6f, 0.8f, 0.0f, 1.0f}, o1, o2);
  EXPECT_EQ((T3DCoordinate{5, 0, 1}), o1);
  EXPECT_EQ((T3DCoordinate{-3, 0, 2}), o2);
  // Nearly so: no overflow to infinity.
  ProjectToCenterPlane({0, 3e30f, 1}, p2, {0, 1, 1e-30f, 0}, o1, o2);
  EXPECT_TRUE(std::isfinite(o1.Z));
}

TEST(ThreePlanes, MeetAtTheAnalyticPoint) {
  ExpectNearPoint({1, 2, 3}, IntersectThreePlanes({1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, 1, -3}));
  std::mt19937 random(29);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate q = RandomPoint(random);
    const T3DPlane a = PlaneFromPointNormal(q, NormalizeVector(RandomPoint(random)));
    const T3DPlane b = PlaneFromPointNormal(q, NormalizeVector(RandomPoint(random)));
    const T3DPlane c = PlaneFromPointNormal(q, NormalizeVector(RandomPoint(random)));
    Eigen::Matrix3d m;
    m << a.a, a.b, a.c, b.a, b.b, b.c, c.a, c.b, c.c;
    if (std::fabs(m.determinant()) < 1e-2) continue;
    EXPECT_NEAR(m.determinant(), Determinant3(a.a, a.b, a.c, b.a, b.b, b.c, c.a, c.b, c.c), 1e-9);
    const Eigen::Vector3d x = m.fullPivLu().solve(Eigen::Vector3d(-a.d, -b.d, -c.d));
    const T3DCoordinate meet = IntersectThreePlanes(a, b, c);
    ExpectNearPoint({static_cast<float>(x.x()), static_cast<float>(x.y()), static_cast<float>(x.z())}, meet, 1e-3f);
    ExpectNearPoint(q, meet, 1e-3f);
  }
  // Two parallel planes: no common point.
  EXPECT_EQ(ZeroPoint, IntersectThreePlanes({0, 0, 1, -1}, {0, 0, 1, -2}, {1, 0, 0, -5}));
}

TEST(LowestPoint, FirstOfEqualDistancesWins) {
  const TNavoCoordinateArray points = {{0, 0, 3}, {1, 0, -2}, {2, 0, -2}, {3, 0, 5}};
  T3DCoordinate point;
  int32_t index;
  LowestPointIndex({0, 0, 1, 0}, points, 4, point, index);
  EXPECT_EQ(1, index);
  EXPECT_EQ(points[1], point);
  LowestPointIndex({0, 0, -1, 0}, points, 3, point, index);  // only the first three
  EXPECT_EQ(0, index);
  LowestPointIndex({0, 0, 1, 0}, points, 0, point, index);
  EXPECT_EQ(-1, index);
  EXPECT_EQ(ZeroPoint, point);
  LowestPoint({-1, 0, 0, 0}, points, 99, point);  // a count beyond the array is cut to it
  EXPECT_EQ(points[3], point);
}

TEST(Boxes, PlaneIntersectsBox) {
  const T3DCoordinate min{0, 0, 0}, max{1, 2, 3};
  EXPECT_TRUE(PlaneIntersectsBox(min, max, {0, 0, 1, -1.5f}));
  EXPECT_TRUE(PlaneIntersectsBox(min, max, {0, 0, 1, 0.000005f}));  // nearest corner 5e-6 in front
  EXPECT_FALSE(PlaneIntersectsBox(min, max, {0, 0, 1, 0.1f}));
  EXPECT_FALSE(PlaneIntersectsBox(min, max, {0, 0, 1, -3.1f}));
  EXPECT_TRUE(PlaneIntersectsBox(max, min, {1, 1, 1, -3}));  // corners in any order
}

struct BoxCase {
  T3DPlane plane;
  TNavoSurfaceClassification side;
  bool result;
};

TEST(Boxes, ClassifyBox) {
  const T3DCoordinate min{0, 0, 0}, max{1, 2, 3};
  const BoxCase cases[] = {
      {{0, 0, 1, 0}, scSpanning, true},     // resting on the plane from the front
      {{0, 0, 1, 1}, scFront, false},       // wholly in front
      {{0, 0, 1, -3.5f}, scBack, false},    // wholly behind
      {{0, 0, 1, -1}, scSpanning, true},    // cut
      {{0, 0, 1, 0.000009f}, scSpanning, true},
      {{1, 1, 1, 10}, scFront, false},
  };
  for (const BoxCase& c : cases) {
    TNavoSurfaceClassification side;
    EXPECT_EQ(c.result, ClassifyBox(min, max, c.plane, side)) << c.plane.d;
    EXPECT_EQ(c.side, side) << c.plane.d;
  }
  TNavoSurfaceClassification side;
  EXPECT_TRUE(ClassifyBox({0, 0, 2}, {1, 2, 2}, {0, 0, 1, -2}, side));  // a flat box in the plane
  EXPECT_EQ(scOnPlane, side);
  EXPECT_FALSE(ClassifyBox(max, min, {0, 0, 1, 1}, side));  // corners sorted per axis
  EXPECT_EQ(scFront, side);
}

TEST(Segments, TwoDimensionalCrossings) {
  T2DCoordinate at;
  EXPECT_TRUE(SegmentsIntersect2D({0, 0}, {1, 1}, {0, 1}, {1, 0}, at));
  EXPECT_FLOAT_EQ(0.5f, at.X);
  EXPECT_FLOAT_EQ(0.5f, at.Y);
  EXPECT_FALSE(SegmentsIntersect2D({0, 0}, {1, 1}, {1, 1}, {2, 0}, at));  // common end point
  EXPECT_FALSE(SegmentsIntersect2D({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));  // parallel
  EXPECT_FALSE(SegmentsIntersect2D({0, 0}, {2, 0}, {1, 0}, {3, 0}, at));  // collinear overlap
  EXPECT_FALSE(SegmentsIntersect2D({0, 0}, {1, 1}, {3, 0}, {2, 1}, at));  // wholly on one side
  EXPECT_EQ((T2DCoordinate{0, 0}), at);
  EXPECT_FALSE(SegmentsIntersect2D({0, 0}, {1, 1}, {2, 0}, {0, 2}, at));  // touches at an end: T-junction
  EXPECT_FLOAT_EQ(1.0f, at.X);  // the crossing of the lines is still given
  EXPECT_FLOAT_EQ(1.0f, at.Y);
  EXPECT_TRUE(SegmentsIntersectXY(0, 0, 1, 1, 0, 1, 1, 0, at));
  EXPECT_TRUE(SegmentsIntersectScreen({0, 0}, {10, 10}, {0, 10}, {10, 0}));
  EXPECT_FALSE(SegmentsIntersectScreen({0, 0}, {10, 10}, {10, 10}, {20, 0}));
  EXPECT_FALSE(SegmentsIntersectScreen({0, 0}, {10, 0}, {0, 5}, {10, 5}));
  EXPECT_FALSE(SegmentsIntersectScreen({0, 0}, {2000000000, 0}, {-2000000000, 5}, {2000000000, 6}));
  EXPECT_TRUE(SegmentsIntersectScreen({-2000000000, -2000000000}, {2000000000, 2000000000},
                                      {-2000000000, 2000000000}, {2000000000, -2000000000}));
}

TEST(Segments, AgreeWithBoostGeometry) {
  std::mt19937 random(31);
  std::uniform_real_distribution<float> coordinate(-10, 10);
  std::uniform_int_distribution<int32_t> pixel(-50, 50);
  int crossings = 0;
  for (int i = 0; i < 2000; ++i) {
    const T2DCoordinate p[4] = {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                                {coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}};
    const BoostSegment s1({p[0].X, p[0].Y}, {p[1].X, p[1].Y}), s2({p[2].X, p[2].Y}, {p[3].X, p[3].Y});
    T2DCoordinate at;
    const bool ours = SegmentsIntersect2D(p[0], p[1], p[2], p[3], at);
    EXPECT_EQ(bg::intersects(s1, s2), ours) << i;
    if (ours) {
      ++crossings;
      std::vector<BoostPoint> meet;
      bg::intersection(s1, s2, meet);
      ASSERT_EQ(1u, meet.size());
      EXPECT_NEAR(meet[0].x(), at.X, 1e-4);
      EXPECT_NEAR(meet[0].y(), at.Y, 1e-4);
    }
    // Integer segments: agree wherever Boost sees a proper crossing or none at all.
    const TPoint s[4] = {{pixel(random), pixel(random)}, {pixel(random), pixel(random)},
                         {pixel(random), pixel(random)}, {pixel(random), pixel(random)}};
    const BoostSegment t1({double(s[0].X), double(s[0].Y)}, {double(s[1].X), double(s[1].Y)});
    const BoostSegment t2({double(s[2].X), double(s[2].Y)}, {double(s[3].X), double(s[3].Y)});
    // Boost counts touching as meeting, the open test does not: leave out end points
    // that lie on the other segment's line.
    const auto orientation = [](const TPoint& a, const TPoint& b, const TPoint& c) {
      return int64_t{b.X - a.X} * (c.Y - a.Y) - int64_t{b.Y - a.Y} * (c.X - a.X);
    };
    const bool touch = orientation(s[0], s[1], s[2]) == 0 || orientation(s[0], s[1], s[3]) == 0 ||
                       orientation(s[2], s[3], s[0]) == 0 || orientation(s[2], s[3], s[1]) == 0;
    if (!touch) {
      EXPECT_EQ(bg::intersects(t1, t2), SegmentsIntersectScreen(s[0], s[1], s[2], s[3])) << i;
    }
  }
  EXPECT_GT(crossings, 100);
}

// Near 1e6 a float's spacing is 1/16, so every coordinate is a whole number of 16ths and
// the crossing is judged exactly in integers. Line coefficients rounded to float there
// (about 1e12 for the constant term) would shift the side tests by thousands of units.
TEST(Segments, CrossingsNearAMillionAgreeWithExactArithmetic) {
  std::mt19937 random(37);
  std::uniform_int_distribution<int64_t> sixteenths(-64 * 16, 64 * 16);
  const auto orientation = [](const int64_t* a, const int64_t* b, const int64_t* c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  };
  int crossings = 0, disagreements = 0;
  for (const int64_t centreX : {1000000, -1000000}) {
    for (const int64_t centreY : {1000000, -1000000}) {
      for (int i = 0; i < 20000; ++i) {
        int64_t q[4][2];  // in 16ths
        T2DCoordinate p[4];
        for (int k = 0; k < 4; ++k) {
          q[k][0] = centreX * 16 + sixteenths(random);
          q[k][1] = centreY * 16 + sixteenths(random);
          p[k] = {static_cast<float>(q[k][0] / 16.0), static_cast<float>(q[k][1] / 16.0)};
          ASSERT_EQ(static_cast<double>(p[k].X) * 16, static_cast<double>(q[k][0]));  // exact as float
        }
        const int64_t d3 = orientation(q[0], q[1], q[2]), d4 = orientation(q[0], q[1], q[3]);
        const int64_t d1 = orientation(q[2], q[3], q[0]), d2 = orientation(q[2], q[3], q[1]);
        const bool opposite = ((d3 < 0 && d4 > 0) || (d3 > 0 && d4 < 0)) && ((d1 < 0 && d2 > 0) || (d1 > 0 && d2 < 0));
        bool expected = false;
        if (opposite) {
          // The parameters along each segment; the open interval leaves 1e-6 at each end.
          const long double ua = std::fabs(static_cast<long double>(d1)) / (std::llabs(d1) + std::llabs(d2));
          const long double ub = std::fabs(static_cast<long double>(d3)) / (std::llabs(d3) + std::llabs(d4));
          expected = ua > 1e-6L && ua < 0.999999L && ub > 1e-6L && ub < 0.999999L;
        }
        T2DCoordinate at;
        const bool ours = SegmentsIntersect2D(p[0], p[1], p[2], p[3], at);
        crossings += expected;
        if (ours != expected) {
          ++disagreements;
          ADD_FAILURE() << "(" << q[0][0] << "," << q[0][1] << ")-(" << q[1][0] << "," << q[1][1] << ") and ("
                        << q[2][0] << "," << q[2][1] << ")-(" << q[3][0] << "," << q[3][1] << ") in 16ths: expected "
                        << expected;
        }
      }
    }
  }
  EXPECT_EQ(disagreements, 0) << "of " << crossings << " crossings in 80000 pairs";
  EXPECT_GT(crossings, 8000);
}

TEST(Segments, ClosestApproachInSpace) {
  T3DCoordinate at{9, 9, 9};
  EXPECT_TRUE(SegmentIntersection3D({0, 0, 0}, {2, 2, 2}, {0, 2, 0}, {2, 0, 2}, at));
  ExpectNearPoint({1, 1, 1}, at);
  at = {9, 9, 9};
  EXPECT_FALSE(SegmentIntersection3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, at));  // parallel
  EXPECT_FALSE(SegmentIntersection3D({0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {5, 1, 0}, at));  // no length
  EXPECT_FALSE(SegmentIntersection3D({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, at));  // beyond the end
  EXPECT_EQ((T3DCoordinate{9, 9, 9}), at);
  // Skew lines: the point on the first segment nearest the second.
  EXPECT_TRUE(SegmentIntersection3D({-1, 0, 0}, {1, 0, 0}, {0.5f, -1, 1}, {0.5f, 1, 1}, at));
  ExpectNearPoint({0.5f, 0, 0}, at);
}

// Looks at the model from the side: X to the right, Z up, 10 pixels per unit.
class SideView : public TNavoTestViewport {
 public:
  SideView() {
    View = fvProfile;
    Scale = 10;
    Origin = {0, 100};
  }
};

// Looks from above: X to the right, Y up.
class PlanView : public TNavoTestViewport {
 public:
  PlanView() {
    View = fvPlan;
    Scale = 10;
    Origin = {0, 100};
  }
};

TEST(SelectionWindow, SegmentsAgainstARectangle) {
  SideView view;
  const TRect rect{10, 10, 50, 50};  // model X 1..5, Z 5..9
  EXPECT_TRUE(SegmentInSelectionWindow({2, 0, 6}, {4, 0, 8}, view, rect, false));
  EXPECT_FALSE(SegmentInSelectionWindow({2, 0, 6}, {7, 0, 8}, view, rect, false));
  EXPECT_TRUE(SegmentInSelectionWindow({2, 0, 6}, {7, 0, 8}, view, rect, true));
  EXPECT_TRUE(SegmentInSelectionWindow({0, 0, 7}, {7, 0, 7}, view, rect, true));  // passes through
  EXPECT_FALSE(SegmentInSelectionWindow({6, 0, 0}, {7, 0, 8}, view, rect, true));
  // Right and bottom edges lie outside.
  EXPECT_FALSE(SegmentInSelectionWindow({2, 0, 6}, {5, 0, 6}, view, rect, false));
}

TEST(SelectionWindow, PartBehindThePlaneIsMirrored) {
  PlanView view;
  const TRect rect{0, 110, 100, 150};  // model Y from −1 to −5
  const T3DPlane aft{-1, 0, 0, 5};     // behind it: X > 5
  // Wholly behind: tested with Y negated, so it lands in the window.
  EXPECT_TRUE(SegmentInSelectionWindowPlane({6, 2, 0}, {8, 3, 0}, view, rect, aft, false));
  EXPECT_FALSE(SegmentInSelectionWindow({6, 2, 0}, {8, 3, 0}, view, rect, false));
  // Wholly in front: as it is.
  EXPECT_FALSE(SegmentInSelectionWindowPlane({1, 2, 0}, {3, 3, 0}, view, rect, aft, false));
  EXPECT_TRUE(SegmentInSelectionWindowPlane({1, -2, 0}, {3, -3, 0}, view, rect, aft, false));
  // Spanning: the aft half mirrored passes on its own.
  EXPECT_TRUE(SegmentInSelectionWindowPlane({3, 4.5f, 0}, {7, 1.5f, 0}, view, rect, aft, false));
  EXPECT_FALSE(SegmentInSelectionWindowPlane({3, 8, 0}, {9, 8, 0}, view, rect, aft, false));
}

}  // namespace
}  // namespace navo

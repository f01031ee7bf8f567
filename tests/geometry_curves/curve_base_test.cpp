// What every curve gets from the curve base: samples, derivatives, length, the
// parameter at a fraction of the length, plane crossings, picking and the point list.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixtures.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::Distance;
using test::MakePolyline;
using test::MakeSpline;

TEST(CurveBase, FragmentsAreClampedOnReadAndStore) {
  TNavoSpline spline;
  EXPECT_EQ(spline.Fragments(), 100);
  // The accepted range is 2 to 10000: 0, 1 and -5 all read back as 2, and 20000 as 10000, while
  // values inside it come back unchanged.
  for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {-5, 2}, {2, 2}, {500, 500},
                                                                      {10000, 10000}, {20000, 10000}}) {
    spline.SetFragments(stored);
    EXPECT_EQ(spline.Fragments(), read) << stored;
  }
}

TEST(CurveBase, CapacityGrowsInStepsOf25) {
  TNavoSpline spline;
  for (int i = 0; i < 25; ++i) spline.Add({float(i), 0, 0});
  EXPECT_EQ(spline.Capacity(), 25);
  // The 26th point no longer fits the first block of 25, so a second block is added; Rebuild then
  // trims the capacity to the 26 points in use.
  spline.Add({25, 0, 0});
  EXPECT_EQ(spline.Capacity(), 50);
  spline.Rebuild();
  EXPECT_EQ(spline.Capacity(), 26);
  // The valid indexes are 0 to 25. Reading one past the end or before the start gives ZeroPoint
  // and does not fail.
  EXPECT_EQ(spline.Points(26), ZeroPoint);
  EXPECT_EQ(spline.Points(-1), ZeroPoint);
}

TEST(CurveBase, ChordlengthApproximation) {
  auto line = MakeSpline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  // Fractions outside 0 to 1 give the nearest end of the parameter range exactly, so these two are
  // compared without a tolerance.
  EXPECT_EQ(line->ChordlengthApproximation(-0.5f), 0.0L);
  EXPECT_EQ(line->ChordlengthApproximation(1.5f), 1.0L);
  for (const float fraction : {0.1f, 0.25f, 0.5f, 0.8f}) {
    // The result is checked by measuring back: the length from 0 to t must be the asked share of
    // the 10 units, for example 2.5 for a fraction of 0.25.
    const long double t = line->ChordlengthApproximation(fraction);
    EXPECT_NEAR(line->CoordLength(0.0f, float(t)), 10.0 * fraction, 0.001) << fraction;
  }
  // Along a curve of uneven speed the parameter is not the fraction, the length is.
  auto bent = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 3, 0}, {8, 3, 1}});
  const float total = bent->CoordLength(0.0f, 1.0f);
  const long double t = bent->ChordlengthApproximation(0.4f);
  EXPECT_NEAR(bent->CoordLength(0.0f, float(t)), 0.4 * total, 0.001);
}

TEST(CurveBase, DerivativesAreOneSidedAtTheEnds) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}});
  // The slope of the chord between two parameters, an independent estimate of the derivative made
  // from Value alone.
  auto difference = [&](long double t1, long double t2) {
    const T3DCoordinate a = spline->Value(t1), b = spline->Value(t2);
    return T3DCoordinate{float((b.X - a.X) / (t2 - t1)), float((b.Y - a.Y) / (t2 - t1)),
                         float((b.Z - a.Z) / (t2 - t1))};
  };
  // At 0 and 1 the chord reaches only into the curve, as there are no samples beyond the ends; at
  // 0.5 it lies evenly on both sides.
  test::ExpectNearPoint(difference(0.0L, 0.005L), spline->FirstDerive(0.0L), 1e-3f);
  test::ExpectNearPoint(difference(0.995L, 1.0L), spline->FirstDerive(1.0L), 1e-3f);
  test::ExpectNearPoint(difference(0.495L, 0.505L), spline->FirstDerive(0.5L), 1e-3f);
}

TEST(CurveBase, StraightCurveHasNoCurvature) {
  auto line = MakePolyline({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  T3DCoordinate position, normal;
  EXPECT_NEAR(double(line->Curvature(0.3L, position, normal)), 0.0, 1e-4);
  // A straight curve has no normal direction, so the result must be exactly zero and not a unit
  // vector made out of rounding noise.
  EXPECT_EQ(normal, ZeroPoint);
  EXPECT_EQ(line->Normal(0.3L), ZeroPoint);
}

TEST(CurveIntersectPlane, StartOnThePlaneAndAllOnOneSide) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  TNavoIntersectionData output;
  // The plane is a·X + b·Y + c·Z + d = 0, so this one is X = 0 and passes through the first point,
  // which must count as a crossing at parameter 0.
  ASSERT_TRUE(spline->IntersectPlane({1, 0, 0, 0}, output));
  EXPECT_EQ(output.NumberOfIntersections, 1);
  EXPECT_EQ(output.Parameters[0], 0.0f);
  // The plane Z = 1 misses the flat curve. The same output object is used again, so this also
  // shows that the count of the earlier call is reset.
  EXPECT_FALSE(spline->IntersectPlane({0, 0, 1, -1}, output));
  EXPECT_EQ(output.NumberOfIntersections, 0);
  // Two crossings of the arch, in parameter order, the arrays grown in steps of 10.
  ASSERT_TRUE(spline->IntersectPlane({0, 1, 0, -0.5f}, output));
  ASSERT_EQ(output.NumberOfIntersections, 2);
  // The array is larger than its contents: only the first NumberOfIntersections entries are valid.
  EXPECT_EQ(output.Points.size(), 10u);
  EXPECT_LT(output.Parameters[0], output.Parameters[1]);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(output.Points[i].Y, 0.5f, 1e-4f);
}

// A sample a hair from the plane (within 1e-6, not on it) beside a sign change is one
// crossing, recorded once and in parameter order.
TEST(CurveIntersectPlane, SampleNearThePlaneIsOneCrossing) {
  auto line = MakeSpline({{0, 0, 0}, {1, 0, 0}});
  for (const float shift : {5e-7f, -5e-7f, 0.0f}) {
    TNavoIntersectionData output;
    // This is the plane X = 0.3 + shift, so the crossing moves by half a millionth to either side
    // of 0.3.
    ASSERT_TRUE(line->IntersectPlane({1, 0, 0, -(0.3f + shift)}, output));
    ASSERT_EQ(output.NumberOfIntersections, 1) << shift;
    EXPECT_NEAR(output.Parameters[0], 0.3f, 1e-5f);
  }
  // Many crossings in a row stay in order.
  auto wave = MakeSpline({});
  // The 41 points alternate between Y = -1 and Y = 1, so each of the 40 spans crosses the plane
  // once. With 1000 fragments there are about 25 samples to a span, enough to keep neighbouring
  // crossings apart.
  for (int i = 0; i <= 40; ++i) wave->Add({float(i) / 40.0f, (i % 2 == 0) ? -1.0f : 1.0f, 0.0f});
  wave->SetFragments(1000);
  TNavoIntersectionData output;
  ASSERT_TRUE(wave->IntersectPlane({0, 1, 0, 0}, output));
  EXPECT_EQ(output.NumberOfIntersections, 40);
  // Strictly increasing, so a crossing recorded twice would fail as well.
  for (int i = 1; i < output.NumberOfIntersections; ++i) EXPECT_LT(output.Parameters[i - 1], output.Parameters[i]);
}

TEST(CurvePicking, DistanceToCursor) {
  TNavoTestViewport viewport(200, 200);
  auto line = MakePolyline({{-50, 0, 0}, {50, 0, 0}});
  const TPoint middle = viewport.Project({0, 0, 0});
  EXPECT_EQ(line->DistanceToCursor(middle.X, middle.Y, viewport), 0);
  EXPECT_EQ(line->DistanceToCursor(middle.X, middle.Y + 7, viewport), 7);
  // The cursor is just outside the 200 by 200 viewport here and below, which gives kNotNearCursor
  // whatever the distance to the line.
  EXPECT_EQ(line->DistanceToCursor(-1, middle.Y, viewport), kNotNearCursor);
  EXPECT_EQ(line->DistanceToCursor(middle.X, 201, viewport), kNotNearCursor);
  auto single = MakeSpline({{0, 0, 0}});
  // A single point is measured directly: 3 across and 4 down make 5 pixels.
  EXPECT_EQ(single->DistanceToCursor(middle.X + 3, middle.Y + 4, viewport), 5);
  TNavoSpline empty;
  EXPECT_EQ(empty.DistanceToCursor(middle.X, middle.Y, viewport), kNotNearCursor);
}

TEST(CurveBase, ExtentsOnlyWithPoints) {
  T3DCoordinate low{1, 1, 1}, high{2, 2, 2};
  TNavoSpline empty;
  // With no points there is nothing to include, so low and high must keep what the caller put in.
  empty.Extents(low, high);
  EXPECT_EQ(low, (T3DCoordinate{1, 1, 1}));
  auto spline = MakeSpline({{0, 0, 0}, {3, 0, 5}});
  spline->Extents(low, high);
  EXPECT_EQ(low, (T3DCoordinate{0, 0, 0}));
  // Extents widens the box it is given and does not start a new one: Y stays at 2 from the earlier
  // high, although the curve never leaves Y = 0.
  EXPECT_EQ(high, (T3DCoordinate{3, 2, 5}));
}

}  // namespace
}  // namespace navo

// The polyline: evaluation along its segments, copying and splicing, clipping and
// trimming by planes (areas judged by Boost.Geometry), thinning and its plane normal.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <random>

#include "curve_fixtures.h"

namespace navo {
namespace {

using test::Distance;
using test::MakePolyline;

namespace bg = boost::geometry;
using TBoostPoint = bg::model::d2::point_xy<double>;
using TBoostPolygon = bg::model::polygon<TBoostPoint>;

// Small chains with known answers check evaluation, length, copying, splicing, trimming, thinning
// and the normal, while random polygons compare clipping with Boost. A chain is evaluated by point
// index: parameter 0 is the first point, 1 the last, and each segment takes an equal share
// whatever its length. Planes keep the side where a·x + b·y + c·z + d <= 0. ClipPlane returns a
// new entity or null and treats the points as a ring, whereas Trim changes the chain itself. This
// helper copies out the points so that whole chains can be compared exactly.
std::vector<T3DCoordinate> PointsOf(const TNavoPolyLine& Polyline) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < Polyline.NumberOfPoints(); ++i) points.push_back(Polyline.Points(i));
  return points;
}

TEST(PolylineValue, AlongTheSegmentsByPointIndex) {
  TNavoPolyLine empty;
  EXPECT_EQ(empty.Value(0.5L), ZeroPoint);
  auto single = MakePolyline({{1, 2, 3}});
  EXPECT_EQ(single->Value(0.7L), (T3DCoordinate{1, 2, 3}));
  // Four points make three segments, so parameter t stands at index 3t: 0.5 is index 1.5, halfway
  // along the second segment at (1, 1, 0), and 1/6 is index 0.5.
  auto line = MakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0.1f, 0.7f, 0.3f}});
  // The end must be hit exactly; 0.1, 0.7 and 0.3 have no exact float form, so an interpolated end
  // could miss by a rounding.
  EXPECT_EQ(line->Value(1.0L), (T3DCoordinate{0.1f, 0.7f, 0.3f}));
  EXPECT_EQ(line->Value(0.0L), (T3DCoordinate{0, 0, 0}));
  test::ExpectNearPoint({1, 1, 0}, line->Value(0.5L), 1e-6f);
  test::ExpectNearPoint({0.5f, 0, 0}, line->Value(1.0L / 6.0L), 1e-6f);
  // Beyond the ends the end segments go on.
  test::ExpectNearPoint({-0.3f, 0, 0}, line->Value(-0.1L), 1e-6f);
  EXPECT_EQ(line->Fragments(), 4);
}

TEST(PolylineLength, SumOfTheSegments) {
  auto line = MakePolyline({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}, {0, 0, 12}});
  EXPECT_FLOAT_EQ(line->CoordLength(0.0f, 1.0f), 5.0f + 12.0f + 5.0f);
  EXPECT_EQ(line->CoordLength(0.5f, 0.5f), 0.0f);
  // From index 0.5 to 1.5: half of the segment of length 5 and half of the one of length 12.
  EXPECT_NEAR(line->CoordLength(1.0f / 6.0f, 0.5f), 2.5 + 6.0, 1e-5);
  // Backwards: the straight distance between the two points.
  EXPECT_NEAR(line->CoordLength(0.5f, 0.0f), Distance(line->Value(0.5L), {0, 0, 0}), 1e-5);
}

TEST(PolylineCopyPart, StretchesBetweenParameters) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i <= 10; ++i) points.push_back({float(i), float(i % 3), 0});
  auto chain = MakePolyline(points);
  TNavoPolyLine between;
  // Eleven points make ten segments, so this runs from index 3.1 to 3.3. No point of the chain
  // lies between, and only the two evaluated ends are copied.
  chain->CopyPart(0.31f, 0.33f, between);
  ASSERT_EQ(between.NumberOfPoints(), 2);
  EXPECT_EQ(between.Points(0), chain->Value(0.31f));
  EXPECT_EQ(between.Points(1), chain->Value(0.33f));

  TNavoPolyLine reversed;
  // A start beyond the end walks the chain backwards.
  chain->CopyPart(1.0f, 0.0f, reversed);
  std::vector<T3DCoordinate> expected(points.rbegin(), points.rend());
  EXPECT_EQ(PointsOf(reversed), expected);

  TNavoPolyLine stretch;
  // From index 2.5 to 6.2: points 3 to 6 lie between the two evaluated ends, six points in all.
  chain->CopyPart(0.25f, 0.62f, stretch);
  const std::vector<T3DCoordinate> middle{chain->Value(0.25f), points[3], points[4], points[5], points[6],
                                          chain->Value(0.62f)};
  EXPECT_EQ(PointsOf(stretch), middle);
  // Appending where the last stretch ended does not repeat the point.
  chain->CopyPart(0.62f, 0.8f, stretch);
  // From index 6.2 to 8 only point 7 and the end at 0.8 are new.
  EXPECT_EQ(stretch.NumberOfPoints(), 6 + 2);
}

TEST(PolylineInsertPolyline, SharesOneJunctionPoint) {
  const std::vector<T3DCoordinate> a{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const std::vector<T3DCoordinate> b{{2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
  const std::vector<T3DCoordinate> joined{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
  auto reversed = [](std::vector<T3DCoordinate> v) {
    std::reverse(v.begin(), v.end());
    return v;
  };
  // Append inserts behind the last point, otherwise in front of the first; Invert turns the source
  // round so that its touching end meets the base. All four combinations must give the same joined
  // chain.
  struct TCase {
    std::vector<T3DCoordinate> Base, Source;
    bool Append, Invert;
  };
  for (const TCase& c : std::vector<TCase>{{a, b, true, false}, {a, reversed(b), true, true},
                                           {b, a, false, false}, {b, reversed(a), false, true}}) {
    auto base = MakePolyline(c.Base);
    base->InsertPolyline(c.Append ? base->NumberOfPoints() : 0, c.Invert, *MakePolyline(c.Source));
    EXPECT_EQ(PointsOf(*base), joined);
    // Three and three points less the shared one, with no room reserved beyond that.
    EXPECT_EQ(base->Capacity(), 5);
  }
  TNavoPolyLine empty;
  // With nothing to join to, no point is dropped and only the order is turned.
  empty.InsertPolyline(0, true, *MakePolyline(a));
  EXPECT_EQ(PointsOf(empty), reversed(a));
}

// Shoelace area of a ring in the XY plane.
double RingArea(const std::vector<T3DCoordinate>& Ring) {
  // The modulo adds the edge from the last point back to the first, so the ring need not repeat
  // its first point. The fabs makes the direction of the ring irrelevant, and an empty ring gives
  // 0.
  double twice = 0.0;
  for (size_t i = 0; i < Ring.size(); ++i) {
    const T3DCoordinate& p = Ring[i];
    const T3DCoordinate& q = Ring[(i + 1) % Ring.size()];
    twice += double(p.X) * q.Y - double(q.X) * p.Y;
  }
  return std::fabs(twice) / 2.0;
}

// The half-plane a·x + b·y + d <= 0 as a polygon larger than the test shapes.
TBoostPolygon HalfPlane(const T3DPlane& Plane) {
  // The normal need not have unit length, but a and b must not both be 0, or the divisions below
  // fail.
  const double length = std::hypot(double(Plane.a), double(Plane.b));
  const double nx = Plane.a / length, ny = Plane.b / length;
  // The point of the line nearest the origin; putting it into a·x + b·y gives -d.
  const double ox = -Plane.d * nx / length, oy = -Plane.d * ny / length;
  // Large enough to cover the shapes, small enough not to coarsen Boost's robust grid.
  const double big = 60.0;
  TBoostPolygon half;
  // "along" runs on the line itself and "back" against the normal, so the square lies on the kept
  // side. Test points lie within 5√2 + 10, about 17.1, of the origin and this base point within
  // 15, so no corner is more than about 32.1 behind the line, well inside 60.
  for (const auto& [along, back] : std::vector<std::pair<double, double>>{{-big, 0}, {big, 0}, {big, big}, {-big, big}})
    bg::append(half.outer(), TBoostPoint(ox - ny * along - nx * back, oy + nx * along - ny * back));
  // Boost's polygon expects a closed ring in a set direction; the repeated point closes it and
  // correct fixes the direction.
  bg::append(half.outer(), half.outer().front());
  bg::correct(half);
  return half;
}

TEST(PolylineClipPlane, AreaAgreesWithBoostGeometry) {
  std::mt19937 random(1311);
  std::uniform_int_distribution<int> corners(3, 30);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double worst = 0.0;
  int cut = 0, whole = 0, none = 0;
  for (int c = 0; c < 300; ++c) {
    // A random star-shaped polygon about a random centre.
    const int n = corners(random);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(unit(random) * 2.0 * M_PI);
    // Sorted angles let the corners run once round the centre instead of jumping across the shape.
    std::sort(angles.begin(), angles.end());
    const double cx = unit(random) * 10.0 - 5.0, cy = unit(random) * 10.0 - 5.0;
    std::vector<T3DCoordinate> ring;
    TBoostPolygon polygon;
    for (const double a : angles) {
      const double r = 1.0 + unit(random) * 9.0;
      const T3DCoordinate P{float(cx + r * std::cos(a)), float(cy + r * std::sin(a)), 0.0f};
      ring.push_back(P);
      // Takes the float coordinates from P and not the doubles they came from, so that both sides
      // clip the same polygon.
      bg::append(polygon.outer(), TBoostPoint(P.X, P.Y));
    }
    bg::append(polygon.outer(), polygon.outer().front());
    bg::correct(polygon);
    const double phi = unit(random) * 2.0 * M_PI;
    // The offset reaches 15 either way, so the line can cut a polygon, miss it with all of it
    // kept, or leave nothing.
    const T3DPlane plane{float(std::cos(phi)), float(std::sin(phi)), 0.0f, float(unit(random) * 30.0 - 15.0)};

    auto polyline = MakePolyline(ring);
    const std::unique_ptr<TNavoEntity> clipped = polyline->ClipPlane(plane);
    double ours = 0.0;
    if (clipped) {
      auto* result = dynamic_cast<TNavoPolyLine*>(clipped.get());
      ASSERT_NE(result, nullptr);
      ours = RingArea(PointsOf(*result));
      (PointsOf(*result) == ring ? whole : cut)++;
    } else {
      ++none;
    }
    // A cut can split a concave polygon into several pieces for Boost, while ClipPlane answers
    // with a single ring; its area must equal the sum of the pieces.
    bg::model::multi_polygon<TBoostPolygon> kept;
    bg::intersection(polygon, HalfPlane(plane), kept);
    const double theirs = bg::area(kept);
    // Measured against the uncut polygon, so a thin remaining sliver does not inflate the error;
    // the floor of 1 does the same for tiny polygons.
    const double gap = std::fabs(ours - theirs) / std::max(1.0, bg::area(polygon));
    worst = std::max(worst, gap);
    EXPECT_LT(gap, 1e-5) << "case " << c << ": " << ours << " against " << theirs;
  }
  // Makes sure that the random cases really covered all three outcomes, since a run with only
  // misses would prove little.
  EXPECT_GT(cut, 50);
  EXPECT_GT(whole, 10);
  EXPECT_GT(none, 10);
  RecordProperty("worst_relative_area_gap", test::Figure(worst));
}

TEST(PolylineClipPlane, WholeRingBehindIsACopyOfTheSameClass) {
  auto ring = MakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  ring->SetColor(0x00FF00);
  // Here x - 5 is negative for every point, so nothing is cut and looks such as the colour come
  // along. With d = 5 below, every point is in front and the answer is null.
  const std::unique_ptr<TNavoEntity> copy = ring->ClipPlane({1, 0, 0, -5});
  ASSERT_NE(copy, nullptr);
  auto* polyline = dynamic_cast<TNavoPolyLine*>(copy.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(PointsOf(*polyline), PointsOf(*ring));
  EXPECT_EQ(polyline->Color(), 0x00FF00);
  EXPECT_EQ(ring->ClipPlane({1, 0, 0, 5}), nullptr);
  // A single point encloses nothing and gives null even though it lies on the kept side.
  EXPECT_EQ(MakePolyline({{0, 0, 0}})->ClipPlane({1, 0, 0, -5}), nullptr);
  // The closing segment is clipped as well.
  auto straddling = MakePolyline({{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 1, 0}});
  const std::unique_ptr<TNavoEntity> half = straddling->ClipPlane({1, 0, 0, 0});
  auto* result = dynamic_cast<TNavoPolyLine*>(half.get());
  ASSERT_NE(result, nullptr);
  const std::vector<T3DCoordinate> expected{{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}};
  EXPECT_EQ(PointsOf(*result), expected);
  EXPECT_EQ(result->Color(), 0);
}

TEST(PolylineTrim, StraddlingChainBecomesAClosedRingWithDefaultLooks) {
  auto chain = MakePolyline({{-2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {-2, 1, 0}});
  chain->SetColor(0x0000FF);
  chain->SetPenWidth(3);
  // The sides y = 0 and y = 1 are cut at x = 0, and the first point is repeated at the end to
  // close the outline. Colour and pen width fall back to their defaults; a chain wholly behind the
  // plane, as below, keeps both.
  chain->Trim({1, 0, 0, 0});
  const std::vector<T3DCoordinate> expected{{-2, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-2, 1, 0}, {-2, 0, 0}};
  EXPECT_EQ(PointsOf(*chain), expected);
  EXPECT_EQ(chain->Color(), 0);
  EXPECT_EQ(chain->PenWidth(), 1);
  EXPECT_TRUE(chain->Build());
  // The box must follow the trimmed points: x now ends at 0, not at 2.
  EXPECT_EQ(chain->Min(), (T3DCoordinate{-2, 0, 0}));
  EXPECT_EQ(chain->Max(), (T3DCoordinate{0, 1, 0}));

  auto behind = MakePolyline({{-2, 0, 0}, {-1, 0, 0}});
  behind->SetColor(0x0000FF);
  behind->Trim({1, 0, 0, 0});
  EXPECT_EQ(behind->NumberOfPoints(), 2);
  EXPECT_EQ(behind->Color(), 0x0000FF);
  auto ahead = MakePolyline({{2, 0, 0}, {3, 0, 0}});
  ahead->Trim({1, 0, 0, 0});
  EXPECT_EQ(ahead->NumberOfPoints(), 0);
}

// The two corners of the box can both lie on one side of an oblique plane that the
// chain crosses; the points decide.
TEST(PolylineTrim, ObliquePlaneThroughTheBox) {
  // The box (0,0)-(10,10) has both corners in front of x − y + 1 = 0; the chain crosses.
  auto chain = MakePolyline({{0, 10, 0}, {10, 0, 0}});
  // The end points give x - y + 1 = -9 and 11, so the crossing lies 9/20 along the chain, at (4.5,
  // 5.5). Both box corners give +1, which taken alone would discard the whole chain.
  chain->Trim({1, -1, 0, 1});
  ASSERT_EQ(chain->NumberOfPoints(), 3);
  EXPECT_EQ(chain->Points(0), (T3DCoordinate{0, 10, 0}));
  test::ExpectNearPoint({4.5f, 5.5f, 0}, chain->Points(1), 1e-5f);
  EXPECT_EQ(chain->Points(2), (T3DCoordinate{0, 10, 0}));
  // Both corners behind, the chain partly in front: that part goes.
  auto other = MakePolyline({{0, 10, 0}, {10, 0, 0}});
  other->Trim({-1, 1, 0, -1});
  ASSERT_EQ(other->NumberOfPoints(), 3);
  test::ExpectNearPoint({4.5f, 5.5f, 0}, other->Points(0), 1e-5f);
  EXPECT_EQ(other->Points(1), (T3DCoordinate{10, 0, 0}));
  // This chain starts in front of the plane, so its first kept point is the crossing, and the ring
  // closes there.
  EXPECT_EQ(other->Points(2), other->Points(0));
}

TEST(PolylineSimplify, RemovesNearlyStraightPointsAndKeepsTheEnds) {
  // The second point is off the straight line by only 0.0001, and (3, 1), (4, 2) and its repeat
  // lie on the line to the last point. Just the bend at (2, 0) has to stay between the ends.
  auto chain = MakePolyline({{0, 0, 0}, {1, 0.0001f, 0}, {2, 0, 0}, {3, 1, 0}, {4, 2, 0}, {4, 2, 0}, {5, 3, 0}});
  ASSERT_TRUE(chain->Simplify(1.0f));
  const std::vector<T3DCoordinate> expected{{0, 0, 0}, {2, 0, 0}, {5, 3, 0}};
  EXPECT_EQ(PointsOf(*chain), expected);
  EXPECT_EQ(chain->Capacity(), 3);
  EXPECT_FALSE(chain->Build());

  // Neighbours within 1e-5 of each other make a spike that measures 0: it goes first.
  auto spike = MakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {1, 0, 0}, {2, 3, 0}});
  ASSERT_TRUE(spike->Simplify(1e-6f));
  // The spike goes, then the repeated point it leaves (straight between its neighbours).
  EXPECT_EQ(PointsOf(*spike), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 3, 0}}));

  // Two points are both ends, so nothing can go, and that still counts as success.
  auto two = MakePolyline({{0, 0, 0}, {1, 1, 1}});
  EXPECT_TRUE(two->Simplify(10.0f));
  auto together = MakePolyline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  // A chain whose points all coincide is refused and left as it was, with its repeats.
  EXPECT_FALSE(together->Simplify(10.0f));
  EXPECT_EQ(together->NumberOfPoints(), 3);
}

TEST(PolylineValidNormal, FromTheFirstUsableCorner) {
  // Starts as neither zero nor a plausible normal, so the checks show that a failing call writes
  // zero.
  T3DCoordinate normal{9, 9, 9};
  EXPECT_FALSE(MakePolyline({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}})->ValidNormal(normal));
  EXPECT_EQ(normal, ZeroPoint);
  normal = {9, 9, 9};
  EXPECT_FALSE(MakePolyline({{0, 0, 0}, {1, 1, 1}})->ValidNormal(normal));
  EXPECT_EQ(normal, ZeroPoint);
  // A repeated point and a straight run before the corner are passed over.
  auto square = MakePolyline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
  ASSERT_TRUE(square->ValidNormal(normal));
  // The first three points hold a repeat and the next three are in line, so the corner used is the
  // one at (2, 0), whose left turn gives +Z.
  EXPECT_EQ(normal, TriangleNormal({1, 0, 0}, {2, 0, 0}, {2, 1, 0}));
  EXPECT_NEAR(normal.Z, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace navo

// Picking distance of the cursor from a screen segment; the screen is the primary display
// the UI host reports, so the tests set it on the headless host.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <random>

#include "geometry/coordinates.h"
#include "platform/ui.h"

namespace navo {
namespace {

struct CursorCase {
  TPoint s1, s2;
  int32_t x, y;
  float distance;
};

TEST(Picking, CursorDistanceToSegment) {
  ScopedHeadlessUi ui;
  ui->PrimaryScreenSize = {800, 640};
  const CursorCase cases[] = {
      {{10, 10}, {10, 10}, 13, 14, 5.0f},               // zero length: distance to the point
      {{0, 0}, {100, 0}, 30, 7, 7.0f},                  // perpendicular foot inside
      {{0, 0}, {100, 0}, 130, 0, kFarFromCursor},       // beyond the end
      {{0, 0}, {100, 0}, -3, 4, kFarFromCursor},        // before the start
      {{-5, 10}, {-1, 50}, -3, 30, kFarFromCursor},     // both ends left of the screen
      {{10, -9}, {50, -1}, 30, -5, kFarFromCursor},     // both ends above the screen
      {{801, 10}, {900, 50}, 850, 30, kFarFromCursor},  // both right of an 800 pixel screen
      {{10, 700}, {50, 900}, 30, 800, kFarFromCursor},  // both below a 640 pixel screen
      {{800, 640}, {800, 600}, 803, 620, 3.0f},         // on the screen's edge still counts
      {{-100, 0}, {100, 0}, -50, 3, kFarFromCursor},    // foot point left of the screen
      {{700, 600}, {900, 600}, 850, 604, kFarFromCursor},  // foot point right of the screen
  };
  for (const CursorCase& c : cases) {
    float t = -1.0f;
    EXPECT_FLOAT_EQ(c.distance, CursorDistanceToSegment(c.s1, c.s2, c.x, c.y, t)) << c.x << "," << c.y;
  }
  float t = -1.0f;
  CursorDistanceToSegment({0, 0}, {100, 0}, 30, 7, t);
  EXPECT_FLOAT_EQ(0.3f, t);
  t = -1.0f;
  CursorDistanceToSegment({10, 10}, {10, 10}, 13, 14, t);
  EXPECT_EQ(-1.0f, t);  // not written for a point
}

TEST(Picking, TheScreenIsThePrimaryDisplayTheHostReports) {
  ScopedHeadlessUi ui;
  EXPECT_EQ(Ui().ScreenSize(), kDefaultScreenSize);
  float t = 0.0f;
  // A segment right of an 800 pixel screen lies well inside the default 1920 pixels.
  EXPECT_FLOAT_EQ(4.0f, CursorDistanceToSegment({1000, 100}, {1200, 100}, 1100, 104, t));
  ui->PrimaryScreenSize = {800, 600};
  EXPECT_FLOAT_EQ(kFarFromCursor, CursorDistanceToSegment({1000, 100}, {1200, 100}, 1100, 104, t));
}

// Where the foot point falls inside the segment and on screen, the distance is the plain
// point-to-segment distance, which Boost.Geometry computes independently.
TEST(Picking, AgreesWithBoostGeometryInsideTheSegment) {
  namespace bg = boost::geometry;
  using BoostPoint = bg::model::d2::point_xy<double>;
  ScopedHeadlessUi ui;
  ui->PrimaryScreenSize = {1000, 800};
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> px(0, 1000), py(0, 800);
  int measured = 0;
  for (int i = 0; i < 500; ++i) {
    const TPoint s1{px(random), py(random)}, s2{px(random), py(random)};
    const int32_t x = px(random), y = py(random);
    float t = -1.0f;
    const float distance = CursorDistanceToSegment(s1, s2, x, y, t);
    if (distance == kFarFromCursor) {
      EXPECT_TRUE(t < 0.0f || t > 1.0f) << i;  // the screen holds every foot point here
      continue;
    }
    const bg::model::segment<BoostPoint> segment({double(s1.X), double(s1.Y)}, {double(s2.X), double(s2.Y)});
    EXPECT_NEAR(bg::distance(BoostPoint(x, y), segment), distance, 1e-3 * (1 + distance)) << i;
    ++measured;
  }
  EXPECT_GT(measured, 100);
}

}  // namespace
}  // namespace navo

// The polygon services of the tank sections: cleaning and orientation, strip measures,
// Boolean operations judged by Boost.Geometry, and the part below a fluid level.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "tanks/sections/section_polygons.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using JudgePoint = bg::model::d2::point_xy<double>;
using JudgePolygon = bg::model::polygon<JudgePoint>;  // clockwise outer rings
using JudgeSet = bg::model::multi_polygon<JudgePolygon>;

TArrayOfFloatPoint Rect(float X0, float Y0, float X1, float Y1) { return {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}}; }

TArrayOfFloatPoint NGon(int N, double R, double Cx, double Cy) {
  TArrayOfFloatPoint p;
  for (int k = 0; k < N; ++k)
    p.push_back({static_cast<float>(Cx + R * std::cos(2 * std::numbers::pi * k / N)),
                 static_cast<float>(Cy + R * std::sin(2 * std::numbers::pi * k / N))});
  return p;
}

JudgePolygon ToJudge(const TArrayOfFloatPoint& P) {
  JudgePolygon polygon;
  for (const TFloatPoint& p : P) bg::append(polygon.outer(), JudgePoint(p.X, p.Y));
  bg::correct(polygon);
  return polygon;
}

double Total(const TArrayOfArrayOfFloatPoint& Polygons) { return MeasureSections(Polygons).SignedArea; }

TEST(SectionPolygons, CleaningMergesClosePointsAndOrients) {
  // Four points of which two coincide keep three; three points are never merged.
  TArrayOfFloatPoint four{{0, 0}, {1, 0}, {1, 0.0005f}, {0, 1}};
  CleanPolygon(four, false);
  ASSERT_EQ(four.size(), 3u);
  EXPECT_FLOAT_EQ(four[1].Y, 0.0005f);
  TArrayOfFloatPoint three{{0, 0}, {0.0001f, 0}, {0, 1}};
  CleanPolygon(three, false);
  EXPECT_EQ(three.size(), 3u);
  // Positive sections run counter-clockwise, negative ones clockwise.
  TArrayOfFloatPoint clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  TArrayOfFloatPoint positive = clockwise, negative = clockwise;
  CleanPolygon(positive, false);
  CleanPolygon(negative, true);
  EXPECT_NEAR(SignedArea(positive), 1.0, 1e-12);
  EXPECT_NEAR(SignedArea(negative), -1.0, 1e-12);
}

TEST(SectionPolygons, StripMeasuresOfABoxWithAHole) {
  TArrayOfFloatPoint hole = Rect(1, 1, 2, 2);
  std::reverse(hole.begin(), hole.end());
  const TNavoSectionMeasures m = MeasureSections({Rect(0, 0, 4, 3), hole});
  EXPECT_NEAR(m.SignedArea, 11.0, 1e-12);
  // (12 · (2, 1.5) − 1 · (1.5, 1.5)) / 11.
  EXPECT_NEAR(m.CentroidX, (24.0 - 1.5) / 11, 1e-12);
  EXPECT_NEAR(m.CentroidY, (18.0 - 1.5) / 11, 1e-12);
  EXPECT_FLOAT_EQ(m.Min.X, 0);
  EXPECT_FLOAT_EQ(m.Max.Y, 3);
}

// Union and difference of the same polygons by Clipper (through the scale) and by Boost.
TEST(SectionPolygons, BooleanOperationsAgreeWithBoostGeometry) {
  struct Case {
    const char* Name;
    TArrayOfFloatPoint Subject;
    TArrayOfArrayOfFloatPoint Clips;
  };
  const Case cases[] = {
      {"overlapping boxes", Rect(0, 0, 4, 2), {Rect(3, 1, 6, 5)}},
      {"disjoint boxes", Rect(0, 0, 1, 1), {Rect(2, 0, 3, 1)}},
      {"polygon and box", NGon(24, 1.5, 0, 3), {Rect(-0.5, 2, 3, 2.5)}},
      {"two clips", Rect(10, 0, 20, 3), {Rect(12, 1, 13, 2), NGon(16, 0.7, 18, 1.5)}},
  };
  // Each coordinate moves by at most half a step: the area by at most the perimeter
  // times that.
  const double tolerance = 100.0 / kSectionClipperScale;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    JudgeSet subject{ToJudge(c.Subject)}, clips;
    for (const TArrayOfFloatPoint& clip : c.Clips) {
      JudgeSet grown;
      bg::union_(clips, JudgeSet{ToJudge(clip)}, grown);
      clips = grown;
    }
    JudgeSet united, remaining;
    bg::union_(subject, clips, united);
    bg::difference(subject, clips, remaining);
    TArrayOfArrayOfFloatPoint ours;
    ASSERT_TRUE(CombineSections({c.Subject}, c.Clips, soUnion, ours));
    EXPECT_NEAR(Total(ours), bg::area(united), tolerance);
    ASSERT_TRUE(CombineSections({c.Subject}, c.Clips, soDifference, ours));
    EXPECT_NEAR(Total(ours), bg::area(remaining), tolerance);
    // Clipper's own area of its solution, in its integer steps.
    ClipperLib::Paths paths;
    for (const TArrayOfFloatPoint& polygon : ours) {
      ClipperLib::Path path;
      for (const TFloatPoint& p : polygon)
        path.emplace_back(std::llround(p.X * kSectionClipperScale), std::llround(p.Y * kSectionClipperScale));
      paths.push_back(path);
    }
    double clipperArea = 0;
    for (const ClipperLib::Path& path : paths) clipperArea += ClipperLib::Area(path);
    EXPECT_NEAR(clipperArea / (kSectionClipperScale * kSectionClipperScale), Total(ours), tolerance);
  }
}

TEST(SectionPolygons, CoveringDifferenceLeavesNothingAndHugeValuesFail) {
  TArrayOfArrayOfFloatPoint rest{{{1, 1}}};
  ASSERT_TRUE(CombineSections({Rect(0, 0, 2, 2)}, {Rect(-1, -1, 3, 3)}, soDifference, rest));
  EXPECT_TRUE(rest.empty());
  const float huge = 1e30f;
  EXPECT_FALSE(CombineSections({Rect(0, 0, huge, 1)}, {Rect(0, 0, 1, 1)}, soUnion, rest));
  EXPECT_TRUE(rest.empty());
  EXPECT_FALSE(CombineSections({Rect(0, 0, NAN, 1)}, {Rect(0, 0, 1, 1)}, soUnion, rest));
}

TEST(SectionPolygons, PartBelowALevel) {
  // A profile drawing: x along the ship, y the height. Level z = 1 is (0, 0, 1, -1).
  const T3DPlane level{0, 0, 1, -1};
  struct Case {
    TNavoViewType Type;
    T3DPlane Plane;
    T3DCoordinate Attach;
    bool ShiftBox;  // the box drawn at the attach point, or at the origin
    double Area;
  };
  const Case cases[] = {
      {fvProfile, level, {}, true, 4 * 1.0},
      {fvProfile, level, {0, 10, 0}, true, 4 * 1.0},
      {fvProfile, level, {0, -0.5f, 0}, false, 4 * 0.5},  // heights 0.5 .. 3.5 above the attach point
      {fvProfile, level, {0, 10, 0}, false, 12.0},         // heights -10 .. -7: all below
      {fvBodyplan, level, {}, true, 4.0},
      {fvProfile, {0, 0, 1, -5}, {}, true, 12.0},  // above the top: all of it
      {fvPlan, {0, 1, 0, -2}, {}, true, 8.0},      // a plan uses b for its y
  };
  for (const Case& c : cases) {
    TArrayOfFloatPoint box = Rect(0, 0, 4, 3);
    if (c.ShiftBox)
      for (TFloatPoint& p : box) {
        p.X += c.Attach.X;
        p.Y += c.Attach.Y;
      }
    const TArrayOfFloatPoint part = ClipSectionAtLevel(box, c.Plane, c.Type, c.Attach);
    const double area = part.size() > 2 ? SignedArea(part) : 0.0;
    EXPECT_NEAR(area, c.Area, 1e-5) << c.Type << " " << c.Attach.Y << " " << c.ShiftBox;
  }
}

}  // namespace
}  // namespace navo

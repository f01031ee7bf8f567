// Curves drawn into the test viewport: the polyline through the samples, the curvature
// comb, the control points, and lines into the Z-buffer of the shaded modes.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixtures.h"
#include "platform/colors.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::MakeSpline;

// Ten points of a circle of radius 40 about the origin in the profile plane (X, Z).
std::unique_ptr<TNavoSpline> ArcInProfile() {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < 10; ++i) {
    // Steps of 15 degrees, so the ten points cover 0 to 135 degrees.
    const double a = i * 15.0 * M_PI / 180.0;
    points.push_back({float(40.0 * std::cos(a)), 0.0f, float(40.0 * std::sin(a))});
  }
  return MakeSpline(points);
}

// Distance in pixels from the projected centre. The tests compare it directly with model lengths
// such as 40, so they depend on the viewport showing one unit as one pixel.
double PixelRadius(const TPoint& P, const TPoint& Centre) { return std::hypot(P.X - Centre.X, P.Y - Centre.Y); }

TEST(CurveDrawing, CurvatureCombAtEveryFourthSampleAndTheEnds) {
  TNavoTestViewport viewport(200, 200);
  auto arc = ArcInProfile();
  // Ten fragments put the samples at k/9 for k = 0 to 9, which gives the parameters used below.
  arc->SetFragments(10);
  arc->SetShowCurvature(true);
  arc->SetCurvatureScale(100.0f);  // comb length 2·100·(1/40) = 5 units
  // Blue, width 2 and dashed differ from the comb's own pen, so a pen carried over from one to the
  // other would show.
  arc->SetColor(clBlue);
  arc->SetPenWidth(2);
  arc->SetPenStyle(psDash);
  // The base class's drawing: Fragments samples evenly in the parameter.
  arc->TNavoCurve::Draw(viewport);
  const TRecordingCanvas& canvas = viewport.Canvas();
  const auto lines = canvas.RecordsOf(TCanvasCall::LineTo);
  const auto polylines = canvas.RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(lines.size(), 4u);  // samples 1, 4, 8 and 10
  ASSERT_EQ(polylines.size(), 2u);
  const TPoint centre = viewport.Project(ZeroPoint);
  // Samples are counted from 1 in the comment above, so samples 1, 4, 8 and 10 have the parameters
  // 0, 3/9, 7/9 and 1.
  const std::vector<long double> combed{0.0L, 3.0L / 9.0L, 7.0L / 9.0L, 1.0L};
  for (size_t i = 0; i < lines.size(); ++i) {
    const TCanvasRecord& line = lines[i];
    EXPECT_EQ(line.Pen.Color, kDefaultCurvatureColor);
    EXPECT_EQ(line.Pen.Width, 1);
    // Each comb line starts on the curve itself at its sample.
    EXPECT_EQ(line.Points[0], viewport.Project(arc->Value(combed[i])));
    // The comb points away from the centre of curvature; the natural ends are straight.
    if (i == 1 || i == 2)
      EXPECT_NEAR(PixelRadius(line.Points[1], centre), 45.0, 1.5) << i;
    else
      EXPECT_NEAR(PixelRadius(line.Points[1], centre), 40.0, 1.5) << i;
  }
  // The line through the comb ends uses all ten samples, although only four of them get a comb
  // line. It is recorded first, so the curve is drawn over it.
  EXPECT_EQ(polylines[0].Points.size(), 10u);  // through the comb ends
  EXPECT_EQ(polylines[0].Pen.Color, kDefaultCurvatureColor);
  const TCanvasRecord& curve = polylines[1];
  ASSERT_EQ(curve.Points.size(), 10u);
  EXPECT_EQ(curve.Pen.Color, clBlue);
  EXPECT_EQ(curve.Pen.Width, 2);
  EXPECT_EQ(curve.Pen.Style, psDash);
  for (const TPoint& P : curve.Points) EXPECT_NEAR(PixelRadius(P, centre), 40.0, 1.0);
}

TEST(CurveDrawing, SplineDrawsThroughItsControlPointsWithTheirNumbers) {
  TNavoTestViewport viewport(200, 200);
  auto arc = ArcInProfile();
  // The knuckle puts a corner in the curve; the sampling must still pass through that point like
  // the others.
  arc->SetKnuckle(5, true);
  arc->SetShowPoints(true);
  arc->SetFragments(40);
  arc->Draw(viewport);
  TFloatArray params;
  int32_t count = 0;
  // The table gives the parameters the spline samples, so the drawn curve must have exactly one
  // vertex for each entry.
  arc->BuildParameterTable(params, count);
  ASSERT_GT(count, 30);
  const TRecordingCanvas& canvas = viewport.Canvas();
  const auto polylines = canvas.RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(polylines.size(), 2u);
  const TCanvasRecord& curve = polylines[0];
  ASSERT_EQ(curve.Points.size(), size_t(count));
  for (int j = 0; j < 10; ++j) {
    const TPoint Q = viewport.Project(arc->Points(j));
    // Compared as whole pixels without a tolerance: each control point must itself be a sample,
    // not merely lie close to the drawn line.
    EXPECT_NE(std::find(curve.Points.begin(), curve.Points.end(), Q), curve.Points.end()) << j;
  }
  // No curvature was asked for, so there must be no comb lines.
  EXPECT_EQ(canvas.CountOf(TCanvasCall::LineTo), 0u);
  const auto circles = canvas.RecordsOf(TCanvasCall::Ellipse);
  const auto numbers = canvas.RecordsOf(TCanvasCall::TextOut);
  ASSERT_EQ(circles.size(), 10u);
  ASSERT_EQ(numbers.size(), 10u);
  for (int j = 0; j < 10; ++j) {
    const TPoint Q = viewport.Project(arc->Points(j));
    // The circle is given by its box, 3 pixels to each side of the point. The number below starts
    // at the lower right corner of that box, so the two do not cover each other.
    EXPECT_EQ(circles[j].Points[0], (TPoint{Q.X - 3, Q.Y - 3}));
    EXPECT_EQ(circles[j].Points[1], (TPoint{Q.X + 3, Q.Y + 3}));
    EXPECT_EQ(numbers[j].Text, std::to_string(j));
    EXPECT_EQ(numbers[j].Points[0], (TPoint{Q.X + 3, Q.Y + 3}));
    EXPECT_EQ(numbers[j].Font.Name, "small fonts");
    EXPECT_EQ(numbers[j].Font.Size(), 7);
    EXPECT_EQ(numbers[j].Font.Color, clBlack);
    // A clear brush keeps the text from painting a background over the curve.
    EXPECT_EQ(numbers[j].Brush.Style(), bsClear);
  }
  // The second polyline joins the control points. It comes after the curve and has its own thin
  // red solid pen, whatever the curve's pen is.
  const TCanvasRecord& polygon = polylines[1];
  EXPECT_EQ(polygon.Points.size(), 10u);
  EXPECT_EQ(polygon.Pen.Color, clRed);
  EXPECT_EQ(polygon.Pen.Width, 1);
  EXPECT_EQ(polygon.Pen.Style, psSolid);
}

TEST(CurveDrawing, ShadedModeDrawsDepthTestedSegments) {
  TNavoTestViewport viewport(200, 200);
  viewport.Mode = vmShade;
  auto arc = ArcInProfile();
  arc->SetFragments(25);
  arc->SetColor(RGBColor(10, 20, 30));
  arc->SetPenWidth(3);
  arc->SetZBufferOffset(0x1FE);  // handed over as its low byte, signed: −2
  // The display shift moves what is drawn and not the curve, so the expected points below are
  // taken from Value and shifted by hand.
  arc->OnRequestTransformation = [](T3DCoordinate Original, T3DCoordinate& Moved) {
    Moved = {Original.X, Original.Y, Original.Z + 5.0f};
  };
  arc->Draw(viewport);
  TFloatArray params;
  int32_t count = 0;
  arc->BuildParameterTable(params, count);
  // There is one segment for each table entry, not one fewer, because the walk starts at Value(0)
  // and the first segment leads from there to the first entry.
  ASSERT_EQ(viewport.ZBufferCalls.size(), size_t(count));
  // In this mode nothing may go through the canvas, where it would be drawn without a depth test.
  EXPECT_TRUE(viewport.Canvas().Records.empty());
  T3DCoordinate previous = arc->Value(0.0L);
  previous.Z += 5.0f;
  for (int i = 0; i < count; ++i) {
    const TZBufferRecord& call = viewport.ZBufferCalls[i];
    EXPECT_EQ(call.Call, TZBufferCall::DrawLine);
    EXPECT_EQ(call.Width, 3);
    EXPECT_EQ(call.Colors, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(call.Offset, -2);
    T3DCoordinate P = arc->Value(params[i]);
    P.Z += 5.0f;
    // Each segment must start where the one before it ended, so the curve has no gaps.
    EXPECT_EQ(call.Points[0], previous);
    EXPECT_EQ(call.Points[1], P);
    previous = P;
  }
  // Guards against calls that are recorded but paint nothing.
  EXPECT_GT(viewport.PaintedPixels(), 100);
}

TEST(CurveDrawing, WireframeUsesTheDisplayTransformation) {
  TNavoTestViewport viewport(200, 200);
  auto arc = ArcInProfile();
  arc->OnRequestTransformation = [](T3DCoordinate Original, T3DCoordinate& Moved) {
    Moved = {Original.X + 10.0f, Original.Y, Original.Z};
  };
  arc->Draw(viewport);
  const auto polylines = viewport.Canvas().RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(polylines.size(), 1u);
  T3DCoordinate first = arc->Points(0);
  first.X += 10.0f;
  // The curve starts at control point 0, so its first vertex must be that point moved by 10 in X
  // and then projected.
  EXPECT_EQ(polylines[0].Points.front(), viewport.Project(first));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(SplineSelection, WindowTestsOnTheBoxAndOnTheSegments) {
  TNavoTestViewport viewport(200, 200);
  auto spline = test::MakeSpline({{-50, 0, 0}, {0, 0, 20}, {50, 0, 30}});
  const TRect all{0, 0, 200, 200}, leftHalf{0, 0, 100, 200}, elsewhere{0, 0, 20, 20};
  const T3DPlane plane{1, 0, 0, 1000};  // everything in front: nothing mirrored
  struct TCase {
    TRect Rect;
    bool AllowPartial, Expected;
  };
  // The curve spans X = -50 to 50 about the middle of the view, so the left half holds only part
  // of it: rejected when the whole curve must be inside, accepted when a part is enough. The small
  // corner window touches nothing and fails both ways.
  for (const TCase& c : std::vector<TCase>{{all, false, true}, {all, true, true}, {leftHalf, false, false},
                                           {leftHalf, true, true}, {elsewhere, false, false},
                                           {elsewhere, true, false}}) {
    EXPECT_EQ(spline->InsideSelectionWindow(viewport, c.Rect, c.AllowPartial), c.Expected);
    // With the whole curve in front of the plane there is no mirror image, so the overload with a
    // plane must agree with the one without.
    EXPECT_EQ(spline->InsideSelectionWindow(viewport, c.Rect, c.AllowPartial, plane), c.Expected);
  }
  auto single = test::MakeSpline({{500, 0, 500}});
  EXPECT_TRUE(single->InsideSelectionWindow(viewport, elsewhere, false, plane));
}

}  // namespace
}  // namespace navo

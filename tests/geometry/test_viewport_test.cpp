// The test viewport answers every member of the viewport services, so that curve,
// surface and mesh tests can check what they draw without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "point_expectations.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::ExpectNearPoint;

// The settings are written to fields of the concrete viewport and read back through the interface.
// Reading them again after the writes shows that the getters answer from the current fields and
// not from values taken at construction.
TEST(TestViewport, StateAndSettings) {
  TNavoTestViewport viewport(120, 80);
  TNavoViewportInterface& v = viewport;
  EXPECT_EQ(v.Width(), 120);
  EXPECT_EQ(v.Height(), 80);
  EXPECT_EQ(v.ViewportMode(), vmWireFrame);
  EXPECT_EQ(v.ViewType(), fvProfile);
  // Addresses are compared because an equal copy would not be enough: drawing on a copy would
  // never reach the viewport's own canvas.
  EXPECT_EQ(&v.DrawingCanvas(), &viewport.Canvas());
  EXPECT_EQ(v.Zoom(), 1.0f);
  EXPECT_FALSE(v.Printing());
  viewport.Mode = vmShade;
  viewport.View = fvBodyplan;
  viewport.ZoomFactor = 2.5f;
  viewport.IsPrinting = true;
  viewport.PrinterResolution = 300;
  viewport.PrinterScaleFactor = 3;
  viewport.ModelMin = {-1, -2, -3};
  viewport.ModelMax = {4, 5, 6};
  viewport.Camera = {0, 0, 50};
  EXPECT_EQ(v.ViewportMode(), vmShade);
  EXPECT_EQ(v.ViewType(), fvBodyplan);
  EXPECT_EQ(v.Zoom(), 2.5f);
  EXPECT_TRUE(v.Printing());
  EXPECT_EQ(v.PrintResolution(), 300);
  EXPECT_EQ(v.PrintScaleFactor(), 3.0f);
  EXPECT_EQ(v.Min3D(), (T3DCoordinate{-1, -2, -3}));
  EXPECT_EQ(v.Max3D(), (T3DCoordinate{4, 5, 6}));
  EXPECT_EQ(v.CameraLocation(), (T3DCoordinate{0, 0, 50}));
  EXPECT_EQ(v.ZBuffer().Width(), 120);
  EXPECT_EQ(v.ZBuffer().Height(), 80);
}

// The setters are called on the viewport but checked on the canvas it hands out, so a setter that
// only kept its value in the viewport would fail here.
TEST(TestViewport, PensBrushAndFontGoToTheCanvas) {
  TNavoTestViewport viewport;
  viewport.SetPenColor(clRed);
  viewport.SetPenStyle(psDot);
  viewport.SetPenWidth(4);
  viewport.SetFontName("Courier New");
  viewport.SetFontSize(12);
  viewport.SetFontColor(clBlue);
  TCanvas& canvas = viewport.DrawingCanvas();
  EXPECT_EQ(canvas.Pen.Color, clRed);
  EXPECT_EQ(canvas.Pen.Style, psDot);
  EXPECT_EQ(canvas.Pen.Width, 4);
  EXPECT_EQ(canvas.Font.Name, "Courier New");
  EXPECT_EQ(canvas.Font.Size(), 12);
  // The size is in points and the height in pixels, at 96 pixels per inch: 12 · 96 / 72 = 16.
  EXPECT_EQ(canvas.Font.Height(), 16);
  EXPECT_EQ(canvas.Font.Color, clBlue);
  // A brush colour makes a clear brush solid; the clear style set afterwards holds.
  viewport.SetBrushStyle(bsClear);
  // The brush must not be lime yet at this step. An unchanged colour is not handed over, and the
  // brush would then stay clear instead of turning solid.
  viewport.SetBrushColor(clLime);
  EXPECT_EQ(viewport.BrushStyle(), bsSolid);
  EXPECT_EQ(viewport.BrushColor(), clLime);
  viewport.SetBrushStyle(bsClear);
  viewport.SetBrushColor(clLime);  // the same colour: not handed over, stays clear
  EXPECT_EQ(viewport.BrushStyle(), bsClear);
}

// The wanted height in pixels is Height · Scale · Zoom. The limits apply in points, where one
// pixel is 3/4 point, and a limit of 0 means that there is none.
TEST(TestViewport, RealFontHeightFollowsScaleAndZoomWithinLimits) {
  struct TCase {
    float Height, Scale, Zoom;
    int32_t Min, Max;
    int32_t Pixels;
  };
  const TCase cases[] = {
      {0.5f, 20, 1, 0, 0, 10},    // 0.5 · 20 pixels, no limits
      {0.5f, 20, 3, 0, 0, 30},
      {0.5f, 20, 3, 0, 12, 16},   // 30 pixels = 22.5 points → 12 points = 16 pixels
      {0.1f, 10, 1, 6, 0, 8},     // 1 pixel → 6 points = 8 pixels
      {0.1f, 10, 1, 0, 0, 1},
  };
  for (const TCase& c : cases) {
    // A new viewport for each case keeps the font height of one case from passing for the result
    // of the next.
    TNavoTestViewport viewport;
    viewport.Scale = c.Scale;
    viewport.ZoomFactor = c.Zoom;
    viewport.SetRealFontHeight(c.Height, c.Min, c.Max);
    EXPECT_EQ(viewport.DrawingCanvas().Font.Height(), c.Pixels) << c.Height << " " << c.Zoom;
  }
}

// The view origin falls on the centre pixel (100, 100), so a rotated point lands at 100 + 10 · X
// and 100 − 10 · Y, as pixel rows count downwards. In the plan, {3, 7, 2} gives 100 + 30 = 130 and
// 100 − 70 = 30. The third rotated coordinate is depth and does not move the pixel.
TEST(TestViewport, OrthographicViews) {
  struct TCase {
    TNavoViewType View;
    T3DCoordinate P;
    TPoint Pixel;
    T3DCoordinate Rotated;
  };
  const TCase cases[] = {
      {fvProfile, {3, 7, 2}, {130, 80}, {3, 2, -7}},
      {fvPlan, {3, 7, 2}, {130, 30}, {3, 7, 2}},
      {fvBodyplan, {3, 7, 2}, {170, 80}, {7, 2, 3}},
      {fvPerspective, {3, 7, 2}, {130, 80}, {3, 2, -7}},  // no angle: the profile
  };
  for (const TCase& c : cases) {
    TNavoTestViewport viewport(200, 200);
    viewport.View = c.View;
    viewport.Scale = 10;
    EXPECT_EQ(viewport.Project(c.P), c.Pixel) << int(c.View);
    ExpectNearPoint(c.Rotated, viewport.RotatedPoint(c.P));
    // Points and directions agree here only because the midpoint of the model box is the origin; a
    // box elsewhere shifts points but not directions.
    ExpectNearPoint(c.Rotated, viewport.RotatedNormal(c.P));
    ExpectNearPoint(c.P, viewport.RotatedPointBack(viewport.RotatedPoint(c.P)));
  }
}

// The seed is fixed, so a failure repeats with the same points. Both angles are set for all four
// views, and the inverse must hold whether or not a view makes use of them.
TEST(TestViewport, RotationAboutTheMidpointAndItsInverse) {
  std::mt19937 random(3);
  for (TNavoViewType view : {fvProfile, fvPlan, fvBodyplan, fvPerspective}) {
    TNavoTestViewport viewport;
    viewport.View = view;
    viewport.Angle = 30;
    viewport.Elevation = 20;
    viewport.ModelMin = {0, -4, 0};
    viewport.ModelMax = {10, 4, 6};
    // The midpoint is the centre of rotation; directions ignore it.
    ExpectNearPoint({0, 0, 0}, viewport.RotatedPoint({5, 0, 3}));
    for (int i = 0; i < 20; ++i) {
      const T3DCoordinate p = test::RandomPoint(random);
      ExpectNearPoint(p, viewport.RotatedPointBack(viewport.RotatedPoint(p)), 1e-4f);
      const T3DCoordinate n = viewport.RotatedNormal(p);
      // A rotation keeps lengths, so a scale or a midpoint shift that slipped into the rotation of
      // directions would show up here.
      EXPECT_NEAR(std::hypot(n.X, n.Y, n.Z), std::hypot(p.X, p.Y, p.Z), 1e-4);
    }
  }
}

// The expected depths follow 0.5 + z / (2 · DepthRange): z = 4 gives 0.5 + 4 / 20 = 0.7 and z = -4
// gives 0.3. The view point keeps the unscaled coordinates beside the pixel.
TEST(TestViewport, ProjectToZBufferGivesPixelDepthAndViewPoint) {
  TNavoTestViewport viewport(100, 100);
  viewport.View = fvPlan;
  viewport.DepthRange = 10;
  const TShadePoint near = viewport.ProjectToZBuffer({5, 5, 4});
  const TShadePoint far = viewport.ProjectToZBuffer({5, 5, -4});
  EXPECT_EQ(near.X, 55);
  EXPECT_EQ(near.Y, 45);
  EXPECT_FLOAT_EQ(near.Z, 0.7f);
  EXPECT_FLOAT_EQ(far.Z, 0.3f);
  EXPECT_GT(near.Z, far.Z);  // larger is nearer
  ExpectNearPoint({5, 5, 4}, near.P3D);
}

// The expected colours fit normals that are already in view space, where +Z points to the eye. The
// view is still the default profile, which would turn a model direction {0, 0, 1} into {0, 1, 0},
// edge on to the eye.
TEST(TestViewport, ShadedColorLightsTowardsTheEye) {
  TNavoTestViewport viewport;
  uint8_t r, g, b;
  viewport.ShadedColor({0, 0, 0}, {0, 0, 1}, 200, 100, 50, r, g, b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{200, 100, 50}));
  // The ambient share is 0.3 of each channel: 200, 100 and 50 become 60, 30 and 15.
  viewport.ShadedColor({0, 0, 0}, {1, 0, 0}, 200, 100, 50, r, g, b);  // edge on: ambient only
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{60, 30, 15}));
}

TEST(TestViewport, TrianglesFillTheDepthBufferAndHideWhatIsBehind) {
  TNavoTestViewport viewport(40, 40);
  viewport.View = fvPlan;
  viewport.Origin = {0, 40};
  // A square of two triangles at z = 1 over (5..25, 5..25).
  viewport.ShadeTriangle({5, 5, 1}, {25, 5, 1}, {25, 25, 1}, 255, 0, 0, 0, 255, true);
  viewport.ShadeTriangle({5, 5, 1}, {25, 25, 1}, {5, 25, 1}, 255, 0, 0, 0, 255, true);
  EXPECT_EQ(viewport.ZBufferCalls.size(), 2u);
  EXPECT_EQ(viewport.Image().Pixel(15, 25), clRed);  // model (15, 15)
  EXPECT_EQ(viewport.Image().Pixel(35, 5), clWhite);
  // The square covers 20 · 20 = 400 pixels by area and 21 · 21 = 441 with both borders counted, so
  // the bounds leave the edge rule of the triangle fill open.
  EXPECT_GT(viewport.PaintedPixels(), 380);
  EXPECT_LE(viewport.PaintedPixels(), 441);

  TNavoZBuffer& z = viewport.ZBuffer();
  // The buffer is indexed by row and then column. Model (15, 15) is column 15 and row 40 − 15 =
  // 25; an untouched cell holds 0, the farthest value.
  EXPECT_FLOAT_EQ(z[25][15], viewport.ProjectToZBuffer({15, 15, 1}).Z);
  EXPECT_EQ(z[5][35], 0.0f);
  // Visible: on or in front of the square, or where nothing is drawn; hidden behind it.
  EXPECT_TRUE(z.PointVisible({15, 15, 1}));
  EXPECT_TRUE(z.PointVisible({15, 15, 2}));
  EXPECT_FALSE(z.PointVisible({15, 15, -50}));
  EXPECT_TRUE(z.PointVisible({35, 35, -50}));
  EXPECT_FALSE(z.PointVisible({100, 15, 1}));  // off the buffer
  // The control-point marker writes a cell directly.
  z[10][10] = 0.99f;
  EXPECT_FALSE(z.PointVisible({10, 30, 1}));

  // A farther triangle is hidden; a transparent one blends and leaves the depth.
  const int32_t before = viewport.PaintedPixels();
  viewport.ShadeTriangle({5, 5, -1}, {25, 5, -1}, {25, 25, -1}, 0, 0, 255, 0, 255, true);
  EXPECT_EQ(viewport.Image().Pixel(20, 30), clRed);
  EXPECT_EQ(viewport.PaintedPixels(), before);
  // With opacity 128 of 255 the blue gives 128 and the red beneath keeps 255 − 128 = 127. The
  // depth must stay that of z = 1, or the transparent triangle would hide what is drawn behind it
  // later.
  viewport.ShadeTriangle({5, 5, 3}, {25, 5, 3}, {25, 25, 3}, 0, 0, 255, 0, 128, true);
  EXPECT_EQ(viewport.Image().Pixel(20, 30), RGBColor(127, 0, 128));
  EXPECT_FLOAT_EQ(z[30][20], viewport.ProjectToZBuffer({20, 10, 1}).Z);
}

// Each drawing call must both paint and leave a record, in call order. The records carry the
// arguments, which lets other tests check a call without looking at pixels.
TEST(TestViewport, EveryShadedCallDrawsAndIsRecorded) {
  TNavoTestViewport viewport(60, 60);
  viewport.View = fvPlan;
  viewport.Origin = {0, 60};
  const T3DCoordinate a{5, 5, 0}, b{50, 5, 0}, c{5, 50, 0};
  viewport.DrawLineToZBuffer(1, {0, 30, 0}, {59, 30, 0}, 0, 0, 0);
  viewport.DrawLineToZBuffer(3, {30, 0, 0}, {30, 59, 0}, 0, 0, 0, 5);
  viewport.ShadeTriangle(a, b, c, 200, 100, 0, -2, 255, false);
  viewport.ShadeTriangle(a, b, c, 10, 20, 30, 40, 50, 60, 255);
  viewport.ShadeTriangle(a, b, c, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255);
  viewport.ShadeTriangle(a, b, c, -1.0L, 0.0L, 1.0L);
  viewport.ShadeTriangle_EnvMap(a, b, c, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, 1, 255);
  const TZBufferCall expected[] = {TZBufferCall::DrawLine,
                                   TZBufferCall::DrawLine,
                                   TZBufferCall::ShadeTriangle,
                                   TZBufferCall::ShadeTriangleFrontBack,
                                   TZBufferCall::ShadeTriangleCorners,
                                   TZBufferCall::ShadeTriangleCurvature,
                                   TZBufferCall::ShadeTriangleEnvMap};
  // The sizes must match before the loop, which would otherwise index past the end of the records;
  // hence an assertion that stops the test.
  ASSERT_EQ(viewport.ZBufferCalls.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(viewport.ZBufferCalls[i].Call, expected[i]) << i;
  EXPECT_EQ(viewport.ZBufferCalls[0].Offset, 0);
  EXPECT_EQ(viewport.ZBufferCalls[1].Offset, 5);
  EXPECT_EQ(viewport.ZBufferCalls[1].Width, 3);
  EXPECT_EQ(viewport.ZBufferCalls[2].Offset, -2);
  EXPECT_EQ(viewport.ZBufferCalls[3].Colors, (std::vector<int32_t>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(viewport.ZBufferCalls[5].Values, (std::vector<long double>{-1.0L, 0.0L, 1.0L}));
  // The six points are the three corners and the three vectors passed after them.
  EXPECT_EQ(viewport.ZBufferCalls[6].Points.size(), 6u);
  // The legs of the triangle are 45 long, so its area is 45 · 45 / 2 = 1012 pixels, well above the
  // bound.
  EXPECT_GT(viewport.PaintedPixels(), 900);

  // The line lies at depth 0 with offset 5, in front of triangles at depth 0.
  TNavoTestViewport lines(60, 60);
  lines.View = fvPlan;
  lines.Origin = {0, 60};
  lines.ShadeTriangle(a, b, c, 255, 0, 0, 0, 255, true);
  lines.DrawLineToZBuffer(1, {5, 10, 0}, {40, 10, 0}, 0, 0, 255, 5);
  // A negative offset pushes the line behind the triangle at the same depth, so the pixel at model
  // (20, 20) stays red.
  lines.DrawLineToZBuffer(1, {5, 20, 0}, {40, 20, 0}, 0, 255, 0, -5);
  EXPECT_EQ(lines.Image().Pixel(20, 50), clBlue);
  EXPECT_EQ(lines.Image().Pixel(20, 40), clRed);
  // Front and back colours: a triangle turned away from the eye shows its back colour
  // when opaque, its front colour when transparent.
  TNavoTestViewport sides(60, 60);
  sides.View = fvPlan;
  sides.Origin = {0, 60};
  // Swapping b and c reverses the winding: a, b, c runs anticlockwise in the plan and faces the
  // eye, a, c, b faces away. Pixel (10, 50) is model (10, 10), inside both.
  sides.ShadeTriangle(a, c, b, 255, 0, 0, 0, 0, 255, 255);
  EXPECT_EQ(sides.Image().Pixel(10, 50), clBlue);
  sides.ClearImage();
  sides.ShadeTriangle(a, b, c, 255, 0, 0, 0, 0, 255, 255);
  EXPECT_EQ(sides.Image().Pixel(10, 50), clRed);
}

}  // namespace
}  // namespace navo

// The viewport: defaults, view changes and their events, the paint pipeline, shaded
// triangles, primitives on the recording canvas and the settings record.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "platform/recording_canvas.h"
#include "platform/ui.h"
#include "render/lighting.h"
#include "render/viewport.h"

namespace navo {
namespace {

// Reads the row as 32-bit pixels, which can be compared with PackPixel directly. There is no range
// check, so x and y must lie inside the bitmap.
uint32_t PixelAt(const TBitmap& b, int x, int y) { return reinterpret_cast<const uint32_t*>(b.ScanLine(y))[x]; }

// A viewport showing the box 0..10 x -2..2 x 0..3.
struct TViewportFixture {
  TNavoViewport Viewport;
  // The handlers append their names here in the order they are called; a test clears the list
  // before the step it wants to watch.
  std::vector<std::string> Events;
  // The extents handler reads these at each request, so a test may change them, but the view
  // follows only at the next request, for example by ZoomExtents.
  T3DCoordinate Min{0, -2, 0}, Max{10, 2, 3};
  TViewportFixture() {
    Viewport.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      Events.push_back("extents");
      min = Min;
      max = Max;
    };
    Viewport.OnRequestBackgroundImage = [this](TNavoViewport&) { Events.push_back("background"); };
    Viewport.OnChangeViewType = [this](TNavoViewport&) { Events.push_back("view type"); };
    Viewport.SetClientSize(200, 150);
  }
  // The cast to a reference throws std::bad_cast if the viewport draws on some other kind of
  // canvas, so a test cannot go on with a wrong one.
  TRecordingCanvas& Canvas() { return dynamic_cast<TRecordingCanvas&>(Viewport.DrawingCanvas()); }
};

TEST(Viewport, NewViewportDefaults) {
  TNavoViewport v;
  EXPECT_EQ(v.ViewType(), fvPerspective);
  EXPECT_FLOAT_EQ(v.Angle(), 20);
  EXPECT_FLOAT_EQ(v.Elevation(), 20);
  EXPECT_FLOAT_EQ(v.Zoom(), 1);
  EXPECT_NEAR(v.FieldOfView(), 34.99f, 0.005f);
  EXPECT_EQ(v.ViewportMode(), vmWireFrame);
  EXPECT_EQ(v.NumberOfLights(), 2);
  EXPECT_EQ(v.AxisFont().Name, "Arial");
  EXPECT_EQ(v.AxisFont().Size(), 8);
}

TEST(Viewport, ViewTypeSetsTheStandardCameraAndFiresInOrder) {
  TViewportFixture f;
  // Zoom and pan are moved off their defaults first, otherwise the resets checked below would
  // prove nothing.
  f.Viewport.SetZoom(3);
  f.Viewport.SetPan({5, 5});
  f.Viewport.SetViewType(fvPlan);
  EXPECT_FLOAT_EQ(f.Viewport.Angle(), 90);
  EXPECT_FLOAT_EQ(f.Viewport.Elevation(), 90);
  EXPECT_FLOAT_EQ(f.Viewport.Zoom(), 1);
  EXPECT_EQ(f.Viewport.Pan(), (TPoint{0, 0}));
  // The view type handler comes last, when the new extents have already been fetched.
  EXPECT_EQ(f.Events, (std::vector<std::string>{"background", "extents", "view type"}));
  EXPECT_EQ(f.Viewport.Max3D(), f.Max);
  f.Events.clear();
  f.Viewport.SetViewType(fvPlan);  // unchanged: nothing
  EXPECT_TRUE(f.Events.empty());
}

TEST(Viewport, ZoomExtentsOfAnEmptyModelFitsTheUnitBox) {
  TNavoViewport v;
  // The handler leaves both corners untouched, which is how a model without any geometry answers.
  v.OnRequestExtents = [](TNavoViewport&, T3DCoordinate&, T3DCoordinate&) {};
  v.SetClientSize(100, 100);
  v.ZoomExtents();
  EXPECT_EQ(v.Min3D(), (T3DCoordinate{0, 0, 0}));
  EXPECT_EQ(v.Max3D(), (T3DCoordinate{1, 1, 1}));
  EXPECT_GT(v.Scale(), 10);
}

TEST(Viewport, ZoomedMarginAndZoomRules) {
  TViewportFixture f;
  // The two values differ from 1 by 0.00005 and 0.0002; the tolerance of Zoomed() lies between
  // them.
  f.Viewport.SetZoom(1.00005f);
  EXPECT_FALSE(f.Viewport.Zoomed());
  f.Viewport.SetZoom(1.0002f);
  EXPECT_TRUE(f.Viewport.Zoomed());
  // Zero, negative and non-number zooms are ignored, so the last valid value is still there
  // afterwards.
  f.Viewport.SetZoom(0);
  f.Viewport.SetZoom(-1);
  f.Viewport.SetZoom(NAN);
  EXPECT_FLOAT_EQ(f.Viewport.Zoom(), 1.0002f);
  // A negative margin is not ignored like a bad zoom but raised to 0.
  f.Viewport.SetMargin(-5);
  EXPECT_FLOAT_EQ(f.Viewport.Margin(), 0);
  // A client size of 0 keeps the scale.
  f.Viewport.ZoomExtents();
  const float scale = f.Viewport.Scale();
  // No scale can be fitted to an empty window, so the earlier one has to survive.
  f.Viewport.SetClientSize(0, 0);
  EXPECT_FLOAT_EQ(f.Viewport.Scale(), scale);
  f.Viewport.Paint();  // nothing to draw on, no crash
}

TEST(Viewport, BodyPlanBackProjectionForAnyX) {
  TViewportFixture f;
  f.Viewport.SetViewType(fvBodyplan);
  // The length of one pixel in model units at zoom 1. Project rounds to whole pixels, so the way
  // back cannot be more exact than this.
  const float pixel = 1.0f / f.Viewport.Scale();
  for (float x : {0.0f, 5.0f, 10.0f}) {
    // This view looks along X, so X is lost in projecting, and the result holds the model's Y and
    // Z as its X and Y.
    const T2DCoordinate back = f.Viewport.ProjectBackTo2D(f.Viewport.Project({x, 1.25f, 2.5f}));
    EXPECT_NEAR(back.X, 1.25f, pixel);
    EXPECT_NEAR(back.Y, 2.5f, pixel);
  }
}

TEST(Viewport, PaintOrderAndCleanBuffers) {
  TViewportFixture f;
  f.Viewport.ZoomExtents();
  f.Viewport.SetViewportMode(vmShade);
  int redraws = 0;
  // The checks run inside the redraw, after the buffers were cleared and before this paint adds
  // anything. The pixel (100, 75) is the middle of the 200 x 150 picture.
  f.Viewport.OnRedraw = [&](TNavoViewport& v) {
    ++redraws;
    // Each paint starts with a clean depth buffer and no fragments.
    EXPECT_FLOAT_EQ(v.DepthBuffer().Value(100, 75), -1.0f);
    EXPECT_EQ(v.AlphaBuffer().FragmentCount(100, 75), 0);
    // A half-transparent triangle makes leftovers visible: if its traces survived the first paint,
    // the second picture would differ.
    v.ShadeTriangle({0, -2, 1.5f}, {10, -2, 1.5f}, {10, 2, 1.5f}, 255, 0, 0, int32_t{0}, 128, true);
  };
  // Both pictures are held by value, so the second render cannot change the first before they are
  // compared.
  const TBitmap first = f.Viewport.RenderToBitmap(200, 150);
  const TBitmap second = f.Viewport.RenderToBitmap(200, 150);
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.Width(), 200);
  EXPECT_EQ(first.Height(), 150);
}

TEST(Viewport, WallpaperGradientWithDots) {
  TViewportFixture f;
  f.Viewport.SetColor(RGBColor(100, 110, 120));
  const TBitmap& b = f.Viewport.RenderToBitmap(20, 10);
  EXPECT_EQ(PixelAt(b, 0, 0), PackPixel(125, 135, 145));  // top colour: +25; row 1 dots start at column 1
  EXPECT_EQ(PixelAt(b, 1, 0), PackPixel(100, 110, 120));  // the mean of top and bottom
  // The dots repeat along the row: columns 1 and 6 both carry one.
  EXPECT_EQ(PixelAt(b, 6, 0), PackPixel(100, 110, 120));
  EXPECT_EQ(PixelAt(b, 2, 1), PackPixel(100, 110, 120));  // row 2: from column 2
}

TEST(Viewport, TwoColouredTrianglesShowFrontOrBack) {
  TViewportFixture f;
  f.Viewport.ZoomExtents();
  f.Viewport.SetViewportMode(vmShade);
  // A plain black background adds no colour of its own to the red and blue compared below.
  f.Viewport.SetColor(clBlack);
  f.Viewport.SetWallpaperMode(wmSolid);
  // The camera location is in rotated view coordinates and must be turned back before it can be
  // combined with model points.
  const T3DCoordinate camera = f.Viewport.RotatedPointBack(f.Viewport.CameraLocation());
  // A small triangle across the box centre, facing the camera one way or the other.
  const T3DCoordinate c{5, 0, 1.5f};
  const T3DCoordinate toEye = NormalizeVector(VectorDifference(camera, c));
  const T3DCoordinate side = NormalizeVector(CrossProduct(toEye, {0, 0, 1}));
  // Side and toEye are perpendicular unit vectors, so their product has length 1 already and needs
  // no normalizing.
  const T3DCoordinate up = CrossProduct(side, toEye);
  const auto at = [&](float s, float u) { return VectorSum(c, VectorSum(ScaleVector(side, s), ScaleVector(up, u))); };
  // In the plane facing the camera the corners are (-2, -1), (2, -1) and (0, 2). Their mean is (0,
  // 0), so c is the centroid and its pixel lies well inside.
  const T3DCoordinate a = at(-2, -1), b = at(2, -1), d = at(0, 2);
  const TPoint centre = f.Viewport.Project(c);
  // Renders the triangle and returns its centre pixel. Swapping b and d reverses the turning
  // sense, which shows the camera the other side without moving the triangle.
  const auto draw = [&](bool reversed, uint8_t alpha) {
    // Captured by copy because the handler stays installed after this lambda has returned and its
    // parameters are gone.
    f.Viewport.OnRedraw = [=](TNavoViewport& v) {
      // Red is the front colour and 0, 0, 255 the back colour.
      v.ShadeTriangle(a, reversed ? d : b, reversed ? b : d, 255, 0, 0, 0, 0, 255, alpha);
    };
    return PixelAt(f.Viewport.RenderToBitmap(200, 150), centre.X, centre.Y);
  };
  const uint32_t one = draw(false, 255), other = draw(true, 255);
  // One side shows lit red, the other lit blue (the highlight adds some white to both);
  // translucent triangles always show the front colour.
  const auto reddish = [](uint32_t p) { return PixelRed(p) > PixelBlue(p) + 40 && PixelRed(p) > PixelGreen(p) + 40; };
  const auto bluish = [](uint32_t p) { return PixelBlue(p) > PixelRed(p) + 40 && PixelBlue(p) > PixelGreen(p) + 40; };
  // (CrossProduct(A, B) is B x A, so a, b, d turn counter-clockwise seen from the eye.)
  EXPECT_TRUE(reddish(one));
  EXPECT_TRUE(bluish(other));
  EXPECT_TRUE(reddish(draw(false, 200)));
  EXPECT_TRUE(reddish(draw(true, 200)));
  // A triangle without area draws nothing (not a black patch).
  f.Viewport.OnRedraw = [&](TNavoViewport& v) { v.ShadeTriangle(a, a, b, 255, 0, 0, 0, 0, 255, 255); };
  const TBitmap& empty = f.Viewport.RenderToBitmap(200, 150);
  // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 30000 failures.
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(PixelAt(empty, x, y), PackPixel(0, 0, 0));
  // No lights: lit triangles are black.
  f.Viewport.Lights().clear();
  // Calling draw installs the normal triangle again in place of the one without area, so black
  // here comes from the missing lights.
  EXPECT_EQ(draw(false, 255), PackPixel(0, 0, 0));
}

TEST(Viewport, DevelopabilityCornersGreenAndRed) {
  TViewportFixture f;
  f.Viewport.SetViewType(fvProfile);
  f.Viewport.SetViewportMode(vmShadeDevelopable);
  // The last three numbers belong to the corners in order: 0 at both lower ones and 0.001 at the
  // top, so the colour changes from green to red upwards.
  f.Viewport.OnRedraw = [](TNavoViewport& v) { v.ShadeTriangle({0, 0, 0}, {10, 0, 0}, {5, 0, 3}, 0.0L, 0.0L, 0.001L); };
  const TBitmap& b = f.Viewport.RenderToBitmap(200, 150);
  // Both samples lie just inside the triangle: at X = 1 its edge is 0.6 high, above 0.2, and at
  // height 2.8 it still reaches 0.33 to either side of X = 5.
  const TPoint left = f.Viewport.Project({1, 0, 0.2f}), top = f.Viewport.Project({5, 0, 2.8f});
  EXPECT_GT(PixelGreen(PixelAt(b, left.X, left.Y)), PixelRed(PixelAt(b, left.X, left.Y)));
  EXPECT_GT(PixelRed(PixelAt(b, top.X, top.Y)), PixelGreen(PixelAt(b, top.X, top.Y)));
}

TEST(Viewport, NonsenseCornersDrawNothing) {
  TViewportFixture f;
  f.Viewport.ZoomExtents();
  f.Viewport.SetViewportMode(vmShade);
  f.Viewport.SetWallpaperMode(wmSolid);
  f.Viewport.SetColor(clBlack);
  f.Viewport.OnRedraw = [](TNavoViewport& v) {
    // One corner that is not a number is enough to drop the whole triangle.
    v.ShadeTriangle({NAN, 0, 0}, {1, 1, 1}, {2, 0, 1}, 255, 255, 255, int32_t{0}, 255, true);
    v.ShadeTriangle({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 255, 255, 255, int32_t{0}, 255, true);
    // Here the corners are finite but huge and one corner normal is not a number, so both the
    // clipping to the picture and the lighting are put to the test.
    v.ShadeTriangle({1e30f, 0, 0}, {-1e30f, 1e30f, 0}, {0, 0, -1e30f}, {0, 0, 1}, {0, 0, 1}, {NAN, 0, 0}, 255, 255,
                    255, 0, 0, 0, 255);
    v.DrawLineToZBuffer(3, {NAN, 0, 0}, {1, 1, 1}, 255, 255, 255);
  };
  const TBitmap& b = f.Viewport.RenderToBitmap(200, 150);
  int lit = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) lit += PixelAt(b, x, y) != PackPixel(0, 0, 0);
  // The huge triangle may cover the picture; the point and the non-number ones add nothing.
  EXPECT_TRUE(lit == 0 || lit == 200 * 150) << lit;
}

TEST(Primitives, ArrowHeadFollowsTheZoom) {
  TViewportFixture f;
  f.Viewport.SetZoom(4);
  TRecordingCanvas& canvas = f.Canvas();
  canvas.ClearRecords();
  // At zoom 4 the head of size 15 is 30 pixels long and 20 wide: the tip is at X = 100, the base
  // at X = 70 from Y = 40 to 60. The tip is repeated to close the outline.
  f.Viewport.DrawArrow(TPoint{10, 50}, TPoint{100, 50}, 15, false);
  const auto lines = canvas.RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint>{{100, 50}, {70, 60}, {70, 40}, {100, 50}}));
  canvas.ClearRecords();
  // Equal end points give no direction for a head, so only the shaft's single LineTo remains.
  f.Viewport.DrawArrow(TPoint{10, 50}, TPoint{10, 50}, 15, true);
  EXPECT_EQ(canvas.CountOf(TCanvasCall::Polyline) + canvas.CountOf(TCanvasCall::Polygon), 0u);
  EXPECT_EQ(canvas.CountOf(TCanvasCall::LineTo), 1u);
  canvas.ClearRecords();
  // With the last argument true the head is a filled Polygon instead of an open Polyline.
  f.Viewport.DrawArrow(TPoint{10, 50}, TPoint{10, 80}, 15, true);
  ASSERT_EQ(canvas.CountOf(TCanvasCall::Polygon), 1u);
}

TEST(Primitives, PixelTrianglesAndLines) {
  TViewportFixture f;
  f.Viewport.SetWallpaperMode(wmSolid);
  f.Viewport.SetColor(clBlack);
  f.Viewport.OnRedraw = [](TNavoViewport& v) {
    v.DrawLine(TPoint{10, 10}, TPoint{20, 10}, 255, 0, 0);
    v.DrawTriangle(TPoint{50, 50}, TPoint{60, 50}, TPoint{50, 60}, 0, 255, 0);
  };
  const TBitmap& b = f.Viewport.RenderToBitmap(200, 150);
  // Each column is checked for being red exactly when it should be: 10 to 19 are, while the end
  // point 20 is left out.
  for (int x = 5; x < 25; ++x) EXPECT_EQ(PixelAt(b, x, 10) == PackPixel(255, 0, 0), x >= 10 && x < 20) << x;
  // The slanted edge runs along X + Y = 110, so (51, 51) with 102 is inside and (59, 59) with 118
  // is outside.
  EXPECT_EQ(PixelAt(b, 51, 51), PackPixel(0, 255, 0));
  EXPECT_EQ(PixelAt(b, 59, 59), PackPixel(0, 0, 0));
}

TEST(Primitives, AntiAliasedHorizontalLineIsSymmetric) {
  TViewportFixture f;
  f.Viewport.SetViewType(fvProfile);
  f.Viewport.SetWallpaperMode(wmSolid);
  f.Viewport.SetColor(clBlack);
  f.Viewport.OnRedraw = [](TNavoViewport& v) { v.DrawLine2({1, 0, 1.5f}, {9, 0, 1.5f}, 255, 255, 255); };
  // Kept by value for the comparison with the same line drawn from its other end; the two pictures
  // have to agree in every pixel.
  const TBitmap forward = f.Viewport.RenderToBitmap(200, 150);
  f.Viewport.OnRedraw = [](TNavoViewport& v) { v.DrawLine2({9, 0, 1.5f}, {1, 0, 1.5f}, 255, 255, 255); };
  EXPECT_EQ(f.Viewport.RenderToBitmap(200, 150), forward);
}

TEST(Primitives, BoundingBoxAndAxes) {
  TViewportFixture f;
  // Starting at -1 shows that the call really writes the zeros, which it gives for the perspective
  // view.
  float xDim = -1, yDim = -1;
  f.Viewport.BoundingBox({0, 0, 0}, {1, 1, 1}, xDim, yDim);
  EXPECT_EQ(xDim, 0);
  EXPECT_EQ(yDim, 0);
  f.Viewport.SetViewType(fvProfile);
  // Profile shows X and Z, so the sizes are 4 - 2 = 2 and 3 - 0 = 3, and the extent in Y plays no
  // part.
  const TRect r = f.Viewport.BoundingBox({2, -1, 0}, {4, 1, 3}, xDim, yDim);
  EXPECT_FLOAT_EQ(xDim, 2);
  EXPECT_FLOAT_EQ(yDim, 3);
  const TPoint low = f.Viewport.Project({2, 0, 0}), high = f.Viewport.Project({4, 0, 3});
  // The rectangle is one pixel larger on each side. Screen Y grows downwards, so the top comes
  // from the high point and the bottom from the low one.
  EXPECT_EQ(r, (TRect{low.X - 1, high.Y - 1, high.X + 1, low.Y + 1}));

  // Default axes in profile: the box 2..8 in X is grown to the origin, so the X grid
  // lines run at 0 .. 8; arrows end in labels.
  f.Min = {2, -1, 1};
  f.Max = {8, 1, 3};
  // Min and Max were changed directly, so the viewport has to ask for its extents again.
  f.Viewport.ZoomExtents();
  f.Viewport.SetShowAxis(true);
  f.Viewport.SetShowAxisText(true);
  f.Viewport.RenderToBitmap(200, 150);
  TRecordingCanvas& canvas = f.Canvas();
  std::vector<std::string> texts;
  for (const auto& rec : canvas.RecordsOf(TCanvasCall::TextOut)) texts.push_back(rec.Text);
  for (const char* want : {"0.000", "8.000", "X+", "Y+", "Z+"}) EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  // The grid ends at the box's own limit of 8 and does not run on to a further step.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "9.000"), texts.end());
}

TEST(Primitives, CurvatureLegendBands) {
  // The 21 bands take 147 pixels of a height of 300 but only 252 of 1000, so the legend does not
  // grow in proportion to the window.
  for (auto [height, bandHeight] : {std::pair{300, 7}, std::pair{1000, 12}}) {
    TViewportFixture f;
    f.Viewport.SetClientSize(200, height);
    f.Viewport.SetViewportMode(vmShadeGauss);
    TRecordingCanvas& canvas = f.Canvas();
    canvas.ClearRecords();
    f.Viewport.DrawCurvatureLegend(-0.5f, 2.0f, clBlack);
    const auto bands = canvas.RecordsOf(TCanvasCall::FillRect);
    ASSERT_EQ(bands.size(), 21u);
    EXPECT_EQ(bands[0].Points[1].Y - bands[0].Points[0].Y, bandHeight);
    const auto labels = canvas.RecordsOf(TCanvasCall::TextOut);
    // Every second band has a label, which makes 11 for 21 bands.
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front().Text, "2.000");
    // The middle label is 0 although the range from -0.5 to 2 has its middle at 0.75: the parts
    // above and below zero are scaled separately.
    EXPECT_EQ(labels[5].Text, "0.000");
    EXPECT_EQ(labels.back().Text, "-0.500");
  }
  TViewportFixture f;
  f.Viewport.SetViewportMode(vmShade);
  f.Canvas().ClearRecords();
  // Outside the curvature mode the call draws nothing at all.
  f.Viewport.DrawCurvatureLegend(-1, 1, clBlack);
  EXPECT_TRUE(f.Canvas().Records.empty());
}

TEST(SettingsRecord, RoundTripsByteForByte) {
  TViewportFixture f;
  f.Viewport.SetViewType(fvProfile);
  f.Viewport.SetViewportMode(vmEnvironmentMap);
  f.Viewport.SetPan({12, -7});
  f.Viewport.SetZoom(2.5f);
  f.Viewport.SetShowAxis(true);
  f.Viewport.SetAxisType(caBoundingBox);
  // Added to the two default lights, so the copy must come back with three.
  f.Viewport.Lights().push_back(TNavoLight{{1, 2, 3}, {4, 5, 6}, 77, false, true});
  TNavoFileBuffer first;
  // The version goes ahead of the record, and the reader below must take it out before LoadBinary
  // so that the record starts at the right byte.
  first.Add(CurrentFileVersion);
  f.Viewport.SaveBinary(first);

  TNavoViewport copy;
  first.Reset();
  TNavoFileVersion version;
  first.Load(version);
  copy.LoadBinary(first);
  EXPECT_FALSE(first.Error());
  EXPECT_EQ(copy.ViewportMode(), vmEnvironmentMap);
  EXPECT_EQ(copy.Lights().size(), 3u);
  TNavoFileBuffer second;
  second.Add(CurrentFileVersion);
  copy.SaveBinary(second);
  // Saving the copy again compares all stored fields at once, including those not checked one by
  // one above.
  EXPECT_TRUE(first.SameContents(second));
}

TEST(SettingsRecord, TheSameWhetherOrNotAShadedPaintPlacedTheLights) {
  // A shaded paint places the lights from the extents; the record must not depend on
  // whether one came before saving, or a model saved, closed and opened again would not
  // be written the same.
  TViewportFixture f;
  f.Viewport.ZoomExtents();
  TNavoFileBuffer unlit;
  // SetVersion chooses the format without writing any bytes, so the buffer holds the viewport's
  // record alone.
  unlit.SetVersion(CurrentFileVersion);
  f.Viewport.SaveBinary(unlit);
  f.Viewport.SetViewportMode(vmShade);
  f.Viewport.Paint();
  // The mode is part of the record, so it is set back; otherwise the two records would differ for
  // that reason alone.
  f.Viewport.SetViewportMode(vmWireFrame);
  TNavoFileBuffer lit;
  lit.SetVersion(CurrentFileVersion);
  f.Viewport.SaveBinary(lit);
  EXPECT_TRUE(unlit.SameContents(lit));
}

TEST(SettingsRecord, VersionsGateTheFields) {
  TViewportFixture f;
  f.Viewport.SetViewportMode(vmEnvironmentMap);
  f.Viewport.SetShowAxis(true);
  // The base of 52 bytes is 36 for the head, 4 for the mode, 8 for the pan and 4 for the zoom.
  // From fv323 a count of 4 and two lights of 27 bytes follow, from fv381 another 5 for the axes:
  // 115 in all.
  const struct {
    TNavoFileVersion Version;
    int32_t Size;
    int32_t Mode;
  } cases[] = {{fv322, 52, vmShade}, {fv323, 52 + 4 + 2 * 27, vmShade}, {fv381, 52 + 4 + 54 + 5, vmShade},
               {fv427, 52 + 4 + 54 + 5, vmShade}, {fv428, 52 + 4 + 54 + 5, vmEnvironmentMap}};
  for (const auto& c : cases) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    f.Viewport.SaveBinary(buffer);
    EXPECT_EQ(buffer.Count(), c.Size) << int(c.Version);
    buffer.Reset();
    int32_t mode = -1;
    std::vector<uint8_t> head(36);  // box, view type, angle, elevation
    buffer.Load(head.data(), 36);
    buffer.Load(mode);
    // Environment mapping is stored as plain shading for versions before fv428, which do not have
    // that mode.
    EXPECT_EQ(mode, c.Mode) << int(c.Version);

    // Reading it back: older files keep the viewport's lights and switch the axes off.
    TNavoViewport reader;
    reader.SetShowAxis(true);
    // The value 9 marks the reader's own light. It survives an fv322 record, which has no lights,
    // and gives way to the stored 125 from fv323 on.
    reader.Lights()[0].Intensity = 9;
    buffer.Reset();
    reader.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error()) << int(c.Version);
    EXPECT_EQ(reader.Lights()[0].Intensity, c.Version >= fv323 ? 125 : 9);
    EXPECT_EQ(reader.ShowAxis(), c.Version >= fv381);
  }
}

// Each number of the record says what it is: the framed box a place of the model, the
// camera's direction, zoom and lights settings of the view.
TEST(SettingsRecord, EveryNumberSaysWhatItIs) {
  TViewportFixture f;
  f.Viewport.Lights().push_back(TNavoLight{{1, 2, 3}, {4, 5, 6}, 77, false, true});
  std::set<std::string> unsaid;
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  // Tracing is switched on for the whole class and writes into this set, so it must be switched
  // off again before the set goes out of scope.
  TNavoFileBuffer::TraceUnsaidSingles(&unsaid);
  f.Viewport.SaveBinary(buffer);
  TNavoFileBuffer::TraceUnsaidSingles(nullptr);
  EXPECT_GT(buffer.Count(), 0);
  for (const std::string& writer : unsaid) ADD_FAILURE() << "a number says nothing of what it is: " << writer;
}

TEST(SettingsRecord, DamagedRecordsKeepTheViewportUsable) {
  TViewportFixture f;
  TNavoFileBuffer whole;
  whole.SetVersion(CurrentFileVersion);
  f.Viewport.SaveBinary(whole);
  const std::vector<uint8_t> bytes(whole.ValidBytes().begin(), whole.ValidBytes().end());
  // The cuts fall at the very start, in the box, in the angle (bytes 28 to 31), in the pan (40 to
  // 47), in the first light (from 56) and just before the last byte.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{30}, size_t{45}, size_t{60}, bytes.size() - 1}) {
    TNavoFileBuffer truncated;
    truncated.SetVersion(CurrentFileVersion);
    truncated.Add(bytes.data(), static_cast<int32_t>(cut));
    truncated.Reset();
    TNavoViewport v;
    v.LoadBinary(truncated);
    EXPECT_TRUE(truncated.Error()) << cut;
    // Rendering in a shaded mode uses the lights and buffers, so it shows that a partly read
    // record left nothing unusable.
    v.SetViewportMode(vmShade);
    EXPECT_EQ(v.RenderToBitmap(40, 30).Width(), 40) << cut;
  }
  // A light count the bytes cannot hold, and unknown enumeration values.
  TNavoFileBuffer odd;
  odd.SetVersion(CurrentFileVersion);
  odd.Add(T3DCoordinate{0, 0, 0});
  odd.Add(T3DCoordinate{1, 1, 1});
  // No view type has the value 77, and no mode the value -3 written further down; both fall back
  // to the defaults checked at the end.
  odd.Add(int32_t{77});
  odd.Add(20.0f);
  odd.Add(20.0f);
  odd.Add(int32_t{-3});
  odd.Add(int32_t{0});
  odd.Add(int32_t{0});
  odd.Add(1.0f);
  // At 27 bytes each these lights would need 54 000 000 000 bytes, so the count has to be checked
  // against what the buffer still holds.
  odd.Add(int32_t{2000000000});
  odd.Reset();
  TNavoViewport v;
  v.LoadBinary(odd);
  EXPECT_TRUE(odd.Error());
  EXPECT_EQ(v.ViewType(), fvPerspective);
  EXPECT_EQ(v.ViewportMode(), vmWireFrame);
  // After a count that cannot be true the list is empty; the two default lights are not kept.
  EXPECT_TRUE(v.Lights().empty());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(Primitives, SelectionFrameWithTextsAndHandles) {
  TViewportFixture f;
  TRecordingCanvas& canvas = f.Canvas();
  canvas.ClearRecords();
  f.Viewport.DrawBoundingBox({20, 30, 120, 90}, true, {5, 0, 1.5f}, "10.00", "3.00", 0.0f);
  const auto rects = canvas.RecordsOf(TCanvasCall::Rectangle);
  // One frame, eight handles and the square of the rotation handle, recorded in that order.
  ASSERT_EQ(rects.size(), 1u + 8u + 1u);
  EXPECT_EQ(rects[0].Pen.Style, psDashDot);
  EXPECT_EQ(rects[0].Brush.Style(), bsClear);
  // Handles: top-left, top-middle, top-right, right-middle, ... left-middle.
  EXPECT_EQ(rects[1].Points, (std::vector<TPoint>{{17, 27}, {23, 33}}));
  // Each handle reaches 3 pixels to either side of its point: the middle of the top edge is (70,
  // 30), which gives 67 to 73 and 27 to 33.
  EXPECT_EQ(rects[2].Points, (std::vector<TPoint>{{67, 27}, {73, 33}}));
  EXPECT_EQ(rects[4].Points, (std::vector<TPoint>{{117, 57}, {123, 63}}));
  EXPECT_EQ(rects[8].Points, (std::vector<TPoint>{{17, 57}, {23, 63}}));
  EXPECT_EQ(rects[1].Brush.Color(), clRed);
  // The rotation handle: r = min(100, 60) div 4 = 15 along the angle 0.
  const TPoint p = f.Viewport.Project({5, 0, 1.5f});
  EXPECT_EQ(rects[9].Points, (std::vector<TPoint>{{p.X + 15 - 3, p.Y - 3}, {p.X + 15 + 3, p.Y + 3}}));
  ASSERT_EQ(canvas.CountOf(TCanvasCall::Ellipse), 1u);
  const auto texts = canvas.RecordsOf(TCanvasCall::TextOut);
  // Each of the two texts is drawn twice, the width above and below the frame and the height to
  // its left and right.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].Text, "10.00");
  EXPECT_EQ(texts[0].Font.Color, clRed);
  const TSize x = canvas.TextExtent("10.00");
  // Centred on X = 70, the middle of 20 and 120, with its lower edge 2 pixels above the frame.
  EXPECT_EQ(texts[0].Points[0], (TPoint{70 - x.cx / 2, 30 - x.cy - 2}));
  EXPECT_EQ(texts[1].Points[0], (TPoint{70 - x.cx / 2, 92}));
  const TSize y = canvas.TextExtent("3.00");
  EXPECT_EQ(texts[2].Points[0], (TPoint{20 - y.cx - 2, 60 - y.cy / 2}));
  EXPECT_EQ(texts[3].Points[0], (TPoint{121, 60 - y.cy / 2}));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(DepthProjection, BoxCornersSpanZeroToOneAndPointsShowWhenInFront) {
  TViewportFixture f;
  f.Viewport.ZoomExtents();
  f.Viewport.SetViewportMode(vmShade);
  // Both start outside the range 0 to 1 on the far side, so the first corner replaces them.
  float nearest = -1, farthest = 2;
  f.Viewport.OnRedraw = [&](TNavoViewport& v) {
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the maximum or minimum of X, Y and Z: i = 5 is maximum X,
      // minimum Y, maximum Z.
      const T3DCoordinate corner{i & 1 ? f.Max.X : f.Min.X, i & 2 ? f.Max.Y : f.Min.Y, i & 4 ? f.Max.Z : f.Min.Z};
      const float z = v.ProjectToZBuffer(corner).Z;
      nearest = std::max(nearest, z);
      farthest = std::min(farthest, z);
    }
    const T3DCoordinate centre{5, 0, 1.5f};
    // Nothing has been drawn yet, so only the cleared depth buffer stands behind this point.
    EXPECT_TRUE(v.ZBuffer().PointVisible(centre));
    // A face just in front of the point hides it; points outside the picture never show.
    v.ShadeTriangle({5.5f, -2, 0}, {5.5f, 2, 0}, {5.5f, 0, 3}, 9, 9, 9, int32_t{0}, 255, true);
    v.ShadeTriangle({4.5f, -2, 0}, {4.5f, 2, 0}, {4.5f, 0, 3}, 9, 9, 9, int32_t{0}, 255, true);
    const TPoint p = v.Project(centre);
    // A larger depth is nearer to the eye. The expected answer is worked out from the point's
    // slightly scaled depth and the buffer's value at its pixel, not assumed.
    EXPECT_EQ(v.ZBuffer().PointVisible(centre), v.ProjectToZBufferScaled(1.004004f, centre).Z >= v.DepthBuffer().Value(p.X, p.Y));
    EXPECT_FALSE(v.ZBuffer().PointVisible({1000, 0, 0}));
  };
  f.Viewport.RenderToBitmap(200, 150);
  EXPECT_NEAR(nearest, 1.0f, 1e-5f);
  EXPECT_NEAR(farthest, 0.0f, 1e-5f);
}

TEST(Viewport, ZebraStripesAndSmoothShading) {
  TViewportFixture f;
  f.Viewport.SetViewType(fvProfile);
  f.Viewport.SetWallpaperMode(wmSolid);
  f.Viewport.SetColor(RGBColor(1, 2, 3));
  f.Viewport.SetViewportMode(vmShadeZebra);
  const T3DCoordinate a{1, 0, 0.5f}, b{9, 0, 0.5f}, c{5, 0, 2.8f};
  // Normals along the view: |N.V| = 1 lies in band 52, an even band: black.
  const T3DCoordinate towardEye = NormalizeVector(VectorDifference(f.Viewport.RotatedPointBack(f.Viewport.CameraLocation()), {5, 0, 1.5f}));
  f.Viewport.OnRedraw = [&](TNavoViewport& v) {
    v.ShadeTriangle_Zebra(a, b, c, towardEye, towardEye, towardEye, 200, 200, 200, 200, 200, 200, 200, 200, 200, 255);
  };
  const TPoint inside = f.Viewport.Project({5, 0, 1.2f});
  EXPECT_EQ(PixelAt(f.Viewport.RenderToBitmap(200, 150), inside.X, inside.Y), PackPixel(0, 0, 0));
  // Normals tilted across the triangle give bands of both kinds.
  f.Viewport.OnRedraw = [&](TNavoViewport& v) {
    // The normal at b is tilted but still has length 1 (0.81 + 0.19), so its part along Y falls
    // from 1 to 0.436 across the triangle and passes through several bands.
    v.ShadeTriangle_Zebra(a, b, c, {0, -1, 0}, {0.9f, -0.436f, 0}, {0, -1, 0}, 200, 200, 200, 200, 200, 200, 200, 200,
                          200, 255);
  };
  const TBitmap& stripes = f.Viewport.RenderToBitmap(200, 150);
  int black = 0, grey = 0;
  for (int x = 0; x < 200; ++x) {
    const uint32_t p = PixelAt(stripes, x, inside.Y);
    // The comparison counts as 0 or 1, so the sums are the black and grey pixels of one row
    // through the triangle.
    black += p == PackPixel(0, 0, 0);
    grey += p == PackPixel(200, 200, 200);
  }
  EXPECT_GT(black, 5);
  EXPECT_GT(grey, 5);

  // Smooth shading: one normal per corner, lit per corner and interpolated.
  f.Viewport.SetViewportMode(vmSmooth);
  f.Viewport.OnRedraw = [&](TNavoViewport& v) {
    v.ShadeTriangle(a, b, c, {0, -1, 0}, {0.7f, -0.714f, 0}, {0, -1, 0}, 200, 100, 50, 0, 0, 0, 255);
  };
  const TBitmap& smooth = f.Viewport.RenderToBitmap(200, 150);
  // Both points are inside the triangle at the same height, one near a and one near b, whose
  // normals differ.
  const TPoint left = f.Viewport.Project({1.5f, 0, 0.6f}), right = f.Viewport.Project({8.5f, 0, 0.6f});
  EXPECT_NE(PixelAt(smooth, left.X, left.Y), PixelAt(smooth, right.X, right.Y));
  // The background is (1, 2, 3), so this makes sure that the left sample really hit the triangle.
  EXPECT_NE(PixelAt(smooth, left.X, left.Y), PackPixel(1, 2, 3));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(Viewport, WallpaperPictureIsStretchedToTheView) {
  TNavoViewport v;
  TBitmap picture(2, 2);
  // A picture of one single colour stays the same under any way of stretching, so even the corner
  // pixels have an exact expected value.
  picture.Fill(RGBColor(10, 20, 30));
  v.SetWallpaper(picture);
  EXPECT_EQ(v.WallpaperMode(), wmWallpaper);
  const TBitmap& b = v.RenderToBitmap(30, 20);
  EXPECT_EQ(PixelAt(b, 0, 0), PackPixel(10, 20, 30));
  EXPECT_EQ(PixelAt(b, 29, 19), PackPixel(10, 20, 30));
  // Another size is stretched anew; an empty picture removes the wallpaper.
  EXPECT_EQ(PixelAt(v.RenderToBitmap(50, 40), 49, 39), PackPixel(10, 20, 30));
  v.SetWallpaper(TBitmap());
  EXPECT_EQ(v.WallpaperMode(), wmGradient);
  v.SetWallpaper(picture);
  // Choosing another background mode also drops the stored picture, as the next check shows.
  v.SetWallpaperMode(wmSolid);
  EXPECT_TRUE(v.Wallpaper().Empty());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(Viewport, PensAndFontsGoToTheDrawingCanvas) {
  TNavoViewport v;
  v.SetFontName("Arial");
  // A name that differs only in case counts as the same font, so the first spelling stays.
  v.SetFontName("ARIAL");
  EXPECT_EQ(v.FontName(), "Arial");
  v.SetFontName("Courier New");
  EXPECT_EQ(v.DrawingCanvas().Font.Name, "Courier New");
  v.SetPenColor(clRed);
  v.SetPenWidth(3);
  EXPECT_EQ(v.DrawingCanvas().Pen.Color, clRed);
  EXPECT_EQ(v.PenWidth(), 3);
  // The font survives a new picture size; a paint starts with the pen in the view's
  // colour, one pixel wide.
  v.RenderToBitmap(33, 22);
  EXPECT_EQ(v.FontName(), "Courier New");
  EXPECT_EQ(v.PenColor(), v.Color());
  EXPECT_EQ(v.PenWidth(), 1);
  // Model heights become pixel heights at the current scale and zoom, limited in points.
  v.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
    min = {0, 0, 0};
    max = {10, 10, 10};
  };
  // The scale used for the font heights below comes from this fit to the box of 10; the zoom is
  // still 1.
  v.ZoomExtents();
  v.SetRealFontHeight(0.5f, 0, 0);
  EXPECT_EQ(v.DrawingCanvas().Font.Height(), PixelRound(0.5 * v.Scale()));
  // The second argument is the smallest and the third the largest size in points, and 0 means no
  // limit on that side: with 6 and 0 the result is 6.
  v.SetRealFontHeight(0.01f, 6, 0);
  EXPECT_EQ(v.FontSize(), 6);
  v.SetRealFontHeight(50, 0, 20);
  EXPECT_EQ(v.FontSize(), 20);
}

}  // namespace
}  // namespace navo

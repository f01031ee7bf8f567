// The double dashed line and the centre-of-gravity symbol, checked as the calls they make
// on a recording canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/view_marks.h"
#include "platform/recording_canvas.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// The same points are drawn three times, and later calls paint over earlier ones: a solid line in
// full width, a white core inside it, then dashes in the line's colour on the core. The order
// therefore matters. What remains is two solid edges with dashes between them.
TEST(DrawDashedPolyline, ThreePassesWithWidthsAndDashesFromScaleAndWidth) {
  // Outer is Scale · Width rounded, Core is Outer - 2 but at least 1, and Dash is 5 · Scale
  // rounded, also at least 1. For scale 2 and width 3 that makes 6, 4 and 10.
  struct TCase {
    double Scale, Width;
    int32_t Outer, Core, Dash;
  };
  const TCase cases[] = {
      {1, 1, 1, 1, 5},     // the edge case: 1-pixel line, 1-pixel core
      {1, 3, 3, 1, 5},     // w = 3: core w − 2
      {2, 3, 6, 4, 10},
      {1.5, 5, 8, 6, 8},   // rnd(7.5) = 8, rnd(7.5) = 8
      {0.5, 5, 2, 1, 2},   // rnd(2.5) = 2 (halves to even), core 1, dash rnd(2.5) = 2
      {0.3, 1, 0, 1, 2},   // rnd(0.3) = 0, dash rnd(1.5) = 2
      {0.05, 1, 0, 1, 1},  // a dash of rnd(0.25) = 0 pixels is kept at 1
  };
  const std::vector<TPoint> points = {{10, 10}, {110, 10}, {110, 60}};
  for (const TCase& c : cases) {
    TRecordingCanvas canvas(200, 200);
    // This colour and width occur in none of the three passes, so finding them afterwards shows
    // that the pen was restored.
    canvas.Pen.Color = clSilver;
    canvas.Pen.Width = 7;
    DrawDashedPolyline(canvas, points, clBlue, c.Scale, c.Width);
    // The records are read by index below, so a wrong number of calls has to end the test here.
    ASSERT_EQ(canvas.Records.size(), 3u);
    for (const TCanvasRecord& r : canvas.Records) {
      EXPECT_EQ(r.Call, TCanvasCall::Polyline);
      EXPECT_EQ(r.Points, points);
    }
    const TPen& line = canvas.Records[0].Pen;
    EXPECT_EQ(line.Color, clBlue);
    EXPECT_EQ(line.Width, c.Outer) << c.Scale << " " << c.Width;
    EXPECT_EQ(line.Style, psSolid);
    const TPen& core = canvas.Records[1].Pen;
    EXPECT_EQ(core.Color, clWhite);
    EXPECT_EQ(core.Width, c.Core) << c.Scale << " " << c.Width;
    EXPECT_EQ(core.Style, psUserStyle);
    EXPECT_EQ(core.EndCap, pecSquare);
    EXPECT_EQ(core.DashPattern, (std::vector<int32_t>{c.Dash, 0}));  // continuous
    const TPen& dashes = canvas.Records[2].Pen;
    EXPECT_EQ(dashes.Color, clBlue);
    EXPECT_EQ(dashes.Width, c.Core);
    EXPECT_EQ(dashes.Style, psUserStyle);
    EXPECT_EQ(dashes.EndCap, pecSquare);
    EXPECT_EQ(dashes.DashPattern, (std::vector<int32_t>{c.Dash, c.Dash})) << c.Scale << " " << c.Width;
    // The caller's pen comes back.
    EXPECT_EQ(canvas.Pen.Color, clSilver);
    EXPECT_EQ(canvas.Pen.Width, 7);
  }
}

TEST(DrawDashedLine, IsThePolylineOfOneSegment) {
  TRecordingCanvas canvas(50, 50);
  DrawDashedLine(canvas, {1, 2}, {30, 2}, clRed, 1, 3);
  ASSERT_EQ(canvas.CountOf(TCanvasCall::Polyline), 3u);
  // The third record is the dashed pass; it must hold the two end points unchanged.
  EXPECT_EQ(canvas.Records[2].Points, (std::vector<TPoint>{{1, 2}, {30, 2}}));
  TRecordingCanvas none(50, 50);
  // A polyline without points makes no canvas call at all.
  DrawDashedPolyline(none, {}, clRed, 1, 3);
  EXPECT_TRUE(none.Records.empty());
}

TEST(DrawCOGSymbol, CircleQuartersAndLabel) {
  // The radius is √Zoom · (Size + 1), rounded: size 4 at zoom 0.25 gives 0.5 · 5 = 2.5, which
  // becomes 2. When printing it is then multiplied by Resolution / 150. The font size is 7 ·
  // √Zoom, rounded and kept within 2..10; the printer resolution does not change it.
  struct TCase {
    float Zoom;
    bool Printing;
    int32_t Resolution;
    int32_t Size;
    int32_t Radius;
    int32_t FontSize;
  };
  const TCase cases[] = {
      {1, false, 0, 5, 6, 7},       // r = rnd(1 · 6), font rnd(7)
      {4, false, 0, 5, 12, 10},     // √4 = 2: r = 12, font rnd(14) limited to 10
      {0.01f, false, 0, 5, 1, 2},   // r = rnd(0.6) = 1, font rnd(0.7) = 1 → 2
      {1, true, 600, 5, 24, 7},     // printing: rnd(6 · 600 / 150)
      {1, true, 300, 2, 6, 7},      // r = 3, then rnd(3 · 2)
      {0.25f, false, 0, 4, 2, 4},   // r = rnd(2.5) = 2 (halves to even), font rnd(3.5) = 4
  };
  for (const TCase& c : cases) {
    TNavoTestViewport viewport(200, 200);
    viewport.View = fvPlan;
    viewport.Scale = 10;
    viewport.ZoomFactor = c.Zoom;
    viewport.IsPrinting = c.Printing;
    viewport.PrinterResolution = c.Resolution;
    viewport.Origin = {0, 200};
    // Model (3, 4) at zoom 1 and scale 10: pixel (30, 160); other zooms scale it.
    const T3DCoordinate p{3, 4, 0};
    // The expected pixels are measured from the projected centre, so the shapes are checked apart
    // from the projection itself.
    const TPoint at = viewport.Project(p);
    DrawCOGSymbol(viewport, p, "G", clRed, c.Size);
    const TRecordingCanvas& canvas = viewport.Canvas();
    ASSERT_EQ(canvas.Records.size(), 4u);
    const int32_t r = c.Radius;

    const TCanvasRecord& circle = canvas.Records[0];
    EXPECT_EQ(circle.Call, TCanvasCall::Ellipse);
    // The ellipse is given by the corners of its box, r pixels from the centre on each side.
    EXPECT_EQ(circle.Points, (std::vector<TPoint>{{at.X - r, at.Y - r}, {at.X + r, at.Y + r}})) << c.Zoom;
    EXPECT_EQ(circle.Pen.Color, clGray);
    EXPECT_EQ(circle.Pen.Width, 1);
    EXPECT_EQ(circle.Brush.Color(), clWhite);
    EXPECT_EQ(circle.Brush.Style(), bsSolid);

    const TCanvasRecord& upperLeft = canvas.Records[1];
    EXPECT_EQ(upperLeft.Call, TCanvasCall::Pie);
    // The first two points are the box of the circle, the last two the ends of the quarter's
    // radii, top first and then left. They are set one pixel off the centre lines. The opposite
    // quarter below runs from bottom to right in the same way.
    EXPECT_EQ(upperLeft.Points, (std::vector<TPoint>{{at.X - r, at.Y - r},
                                                     {at.X + r, at.Y + r},
                                                     {at.X - 1, at.Y - r},
                                                     {at.X - r, at.Y - 1}}));
    EXPECT_EQ(upperLeft.Brush.Color(), clBlack);
    const TCanvasRecord& lowerRight = canvas.Records[2];
    EXPECT_EQ(lowerRight.Call, TCanvasCall::Pie);
    EXPECT_EQ(lowerRight.Points, (std::vector<TPoint>{{at.X - r, at.Y - r},
                                                      {at.X + r, at.Y + r},
                                                      {at.X - 1, at.Y + r},
                                                      {at.X + r, at.Y - 1}}));
    EXPECT_EQ(lowerRight.Brush.Color(), clBlack);
    EXPECT_EQ(lowerRight.Brush.Style(), bsSolid);

    const TCanvasRecord& label = canvas.Records[3];
    EXPECT_EQ(label.Call, TCanvasCall::TextOut);
    EXPECT_EQ(label.Text, "G");
    // Two radii to the right of the centre leaves a gap of one radius between circle and text.
    EXPECT_EQ(label.Points, (std::vector<TPoint>{{at.X + 2 * r, at.Y}}));
    // With a clear brush the label does not paint a background over the drawing.
    EXPECT_EQ(label.Brush.Style(), bsClear);
    EXPECT_EQ(label.Font.Name, "Arial");
    EXPECT_EQ(label.Font.Color, clRed);
    EXPECT_EQ(label.Font.Size(), c.FontSize) << c.Zoom;
  }
}

// The places are tried in a fixed order, and the first one where the text fits inside the view
// wins. If none fits, the text goes above and is pushed back into the view, even though it then
// covers the box.
TEST(TextBesideBox, AboveElseRightElseLeftElseBelowWholeInsideTheViewAndClearOfTheBox) {
  const TRect view{0, 0, 200, 100};
  const TSize text{40, 10};
  constexpr int32_t kGap = 3;
  struct TCase {
    const char* Where;
    TRect Drawn;
    TPoint At;
  };
  // Above: x = 100 - 40 / 2 = 80 and y = 40 - 3 - 10 = 27. With the box top at 5 that would be y =
  // -8, so the right side is taken at 120 + 3 = 123. The left side gives 150 - 3 - 40 = 107, and
  // below gives 60 + 3 = 63.
  const TCase cases[] = {
      {"room above: centred over it", {80, 40, 120, 90}, {80, 27}},
      {"at the top: right, level with its top", {80, 5, 120, 90}, {123, 5}},
      {"at the top right: left", {150, 5, 190, 90}, {107, 5}},
      {"top, left and right taken: below", {20, 5, 180, 60}, {80, 63}},
      {"a view of one crane: nowhere clear, above kept inside", {0, 0, 200, 100}, {80, 0}},
      {"far outside the view: above kept inside", {-2000000000, -2000000000, 2000000000, 2000000000}, {0, 0}},
  };
  for (const TCase& c : cases) {
    const TPoint at = TextBesideBox(c.Drawn, text, view, kGap);
    EXPECT_EQ(at, c.At) << c.Where;
    const TRect box{at.X, at.Y, at.X + text.cx, at.Y + text.cy};
    EXPECT_TRUE(box.Left >= view.Left && box.Top >= view.Top && box.Right <= view.Right && box.Bottom <= view.Bottom)
        << c.Where;
    // The last case is 4000000000 wide, too much for 32 bits, so the width is taken in 64 bits.
    // The two boxes that fill or exceed the view leave no clear place and are not tested for
    // overlap.
    const bool clear = int64_t{c.Drawn.Right} - c.Drawn.Left < view.Right - view.Left - 2 * kGap;
    if (clear) {
      // Growing the box by the gap turns the required distance into a plain overlap test. Text
      // exactly one gap away merely touches the grown edge, which does not count as overlap.
      const TRect grown{c.Drawn.Left - kGap, c.Drawn.Top - kGap, c.Drawn.Right + kGap, c.Drawn.Bottom + kGap};
      EXPECT_FALSE(RectanglesOverlap(box, grown)) << c.Where;
    }
  }
}

}  // namespace
}  // namespace navo

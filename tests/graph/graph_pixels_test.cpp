// Pixels painted by the Qt canvas: the translucent fill over the graph's grid, and the
// righting levers' texts and area as a person sees them.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "graph/fill_polygon.h"
#include "graph/graph.h"
#include "graph/graph_error.h"
#include "platform/qt/qt_canvas.h"
#include "graph_recorder.h"
#include "support/qt_canvas_scope.h"
#include "support/recorded_texts.h"

namespace navo {
namespace {

using test::QtCanvasScope;

int Blend(int alpha, int source, int target) { return (alpha * source + (255 - alpha) * target) / 256; }

TEST(FillPolygon24, BlendsClipsAndSkipsWhite) {
  TBitmap bitmap(20, 20);
  for (int x = 0; x < 20; ++x) bitmap.SetPixel(x, 10, RGBColor(128, 128, 128));
  const TPoint square[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
  TBitmap white = bitmap;
  FillPolygon24(&white, {0, 0, 19, 19}, square, 128, bsSolid, clWhite);
  EXPECT_EQ(white, bitmap);

  FillPolygon24(&bitmap, {0, 0, 12, 19}, square, 128, bsSolid, clRed);
  EXPECT_EQ(bitmap.Pixel(10, 10), RGBColor(Blend(128, 255, 128), Blend(128, 0, 128), Blend(128, 0, 128)));
  EXPECT_EQ(bitmap.Pixel(10, 10), RGBColor(191, 63, 63));
  EXPECT_EQ(bitmap.Pixel(10, 5), RGBColor(254, 126, 126));
  EXPECT_EQ(bitmap.Pixel(12, 5), RGBColor(254, 126, 126));  // the clip's edge is inside
  EXPECT_EQ(bitmap.Pixel(13, 5), clWhite);                  // beyond the clip
  EXPECT_EQ(bitmap.Pixel(1, 5), clWhite);                   // outside the polygon
  EXPECT_EQ(bitmap.Pixel(10, 18), clWhite);                 // the box's last row is left out

  EXPECT_THROW(FillPolygon24(nullptr, {}, square, 128, bsSolid, clRed), TNavoGraphError);
  try {
    FillPolygon24(nullptr, {}, square, 128, bsSolid, clRed);
  } catch (const TNavoGraphError& e) {
    EXPECT_STREQ(e.what(), "Bitmap must be 24 bit!");
  }
  // Far-off points cost only the part on the bitmap.
  const TPoint huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  TBitmap small(8, 8);
  FillPolygon24(&small, {0, 0, 8, 8}, huge, 255, bsSolid, clBlue);
  EXPECT_EQ(small.Pixel(4, 4), RGBColor(0, 0, 254));  // 255 · 255 div 256
  const TPoint one[] = {{1, 1}};
  FillPolygon24(&small, {0, 0, 8, 8}, one, 255, bsSolid, clRed);
  EXPECT_EQ(small.Pixel(1, 1), RGBColor(0, 0, 254));
}

TEST(FillPolygon24, HatchedBrushLeavesGaps) {
  TBitmap bitmap(40, 40);
  const TPoint square[] = {{0, 0}, {39, 0}, {39, 39}, {0, 39}};
  FillPolygon24(&bitmap, {0, 0, 40, 40}, square, 255, bsHorizontal, clBlack);
  EXPECT_EQ(bitmap.Pixel(10, 8), clBlack);
  EXPECT_EQ(bitmap.Pixel(10, 9), clWhite);
}

// A graph whose frame interior holds dotted grid lines, with one polygon series over a
// region of it.
struct PolygonGraph {
  TNavoGraph graph;
  TNavoGraphSeries* polygon;
  explicit PolygonGraph(TColor color, uint8_t alpha, float reach = 8) {
    graph.SetBounds(400, 300);
    TNavoGraphSeries* frame = graph.AddNewSeries();  // fixes the ranges at -0.15 .. 10.15
    frame->SetSeriesType(stPoint);
    frame->SetVisible(false);
    frame->Add(0, 0);
    frame->Add(10, 10);
    graph.XAxis(0)->SetAutoScale(true);
    polygon = graph.AddNewSeries();
    polygon->SetSeriesType(stPolygon);
    polygon->SetColor(color);
    polygon->SetPolygonAlpha(alpha);
    polygon->Add(2, 2);
    polygon->Add(reach, 2);
    polygon->Add(reach, 8);
    polygon->Add(2, 8);
  }
  TBitmap Draw(bool withPolygon) {
    polygon->SetVisible(withPolygon);
    return graph.DrawToBitmap();
  }
};

TEST(GraphPixels, TranslucentPolygonShowsTheGrid) {
  QtCanvasScope qt;
  PolygonGraph g(RGBColor(0, 0, 255), 128);
  const TBitmap without = g.Draw(false);
  const TBitmap with = g.Draw(true);
  const TPoint a = g.polygon->ScreenPos({2, 8}), b = g.polygon->ScreenPos({8, 2});
  int gridPixels = 0;
  for (int y = 0; y < with.Height(); ++y)
    for (int x = 0; x < with.Width(); ++x) {
      const TColor under = without.Pixel(x, y), over = with.Pixel(x, y);
      const TColor blended = RGBColor(Blend(128, 0, RedOf(under)), Blend(128, 0, GreenOf(under)),
                                      Blend(128, 255, BlueOf(under)));
      const bool inside = x > a.X && x < b.X && y > a.Y && y < b.Y;
      if (inside) {
        ASSERT_EQ(over, blended) << x << ", " << y;
        if (under != clWhite) ++gridPixels;
      } else {
        ASSERT_TRUE(over == under || over == blended) << x << ", " << y;
      }
    }
  EXPECT_GT(gridPixels, 50);  // grid lines run under the polygon and show through
}

TEST(GraphPixels, OpaquePolygonHidesTheGrid) {
  QtCanvasScope qt;
  PolygonGraph g(RGBColor(0, 0, 255), 255);
  const TBitmap with = g.Draw(true);
  const TPoint a = g.polygon->ScreenPos({2, 8}), b = g.polygon->ScreenPos({8, 2});
  for (int y = a.Y + 2; y < b.Y - 1; ++y)
    for (int x = a.X + 2; x < b.X - 1; ++x) ASSERT_EQ(with.Pixel(x, y), RGBColor(0, 0, 255)) << x << ", " << y;
}

TEST(GraphPixels, WhiteLeavesNothingAndTheClipHolds) {
  QtCanvasScope qt;
  PolygonGraph white(clWhite, 128);
  EXPECT_EQ(white.Draw(true), white.Draw(false));
  PolygonGraph far(RGBColor(255, 0, 0), 128, 40);  // runs far beyond the frame's right edge
  const TBitmap without = far.Draw(false);
  const TBitmap with = far.Draw(true);
  const TRect f = far.graph.Frame();
  int changed = 0;
  for (int y = 0; y < with.Height(); ++y)
    for (int x = 0; x < with.Width(); ++x) {
      if (with.Pixel(x, y) == without.Pixel(x, y)) continue;
      ++changed;
      ASSERT_TRUE(x >= f.Left && x <= f.Right && y >= f.Top && y <= f.Bottom) << x << ", " << y;
    }
  EXPECT_GT(changed, 1000);
}

// A stability graph as a person sees it: the righting levers with the heeling arm and a
// translucent area on a second axis, its captions named in HTML entities.
void BuildRightingLevers(TNavoGraph& graph) {
  graph.Options().SetTitle("Righting levers");
  graph.XAxis(0)->SetTitle("Heel angle (&deg;)");
  graph.YAxis(0)->SetTitle("GZ (m)");
  TNavoGraphAxis* right = graph.AddAxis(adVertical);
  right->SetPosition(apMax);
  right->SetTitle("Area (m&middot;rad) &lt;right&gt;");
  right->SetShowGrid(false);

  TNavoGraphSeries* gz = graph.AddNewSeries();
  gz->SetName("GZ curve");
  gz->SetShowName(true);
  gz->SetShowPoints(true);
  TNavoGraphSeries* heeling = graph.AddNewSeries();
  heeling->SetSeriesType(stLine);
  heeling->SetName("Heeling arm");
  heeling->SetShowName(true);
  heeling->SetShowPoints(true);
  heeling->SetPointType(ptDiamond);
  TNavoGraphSeries* area = graph.AddNewSeries();
  area->SetSeriesType(stPolygon);
  area->SetPolygonAlpha(96);
  area->SetColor(RGBColor(0, 160, 0));
  area->SetName("Area a");
  area->SetShowName(true);
  area->SetYAxis(right);
  area->Add(0, 0);
  for (int angle = 0; angle <= 80; angle += 5) {
    const float gzValue = 1.2f * std::sin(angle * 3.14159f / 90) * std::exp(-angle / 90.0f);
    gz->Add(static_cast<float>(angle), gzValue);
    heeling->Add(static_cast<float>(angle), 0.25f * std::cos(angle * 3.14159f / 180),
                 angle == 40 ? "Max heel" : (angle == 20 ? "Wind" : ""), paAuto);
    if (angle <= 40) area->Add(static_cast<float>(angle), gzValue * 0.1f * angle / 40);
  }
  area->Add(40, 0);
}

// The box a recorded text covers on the picture: a text turned a quarter either way (an
// axis title at the side) stands up from or hangs down from where it is written.
TRect ShownTextBox(const TCanvasRecord& Text) {
  const TRect flat = test::RecordedTextBox(Text);
  const int32_t along = flat.Right - flat.Left, across = flat.Bottom - flat.Top;
  const TPoint at = Text.Points[0];
  if (Text.Font.Orientation == 900) return {at.X, at.Y - along, at.X + across, at.Y};
  if (Text.Font.Orientation == 2700) return {at.X - across, at.Y, at.X, at.Y + along};
  return flat;
}

// Its texts are written whole inside the picture, the entities read as their characters,
// and the area is painted translucent inside the frame; the picture is also saved for a
// person to look at (graph_example.png in the build folder).
TEST(GraphPixels, RightingLeversShowTheirTextsAndTheTranslucentArea) {
  {
    TNavoGraph recorded;
    BuildRightingLevers(recorded);
    recorded.DrawToBitmap();
    const TRecordingCanvas& canvas = Recorder(recorded);
    std::vector<std::string> texts;
    for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
      texts.push_back(r.Text);
      const TRect box = ShownTextBox(r);
      EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right <= 1300 && box.Bottom <= 950) << "cut: " << r.Text;
    }
    for (const char* shown : {"Righting levers", "Heel angle (\u00B0)", "GZ (m)", "Area (m\u00B7rad) <right>",
                              "GZ curve", "Heeling arm", "Area a", "Max heel", "Wind"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
  QtCanvasScope qt;
  TNavoGraph graph;
  BuildRightingLevers(graph);
  const TBitmap picture = graph.DrawToBitmap();
  ASSERT_EQ(picture.Width(), 1300);
  ASSERT_EQ(picture.Height(), 950);
  // The area's green at alpha 96 over the white ground, only inside the frame.
  const TColor areaColour = RGBColor(Blend(96, 0, 255), Blend(96, 160, 255), Blend(96, 0, 255));
  const TRect f = graph.Frame();
  int inside = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Pixel(x, y) != areaColour) continue;
      ASSERT_TRUE(x >= f.Left && x <= f.Right && y >= f.Top && y <= f.Bottom) << x << ", " << y;
      ++inside;
    }
  EXPECT_GT(inside, 1000);
  TBitmap copy = picture;
  const std::string path = (std::filesystem::path(NAVO_BINARY_DIR) / "graph_example.png").string();
  ASSERT_TRUE(BitmapImage(copy).save(QString::fromStdString(path), "PNG"));
}

}  // namespace
}  // namespace navo

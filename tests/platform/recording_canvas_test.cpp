// The recording canvas: calls kept with their pen, brush and font, a fixed text metric,
// pixels and clipping.
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/recording_canvas.h"

namespace navo {
namespace {

// Each drawing call adds one record with the pen, brush and font of that moment; changing a pen or
// brush adds none. The ten calls therefore give ten records, and the indexes checked below follow
// the order of the calls.
TEST(RecordingCanvas, KeepsCallsWithTheirDrawingState) {
  TRecordingCanvas canvas(100, 100);
  canvas.MoveTo(1, 2);
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 3;
  canvas.LineTo(10, 20);
  canvas.Brush.SetColor(clBlue);
  canvas.Rectangle(TRect{5, 6, 7, 8});
  const TPoint triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  canvas.Polygon(triangle);
  canvas.Pie(0, 0, 10, 10, 5, 0, 0, 5);
  canvas.Arc(0, 0, 10, 10, 5, 0, 0, 5);
  canvas.Ellipse(1, 1, 3, 3);
  canvas.FillRect({0, 0, 2, 2});
  TBitmap bitmap(4, 3);
  canvas.Draw(7, 8, bitmap);
  canvas.StretchDraw({0, 0, 40, 30}, bitmap);

  ASSERT_EQ(canvas.Records.size(), 10u);
  EXPECT_EQ(canvas.Records[0].Call, TCanvasCall::MoveTo);
  const TCanvasRecord& line = canvas.Records[1];
  EXPECT_EQ(line.Call, TCanvasCall::LineTo);
  // The line's record begins at the pen position left by MoveTo, so both ends can be read from it
  // alone.
  EXPECT_EQ(line.Points, (std::vector<TPoint>{{1, 2}, {10, 20}}));
  EXPECT_EQ(line.Pen.Color, clRed);
  EXPECT_EQ(line.Pen.Width, 3);
  EXPECT_EQ(canvas.PenPos(), (TPoint{10, 20}));
  EXPECT_EQ(canvas.Records[2].Brush.Color(), clBlue);
  EXPECT_EQ(canvas.Records[2].Points, (std::vector<TPoint>{{5, 6}, {7, 8}}));
  EXPECT_EQ(canvas.Records[3].Points.size(), 3u);
  // The eight coordinates of Pie are kept as four points.
  EXPECT_EQ(canvas.Records[4].Points.size(), 4u);
  EXPECT_EQ(canvas.CountOf(TCanvasCall::Arc), 1u);
  EXPECT_EQ(canvas.RecordsOf(TCanvasCall::Draw).at(0).BitmapSize, (TSize{4, 3}));
  EXPECT_EQ(canvas.RecordsOf(TCanvasCall::StretchDraw).at(0).Points, (std::vector<TPoint>{{0, 0}, {40, 30}}));
  EXPECT_STREQ(CanvasCallName(canvas.Records[4].Call), "Pie");
}

// A unit is half the font height wide, rounded down: height 11 gives 5, and the five letters of
// "Label" make 25. Fixed numbers let layout be tested without depending on installed fonts.
TEST(RecordingCanvas, FixedTextMetric) {
  TRecordingCanvas canvas;
  struct TCase {
    int32_t Height;
    std::string Text;
    TSize Extent;
  };
  const TCase cases[] = {
      {11, "Label", {25, 11}},        // 5 units of 5 pixels
      {16, "", {0, 16}},
      {1, "ab", {2, 1}},              // at least 1 pixel a unit
      {20, "\xC3\xA9t\xC3\xA9", {30, 20}},          // é t é: 3 UTF-16 units
      {20, "\xF0\x9F\x98\x80", {20, 20}},           // one emoji: 2 UTF-16 units
  };
  for (const TCase& c : cases) {
    canvas.Font.SetHeight(c.Height);
    EXPECT_EQ(canvas.TextExtent(c.Text), c.Extent) << c.Text;
    EXPECT_EQ(canvas.TextWidth(c.Text), c.Extent.cx);
    EXPECT_EQ(canvas.TextHeight(c.Text), c.Extent.cy);
  }
  canvas.Font.SetHeight(10);
  canvas.Font.Orientation = 900;
  canvas.TextOut(3, 4, "abc");
  EXPECT_EQ(canvas.Records.back().Text, "abc");
  EXPECT_EQ(canvas.Records.back().Font.Orientation, 900);
  // The pen moves by the text width, 3 + 3·5 = 18, and along x even though the font is turned.
  EXPECT_EQ(canvas.PenPos(), (TPoint{18, 4}));
}

TEST(RecordingCanvas, PixelsAndClipping) {
  TBitmap bitmap(10, 10);
  // A canvas made on a bitmap writes its pixels through to it and starts with the whole bitmap as
  // its clip.
  TRecordingCanvas canvas(bitmap);
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 10, 10}));
  canvas.SetPixel(2, 3, clRed);
  EXPECT_EQ(bitmap.Pixel(2, 3), clRed);
  EXPECT_EQ(canvas.Pixel(2, 3), clRed);
  canvas.SetClipRect({5, 5, 8, 8});
  EXPECT_EQ(canvas.ClipRect(), (TRect{5, 5, 8, 8}));
  canvas.SetPixel(2, 4, clRed);  // outside the clip: recorded, not set
  canvas.SetPixel(5, 5, clBlue);
  canvas.SetPixel(8, 5, clBlue);  // right edge excluded
  EXPECT_EQ(bitmap.Pixel(2, 4), clWhite);
  EXPECT_EQ(bitmap.Pixel(5, 5), clBlue);
  EXPECT_EQ(bitmap.Pixel(8, 5), clWhite);
  canvas.ResetClipRect();
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 10, 10}));
  // One call came before the clip and three under it; those the clip held back count too.
  EXPECT_EQ(canvas.CountOf(TCanvasCall::SetPixel), 4u);

  TRecordingCanvas bare(5, 5);  // no bitmap: remembers pixels it set
  // A pixel never set reads black here, whereas a new bitmap reads white.
  EXPECT_EQ(bare.Pixel(1, 1), clBlack);
  bare.SetPixel(1, 1, clWindow);
  // The system colour clWindow reads back as the plain colour it stands for.
  EXPECT_EQ(bare.Pixel(1, 1), clWhite);
}

TEST(RecordingCanvas, IsTheBitmapCanvasWithoutAPaintingFactory) {
  TBitmap bitmap(4, 4);
  const std::unique_ptr<TCanvas> canvas = CreateBitmapCanvas(bitmap);
  ASSERT_NE(dynamic_cast<TRecordingCanvas*>(canvas.get()), nullptr);
  canvas->SetPixel(1, 1, clRed);
  EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
  int made = 0;
  // Installing returns the factory that was there before. The lambda refers to the local counter,
  // so it must be taken out again before this test ends.
  const TBitmapCanvasFactory previous = InstallBitmapCanvasFactory([&made](TBitmap& b) -> std::unique_ptr<TCanvas> {
    ++made;
    return std::make_unique<TRecordingCanvas>(b);
  });
  CreateBitmapCanvas(bitmap);
  EXPECT_EQ(made, 1);
  InstallBitmapCanvasFactory(previous);
  // The counter staying at 1 shows that the earlier factory is really back.
  CreateBitmapCanvas(bitmap);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace navo

// The Qt canvas painting on the suite's bitmaps, Qt's BMP reader judging BitmapToDIB, and
// the view marks (dashes, gradients, centre-of-gravity symbols) painted for real, also
// written to a PNG in the build folder.
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/bitmap_tools.h"
#include "geometry/view_marks.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

TEST(QtCanvas, PaintsStraightIntoTheBitmap) {
  TBitmap bitmap(20, 10);
  const QImage image = BitmapImage(bitmap);
  EXPECT_EQ(image.constBits(), bitmap.Bits());  // no copy
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  {
    TQtCanvas canvas(bitmap);
    canvas.Brush.SetColor(RGBColor(10, 20, 30));
    canvas.FillRect({2, 3, 5, 6});
    canvas.SetPixel(19, 9, clRed);
    EXPECT_EQ(canvas.Pixel(3, 4), RGBColor(10, 20, 30));
  }
  EXPECT_EQ(bitmap.Pixel(2, 3), RGBColor(10, 20, 30));
  EXPECT_EQ(bitmap.Pixel(4, 5), RGBColor(10, 20, 30));
  EXPECT_EQ(bitmap.Pixel(5, 5), clWhite);  // second corner excluded
  EXPECT_EQ(bitmap.Pixel(19, 9), clRed);
  EXPECT_EQ(bitmap.ScanLine(3)[2 * 4 + 3], 0xFF);  // X stays 0xFF
  // The Qt programs' bitmap canvas paints.
  const std::unique_ptr<TCanvas> made = CreateBitmapCanvas(bitmap);
  EXPECT_NE(dynamic_cast<TQtCanvas*>(made.get()), nullptr);
}

TEST(QtCanvas, LinesLeaveOutTheirLastPixelAndRectanglesTheSecondCorner) {
  TBitmap bitmap(12, 12);
  {
    TQtCanvas canvas(bitmap);
    canvas.MoveTo(2, 1);
    canvas.LineTo(8, 1);
    canvas.Pen.Color = clBlue;
    canvas.Brush.SetColor(clRed);
    canvas.Rectangle(2, 4, 7, 9);
  }
  for (int32_t x = 2; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 1), clBlack) << x;
  EXPECT_EQ(bitmap.Pixel(8, 1), clWhite);
  EXPECT_EQ(bitmap.Pixel(1, 1), clWhite);
  // Outline on columns 2 and 6, rows 4 and 8; red inside.
  EXPECT_EQ(bitmap.Pixel(2, 4), clBlue);
  EXPECT_EQ(bitmap.Pixel(6, 8), clBlue);
  EXPECT_EQ(bitmap.Pixel(4, 6), clRed);
  EXPECT_EQ(bitmap.Pixel(7, 6), clWhite);
  EXPECT_EQ(bitmap.Pixel(4, 9), clWhite);
}

TEST(QtCanvas, GradientFirstAndLastRows) {
  TBitmap bitmap(10, 50);
  {
    TQtCanvas canvas(bitmap);
    FillGradientRect(canvas, {1, 5, 9, 45}, clBlack, RGBColor(255, 128, 0));
  }
  for (int32_t x = 1; x < 9; ++x) {
    EXPECT_EQ(bitmap.Pixel(x, 5), clBlack);
    EXPECT_EQ(bitmap.Pixel(x, 44), RGBColor(248, 124, 0));  // 39/40 of the way
  }
  EXPECT_EQ(bitmap.Pixel(4, 25), RGBColor(127, 64, 0));  // halfway
  EXPECT_EQ(bitmap.Pixel(4, 45), clWhite);
  EXPECT_EQ(bitmap.Pixel(0, 20), clWhite);
  EXPECT_EQ(bitmap.Pixel(9, 20), clWhite);
}

TEST(QtCanvas, ClipRectangleLimitsDrawing) {
  TBitmap bitmap(10, 10);
  {
    TQtCanvas canvas(bitmap);
    canvas.SetClipRect({0, 0, 5, 10});
    canvas.Brush.SetColor(clRed);
    canvas.FillRect({0, 0, 10, 10});
    canvas.SetPixel(7, 7, clBlue);
    canvas.ResetClipRect();
    canvas.SetPixel(8, 8, clBlue);
  }
  EXPECT_EQ(bitmap.Pixel(4, 4), clRed);
  EXPECT_EQ(bitmap.Pixel(5, 4), clWhite);
  EXPECT_EQ(bitmap.Pixel(7, 7), clWhite);
  EXPECT_EQ(bitmap.Pixel(8, 8), clBlue);
}

TEST(QtCanvas, TextIsMeasuredAndPaintedOverItsBrush) {
  TBitmap bitmap(120, 40);
  TQtCanvas canvas(bitmap);
  canvas.Font.Name = "Arial";
  canvas.Font.SetSize(10);
  canvas.Font.Color = clBlack;
  const TSize extent = canvas.TextExtent("Hello");
  EXPECT_GT(extent.cx, 20);
  EXPECT_LT(extent.cx, 50);
  EXPECT_GE(extent.cy, 13);
  EXPECT_LT(canvas.TextWidth("Hi"), extent.cx);
  canvas.Brush.SetColor(clLime);
  canvas.TextOut(5, 5, "Hello");
  EXPECT_EQ(canvas.PenPos(), (TPoint{5 + extent.cx, 5}));
  EXPECT_EQ(canvas.Pixel(5, 5), clLime);  // the box behind the text
  int dark = 0;  // the glyphs, smoothed at their edges
  for (int32_t y = 5; y < 5 + extent.cy; ++y) {
    for (int32_t x = 5; x < 5 + extent.cx; ++x) dark += GreenOf(canvas.Pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 20);
  canvas.Brush.SetStyle(bsClear);
  canvas.TextOut(5, 22, "Hello");
  EXPECT_EQ(canvas.Pixel(5, 22), clWhite);
}

// The ink of a text: its leftmost and rightmost dark columns and its top and bottom rows.
struct TInk {
  int32_t Left = 1 << 30, Right = -1, Top = 1 << 30, Bottom = -1;
};

TInk InkOf(TCanvas& Canvas, const TRect& Area) {
  TInk ink;
  for (int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (int32_t x = Area.Left; x < Area.Right; ++x)
      if (GreenOf(Canvas.Pixel(x, y)) < 160) {
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
  return ink;
}

// Text written magnified as a whole takes the width it has at its own height times the
// scale, whatever the font's hinting does at the small size: a report laid out at 34
// pixels a line and shown at 100 % (96/300) keeps every word's width. Its letters are
// as high as the font's at that size.
TEST(QtCanvas, ScaledTextKeepsItsProportions) {
  TBitmap bitmap(400, 60);
  TQtCanvas canvas(bitmap);
  canvas.Font.Name = "Times New Roman";
  canvas.Font.SetHeight(34);
  canvas.Font.Color = clBlack;
  canvas.Brush.SetStyle(bsClear);
  for (const double scale : {96.0 / 300.0, 0.71 * 96.0 / 300.0, 0.5}) {
    for (const char* word : {"12345.678", "LCB", "Cm", "Displacement"}) {
      SCOPED_TRACE(std::string(word) + " at " + std::to_string(scale));
      canvas.Brush.SetColor(clWhite);
      canvas.FillRect({0, 0, 400, 60});
      canvas.Brush.SetStyle(bsClear);
      const TSize extent = canvas.TextExtent(word);
      canvas.ScaledTextOut(10, 5, word, scale);
      EXPECT_EQ(canvas.PenPos(), (TPoint{10 + static_cast<int32_t>(std::lrint(extent.cx * scale)), 5}));
      const TInk ink = InkOf(canvas, {0, 0, 400, 60});
      ASSERT_GE(ink.Right, ink.Left);
      // The glyphs' ink lies within the magnified advance, a pixel of smoothing aside,
      // and fills most of it.
      EXPECT_GE(ink.Left, 9);
      EXPECT_LE(ink.Right, 10 + extent.cx * scale + 1);
      EXPECT_GT(ink.Right - ink.Left, extent.cx * scale * 0.8);
      // Capitals and digits stand about two thirds of the font's height.
      EXPECT_LE(ink.Bottom - ink.Top + 1, 34 * scale + 1);
      EXPECT_GE(ink.Bottom - ink.Top + 1, 34 * scale * 0.5);
      EXPECT_GE(ink.Top, 5);
    }
  }
  // A scale that is no magnification writes nothing.
  canvas.Brush.SetColor(clWhite);
  canvas.FillRect({0, 0, 400, 60});
  canvas.ScaledTextOut(10, 5, "Cm", 0.0);
  canvas.ScaledTextOut(10, 5, "Cm", std::nan(""));
  EXPECT_EQ(InkOf(canvas, {0, 0, 400, 60}).Right, -1);
}

TEST(QtCanvas, DrawAndStretchDrawABitmap) {
  TBitmap source(2, 2);
  source.SetPixel(0, 0, clRed);
  source.SetPixel(1, 1, clBlue);
  TBitmap target(20, 20);
  {
    TQtCanvas canvas(target);
    canvas.Draw(1, 1, source);
    canvas.StretchDraw({10, 10, 20, 20}, source);
  }
  EXPECT_EQ(target.Pixel(1, 1), clRed);
  EXPECT_EQ(target.Pixel(2, 2), clBlue);
  EXPECT_EQ(target.Pixel(12, 12), clRed);
  EXPECT_EQ(target.Pixel(17, 17), clBlue);
  EXPECT_EQ(target.Pixel(17, 12), clWhite);
}

// A DIB read back by Qt's BMP reader after the 14-byte file header is put in front.
QImage ReadDIB(const std::vector<uint8_t>& dib) {
  QByteArray file;
  const uint32_t size = static_cast<uint32_t>(14 + dib.size());
  const uint32_t offset = 14 + 40;
  file.append("BM");
  for (int i = 0; i < 4; ++i) file.append(static_cast<char>(size >> (8 * i)));
  file.append(4, '\0');
  for (int i = 0; i < 4; ++i) file.append(static_cast<char>(offset >> (8 * i)));
  file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
  QBuffer buffer(&file);
  QImageReader reader(&buffer, "bmp");
  return reader.read();
}

TEST(BitmapToDIB, QtsBmpReaderDecodesTheSamePixels) {
  for (const auto& [w, h] : {std::pair{3, 2}, std::pair{5, 3}, std::pair{1, 1}, std::pair{7, 4}}) {
    TBitmap bitmap(w, h);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) bitmap.SetPixel(x, y, RGBColor(40 * x + 1, 60 * y + 2, 17 * (x + y) + 3));
    }
    const QImage image = ReadDIB(BitmapToDIB(bitmap));
    ASSERT_FALSE(image.isNull()) << w << "x" << h;
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const QRgb p = image.pixel(x, y);
        EXPECT_EQ(RGBColor(qRed(p), qGreen(p), qBlue(p)), bitmap.Pixel(x, y)) << w << "x" << h << " at " << x << "," << y;
      }
    }
  }
}

// The coloured dashes along row y between x0 and x1: runs of Color.
int32_t CountRuns(const TBitmap& bitmap, int32_t y, int32_t x0, int32_t x1, TColor color) {
  int32_t runs = 0;
  bool inside = false;
  for (int32_t x = x0; x <= x1; ++x) {
    const bool on = bitmap.Pixel(x, y) == color;
    if (on && !inside) ++runs;
    inside = on;
  }
  return runs;
}

TEST(DrawDashedLine, PaintedDashesCountAsTheirLengthGives) {
  struct TCase {
    double Scale, Width;
    int32_t Length;
    int32_t Dashes;
  };
  // Dashes of d = rnd(5·Scale) with gaps of d: a line of L pixels holds ceil(L / 2d).
  const TCase cases[] = {
      {1, 5, 100, 10},   // core 3, d = 5
      {2, 5, 100, 5},    // core 8, d = 10
      {1, 5, 95, 10},
      {1, 5, 91, 10},
      {1, 8, 200, 20},
      {1.5, 6, 160, 10},  // w = 9, core 7, d = 8
  };
  for (const TCase& c : cases) {
    TBitmap bitmap(260, 60);
    {
      TQtCanvas canvas(bitmap);
      DrawDashedLine(canvas, {20, 30}, {20 + c.Length, 30}, clBlue, c.Scale, c.Width);
    }
    // Along the middle of the core: white gaps between blue dashes, blue beyond both
    // ends only where the outer line's round caps reach.
    EXPECT_EQ(CountRuns(bitmap, 30, 20, 20 + c.Length - 1, clBlue), c.Dashes) << c.Scale << " " << c.Width << " "
                                                                               << c.Length;
    EXPECT_EQ(bitmap.Pixel(20 + c.Length / 2, 30 - static_cast<int32_t>(std::lrint(c.Width * c.Scale)) / 2 - 1),
              clWhite);
  }
}

// A viewport that paints with Qt on its own image, so that the symbol is seen.
class TPaintingViewport : public TNavoTestViewport {
 public:
  TPaintingViewport(int32_t w, int32_t h) : TNavoTestViewport(w, h), FCanvas(Image()) {}
  TCanvas& DrawingCanvas() override { return FCanvas; }

 private:
  TQtCanvas FCanvas;
};

TEST(DrawCOGSymbol, BlackUpperLeftAndLowerRightQuarters) {
  TPaintingViewport viewport(100, 100);
  viewport.View = fvPlan;
  viewport.Scale = 10;
  viewport.Origin = {0, 100};
  DrawCOGSymbol(viewport, {5, 5, 0}, "G", clRed, 19);  // at (50, 50), r = 20
  const TBitmap& image = viewport.Image();
  EXPECT_EQ(image.Pixel(42, 42), clBlack);   // upper left
  EXPECT_EQ(image.Pixel(58, 58), clBlack);   // lower right
  EXPECT_EQ(image.Pixel(58, 42), clWhite);   // upper right
  EXPECT_EQ(image.Pixel(42, 58), clWhite);   // lower left
  EXPECT_EQ(image.Pixel(50, 30), clGray);    // the outline at the top
  EXPECT_EQ(image.Pixel(50, 25), clWhite);   // outside the circle
  int red = 0;                               // the label right of the circle
  for (int32_t y = 50; y < 70; ++y) {
    for (int32_t x = 90; x < 100; ++x) {
      const TColor p = image.Pixel(x, y);
      red += RedOf(p) > 150 && GreenOf(p) < 128 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 5);
}

// A sheet of the view marks' drawings: the gradient runs from its top colour to white,
// every line is dashed in its colour, and every centre-of-gravity symbol is drawn with its
// red label; saved for a person to look at as view_marks.png in the build folder, and
// view_marks_x3.png enlarged.
TEST(ViewMarksSheet, WritesAPngOfDashesGradientAndCentreOfGravitySymbols) {
  TPaintingViewport viewport(480, 300);
  viewport.View = fvPlan;
  viewport.Origin = {0, 300};
  TCanvas& canvas = viewport.DrawingCanvas();
  FillGradientRect(canvas, {0, 0, 480, 40}, RGBColor(12, 42, 76), clWhite);
  struct TLine {
    double Scale, Width;
    TColor Color;
  };
  const TLine lines[] = {{1, 1, clBlue}, {1, 3, clRed}, {1, 5, clBlue}, {2, 5, RGBColor(0, 128, 0)}, {1.5, 8, clBlack}};
  int32_t y = 60;
  for (const TLine& line : lines) {
    DrawDashedLine(canvas, {20, y}, {300, y}, line.Color, line.Scale, line.Width);
    y += 25;
  }
  const TPoint zigzag[] = {{330, 60}, {380, 120}, {430, 60}, {460, 180}};
  DrawDashedPolyline(canvas, zigzag, clRed, 1, 5);
  int32_t x = 40;
  for (float zoom : {0.5f, 1.0f, 2.0f, 4.0f}) {
    viewport.ZoomFactor = zoom;
    DrawCOGSymbol(viewport, {static_cast<float>(x) / zoom, 50 / zoom, 0}, "COG", clRed, 6);
    x += 110;
  }
  const TBitmap& image = viewport.Image();
  EXPECT_EQ(image.Pixel(240, 0), RGBColor(12, 42, 76));
  const TColor foot = image.Pixel(240, 39);
  EXPECT_TRUE(RedOf(foot) > 240 && GreenOf(foot) > 240 && BlueOf(foot) > 240) << std::hex << foot;
  y = 60;
  for (const TLine& line : lines) {
    EXPECT_GE(CountRuns(image, y, 20, 300, line.Color), 3) << "the line at y " << y << " is dashed";
    y += 25;
  }
  x = 40;
  for (int symbol = 0; symbol < 4; ++symbol, x += 110) {
    int red = 0, black = 0;
    for (int32_t py = 200; py < 300; ++py)
      for (int32_t px = std::max(0, x - 50); px < std::min(480, x + 60); ++px) {
        const TColor p = image.Pixel(px, py);
        red += RedOf(p) > 150 && GreenOf(p) < 128 && BlueOf(p) < 128 ? 1 : 0;
        black += p == clBlack ? 1 : 0;
      }
    EXPECT_GT(red, 5) << "the label of symbol " << symbol;
    EXPECT_GT(black, 5) << "the black quarters of symbol " << symbol;
  }
  const std::string path = std::string(NAVO_BINARY_DIR) + "/view_marks.png";
  const QImage sheet = BitmapImage(viewport.Image());
  ASSERT_TRUE(sheet.save(QString::fromStdString(path), "PNG"));
  // Three times larger without smoothing, to see single pixels.
  const std::string enlarged = std::string(NAVO_BINARY_DIR) + "/view_marks_x3.png";
  ASSERT_TRUE(sheet.scaled(sheet.size() * 3).save(QString::fromStdString(enlarged), "PNG"));
  const QImage back(QString::fromStdString(path));
  EXPECT_EQ(back.width(), 480);
  EXPECT_EQ(back.height(), 300);
}

}  // namespace
}  // namespace navo

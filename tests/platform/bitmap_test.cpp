// The suite's pixel buffer and the plain state of pens, brushes and fonts.
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace navo {
namespace {

// A row of 3 pixels takes 3 * 4 = 12 bytes with no padding, and pixel 1 starts at byte 4.
TEST(Bitmap, PixelsAreBGRXRowsTopDown) {
  TBitmap bitmap(3, 2);
  EXPECT_EQ(bitmap.BytesPerLine(), 12);
  EXPECT_EQ(bitmap.Pixel(2, 1), clWhite);  // new pixels are white
  bitmap.SetPixel(1, 0, RGBColor(10, 20, 30));
  const uint8_t* row = bitmap.ScanLine(0);
  EXPECT_EQ(row[4], 30);  // B
  EXPECT_EQ(row[5], 20);  // G
  EXPECT_EQ(row[6], 10);  // R
  EXPECT_EQ(row[7], 0xFF);
  // Writing bytes through a row shows in Pixel.
  uint8_t* last = bitmap.ScanLine(1);
  last[8] = 1;
  last[9] = 2;
  last[10] = 3;
  EXPECT_EQ(bitmap.Pixel(2, 1), RGBColor(3, 2, 1));
  // A positive distance of one row length means that row 1 directly follows row 0 in memory.
  EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), 12);
  EXPECT_EQ(bitmap.Bits(), bitmap.ScanLine(0));
}

TEST(Bitmap, OutsidePixelsReadBlackAndIgnoreWrites) {
  TBitmap bitmap(2, 2);
  const TBitmap before = bitmap;
  // One step past each edge. The whole bitmap is compared afterwards because a write at (2, 0)
  // without a range check would land on pixel (0, 1).
  for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
    EXPECT_EQ(bitmap.Pixel(x, y), clBlack);
    bitmap.SetPixel(x, y, clRed);
  }
  EXPECT_TRUE(bitmap == before);
  bitmap.SetPixel(0, 0, clBtnFace);  // system colours resolve
  EXPECT_EQ(bitmap.Pixel(0, 0), RGBColor(240, 240, 240));
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndEmptiesOnZeroOrNegative) {
  TBitmap bitmap(2, 2);
  bitmap.Fill(clRed);
  bitmap.SetSize(3, 1);
  EXPECT_EQ(bitmap.Pixel(1, 0), clRed);
  EXPECT_EQ(bitmap.Pixel(2, 0), clWhite);
  // One side of zero or less empties the bitmap altogether: the other side drops to 0 too and no
  // pixel memory is left. The constructor follows the same rule.
  for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}, std::pair{3, -1}}) {
    TBitmap b(4, 4);
    b.SetSize(w, h);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_EQ(b.Bits(), nullptr);
    EXPECT_TRUE(TBitmap(w, h).Empty());
  }
}

// Setting a colour changes the style only if the brush was clear, so the order of the two setters
// matters.
TEST(CanvasState, BrushColourMakesAClearBrushSolid) {
  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clRed);
  EXPECT_EQ(brush.Style(), bsSolid);
  brush.SetStyle(bsCross);
  brush.SetColor(clBlue);
  EXPECT_EQ(brush.Style(), bsCross);  // other styles stay
}

TEST(CanvasState, FontSizeAndPixelHeight) {
  struct TCase {
    int32_t Points, PixelsPerInch, Height;
  };
  // Height is points * pixels per inch / 72, rounded to nearest: 8 * 96 / 72 = 10.67 gives 11, and
  // 7 * 96 / 72 = 9.33 gives 9. Zero or negative points end at the minimum of 1 pixel, from which
  // the size is not read back.
  const TCase cases[] = {{8, 96, 11}, {10, 96, 13}, {12, 96, 16}, {7, 96, 9}, {10, 600, 83}, {0, 96, 1}, {-4, 96, 1}};
  for (const TCase& c : cases) {
    TFont font;
    font.SetPixelsPerInch(c.PixelsPerInch);
    font.SetSize(c.Points);
    EXPECT_EQ(font.Height(), c.Height) << c.Points << " at " << c.PixelsPerInch;
    if (c.Points > 0) {
      EXPECT_EQ(font.Size(), c.Points);
    }
  }
  TFont font;
  font.SetSize(10);
  // Changing the resolution after the size keeps the points and recomputes the height: 10 * 300 /
  // 72 = 41.67, so 42.
  font.SetPixelsPerInch(300);  // a printer: the same points, more pixels
  EXPECT_EQ(font.Size(), 10);
  EXPECT_EQ(font.Height(), 42);
}

// Each channel is start + (end - start) * row / rows, so the last row, 3 of 4, stops at 191 and
// never reaches the end colour.
TEST(CanvasState, GradientRowsStartAtTheFirstColourAndStopOneStepShort) {
  EXPECT_EQ(GradientColor(clBlack, clWhite, 0, 4), clBlack);
  EXPECT_EQ(GradientColor(clBlack, clWhite, 1, 4), RGBColor(63, 63, 63));
  EXPECT_EQ(GradientColor(clBlack, clWhite, 3, 4), RGBColor(191, 191, 191));
  // 255 * 3 / 4 = 191.25 drops its fraction before it is subtracted, so 255 - 191 = 64; rounding
  // the result down would give 63.
  EXPECT_EQ(GradientColor(clWhite, clBlack, 3, 4), RGBColor(64, 64, 64));  // truncated towards the start
  EXPECT_EQ(GradientColor(RGBColor(0, 100, 200), RGBColor(200, 100, 0), 1, 2), RGBColor(100, 100, 100));
  EXPECT_EQ(GradientColor(clRed, clBlue, 0, 0), clRed);  // no rows: the start colour
}

}  // namespace
}  // namespace navo

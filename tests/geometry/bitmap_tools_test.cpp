// Bitmap utilities: the packed device-independent image, rotation, resizing, and the
// gradient and printing calls on a canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>
#include <set>

#include "geometry/bitmap_tools.h"
#include "platform/recording_canvas.h"

namespace navo {
namespace {

// A bitmap whose every pixel has its own colour, so permutations show.
TBitmap NumberedBitmap(int32_t width, int32_t height) {
  TBitmap bitmap(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // Red and green carry x + 1 and y + 1, which keeps the colours distinct while both stay below
    // 256; the largest bitmap in these tests is 100 by 50.
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixel(x, y, RGBColor(x + 1, y + 1, (x * 7 + y * 13) & 0xFF));
  }
  return bitmap;
}

// Reads four bytes, lowest first, without a bounds check, so the caller makes sure that at + 3
// lies inside. The top byte is widened to unsigned before the shift, because shifting it as an int
// could reach the sign bit.
uint32_t LE32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(BitmapToDIB, HeaderRowsBottomUpAndPadding) {
  struct TCase {
    int32_t Width, Height;
    size_t RowBytes;
  };
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and become 12, 5 take 15
  // and become 16, 4 fill 12 exactly, and 1 takes 3 and becomes 4.
  for (const TCase c : {TCase{3, 2, 12}, TCase{5, 3, 16}, TCase{4, 1, 12}, TCase{1, 1, 4}}) {
    const TBitmap bitmap = NumberedBitmap(c.Width, c.Height);
    const std::vector<uint8_t> dib = BitmapToDIB(bitmap);
    // Stops here on a wrong size, since the reads below index straight into the bytes. The 40 is
    // the length of the header.
    ASSERT_EQ(dib.size(), 40 + c.RowBytes * c.Height) << c.Width << "x" << c.Height;
    EXPECT_EQ(LE32(dib, 0), 40u);
    EXPECT_EQ(LE32(dib, 4), static_cast<uint32_t>(c.Width));
    // A positive height in this header means that the rows are stored from the bottom up.
    EXPECT_EQ(LE32(dib, 8), static_cast<uint32_t>(c.Height));
    // One plane, then 24 bits per pixel, both as 16-bit fields; the 0 after them means
    // uncompressed.
    EXPECT_EQ(dib[12] | dib[13] << 8, 1);
    EXPECT_EQ(dib[14] | dib[15] << 8, 24);
    EXPECT_EQ(LE32(dib, 16), 0u);
    EXPECT_EQ(LE32(dib, 20), c.RowBytes * c.Height);
    for (int32_t y = 0; y < c.Height; ++y) {
      // The top row of the picture comes last. In the 3 by 2 case y = 0 starts at byte 40 + 12 =
      // 52 and y = 1 at byte 40.
      const size_t row = 40 + c.RowBytes * static_cast<size_t>(c.Height - 1 - y);
      for (int32_t x = 0; x < c.Width; ++x) {
        const TColor p = bitmap.Pixel(x, y);
        // The stored order is blue, green, red.
        EXPECT_EQ(dib[row + 3 * x], BlueOf(p));
        EXPECT_EQ(dib[row + 3 * x + 1], GreenOf(p));
        EXPECT_EQ(dib[row + 3 * x + 2], RedOf(p));
      }
      for (size_t pad = 3 * c.Width; pad < c.RowBytes; ++pad) EXPECT_EQ(dib[row + pad], 0) << "padding";
    }
  }
}

TEST(BitmapToDIB, EmptyBitmapGivesNoBytes) { EXPECT_TRUE(BitmapToDIB(TBitmap()).empty()); }

TEST(RotateBitmap, QuarterTurnsArePixelPermutations) {
  // The sides differ, so a turn that forgot to swap width and height would fail the size checks.
  const TBitmap original = NumberedBitmap(7, 4);
  struct TCase {
    double Angle;
    int32_t Width, Height;
    // Where source pixel (x, y) lands.
    int32_t (*X)(int32_t x, int32_t y);
    // At 90 degrees source pixel (0, 0) lands at (3 - 0, 0) = (3, 0), the top-right corner of the
    // bitmap that is now 4 wide.
    int32_t (*Y)(int32_t x, int32_t y);
  };
  // Clockwise on the screen: the top-left corner goes to the top-right at 90 degrees.
  const TCase cases[] = {
      {0, 7, 4, [](int32_t x, int32_t) { return x; }, [](int32_t, int32_t y) { return y; }},
      {90, 4, 7, [](int32_t, int32_t y) { return 3 - y; }, [](int32_t x, int32_t) { return x; }},
      {180, 7, 4, [](int32_t x, int32_t) { return 6 - x; }, [](int32_t, int32_t y) { return 3 - y; }},
      {270, 4, 7, [](int32_t, int32_t y) { return y; }, [](int32_t x, int32_t) { return 6 - x; }},
      {-90, 4, 7, [](int32_t, int32_t y) { return y; }, [](int32_t x, int32_t) { return 6 - x; }},
      {360, 7, 4, [](int32_t x, int32_t) { return x; }, [](int32_t, int32_t y) { return y; }},
  };
  for (const TCase& c : cases) {
    TBitmap turned = original;
    RotateBitmap(turned, c.Angle);
    // The size must hold before the pixels are read at their mapped places.
    ASSERT_EQ(turned.Width(), c.Width) << c.Angle;
    ASSERT_EQ(turned.Height(), c.Height) << c.Angle;
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 7; ++x) {
        EXPECT_EQ(turned.Pixel(c.X(x, y), c.Y(x, y)), original.Pixel(x, y)) << c.Angle << " at " << x << "," << y;
      }
    }
  }
}

TEST(RotateBitmap, FourQuarterTurnsGiveBackTheOriginal) {
  // Covers a larger bitmap, a tiny one, one that is a single pixel wide and a square one.
  for (const auto& [w, h] : {std::pair{100, 50}, std::pair{3, 2}, std::pair{1, 9}, std::pair{6, 6}}) {
    const TBitmap original = NumberedBitmap(w, h);
    TBitmap turned = original;
    RotateBitmap(turned, 90);
    EXPECT_EQ(turned.Width(), h);
    EXPECT_EQ(turned.Height(), w);
    // Three more turns after the first make a full circle. Any loss or shift of a pixel in a
    // quarter turn would show in the comparison.
    for (int i = 0; i < 3; ++i) RotateBitmap(turned, 90);
    EXPECT_TRUE(turned == original) << w << "x" << h;
  }
}

TEST(RotateBitmap, OtherAnglesGrowTheBitmapAndKeepCoveredPixels) {
  // The sine and cosine of 45 degrees are both about 0.7071, so the sides of 20 and 10 reach 14.14
  // and 7.07 along each axis, rounded to 14 and 7. The width then spans -7 to 14 and the height 0
  // to 21, which gives 21 for both.
  TBitmap bitmap(20, 10);
  bitmap.Fill(clRed);
  RotateBitmap(bitmap, 45);
  // Corners: x in {0, 14, 7, −7}, y in {0, 14, 7, 21}.
  EXPECT_EQ(bitmap.Width(), 21);
  EXPECT_EQ(bitmap.Height(), 21);
  EXPECT_EQ(bitmap.Pixel(10, 10), clRed);
  EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);  // outside the turned source
}

TEST(RotateBitmap, EmptyBitmapOrAngleThatIsNoNumberChangesNothing) {
  TBitmap empty;
  RotateBitmap(empty, 90);
  EXPECT_TRUE(empty.Empty());
  // A negative width already makes an empty bitmap, and the rotation must leave it so.
  TBitmap negative(-3, 5);
  RotateBitmap(negative, 30);
  EXPECT_TRUE(negative.Empty());
  const TBitmap original = NumberedBitmap(3, 2);
  TBitmap bitmap = original;
  // NaN and infinity have no usable sine or cosine, so no new size could be worked out from them.
  RotateBitmap(bitmap, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(bitmap == original);
  RotateBitmap(bitmap, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(bitmap == original);
}

TEST(ResizeBitmap, GivesTheRequestedSize) {
  const TBitmap source = NumberedBitmap(10, 6);
  // The unchanged size, an exact half, an enlargement by uneven factors, a single pixel, and one
  // side shrinking while the other grows.
  for (const auto& [w, h] : {std::pair{10, 6}, std::pair{5, 3}, std::pair{23, 17}, std::pair{1, 1}, std::pair{3, 40}}) {
    const TBitmap resized = ResizeBitmap(source, w, h);
    EXPECT_EQ(resized.Width(), w);
    EXPECT_EQ(resized.Height(), h);
  }
  EXPECT_TRUE(ResizeBitmap(source, 10, 6) == source);  // same size: the same pixels
}

TEST(ResizeBitmap, HalftoneAveragesWhatEachPixelCovers) {
  TBitmap source(2, 1);
  source.SetPixel(0, 0, RGBColor(0, 100, 200));
  source.SetPixel(1, 0, RGBColor(100, 200, 0));
  // Both source pixels count equally: (0 + 100) / 2 = 50, (100 + 200) / 2 = 150 and (200 + 0) / 2
  // = 100.
  EXPECT_EQ(ResizeBitmap(source, 1, 1).Pixel(0, 0), RGBColor(50, 150, 100));
  // Three target pixels over two: the middle one covers half of each.
  const TBitmap three = ResizeBitmap(source, 3, 1);
  // A target pixel spans two thirds of a source pixel. The first lies wholly in the left one, the
  // middle runs from 2/3 to 4/3 and takes one third from each side, and the last lies wholly in
  // the right one.
  EXPECT_EQ(three.Pixel(0, 0), RGBColor(0, 100, 200));
  EXPECT_EQ(three.Pixel(1, 0), RGBColor(50, 150, 100));
  EXPECT_EQ(three.Pixel(2, 0), RGBColor(100, 200, 0));
  TBitmap plain(7, 5);
  plain.Fill(RGBColor(12, 34, 56));
  // Shrinks across and grows down at once. On a single colour the averaging must give that colour
  // back exactly, so weights that do not add up to one would show.
  const TBitmap scaled = ResizeBitmap(plain, 3, 11);
  for (int32_t y = 0; y < 11; ++y) {
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(scaled.Pixel(x, y), RGBColor(12, 34, 56));
  }
}

TEST(ResizeBitmap, ZeroOrNegativeSizeOrEmptySourceGivesAnEmptyBitmap) {
  const TBitmap source = NumberedBitmap(4, 4);
  EXPECT_TRUE(ResizeBitmap(source, 0, 5).Empty());
  EXPECT_TRUE(ResizeBitmap(source, 5, 0).Empty());
  EXPECT_TRUE(ResizeBitmap(source, -2, 5).Empty());
  EXPECT_TRUE(ResizeBitmap(TBitmap(), 5, 5).Empty());
}

TEST(FillGradientRect, HandsTheResolvedColoursToTheCanvas) {
  TRecordingCanvas canvas(100, 100);
  // The system colour clBtnFace has to be resolved before the call reaches the canvas, which is
  // why the record below holds the plain grey 240, 240, 240.
  FillGradientRect(canvas, {10, 20, 30, 60}, clBtnFace, RGBColor(0, 0, 255));
  FillGradientRect(canvas, {10, 20, 10, 60}, clRed, clBlue);  // no width: nothing
  // A single record also proves that the rectangle whose left and right are both 10 drew nothing.
  ASSERT_EQ(canvas.Records.size(), 1u);
  const TCanvasRecord& r = canvas.Records[0];
  EXPECT_EQ(r.Call, TCanvasCall::GradientFill);
  EXPECT_EQ(r.Points, (std::vector<TPoint>{{10, 20}, {30, 60}}));
  EXPECT_EQ(r.Color, RGBColor(240, 240, 240));
  EXPECT_EQ(r.Color2, RGBColor(0, 0, 255));
  EXPECT_TRUE(r.Vertical);
  // The rows the canvas then paints: first the top colour, last one step short.
  EXPECT_EQ(GradientColor(r.Color, r.Color2, 0, 40), RGBColor(240, 240, 240));
  // The rectangle is 60 - 20 = 40 rows high, so row 39 is the last. Red and green fall to 240 -
  // 240·39/40 = 6, and blue reaches 254.625, cut to 254.
  EXPECT_EQ(GradientColor(r.Color, r.Color2, 39, 40), RGBColor(6, 6, 254));  // 240 + 15·39/40
}

TEST(PrintBitmap, StretchesTheWholeBitmapIntoTheRectangle) {
  TRecordingCanvas printer(5000, 7000);
  const TBitmap bitmap = NumberedBitmap(30, 20);
  // The last two arguments are a width and a height, not a corner: 100 + 3000 = 3100 and 200 +
  // 2000 = 2200 give the far corner checked below.
  PrintBitmap(printer, bitmap, 100, 200, 3000, 2000);
  PrintBitmap(printer, TBitmap(), 0, 0, 10, 10);  // nothing to print
  ASSERT_EQ(printer.Records.size(), 1u);
  EXPECT_EQ(printer.Records[0].Call, TCanvasCall::StretchDraw);
  EXPECT_EQ(printer.Records[0].Points, (std::vector<TPoint>{{100, 200}, {3100, 2200}}));
  // The recorded source size is that of the full bitmap, so nothing was cropped before stretching.
  EXPECT_EQ(printer.Records[0].BitmapSize, (TSize{30, 20}));
}

}  // namespace
}  // namespace navo

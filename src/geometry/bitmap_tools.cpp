/*
 * Converts and redraws bitmaps whose scan lines hold four bytes per pixel, blue, green and red
 * first. Resizing averages the source by covered area, with one table of weights per direction,
 * while rotation goes backwards from each new pixel to the source pixel under it. Both build a new
 * bitmap and leave the fourth byte of its pixels as the constructor set it. Painting and printing
 * are left to the canvas once empty input is sorted out.
 */
#include "geometry/bitmap_tools.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"

namespace navo {

namespace {

// Writes byte by byte, lowest first, so the result does not depend on the machine's byte order.
// The caller makes sure that out already reaches past the last byte written.
void PutLE16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutLE32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> BitmapToDIB(const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return {};
  constexpr size_t kInfoHeaderSize = 40;
  const int32_t width = Bitmap.Width();
  const int32_t height = Bitmap.Height();
  // DIB rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes (15 + 3) &
  // ~3 = 16, width 4 needs 12 and stays at 12.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  const size_t imageBytes = rowBytes * static_cast<size_t>(height);
  // Zero-initialised, so the row padding is zero.
  std::vector<uint8_t> dib;
  try {
    dib.assign(kInfoHeaderSize + imageBytes, 0);
  } catch (const std::bad_alloc&) {
    throw TNavoGeometryError(GetUserString(5923));
  }
  // The header fields from offset 24 on (resolution and palette counts) are not written and keep
  // the zeros of the assign.
  PutLE32(dib, 0, kInfoHeaderSize);
  PutLE32(dib, 4, static_cast<uint32_t>(width));
  PutLE32(dib, 8, static_cast<uint32_t>(height));  // positive: rows bottom-up
  PutLE16(dib, 12, 1);                             // planes
  PutLE16(dib, 14, 24);                            // bits per pixel
  PutLE32(dib, 16, 0);                             // uncompressed RGB
  PutLE32(dib, 20, static_cast<uint32_t>(imageBytes));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* source = Bitmap.ScanLine(y);
    // The height in the header is positive, so source row 0 goes to the last row of the image;
    // without this flip the picture would stand on its head.
    uint8_t* target = dib.data() + kInfoHeaderSize + rowBytes * static_cast<size_t>(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      target[3 * x] = source[4 * x];          // B
      target[3 * x + 1] = source[4 * x + 1];  // G
      target[3 * x + 2] = source[4 * x + 2];  // R
    }
  }
  return dib;
}

void FillGradientRect(TCanvas& Canvas, const TRect& Rect, TColor TopColor, TColor BottomColor) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  Canvas.GradientFill(Rect, ColorToRGB(TopColor), ColorToRGB(BottomColor), true);
}

void PrintBitmap(TCanvas& PrinterCanvas, const TBitmap& Bitmap, int32_t X, int32_t Y, int32_t Width,
                 int32_t Height) {
  if (Bitmap.Empty()) return;
  PrinterCanvas.StretchDraw({X, Y, X + Width, Y + Height}, Bitmap);
}

namespace {

// Halftone resampling of one direction: each target cell averages the source cells it
// covers, weighted by how much of each it covers.
struct TSpan {
  // Weights[k] belongs to source cell First + k.
  int32_t First = 0;
  std::vector<double> Weights;
};

// Both sizes must be above 0. From 5 cells to 2 the ratio is 2.5: target 0 covers 0 to 2.5, so
// cells 0, 1 and 2 weigh 1, 1 and 0.5, which become 0.4, 0.4 and 0.2. From 2 cells to 4 the ratio
// is 0.5 and each target lies within one source cell, which gets weight 1, so enlarging repeats
// pixels and does not blend them.
std::vector<TSpan> AreaSpans(int32_t sourceSize, int32_t targetSize) {
  std::vector<TSpan> spans(static_cast<size_t>(targetSize));
  const double ratio = static_cast<double>(sourceSize) / targetSize;
  for (int32_t t = 0; t < targetSize; ++t) {
    const double from = t * ratio;
    const double to = (t + 1) * ratio;
    TSpan& span = spans[static_cast<size_t>(t)];
    span.First = std::min(static_cast<int32_t>(std::floor(from)), sourceSize - 1);
    const int32_t last = std::min(static_cast<int32_t>(std::ceil(to)) - 1, sourceSize - 1);
    double total = 0.0;
    // The max lets the loop run at least once, so a span has a weight even if rounding puts last
    // before First.
    for (int32_t s = span.First; s <= std::max(span.First, last); ++s) {
      const double w = std::max(0.0, std::min<double>(s + 1, to) - std::max<double>(s, from));
      span.Weights.push_back(w);
      total += w;
    }
    // Avoids dividing by zero below: a span that covers nothing measurable takes its first cell
    // whole.
    if (total <= 0.0) {
      span.Weights.assign(1, 1.0);
      total = 1.0;
    }
    // The weights of a span add up to 1, so an area of one colour keeps that colour.
    for (double& w : span.Weights) w /= total;
  }
  return spans;
}

}  // namespace

// Working in two passes costs each pixel the sum of its column and row weights instead of their
// product. The values stay doubles in between, so they are rounded once, at the end.
TBitmap ResizeBitmap(const TBitmap& Bitmap, int32_t Width, int32_t Height) {
  if (Bitmap.Empty() || Width <= 0 || Height <= 0) return {};
  const int32_t sw = Bitmap.Width();
  const int32_t sh = Bitmap.Height();
  const std::vector<TSpan> columns = AreaSpans(sw, Width);
  const std::vector<TSpan> rows = AreaSpans(sh, Height);
  // Horizontal pass into B, G, R rows of doubles, then the vertical pass.
  std::vector<double> across(static_cast<size_t>(Width) * sh * 3, 0.0);
  for (int32_t y = 0; y < sh; ++y) {
    const uint8_t* source = Bitmap.ScanLine(y);
    for (int32_t x = 0; x < Width; ++x) {
      const TSpan& span = columns[static_cast<size_t>(x)];
      double* cell = &across[(static_cast<size_t>(y) * Width + x) * 3];
      for (size_t k = 0; k < span.Weights.size(); ++k) {
        const uint8_t* p = source + 4 * (span.First + static_cast<int32_t>(k));
        for (int c = 0; c < 3; ++c) cell[c] += span.Weights[k] * p[c];
      }
    }
  }
  TBitmap result(Width, Height);
  for (int32_t y = 0; y < Height; ++y) {
    const TSpan& span = rows[static_cast<size_t>(y)];
    uint8_t* target = result.ScanLine(y);
    for (int32_t x = 0; x < Width; ++x) {
      double sum[3] = {0.0, 0.0, 0.0};
      for (size_t k = 0; k < span.Weights.size(); ++k) {
        const double* cell = &across[(static_cast<size_t>(span.First + static_cast<int32_t>(k)) * Width + x) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += span.Weights[k] * cell[c];
      }
      for (int c = 0; c < 3; ++c) {
        target[4 * x + c] = static_cast<uint8_t>(std::clamp(std::nearbyint(sum[c]), 0.0, 255.0));
      }
    }
  }
  return result;
}

// With rows counted downwards, a positive Angle in degrees turns the picture clockwise about its
// top left corner, and the bitmap takes the size of the turned picture's bounding box.
void RotateBitmap(TBitmap& Bitmap, double Angle) {
  if (Bitmap.Empty() || !std::isfinite(Angle)) return;
  const long double a = Angle * 0.017453292519943295769L;
  const long double s = std::sin(a);
  const long double c = std::cos(a);
  const long double w = Bitmap.Width();
  const long double h = Bitmap.Height();
  auto rnd = [](long double v) { return static_cast<int64_t>(std::nearbyint(v)); };
  // The four corners after the turn. The two lists do not name the corners in the same order,
  // which is harmless because only their extremes are used. A 4 by 2 bitmap at 90 degrees gives x
  // from -2 to 0 and y from 0 to 4, so the result is 2 by 4.
  const int64_t xs[4] = {0, rnd(w * c), rnd(w * c - h * s), rnd(-h * s)};
  const int64_t ys[4] = {0, rnd(w * s), rnd(h * c), rnd(h * c + w * s)};
  const int64_t minX = *std::min_element(xs, xs + 4);
  const int64_t maxX = *std::max_element(xs, xs + 4);
  const int64_t minY = *std::min_element(ys, ys + 4);
  const int64_t maxY = *std::max_element(ys, ys + 4);
  TBitmap rotated(static_cast<int32_t>(maxX - minX), static_cast<int32_t>(maxY - minY));
  if (rotated.Empty()) {
    Bitmap = std::move(rotated);
    return;
  }
  for (int32_t y = 0; y < rotated.Height(); ++y) {
    uint8_t* target = rotated.ScanLine(y);
    // The centre of the new pixel, turned back into the source.
    const long double v = y + minY + 0.5L;
    for (int32_t x = 0; x < rotated.Width(); ++x) {
      const long double u = x + minX + 0.5L;
      // The inverse turn. In the 4 by 2 example new pixel (0, 0) has u = -1.5 and v = 0.5, which
      // gives column 0 and row 1, the bottom left source pixel. The half-pixel offset keeps such
      // values away from whole numbers, where a cosine that is not exactly 0 could tip floor to
      // the neighbour.
      const long double column = std::floor(u * c + v * s);
      const long double row = std::floor(v * c - u * s);
      // Corners of the box outside the turned picture keep the new bitmap's initial content.
      if (column < 0 || row < 0 || column >= w || row >= h) continue;
      const uint8_t* source = Bitmap.ScanLine(static_cast<int32_t>(row)) + 4 * static_cast<int32_t>(column);
      std::copy_n(source, 3, target + 4 * x);
    }
  }
  Bitmap = std::move(rotated);
}

}  // namespace navo

/*
 * Keeps the pixel store in step with the bitmap's size and turns colours into stored words. Every
 * colour written here goes through PackedPixel, which resolves system colours and sets the X byte
 * to 0xFF; Pixel takes the same word apart again. Rows lie one after another, so pixel (x, y) is
 * word y * FWidth + x.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace navo {

static_assert(std::endian::native == std::endian::little, "pixels are stored as B, G, R, X bytes");

uint32_t TBitmap::PackedPixel(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return 0xFF000000u | (static_cast<uint32_t>(RedOf(rgb)) << 16) | (static_cast<uint32_t>(GreenOf(rgb)) << 8) |
         static_cast<uint32_t>(BlueOf(rgb));
}

TBitmap::TBitmap(int32_t Width, int32_t Height) { SetSize(Width, Height); }

void TBitmap::SetSize(int32_t Width, int32_t Height) {
  if (Width <= 0 || Height <= 0) {
    FWidth = FHeight = 0;
    FPixels.clear();
    FPixels.shrink_to_fit();
    return;
  }
  if (Width == FWidth && Height == FHeight) return;
  // Both factors are widened first, so the product does not overflow 32 bits. A row's start
  // depends on the width, hence the row-by-row copy: growing from 2 to 3 wide moves row 1 from
  // word 2 to word 3.
  std::vector<uint32_t> pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height), PackedPixel(kNewPixelColor));
  const int32_t keepWidth = std::min(Width, FWidth);
  const int32_t keepHeight = std::min(Height, FHeight);
  for (int32_t y = 0; y < keepHeight; ++y) {
    std::copy_n(FPixels.begin() + static_cast<std::ptrdiff_t>(y) * FWidth, keepWidth,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * Width);
  }
  FPixels = std::move(pixels);
  FWidth = Width;
  FHeight = Height;
}

TColor TBitmap::Pixel(int32_t x, int32_t y) const {
  if (!Contains(x, y)) return clBlack;
  const uint32_t p = FPixels[static_cast<size_t>(y) * FWidth + x];
  return RGBColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void TBitmap::SetPixel(int32_t x, int32_t y, TColor Color) {
  if (!Contains(x, y)) return;
  FPixels[static_cast<size_t>(y) * FWidth + x] = PackedPixel(Color);
}

void TBitmap::Fill(TColor Color) { std::fill(FPixels.begin(), FPixels.end(), PackedPixel(Color)); }

}  // namespace navo

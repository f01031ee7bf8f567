// The suite's own pixel buffer: renderers and bitmap routines write its pixels
// directly, and the Qt canvas paints on it without a copy.
//
// Every pixel takes 32 bits, bytes B, G, R, X in memory (X is always 0xFF), rows top
// to bottom without padding; a row therefore starts every 4·Width bytes and stays
// 4-byte aligned. Formats that want 24-bit rows (device-independent bitmaps) convert
// where they are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/colors.h"
#include "platform/screen_types.h"

namespace navo {

class TBitmap {
 public:
  static constexpr int32_t kBytesPerPixel = 4;
  // New pixels are white, as a freshly made bitmap of the platform is.
  static constexpr TColor kNewPixelColor = clWhite;

  TBitmap() = default;
  // A bitmap of Width × Height white pixels; a size of 0 or below gives an empty bitmap.
  TBitmap(int32_t Width, int32_t Height);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
  // Changes the size, keeping the pixels that stay inside it; new pixels are white. A
  // size of 0 or below in either direction leaves an empty bitmap of size 0 × 0.
  void SetSize(int32_t Width, int32_t Height);

  int32_t BytesPerLine() const { return FWidth * kBytesPerPixel; }
  // Row y as 4·Width bytes B, G, R, X; y must lie in 0 .. Height − 1.
  uint8_t* ScanLine(int32_t y) { return reinterpret_cast<uint8_t*>(FPixels.data() + static_cast<std::size_t>(y) * FWidth); }
  const uint8_t* ScanLine(int32_t y) const {
    return reinterpret_cast<const uint8_t*>(FPixels.data() + static_cast<std::size_t>(y) * FWidth);
  }
  // All rows, the first one at the top (null for an empty bitmap).
  uint8_t* Bits() { return Empty() ? nullptr : reinterpret_cast<uint8_t*>(FPixels.data()); }
  const uint8_t* Bits() const { return Empty() ? nullptr : reinterpret_cast<const uint8_t*>(FPixels.data()); }

  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
  // The pixel's colour as TColor (0x00BBGGRR); outside the bitmap: black.
  TColor Pixel(int32_t x, int32_t y) const;
  // Sets a pixel (system colours resolved); outside the bitmap nothing happens.
  void SetPixel(int32_t x, int32_t y, TColor Color);
  void Fill(TColor Color);

  friend bool operator==(const TBitmap&, const TBitmap&) = default;

 private:
  // One 32-bit word per pixel, 0xFFRRGGBB: in memory on a little-endian machine the
  // bytes B, G, R, 0xFF.
  static uint32_t PackedPixel(TColor Color);

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<uint32_t> FPixels;
};

}  // namespace navo

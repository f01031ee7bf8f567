// Direct access to the rows of a 32-bit picture (bytes blue, green, red, unused per
// pixel), as the renderer writes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace navo {

struct TNavoPixelRows {
  uint8_t* Bits = nullptr;  // first byte of row 0
  std::ptrdiff_t Stride = 0;  // bytes from one row to the next
  int32_t Width = 0;
  int32_t Height = 0;

  uint32_t* Row(int32_t Y) const { return reinterpret_cast<uint32_t*>(Bits + Y * Stride); }
  bool Contains(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
};

// A pixel as a 32-bit value: blue in the low byte, then green and red; the unused byte
// is set so that the picture is opaque wherever it is shown.
inline constexpr uint32_t PackPixel(uint32_t R, uint32_t G, uint32_t B) {
  return 0xFF000000u | (R << 16) | (G << 8) | B;
}
inline constexpr uint8_t PixelRed(uint32_t Pixel) { return static_cast<uint8_t>(Pixel >> 16); }
inline constexpr uint8_t PixelGreen(uint32_t Pixel) { return static_cast<uint8_t>(Pixel >> 8); }
inline constexpr uint8_t PixelBlue(uint32_t Pixel) { return static_cast<uint8_t>(Pixel); }

}  // namespace navo

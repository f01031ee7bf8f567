/*
 * WalkLine chooses the pixels and the two functions supply what happens at each. DrawPixelLine
 * stores a colour; DrawDepthLine first compares an interpolated depth with the depth buffer, where
 * a larger value is nearer. WalkLine has already clipped to the size it is given, so the visitors
 * index rows unchecked.
 */
#include "render/lines.h"

#include "render/z_buffer.h"

namespace navo {

void DrawPixelLine(const TNavoPixelRows& Pixels, const TPoint& P1, const TPoint& P2, uint8_t R, uint8_t G, uint8_t B) {
  if (Pixels.Bits == nullptr) return;
  const uint32_t colour = PackPixel(R, G, B);
  WalkLine(P1, P2, Pixels.Width, Pixels.Height, [&](int64_t, int32_t x, int32_t y) { Pixels.Row(y)[x] = colour; });
}

void DrawDepthLine(const TNavoRasterTarget& Target, const TShadePoint& P1, const TShadePoint& P2, int32_t Width,
                   uint8_t R, uint8_t G, uint8_t B, bool DepthInSquare) {
  if (Target.ZBuffer == nullptr || Target.Pixels.Bits == nullptr) return;
  if (!std::isfinite(P1.Z) || !std::isfinite(P2.Z)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const TNavoPixelRows& pixels = Target.Pixels;
  // The smaller of both sizes, as each visited pixel indexes both buffers.
  const int32_t w = std::min(pixels.Width, depth.Width()), h = std::min(pixels.Height, depth.Height());
  const uint32_t colour = PackPixel(R, G, B);
  const int64_t steps = std::max(std::llabs(int64_t{P2.X} - P1.X), std::llabs(int64_t{P2.Y} - P1.Y));
  // Counts steps as WalkLine does, so that k matches: depths 0 to 8 over 4 steps give 0, 2, 4, 6.
  const float dz = steps > 0 ? (P2.Z - P1.Z) / static_cast<float>(steps) : 0.0f;
  const int32_t size = std::max(Width, 1);
  WalkLine({P1.X, P1.Y}, {P2.X, P2.Y}, w, h, [&](int64_t k, int32_t x, int32_t y) {
    const float z = P1.Z + static_cast<float>(k) * dz;
    if (!(z >= depth.Row(y)[x])) return;
    if (size < 2) {
      pixels.Row(y)[x] = colour;
      depth.Row(y)[x] = z;
      return;
    }
    // Width 3 at x = 10 covers columns 9 to 11, width 4 columns 8 to 11.
    const int32_t left = std::max(x - size / 2, 0), top = std::max(y - size / 2, 0);
    const int32_t right = std::min(x - size / 2 + size, w), bottom = std::min(y - size / 2 + size, h);
    for (int32_t row = top; row < bottom; ++row) {
      uint32_t* pixelRow = pixels.Row(row);
      float* depthRow = depth.Row(row);
      for (int32_t column = left; column < right; ++column) {
        pixelRow[column] = colour;
        if (DepthInSquare) depthRow[column] = z;
      }
    }
    depth.Row(y)[x] = z;
  });
}

}  // namespace navo

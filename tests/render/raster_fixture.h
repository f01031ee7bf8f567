// A small picture with its depth and alpha buffers for rasteriser tests.
#pragma once

#include <cstdint>
#include <vector>

#include "render/alpha_buffer.h"
#include "render/rasteriser.h"
#include "render/z_buffer.h"

namespace navo {

// Opaque triangles are painted into Picture at once, translucent ones wait in AlphaBuffer until
// Blend. Rows and Target hand out pointers into this object, so it must outlive them and stay
// where it is.
struct TRasterFixture {
  int32_t Width, Height;
  std::vector<uint32_t> Picture;
  TNavoViewportZBuffer ZBuffer;
  TNavoAlphaBuffer AlphaBuffer;

  TRasterFixture(int32_t W, int32_t H, uint32_t Background = 0xFF000000u)
      : Width(W), Height(H), Picture(static_cast<size_t>(W) * H, Background) {
    ZBuffer.Initialize(W, H, 1.0f, 0.0f);
    AlphaBuffer.Initialize(W, H);
  }
  // The second value is the row length in bytes, 4 per pixel without padding.
  TNavoPixelRows Rows() { return {reinterpret_cast<uint8_t*>(Picture.data()), Width * 4, Width, Height}; }
  TNavoRasterTarget Target() { return {Rows(), &ZBuffer, &AlphaBuffer}; }
  uint32_t At(int32_t X, int32_t Y) const { return Picture[static_cast<size_t>(Y) * Width + X]; }
  void Blend() { AlphaBuffer.Draw(Rows(), ZBuffer); }
};

inline TShadePoint Corner(int32_t X, int32_t Y, float Z = 0.5f) {
  TShadePoint p;
  p.X = X;
  p.Y = Y;
  p.Z = Z;
  return p;
}

}  // namespace navo

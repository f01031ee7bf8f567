#include "render/alpha_buffer.h"

#include <algorithm>
#include <tuple>

#include "render/z_buffer.h"

namespace navo {

void TNavoAlphaBuffer::Initialize(int32_t Width, int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) {
    Clear();
    return;
  }
  FWidth = Width;
  FHeight = Height;
  const std::size_t pixels = static_cast<std::size_t>(Width) * Height;
  FNumber.assign(pixels, 0);
  FHead.assign(pixels, -1);
  FPool.clear();
  FTouched.clear();
}

void TNavoAlphaBuffer::Clear() {
  for (int32_t index : FTouched) {
    FNumber[index] = 0;
    FHead[index] = -1;
  }
  FTouched.clear();
  FPool.clear();
}

void TNavoAlphaBuffer::AddPixelData(int32_t X, int32_t Y, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha,
                                    float Z) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  const int32_t index = Y * FWidth + X;
  const TAlphaBlendData data{R, G, B, Alpha, Z};
  if (FNumber[index] >= kMaxFragments) {
    FPool[FHead[index]].Data = data;
    return;
  }
  if (FNumber[index] == 0) FTouched.push_back(index);
  ++FNumber[index];
  FPool.push_back({data, FHead[index]});
  FHead[index] = static_cast<int32_t>(FPool.size()) - 1;
}

int32_t TNavoAlphaBuffer::FragmentCount(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  return FNumber[Y * FWidth + X];
}

std::vector<TAlphaBlendData> TNavoAlphaBuffer::Fragments(int32_t X, int32_t Y) const {
  std::vector<TAlphaBlendData> result;
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return result;
  for (int32_t i = FHead[Y * FWidth + X]; i >= 0; i = FPool[i].Next) result.push_back(FPool[i].Data);
  return result;
}

namespace {

// Far to near; fragments at equal depth are ordered by their colour, so the result
// never depends on the order in which they were drawn.
bool Farther(const TAlphaBlendData& A, const TAlphaBlendData& B) {
  return std::tie(A.zvalue, A.R, A.G, A.B, A.Alpha) < std::tie(B.zvalue, B.R, B.G, B.B, B.Alpha);
}

uint32_t BlendChannel(uint32_t Old, uint32_t Fragment, uint32_t Alpha) {
  const int32_t old = static_cast<int32_t>(Old);
  // Arithmetic shift: the fraction is rounded down also when the channel darkens.
  return static_cast<uint32_t>(old + ((static_cast<int32_t>(Fragment) - old) * static_cast<int32_t>(Alpha) >> 8));
}

}  // namespace

void TNavoAlphaBuffer::Draw(const TNavoPixelRows& Pixels, const TNavoViewportZBuffer& ZBuffer) {
  TAlphaBlendData sorted[kMaxFragments];
  for (int32_t index : FTouched) {
    const int32_t x = index % FWidth, y = index / FWidth;
    if (!Pixels.Contains(x, y) || x >= ZBuffer.Width() || y >= ZBuffer.Height()) continue;
    int32_t n = 0;
    for (int32_t i = FHead[index]; i >= 0; i = FPool[i].Next) sorted[n++] = FPool[i].Data;
    std::sort(sorted, sorted + n, Farther);
    const float depth = ZBuffer.Value(x, y);
    uint32_t& pixel = Pixels.Row(y)[x];
    uint32_t r = PixelRed(pixel), g = PixelGreen(pixel), b = PixelBlue(pixel);
    for (int32_t i = 0; i < n; ++i) {
      const TAlphaBlendData& f = sorted[i];
      // The same test the rasteriser applies when it admits the fragment.
      if (!(f.zvalue > depth + kDepthTolerance)) continue;
      r = BlendChannel(r, f.R, f.Alpha);
      g = BlendChannel(g, f.G, f.Alpha);
      b = BlendChannel(b, f.B, f.Alpha);
    }
    pixel = PackPixel(r, g, b);
  }
  Clear();
}

}  // namespace navo

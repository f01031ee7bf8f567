#include "render/z_buffer.h"

#include <algorithm>
#include <cmath>

namespace navo {

void TNavoZBuffer::Initialize(int32_t Width, int32_t Height, float ZNear, float ZFar) {
  if (!std::isfinite(ZNear) || !std::isfinite(ZFar)) ZNear = ZFar = 0.0f;
  if (ZNear - ZFar < 1e-5f) {
    ZNear += 1e-5f;
    ZFar -= 1e-5f;
  }
  FZNear = ZNear;
  FZFar = ZFar;
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width != FWidth || Height != FHeight) {
    FWidth = Width;
    FHeight = Height;
    FBuffer.assign(static_cast<std::size_t>(Width) * Height, -1.0f);
    return;
  }
  std::fill(FBuffer.begin(), FBuffer.end(), -1.0f);
}

}  // namespace navo

/*
 * Prepares the depth buffer for a paint by storing the depth range and setting every value to -1,
 * resizing only when the picture's size has changed.
 */
#include "render/z_buffer.h"

#include <algorithm>
#include <cmath>

namespace navo {

void TNavoViewportZBuffer::Initialize(int32_t Width, int32_t Height, float ZNear, float ZFar) {
  // One non-finite end resets both to 0, which the next test widens to 0.00001 and -0.00001.
  if (!std::isfinite(ZNear) || !std::isfinite(ZFar)) ZNear = ZFar = 0.0f;
  if (ZNear - ZFar < 1e-5f) {
    ZNear += 1e-5f;
    ZFar -= 1e-5f;
  }
  FZNear = ZNear;
  FZFar = ZFar;
  if (std::max(Width, 0) != FWidth || std::max(Height, 0) != FHeight) {
    SetSize(Width, Height, -1.0f);
    return;
  }
  Fill(-1.0f);
}

}  // namespace navo

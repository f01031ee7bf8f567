#include "graph/graph_types.h"

#include <algorithm>
#include <cmath>

namespace navo {

namespace {
// Far beyond any bitmap, well inside Int32 even after a frame offset is added.
constexpr double kPixelLimit = 1e8;
}  // namespace

void UpdateMinMax(const T2DCoordinate& P, T2DCoordinate& Min, T2DCoordinate& Max) {
  Min.X = std::min(Min.X, P.X);
  Min.Y = std::min(Min.Y, P.Y);
  Max.X = std::max(Max.X, P.X);
  Max.Y = std::max(Max.Y, P.Y);
}

int32_t RoundToPixel(double Value) {
  if (std::isnan(Value)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(Value, -kPixelLimit, kPixelLimit)));
}

}  // namespace navo

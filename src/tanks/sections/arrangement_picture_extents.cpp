// The box a tank arrangement's picture shows: the drawing's extents widened so that the
// labels and the legend, which stand out of the drawing by a number of pixels, fit in
// the picture too.
#include <algorithm>
#include <cmath>

#include "render/viewport.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

// The pixels stay as the scale changes, so the scale is found again from the room they
// leave, a few times as the labels move with it.
void TNavo2DTankArrangement::PictureExtents(TNavoViewport& Viewport, T3DCoordinate& Min, T3DCoordinate& Max) {
  Extents(Min, Max);
  const int32_t width = Viewport.Width(), height = Viewport.Height();
  const double w = static_cast<double>(Max.X) - Min.X, h = static_cast<double>(Max.Y) - Min.Y;
  if (width <= 0 || height <= 0 || !(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return;
  const T3DCoordinate lo = Min, hi = Max;
  // Texts that cannot fit whatever the scale still leave the drawing a tenth of the view.
  const double least = 0.1 * std::min(width / w, height / h);
  // A few pixels of air between the outermost text and the view's edge.
  constexpr int32_t kAir = 4;
  for (int pass = 0; pass < 4; ++pass) {
    Viewport.InitializeViewport(Min, Max);
    const TRect texts = TextBounds(Viewport);
    if (texts.Right <= texts.Left || texts.Bottom <= texts.Top) return;
    const TPoint low = Viewport.Project({lo.X, lo.Y, 0.0f}), high = Viewport.Project({hi.X, hi.Y, 0.0f});
    const int32_t left = std::max(0, std::min(low.X, high.X) - texts.Left) + kAir;
    const int32_t right = std::max(0, texts.Right - std::max(low.X, high.X)) + kAir;
    const int32_t top = std::max(0, std::min(low.Y, high.Y) - texts.Top) + kAir;
    const int32_t bottom = std::max(0, texts.Bottom - std::max(low.Y, high.Y)) + kAir;
    const double scale = std::max(std::min((width - left - right) / w, (height - top - bottom) / h), least);
    // Which model side lies on which screen side (screen y runs down).
    const bool xRight = low.X <= high.X, yUp = low.Y >= high.Y;
    Min = {static_cast<float>(lo.X - (xRight ? left : right) / scale),
           static_cast<float>(lo.Y - (yUp ? bottom : top) / scale), lo.Z};
    Max = {static_cast<float>(hi.X + (xRight ? right : left) / scale),
           static_cast<float>(hi.Y + (yUp ? top : bottom) / scale), hi.Z};
  }
}

}  // namespace navo

#include "loading/cargo/translucent_polygon.h"

#include "render/viewport.h"

namespace navo {

void DrawTranslucentPolygon(TNavoViewportInterface& Viewport, std::span<const TPoint> Points, uint8_t Alpha) {
  if (auto* blending = dynamic_cast<TNavoViewport*>(&Viewport); blending != nullptr && Alpha < 255) {
    blending->DrawTransparentPolygon(Points, Alpha);
    return;
  }
  Viewport.DrawingCanvas().Polygon(Points);
}

}  // namespace navo

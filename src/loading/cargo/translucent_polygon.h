// A polygon filled see-through over what is drawn: the arrangement views' reach circles
// and cargo labels.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/viewport_interface.h"

namespace navo {

// The pen and brush of the viewport's canvas; Alpha 255 is opaque. A viewport that
// cannot blend (a recording one) gets the plain polygon.
void DrawTranslucentPolygon(TNavoViewportInterface& Viewport, std::span<const TPoint> Points, uint8_t Alpha);

}  // namespace navo

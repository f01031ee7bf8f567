// The profile view of the wind-silhouette window: one silhouette of the ship at the
// waterline of the project draught, its contours outlined on top and, for the contour
// being edited, its area centres and its numbered points. Qt-free; the window's viewport
// calls it on every paint and for its box.
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/coordinates.h"

namespace navo {

class TNavoShip;
class TNavoViewportInterface;
class TNavoWindSilhouette;

// ActiveItem is the position of the contour being edited, -1 for none. Transparent: a
// background picture shows through the filled contours. Underlay draws between the
// filled contours and their outlines (the hull's edges, a drawing).
void DrawWindSilhouetteView(TNavoShip& Ship, TNavoViewportInterface& Viewport, TNavoWindSilhouette& Silhouette,
                            int32_t ActiveItem, bool Transparent, const std::function<void()>& Underlay = {});
// The hull's box, widened by the edited contour, or by the whole silhouette without one.
void WindSilhouetteViewExtents(TNavoShip& Ship, TNavoWindSilhouette& Silhouette, int32_t ActiveItem,
                               T3DCoordinate& Min, T3DCoordinate& Max);

}  // namespace navo

// The cursor's position in an arrangement drawing as the model coordinates of the view
// under it: the drawing plane's position less that view's attach point.
#pragma once

#include "platform/screen_types.h"
#include "platform/value_types.h"

namespace navo {

class TNavo2DArrangement;
class TNavoViewportInterface;

// P2D (the cursor on the drawing plane) becomes the position inside the view under Pt;
// false, P2D unchanged, when no view is under it.
bool GetCursorCoordinates(const TNavo2DArrangement& Arrangement, TNavoViewportInterface& Viewport, const TPoint& Pt,
                          T2DCoordinate& P2D);

}  // namespace navo

// Tests of model segments against a selection rectangle on the screen.
#pragma once

#include "geometry/coordinates.h"
#include "geometry/viewport_interface.h"

namespace navo {

// True when both projected ends lie in Rect (Left <= x < Right, Top <= y < Bottom), or,
// with AllowPartial, when the projected segment crosses one of Rect's sides.
bool SegmentInSelectionWindow(const T3DCoordinate& P1, const T3DCoordinate& P2, TNavoViewportInterface& Viewport,
                              const TRect& Rect, bool AllowPartial);

// The same test with the part of the segment behind Plane mirrored in Y = 0 (the body
// plan shows the aft part on the other side).
bool SegmentInSelectionWindowPlane(const T3DCoordinate& P1, const T3DCoordinate& P2,
                                   TNavoViewportInterface& Viewport, const TRect& Rect, const T3DPlane& Plane,
                                   bool AllowPartial);

}  // namespace navo

// Translucent polygon fill straight on the pixels of a bitmap.
#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas.h"

namespace navo {

// Fills the polygon (alternate rule) with Color in BrushStyle and outlines it one pixel
// wide in Color, blending each covered pixel of Bitmap that lies inside Clip (edges
// included) as (Alpha·source + (255 − Alpha)·target) div 256 per channel. Pure white
// leaves no trace; fewer than two points draw nothing. Only the part of the polygon's
// bounding box (its last column and row excluded) that lies on the bitmap and inside
// the clip is worked on, so far-off points cost no memory. Raises "Bitmap must be 24
// bit!" when there is no bitmap whose rows can be written.
void FillPolygon24(TBitmap* Bitmap, const TRect& Clip, std::span<const TPoint> Points, uint8_t Alpha,
                   TBrushStyle BrushStyle, TColor Color);

}  // namespace navo

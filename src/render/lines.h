// One-pixel and depth-tested lines into the picture rows. A line runs from its first end
// toward the second along the longer axis; the second end's pixel is not drawn. Only the
// steps whose pixels lie in the picture are visited.
#pragma once

#include <cstdint>

#include "platform/screen_types.h"
#include "render/pixel_rows.h"
#include "render/rasteriser.h"

namespace navo {

// The pixels of the line P1 -> P2: step k along the longer axis moves the shorter one
// by round(k x shorter / longer), halves up. Visit(k, x, y) is called for each step
// inside Width x Height.
template <class Visit>
void WalkLine(const TPoint& P1, const TPoint& P2, int32_t Width, int32_t Height, Visit&& Step);

void DrawPixelLine(const TNavoPixelRows& Pixels, const TPoint& P1, const TPoint& P2, uint8_t R, uint8_t G, uint8_t B);

// A line whose steps are tested against the depth buffer (at or in front of the stored
// depth), the depth changing linearly from one end to the other. Width >= 2 paints a
// Width x Width square whose corner lies Width div 2 up and left of the step's pixel;
// the step's depth is stored at its pixel, or in the whole square when DepthInSquare.
void DrawDepthLine(const TNavoRasterTarget& Target, const TShadePoint& P1, const TShadePoint& P2, int32_t Width,
                   uint8_t R, uint8_t G, uint8_t B, bool DepthInSquare);

}  // namespace navo

#include "render/lines_walk.h"

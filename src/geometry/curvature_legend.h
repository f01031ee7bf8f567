// The legend beside a view shaded by curvature.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace navo {

// The legend of a curvature shading in the upper left corner of a view ClientHeight
// pixels high: 21 spectrum bands (red at the top) framed in FrameColor, labelled on every
// other band from MaxCurvature at the top through 0 to MinCurvature at the bottom. Its
// height is half the view, at least 100 and at most 250 pixels, and not above 0.9 of it.
void DrawCurvatureLegend(TCanvas& Canvas, int32_t ClientHeight, TColor FrameColor, float MinCurvature,
                         float MaxCurvature, TColor FontColor);

}  // namespace navo

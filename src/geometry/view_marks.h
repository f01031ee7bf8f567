// Marks drawn over the views of a model: the double dashed line of arrangement drawings
// and the centre-of-gravity symbol.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/value_types.h"
#include "geometry/viewport_interface.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

// The polyline as a line of width w = rnd(Width·Scale) in Color with a white core of
// width w − 2 (1 when w ≤ 2) carrying coloured dashes rnd(5·Scale) long with gaps of
// the same length (at least 1 pixel each). The canvas's pen is restored afterwards.
void DrawDashedPolyline(TCanvas& Canvas, std::span<const TPoint> Points, TColor Color, double Scale, double Width);
void DrawDashedLine(TCanvas& Canvas, const TPoint& P1, const TPoint& P2, TColor Color, double Scale, double Width);

// The centre-of-gravity symbol at the model point P: a circle with black upper-left and
// lower-right quarters, sized Size at zoom 1, with Text to its right.
void DrawCOGSymbol(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text, TColor Color,
                   int32_t Size);
// The same symbol without its text: the viewport is left with the text's font and a clear
// brush, and the answer is where the text's top-left corner would go.
TPoint DrawCOGMark(TNavoViewportInterface& Viewport, const T3DCoordinate& P, TColor Color, int32_t Size);

// The font of the marks' texts, in Color: Arial, its size growing with the root of the
// zoom, 2 to 10 points.
void SetMarkFont(TNavoViewportInterface& Viewport, TColor Color);

// The top-left corner for a text of Size beside Drawn, the box a drawing covers, Gap pixels
// off it and whole inside View: above it and centred on it, else right of it level with
// its top, else left of it, else below it. A text that fits in none of these goes above,
// moved into View as far as it fits.
TPoint TextBesideBox(const TRect& Drawn, const TSize& Size, const TRect& View, int32_t Gap);

// The radius in pixels of a point symbol of Size at zoom 1: grows with the root of the
// zoom, at least 1, and scaled to the printer's resolution when printing.
int32_t SymbolRadius(TNavoViewportInterface& Viewport, int32_t Size);

}  // namespace navo

// A centre of gravity marked in a view with its label, the label placed with the view's
// other labels when the drawing collects them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/colors.h"
#include "platform/value_types.h"

namespace navo {

class TNavoTextOptimizer;
class TNavoViewportInterface;

// The centre-of-gravity mark of Size at P in Color, with Text beside it on a box of Ground
// (white unless the view's own colour is given): it reads on a dark fill as well as on a
// light one, and no line runs through it. Text goes to Labels when given, to be placed
// apart from the other labels and inside the view; else it is written at once.
void DrawCOGLabel(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text, TColor Color,
                  int32_t Size, TNavoTextOptimizer* Labels, TColor Ground = clWhite);

}  // namespace navo

/*
 * Draws the mark first, because that call returns the point for the text, then sets a solid ground
 * and either queues the text with the label collector or writes it directly.
 */
#include "graph/cog_label.h"

#include "geometry/view_marks.h"
#include "geometry/viewport_interface.h"
#include "graph/text_optimizer.h"
#include "platform/colors.h"

namespace navo {

void DrawCOGLabel(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text, TColor Color,
                  int32_t Size, TNavoTextOptimizer* Labels, TColor Ground) {
  const TPoint at = DrawCOGMark(Viewport, P, Color, Size);
  Viewport.SetBrushColor(Ground);
  Viewport.SetBrushStyle(bsSolid);
  if (Labels != nullptr) Labels->AddText(at.X, at.Y, Text);
  else Viewport.DrawingCanvas().TextOut(at.X, at.Y, Text);
  Viewport.SetBrushStyle(bsClear);
}

}  // namespace navo

/*
 * Finds the view whose screen box holds the cursor, with no fallback to the nearest one, and
 * shifts P2D in place by that view's attach point.
 */
#include "tanks/sections/arrangement_cursor.h"

#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

bool GetCursorCoordinates(const TNavo2DArrangement& Arrangement, TNavoViewportInterface& Viewport, const TPoint& Pt,
                          T2DCoordinate& P2D) {
  const TNavo2DArrangementView* view = Arrangement.FindView(Pt, Viewport, false);
  if (view == nullptr) return false;
  P2D.X -= view->AttachPoint().X;
  P2D.Y -= view->AttachPoint().Y;
  return true;
}

}  // namespace navo

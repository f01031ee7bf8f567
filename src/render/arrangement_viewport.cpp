/*
 * Switches the viewport it is given to a plan view in wireframe with visible coordinates, through
 * its setters.
 */
#include "render/arrangement_viewport.h"

#include "render/viewport.h"

namespace navo {

void SetArrangementViewport(TNavoViewport& Viewport) {
  Viewport.SetViewType(fvPlan);
  Viewport.SetAngle(90);
  Viewport.SetElevation(90);
  Viewport.SetViewportMode(vmWireFrame);
  Viewport.SetShowCoordinates(true);
}

}  // namespace navo

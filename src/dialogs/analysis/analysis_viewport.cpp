/*
 * Applies the preferred look to a viewport and walks the points of the hull's shown layers, with
 * one layer test deciding what counts as shown.
 */
#include "dialogs/analysis/analysis_viewport.h"

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/preferences.h"
#include "render/viewport.h"

namespace navo {

void ApplyPreferredViewport(const TNavoPreferences& Preferences, TNavoViewport& Viewport) {
  Viewport.SetColor(Preferences.FViewportColor);
  Viewport.SetWallpaperMode(Preferences.FWallpaperMode == wmSolid ? wmSolid : wmGradient);
}

bool ShownInAnalysisView(const TNavoSubdivisionLayer& Layer) { return Layer.UseInHydrostatics() || Layer.Visible(); }

// Points are reached through the child faces of each control face, so one shared by several
// children is visited again for each. Visit should therefore be something repeats do not disturb,
// such as growing an extent, and not a count.
void ForEachShownHullPoint(TNavoSubdivisionSurface& Surface, const std::function<void(const T3DCoordinate&)>& Visit) {
  for (const auto& layer : Surface.Layers()) {
    if (!ShownInAnalysisView(*layer)) continue;
    for (const TNavoSubdivisionControlFace* face : layer->Faces())
      for (int32_t c = 0; c < face->ChildCount(); ++c) {
        const TNavoSubdivisionFace* child = face->GetChild(c);
        for (int32_t p = 0; p < child->NumberOfpoints(); ++p) {
          Visit(child->GetPoint(p)->Coordinate());
          Visit(Mirrored(child->GetPoint(p)->Coordinate()));
        }
      }
  }
}

}  // namespace navo

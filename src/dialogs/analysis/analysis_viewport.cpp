#include "dialogs/analysis/analysis_viewport.h"

#include "model/preferences.h"
#include "render/viewport.h"

namespace navo {

void ApplyPreferredViewport(const TNavoPreferences& Preferences, TNavoViewport& Viewport) {
  Viewport.SetColor(Preferences.FViewportColor);
  Viewport.SetWallpaperMode(Preferences.FWallpaperMode == wmSolid ? wmSolid : wmGradient);
}

}  // namespace navo

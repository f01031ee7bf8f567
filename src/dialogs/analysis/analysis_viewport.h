// What the analysis windows' views share: the preferences' look of a view (background
// colour and wallpaper mode; those windows have no wallpaper picture of their own, so a
// wallpaper preference shows the gradient), and the hull they show.
#pragma once

#include <functional>

#include "platform/value_types.h"

namespace navo {

class TNavoPreferences;
class TNavoSubdivisionLayer;
class TNavoSubdivisionSurface;
class TNavoViewport;

void ApplyPreferredViewport(const TNavoPreferences& Preferences, TNavoViewport& Viewport);

// The layers an analysis view shows: those used in hydrostatics or visible.
bool ShownInAnalysisView(const TNavoSubdivisionLayer& Layer);
// Every subdivided point of those layers, once as it is and once mirrored.
void ForEachShownHullPoint(TNavoSubdivisionSurface& Surface, const std::function<void(const T3DCoordinate&)>& Visit);

}  // namespace navo

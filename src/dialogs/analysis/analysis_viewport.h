// The preferences' look of a view (background colour and wallpaper mode) given to the
// viewports of the analysis windows. Those windows have no wallpaper picture of their
// own to show: a wallpaper preference shows the gradient.
#pragma once

namespace navo {

class TNavoPreferences;
class TNavoViewport;

void ApplyPreferredViewport(const TNavoPreferences& Preferences, TNavoViewport& Viewport);

}  // namespace navo

// How a viewport opens its lighting dialog: the dialog lives with the suite's Qt forms,
// which install it at start-up; without one, EditLights changes nothing.
#pragma once

#include <functional>

namespace navo {

class TNavoViewport;

// Edits the viewport's lights; true when the user accepted the changes.
using TNavoLightingEditor = std::function<bool(TNavoViewport& Viewport)>;

// Installs the editor and returns the previous one (empty: none).
TNavoLightingEditor InstallLightingEditor(TNavoLightingEditor Editor);
const TNavoLightingEditor& LightingEditor();

}  // namespace navo

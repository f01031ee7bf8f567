/*
 * Keeps one editor callback for the whole program, which InstallLightingEditor swaps and
 * EditLights calls, returning false when it is empty.
 */
#include "render/lighting_editor.h"

#include <utility>

#include "render/viewport.h"

namespace navo {

namespace {
// Built on first use, so installing works even during static initialisation.
TNavoLightingEditor& InstalledEditor() {
  static TNavoLightingEditor editor;
  return editor;
}
}  // namespace

TNavoLightingEditor InstallLightingEditor(TNavoLightingEditor Editor) {
  return std::exchange(InstalledEditor(), std::move(Editor));
}

const TNavoLightingEditor& LightingEditor() { return InstalledEditor(); }

bool TNavoViewport::EditLights() {
  const TNavoLightingEditor& editor = LightingEditor();
  return editor ? editor(*this) : false;
}

}  // namespace navo

// The project settings and the preferences, each edited through its dialog. The window
// program's dialog hooks offer the two dialogs by implementing TNavoSettingsDialogs beside
// TNavoEditDialogs; hooks without them answer as a cancelled dialog, so the commands run
// headless.
#pragma once

#include <cstdint>

namespace navo {

class TNavoEdit;
class TNavoShip;

class TNavoSettingsDialogs {
 public:
  virtual ~TNavoSettingsDialogs() = default;
  // The project settings dialog on a page (0 "General"), editing Ship live and writing its
  // values into Ship on OK; true on OK.
  virtual bool EditProjectSettings(TNavoShip& Ship, int32_t ActivePageIndex) = 0;
  // The preferences dialog over Ship's preferences, writing them on OK; true on OK.
  virtual bool EditPreferences(TNavoShip& Ship) = 0;
};

// The project settings dialog on page ActivePageIndex as one undo step ("project
// settings"): what it changes live and on OK; Cancel puts the model back. True on OK.
bool ProjectSettings_Edit(TNavoEdit& Edit, int32_t ActivePageIndex);
// The preferences dialog; on OK the windows hear of the change and the preferences file
// is written. True on OK.
bool Preferences_Edit(TNavoEdit& Edit);

}  // namespace navo

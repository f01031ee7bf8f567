// The project settings and the preferences, each edited through its dialog hook; hooks
// without the dialogs answer as a cancelled dialog, so the commands run headless.
#pragma once

#include <cstdint>

namespace navo {

class TNavoEdit;

// The project settings dialog on page ActivePageIndex as one undo step ("project
// settings"): what it changes live and on OK; Cancel puts the model back. True on OK.
bool ProjectSettings_Edit(TNavoEdit& Edit, int32_t ActivePageIndex);
// The preferences dialog; on OK the windows hear of the change and the preferences file
// is written. True on OK.
bool Preferences_Edit(TNavoEdit& Edit);

}  // namespace navo

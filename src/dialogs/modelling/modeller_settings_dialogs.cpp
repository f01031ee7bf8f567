// The modeller's project settings and preferences dialogs.
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_dialogs.h"
#include "dialogs/modelling/preferences_dialog.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "controls/form_translation_qt.h"

namespace navo {

// The dialog lives for this one call, with the main window as its parent. Translation has to come
// before Execute, so that the page given by ActivePageIndex already appears in the user's
// language.
bool TNavoModellerDialogs::EditProjectSettings(TNavoShip& Ship, int32_t ActivePageIndex) {
  TNavoProjectSettingsDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship, ActivePageIndex);
}

// False also covers leaving without OK, in which case the dialog never reaches its Apply step.
bool TNavoModellerDialogs::EditPreferences(TNavoShip& Ship) {
  TNavoPreferencesDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship);
}

}  // namespace navo

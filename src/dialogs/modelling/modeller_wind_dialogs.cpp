// The modeller's resistance, envelope and wind windows behind the commands' hooks.
#include "controls/form_translation_qt.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"
#include "dialogs/analysis/windmoment_form.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_dialogs.h"

namespace navo {

// The form is a local object with the main window as parent, translated before it runs. Input goes
// through as the caller's own object, so the form works on it directly and the result tells the
// command whether to go on.
bool TNavoModellerDialogs::WindMoments(TNavoShip& Ship, TNavoWindMomentInput& Input) {
  TNavoWindmomentForm form(&FForm);
  TranslateComponent(&form);
  return form.Execute(Ship, Input);
}

bool TNavoModellerDialogs::Resistance(TNavoShip& Ship) {
  TNavoResistanceDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship);
}

// Private and no override, so the commands cannot reach it through the base class's hooks.
bool TNavoModellerDialogs::WindSilhouettes(TNavoShip& Ship) {
  TNavoWindSilhouetteDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship);
}

}  // namespace navo

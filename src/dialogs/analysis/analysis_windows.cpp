/*
 * Turns a requested kind of window into the dialog that serves it and hands back that dialog's
 * answer. Kinds that work on analysis settings and kinds that need only the ship have separate
 * entry points, and each dialog lives just for its own call.
 */
#include "dialogs/analysis/analysis_windows.h"

#include "dialogs/analysis/criterion_table_dialogs.h"
#include "dialogs/analysis/crosscurves_dialog.h"
#include "dialogs/damage/damage_windows.h"
#include "dialogs/analysis/envelope_dialog.h"
#include "dialogs/analysis/hydrostatics_form.h"
#include "dialogs/analysis/inclined_hydrostatics_dialog.h"
#include "dialogs/analysis/max_vcg_dialog.h"
#include "dialogs/analysis/michlet_output_dialog.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "dialogs/analysis/wave_animation_dialog.h"

namespace navo {

void InstallAnalysisWindows() {
  InstallStabilityCriteriaDialog();
  InstallCriterionTableDialogs();
}

// The braces around each case are needed, as a switch may not jump past the construction of a
// local dialog.
bool ShowAnalysisSettingsWindow(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Settings) {
  switch (Kind) {
    case TNavoModelDialog::Upright: {
      TNavoHydrostaticsForm form;
      return form.Execute(Ship, Settings);
    }
    case TNavoModelDialog::CrossCurves: {
      TNavoCrosscurvesDialog dialog;
      return dialog.Execute(Ship, Settings);
    }
    case TNavoModelDialog::MaxVCG: {
      TNavoMaxVCGDialog dialog;
      return dialog.Execute(Ship, Settings);
    }
    default: return false;
  }
}

bool ShowAnalysisModelWindow(TNavoModelDialog Kind, TNavoShip& Ship) {
  switch (Kind) {
    case TNavoModelDialog::Inclined: {
      TNavoInclinedHydrostaticsDialog dialog;
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::WaveAnimation: {
      TNavoWaveAnimationDialog dialog;
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::Envelopes: {
      TNavoEnvelopeDialog dialog;
      return dialog.Execute(Ship);
    }
    // Kinds not handled above are offered to the damage windows; an empty result, meaning no
    // answer from there, becomes false. The settings kinds also end up here if passed to this
    // function.
    default: return RunDamageWindow(Kind, Ship).value_or(false);
  }
}

bool ShowMichletFileWindow(TNavoShip& Ship, TNavoMichletInput& Input) {
  TNavoMichletOutputDialog dialog;
  return dialog.Execute(Ship, Input);
}

}  // namespace navo

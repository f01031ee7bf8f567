#include "dialogs/analysis/analysis_windows.h"

#include "dialogs/analysis/criterion_table_dialogs.h"
#include "dialogs/analysis/crosscurves_dialog.h"
#include "dialogs/analysis/hydrostatics_form.h"
#include "dialogs/analysis/stability_criteria_dialog.h"

namespace navo {

void InstallAnalysisWindows() {
  InstallStabilityCriteriaDialog();
  InstallCriterionTableDialogs();
}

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
    default: return false;
  }
}

}  // namespace navo

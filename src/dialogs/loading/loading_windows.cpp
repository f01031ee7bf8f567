/*
 * Maps a requested window kind to its dialog, which lives on the stack for one modal run and hands
 * back its result.
 */
#include "dialogs/loading/loading_windows.h"

#include "dialogs/loading/deadweight_check_dialog.h"
#include "dialogs/loading/draft_readings_dialog.h"
#include "dialogs/loading/load_case_order_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/weight_group_dialog.h"
#include "dialogs/tanks/tank_windows.h"

namespace navo {

std::optional<bool> RunLoadingWindow(TNavoModelDialog Kind, TNavoShip& Ship, QWidget* Parent) {
  switch (Kind) {
    case TNavoModelDialog::LoadCaseEditor: {
      // A returned false still means the window ran; only an empty optional says that the kind has
      // no window.
      TNavoLoadCasesDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::LoadCaseOrder: {
      TNavoLoadCaseOrderDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::DraftReadings: {
      TNavoDraftReadingsDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::WeightGroups: {
      TNavoWeightGroupDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    // Kinds not listed above fall through to the tank windows, whose answer is passed on
    // unchanged.
    default: return RunTankWindow(Kind, Ship, Parent);
  }
}

bool RunDeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase, QWidget* Parent) {
  TNavoDeadweightCheckDialog dialog(Parent);
  return dialog.Execute(Ship, LoadCase);
}

}  // namespace navo

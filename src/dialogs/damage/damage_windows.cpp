/*
 * Maps a dialog kind to its damage window, which lives on the stack for one modal run.
 */
#include "dialogs/damage/damage_windows.h"

#include "dialogs/damage/damage_stability_dialog.h"
#include "dialogs/damage/oil_outflow_dialog.h"
#include "dialogs/damage/prob_damage_dialog.h"

namespace navo {

std::optional<bool> RunDamageWindow(TNavoModelDialog Kind, TNavoShip& Ship) {
  switch (Kind) {
    case TNavoModelDialog::ProbabilisticDamage: {
      TNavoProbDamStabDialog dialog;
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::DamageStability: {
      TNavoDamageStabilityDialog dialog;
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::OilOutflow: {
      TNavoProbOilOutflowDialog dialog;
      return dialog.Execute(Ship);
    }
    // An empty result means no window was run, which differs from false, a window closed without
    // OK.
    default: return std::nullopt;
  }
}

}  // namespace navo

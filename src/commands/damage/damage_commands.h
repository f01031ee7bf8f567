// The damage menu's commands: the deterministic damage cases, their solve and reports,
// and the oil outflow calculation.
#pragma once

#include "commands/room_commands.h"

namespace navo {

class TNavoDamageCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Deterministic damage stability (edit_damage.cpp) ----
  // True when no active tank is in error; otherwise the list of faulty tanks is shown.
  bool DamageStability_CheckTanks();
  // Replaces the damage cases by generated ones, as one undo step; a refusal is shown.
  void DamageStability_Generate();
  // Judges the selected load cases with the cases of Side (hhAuto: both) under a modal
  // progress with Cancel and shows the report; Cancel keeps what was solved.
  void DamageStability_Solve(TNavoHydrostaticsHeel Side);
  // The same run under the caller's Progress (a window that shows it): the refusal or
  // the report shown, a cancelled run's report only when ReportCancelled.
  TNavoDamageRunStatus DamageStability_SolveUnder(TNavoHydrostaticsHeel Side, TNavoDamageProgress* Progress,
                                                  bool ReportCancelled);
  // The extended report of the port cases and the tank overview.
  void DamageStability_ReportExtended();
  void DamageStability_TankOverview();
  // ---- Oil outflow (edit_oil_outflow.cpp) ----
  // Calculates the model's oil fuel outflow and shows its report under "Accidental oil
  // fuel outflow performance"; input it cannot compute is refused with a message naming
  // it, and a calculation that fails shows what it reported so far and why. The model
  // stays as it was. True when the calculation ran through.
  bool OilOutflow_Calculate();
};

}  // namespace navo

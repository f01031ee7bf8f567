// The analysis menu's commands: the hydrostatics, cross curves, stability and damage
// windows they open, the design hydrostatics report and the resistance window.
#pragma once

#include "commands/room_commands.h"

namespace navo {

class TNavoLoadCase;

class TNavoAnalysisCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Analysis reports ----
  // The design hydrostatics report (edit_design_hydrostatics.cpp) after the main-
  // particulars guard and the model check; false when the guard stopped it.
  bool Hydrostatics_DesignHydrostatics();

  // ---- Analysis openers (edit_analysis.cpp) ----
  // Each false when a guard stopped it (main particulars, then criteria) or on Cancel.
  // The settings openers store what the dialog confirmed: cross curves and maximum VCG
  // as one undo step (heel side: item index + 1, so no selection is hhAuto), the upright
  // hydrostatics without one.
  bool Hydrostatics_Crosscurves();
  bool Hydrostatics_MaxVCG();
  bool Hydrostatics_Upright();
  // The live loading dialogs under one undo step; the water density, the solve and
  // file-changed events come back afterwards. The deadweight check is handed LoadCase
  // only when it is a case of the list; after Cancel it is found again by its place,
  // and it ends unsolved.
  bool Hydrostatics_DraftReadings();
  bool Hydrostatics_DeadweightCheck(TNavoLoadCase*& LoadCase);
  // The damage dialogs at the optimal precision, which goes back afterwards with the
  // changed flag as it was (unless the dialog changed the model). The deterministic
  // window's run is one undo step, taken before it shows and kept whenever the model's
  // record came out different, whichever button closed it.
  void Hydrostatics_DamageStability();
  bool Hydrostatics_ProbabilisticDamageStability();
  bool Hydrostatics_ProbabilisticOilOutFlow();
  bool Hydrostatics_Inclined();
  // Collects its values and computes nothing.
  bool Hydrostatics_MaxGrainHeelingMoment();
  bool Hydrostatics_WaveAnimation();
  // The resistance window (edit_resistance.cpp). OK after an edit of the user's is one
  // undo step ("Resistance") and marks the model changed; Cancel, or OK after only
  // looking, leaves the module as it was. True on OK.
  bool Resistance_Calculate();
};

}  // namespace navo

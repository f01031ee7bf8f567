// What a user does in the probabilistic damage window, as its tests share it: "Solve
// all..." through the calculation dialog on the deepest draught of both sides, and a run
// of the window through its command.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <functional>

#include "commands/analysis/analysis_commands.h"
#include "commands/edit.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs/damage/prob_solve_dialog.h"
#include "support/modal_steps.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {

// On one thread, or on many with Threads; Ok closes the calculation dialog with OK.
inline void SolveDeepestDraught(TNavoProbDamStabDialog& Window, bool Threads = false, bool Ok = true) {
  WhenShown<TNavoProbDamSolveDialog>(
      [Threads](TNavoProbDamSolveDialog& D) {
        D.CheckBox1->setChecked(false);
        D.CheckBox2->setChecked(false);
        D.CheckBox3->setChecked(true);
        D.ComboBox1->setCurrentIndex(0);
        D.CheckBox6->setChecked(Threads);
        D.StartCalculation->trigger();
      },
      Ok);
  Window.SolveAll->trigger();
}

// The window opened on Ship by its command (Dialogs being Ship's); Drive acts in it,
// prepared but not shown, and says OK.
inline bool RunProbWindow(TNavoShip& Ship, TNavoScriptedEditDialogs& Dialogs,
                          const std::function<bool(TNavoProbDamStabDialog&)>& Drive) {
  Dialogs.ModelDialogAnswers.push_back([&Drive](TNavoShip& Model) {
    TNavoProbDamStabDialog window;
    window.Prepare(Model);
    return Drive(window);
  });
  return TNavoEdit::OfShip(Ship).Analysis().Hydrostatics_ProbabilisticDamageStability();
}

}  // namespace navo::test

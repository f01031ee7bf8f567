// Generating and solving the probabilistic damage cases: the engine does the work and
// returns its outcome; the commands show it, and each change is one undo step.
#include <memory>
#include <string>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "damage/damage_progress.h"
#include "commands/damage/faulty_tanks_message.h"
#include "commands/damage/prob_damage_commands.h"
#include "commands/damage/prob_damage_questions.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/power_service.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "tanks/tank.h"

namespace navo {

bool ProbDamage_Generate(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  const TNavoProbQuestionsScope questions(prob);
  std::vector<TNavoTank*> faulty;
  if (!prob.CheckTanks(faulty)) {
    ShowFaultyTanks(faulty);
    return false;
  }
  std::unique_ptr<TNavoUndoObject> undo = Edit.CreatePendingUndoObject(GetUserString(893));
  TNavoGenerationOutcome outcome;
  {
    const THourglass hourglass;
    outcome = prob.BuildDamageCases();
  }
  if (!outcome.Generated()) {
    if (!outcome.Faulty.empty()) ShowFaultyTanks(outcome.Faulty);
    else MessageDialog(outcome.Refused, mtWarning, ButtonSet({mbOK}), 0);
    return false;
  }
  TNavoUndoObject::Accept(std::move(undo));
  return true;
}

bool ProbDamage_Solve(TNavoEdit& Edit, TNavoHydrostaticsHeel Side, uint8_t Drafts, bool* Completed) {
  if (Completed != nullptr) *Completed = false;
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  std::unique_ptr<TNavoUndoObject> undo = Edit.CreatePendingUndoObject(GetUserString(893));
  TNavoProbSolveRun run(prob, Side, Drafts);
  if (!run.Start()) {
    ShowFaultyTanks(run.Outcome().Faulty);
    return false;
  }
  {
    // The cases are solved on the run's own threads; this thread only prepares the
    // passes, on the progress window's timer, and the window stays responsive meanwhile.
    std::unique_ptr<TNavoDamageProgress> progress = Edit.Dialogs().DamageProgress(GetUserString(893));
    int32_t raised = 0;
    TNavoPolledRun polled;
    polled.Maximum = run.Maximum();
    polled.Position = [&run] { return run.Position(); };
    polled.Cancel = [&run] { run.Cancel(); };
    polled.Wait = [&run] { run.Wait(50); };
    polled.Step = [&] {
      const bool going = run.Poll();
      // The window that started the run hears of the cases finished since the last step,
      // here and never on a worker, and may stop the run.
      if (prob.OnSolveDamagecase && raised < run.Position()) {
        raised = run.Position();
        bool go = true;
        prob.OnSolveDamagecase(run.LastFinished(), go);
        if (!go) run.Cancel();
      }
      return going;
    };
    if (progress != nullptr) progress->RunPolled(polled);
    else
      while (polled.Step()) polled.Wait();
  }
  const TNavoProbSolveOutcome& outcome = run.Outcome();
  if (Completed != nullptr) *Completed = outcome.Status == TNavoProbSolveOutcome::psDone;
  if (outcome.Solved > 0) TNavoUndoObject::Accept(std::move(undo));
  // Only a run that went through to its end sends the computer to sleep, as asked.
  if (outcome.Status == TNavoProbSolveOutcome::psDone && prob.Preferences().PutComputerToSleep)
    PowerService().Sleep();
  std::string text = outcome.Message();
  for (const std::string& skipped : outcome.Skipped)
    text += (text.empty() ? "" : "\n") + FormatUserString(2231, {skipped});
  if (!text.empty())
    MessageDialog(text, outcome.Status == TNavoProbSolveOutcome::psAborted ? mtInformation : mtWarning,
                  ButtonSet({mbOK}), 0);
  return outcome.Solved > 0;
}

}  // namespace navo

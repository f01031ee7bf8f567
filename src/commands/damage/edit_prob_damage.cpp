// The commands of the probabilistic damage stability: the engine returns its outcomes
// and the commands show them, each change taken as one undo step.
#include <memory>
#include <string>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "commands/damage/prob_damage_questions.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

bool ProbDamage_SendResults(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  const TNavoProbQuestionsScope questions(prob);
  std::unique_ptr<TNavoUndoObject> undo = Edit.CreatePendingUndoObject(GetUserString(893));
  switch (prob.SendResultsToCriteria()) {
    case TNavoProbDamageStability::ctUpdated:
      TNavoUndoObject::Accept(std::move(undo));
      MessageDialog(GetUserString(938), mtInformation, ButtonSet({mbOK}), 0);
      return true;
    case TNavoProbDamageStability::ctNoDensity: return false;  // a dredger with no density to calculate
    case TNavoProbDamageStability::ctNoTarget:
    case TNavoProbDamageStability::ctTooFewPairs: break;
  }
  MessageDialog(GetUserString(937), mtError, ButtonSet({mbOK}), 0);
  return false;
}

bool ProbDamage_RemoveCases(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  const TNavoProbQuestionsScope questions(prob);
  std::unique_ptr<TNavoUndoObject> undo = Edit.CreatePendingUndoObject(GetUserString(893));
  TNavoRemoveCasesOutcome outcome;
  {
    const THourglass hourglass;
    outcome = prob.RemoveCases();
  }
  if (outcome.InvalidValue) MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
  if (outcome.Deleted == 0) return false;
  TNavoUndoObject::Accept(std::move(undo));
  MessageDialog(FormatUserString(1185, {std::to_string(outcome.Deleted), std::to_string(outcome.Unique)}),
                mtInformation, ButtonSet({mbOK}), 0);
  return true;
}

bool ProbDamage_ClearResults(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  if (!prob.ContainsAnyResults()) return false;
  std::unique_ptr<TNavoUndoObject> undo = Edit.CreatePendingUndoObject(GetUserString(893));
  prob.ClearAllResults();
  ship.SetFileChanged(true);
  TNavoUndoObject::Accept(std::move(undo));
  return true;
}

}  // namespace navo

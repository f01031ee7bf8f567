// The questions of the probabilistic damage stability put to the user through the UI
// services: whether calculated results may go, and the threshold of the removal of
// cases of small contribution. A scope hands them to the model's calculation for as
// long as a command or dialog runs and puts the previous ones back.
#pragma once

#include <optional>

#include "damage/probabilistic/prob_damage_stability.h"

namespace navo {

class TNavoUiProbDamageQuestions : public TNavoProbDamageQuestions {
 public:
  bool ConfirmRemoveResults() override;
  // The input box "Value:" prefilled with Default at four decimals; a decimal comma is
  // read as a point.
  std::optional<double> RemovalThreshold(double Default) override;
};

// Scopes nest (a dialog, the dialog it opens, a command run from either): ending one
// hands the calculation back to the scope around it, or to its unattended answers (Yes,
// the default threshold) when there is none. Scopes end in the reverse order of their start.
class TNavoProbQuestionsScope {
 public:
  explicit TNavoProbQuestionsScope(TNavoProbDamageStability& Stability);
  ~TNavoProbQuestionsScope();
  TNavoProbQuestionsScope(const TNavoProbQuestionsScope&) = delete;
  TNavoProbQuestionsScope& operator=(const TNavoProbQuestionsScope&) = delete;

 private:
  TNavoProbDamageStability& FStability;
  TNavoProbQuestionsScope* FOuter;
  TNavoUiProbDamageQuestions FQuestions;
};

}  // namespace navo

#include "commands/damage/prob_damage_questions.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/typed_number.h"
#include "platform/ui.h"

namespace navo {

namespace {
// The innermost open scope (the GUI thread's); each keeps the one it opened in.
TNavoProbQuestionsScope* gInnermostProbScope = nullptr;
}  // namespace

bool TNavoUiProbDamageQuestions::ConfirmRemoveResults() {
  return MessageDialog(GetUserString(872) + ".\r\n" + GetUserString(87) + "?", mtWarning, ButtonSet({mbYes, mbNo}),
                       0) == mrYes;
}

std::optional<double> TNavoUiProbDamageQuestions::RemovalThreshold(double Default) {
  std::string answer;
  FormatValue(4, answer, Default);
  if (!Ui().InputQuery("", GetUserString(442) + ":", answer)) return std::nullopt;
  const std::optional<long double> value = ReadTypedNumber(answer);
  if (!value) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(*value);
}

}  // namespace navo

namespace navo {

TNavoProbQuestionsScope::TNavoProbQuestionsScope(TNavoProbDamageStability& Stability)
    : FStability(Stability), FOuter(gInnermostProbScope) {
  gInnermostProbScope = this;
  FStability.SetQuestions(&FQuestions);
}

TNavoProbQuestionsScope::~TNavoProbQuestionsScope() {
  gInnermostProbScope = FOuter;
  TNavoProbQuestionsScope* outer = FOuter;
  while (outer != nullptr && &outer->FStability != &FStability) outer = outer->FOuter;
  if (outer != nullptr) FStability.SetQuestions(&outer->FQuestions);
  else FStability.SetQuestions(nullptr);
}

}  // namespace navo

/*
 * Asks for several values through the one process-wide dialog if it is installed, otherwise prompt
 * by prompt through the UI services.
 */
#include "platform/input_fields.h"

#include <utility>

#include "platform/ui.h"

namespace navo {

namespace {

TInputFieldsDialog& InstalledDialog() {
  static TInputFieldsDialog dialog;
  return dialog;
}

}  // namespace

void InstallInputFieldsDialog(TInputFieldsDialog Dialog) { InstalledDialog() = std::move(Dialog); }

bool InputQueryFields(const std::string& Caption, const std::vector<std::string>& Prompts,
                      std::vector<std::string>& Values) {
  // A count mismatch returns false just as cancelling does, and nothing is shown.
  if (Values.size() != Prompts.size()) return false;
  if (InstalledDialog()) return InstalledDialog()(Caption, Prompts, Values);
  // The copy carries the presets and collects the answers, so cancelling at a later prompt leaves
  // Values as it was.
  std::vector<std::string> answers = Values;
  for (size_t i = 0; i < Prompts.size(); ++i)
    if (!Ui().InputQuery(Caption, Prompts[i], answers[i])) return false;
  Values = std::move(answers);
  return true;
}

}  // namespace navo

// The platform's standard message box as the suite shows it: titled by the one rule for
// every box, the title of its kind (MessageDialogTitle), so that no caller picks a title
// of its own and the same question reads the same in every window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace navo {

// A box's icon is its kind: a box without one is a custom box, titled with the program's
// name.
constexpr TMsgDlgType MessageBoxKind(TMessageBoxIcon Icon) {
  switch (Icon) {
    case TMessageBoxIcon::Information: return mtInformation;
    case TMessageBoxIcon::Warning: return mtWarning;
    case TMessageBoxIcon::Error: return mtError;
    case TMessageBoxIcon::Question: return mtConfirmation;
    case TMessageBoxIcon::None: break;
  }
  return mtCustom;
}

// Shows Text in the host's standard box with Buttons and Icon; returns the TModalResult.
int32_t ShowMessageBox(const std::string& Text, TMessageBoxButtons Buttons, TMessageBoxIcon Icon);

}  // namespace navo

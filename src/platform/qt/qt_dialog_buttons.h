// The OK and Cancel row of the platform's own small dialogs, worded from the user-string
// table like the suite's other buttons rather than by the toolkit's built-in English.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace navo {

// An OK and a Cancel button that accept and reject Dialog.
QDialogButtonBox* NewOkCancelButtons(QDialog& Dialog);

}  // namespace navo

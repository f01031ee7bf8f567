/*
 * Builds the button row for small dialogs and wires its signals to the dialog's accept and reject.
 * The row is a child of the dialog, which deletes it; the caller only has to place it in a layout.
 */
#include "platform/qt/qt_dialog_buttons.h"

#include <QPushButton>

#include "platform/platform_texts.h"
#include "platform/qt/qt_convert.h"

namespace navo {

QDialogButtonBox* NewOkCancelButtons(QDialog& Dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(ToQt(PlatformText(3875)));
  buttons->button(QDialogButtonBox::Cancel)->setText(ToQt(PlatformText(519)));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  return buttons;
}

}  // namespace navo

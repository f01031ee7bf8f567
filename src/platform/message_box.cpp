/*
 * Derives the kind from the icon and the title from that kind before showing the box.
 */
#include "platform/message_box.h"

#include "platform/message_dialog_text.h"

namespace navo {

int32_t ShowMessageBox(const std::string& Text, TMessageBoxButtons Buttons, TMessageBoxIcon Icon) {
  return Ui().MessageBox(Text, MessageDialogTitle(MessageBoxKind(Icon)), Buttons, Icon);
}

}  // namespace navo

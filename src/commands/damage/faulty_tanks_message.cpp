#include "commands/damage/faulty_tanks_message.h"

#include "language/message_dialog.h"
#include "platform/ui.h"
#include "tanks/tank_error_text.h"

namespace navo {

void ShowFaultyTanks(const std::vector<TNavoTank*>& Faulty) {
  MessageDialog(FaultyTanksText(Faulty), mtWarning, ButtonSet({mbOK}), 0);
}

}  // namespace navo

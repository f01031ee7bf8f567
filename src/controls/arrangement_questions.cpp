#include "controls/arrangement_questions.h"

#include "foundation/user_strings.h"
#include "platform/message_box.h"
#include "platform/ui.h"

namespace navo {

bool AskForDefaultLayout() {
  return ShowMessageBox(GetUserString(732) + ".\n" + GetUserString(733) + "?", TMessageBoxButtons::YesNo,
                         TMessageBoxIcon::Question) == mrYes;
}

}  // namespace navo

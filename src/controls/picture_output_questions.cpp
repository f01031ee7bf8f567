/*
 * Puts two questions to the user through the platform's dialogs: a text query that works on the
 * caller's own string, and a yes/no box where every answer except Yes counts as no.
 */
#include "controls/picture_output_questions.h"

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/message_box.h"
#include "platform/ui.h"

namespace navo {

bool AskPrintScale(std::string& Answer) { return Ui().InputQuery(GetUserString(4202), GetUserString(4203), Answer); }

bool AskReplacePicture(const std::filesystem::path& Target) {
  return ShowMessageBox(FormatUserString(4204, {Target.string()}), TMessageBoxButtons::YesNo,
                        TMessageBoxIcon::Question) == mrYes;
}

}  // namespace navo

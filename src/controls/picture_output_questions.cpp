#include "controls/picture_output_questions.h"

#include "platform/message_box.h"
#include "platform/ui.h"

namespace navo {

bool AskPrintScale(std::string& Answer) { return Ui().InputQuery("Print scale", "Enter the printscale 1:", Answer); }

bool AskReplacePicture(const std::filesystem::path& Target) {
  return ShowMessageBox("\"" + Target.string() + "\" already exists. Do you want to replace it?",
                         TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) == mrYes;
}

}  // namespace navo

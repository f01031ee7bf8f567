#include "commands/export_target.h"

#include "commands/edit_dialogs.h"
#include "foundation/user_string_format.h"
#include "language/message_dialog.h"

namespace navo {

bool ChooseExportTarget(TNavoEditDialogs& Dialogs, const std::string& Folder, const std::string& Filter,
                        const std::string& Proposed, const char* Extension, std::filesystem::path& Target) {
  std::string typed = Proposed;
  if (!Dialogs.SaveExportFileName(Folder, Filter, typed) || typed.empty()) return false;
  Target = std::filesystem::path(typed).replace_extension(Extension);
  std::error_code error;
  return Target.string() == typed || !std::filesystem::exists(Target, error) ||
         MessageDialog(FormatUserString(2100, {Target.string()}), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) == mrYes;
}

}  // namespace navo

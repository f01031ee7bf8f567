#include "commands/export_target.h"

#include "commands/edit_dialogs.h"
#include "language/message_dialog.h"

namespace navo {

bool ChooseExportTarget(TNavoEditDialogs& Dialogs, const std::string& Folder, const std::string& Filter,
                        const std::string& Proposed, const char* Extension, std::filesystem::path& Target) {
  std::string typed = Proposed;
  if (!Dialogs.SaveExportFileName(Folder, Filter, typed) || typed.empty()) return false;
  Target = std::filesystem::path(typed).replace_extension(Extension);
  std::error_code error;
  return Target.string() == typed || !std::filesystem::exists(Target, error) ||
         MessageDialog(Target.string() + " already exists.\r\nDo you want to replace it?", mtConfirmation,
                       ButtonSet({mbYes, mbNo}), 0) == mrYes;
}

}  // namespace navo

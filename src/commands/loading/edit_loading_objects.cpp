// The commands around the loading's cargo models and moveable-object lists: the file
// dialog, the messages and the questions. The import and the edit themselves are the
// loading library's, which shows nothing.
#include <string>

#include "commands/file_steps.h"
#include "commands/loading/loading_commands.h"
#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/moveable_objects.h"
#include "platform/message_box.h"
#include "platform/ui.h"

namespace navo {

namespace loading_objects_detail {

// The open dialog's filter (a user string).
constexpr int32_t kCargoModelFilter = 2138;

}  // namespace loading_objects_detail

bool TNavoLoadingCommands::CargoModel_Import(TNavoGeneralCargoModel& Model, TNavoGeneralCargoModel*& ExistingModel,
                                             TNavoProgressReport* ProgressBar) {
  ExistingModel = nullptr;
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(loading_objects_detail::kCargoModelFilter), chosen)) return false;
  TNavoCargoModelImport result;
  {
    THourglass hourglass;
    Ui().ProcessMessages();
    result = Model.ImportGeometry(chosen, ProgressBar);
  }
  if (!result.Error.empty()) {
    ShowErrorDialog(result.Error);
    return false;
  }
  if (!result.Imported) return false;
  for (const TNavoNotice& notice : result.Notices.Items())
    ShowMessageBox(notice.Text, TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
  if (TNavoGeneralCargoModel* found = result.EqualModel) {
    const std::string question = GetUserString(917) + "\n(" + found->Filename() + ")\n" + GetUserString(918) + "?";
    if (ShowMessageBox(question, TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) != mrNo)
      ExistingModel = found;
  }
  return true;
}

bool TNavoLoadingCommands::MoveableObjects_Edit(TNavoMoveableObjectList& List) {
  return List.Edit([] {
    return ShowMessageBox(GetUserString(1176), TMessageBoxButtons::YesNo, TMessageBoxIcon::Warning) == mrYes;
  });
}

}  // namespace navo

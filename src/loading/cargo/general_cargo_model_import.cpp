// The user's import of a model: the file dialog, the messages and the question whether
// to use an equal model already in the list, all through the UI host. Whatever the file
// holds, nothing raises from here: a refused file is reported and leaves the model as
// it was.
#include <exception>
#include <filesystem>
#include <string>

#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "platform/ui.h"

namespace navo {

bool TNavoGeneralCargoModel::ImportGeometry(TNavoGeneralCargoModel*& ExistingModel, TNavoProgressReport* ProgressBar) {
  ExistingModel = nullptr;
  std::string chosen;
  const std::string folder = FOwner != nullptr ? FOwner->ImportDirectory : std::string();
  if (!Ui().OpenFileDialog(folder,
                           "All model files (*.klm,*.dae)|*.klm;*.dae|Sketchup collada files (*.dae)|*.dae|"
                           "KELVAnoid general cargo models (*.klm)|*.klm",
                           chosen))
    return false;
  TNavoNotices notices;
  {
    THourglass hourglass;
    Ui().ProcessMessages();
    if (FOwner != nullptr) FOwner->ImportDirectory = std::filesystem::path(chosen).parent_path().string();
    try {
      if (!ImportFromFile(chosen, ProgressBar, notices)) return false;
    } catch (const std::exception& e) {
      ShowErrorDialog(e.what());
      return false;
    }
  }
  for (const TNavoNotice& notice : notices.Items())
    Ui().MessageBox(notice.Text, "", TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
  if (TNavoGeneralCargoModel* found = ModelExists()) {
    const std::string question = GetUserString(917) + "\n(" + found->Filename() + ")\n" + GetUserString(918) + "?";
    if (Ui().MessageBox(question, "", TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) != mrNo)
      ExistingModel = found;
  }
  return true;
}

}  // namespace navo

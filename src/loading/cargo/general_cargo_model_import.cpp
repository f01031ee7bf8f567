// The import of a file the user chose, for the command that asked for it: whatever the
// file holds, nothing raises and nothing is shown from here; the refusal, the reader's
// notices and an equal model already in the list come back for the command to show
// and ask about.
#include <exception>
#include <string>

#include "loading/cargo/general_cargo_model.h"

namespace navo {

TNavoCargoModelImport TNavoGeneralCargoModel::ImportGeometry(const std::filesystem::path& Filename,
                                                             TNavoProgressReport* ProgressBar) {
  TNavoCargoModelImport result;
  try {
    result.Imported = ImportFromFile(Filename, ProgressBar, result.Notices);
  } catch (const std::exception& e) {
    result.Error = e.what();
    return result;
  }
  if (result.Imported) result.EqualModel = ModelExists();
  return result;
}

}  // namespace navo

// Hull imports from the text files of other programs: the chine list.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "commands/edit.h"
#include "commands/file_names.h"
#include "exchange/formats/chine_file.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr const char* kChineFileFilter = "Text files (*.txt)|*.txt";

// The chosen name read as the ".txt" file it stands for.
std::string ChineFileName(const std::string& Chosen) {
  std::filesystem::path name(Chosen);
  if (!SameFileName(name.extension().string(), ".txt")) name.replace_extension(".txt");
  return name.string();
}

}  // namespace

bool TNavoEdit::AskPointsPerChine(int32_t SmallestCount, int32_t& Np) {
  const int32_t most = std::min(SmallestCount, kMaxPointsPerImportedChine);
  std::string answer = std::to_string(most);
  if (!Ui().InputQuery("", GetUserString(508) + ":", answer)) return false;
  const std::optional<int32_t> entered = TextToInteger(Trim(answer));
  if (!entered) {
    MessageDialog(GetUserString(222) + "!", mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  Np = std::min(std::max(*entered, 3), most);
  return true;
}

bool TNavoEdit::File_ImportChines() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFileName(kChineFileFilter, chosen)) return false;
  // The file is read whole before anything is asked or changed: a file that cannot
  // serve is only reported.
  TNavoChineFileContents contents;
  std::string message;
  if (!TNavoChineFile::Read(ChineFileName(chosen), contents, message)) {
    ShowErrorDialog(message);
    return false;
  }
  if (!QuerySaveChanges()) return false;
  const bool knownUnit = contents.Unit == 0 || contents.Unit == 1;
  if (!knownUnit) MessageDialog(GetUserString(108), mtError, ButtonSet({mbOK}), 0);
  int32_t smallest = contents.Chines.front()->NumberOfPoints();
  for (const auto& chine : contents.Chines) smallest = std::min(smallest, chine->NumberOfPoints());
  int32_t np = 0;
  if (!AskPointsPerChine(smallest, np)) return false;

  auto snapshot = CreatePendingUndoObject(GetUserString(107));
  try {
    ship.Clear();
    if (knownUnit) ship.ProjectSettings().SetProjectUnits(contents.Unit == 0 ? fuMetric_M : fuImperial_FT);
    ship.ImportChines(np, std::move(contents.Chines));
  } catch (const std::exception& error) {
    // Chines the hull cannot be built from leave the model as it was.
    const bool savePreview = ship.ProjectSettings().FSavePreview;
    snapshot->Restore();
    ship.ProjectSettings().FSavePreview = savePreview;
    RestoreActiveControlPoint();
    ship.Draw();
    ShowErrorDialog(error.what());
    return false;
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  // Named after the file, but not yet saved under that name: Save asks where.
  ship.SetFilename(std::filesystem::path(chosen).replace_extension(".nbm").string());
  Fire(ship.OnUpdateGeometryInfo, this);
  return true;
}

}  // namespace navo

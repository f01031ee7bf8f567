// Hull imports from the text files of other programs: the chine list.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/formats/chine_file.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr int32_t kChineFileFilter = 2170;

// The chosen name read as the ".txt" file it stands for.
std::string ChineFileName(const std::string& Chosen) {
  std::filesystem::path name(Chosen);
  if (!SameFileName(name.extension().string(), ".txt")) name.replace_extension(".txt");
  return name.string();
}

}  // namespace

bool TNavoExchangeCommands::AskPointsPerChine(int32_t SmallestCount, int32_t& Np) {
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

bool TNavoExchangeCommands::File_ImportChines() {
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kChineFileFilter), chosen)) return false;
  // The file is read whole before anything is asked or changed: a file that cannot
  // serve is only reported.
  const std::string file = ChineFileName(chosen);
  TNavoChineFileContents contents;
  std::string message;
  if (!TNavoChineFile::Read(file, contents, message)) {
    ShowErrorDialog(message);
    return false;
  }
  if (!QuerySaveChanges(Edit())) return false;
  const bool knownUnit = contents.Unit == 0 || contents.Unit == 1;
  if (!knownUnit) MessageDialog(GetUserString(108), mtError, ButtonSet({mbOK}), 0);
  int32_t smallest = contents.Chines.front()->NumberOfPoints();
  for (const auto& chine : contents.Chines) smallest = std::min(smallest, chine->NumberOfPoints());
  int32_t np = 0;
  if (!AskPointsPerChine(smallest, np)) return false;

  // Chines the hull cannot be built from leave the model as it was.
  return ReplaceModelFromFile(Edit(), file, GetUserString(107), [&](TNavoShip& Ship) {
    if (knownUnit) Ship.ProjectSettings().SetProjectUnits(contents.Unit == 0 ? fuMetric_M : fuImperial_FT);
    Ship.ImportChines(np, std::move(contents.Chines));
  });
}

}  // namespace navo

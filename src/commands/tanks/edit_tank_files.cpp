// The tank file commands: the dialogs around the tank list's export and imports and an
// external tank's import; the reading and writing itself is the tank list's.
#include <filesystem>
#include <string>
#include <vector>

#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "commands/tanks/tank_commands.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_external.h"

namespace navo {

namespace {

// The file dialogs' filters (user strings).
constexpr int32_t kTankListFilter = 2110;
constexpr int32_t kTankTextFilter = 2111;
constexpr int32_t kExternalTankFilter = 2112;

// Lines shown together as one message; nothing for none.
void ShowTankFileLines(const std::string& Heading, const std::vector<std::string>& Lines) {
  if (Lines.empty()) return;
  std::string text = Heading;
  for (const std::string& line : Lines) text += "\n" + line;
  Ui().ShowMessage(text);
}

}  // namespace

bool TNavoTankCommands::Tanks_Export() {
  TNavoShip& ship = *Owner();
  const std::vector<int32_t> offered = ship.TankList().GroupsWithTanks();
  std::vector<int32_t> ticked;
  if (!Dialogs().SelectWeightGroups(ship, offered, ticked)) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".vtl").string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kTankListFilter), fileName))
    return false;
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  std::vector<std::string> warnings;
  std::string message;
  const bool written = ship.TankList().ExportTanks(ticked, fileName, warnings, message);
  ShowTankFileLines(GetUserString(2113), warnings);
  if (!written) ShowErrorDialog(message);
  return written;
}

bool TNavoTankCommands::Tanks_Import() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskImportFile(Edit(), GetUserString(kTankListFilter), fileName)) return false;
  TNavoTankImportReport report;
  if (!ship.TankList().ImportTanks(fileName, report)) {
    ShowErrorDialog(report.Message);
    return false;
  }
  ShowTankFileLines(GetUserString(2114), report.MissingExternalGeometry);
  ship.Redraw();
  return true;
}

bool TNavoTankCommands::Tanks_ImportText() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskImportFile(Edit(), GetUserString(kTankTextFilter), fileName)) return false;
  TNavoTankTextImportReport report;
  if (!ship.TankList().ImportVantreliaTanks(fileName, report)) {
    ShowErrorDialog(report.Message);
    return false;
  }
  ship.Redraw();
  return true;
}

bool TNavoTankCommands::ExternalTank_Import(TNavoTankExternal& Tank) {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskImportFile(Edit(), GetUserString(kExternalTankFilter), fileName)) return false;
  std::string message;
  if (!Tank.ImportGeometry(fileName, message)) {
    ShowErrorDialog(message);
    return false;
  }
  ship.TankList().UpdateExternalTank(&Tank);
  ship.SetFileChanged(true);
  ship.Redraw();
  return true;
}

}  // namespace navo

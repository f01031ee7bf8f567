// The commands that move load cases and the weight list between models as files: the
// file dialogs, the folders they start in, and the messages; the files themselves are
// the exchange library's.
#include <filesystem>
#include <string>

#include "commands/file_names.h"
#include "commands/loading/loading_commands.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/exchange/load_case_file.h"
#include "loading/exchange/weight_csv_file.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace loading_files_detail {

namespace fs = std::filesystem;

// The file dialogs' filters (user strings).
constexpr int32_t kLoadCaseFilter = 2135;
constexpr int32_t kWeightListFilter = 2136;
constexpr int32_t kWeightImportFilter = 2137;

// The save dialog in the export folder, proposing the model's file name without folder
// and extension; false when cancelled.
bool AskForExportFile(TNavoShip& Ship, int32_t Filter, std::string& FileName) {
  FileName = fs::path(Ship.GetFilename()).stem().string();
  return Ui().SaveFileDialog(Ship.Preferences().ExportDirectory(), GetUserString(Filter), FileName);
}

// The open dialog in the import folder; false when cancelled.
bool AskForImportFile(TNavoShip& Ship, int32_t Filter, std::string& FileName) {
  FileName.clear();
  return Ui().OpenFileDialog(Ship.Preferences().ImportDirectory(), GetUserString(Filter), FileName);
}

bool AnyLoadCaseToExport(const TNavoLoadCaseList& List, bool IncludeLockedCases) {
  for (int32_t i = 0; i < List.NumberOfLoadCases(); ++i)
    if (IncludeLockedCases || !List.GetLoadCase(i)->Locked()) return true;
  return false;
}

// The file's refusal or failure as an error, then each warning met on the way.
void ShowExchangeProblems(const TNavoExchangeResult& Result) {
  if ((Result.Status == TNavoExchangeStatus::Refused || Result.Status == TNavoExchangeStatus::Failed) &&
      !Result.Message.empty())
    MessageDialog(Result.Message, mtError, ButtonSet({mbOK}), 0);
  for (const std::string& warning : Result.Warnings) MessageDialog(warning, mtWarning, ButtonSet({mbOK}), 0);
}

}  // namespace loading_files_detail

bool TNavoLoadingCommands::ExportLoadCases(bool IncludeLockedCases) {
  using namespace loading_files_detail;
  TNavoShip& ship = *Owner();
  if (!AnyLoadCaseToExport(ship.LoadCases(), IncludeLockedCases)) return false;
  std::string fileName;
  if (!AskForExportFile(ship, kLoadCaseFilter, fileName)) return false;
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  const TNavoExchangeResult result = navo::ExportLoadCases(ship.LoadCases(), IncludeLockedCases, fileName);
  ShowExchangeProblems(result);
  return result.Status == TNavoExchangeStatus::Done;
}

bool TNavoLoadingCommands::ImportLoadCases() {
  using namespace loading_files_detail;
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskForImportFile(ship, kLoadCaseFilter, fileName)) return false;
  ship.Preferences().SetImportDirectory(FolderOf(fileName));
  const TNavoExchangeResult result = navo::ImportLoadCases(ship.LoadCases(), fileName);
  ShowExchangeProblems(result);
  return result.Status == TNavoExchangeStatus::Done && result.Added > 0;
}

bool TNavoLoadingCommands::ExportWeightItems() {
  using namespace loading_files_detail;
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskForExportFile(ship, kWeightListFilter, fileName)) return false;
  const TNavoExchangeResult result = navo::ExportWeightItems(ship.LoadCases(), fileName);
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  ShowExchangeProblems(result);
  return result.Status == TNavoExchangeStatus::Done;
}

bool TNavoLoadingCommands::ImportWeightItems() {
  using namespace loading_files_detail;
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskForImportFile(ship, kWeightImportFilter, fileName)) return false;
  TNavoExchangeResult result;
  if (SameFileName(fs::path(fileName).extension().string(), ".csv"))
    result = ImportWeightItemsCsv(ship.LoadCases(), fileName);
  else
    result =
        navo::ImportWeightItems(ship.LoadCases(), fileName, [this] { Edit().CreateUndoObject(GetUserString(479)); });
  ship.Preferences().SetImportDirectory(FolderOf(fileName));
  ShowExchangeProblems(result);
  return result.Status == TNavoExchangeStatus::Done;
}

}  // namespace navo

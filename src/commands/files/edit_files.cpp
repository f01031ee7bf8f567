// The native model file commands: open, save, save as, close and the file-version
// question. Save as and the unsaved-model question are steps of the commands' root
// (file_steps.h): every room that replaces the model asks them.
#include <filesystem>

#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "commands/files/file_commands.h"
#include "commands/shared_commands.h"
#include "foundation/file_versions.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// The open dialog's filter (a user string).
constexpr int32_t kModelFilter = 2120;

}  // namespace

bool TNavoFileCommands::File_Close() {
  TNavoShip& ship = *Owner();
  if (!QuerySaveChanges(Edit())) return false;
  ship.Clear();
  ship.SetFileChanged(false);
  ship.NextState();
  ship.MarkSaved();
  return true;
}

bool TNavoFileCommands::File_BackupAvailable(std::string& Filename) {
  Filename.clear();
  bool found = false;
  fs::file_time_type newest;
  std::error_code error;
  const fs::path folder = Owner()->Preferences().UserDirectory();
  if (!fs::is_directory(folder, error)) return false;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !SameFileName(entry.path().extension().string(), ".nbm")) continue;
    const fs::file_time_type time = entry.last_write_time(error);
    if (error) continue;
    if (!found || time > newest) {
      found = true;
      newest = time;
      Filename = entry.path().string();
    }
  }
  return found;
}

bool TNavoFileCommands::File_RestoreBackup(const std::string& Filename) {
  TNavoShip& ship = *Owner();
  if (!QuerySaveChanges(Edit())) return false;
  TNavoFileBuffer source;
  if (!Edit().ReadModelFile(Filename, source)) return false;
  Selection_Clear(Edit());
  Edit().Undo_Clear();
  // A backup is no file of the user's: saving asks for a name, and the model counts as
  // changed until then, since the backup folder is pruned.
  ship.SetFilename("");
  ship.SetFilenameSet(false);
  ship.SetStopAskingForFileVersion(false);
  ship.NextState();
  ship.SetFileChanged(true);
  ship.Draw();
  return true;
}

bool TNavoFileCommands::File_ShowBackupLocation() {
  // Backups are written beside the preferences, in the user's own program folder.
  const std::string folder = Owner()->Preferences().UserDirectory();
  std::error_code error;
  if (fs::is_directory(folder, error) && Ui().ShowFolder(folder)) return true;
  MessageDialog(FormatUserString(1177, {folder}), mtError, ButtonSet({mbOK}), 0);
  return false;
}

void TNavoFileCommands::File_Info() {
  const TNavoShip& ship = *Owner();
  const TNavoFileInformationRecord& record = ship.FileInformation();
  const std::string version = VersionToString(ship.FileVersion());
  std::vector<std::string> lines;
  if (record.FileInfoAvailable) {
    lines.push_back(FormatUserString(2121, {record.ProgramVersion}));
    lines.push_back(FormatUserString(2122, {version}));
  } else {
    lines.push_back(FormatUserString(2123, {record.ProgramVersion}));
    lines.push_back(FormatUserString(2124, {version}));
  }
  Dialogs().ShowFileInformation(lines);
}

bool TNavoFileCommands::File_Load() {
  std::string fileName;
  if (!Dialogs().OpenModelFileName(Owner()->Preferences().OpenDirectory(), GetUserString(kModelFilter), fileName))
    return false;
  if (!QuerySaveChanges(Edit())) return false;
  return File_Load(fileName);
}

bool TNavoFileCommands::File_Load(const std::string& FileName) {
  TNavoShip& ship = *Owner();
  // A name relative to the working folder (given on the command line) is kept whole, so
  // that Save as and the recent files find the model's own folder.
  const std::string fileName = AbsoluteFileName(FileName);
  TNavoFileBuffer source;
  // A file that cannot be read leaves the open model, its name and its undo steps as
  // they were.
  if (!Edit().ReadModelFile(fileName, source)) return false;
  ship.Preferences().SetOpenDirectory(FolderOf(fileName));
  ship.SetFilename(WithModelExtension(fileName));
  Selection_Clear(Edit());
  const bool layouts = ship.FileVersion() > fv310 && Dialogs().HasHullWindowFrame() &&
                       source.Position() < static_cast<int64_t>(source.Count());
  const bool windows = layouts && Dialogs().LoadHullWindows(source, ship);
  // Window layouts cut short are read up to the damage; the buffer only notes it.
  if (layouts && !source.ErrorMessage().empty()) ShowErrorDialog(source.ErrorMessage());
  if (windows)
    ship.Redraw();
  else
    ship.Draw();
  ship.SetFilenameSet(true);
  ship.SetStopAskingForFileVersion(false);
  Edit().Undo_Clear();
  ship.SetFileChanged(false);
  ship.NextState();
  ship.MarkSaved();
  AddToRecentFiles(ship.GetFilename());
  return true;
}

bool TNavoFileCommands::File_Save() {
  TNavoShip& ship = *Owner();
  if (!ship.FilenameSet()) return File_SaveAs();
  const TNavoFileVersion newest = SaveAsVersions().front();
  if (ship.FileVersion() < newest && !ship.StopAskingForFileVersion()) {
    const int32_t answer =
        MessageDialog(GetUserString(126) + " " + VersionToString(ship.FileVersion()) + "\r\n" + GetUserString(127) +
                          " " + VersionToString(newest) + "?",
                      mtInformation, ButtonSet({mbYes, mbNo}), 0);
    if (answer == mrYes)
      ship.SetFileVersion(newest);
    else
      ship.SetStopAskingForFileVersion(true);
  }
  return File_Save(ship.GetFilename());
}

bool TNavoFileCommands::File_Save(const std::string& FileName) {
  TNavoShip& ship = *Owner();
  const auto layouts = [&](TNavoFileBuffer& Destination) {
    if (ship.FileVersion() > fv310 && Dialogs().HasHullWindowFrame()) Dialogs().SaveHullWindows(Destination);
  };
  if (!Edit().WriteModelFile(FileName, layouts)) return false;
  ship.SetFilename(FileName);
  ship.SetFilenameSet(true);
  ship.Preferences().SetSaveDirectory(FolderOf(FileName));
  AddToRecentFiles(FileName);
  return true;
}

bool TNavoFileCommands::File_SaveAs() { return SaveModelAs(Edit()); }

bool TNavoFileCommands::File_OpenRecent(int32_t Index) {
  if (Index < 0 || Index >= Edit().RecentFileCount()) return false;
  const std::string fileName = GetRecentFile(Index);
  if (!QuerySaveChanges(Edit())) return false;
  return File_Load(fileName);
}

}  // namespace navo

#include "commands/file_steps.h"

#include <filesystem>
#include <stdexcept>

#include "commands/edit.h"
#include "commands/file_names.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

bool AskImportFile(TNavoEdit& Edit, const char* Filter, std::string& FileName) {
  TNavoShip& ship = *Edit.Owner();
  if (!Edit.Dialogs().OpenImportFileName(ship.Preferences().ImportDirectory(), Filter, FileName)) return false;
  ship.Preferences().SetImportDirectory(FolderOf(FileName));
  return true;
}

bool RestoreFailedImport(TNavoShip& Ship, TNavoUndoObject& Snapshot, const std::string& FileName,
                         const std::exception& Error) {
  Snapshot.Restore();
  // The restored model's active point is set again, so that its views follow it.
  if (Ship.ActiveControlPoint() != nullptr) Ship.SetActiveControlPoint(Ship.ActiveControlPoint());
  Ship.Draw();
  ShowErrorDialog(FileName + ":\n" + Error.what());
  return false;
}

bool ReplaceModelFromFile(TNavoEdit& Edit, const std::string& FileName, const std::string& UndoText,
                          const std::function<void(TNavoShip&)>& Build) {
  TNavoShip& ship = *Edit.Owner();
  const THourglass hourglass;
  const bool changed = ship.FileChanged();
  // The snapshot is taken before the model is emptied, so Undo brings the old model back.
  auto snapshot = Edit.CreatePendingUndoObject(UndoText);
  try {
    ship.Clear();
    Build(ship);
    // Points without a face are no hull: the model the user had is worth more.
    if (ship.Surface().NumberOfControlFaces() == 0)
      throw std::runtime_error("Its points make no face of a hull, so the model is left as it was.");
  } catch (const std::exception& error) {
    RestoreFailedImport(ship, *snapshot, FileName, error);
    // A refused file is no change: the model is as it was, its changed flag too.
    ship.SetFileChanged(changed);
    return false;
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  ship.SetFilename(std::filesystem::path(FileName).replace_extension(".nbm").string());
  ship.SetFilenameSet(false);
  ship.SetBuild(false);
  ship.RebuildModel();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit);
  return true;
}

bool AskExportFile(TNavoEdit& Edit, const char* Filter, const char* Extension, std::string& FileName) {
  TNavoShip& ship = *Edit.Owner();
  FileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(Extension).string();
  if (!Edit.Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), Filter, FileName) || FileName.empty())
    return false;
  FileName = std::filesystem::path(FileName).replace_extension(Extension).string();
  ship.Preferences().SetExportDirectory(FolderOf(FileName));
  return true;
}

bool SaveTextLines(const std::string& FileName, const std::vector<std::string>& Lines, const char* LineEnd) {
  std::string text;
  for (const std::string& line : Lines) text.append(line).append(LineEnd);
  TAtomicFileWriter writer(FileName);
  if (writer.Write(text) && writer.Commit()) return true;
  ShowErrorDialog(GetUserString(97) + " " + FileName + "\n" + writer.ErrorMessage());
  return false;
}

}  // namespace navo

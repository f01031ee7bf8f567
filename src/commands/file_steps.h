// The steps the file commands share: the model saved under a name the user picks (and the
// question that offers it before the model is replaced), the file chosen in the import
// folder, a model that a failed build leaves as it was, and text files written whole or
// not at all.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_versions.h"

namespace navo {

class TNavoEdit;
class TNavoShip;
class TNavoUndoObject;

// The versions a model can be saved at, newest first.
std::vector<TNavoFileVersion> SaveAsVersions();
// The save dialog in the model's own folder with the versions to choose from, then the
// model written under the chosen name through the edit object's File_Save: false when
// the user cancels or nothing was written.
bool SaveModelAs(TNavoEdit& Edit);
// The unsaved-model question, asked before a command replaces the model: true to go on
// (saved, or not wanted), false to stop.
bool QuerySaveChanges(TNavoEdit& Edit);
// The open dialog in the import folder with Filter; the chosen folder becomes the next
// start.
bool AskImportFile(TNavoEdit& Edit, const std::string& Filter, std::string& FileName);
// Puts the model back from Snapshot after a build from FileName failed with Error and
// shows the error naming the file. Always false, for the caller to return.
bool RestoreFailedImport(TNavoShip& Ship, TNavoUndoObject& Snapshot, const std::string& FileName,
                         const std::exception& Error);
// Empties the model and lets Build fill it, as one undo step taken first; a Build that
// throws, or that leaves no face, restores the model and shows why with FileName. The model is then named
// after the file with ".nbm", unsaved, so that Save asks where.
bool ReplaceModelFromFile(TNavoEdit& Edit, const std::string& FileName, const std::string& UndoText,
                          const std::function<void(TNavoShip&)>& Build);

// The export dialog in the export folder with Filter, offering the model's name with
// Extension; the chosen name gets Extension and its folder becomes the export folder.
bool AskExportFile(TNavoEdit& Edit, const std::string& Filter, const char* Extension, std::string& FileName);
// Writes Lines, each ended by LineEnd, atomically to FileName; false after a message that
// names the file, the old file then kept.
bool SaveTextLines(const std::string& FileName, const std::vector<std::string>& Lines, const char* LineEnd = "\r\n");

}  // namespace navo

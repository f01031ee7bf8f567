// The file menu's commands: the native model file and the recent files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/room_commands.h"

namespace navo {

class TNavoFileCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Native model files ----
  bool File_Close();
  bool File_BackupAvailable(std::string& Filename);
  // Loads a backup as an unnamed, changed model, after the unsaved-model question.
  bool File_RestoreBackup(const std::string& Filename);
  // Shows the folder of the automatic backups in the desktop's file manager; false, with
  // a message naming the folder, when it cannot be shown.
  bool File_ShowBackupLocation();
  void File_Info();
  // The open dialog, the unsaved-model question, then File_Load(name).
  bool File_Load();
  // Loads the named model file; false with the model as it was and the file's message
  // when the file cannot be read.
  bool File_Load(const std::string& FileName);
  // Saves under the model's name, asking for one when none is chosen; false when nothing
  // was written (the old file is then whole, the model still changed).
  bool File_Save();
  bool File_Save(const std::string& FileName);
  bool File_SaveAs();
  // The recent file at Index, after the unsaved-model question.
  bool File_OpenRecent(int32_t Index);

  // ---- Recent files (full paths with extension, newest first, at most kMaxRecentFiles) ----
  void AddToRecentFiles(const std::string& Filename);
  void DeleteFromRecentFiles(const std::string& Filename);
  std::string GetRecentFile(int32_t Index) const;
};

}  // namespace navo

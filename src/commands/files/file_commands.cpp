// The file room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/files/file_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeFileCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoFileCommands>(Edit);
}

TNavoFileCommands& TNavoEdit::Files() const { return static_cast<TNavoFileCommands&>(*FFiles); }

bool TNavoEdit::QuerySaveChanges() { return Files().QuerySaveChanges(); }
bool TNavoEdit::File_Close() { return Files().File_Close(); }
bool TNavoEdit::File_BackupAvailable(std::string& Filename) { return Files().File_BackupAvailable(Filename); }
bool TNavoEdit::File_RestoreBackup(const std::string& Filename) { return Files().File_RestoreBackup(Filename); }
bool TNavoEdit::File_ShowBackupLocation() { return Files().File_ShowBackupLocation(); }
void TNavoEdit::File_Info() { Files().File_Info(); }
bool TNavoEdit::File_Load() { return Files().File_Load(); }
bool TNavoEdit::File_Load(const std::string& FileName) { return Files().File_Load(FileName); }
bool TNavoEdit::File_Save() { return Files().File_Save(); }
bool TNavoEdit::File_Save(const std::string& FileName) { return Files().File_Save(FileName); }
bool TNavoEdit::File_SaveAs() { return Files().File_SaveAs(); }
bool TNavoEdit::File_OpenRecent(int32_t Index) { return Files().File_OpenRecent(Index); }
void TNavoEdit::AddToRecentFiles(const std::string& Filename) { Files().AddToRecentFiles(Filename); }
void TNavoEdit::DeleteFromRecentFiles(const std::string& Filename) { Files().DeleteFromRecentFiles(Filename); }
std::string TNavoEdit::GetRecentFile(int32_t Index) const { return Files().GetRecentFile(Index); }
void TNavoEdit::ShowReport(const std::vector<std::string>& Strings, const std::string& Title,
                           const std::vector<const TBitmap*>& Images) {
  Files().ShowReport(Strings, Title, Images);
}

}  // namespace navo

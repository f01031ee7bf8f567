// Commands whose bodies are still to come: each does nothing yet.
#include "commands/edit.h"

namespace navo {

void TNavoEdit::Undo_ShowHistory() {}
void TNavoEdit::Undo_GoTo(int32_t) {}
bool TNavoEdit::CanUndo() const { return false; }
bool TNavoEdit::CanRedo() const { return false; }
std::string TNavoEdit::UndoCaption() const { return {}; }
// True is the go-ahead answer: a caller that asks before replacing the model carries on, and no
// question is shown.
bool TNavoEdit::QuerySaveChanges() { return true; }
bool TNavoEdit::File_Close() { return false; }
// The name is cleared along with the false result, so a caller that reuses its string isn't left
// with a stale backup name.
bool TNavoEdit::File_BackupAvailable(std::string& Filename) {
  Filename.clear();
  return false;
}
bool TNavoEdit::File_RestoreBackup(const std::string&) { return false; }
void TNavoEdit::File_Info() {}
bool TNavoEdit::File_Load() { return false; }
// The class qualifier is needed: it picks the base class's load, where a plain call with this
// argument would come back to this same method without end.
bool TNavoEdit::File_Load(const std::string& FileName) { return TNavoShipEdit::File_Load(FileName); }
bool TNavoEdit::File_Save() { return false; }
// Passes the name to the base class and returns its result unchanged; the qualifier keeps the call
// from recursing, as in the load above.
bool TNavoEdit::File_Save(const std::string& FileName) { return TNavoShipEdit::File_Save(FileName); }
bool TNavoEdit::File_SaveAs() { return false; }
bool TNavoEdit::File_OpenRecent(int32_t) { return false; }
void TNavoEdit::AddToRecentFiles(const std::string&) {}
void TNavoEdit::DeleteFromRecentFiles(const std::string&) {}
std::string TNavoEdit::GetRecentFile(int32_t) const { return {}; }
void TNavoEdit::ShowReport(const std::vector<std::string>&, const std::string&, const std::vector<const TBitmap*>&) {}
void TNavoEdit::Selection_Clear() {}
void TNavoEdit::Selection_SelectAll() {}
void TNavoEdit::Selection_SelectWindow(TNavoModelViewport&, TPoint, TPoint) {}
void TNavoEdit::Selection_Delete() {}
// Null stands for no point created, so the result has to be tested before it is used.
TNavoSubdivisionControlPoint* TNavoEdit::Point_New() { return nullptr; }
void TNavoEdit::Point_Collapse() {}
void TNavoEdit::Point_CopyValues() {}
void TNavoEdit::Point_RemoveUnused() {}
void TNavoEdit::Point_ProjectStraightLine() {}
void TNavoEdit::Point_Lock() {}
void TNavoEdit::Point_Unlock() {}
void TNavoEdit::Point_UnlockAll() {}
// True lets the calling command go ahead without asking about locked points.
bool TNavoEdit::ProceedWhenLockedPoints() { return true; }
bool TNavoEdit::Point_SetCoordinate(int32_t, const std::string&) { return false; }
void TNavoEdit::Point_MoveSelected(const T3DCoordinate&) {}
std::string TNavoEdit::ValidateNewModel(const TNavoNewModelInput&) { return {}; }
bool TNavoEdit::Model_New() { return false; }
bool TNavoEdit::Model_New(const TNavoNewModelInput&) { return false; }
void TNavoEdit::Model_Move(const T3DCoordinate&, bool, bool) {}
// All three arguments go to the base class as they are, again by a qualified call so that it
// doesn't call itself.
void TNavoEdit::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShipEdit::Model_Scale(ScaleVector, OverrideLock, AdjustMarkers);
}
void TNavoEdit::Model_PutAtBaseline() {}

}  // namespace navo

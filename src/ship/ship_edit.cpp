/*
 * Moves the ship's model back and forth between stored states and between memory and disk. A
 * snapshot is the whole model written as a record, plus the few state fields kept beside it. Undo
 * and Redo move a cursor held in the ship, then let RestoreStep read the chosen snapshot and put
 * the cursor back if that fails. Loading hands the file's bytes to the ship's LoadBinary, while
 * saving fills a buffer, writes it to a temporary file and renames that over the target. Failures
 * to read or write a file go to the user through Notify.
 */
#include "ship/ship_edit.h"

#include <algorithm>
#include <filesystem>

#include "foundation/compression.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "ship/model_transform.h"
#include "ship/ship.h"

namespace navo {

std::unique_ptr<TNavoUndoObject> TNavoShipEdit::TakeSnapshot(const std::string& UndoText) {
  TNavoShip& ship = *FOwner;
  auto snapshot = std::make_unique<TNavoUndoObject>(FOwner);
  snapshot->FUndoText = UndoText;
  // Read before the record is written, so that the snapshot holds the flag as it stood on entry.
  const bool changed = ship.FFileChanged;
  ship.WriteSnapshot(snapshot->UndoData());
  snapshot->FFileChanged = changed;
  snapshot->FFilename = ship.GetFilename();
  snapshot->FEditMode = ship.FEditMode;
  snapshot->FFilenameSet = ship.FFilenameSet;
  // WriteSnapshot writes the record at the newest version whatever the model's own is, so that one
  // has to travel separately.
  snapshot->FFileVersion = ship.FFileVersion;
  snapshot->FStopAskingForFileVersion = ship.FStopAskingForFileVersion;
  snapshot->FStateSerial = ship.FStateSerial;
  if (OnSnapshotTaken) OnSnapshotTaken(*snapshot);
  return snapshot;
}

std::unique_ptr<TNavoUndoObject> TNavoShipEdit::CreatePendingUndoObject(const std::string& UndoText) {
  TNavoShip& ship = *FOwner;
  // The steps that could still be redone stay until the snapshot is accepted: a command
  // that refuses, or a window cancelled, leaves them.
  auto snapshot = TakeSnapshot(UndoText);
  Fire(ship.OnUpdateUndoData, &ship);
  return snapshot;
}

TNavoUndoObject* TNavoShipEdit::CreateUndoObject(const std::string& UndoText) {
  return TNavoUndoObject::Accept(CreatePendingUndoObject(UndoText));
}

TNavoShipEdit::TNavoShipEdit(TNavoShip* Owner) : FOwner(Owner) {}

TNavoShipEdit::~TNavoShipEdit() = default;

// Wraps the text in a list and passes it to the virtual overload, so a derived class that
// overrides that one receives single texts too.
void TNavoShipEdit::Notify(std::string Text, TNavoNoticeKind Kind) {
  TNavoNotices notices;
  notices.Add(std::move(Text), Kind);
  Notify(notices);
}

TNavoNestedUndoGuard::TNavoNestedUndoGuard(TNavoShipEdit& Edit) : FEdit(Edit) { ++FEdit.FOpenWindows; }

// Guards may nest: with two open, the end of the inner one takes the count from 2 to 1 and keeps
// the held snapshots, and the end of the outer one destroys them.
TNavoNestedUndoGuard::~TNavoNestedUndoGuard() {
  if (--FEdit.FOpenWindows == 0) FEdit.FNestedSnapshots.clear();
}

TNavoUndoObject* TNavoShipEdit::CreateRedoObject() {
  auto snapshot = TakeSnapshot(GetUserString(71));
  // Undo looks for this mark on the newest step, so as not to add a second such step when one
  // already ends the list.
  snapshot->FIsTempRedoObject = true;
  return TNavoUndoObject::Accept(std::move(snapshot));
}

void TNavoShipEdit::RestoreActiveControlPoint() {
  TNavoShip& ship = *FOwner;
  if (ship.ActiveControlPoint() != nullptr) ship.SetActiveControlPoint(ship.ActiveControlPoint());
}

TNavoShipEdit::TUndoCursor TNavoShipEdit::UndoCursor() const {
  return {FOwner->UndoCount(), FOwner->FUndoPosition, FOwner->FPreviousUndoPosition};
}

bool TNavoShipEdit::RestoreStep(int32_t Target, const TUndoCursor& Before, TNavoUndoObject* LastState) {
  TNavoShip& ship = *FOwner;
  TNavoUndoObject* step = ship.GetUndoObject(Target);
  if (step == nullptr || step->Restore()) return step != nullptr;
  // The model is as it was (the step said why): so are the list and its cursor. The
  // "Last state" step taken for this move goes again; the memory limit may have dropped
  // the oldest steps as it was taken.
  if (LastState != nullptr) LastState->Delete();
  // LastState has to be gone before this count is taken. With 10 steps and the cursor at 10 before
  // the move, 8 steps left now mean that 2 old ones were dropped, so the cursor goes to 8.
  const int32_t dropped = Before.Count - ship.UndoCount();
  ship.FUndoPosition = std::clamp(Before.Position - dropped, 0, ship.UndoCount());
  ship.FPreviousUndoPosition = std::max(Before.Previous - dropped, -1);
  Fire(ship.OnUpdateUndoData, &ship);
  return false;
}

void TNavoShipEdit::Undo() {
  TNavoShip& ship = *FOwner;
  if (ship.UndoCount() == 0) return;
  const bool savePreview = ship.ProjectSettings().FSavePreview;
  // Taken before CreateRedoObject, which may change both the list and its cursor.
  const TUndoCursor before = UndoCursor();
  TNavoUndoObject* lastState = nullptr;
  // At the end of the list the current state is in no step yet; without this one Redo could not
  // come back to it.
  if (ship.FUndoPosition == ship.UndoCount() && !ship.FUndoObjects.back()->FIsTempRedoObject)
    lastState = CreateRedoObject();
  // The step this Undo restores, one further back when the last move went forward:
  // nothing before the first one.
  const int32_t target = ship.FUndoPosition - (ship.FPreviousUndoPosition < ship.FUndoPosition ? 1 : 0) - 1;
  if (target < 0) return;
  // After an Undo the cursor stands on the restored step, after a Redo one past it, and the
  // previous position tells which. From position 4 and previous 3 the target is 2, leaving
  // position 2 and previous 3; the next Undo then goes to 1.
  ship.FPreviousUndoPosition = target + 1;
  ship.FUndoPosition = target;
  RestoreStep(target, before, lastState);
  // The save-preview choice is part of the snapshot, so restoring one would otherwise change it.
  ship.ProjectSettings().FSavePreview = savePreview;
  RestoreActiveControlPoint();
}

void TNavoShipEdit::Redo() {
  TNavoShip& ship = *FOwner;
  if (ship.UndoCount() == 0) return;
  // The step this Redo restores, one further on when the last move went back: nothing
  // after the last one.
  const int32_t target = ship.FUndoPosition + (ship.FUndoPosition < ship.FPreviousUndoPosition ? 1 : 0);
  if (target >= ship.UndoCount()) return;
  const TUndoCursor before = UndoCursor();
  // After an Undo that left position 1 and previous 2, the target is 2 and the cursor ends at 3.
  // Redo takes no snapshot of its own, hence the null last state below.
  ship.FPreviousUndoPosition = target;
  ship.FUndoPosition = target + 1;
  RestoreStep(target, before, nullptr);
  RestoreActiveControlPoint();
}

void TNavoShipEdit::Undo_Clear() { FOwner->ClearUndo(); }

bool TNavoShipEdit::ReadModelFile(const std::string& FileName, TNavoFileBuffer& Source) {
  try {
    Source.LoadFromFile(FileName);
    if (Source.Compressed()) Source.Decompress();
  } catch (const TNavoCompressionError&) {
    Notify(GetUserString(192) + ":\r\n" + FileName);
    return false;
  } catch (const std::exception& error) {
    Notify(error.what());
    return false;
  }
  Source.Reset();
  // LoadBinary tells the user itself why it refuses a record, so nothing is added here.
  return FOwner->LoadBinary(Source);
}

bool TNavoShipEdit::File_Load(const std::string& FileName) {
  TNavoShip& ship = *FOwner;
  TNavoFileBuffer source;
  if (!ReadModelFile(FileName, source)) return false;
  // Reached only after a successful read, so a refused file leaves the ship's name and undo steps
  // alone.
  ship.SetFilename(FileName);
  ship.FFilenameSet = true;
  ship.ClearUndo();
  ship.SetFileChanged(false);
  ship.NextState();
  ship.MarkSaved();
  return true;
}

bool TNavoShipEdit::WriteModelFile(const std::string& FileName,
                                   const std::function<void(TNavoFileBuffer&)>& AfterModel) {
  namespace fs = std::filesystem;
  TNavoShip& ship = *FOwner;
  TNavoFileBuffer destination;
  // This clears the changed flag while only the buffer has been filled, which is why fail sets it
  // again.
  ship.SaveBinary(destination);
  if (AfterModel) AfterModel(destination);
  // Comes after AfterModel, so that what it appended is compressed together with the record.
  if (ship.FileVersion() > fv300) destination.Compress();
  const auto fail = [&](const std::string& Reason) {
    // Nothing was stored: the model still differs from its file.
    ship.SetFileChanged(true);
    Notify(Reason);
    return false;
  };
  const fs::path target = FileName;
  const fs::path temporary = FileName + ".saving";
  if (!destination.SaveToFile(temporary)) return fail(destination.ErrorMessage());
  std::error_code error;
  if (fs::exists(target, error)) {
    fs::path backup = target;
    // Replaces the extension rather than adding to it: "hull.abc" is kept as "hull.Bak". Trouble
    // with the backup is notified but does not stop the save.
    backup.replace_extension(".Bak");
    if (fs::exists(backup, error) && !fs::remove(backup, error)) Notify(GetUserString(128));
    // A copy, so that the target stays in place until the new file replaces it at once.
    if (!fs::copy_file(target, backup, fs::copy_options::overwrite_existing, error))
      Notify(GetUserString(129));
  }
  // The call sets error afresh, so a failed backup above does not count as a failed save.
  fs::rename(temporary, target, error);
  if (error) {
    // A separate code, so that the clean-up does not overwrite the reason reported next.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return fail(FileName + ":\r\n" + error.message());
  }
  ship.MarkSaved();
  return true;
}

bool TNavoShipEdit::File_Save(const std::string& FileName) {
  TNavoShip& ship = *FOwner;
  if (!WriteModelFile(FileName, nullptr)) return false;
  // The ship takes the new name only once the file is written; a failed save keeps the old one.
  ship.SetFilename(FileName);
  ship.FFilenameSet = true;
  return true;
}

void TNavoShipEdit::Marker_Add(std::unique_ptr<TNavoMarker> Marker) { FOwner->FMarkers.Add(std::move(Marker)); }

void TNavoShipEdit::Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers) {
  TransformModel(*FOwner, GetUserString(2159), TNavoModelTransform::Scaling(Factor), OverrideLock, AdjustMarkers);
}

}  // namespace navo

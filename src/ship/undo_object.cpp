#include "ship/undo_object.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "foundation/owned_list.h"
#include "foundation/text_encoding.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"

namespace navo {

namespace {

double NowAsDays() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return seconds / 86400.0 + 25569.0;  // days from 1899-12-30 to 1970-01-01
}

}  // namespace

TNavoUndoObject::TNavoUndoObject(TNavoShip* Owner) : FTime(NowAsDays()), FOwner(Owner) {}

std::string TNavoUndoObject::Time() const {
  const auto seconds = static_cast<std::time_t>((FTime - 25569.0) * 86400.0);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%X", &local);
  return text;
}

int64_t TNavoUndoObject::Memory() const {
  return static_cast<int64_t>(Utf16Length(FUndoText)) + Utf16Length(FFilename) + FUndoData.Count() + 8;
}

TNavoUndoObject* TNavoUndoObject::Accept(std::unique_ptr<TNavoUndoObject> Snapshot) {
  TNavoShip& ship = *Snapshot->FOwner;
  TNavoShipEdit& edit = ship.Edit();
  if (edit.NestedInWindow()) {
    // Part of the open window's one step: kept for the window's lifetime, not listed.
    edit.FNestedSnapshots.push_back(std::move(Snapshot));
    return edit.FNestedSnapshots.back().get();
  }
  auto& list = ship.FUndoObjects;
  TNavoUndoObject* accepted = nullptr;
  std::string backupError;
  try {
    if (!list.empty() && list.back()->FIsTempRedoObject) list.pop_back();
    ship.FUndoPosition = std::clamp(ship.FUndoPosition, 0, static_cast<int32_t>(list.size()));
    while (static_cast<int32_t>(list.size()) > ship.FUndoPosition) list.pop_back();
    if (!Snapshot->FUndoData.Compressed()) Snapshot->FUndoData.Compress();
    // The state the snapshot was taken of is left: what follows is a new one ("Last
    // state" is the state as it is, no new one).
    if (!Snapshot->FIsTempRedoObject) ship.NextState();
    list.push_back(std::move(Snapshot));
    accepted = list.back().get();
    ship.FUndoPosition = static_cast<int32_t>(list.size());
    const double limit = ship.Preferences().FMaxUndoMemory;
    while (static_cast<double>(ship.UndoMemory()) / 1048576.0 > limit && list.size() > 2) {
      list.erase(list.begin());
      --ship.FUndoPosition;
      --ship.FPreviousUndoPosition;
    }
    // The step is kept whatever happens to the backup; the backup is saved atomically,
    // so a failed write leaves the previous backup intact.
    if (ship.Preferences().FAutoBackup && !accepted->FUndoData.SaveToFile(ship.Preferences().AutoBackupName()))
      backupError = accepted->FUndoData.ErrorMessage();
  } catch (...) {
    Fire(ship.OnUpdateUndoData, &ship);
    throw;
  }
  ship.Edit().NoteAcceptedStep(accepted);
  Fire(ship.OnUpdateUndoData, &ship);
  if (!backupError.empty()) ship.Edit().Notify(backupError);
  return accepted;
}

bool TNavoUndoObject::Restore() {
  TNavoShip& ship = *FOwner;
  // The snapshot reads whole or not at all; one that cannot be read leaves the model as
  // it is and says so (TNavoShip::ReadSnapshot). Nothing of it leaves the command.
  const bool ok = ship.ReadSnapshot(FUndoData);
  try {
    if (!FUndoData.Compressed()) FUndoData.Compress();
  } catch (const std::exception&) {
    // Kept as it is: a step that stays uncompressed only takes more memory.
  }
  if (ok) {
    ship.FStateSerial = FStateSerial;
    // After the serial: the restored state keeps the step's serial, no new one.
    ship.SetFileChanged(FStateSerial != ship.FSavedStateSerial);
    ship.FFileVersion = FFileVersion;
    ship.FStopAskingForFileVersion = FStopAskingForFileVersion;
    ship.SetFilename(FFilename);
    ship.FEditMode = FEditMode;
    ship.FFilenameSet = FFilenameSet;
  }
  ship.Redraw();
  return ok;
}

void TNavoUndoObject::Delete() {
  TNavoShip& ship = *FOwner;
  std::unique_ptr<TNavoUndoObject> self = OwnedExtract(ship.FUndoObjects, this);
  if (self == nullptr) return;
  Fire(ship.OnUpdateUndoData, &ship);
  // self releases the snapshot here
}

}  // namespace navo

// One undo step: the whole model record, compressed once accepted, with the bits of
// model state that the record does not hold (file name, changed flag, edit mode).
#pragma once

#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "model/model_types.h"

namespace navo {

class TNavoShip;

class TNavoUndoObject {
 public:
  explicit TNavoUndoObject(TNavoShip* Owner);

  TNavoShip* Owner() const { return FOwner; }
  TNavoFileBuffer& UndoData() { return FUndoData; }
  const TNavoFileBuffer& UndoData() const { return FUndoData; }
  const std::string& UndoText() const { return FUndoText; }
  // The creation time in the locale's long time format.
  std::string Time() const;
  // Characters of the texts, bytes of the data, plus 8.
  int64_t Memory() const;

  // Commits a filled snapshot to its model's list: the steps that could still be redone
  // go, the snapshot is compressed and appended, the list trimmed to the memory limit,
  // and the automatic backup written. A backup that cannot be written is reported; the
  // step stays. Returns the snapshot as it now lives in the list.
  static TNavoUndoObject* Accept(std::unique_ptr<TNavoUndoObject> Snapshot);
  // Puts the snapshot back into the model; false when it cannot be read, the model then
  // unchanged and the user told so. Never throws: Cancel and Undo always come back.
  bool Restore();
  // Removes the snapshot from its model's list and releases it; the caller must not use
  // it afterwards. A snapshot that is not in the list is left to its holder.
  void Delete();

  std::string FUndoText;
  bool FFileChanged = false;
  bool FFilenameSet = false;
  std::string FFilename;
  TNavoEditMode FEditMode = emSelectItems;
  double FTime = 0.0;
  bool FIsTempRedoObject = false;
  // What the record itself does not keep: the model's own file version (snapshots are
  // written at the newest), whether it still asks to raise it, and the state's number.
  TNavoFileVersion FFileVersion = CurrentFileVersion;
  bool FStopAskingForFileVersion = false;
  int64_t FStateSerial = 0;

 private:
  TNavoShip* FOwner;
  TNavoFileBuffer FUndoData;
};

}  // namespace navo

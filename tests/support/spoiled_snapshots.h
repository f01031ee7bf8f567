// Snapshots made unreadable, to see that the road back (Cancel, Undo, Redo, the undo
// history, the put-back after a failed command) leaves the model exactly as it is when a
// step cannot be read, and says so without speaking of a file.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "ship/ship_edit.h"
#include "ship/undo_object.h"

namespace navo::test {

// What the road back says of a step it could not read.
inline const std::string kNotRestoredText = "The model's earlier state could not be restored: the model stays as it is.";

// One way a stored record can no longer be read.
struct TSnapshotSpoiling {
  const char* Name;
  void (*Spoil)(std::vector<uint8_t>& Record);
};

// Cut short, its header no model's, and a version beyond the newest: each refused by a
// different check of the reader.
inline const std::vector<TSnapshotSpoiling>& SnapshotSpoilings() {
  static const std::vector<TSnapshotSpoiling> spoilings = {
      {"cut short", [](std::vector<uint8_t>& Record) { Record.resize(Record.size() / 2); }},
      {"no model record", [](std::vector<uint8_t>& Record) { std::memcpy(Record.data() + 4, "Xxxxxxxxx", 9); }},
      {"a later version", [](std::vector<uint8_t>& Record) { Record[13] = 200; }},
  };
  return spoilings;
}

// Spoils the record Data holds, compressed or not, keeping it as it was stored.
inline void SpoilSnapshot(TNavoFileBuffer& Data, const TSnapshotSpoiling& How) {
  const bool compressed = Data.Compressed();
  if (compressed) Data.Decompress();
  std::vector<uint8_t> record(Data.ValidBytes().begin(), Data.ValidBytes().end());
  How.Spoil(record);
  Data.Clear();
  Data.Add(std::span<const uint8_t>(record));
  if (compressed) Data.Compress();
}

// While it lives, every snapshot Edit takes is spoiled as it is taken.
class TSpoiledSnapshots {
 public:
  TSpoiledSnapshots(TNavoShipEdit& Edit, const TSnapshotSpoiling& How) : FEdit(Edit) {
    FEdit.OnSnapshotTaken = [&How](TNavoUndoObject& Snapshot) { SpoilSnapshot(Snapshot.UndoData(), How); };
  }
  ~TSpoiledSnapshots() { FEdit.OnSnapshotTaken = nullptr; }
  TSpoiledSnapshots(const TSpoiledSnapshots&) = delete;
  TSpoiledSnapshots& operator=(const TSpoiledSnapshots&) = delete;

 private:
  TNavoShipEdit& FEdit;
};

}  // namespace navo::test

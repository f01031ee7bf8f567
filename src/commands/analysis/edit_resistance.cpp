// The resistance command: the window edits the module live. What the window fills in by
// itself on opening (the hull's data) is no edit of the user's: OK after an edit is one
// undo step ("Resistance") that marks the model changed; Cancel, or OK without an edit,
// leaves the module as it was before the window opened.
#include <cstdint>
#include <span>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/command_guards.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "foundation/snapshot_reading.h"
#include "foundation/user_strings.h"
#include "ship/ship.h"
#include "ship/undo_group.h"
#include "stability/resistance_extraction.h"

namespace navo {

namespace {

// The module's record as the model file keeps it (all of it: the newest version).
std::vector<uint8_t> ResistanceRecord(const TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  Ship.ResistanceComponent().SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Puts a record taken above back, as it was written; false when it could not be read.
bool RestoreResistanceRecord(TNavoShip& Ship, const std::vector<uint8_t>& Record) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  buffer.Add(std::span<const uint8_t>(Record));
  buffer.Reset();
  const TNavoSnapshotReading snapshot;
  try {
    Ship.ResistanceComponent().LoadBinary(buffer);
  } catch (const std::exception&) {
    return false;
  }
  return !buffer.Error();
}

// The record as the window leaves it when the user only looks: Record with what the
// window fills in on opening.
std::vector<uint8_t> FilledRecord(TNavoShip& Ship, const std::vector<uint8_t>& Record) {
  RestoreResistanceRecord(Ship, Record);
  FillResistanceInputsFromModel(Ship.ResistanceComponent(), Ship);
  return ResistanceRecord(Ship);
}

}  // namespace

bool TNavoAnalysisCommands::Resistance_Calculate() {
  TNavoShip& ship = *Owner();
  // The window takes the hull's particulars from its volume: a net facing inward has none.
  RunSilentModelCheck(Edit());
  const std::vector<uint8_t> before = ResistanceRecord(ship);
  TNavoUndoGroup group(Edit(), GetUserString(272));
  const bool ok = Dialogs().Resistance(ship);
  const std::vector<uint8_t> after = ResistanceRecord(ship);
  const bool edited = ok && after != before && after != FilledRecord(ship, before);
  if (after != before && !RestoreResistanceRecord(ship, edited ? after : before)) {
    // The module half read: the whole model goes back to where the window found it.
    group.Cancel(true);
    return false;
  }
  group.Commit(edited);
  if (edited) ship.SetFileChanged(true);
  return ok;
}

}  // namespace navo

// The resistance command: the window edits the module live, and the run becomes one
// undo step when it changed anything, on OK and Cancel alike.
#include <cstdint>
#include <vector>

#include "commands/command_guards.h"
#include "commands/edit.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

std::vector<uint8_t> ResistanceRecord(const TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  Ship.ResistanceComponent().SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

bool TNavoEdit::Resistance_Calculate() {
  TNavoShip& ship = *Owner();
  // The window takes the hull's particulars from its volume: a net facing inward has none.
  RunSilentModelCheck(*this);
  const std::vector<uint8_t> before = ResistanceRecord(ship);
  TNavoUndoGroup group(*this, GetUserString(272));
  const bool ok = Dialogs().Resistance(ship);
  const bool modified = ResistanceRecord(ship) != before;
  group.Commit(modified);
  if (modified) ship.SetFileChanged(true);
  return ok;
}

}  // namespace navo

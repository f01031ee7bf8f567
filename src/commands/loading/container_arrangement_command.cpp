#include "commands/loading/container_arrangement_command.h"

#include <cstdint>
#include <vector>

#include "commands/edit.h"
#include "foundation/file_buffer.h"
#include "loading/containers_arrangement.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/undo_group.h"

namespace navo {

bool ContainerArrangement_Edit(TNavoEdit& Edit, const std::function<bool(TNavo2DContainerArrangement&)>& RunDialog) {
  TNavoShip& ship = *Edit.Owner();
  TNavo2DContainerArrangement& arrangement = ship.Loading().FContainerArrangement;
  // The window marks the model changed at each entry; Cancel puts the arrangement back,
  // and a model that is then byte for byte as before keeps the flag it had.
  const auto record = [&Edit] {
    TNavoFileBuffer buffer;
    Edit.WriteModelRecord(buffer);
    return std::vector<uint8_t>(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  };
  const bool changedBefore = ship.FileChanged();
  const std::vector<uint8_t> before = record();
  TNavoUndoGroup group(Edit, "");
  if (!arrangement.Edit([&] { return RunDialog(arrangement); })) {
    group.Cancel(false);
    if (record() == before) ship.SetFileChanged(changedBefore);
    return false;
  }
  arrangement.UpdateLoadCases();
  ship.SetFileChanged(true);
  group.Commit(true);
  return true;
}

}  // namespace navo

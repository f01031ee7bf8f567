#include "commands/loading/container_arrangement_command.h"

#include "commands/edit.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/undo_group.h"

namespace navo {

bool ContainerArrangement_Edit(TNavoEdit& Edit, const std::function<bool(TNavo2DContainerArrangement&)>& RunDialog) {
  TNavoShip& ship = *Edit.Owner();
  TNavo2DContainerArrangement& arrangement = ship.Loading().FContainerArrangement;
  TNavoUndoGroup group(Edit, "");
  if (!arrangement.Edit([&] { return RunDialog(arrangement); })) {
    group.Cancel(false);
    return false;
  }
  TNavoLoadCaseList& cases = ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c)
    if (cases.GetLoadCase(c)->Containers().Count() > 0) arrangement.UpdateLoadCase(cases.GetLoadCase(c));
  ship.SetFileChanged(true);
  group.Commit(true);
  return true;
}

}  // namespace navo

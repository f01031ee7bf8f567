#include "commands/shared_commands.h"

#include "commands/edit.h"
#include "foundation/user_strings.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoWeightGroup* LoadCase_NewWeightGroup(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoWeightGroup* group = ship.AddWeightGroup();
  group->SetDescription(GetUserString(343));
  ship.SetFileChanged(true);
  return group;
}

}  // namespace navo

#include "ship/weight_group_tanks.h"

#include <vector>

#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

void MoveWeightGroup(TNavoShip& Ship, TNavoWeightGroup* Group, int32_t NewIndex) {
  if (Group == nullptr || Group->WeightGroupindex() < 0) return;
  std::vector<TNavoWeightGroup*> before;
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) before.push_back(Ship.GetWeightGroup(i));
  Group->Move(NewIndex);
  TNavoTankList& tanks = Ship.TankList();
  for (int32_t t = 0; t < tanks.NumberOfTanks(); ++t) {
    TNavoTank* tank = tanks.Tank(t);
    const int32_t at = tank->WeightGroupIndex();
    if (at >= 0 && at < static_cast<int32_t>(before.size()))
      tank->SetWeightGroupIndex(before[static_cast<size_t>(at)]->WeightGroupindex());
  }
}

int32_t TanksInWeightGroup(const TNavoShip& Ship, const TNavoWeightGroup* Group) {
  const int32_t index = Group != nullptr ? Group->WeightGroupindex() : -1;
  if (index < 0) return 0;
  const TNavoTankList& tanks = Ship.TankList();
  int32_t count = 0;
  for (int32_t t = 0; t < tanks.NumberOfTanks(); ++t)
    if (tanks.Tank(t)->WeightGroupIndex() == index) ++count;
  return count;
}

}  // namespace navo

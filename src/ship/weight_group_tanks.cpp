#include "ship/weight_group_tanks.h"

#include <cmath>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "foundation/user_strings.h"
#include "model/weight_group.h"
#include "model/model_owner.h"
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

void SetTankWeightGroup(TNavoShip& Ship, TNavoTank& Tank, int32_t Index) {
  const bool listed = Ship.TankList().IndexOf(&Tank) >= 0;
  if (listed) JoinWeightGroup(Ship, Tank, false);
  Tank.SetWeightGroupIndex(Index);
  if (listed) JoinWeightGroup(Ship, Tank, true);
}

void JoinWeightGroup(TNavoShip& Ship, TNavoTank& Tank, bool Join) {
  const TNavoWeightGroupMember member{TNavoWeightGroupMemberKind::Tank, &Tank};
  if (Join) {
    if (TNavoWeightGroup* group = Ship.WeightGroups()[Tank.WeightGroupIndex()]) group->AddItem(member);
    return;
  }
  // Every group: the position may have been read or cleared since the tank joined.
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) Ship.GetWeightGroup(i)->RemoveItem(member);
}

namespace {

// The item takes Density when it differs by more than 1e-5; whether it did. The tank
// stays as full as it was: the weight follows the density, as when the density is typed.
bool ForceItemDensity(TNavoLoadCaseItem& Item, float Density) {
  if (!IsCalculatedTankKind(Item.LoadItemType()) || !(std::fabs(Item.TankDensity() - Density) > 1e-5f)) return false;
  Item.SetTankDensity(Density);
  return true;
}

bool ForceTankDensities(TNavoShip& Ship, const TNavoTank& Tank) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  bool changed = false;
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& lc = *cases.GetLoadCase(c);
    for (int32_t i = 0; i < lc.Count(); ++i) {
      TNavoLoadCaseItem& item = *lc.GetItem(i);
      for (int32_t k = 0; k < item.NumberOfTanks(); ++k)
        if (item.GetTank(k) == &Tank) {
          changed |= ForceItemDensity(item, Tank.RelativeDensity());
          break;
        }
    }
  }
  return changed;
}

}  // namespace

bool ForceWeightGroupDensities(TNavoShip& Ship, const TNavoWeightGroup& Group) {
  const int32_t index = Group.WeightGroupindex();
  if (index < 0) return false;
  bool changed = false;
  const TNavoTankList& tanks = Ship.TankList();
  for (int32_t t = 0; t < tanks.NumberOfTanks(); ++t)
    if (tanks.Tank(t)->WeightGroupIndex() == index) changed |= ForceTankDensities(Ship, *tanks.Tank(t));
  return changed;
}

void ChangeWeightGroupType(TNavoWeightGroup& Group, TNavoWeightGroupType Type) {
  if (!Group.SetWeightGroupType(Type) || Group.Owner() == nullptr) return;
  TNavoNotices notices;
  notices.Add(GetUserString(798) + "!", TNavoNoticeKind::Warning);
  Group.Owner()->Notify(notices);
}

}  // namespace navo

/*
 * Finds the tanks, weight items, cranes and A-frames that a load case does not refer to, by
 * walking the model's objects and asking the case's items about each through UsedInCase.
 * AssembleUnusedItems only reports them, while AddUnusedTanks puts the tanks into the case. Both
 * reach the model through the case's owner, so the case must belong to a list.
 */
#include "loading/unused_items.h"

#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"

namespace navo {

namespace {

bool UsedInCase(const TNavoLoadCase& Case, const void* Object) {
  for (int32_t i = 0; i < Case.Count(); ++i)
    if (Case.GetItem(i)->HasSource(Object)) return true;
  return false;
}

}  // namespace

// The pointers are untyped: the caller has to cast each back to the class that Kind selected, and
// does not own it. A Kind outside the four branches gives an empty list.
std::vector<void*> AssembleUnusedItems(const TNavoLoadCase& Case, const TNavoWeightGroup* Group,
                                       TNavoLoadCaseItemType Kind) {
  std::vector<void*> result;
  const TNavoLoadCaseList& list = *Case.Owner();
  if (IsTankKind(Kind)) {
    const TNavoLoadingHost& host = list.Host();
    for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
      TNavoTank* tank = host.GetTank(i);
      if (host.TankWeightGroup(tank) == Group && !UsedInCase(Case, tank)) result.push_back(tank);
    }
  } else if (Kind == ltWeightList) {
    for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i) {
      TNavoWeightItem* item = list.GetWeightItem(i);
      if (item->WeightGroup() == Group && !UsedInCase(Case, item)) result.push_back(item);
    }
  } else if (Kind == ltCrane) {
    // Cranes belong to the list, not to a weight group.
    for (int32_t i = 0; i < list.NumberOfCranes(); ++i)
      if (!UsedInCase(Case, list.GetCrane(i))) result.push_back(list.GetCrane(i));
  } else if (Kind == ltAFrame) {
    for (int32_t i = 0; i < list.NumberOfAFrames(); ++i)
      if (!UsedInCase(Case, list.GetAFrame(i))) result.push_back(list.GetAFrame(i));
  }
  return result;
}

bool AddUnusedTanks(TNavoLoadCase& Case) {
  if (Case.Locked()) return false;
  const TNavoLoadingHost& host = Case.Owner()->Host();
  bool added = false;
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
    TNavoTank* tank = host.GetTank(i);
    TNavoWeightGroup* group = host.TankWeightGroup(tank);
    // UsedInCase comes last because it walks the items of the case for each tank.
    if (group == nullptr || group->PartOfLightShip() || !group->IncludeInLoadcases() || UsedInCase(Case, tank))
      continue;
    TNavoLoadCaseItem* item = Case.NewItem(group);
    item->AddItem(tank);
    item->SetWeight(0.0f);
    added = true;
  }
  // New items make the old solution outdated, while a run that added nothing keeps it.
  if (added) Case.SetSolved(false);
  return added;
}

}  // namespace navo

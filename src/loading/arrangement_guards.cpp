/*
 * Finds or creates the weight group for a cargo type, and implements the guard that takes the
 * solve event off a load case's list and later puts it back and fires it.
 */
#include "loading/arrangement_guards.h"

#include "loading/load_case.h"
#include "foundation/user_strings.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"

namespace navo {

TNavoWeightGroup* CargoTypeGroup(TNavoLoadingHost& Host, TNavoWeightGroupCargoType Type, int32_t Description) {
  for (int32_t i = 0; i < Host.NumberOfWeightGroups(); ++i) {
    TNavoWeightGroup* group = Host.GetWeightGroup(i);
    if (group != nullptr && group->FWeightGroupCargoType == Type) return group;
  }
  TNavoWeightGroup* group = Host.AddDefaultWeightGroup(GetUserString(Description), false);
  // The search above matches on this type; without it, the next call would add another group.
  group->FWeightGroupCargoType = Type;
  return group;
}

TNavoHeldSolveEvent::TNavoHeldSolveEvent(TNavoLoadCase* Case) : FCase(Case) {
  if (FCase->Owner() == nullptr) return;
  FEvent = std::move(FCase->Owner()->OnSolveLoadcase);
  // A moved-from std::function has an unspecified value, so only this assignment surely silences
  // the event.
  FCase->Owner()->OnSolveLoadcase = nullptr;
}

TNavoHeldSolveEvent::~TNavoHeldSolveEvent() {
  TNavoLoadCaseList* list = FCase->Owner();
  if (list == nullptr) return;
  list->OnSolveLoadcase = std::move(FEvent);
  if (list->OnSolveLoadcase) list->OnSolveLoadcase(FCase, true);
}

}  // namespace navo

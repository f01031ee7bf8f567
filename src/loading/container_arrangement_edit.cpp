// Editing the container arrangement without losing the stowage: Cancel reads the saved
// block back, which replaces every slot, so the containers are bound again by the place
// each slot had; deletions name the containers they would unload.
#include <algorithm>
#include <array>
#include <map>

#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"

namespace navo {

namespace {

// Bay, hold (0) or deck (1), row and tier: where a slot stands.
using TSlotPlace = std::array<int32_t, 4>;

TSlotPlace PlaceOf(const TNavo2DContainerArrangement& A, const TNavo2DContainerArrangementSlot& Slot) {
  const TNavo2DContainerArrangementRow& row = *Slot.Owner();
  return {A.IndexOfBay(row.Owner()), row.Location() == crDeck ? 1 : 0, row.Position(), Slot.Position()};
}

TNavo2DContainerArrangementSlot* SlotAt(const TNavo2DContainerArrangement& A, const TSlotPlace& Place) {
  const TNavo2DContainerArrangementBay* bay = A.GetBay(Place[0]);
  if (bay == nullptr) return nullptr;
  const TNavo2DContainerArrangementRow* row = Place[1] == 1 ? bay->GetRowDeck(Place[2]) : bay->GetRowHold(Place[2]);
  return row != nullptr ? row->GetSlot(Place[3]) : nullptr;
}

template <class F>
void ForEachCaseContainer(const TNavoLoadCaseList* List, F&& Visit) {
  if (List == nullptr) return;
  for (int32_t c = 0; c < List->NumberOfLoadCases(); ++c) {
    TNavoContainerList& containers = List->GetLoadCase(c)->Containers();
    for (int32_t k = 0; k < containers.Count(); ++k) Visit(*containers.GetContainer(k));
  }
}

}  // namespace

bool TNavo2DContainerArrangement::Edit(const std::function<bool()>& RunEdit) {
  std::vector<std::pair<TNavoContainer*, std::vector<TSlotPlace>>> stowage;
  ForEachCaseContainer(FList, [&](TNavoContainer& Container) {
    std::vector<TSlotPlace> places;
    for (const TNavo2DContainerArrangementSlot* slot : Container.Slots()) places.push_back(PlaceOf(*this, *slot));
    stowage.emplace_back(&Container, std::move(places));
  });
  std::map<TSlotPlace, std::vector<TNavoContainer*>> filled;
  for (TNavo2DContainerArrangementSlot* slot : AssembleSlots())
    if (slot->Count() > 0) filled[PlaceOf(*this, *slot)] = slot->FContainers;
  const auto rebind = [&] {
    for (auto& [container, places] : stowage) {
      TNavoContainerSlots slots;
      for (const TSlotPlace& place : places)
        if (TNavo2DContainerArrangementSlot* slot = SlotAt(*this, place)) slots.push_back(slot);
      container->AssignSlots(slots);
    }
    for (auto& [place, containers] : filled)
      if (TNavo2DContainerArrangementSlot* slot = SlotAt(*this, place)) slot->FContainers = containers;
  };
  bool confirmed = false;
  try {
    confirmed = TNavo2DArrangement::Edit(RunEdit);
  } catch (...) {
    rebind();
    throw;
  }
  if (!confirmed) rebind();
  return confirmed;
}

std::vector<TNavoContainer*> TNavo2DContainerArrangement::ContainersIn(const TNavoContainerSlots& Slots) const {
  std::vector<TNavoContainer*> result;
  ForEachCaseContainer(FList, [&](TNavoContainer& Container) {
    const auto in = [&](const TNavo2DContainerArrangementSlot* S) { return std::ranges::find(Slots, S) != Slots.end(); };
    if (std::ranges::any_of(Container.Slots(), in)) result.push_back(&Container);
  });
  return result;
}

TNavoContainerSlots TNavo2DContainerArrangement::SlotsFrom(const TNavoContainerRows& Rows, int32_t FirstRow,
                                                           int32_t FirstTier) {
  TNavoContainerSlots result;
  for (size_t r = static_cast<size_t>(std::max(FirstRow, 0)); r < Rows.size(); ++r)
    for (int32_t t = std::max(FirstTier, 0); t < Rows[r]->Count(); ++t) result.push_back(Rows[r]->GetSlot(t));
  return result;
}

TNavoContainerSlots TNavo2DContainerArrangement::SlotsOf(const TNavo2DContainerArrangementBay& Bay) {
  TNavoContainerSlots result = SlotsFrom(Bay.RowsHold(), 0, 0);
  const TNavoContainerSlots deck = SlotsFrom(Bay.RowsDeck(), 0, 0);
  result.insert(result.end(), deck.begin(), deck.end());
  return result;
}

void TNavo2DContainerArrangement::GeometryChanged() {
  SetInitialized(false);
  MarkFileChanged();
  if (FList == nullptr) return;
  for (int32_t c = 0; c < FList->NumberOfLoadCases(); ++c) {
    TNavoLoadCase* lc = FList->GetLoadCase(c);
    if (lc->Containers().Count() > 0 && lc->Solved()) lc->SetSolved(false);
  }
}

}  // namespace navo

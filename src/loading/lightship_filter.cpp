/*
 * Decides which weight groups form the light ship and sums the weight, centre and extent of its
 * members. FWeightGroups is the hand-picked choice or, while all groups are used, a cache that
 * UpdateAllGroups refills before GetWeightGroup and LightshipWeightItems read it. SetWeightGroups
 * and DeleteWeightGroup mark load cases unsolved, since their results rest on the choice.
 * CalculateData joins the chosen weight items with the cranes and placed light-ship objects of one
 * case. A saved choice consists of positions in the host's group list, so the groups must be in
 * place before LoadBinary runs.
 */
#include "loading/lightship_filter.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/model_reading.h"
#include "model/weight_group.h"

namespace navo {

TNavoLightshipFilter::TNavoLightshipFilter(TNavoLoadCaseList* Owner) : FOwner(Owner) { Clear(); }

// Leaves FWeightGroups alone: with all groups in use it is refilled before reading, and Assign and
// LoadBinary replace it themselves.
void TNavoLightshipFilter::Clear() {
  FDescription = GetUserString(347);
  FUseAllGroups = true;
}

// FOwner stays as it is, but the group pointers are shared with the source, so both filters must
// belong to the same model. No change is reported.
void TNavoLightshipFilter::Assign(const TNavoLightshipFilter& Lightship) {
  Clear();
  FDescription = Lightship.FDescription;
  FUseAllGroups = Lightship.FUseAllGroups;
  FWeightGroups = Lightship.FWeightGroups;
}

void TNavoLightshipFilter::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoLightshipFilter::SetUseAllGroups(bool Value) {
  if (Value == FUseAllGroups) return;
  FUseAllGroups = Value;
  if (FOwner != nullptr) FOwner->Changed();
  UpdateAllGroups();
}

int32_t TNavoLightshipFilter::Count() const {
  if (FUseAllGroups) return FOwner != nullptr ? FOwner->Host().NumberOfWeightGroups() : 0;
  return static_cast<int32_t>(FWeightGroups.size());
}

TNavoWeightGroup* TNavoLightshipFilter::GetWeightGroup(int32_t Index) {
  if (FUseAllGroups) UpdateAllGroups();
  if (Index < 0 || Index >= static_cast<int32_t>(FWeightGroups.size())) return nullptr;
  return FWeightGroups[static_cast<size_t>(Index)];
}

void TNavoLightshipFilter::SetWeightGroups(const std::vector<TNavoWeightGroup*>& Groups) {
  FWeightGroups = Groups;
  if (FOwner != nullptr) FOwner->Changed();
  ResetLoadCases();
}

void TNavoLightshipFilter::UpdateAllGroups() {
  FWeightGroups.clear();
  if (FOwner == nullptr) return;
  const TNavoLoadingHost& host = FOwner->Host();
  for (int32_t i = 0; i < host.NumberOfWeightGroups(); ++i) {
    TNavoWeightGroup* g = host.GetWeightGroup(i);
    if (g != nullptr && g->PartOfLightShip()) FWeightGroups.push_back(g);
  }
}

// The list holds bare pointers, so a group must be taken out before it is destroyed. With all
// groups in use the whole cache goes, as the next read rebuilds it.
void TNavoLightshipFilter::DeleteWeightGroup(TNavoWeightGroup* Group) {
  bool changed = false;
  if (FUseAllGroups) {
    changed = !FWeightGroups.empty();
    FWeightGroups.clear();
  } else {
    const auto at = std::find(FWeightGroups.begin(), FWeightGroups.end(), Group);
    if (at != FWeightGroups.end()) {
      FWeightGroups.erase(at);
      changed = true;
    }
  }
  if (changed && FOwner != nullptr)
    for (int32_t c = 0; c < FOwner->NumberOfLoadCases(); ++c) FOwner->GetLoadCase(c)->SetSolved(false);
}

void TNavoLightshipFilter::ResetLoadCases() {
  if (FOwner == nullptr) return;
  for (int32_t c = 0; c < FOwner->NumberOfLoadCases(); ++c) {
    TNavoLoadCase* lc = FOwner->GetLoadCase(c);
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->LightshipFilter() == this) {
        lc->SetSolved(false);
        // One item using this filter is enough. Going on would repeat SetSolved, which resets the
        // position and calls the owner's handler again.
        break;
      }
  }
}

std::vector<TNavoWeightItem*> TNavoLightshipFilter::LightshipWeightItems() {
  std::vector<TNavoWeightItem*> items;
  if (FOwner == nullptr) return items;
  if (FUseAllGroups) UpdateAllGroups();
  for (int32_t i = 0; i < FOwner->NumberOfWeightItems(); ++i) {
    TNavoWeightItem* w = FOwner->GetWeightItem(i);
    TNavoWeightGroup* g = w->WeightGroup();
    // A hand-picked group that has since left the light ship is passed over, even while it is
    // still in the list.
    if (g == nullptr || !g->PartOfLightShip()) continue;
    if (std::find(FWeightGroups.begin(), FWeightGroups.end(), g) == FWeightGroups.end()) continue;
    items.push_back(w);
  }
  return items;
}

TNavoLightshipData TNavoLightshipFilter::CalculateData(TNavoLoadCase* Loadcase) {
  TNavoLightshipData data;
  if (FOwner == nullptr) return data;
  TNavoWeightTotals totals;
  bool first = true, firstWeightless = true;
  // Weightless members get an extent of their own. With 500 reaching from 10 to 90 and a
  // weightless member from 0 to 100 the result is 10 to 90; the weightless member alone gives 0 to
  // 100. Negative weights count as weights, because the test takes the absolute value.
  float weightlessAft = 0.0f, weightlessForw = 0.0f;
  const auto widen = [](bool& First, float& Aft, float& Forw, float A, float F) {
    Aft = First ? A : std::min(Aft, A);
    Forw = First ? F : std::max(Forw, F);
    First = false;
  };
  const auto take = [&](float W, const T3DCoordinate& C, float A, float F) {
    // A member of no weight does not reach: it must not widen the extent of those that
    // weigh something.
    if (std::fabs(W) <= 1e-5f) {
      widen(firstWeightless, weightlessAft, weightlessForw, A, F);
      return;
    }
    totals.Add(W, C);
    widen(first, data.Aft, data.Forw, A, F);
  };
  for (TNavoWeightItem* w : LightshipWeightItems())
    take(w->Weight(), w->Coordinate(), w->AftLocation(), w->ForwLocation());
  if (Loadcase != nullptr)
    for (int32_t i = 0; i < Loadcase->Count(); ++i) {
      TNavoLoadCaseItem* it = Loadcase->GetItem(i);
      if (it->PlacesLightShipObject()) {
        take(it->Weight(), it->UprightCOG(), it->AftBoundary(), it->ForwardBoundary());
        continue;
      }
      if (it->LoadItemType() != ltCrane) continue;
      it->CalculateCraneProperties();
      const TNavoCraneProperties& crane = it->CraneProperties();
      // Only the device's own weight belongs to the light ship; the load on its hook is counted by
      // the load case's totals.
      take(crane.CraneWeight, crane.CraneCOG, it->AftBoundary(), it->ForwardBoundary());
    }
  // A light ship that weighs nothing yet, as a first design's before its weight is typed,
  // keeps the extent given for it.
  if (first && !firstWeightless) {
    data.Aft = weightlessAft;
    data.Forw = weightlessForw;
  }
  data.Weight = static_cast<float>(totals.Weight);
  data.COG = totals.Centre();
  return data;
}

void TNavoLightshipFilter::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FDescription);
  Destination.Add(FUseAllGroups);
  // With all groups in use no list follows, and LoadBinary stops at the same place. The two must
  // keep the same order of fields.
  if (FUseAllGroups) return;
  Destination.Add(static_cast<int32_t>(FWeightGroups.size()));
  for (const TNavoWeightGroup* g : FWeightGroups)
    Destination.Add(FOwner != nullptr ? FOwner->Host().IndexOfWeightGroup(g) : int32_t{-1});
}

void TNavoLightshipFilter::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  FWeightGroups.clear();
  Source.Load(FDescription);
  Source.Load(FUseAllGroups);
  if (FUseAllGroups) return;
  const int32_t n = LoadCount(Source, 4);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t index = -1;
    Source.Load(index);
    // Written for each group by a filter without an owner, and skipped silently. Another index
    // without a group adds a warning, and the rest of the choice is still read.
    if (index == -1) continue;
    TNavoWeightGroup* g = FOwner != nullptr ? FOwner->Host().GetWeightGroup(index) : nullptr;
    if (g == nullptr) {
      if (FOwner != nullptr)
        FOwner->Notices().Add(GetUserString(1104),
                              TNavoNoticeKind::Warning);
      continue;
    }
    FWeightGroups.push_back(g);
  }
}

}  // namespace navo

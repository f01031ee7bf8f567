/*
 * Keeps one loading condition, with its items, containers, cargo objects and settings, and sums
 * weights, centres and free-surface moments over them. Results live in FSolution and in the items;
 * SetSolved(false) drops them, puts the hull upright and has tanks and cranes calculated anew. The
 * weight, centre and free-surface sums leave out items placing light-ship objects, which
 * TNavoLightshipFilter::CalculateData counts in the light ship. TNavoWeightTotals gathers weights
 * and moments, and Centre divides once at the end. FOwner is used unchecked throughout, so the
 * list must outlive its cases.
 */
#include "loading/load_case.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/containers.h"
#include "loading/load_case_cargo.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/weight_group.h"
#include "tanks/tank.h"

namespace navo {

// 10 at x = 20 and 30 at x = 40 give a moment of 1400 over 40, so x = 35. Only an exact zero is
// caught here; a caller that subtracts weights has to deal with a rounding rest itself, as
// DeadWeightCOG does.
T3DCoordinate TNavoWeightTotals::Centre() const {
  if (Weight == 0.0) return {};
  return {static_cast<float>(MomentX / Weight), static_cast<float>(MomentY / Weight),
          static_cast<float>(MomentZ / Weight)};
}

// Owner must not be null, as the initialisers already read from it. Clear comes last because it
// needs the containers and the hydrostatics; through SetSolved it also calls the owner's handler,
// which therefore meets a case that is not in the list yet.
TNavoLoadCase::TNavoLoadCase(TNavoLoadCaseList* Owner)
    : FOwner(Owner),
      FHydrostatics(std::make_unique<TNavoHydrostaticCalc>(Owner->Host().HydrostaticHull(),
                                                           Owner->Host().HydrostaticSettings())),
      FContainers(std::make_unique<TNavoContainerList>(this, Owner->Parts().Ports(),
                                                       Owner->Parts().ContainerArrangement())),
      FCargoOwner(MakeCargoOwner(*this)) {
  Clear();
}

TNavoLoadCase::~TNavoLoadCase() {
  // Items leave their weight groups as they go.
  FItems.clear();
}

TNavoLoadingHost& TNavoLoadCase::Host() const { return FOwner->Host(); }

void TNavoLoadCase::Changed() const { FOwner->Changed(); }

// Does not report a change; that is left to the caller.
void TNavoLoadCase::Clear() {
  FItems.clear();
  FContainers->Clear();
  FGeneralCargo.clear();
  FDescription = GetUserString(304);
  HideLightshipDetails = true;
  FOverflowMethod = foSpoilLevel;
  FAllowSpoilAboveOverflow = true;
  FLocked = FActive = FDefault = false;
  SelectedMultipleCases = true;
  FUseAdditionalCriteria = false;
  // Stands for no choice, as it does in FWindSilhouette. The setters turn indices out of range
  // into it.
  FDefaultCriteria = -1;
  FEnvelope = leSea;
  FWindSilhouette = -1;
  FWaveSettings.Clear();
  FSolution = {};
  SetSolved(false);
}

void TNavoLoadCase::Assign(const TNavoLoadCase& Condition) {
  // Without this test Clear would empty the source before it is copied. The locked, active and
  // default marks are not copied, so a copy starts with all three off.
  if (&Condition == this) return;
  Clear();
  FDescription = Condition.FDescription;
  HideLightshipDetails = Condition.HideLightshipDetails;
  FOverflowMethod = Condition.FOverflowMethod;
  FAllowSpoilAboveOverflow = Condition.FAllowSpoilAboveOverflow;
  FContainers->AddCopies(*Condition.FContainers);
  // The objects first, so that the copied crane items find the copies of what they lift.
  for (const auto& object : Condition.FGeneralCargo) {
    FGeneralCargo.push_back(std::make_unique<TNavoLoadCaseCargoObject>(FCargoOwner.get()));
    FGeneralCargo.back()->Assign(*object);
  }
  for (const auto& item : Condition.FItems) {
    auto copy = std::make_unique<TNavoLoadCaseItem>(this);
    copy->Assign(*item);
    FItems.push_back(std::move(copy));
  }
  FWindSilhouette = Condition.FWindSilhouette;
  FWaveSettings.Assign(Condition.FWaveSettings);
  FUseAdditionalCriteria = Condition.FUseAdditionalCriteria;
  FDefaultCriteria = Condition.FDefaultCriteria;
  FEnvelope = Condition.FEnvelope;
  // A copy is solved only by its own solve.
  SetSolved(false);
}

// The list takes ownership of the copy, and the returned pointer is only a reference to it. Until
// then the unique_ptr frees the copy should Assign throw.
TNavoLoadCase* TNavoLoadCase::Copy() {
  auto copy = std::make_unique<TNavoLoadCase>(FOwner);
  copy->Assign(*this);
  copy->FDescription = FDescription + " " + GetUserString(731);
  TNavoLoadCase* added = FOwner->AddLoadCase(std::move(copy));
  Changed();
  return added;
}

// ---- Items ----

TNavoLoadCaseItem* TNavoLoadCase::GetItem(int32_t Index) const {
  return OwnedAt(FItems, Index);
}

int32_t TNavoLoadCase::IndexOfItem(const TNavoLoadCaseItem* Item) const {
  return OwnedIndexOf(FItems, Item);
}

TNavoLoadCaseItem* TNavoLoadCase::NewItem(TNavoLoadCaseItemType Kind) {
  auto item = std::make_unique<TNavoLoadCaseItem>(this);
  item->SetLoadItemType(Kind);
  FItems.push_back(std::move(item));
  SetSolved(false);
  return FItems.back().get();
}

TNavoLoadCaseItem* TNavoLoadCase::NewItem(TNavoWeightGroup* WeightGroup) {
  FItems.push_back(std::make_unique<TNavoLoadCaseItem>(this));
  TNavoLoadCaseItem* item = FItems.back().get();
  item->SetWeightGroup(WeightGroup);
  Changed();
  return item;
}

// Erasing destroys the item, so Item is invalid afterwards. One that is not in this case is only
// taken out of its weight group and stays alive, since this case does not own it.
void TNavoLoadCase::Delete(TNavoLoadCaseItem* Item) {
  if (Item == nullptr) return;
  const int32_t at = IndexOfItem(Item);
  if (at < 0) {
    Item->SetWeightGroup(nullptr);
    return;
  }
  FItems.erase(FItems.begin() + at);
  Changed();
  SetSolved(false);
}

// Leaves the order tanks, light ship, others, with tanks and others gathered group by group. Fixed
// (B), tank (B), light ship, tank (A) with groups A, B becomes tank (A), tank (B), light ship,
// fixed (B), unless the tank list orders the two tanks the other way.
void TNavoLoadCase::SortItems() {
  TNavoLoadingHost& host = Host();
  std::vector<std::unique_ptr<TNavoLoadCaseItem>> lightShip, tanks, others;
  // The light ship is taken out first so that the group pass cannot claim it. Each move leaves a
  // null entry in FItems, which is why the later loops test for null.
  for (auto& item : FItems)
    if (item->LoadItemType() == ltLightShip) lightShip.push_back(std::move(item));
  for (int32_t g = 0; g < host.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = host.GetWeightGroup(g);
    for (auto& item : FItems) {
      if (item == nullptr || item->WeightGroup() != group) continue;
      (IsTankKind(item->LoadItemType()) ? tanks : others).push_back(std::move(item));
    }
  }
  // Items of no listed group keep their order after the others: every item stays once.
  for (auto& item : FItems)
    if (item != nullptr) others.push_back(std::move(item));
  const auto tankIndex = [&host](const TNavoLoadCaseItem& Item) {
    return Item.NumberOfTanks() > 0 ? host.IndexOfTank(Item.GetTank(0)) : -1;
  };
  // Tank items by the list position of their first tank; items without tanks stay put.
  for (size_t i = 0; i < tanks.size(); ++i)
    for (size_t k = i + 1; k < tanks.size(); ++k) {
      // Both positions are read anew at each step, because a swap puts another item at i. An item
      // without a listed tank gives a negative position and is not swapped.
      const int32_t a = tankIndex(*tanks[i]), b = tankIndex(*tanks[k]);
      if (a >= 0 && b >= 0 && b < a) std::swap(tanks[i], tanks[k]);
    }
  // Only null entries are left by now, so no item is destroyed.
  FItems.clear();
  for (auto* part : {&tanks, &lightShip, &others})
    for (auto& item : *part) FItems.push_back(std::move(item));
}

// Only marks the results as stale; they are calculated again when next asked for. Needed whenever
// heel, trim or the spoil rule changes, since tank contents depend on them.
void TNavoLoadCase::ResetItems() {
  for (const auto& item : FItems) {
    if (IsTankKind(item->LoadItemType())) item->SetTankCalculated(false);
    if (item->LoadItemType() == ltCrane) item->SetCraneCalculated(false);
  }
}

int32_t TNavoLoadCase::NumberOfCranes() const {
  int32_t n = 0;
  for (const auto& item : FItems)
    if (item->LoadItemType() == ltCrane && item->NumberOfCranes() == 1) ++n;
  return n;
}

// ---- Settings ----

void TNavoLoadCase::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
}

// At most one listed case is active: the mark is cleared on all of them, this one included, and
// set here afterwards, so the order matters. Passing false can leave none active. SetDefault works
// alike but also reports a change.
void TNavoLoadCase::SetActive(bool Value) {
  if (Value)
    for (int32_t i = 0; i < FOwner->NumberOfLoadCases(); ++i) FOwner->GetLoadCase(i)->FActive = false;
  FActive = Value;
}

void TNavoLoadCase::SetDefault(bool Value) {
  if (Value)
    for (int32_t i = 0; i < FOwner->NumberOfLoadCases(); ++i) FOwner->GetLoadCase(i)->FDefault = false;
  FDefault = Value;
  Changed();
}

void TNavoLoadCase::SetLocked(bool Value) {
  FLocked = Value;
  Changed();
}

// SetSolved(false) does its full work even on an unsolved case, resetting the position and calling
// the handler; this test avoids that.
void TNavoLoadCase::Unsolve() {
  if (Solved()) SetSolved(false);
}

void TNavoLoadCase::SetOverflowMethod(TNavoOverflowMethod Value) {
  if (Value == FOverflowMethod) return;
  FOverflowMethod = Value;
  Unsolve();
  Changed();
}

void TNavoLoadCase::SetAllowSpoilAboveOverflow(bool Value) {
  if (Value == FAllowSpoilAboveOverflow) return;
  FAllowSpoilAboveOverflow = Value;
  Unsolve();
  // Unsolve does nothing for an unsolved case, yet its tanks may have been calculated under the
  // old rule, so they are reset here in any case.
  ResetItems();
  Changed();
}

// Keeps the solution and reports no change; only the calculated tanks and cranes are dropped. The
// caller answers for a solution that no longer fits the setting.
void TNavoLoadCase::SetAllowSpoilAboveOverflowQuietly(bool Value) {
  if (Value == FAllowSpoilAboveOverflow) return;
  FAllowSpoilAboveOverflow = Value;
  ResetItems();
}

void TNavoLoadCase::SetEnvelope(TNavoLoadCaseEnvelope Value) {
  if (Value == FEnvelope) return;
  FEnvelope = Value;
  if (!Host().FileChanged()) Changed();
  Unsolve();
}

void TNavoLoadCase::SetWindSilhouette(int32_t Index) {
  // Brought into range before the comparison, so that index 7 among 3 silhouettes changes nothing
  // in a case that has none.
  if (Index < 0 || Index >= Host().NumberOfWindSilhouettes()) Index = -1;
  if (Index == FWindSilhouette) return;
  FWindSilhouette = Index;
  Changed();
  SetSolved(false);
}

// With four sections 1 to 3 are kept, while 0, 4 and negative values all become -1.
void TNavoLoadCase::SetDefaultCriteria(int32_t Index) {
  // The project's first section is what none means: the case then follows the first.
  if (Index <= 0 || Index >= Host().NumberOfCriteriaSections()) Index = -1;
  if (Index == FDefaultCriteria) return;
  FDefaultCriteria = Index;
  if (!Host().FileChanged()) Changed();
  Unsolve();
}

// ---- Solution ----

void TNavoLoadCase::SetSolved(bool Value) {
  FSolution.Solved = Value;
  if (Value) return;
  FSolution = {};
  SetPosition(0.0f, 0.0f);
  if (FOwner->OnSolveLoadcase) FOwner->OnSolveLoadcase(this, true);
}

// Tank and crane results hold for one heel and trim only, hence the reset after the angles are
// set.
void TNavoLoadCase::SetPosition(float HeelingAngle, float Trim) {
  FHydrostatics->SetHeelingAngle(HeelingAngle);
  FHydrostatics->SetTrim(Trim);
  ResetItems();
}

T3DCoordinate TNavoLoadCase::RotatePoint(const T3DCoordinate& P) const { return FHydrostatics->RotatePoint(P); }

// ---- Sums ----

namespace {

// A crane item without its crane does not pass, and the sums then treat it like an ordinary item.
bool IsCraneItem(const TNavoLoadCaseItem& Item) {
  return IsCraneKind(Item.LoadItemType()) && Item.NumberOfCranes() == 1;
}

// A hopper's content above its lowest opening or overflow has left it, whatever the spoil's
// kind: the balance floats what the hopper keeps, as the totals count it.
bool SpillsOut(TNavoLoadCaseItem& Item) { return Item.IsHopper() && Item.TankProperties().SpillOutWeight > 0.0f; }

}  // namespace

// A crane item counts its hook load alone and a spilling hopper what its hopper state holds, in
// place of the item's own weight. Weight, UprightCentreOfGravity and the dead-weight methods all
// rest on this sum.
TNavoWeightTotals TNavoLoadCase::UprightTotals() {
  TNavoWeightTotals totals;
  for (const auto& item : FItems) {
    if (item->PlacesLightShipObject()) continue;
    if (IsCraneItem(*item)) {
      item->CalculateCraneProperties();
      totals.Add(item->CraneProperties().CraneLoad, item->CraneProperties().CraneLoadCOG);
    } else if (item->IsSpilling()) {
      totals.Add(item->HopperProperties().Weight, item->HopperProperties().COG);
    } else {
      totals.Add(item->Weight(), item->UprightCOG());
    }
  }
  return totals;
}

float TNavoLoadCase::Weight() { return static_cast<float>(UprightTotals().Weight); }

T3DCoordinate TNavoLoadCase::UprightCentreOfGravity() { return UprightTotals().Centre(); }

float TNavoLoadCase::ActualWeight() {
  double weight = 0.0;
  for (const auto& item : FItems) {
    if (item->PlacesLightShipObject()) continue;
    weight += item->Weight();
    // A hopper filled with 1000 of which 150 lies above its lowest opening counts as 850.
    if (SpillsOut(*item)) weight -= item->TankProperties().SpillOutWeight;
  }
  return static_cast<float>(weight);
}

T3DCoordinate TNavoLoadCase::ActualCenterOfGravity() {
  TNavoWeightTotals totals;
  for (const auto& item : FItems) {
    if (item->PlacesLightShipObject()) continue;
    totals.Add(item->Weight(), item->CentreOfGravity());
    if (SpillsOut(*item)) {
      const TNavoTankProperties p = item->TankProperties();
      // What has left is added as a negative weight at its own centre: 1000 at x = 50 less 200 at
      // x = 60 gives 38000 over 800, so x = 47.5. Its centre is turned into the present heel and
      // trim first, to match CentreOfGravity.
      totals.Add(-p.SpillOutWeight, RotatePoint(p.SpillOutCOG));
    }
  }
  return totals.Centre();
}

T3DCoordinate TNavoLoadCase::CentreOfGravity() {
  TNavoWeightTotals totals;
  for (const auto& item : FItems) {
    // Items of kind ltHopperOpen are left out here, whereas UprightTotals includes them.
    if (item->LoadItemType() == ltHopperOpen || item->PlacesLightShipObject()) continue;
    if (IsCraneItem(*item)) {
      // The device's own weight is part of the light ship: only the hook load counts here.
      item->CalculateCraneProperties();
      totals.Add(item->CraneProperties().CraneLoad, RotatePoint(item->CraneProperties().CraneLoadCOG));
    } else if (item->IsSpilling()) {
      totals.Add(item->HopperProperties().Weight, item->HopperProperties().COG);
    } else {
      totals.Add(item->Weight(), item->CentreOfGravity());
    }
  }
  return totals.Centre();
}

// Passes over light ship items without a filter, so it may return another item than
// FirstLightShipItem.
TNavoLoadCaseItem* TNavoLoadCase::LightShipMembersItem() const {
  for (const auto& item : FItems)
    if (item->LoadItemType() == ltLightShip && item->LightshipFilter() != nullptr) return item.get();
  return nullptr;
}

TNavoLoadCaseItem* TNavoLoadCase::FirstLightShipItem() const {
  for (const auto& item : FItems)
    if (item->LoadItemType() == ltLightShip) return item.get();
  return nullptr;
}

float TNavoLoadCase::LightShipWeight() {
  TNavoLoadCaseItem* ls = FirstLightShipItem();
  return ls != nullptr ? ls->Weight() : 0.0f;
}

T3DCoordinate TNavoLoadCase::LightShipCOG() {
  TNavoLoadCaseItem* ls = FirstLightShipItem();
  return ls != nullptr ? ls->UprightCOG() : T3DCoordinate{};
}

// Only the first light ship item is subtracted, here and in DeadWeightCOG; both must use the same
// item for weight and centre to agree.
float TNavoLoadCase::DeadWeight() { return Weight() - LightShipWeight(); }

T3DCoordinate TNavoLoadCase::DeadWeightCOG() {
  TNavoWeightTotals dead = UprightTotals();
  TNavoLoadCaseItem* ls = FirstLightShipItem();
  // Taken off as a negative weight: a total of 5000 at x = 50 less a light ship of 2000 at x = 44
  // leaves 162000 over 3000, so x = 54.
  if (ls != nullptr) dead.Add(-static_cast<double>(ls->Weight()), ls->UprightCOG());
  // A case of the light ship alone leaves a rounding rest, not a dead weight.
  if (std::fabs(dead.Weight) < 1e-9) return {};
  return dead.Centre();
}

float TNavoLoadCase::FreeSurfaceMoment_GM() {
  double sum = 0.0;
  for (const auto& item : FItems)
    if (!item->PlacesLightShipObject()) sum += item->FSM_GM();
  return static_cast<float>(sum);
}

float TNavoLoadCase::FreeSurfaceMoment_Curve() {
  double sum = 0.0;
  for (const auto& item : FItems)
    if (!item->PlacesLightShipObject()) sum += item->FSM_Curve();
  return static_cast<float>(sum);
}

namespace {

bool CountsForSpoilDensity(TNavoLoadCaseItem& Item) {
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  return (kind == ltTank || kind == ltFixedTank || kind == ltSolidSpoil) &&
         (Item.ContainsOpenTanks() || Item.ContainsOverflows()) && Item.Weight() > 0.0001f;
}

}  // namespace

// Total weight over total volume, not the mean of the densities: where volume is weight over
// density, 1000 at 2.0 and 1000 at 1.0 give 2000 over 1500, about 1.33. Without spoil the result
// is 0, which avoids a division by zero.
float TNavoLoadCase::AverageSpoilDensity() {
  const TNavoUnitType units = Host().HydrostaticSettings().ProjectUnits;
  double weight = 0.0, volume = 0.0;
  for (const auto& item : FItems) {
    if (!CountsForSpoilDensity(*item)) continue;
    weight += item->Weight();
    volume += VolumeOfWeight(units, item->Weight(), item->TankDensity());
  }
  if (std::fabs(volume) <= 1e-5) return 0.0f;
  return static_cast<float>(weight / volume);
}

// The option alone is not enough: some item must pass the same test that AverageSpoilDensity uses,
// so there is spoil to average whenever this holds.
bool TNavoLoadCase::DR28Calculation() {
  if (FOwner->CalculationOptions().HopperCalculations() != fhDR28) return false;
  for (const auto& item : FItems)
    if (CountsForSpoilDensity(*item)) return true;
  return false;
}

bool TNavoLoadCase::ContainsOpenTanks() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& item) { return item->ContainsOpenTanks(); });
}

bool TNavoLoadCase::HoppersOpenToSea() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& item) {
    return item->LoadItemType() == ltHopperOpen && item->NumberOfTanks() > 0;
  });
}

// A null Group collects the items without a group. ShowFSM tells a counted moment of zero from one
// that does not apply: it turns true with the first item that CountedFreeSurface accepts, whatever
// the moment.
void TNavoLoadCase::WeightGroupTotals(TNavoWeightGroup* Group, float& Weight, bool& ShowFSM, T3DCoordinate& COG,
                                      float& FSM) {
  TNavoWeightTotals totals;
  double fsm = 0.0;
  ShowFSM = false;
  for (const auto& item : FItems) {
    if (item->WeightGroup() != Group || item->PlacesLightShipObject()) continue;
    if (item->IsSpilling())
      totals.Add(item->HopperProperties().Weight, item->HopperProperties().COG);
    else
      totals.Add(item->Weight(), item->UprightCOG());
    float moment = 0.0f;
    if (CountedFreeSurface(*item, moment)) {
      fsm += moment;
      ShowFSM = true;
    }
  }
  Weight = static_cast<float>(totals.Weight);
  COG = totals.Centre();
  FSM = static_cast<float>(fsm);
}

bool TNavoLoadCase::CountedFreeSurface(TNavoLoadCaseItem& Item, float& FSM) {
  FSM = 0.0f;
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  // The hopper method counts the spoil as a liquid whatever its kind: the solve keeps the
  // moment it counted with the hopper's state.
  if (FSolution.EquilibriumFound && Item.IsHopper() && DR28Calculation()) {
    FSM = Item.HopperProperties().FSM_GM;
    return true;
  }
  // Must come before the ltTank test below, which would otherwise return the upright moment of a
  // tank that has partly run out. Other spilling kinds have no counted surface and leave FSM at 0.
  if (Item.IsSpilling()) {
    if (kind != ltTank) return false;
    FSM = Item.HopperProperties().FSM_GM;
    return true;
  }
  if (kind == ltTank) {
    FSM = Item.UprightTankproperties().FSM_GM;
    return true;
  }
  if (kind == ltFixed || kind == ltWeightList) {
    FSM = Item.FSM_Fixed();
    return true;
  }
  return false;
}

}  // namespace navo

/*
 * Keeps the damage cases of both sides, the selected load cases and the settings, edits them, and
 * writes them to and reads them from the model's file. The two case lists own their cases, while
 * the load cases and tanks are pointers borrowed from the owner's lists. Tanks, file version and
 * the changed flag are reached through the owner's loading host. Editing the load-case selection
 * or the vessel type raises that flag; clearing and loading do not raise it here. Saving and
 * loading must handle the same fields in the same order.
 */
#include "damage/damage_stability.h"

#include <algorithm>
#include <utility>

#include "geometry/curves/spline.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

// The tank arrangement is declared before FOwner in the class, so it is initialised first, while
// Owner still holds the host. Declaring it after FOwner would make it dereference a pointer
// already moved from.
TNavoDamageStability::TNavoDamageStability(std::unique_ptr<TNavoDamageHost> Owner)
    : FTankArrangement(&Owner->ModelOwner()),
      FOwner(std::move(Owner)),
      FPreferences(std::make_unique<TNavoDamageStabilityPreferences>(this)) {
  Clear();
}

TNavoDamageStability::~TNavoDamageStability() = default;

// Load cases are merely deselected here, but the damage cases are destroyed, so pointers handed
// out by GetPortCase, GetStarboardCase or NewDamageCase end with this call.
void TNavoDamageStability::Clear() {
  FPreferences->Clear();
  FVesselType = fvCargo;
  FSubdivisionWaterline.reset();
  ClearDamageCases();
  FTankArrangement.Clear();
  FLoadCases.clear();
  FDamageSide = hhAuto;
}

void TNavoDamageStability::ClearDamageCases() {
  FPortCases.clear();
  FStarboardCases.clear();
}

void TNavoDamageStability::SetVesselType(TNavoVesselType Value) {
  // Setting the present value again leaves the file unmarked, and a value outside fvCargo to fvSPS
  // is ignored.
  if (Value == FVesselType || Value < fvCargo || Value > fvSPS) return;
  FVesselType = Value;
  FOwner->LoadingHost().SetFileChanged(true);
}

TNavoLoadCase* TNavoDamageStability::GetLoadCase(int32_t Index) const {
  return Index >= 0 && Index < NumberOfLoadCases() ? FLoadCases[static_cast<size_t>(Index)] : nullptr;
}

void TNavoDamageStability::AddLoadCase(TNavoLoadCase* LoadCase) {
  if (LoadCase == nullptr) return;
  // The selection holds a load case once, in the order of adding, which is also the order saved.
  if (std::find(FLoadCases.begin(), FLoadCases.end(), LoadCase) == FLoadCases.end()) FLoadCases.push_back(LoadCase);
  ClearResults();
  FOwner->LoadingHost().SetFileChanged(true);
}

void TNavoDamageStability::DeleteLoadCase(const TNavoLoadCase* LoadCase) {
  const auto it = std::find(FLoadCases.begin(), FLoadCases.end(), LoadCase);
  if (it == FLoadCases.end()) return;
  // Just the pointer leaves the selection; the load case itself is not destroyed here.
  FLoadCases.erase(it);
  ClearResults();
  FOwner->LoadingHost().SetFileChanged(true);
}

TNavoDetDamageCase* TNavoDamageStability::GetPortCase(int32_t Index) const {
  return Index >= 0 && Index < NumberOfPortCases() ? FPortCases[static_cast<size_t>(Index)].get() : nullptr;
}

TNavoDetDamageCase* TNavoDamageStability::GetStarboardCase(int32_t Index) const {
  return Index >= 0 && Index < NumberOfStarboardCases() ? FStarboardCases[static_cast<size_t>(Index)].get() : nullptr;
}

TNavoDetDamageCase* TNavoDamageStability::NewDamageCase(TNavoHydrostaticsHeel Side) {
  auto created = std::make_unique<TNavoDetDamageCase>(FOwner.get(), this);
  created->SetDamageSide(Side);
  auto& list = Side == hhPort ? FPortCases : FStarboardCases;
  list.push_back(std::move(created));
  // The pointer stays good when the list grows, because the vector moves its unique_ptrs and not
  // the cases they own.
  return list.back().get();
}

int32_t TNavoDamageStability::IndexOfPortCase(const TNavoDetDamageCase* Case) const {
  for (size_t i = 0; i < FPortCases.size(); ++i)
    if (FPortCases[i].get() == Case) return static_cast<int32_t>(i);
  return -1;
}

int32_t TNavoDamageStability::IndexOfStarboardCase(const TNavoDetDamageCase* Case) const {
  for (size_t i = 0; i < FStarboardCases.size(); ++i)
    if (FStarboardCases[i].get() == Case) return static_cast<int32_t>(i);
  return -1;
}

void TNavoDamageStability::TradeSides() {
  // The run's side flips even when the lists stay as they are below; hhAuto has no opposite and is
  // kept.
  if (FDamageSide == hhPort || FDamageSide == hhStarboard) FDamageSide = FDamageSide == hhPort ? hhStarboard : hhPort;
  // Swapping here would put the shared cases on the starboard list. Once starboard has cases of
  // its own, the lists are swapped whatever the setting says.
  if (FPreferences->UseSymmetricDamages() && FStarboardCases.empty()) return;
  std::swap(FPortCases, FStarboardCases);
  // A case carries its own side, which must again agree with the list it now stands in.
  for (const auto& c : FPortCases) c->SetDamageSide(hhPort);
  for (const auto& c : FStarboardCases) c->SetDamageSide(hhStarboard);
}

std::unique_ptr<TNavoDetDamageCase> TNavoDamageStability::RemoveCase(const TNavoDetDamageCase* Case) {
  for (auto* list : {&FPortCases, &FStarboardCases})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->get() == Case) {
        // Taken out before the erase, which would otherwise destroy the case. The return follows
        // at once because the erase invalidates the iterator.
        std::unique_ptr<TNavoDetDamageCase> taken = std::move(*it);
        list->erase(it);
        return taken;
      }
  return nullptr;
}

void TNavoDamageStability::DeleteTank(const TNavoTank* Tank) {
  for (auto* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) c->DeleteTank(Tank);
}

void TNavoDamageStability::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  for (auto* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) c->DeleteCriticalPoint(Point);
}

void TNavoDamageStability::AssembleTanks(TNavoTanks& Destination) const {
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  Destination.clear();
  // A negative count cast to size_t would ask for an enormous reserve, hence the floor of zero.
  Destination.reserve(static_cast<size_t>(std::max(host.NumberOfTanks(), 0)));
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
    TNavoTank* tank = host.GetTank(i);
    if (tank == nullptr || tank->NonBuoyant()) continue;
    for (int32_t k = 0; k < tank->NumberOfCompartments(); ++k)
      if (TNavoTankCompartment* c = tank->Compartment(k)) c->BuildIfNeeded();
    Destination.push_back(tank);
  }
}

bool TNavoDamageStability::CheckTanks(TNavoTanks& Faulty) const {
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  Faulty.clear();
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
    TNavoTank* tank = host.GetTank(i);
    // Unlike AssembleTanks, this passes over inactive tanks, so an error in one of them does not
    // make the check fail.
    if (tank != nullptr && tank->Active() && tank->GetError()) Faulty.push_back(tank);
  }
  return Faulty.empty();
}

float TNavoDamageStability::DamagePermeability(int32_t WeightGroupType) const {
  for (int32_t i = 0; i < FPreferences->NumberOfPermeabilities(); ++i) {
    const TNavoDamagePermeability p = FPreferences->GetDamagePermeability(i);
    // The first record of a kind wins if there are several.
    if (p.WeightGroup == WeightGroupType) return p.Permeability;
  }
  return 0.95f;
}

float TNavoDamageStability::RunPermeability(const TNavoTank* Tank) const {
  const TNavoWeightGroup* group = FOwner->LoadingHost().TankWeightGroup(Tank);
  // A tank without a group counts as a void space.
  const int32_t type = group != nullptr ? group->WeightGroupType() : pdVoid;
  // A user group's own figure bypasses the settings' table. Either source is then held to 0 to 1,
  // so a stored 1.2 runs as 1.
  const float value = group != nullptr && type == pdUser ? group->UserDefinedPermeability() : DamagePermeability(type);
  return std::clamp(value, 0.0f, 1.0f);
}

void TNavoDamageStability::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  const TNavoFileVersion version = host.FileVersion();
  FPreferences->SaveBinary(Destination, version);
  Destination.Add(static_cast<int32_t>(FDamageSide));
  Destination.Add(static_cast<int32_t>(FVesselType));
  FTankArrangement.SaveBinary(Destination);
  for (const auto* list : {&FPortCases, &FStarboardCases}) {
    Destination.Add(static_cast<int32_t>(list->size()));
    for (const auto& c : *list) c->SaveBinary(Destination);
  }
  const TNavoLoadCaseList* cases = FOwner->LoadCaseList();
  std::vector<int32_t> indices;
  for (const TNavoLoadCase* l : FLoadCases) {
    // Load cases are stored as positions in the owner's list. The positions are collected before
    // the count is written, so a selected case no longer in that list is left out of both: three
    // selected with one not found writes 2 and two indices.
    const int32_t index = cases != nullptr ? cases->IndexOfLoadCase(l) : -1;
    if (index >= 0) indices.push_back(index);
  }
  Destination.Add(static_cast<int32_t>(indices.size()));
  for (int32_t i : indices) Destination.Add(i);
}

void TNavoDamageStability::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  // The host must already hold the version of the file being read, since the settings are read
  // according to it.
  const TNavoFileVersion version = FOwner->LoadingHost().FileVersion();
  FPreferences->LoadBinary(Source, version);
  int32_t side = 0, vessel = 0;
  Source.Load(side);
  Source.Load(vessel);
  // A side out of range reads as either side.
  FDamageSide = side == hhPort || side == hhStarboard ? static_cast<TNavoHydrostaticsHeel>(side) : hhAuto;
  // Assigned directly, not through SetVesselType, so reading a file does not mark it changed.
  FVesselType = vessel >= fvCargo && vessel <= fvSPS ? static_cast<TNavoVesselType>(vessel) : fvCargo;
  FTankArrangement.LoadBinary(Source);
  for (auto* list : {&FPortCases, &FStarboardCases}) {
    // Calculate and a tank count at the least, side, two lengths and a height.
    const int32_t n = LoadCount(Source, 1 + 2 + 4 + 12);
    // A read error ends the loop, so a damaged count does not go on filling the list with empty
    // cases.
    for (int32_t i = 0; i < n && !Source.Error(); ++i) {
      list->push_back(std::make_unique<TNavoDetDamageCase>(FOwner.get(), this));
      list->back()->LoadBinary(Source);
    }
  }
  const int32_t n = LoadCount(Source, 4);
  // The owner's load-case list must be filled before this runs, or the stored positions find
  // nothing and the selection stays empty.
  const TNavoLoadCaseList* cases = FOwner->LoadCaseList();
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t index = -1;
    Source.Load(index);
    TNavoLoadCase* l =
        cases != nullptr && index >= 0 && index < cases->NumberOfLoadCases() ? cases->GetLoadCase(index) : nullptr;
    // Positions out of range and repeats are dropped: with five load cases, stored positions 2, 2
    // and 9 select just the one at 2.
    if (l != nullptr && std::find(FLoadCases.begin(), FLoadCases.end(), l) == FLoadCases.end()) FLoadCases.push_back(l);
  }
}

}  // namespace navo

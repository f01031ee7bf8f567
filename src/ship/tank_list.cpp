#include "ship/tank_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "loading/load_case_list.h"
#include "model/critical_point.h"
#include "model/weight_group.h"
#include "ship/weight_group_tanks.h"
#include "ship/legacy_block_tags.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/model_reading.h"
#include "ship/ship.h"
#include "foundation/snapshot_reading.h"

namespace navo {

namespace {

// Puts the item at Index to NewIndex (clamped), the others keeping their order; false
// for an index outside the list.
template <typename T>
bool MoveOwnedItem(std::vector<std::unique_ptr<T>>& Items, int32_t Index, int32_t NewIndex) {
  if (Index < 0 || Index >= static_cast<int32_t>(Items.size())) return false;
  std::unique_ptr<T> moved = std::move(Items[static_cast<size_t>(Index)]);
  Items.erase(Items.begin() + Index);
  const int32_t at = std::clamp(NewIndex, 0, static_cast<int32_t>(Items.size()));
  Items.insert(Items.begin() + at, std::move(moved));
  return true;
}

// Description, abbreviation, colour, density, damage permeability, group, pipe mode,
// interval, flag, point count, visible and compartment count at the least.
constexpr int32_t kMinTankRecord = 4 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 4;
// Two tank indices, the ignored Integer and the point count.
constexpr int32_t kMinConnectionRecord = 16;

// Old weight groups: description, colour, a flag and a density at the least.
constexpr int32_t kMinOldGroupRecord = 4 + 4 + 1 + 4;
// Description and the mesh's three counts at the least.
constexpr int32_t kMinExternalTankRecord = 4 + 4 + 4 + 8;

// Exchanges every later tank whose key is smaller into each position in turn; equal keys
// keep their order.
void SortByKey(std::vector<TNavoTank*>& Tanks, bool UsePrefDescription) {
  std::vector<std::string> keys;
  for (const TNavoTank* tank : Tanks)
    keys.push_back(UpperCase(UsePrefDescription ? tank->GetPreferredDescription() : tank->GetDescription()));
  for (size_t i = 0; i < Tanks.size(); ++i)
    for (size_t j = i + 1; j < Tanks.size(); ++j)
      if (keys[j] < keys[i]) {
        std::swap(Tanks[i], Tanks[j]);
        std::swap(keys[i], keys[j]);
      }
}

TNavoTankArrangementMaker& ArrangementMaker() {
  static TNavoTankArrangementMaker maker;
  return maker;
}

}  // namespace

void SetTankArrangementMaker(TNavoTankArrangementMaker Maker) { ArrangementMaker() = std::move(Maker); }

// ---- Display settings ----

void TNavoTankListDisplay::Changed(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  if (FOwner == nullptr) return;
  TNavoShip* ship = FOwner->Owner();
  if (FOwner->NumberOfTanks() > 0) ship->Redraw();
  ship->SetFileChanged(true);
}

void TNavoTankListDisplay::SetShowTanks(bool Value) {
  if (!Value && FOwner != nullptr) FOwner->Owner()->SelectedTanks().Clear();
  Changed(FShowTanks, Value);
}
void TNavoTankListDisplay::SetShowSoundingPipes(bool Value) { Changed(FShowSoundingPipes, Value); }
void TNavoTankListDisplay::SetShowTransparent(bool Value) { Changed(FShowTransparent, Value); }
void TNavoTankListDisplay::SetShowTankNames(bool Value) { Changed(FShowTanknames, Value); }

// ---- The list ----

TNavoTankList::TNavoTankList(TNavoShip* Owner) : FOwner(Owner) {
  if (ArrangementMaker() && FOwner != nullptr) FTankArrangement = ArrangementMaker()(*FOwner);
  if (FTankArrangement == nullptr) FTankArrangement = std::make_unique<TNavo2DTankArrangement>(FOwner);
}

TNavoTankList::~TNavoTankList() = default;

void TNavoTankList::Clear() {
  for (const auto& tank : FItems) {
    tank->SetSelected(false);
    if (FOwner != nullptr) JoinWeightGroup(*FOwner, *tank, false);
  }
  FItems.clear();
  FExternalTanks.clear();
  FSuppressRebuild = false;
  FHull.reset();
  FDisplay.Clear();
  FTankArrangement->Clear();
}

TNavoTank* TNavoTankList::Tank(int32_t Index) const {
  return OwnedAt(FItems, Index);
}

int32_t TNavoTankList::IndexOf(const TNavoModelTank* Tank) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (static_cast<const TNavoModelTank*>(FItems[i].get()) == Tank) return static_cast<int32_t>(i);
  return -1;
}

TNavoTank* TNavoTankList::AddNewTank() {
  TNavoTank* tank = Add(std::make_unique<TNavoTank>(FOwner, this));
  tank->SetColor(FOwner->RandomColor());
  return tank;
}

TNavoTank* TNavoTankList::Add(std::unique_ptr<TNavoTank> Tank) {
  if (Tank == nullptr) return nullptr;
  FItems.push_back(std::move(Tank));
  if (FOwner != nullptr) JoinWeightGroup(*FOwner, *FItems.back(), true);
  return FItems.back().get();
}

std::unique_ptr<TNavoTank> TNavoTankList::Remove(TNavoTank* Tank) {
  const int32_t index = IndexOf(Tank);
  if (index < 0) return nullptr;
  std::unique_ptr<TNavoTank> result = std::move(FItems[static_cast<size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  // A tank outside the list is never selected, nor a member of a group.
  result->SetSelected(false);
  if (FOwner != nullptr) JoinWeightGroup(*FOwner, *result, false);
  // No listed tank keeps a connection into the one taken out.
  RefreshConnections();
  result->RefreshConnections();
  return result;
}

bool TNavoTankList::DeleteTank(TNavoTank* Tank) {
  if (IndexOf(Tank) < 0) return false;
  ReleaseTank(*Tank);
  // The tank is freed on leaving this scope.
  const std::unique_ptr<TNavoTank> removed = Remove(Tank);
  FOwner->SetFileChanged(true);
  return true;
}

void TNavoTankList::ReleaseTank(TNavoTank& Tank) {
  const TNavoModelTank* tank = &Tank;
  for (int32_t i = FOwner->NumberOfCriticalPoints() - 1; i >= 0; --i) {
    TNavoCriticalPoint* point = FOwner->GetCriticalPoint(i);
    if (point->FConnectstank == tank) point->FConnectstank = nullptr;
    if (point->FConnectedTo == tank) point->FConnectedTo = nullptr;
  }
  FOwner->LoadCases().DeleteTank(&Tank);
  FOwner->DamageStability().DeleteTank(&Tank);
  FOwner->ProbabilisticDamageStability().DeleteTank(&Tank);
  // The damage calculations take the tanks anew.
  FOwner->UpdateDamageStability();
  if (Tank.NonBuoyant()) {
    FOwner->UpdateHydrostatics();
    FOwner->LoadCases().UpdateLoadCases();
  }
  FOwner->UpdateTankArrangements();
}

void TNavoTankList::SetBuild(bool Value) {
  if (Value) return;
  FHull.reset();
  if (FSuppressRebuild) return;
  for (const auto& tank : FItems) tank->SetBuild(false);
}

void TNavoTankList::SortTanks() {
  std::vector<TNavoTank*> order;
  for (const auto& tank : FItems) order.push_back(tank.get());
  SortTanks(order, true, false);
  std::vector<std::unique_ptr<TNavoTank>> sorted;
  for (TNavoTank* tank : order)
    for (auto& item : FItems)
      if (item.get() == tank) sorted.push_back(std::move(item));
  FItems = std::move(sorted);
}

void TNavoTankList::SortTanks(std::vector<TNavoTank*>& List, bool SortByWeightGroup, bool UsePrefDescription) const {
  if (!SortByWeightGroup) {
    SortByKey(List, UsePrefDescription);
    return;
  }
  std::vector<TNavoTank*> order;
  std::vector<TNavoTank*> rest = List;
  for (int32_t group = 0; group < FOwner->NumberOfWeightGroups(); ++group) {
    std::vector<TNavoTank*> members;
    std::erase_if(rest, [&](TNavoTank* tank) {
      if (tank->WeightGroupIndex() != group) return false;
      members.push_back(tank);
      return true;
    });
    SortByKey(members, UsePrefDescription);
    order.insert(order.end(), members.begin(), members.end());
  }
  // Tanks without a group of the model (the text import makes them) are kept, after
  // the groups.
  SortByKey(rest, UsePrefDescription);
  order.insert(order.end(), rest.begin(), rest.end());
  List = std::move(order);
}

void TNavoTankList::AssembleActiveTanks(TNavoModelTanks& Dest) const {
  for (const auto& tank : FItems)
    if (tank->Active() && !tank->NonBuoyant()) Dest.push_back(tank.get());
}

void TNavoTankList::AssembleNonBuoyantTanks(TNavoModelTanks& Dest) const {
  for (const auto& tank : FItems)
    if (tank->Active() && tank->NonBuoyant()) Dest.push_back(tank.get());
}

void TNavoTankList::PrepareForWorkers() {
  for (const auto& tank : FItems) {
    tank->BuildAll();
    // A mesh works its extents out on first use: here, not on a worker.
    tank->GetMin();
    tank->GetMax();
  }
  RefreshConnections();
}

void TNavoTankList::RefreshConnections() {
  for (const auto& tank : FItems) tank->RefreshConnections();
}

const TNavoHydrostaticHull* TNavoTankList::Hull() {
  // Compartments name the hull's layers by their positions in the surface: a hull whose
  // layers were since moved is taken anew. So is one refined otherwise than the surface
  // is now: reading a model asks for the hull before the model's precision is set, and
  // a compartment must be cut from the same hull whichever order it is rebuilt in.
  const TNavoSubdivisionSurface& surface = FOwner->Surface();
  THullKey key{{}, surface.DesiredSubdivisionLevel(), static_cast<int32_t>(surface.SubdivisionMode())};
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) key.Layers.push_back(surface.GetLayer(i));
  if (FHull == nullptr || key != FHullKey) {
    FHull = std::make_unique<TNavoHydrostaticHull>(HydrostaticHullFromSurface(FOwner->Surface()));
    FHullKey = std::move(key);
  }
  return FHull.get();
}

const TNavoSubdivisionLayer* TNavoTankList::HullLayer(int32_t Position) const {
  const TNavoSubdivisionSurface& surface = FOwner->Surface();
  return Position >= 0 && Position < surface.NumberOfLayers() ? surface.GetLayer(Position) : nullptr;
}

int32_t TNavoTankList::HullLayerPosition(const TNavoSubdivisionLayer* Layer) const {
  return Layer != nullptr ? FOwner->Surface().IndexOfLayer(Layer) : -1;
}

float TNavoTankList::MaxTankDeviation() const {
  T3DCoordinate min, max;
  FOwner->Surface().Extents(min, max);
  return MaxTankDeviationOfBox(min, max);
}

float TNavoTankList::MaxTankDeviationOfBox(const T3DCoordinate& Min, const T3DCoordinate& Max) {
  const double volume = static_cast<double>(Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z);
  if (!std::isfinite(volume) || volume <= 0.001) return 0.001f;
  return static_cast<float>(std::max(0.0005 * std::cbrt(volume), 0.001));
}

void TNavoTankList::Notify(TNavoTankNotice Notice, TNavoTank*) {
  switch (Notice) {
    case tnLoadCases: FOwner->UpdateLoadCases(); break;
    case tnDamageStability: FOwner->UpdateDamageStability(); break;
    case tnFileChanged: FOwner->SetFileChanged(true); break;
    case tnRedraw:
      if (FDisplay.FShowTanks) FOwner->Redraw();
      break;
    case tnTankArrangements: FOwner->UpdateTankArrangements(); break;
  }
}

// ---- External tank geometries ----

TNavoTankExternal* TNavoTankList::GetExternalTank(int32_t Index) const {
  return OwnedAt(FExternalTanks, Index);
}

int32_t TNavoTankList::ExternalTankIndex(const TNavoTankExternal* Tank) const {
  return OwnedIndexOf(FExternalTanks, Tank);
}

TNavoTankExternal* TNavoTankList::AddExternalTank(std::unique_ptr<TNavoTankExternal> Tank) {
  if (Tank == nullptr) return nullptr;
  FExternalTanks.push_back(std::move(Tank));
  return FExternalTanks.back().get();
}

void TNavoTankList::BuildCompartmentsStoredInError() {
  for (const auto& tank : FItems)
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i) tank->Compartment(i)->BuildIfStoredInError();
}

void TNavoTankList::BuildForRecord() {
  if (FSuppressRebuild) return;
  for (const auto& tank : FItems) tank->BuildAll();
}

std::vector<TNavoTankBoxCompartment*> TNavoTankList::CompartmentsUsing(const TNavoTankExternal* Tank) const {
  std::vector<TNavoTankBoxCompartment*> result;
  for (const auto& tank : FItems)
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i)
      if (auto* box = dynamic_cast<TNavoTankBoxCompartment*>(tank->Compartment(i)); box != nullptr && box->ExternalTank() == Tank)
        result.push_back(box);
  return result;
}

int32_t TNavoTankList::ExternalTankCount(const TNavoTankExternal* Tank) const {
  return Tank == nullptr ? 0 : static_cast<int32_t>(CompartmentsUsing(Tank).size());
}

void TNavoTankList::MoveTank(TNavoTank* Tank, int32_t NewIndex) {
  if (MoveOwnedItem(FItems, IndexOf(Tank), NewIndex)) FOwner->SetFileChanged(true);
}

void TNavoTankList::MoveExternalTank(TNavoTankExternal* Tank, int32_t NewIndex) {
  if (MoveOwnedItem(FExternalTanks, ExternalTankIndex(Tank), NewIndex)) FOwner->SetFileChanged(true);
}

void TNavoTankList::DeleteExternalTank(TNavoTankExternal* Tank) {
  const int32_t index = ExternalTankIndex(Tank);
  if (index < 0) return;
  const std::vector<TNavoTankBoxCompartment*> users = CompartmentsUsing(Tank);
  for (TNavoTankBoxCompartment* box : users) {
    box->SetExternalTank(nullptr);
    box->SetBuild(false);
  }
  if (!users.empty()) {
    FOwner->UpdateLoadCases();
    FOwner->UpdateDamageStability();
  }
  FExternalTanks.erase(FExternalTanks.begin() + index);
  FOwner->SetFileChanged(true);
  if (!users.empty() && FDisplay.FShowTanks) FOwner->Redraw();
}

void TNavoTankList::UpdateExternalTank(const TNavoTankExternal* Tank) {
  const std::vector<TNavoTankBoxCompartment*> users = CompartmentsUsing(Tank);
  for (TNavoTankBoxCompartment* box : users) box->SetBuild(false);
  if (!users.empty() && FDisplay.FShowTanks) FOwner->Redraw();
}

// ---- The model file ----

void TNavoTankList::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  if (SkipLegacyBlockTag(Source, "stand-in tank list")) return;
  try {
    ReadBlock(*this, Source);
  } catch (...) {
    Clear();
    throw;
  }
}

void TNavoTankList::Transfer(TNavoBlockTransfer& T) {
  FDisplay.Transfer(T);
  // Tanks of files up to 3.13 name the groups that follow here by their position.
  std::vector<float> oldDensities;
  const int32_t oldGroupBase = FOwner->NumberOfWeightGroups();
  if (T.Until(fv313)) TransferOldGroups(T, oldDensities);
  if (T.Since(fv333)) TransferExternalTanks(T);
  TransferTanks(T, oldGroupBase, oldDensities);
  if (T.Version() < fv321) return;
  if (T.Until(fv325)) TransferOldConnections(T);
  FTankArrangement->Transfer(T);
}

// Files up to 3.13 kept the weight groups of tanks here; each becomes a group of the
// model. This build writes none: the model's own list keeps them.
void TNavoTankList::TransferOldGroups(TNavoBlockTransfer& T, std::vector<float>& Densities) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    buffer.Add(int32_t{0});
    return;
  }
  const int32_t n = LoadCount(buffer, kMinOldGroupRecord);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    std::string description;
    TColor color = 0;
    bool ignored = false;
    float density = 1.0f;
    buffer.Load(description);
    buffer.LoadColor(color);
    buffer.Load(ignored);
    buffer.Load(density);
    TNavoWeightGroup* group = FOwner->AddWeightGroup();
    group->MakeDefault(description, false);
    group->SetColor(color);
    Densities.push_back(density);
  }
}

void TNavoTankList::TransferExternalTanks(TNavoBlockTransfer& T) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    buffer.Add(NumberOfExternalTanks());
    for (const auto& tank : FExternalTanks) tank->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, kMinExternalTankRecord);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i)
    AddExternalTank(std::make_unique<TNavoTankExternal>())->LoadBinary(buffer);
}

void TNavoTankList::TransferTanks(TNavoBlockTransfer& T, int32_t OldGroupBase, const std::vector<float>& OldDensities) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    buffer.Add(NumberOfTanks());
    for (const auto& tank : FItems) tank->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, kMinTankRecord);
  int32_t miscellaneous = -1;
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    // Each tank is listed before its block is read, so that its records find their model.
    TNavoTank* tank = Add(std::make_unique<TNavoTank>(FOwner, this));
    tank->LoadBinary(buffer);
    const int32_t stored = tank->WeightGroupIndex();
    if (T.Until(fv313)) {
      const bool old = stored >= 0 && static_cast<size_t>(stored) < OldDensities.size();
      tank->SetWeightGroupIndex(old ? OldGroupBase + stored : -1);
      if (old) tank->SetRelativeDensity(OldDensities[static_cast<size_t>(stored)]);
    }
    int32_t group = tank->WeightGroupIndex();
    const bool grouped = group >= 0 && group < FOwner->NumberOfWeightGroups();
    if (!grouped && TNavoSnapshotReading::Active()) continue;  // a tank the model kept without a group
    // A tank read from a model file always belongs to one of the model's groups.
    if (!grouped) {
      if (miscellaneous < 0) {
        FOwner->AddWeightGroup()->MakeDefault(GetUserString(358), false);
        miscellaneous = FOwner->NumberOfWeightGroups() - 1;
      }
      group = miscellaneous;
    }
    tank->SetWeightGroupIndex(group);
    JoinWeightGroup(*FOwner, *tank, true);
  }
}

// Connections between two tanks as files of 3.21 to 3.25 keep them: one record per
// connection point that joins two tanks.
void TNavoTankList::TransferOldConnections(TNavoBlockTransfer& T) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    std::vector<const TNavoCriticalPoint*> connections;
    for (int32_t i = 0; i < FOwner->NumberOfCriticalPoints(); ++i) {
      const TNavoCriticalPoint* point = FOwner->GetCriticalPoint(i);
      if (point->FPointType == ctTankConnection && IndexOf(point->FConnectstank) >= 0 &&
          IndexOf(point->FConnectedTo) >= 0)
        connections.push_back(point);
    }
    buffer.Add(static_cast<int32_t>(connections.size()));
    for (const TNavoCriticalPoint* point : connections) {
      buffer.Add(IndexOf(point->FConnectstank));
      buffer.Add(IndexOf(point->FConnectedTo));
      buffer.Add(int32_t{0});
      buffer.Add(int32_t{1});
      buffer.Add(point->FPoint);
    }
    return;
  }
  const int32_t n = LoadCount(buffer, 4);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    int32_t tank = -1;
    buffer.Load(tank);
    if (tank == -1) continue;
    if (buffer.BytesLeft() < kMinConnectionRecord - 4) throw TNavoModelReadError(GetUserString(2645));
    int32_t connectedTo = -1, ignored = 0;
    buffer.Load(connectedTo);
    buffer.Load(ignored);
    const int32_t points = LoadCount(buffer, 12);
    for (int32_t k = 0; k < points && !buffer.Error(); ++k) {
      T3DCoordinate p;
      buffer.Load(p);
      TNavoCriticalPoint* point = FOwner->AddCriticalPoint();
      point->FPointType = ctTankConnection;
      point->FConnectstank = Tank(tank);
      point->FConnectedTo = Tank(connectedTo);
      point->FPoint = p;
    }
  }
}

}  // namespace navo

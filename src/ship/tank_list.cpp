#include "ship/tank_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "model/critical_point.h"
#include "ship/stand_ins/stand_in_record.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/model_reading.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Description, abbreviation, colour, density, damage permeability, group, pipe mode,
// interval, flag, point count, visible and compartment count at the least.
constexpr int32_t kMinTankRecord = 4 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 4;
// Two tank indices, the ignored Integer and the point count.
constexpr int32_t kMinConnectionRecord = 16;

std::string SortKey(const TNavoTank& Tank) {
  std::string key = Tank.GetDescription();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Exchanges every later tank whose key is smaller into each position in turn; equal keys
// keep their order.
void SortByDescription(std::vector<TNavoTank*>& Tanks) {
  for (size_t i = 0; i < Tanks.size(); ++i)
    for (size_t j = i + 1; j < Tanks.size(); ++j)
      if (SortKey(*Tanks[j]) < SortKey(*Tanks[i])) std::swap(Tanks[i], Tanks[j]);
}

}  // namespace

TNavoTankList::TNavoTankList(TNavoShip* Owner) : FOwner(Owner) {}

TNavoTankList::~TNavoTankList() = default;

void TNavoTankList::Clear() {
  FItems.clear();
  FSuppressRebuild = false;
  FHull.reset();
  FDisplay.Clear();
  FTankArrangement.Clear();
}

TNavoTank* TNavoTankList::Tank(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfTanks()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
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
  return FItems.back().get();
}

std::unique_ptr<TNavoTank> TNavoTankList::Remove(TNavoTank* Tank) {
  const int32_t index = IndexOf(Tank);
  if (index < 0) return nullptr;
  std::unique_ptr<TNavoTank> result = std::move(FItems[static_cast<size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  // No listed tank keeps a connection into the one taken out.
  RefreshConnections();
  result->RefreshConnections();
  return result;
}

void TNavoTankList::SetBuild(bool Value) {
  if (Value) return;
  FHull.reset();
  if (FSuppressRebuild) return;
  for (const auto& tank : FItems) tank->SetBuild(false);
}

void TNavoTankList::SortTanks() {
  std::vector<TNavoTank*> order;
  std::vector<TNavoTank*> rest;
  for (const auto& tank : FItems) rest.push_back(tank.get());
  for (int32_t group = 0; group < FOwner->NumberOfWeightGroups(); ++group) {
    std::vector<TNavoTank*> members;
    std::erase_if(rest, [&](TNavoTank* tank) {
      if (tank->WeightGroupIndex() != group) return false;
      members.push_back(tank);
      return true;
    });
    SortByDescription(members);
    order.insert(order.end(), members.begin(), members.end());
  }
  SortByDescription(rest);
  order.insert(order.end(), rest.begin(), rest.end());
  std::vector<std::unique_ptr<TNavoTank>> sorted;
  for (TNavoTank* tank : order)
    for (auto& item : FItems)
      if (item.get() == tank) sorted.push_back(std::move(item));
  FItems = std::move(sorted);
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
    tank->RaiseOverflows();
  }
  RefreshConnections();
}

void TNavoTankList::RefreshConnections() {
  for (const auto& tank : FItems) tank->RefreshConnections();
}

const TNavoHydrostaticHull* TNavoTankList::Hull() {
  if (FHull == nullptr) FHull = std::make_unique<TNavoHydrostaticHull>(HydrostaticHullFromSurface(FOwner->Surface()));
  return FHull.get();
}

float TNavoTankList::MaxTankDeviation() const {
  T3DCoordinate min, max;
  FOwner->Surface().Extents(min, max);
  const double volume = static_cast<double>(max.X - min.X) * (max.Y - min.Y) * (max.Z - min.Z);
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

// ---- The model file ----

void TNavoTankList::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  if (SkipOldStandInRecord(Source, "stand-in tank list")) return;
  try {
    ReadBlock(*this, Source);
  } catch (...) {
    Clear();
    throw;
  }
}

void TNavoTankList::Transfer(TNavoBlockTransfer& T) {
  FDisplay.Transfer(T);
  if (T.Until(fv313)) T.NoItems("weight groups of the tank list");
  if (T.Since(fv333)) T.NoItems("external tanks");
  TransferTanks(T);
  if (T.Version() < fv321) return;
  if (T.Until(fv325)) TransferOldConnections(T);
  FTankArrangement.Transfer(T);
}

void TNavoTankList::TransferTanks(TNavoBlockTransfer& T) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    buffer.Add(NumberOfTanks());
    for (const auto& tank : FItems) tank->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, kMinTankRecord);
  // Each tank is listed before its block is read, so that its records find their model.
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) Add(std::make_unique<TNavoTank>(FOwner, this))->LoadBinary(buffer);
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
    if (buffer.BytesLeft() < kMinConnectionRecord - 4) throw TNavoModelReadError("Tank connection record ends early");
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

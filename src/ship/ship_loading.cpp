/*
 * Answers the load cases' questions about the ship by passing most of them on to the ship's own
 * lists and settings. What it keeps itself is a copy of the hull and the settings for the
 * hydrostatics, and the three cargo and crane arrangements. A change only marks the hull stale;
 * RefreshHydrostatics has to run before a solve to take it anew, whereas the settings are compared
 * with the project's on each request. The transfer methods carry the arrangements to or from the
 * file through the caller's buffer.
 */
#include "ship/ship_loading.h"

#include <utility>

#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/settings_from_project.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/block_transfer.h"

namespace navo {

namespace {

// Wraps the same buffer in the block form that some arrangements want, keeping the direction, so
// one Transfer serves both saving and loading.
TNavoBlockTransfer BlockOf(TNavoFieldTransfer& T) {
  return TNavoBlockTransfer(T.Buffer(), T.Saving() ? trSave : trLoad);
}

}  // namespace

// The ship is held by reference and must outlive this object.
TNavoShipLoading::TNavoShipLoading(TNavoShip& Ship)
    : FContainerArrangement(&Ship), FGeneralCargoArrangement(&Ship), FCraneArrangement(&Ship), FShip(Ship) {}

TNavoPortList* TNavoShipLoading::Ports() { return &FShip.LoadicatorData().PortList(); }

// Const, yet it rewrites the mutable hull. HydrostaticHull never refreshes by itself, so without
// this call a solve works on the hull taken last.
void TNavoShipLoading::RefreshHydrostatics() const {
  if (!FHydrostaticsStale) return;
  FHydrostaticsStale = false;
  FHull = HydrostaticHullFromSurface(FShip.Surface());
}

void TNavoShipLoading::ModelReplaced() {
  // Emptied in place: the load cases' calculators refer to these two.
  FHull = TNavoHydrostaticHull();
  FSettings = TNavoHydrostaticSettings();
  // Until the next RefreshHydrostatics, HydrostaticHull gives the emptied hull.
  FHydrostaticsStale = true;
}

TNavoFileVersion TNavoShipLoading::FileVersion() const { return FShip.FileVersion(); }
bool TNavoShipLoading::FileChanged() const { return FShip.FileChanged(); }
void TNavoShipLoading::SetFileChanged(bool Value) { FShip.SetFileChanged(Value); }

// Calculators keep references to these two: they are refreshed in place, never replaced.
const TNavoHydrostaticHull& TNavoShipLoading::HydrostaticHull() const { return FHull; }

const TNavoHydrostaticSettings& TNavoShipLoading::HydrostaticSettings() const {
  // The settings are cheap to take, and the units or the water may change without a word
  // to the load cases: an item weighs its tanks in the project's units from the start.
  // Written only when they differ, so that readers on other threads see no write while
  // the project stands still.
  TNavoHydrostaticSettings now = HydrostaticSettingsFromProject(FShip.ProjectSettings());
  if (!(now == FSettings)) FSettings = std::move(now);
  return FSettings;
}

int32_t TNavoShipLoading::NumberOfTanks() const { return FShip.TankList().NumberOfTanks(); }

// An index out of range gives null, so the -1 that IndexOfTank returns for a null tank can be
// passed in here.
TNavoTank* TNavoShipLoading::GetTank(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfTanks()) return nullptr;
  return FShip.TankList().Tank(Index);
}

int32_t TNavoShipLoading::IndexOfTank(const TNavoTank* Tank) const {
  return Tank != nullptr ? FShip.TankList().IndexOf(Tank) : -1;
}

int32_t TNavoShipLoading::NumberOfWeightGroups() const { return FShip.NumberOfWeightGroups(); }

TNavoWeightGroup* TNavoShipLoading::GetWeightGroup(int32_t Index) const { return FShip.WeightGroups()[Index]; }

int32_t TNavoShipLoading::IndexOfWeightGroup(const TNavoWeightGroup* Group) const {
  return Group != nullptr ? FShip.WeightGroups().IndexOf(Group) : -1;
}

TNavoWeightGroup* TNavoShipLoading::AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) {
  TNavoWeightGroup* group = FShip.AddWeightGroup();
  group->MakeDefault(Description, PartOfLightShip);
  return group;
}

// The tank stores its group as a position, so the answer depends on the order of the ship's weight
// groups.
TNavoWeightGroup* TNavoShipLoading::TankWeightGroup(const TNavoTank* Tank) const {
  return Tank != nullptr ? GetWeightGroup(Tank->WeightGroupIndex()) : nullptr;
}

int32_t TNavoShipLoading::NumberOfWindSilhouettes() const { return FShip.NumberOfWindSilhouettes(); }

int32_t TNavoShipLoading::NumberOfCriteriaSections() const { return FShip.ProjectSettings().CriteriaCount(); }

TNavoWindSilhouette* TNavoShipLoading::WindSilhouette(int32_t Index) const {
  return Index >= 0 && Index < FShip.NumberOfWindSilhouettes() ? FShip.GetWindSilhouette(Index) : nullptr;
}

TNavoModelOwner* TNavoShipLoading::ModelOwner() const { return &FShip; }

void TNavoShipLoading::ApplySurfaceSettings() { FShip.ApplySurfaceSettings(); }

bool TNavoShipLoading::EditMoveableObjectList(TNavoMoveableObjectList& List) {
  return FShip.Edit().EditMoveableObjectList(List);
}

// Assembled anew at each call; a caller that keeps the result does not see tanks added to the ship
// later.
TNavoModelTanks TNavoShipLoading::NonBuoyantTanks() const {
  TNavoModelTanks tanks;
  FShip.TankList().AssembleNonBuoyantTanks(tanks);
  return tanks;
}
TNavo2DTankArrangement* TNavoShipLoading::TankArrangement() const { return &FShip.TankList().TankArrangement(); }
int32_t TNavoShipLoading::NumberOfLayers() const { return FShip.Surface().NumberOfLayers(); }
TNavoSubdivisionLayer* TNavoShipLoading::GetLayer(int32_t Index) const {
  return Index >= 0 && Index < NumberOfLayers() ? FShip.Surface().GetLayer(Index) : nullptr;
}
int32_t TNavoShipLoading::IndexOfLayer(const TNavoSubdivisionLayer* Layer) const {
  return Layer != nullptr ? FShip.Surface().IndexOfLayer(Layer) : -1;
}

const TNavoProjectSettings* TNavoShipLoading::ProjectSettings() const { return &FShip.ProjectSettings(); }

// Empties the arrangements only; the hull, the settings and the stale mark stay as they are.
void TNavoShipLoading::Clear() {
  FContainerArrangement.Clear();
  FGeneralCargoArrangement.Clear();
  FCraneArrangement.Clear();
}

// Containers come before general cargo both in saving and in loading. Changing this order would
// make files already stored read wrongly.
void TNavoShipLoading::TransferCargoArrangements(TNavoFieldTransfer& T) {
  FContainerArrangement.Transfer(T);
  TNavoBlockTransfer b = BlockOf(T);
  FGeneralCargoArrangement.Transfer(b, *this, &FShip.LoadCases().Notices());
}

// Separate from the other arrangements, so the caller decides where in the block the cranes stand.
void TNavoShipLoading::TransferCraneArrangement(TNavoFieldTransfer& T) {
  TNavoBlockTransfer b = BlockOf(T);
  FCraneArrangement.Transfer(b);
}

// A stored profile view refuses the file.
void TNavoShipLoading::TransferProfileView(TNavoFieldTransfer& T) {
  BlockOf(T).NoItems(2624);
}

}  // namespace navo

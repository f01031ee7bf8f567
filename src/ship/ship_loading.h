// What the model gives its load cases: the file state, the hull and settings their
// hydrostatics work on, the tanks, weight groups, wind silhouettes and criteria by
// position; and the pieces of the load-case list's block that other parts of the model
// keep (the arrangements, object lists, profile view and cargo models).
#pragma once

#include <cstdint>
#include <string>

#include "loading/containers_arrangement.h"
#include "loading/crane_arrangement.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

class TNavoShip;

class TNavoShipLoading : public TNavoLoadingHost, public TNavoLoadCaseListParts {
 public:
  explicit TNavoShipLoading(TNavoShip& Ship);

  // The hull is taken anew from the model before the next solve after the hull, the
  // project settings or the tanks changed; the settings are taken anew on every use.
  void HydrostaticsChanged() { FHydrostaticsStale = true; }
  // The model was replaced by another: the hull and settings taken from the one before
  // are let go, so that nothing solved from now on stands on them.
  void ModelReplaced();
  // Takes the hull anew now when it is stale: before a solve.
  void RefreshHydrostatics() const override;

  // ---- TNavoLoadingHost ----
  TNavoFileVersion FileVersion() const override;
  bool FileChanged() const override;
  void SetFileChanged(bool Value) override;
  const TNavoHydrostaticHull& HydrostaticHull() const override;
  const TNavoHydrostaticSettings& HydrostaticSettings() const override;
  int32_t NumberOfTanks() const override;
  TNavoTank* GetTank(int32_t Index) const override;
  int32_t IndexOfTank(const TNavoTank* Tank) const override;
  int32_t NumberOfWeightGroups() const override;
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const override;
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const override;
  TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) override;
  TNavoWeightGroup* TankWeightGroup(const TNavoTank* Tank) const override;
  int32_t NumberOfWindSilhouettes() const override;
  int32_t NumberOfCriteriaSections() const override;
  TNavoWindSilhouette* WindSilhouette(int32_t Index) const override;
  TNavoModelTanks NonBuoyantTanks() const override;
  TNavo2DTankArrangement* TankArrangement() const override;
  int32_t NumberOfLayers() const override;
  TNavoSubdivisionLayer* GetLayer(int32_t Index) const override;
  int32_t IndexOfLayer(const TNavoSubdivisionLayer* Layer) const override;
  TNavoModelOwner* ModelOwner() const override;
  void ApplySurfaceSettings() override;
  TNavoLoadCaseSettingsDialog* LoadCaseSettingsDialog() override { return SettingsDialog; }
  bool EditMoveableObjectList(TNavoMoveableObjectList& List) override;
  const TNavoProjectSettings* ProjectSettings() const override;

  // ---- TNavoLoadCaseListParts ----
  void Clear() override;
  void TransferCargoArrangements(TNavoFieldTransfer& T) override;
  void TransferCraneArrangement(TNavoFieldTransfer& T) override;
  void TransferProfileView(TNavoFieldTransfer& T) override;
  TNavoPortList* Ports() override;
  TNavo2DContainerArrangement* ContainerArrangement() override { return &FContainerArrangement; }
  TNavoCargoHolds* CargoHolds() override { return &FGeneralCargoArrangement; }

  TNavo2DContainerArrangement FContainerArrangement;
  TNavo2DGeneralCargoArrangement FGeneralCargoArrangement;
  TNavo2DCraneArrangement FCraneArrangement;
  // The load case settings dialog the program gives; none: every edit is cancelled.
  TNavoLoadCaseSettingsDialog* SettingsDialog = nullptr;

 private:
  TNavoShip& FShip;
  mutable bool FHydrostaticsStale = true;
  mutable TNavoHydrostaticHull FHull;
  mutable TNavoHydrostaticSettings FSettings;
};

}  // namespace navo

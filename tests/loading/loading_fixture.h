// A small model for the load-case tests: a box barge L 100 × B 20 × D 10 in water of
// relative density 1.025, box tanks that the hull does not cut, weight groups, and a
// stand-in for the parts of the load-case list's block kept elsewhere in the model.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/color_rules.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "foundation/owned_list.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/cargo_holds.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "tanks/tank_fixtures.h"

namespace navo::loadtest {

constexpr double kL = 100.0, kB = 20.0, kD = 10.0, kRho = 1.025;

class TTestHost : public TNavoLoadingHost {
 public:
  explicit TTestHost(TNavoUnitType Units = fuMetric_M)
      : FHull(tanktest::BoxHull(kL, kB / 2, kD)), FTankHost(&FHull) {
    FSettings.ProjectLength = static_cast<float>(kL);
    FSettings.ProjectBeam = static_cast<float>(kB);
    FSettings.ProjectUnits = Units;
    FSettings.ProjectWaterRelativeDensity = static_cast<float>(kRho);
  }

  TNavoFileVersion FileVersion() const override { return Version; }
  bool FileChanged() const override { return Changed; }
  void SetFileChanged(bool Value) override { Changed = Value; }
  const TNavoHydrostaticHull& HydrostaticHull() const override { return FHull; }
  const TNavoHydrostaticSettings& HydrostaticSettings() const override { return FSettings; }
  int32_t NumberOfTanks() const override { return static_cast<int32_t>(Tanks.size()); }
  TNavoTank* GetTank(int32_t Index) const override { return OwnedAt(Tanks, Index); }
  int32_t IndexOfTank(const TNavoTank* Tank) const override { return OwnedIndexOf(Tanks, Tank); }
  int32_t NumberOfWeightGroups() const override { return static_cast<int32_t>(Groups.size()); }
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const override { return OwnedAt(Groups, Index); }
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const override { return OwnedIndexOf(Groups, Group); }
  TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) override {
    TNavoWeightGroup* g = AddGroup(Description, PartOfLightShip);
    // As the model's new groups: a colour from the kernel's random numbers.
    if (ColourNewGroups) g->SetColor(RandomColor());
    return g;
  }
  TNavoWeightGroup* TankWeightGroup(const TNavoTank* Tank) const override {
    return Tank != nullptr ? GetWeightGroup(Tank->WeightGroupIndex()) : nullptr;
  }
  int32_t NumberOfLayers() const override { return static_cast<int32_t>(Layers.size()); }
  TNavoSubdivisionLayer* GetLayer(int32_t Index) const override { return OwnedAt(Layers, Index); }
  int32_t IndexOfLayer(const TNavoSubdivisionLayer* Layer) const override { return OwnedIndexOf(Layers, Layer); }
  int32_t NumberOfWindSilhouettes() const override { return WindSilhouettes; }
  TNavoWindSilhouette* WindSilhouette(int32_t Index) const override {
    return Index >= 0 && Index < static_cast<int32_t>(Silhouettes.size()) ? Silhouettes[static_cast<size_t>(Index)]
                                                                           : nullptr;
  }
  int32_t NumberOfCriteriaSections() const override { return CriteriaSections; }
  bool EditMoveableObjectList(TNavoMoveableObjectList& List) override {
    ++MoveableObjectListDialogs;
    return MoveableObjectListDialog ? MoveableObjectListDialog(List) : false;
  }

  TNavoWeightGroup* AddGroup(const std::string& Description, bool PartOfLightShip) {
    Groups.push_back(std::make_unique<TNavoWeightGroup>(nullptr));
    Groups.back()->MakeDefault(Description, PartOfLightShip);
    return Groups.back().get();
  }
  // A box tank x0..x1, y0..y1 (port side; Side csStarboard mirrors it), z0..z1 with
  // permeability Mu and density Rho.
  TNavoTank* AddBoxTank(double X0, double X1, double Y0, double Y1, double Z0, double Z1, float Mu, float Rho,
                        int32_t Group = -1, TNavoCompartmentSide Side = csPort) {
    Tanks.push_back(std::make_unique<TNavoTank>(nullptr, &FTankHost));
    TNavoTank* tank = Tanks.back().get();
    const auto text = [](double V) { return std::to_string(V); };
    tanktest::AddPlainBox(*tank, text(X0).c_str(), text(X1).c_str(), text(Y0).c_str(), text(Y1).c_str(),
                          text(Z0).c_str(), text(Z1).c_str(), Side, Mu);
    tank->SetRelativeDensity(Rho);
    tank->SetWeightGroupIndex(Group);
    tank->SetDescription("Tank " + std::to_string(Tanks.size()));
    return tank;
  }

  TNavoFileVersion Version = fv438;
  bool Changed = false;
  bool ColourNewGroups = false;
  int32_t WindSilhouettes = 0;
  // What WindSilhouette gives by position (not owned); may be shorter than WindSilhouettes.
  std::vector<TNavoWindSilhouette*> Silhouettes;
  int32_t CriteriaSections = 0;
  // Script of the moveable-object dialog: what the user does to the list and whether
  // they confirm; unset, the dialog is cancelled untouched.
  std::function<bool(TNavoMoveableObjectList&)> MoveableObjectListDialog;
  int32_t MoveableObjectListDialogs = 0;
  std::vector<std::unique_ptr<TNavoWeightGroup>> Groups;
  std::vector<std::unique_ptr<TNavoTank>> Tanks;
  // Hull layers that belong to no surface: what objects moving a layer refer to.
  std::vector<std::unique_ptr<TNavoSubdivisionLayer>> Layers;

 private:
  TNavoHydrostaticHull FHull;
  TNavoHydrostaticSettings FSettings;
  tanktest::TRecordingHost FTankHost;
};

// The pieces of the block other parts of the model write: a marker each, checked on
// reading, so the list's layout around them shows.
class TMarkerParts : public TNavoLoadCaseListParts {
 public:
  void Clear() override { Cleared++; }
  void TransferCargoArrangements(TNavoFieldTransfer& T) override { Marker(T, 323); }
  void TransferCraneArrangement(TNavoFieldTransfer& T) override { Marker(T, 334); }
  void TransferProfileView(TNavoFieldTransfer& T) override { Marker(T, 379); }
  TNavoCargoHolds* CargoHolds() override { return &Holds; }

  int32_t Cleared = 0;
  // The general cargo arrangement's holds (not in the markers' block).
  TNavoCargoHolds Holds;
  std::vector<int32_t> Read;

 private:
  void Marker(TNavoFieldTransfer& T, int32_t Value) {
    int32_t v = Value;
    T.Field(v);
    if (T.Loading()) Read.push_back(v);
  }
};

// The model: host, parts and list.
struct TLoadingModel {
  explicit TLoadingModel(TNavoUnitType Units = fuMetric_M) : Host(Units), List(Host, Parts) {}
  TTestHost Host;
  TMarkerParts Parts;
  TNavoLoadCaseList List;
};

// Writes From's list at Version and reads it into To, which must take every byte without
// an error; the bytes written.
inline std::vector<uint8_t> WriteAndRead(TLoadingModel& From, TLoadingModel& To, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  From.List.SaveBinary(buffer);
  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  buffer.Reset();
  To.List.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error()) << Version;
  EXPECT_EQ(buffer.Position(), buffer.Count()) << Version;
  return bytes;
}

// One field of the file: from which version it is stored, how to read it from a model,
// and what a file without it gives.
struct TStoredField {
  const char* Name;
  TNavoFileVersion Since;
  std::function<double(TLoadingModel&)> Get;
  double Default = 0;
};

// Each field of Read as Written holds it when Version stores the field, else its default.
inline void ExpectFieldsAsStored(const std::vector<TStoredField>& Fields, TLoadingModel& Written, TLoadingModel& Read,
                                 TNavoFileVersion Version) {
  for (const TStoredField& f : Fields) {
    const double expected = Version >= f.Since ? f.Get(Written) : f.Default;
    EXPECT_NEAR(f.Get(Read), expected, 1e-5) << f.Name << " at " << Version;
  }
}

// The first item of Kind in Case; nullptr when there is none.
inline TNavoLoadCaseItem* FirstItemOfKind(TNavoLoadCase* Case, TNavoLoadCaseItemType Kind) {
  for (int32_t i = 0; i < Case->Count(); ++i)
    if (Case->GetItem(i)->LoadItemType() == Kind) return Case->GetItem(i);
  return nullptr;
}

}  // namespace navo::loadtest

// The tables an exchange file refers to in place of the model's lists: while a file is
// written or read, the load-case list resolves tanks and weight groups through this host
// and weight items by their position in the file's own table; everything else is the
// model's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/loading_host.h"

namespace navo {

class TNavoLoadCaseList;
class TNavoWeightItem;

class TNavoExchangeHost : public TNavoLoadingHost {
 public:
  TNavoExchangeHost(TNavoLoadingHost& Model, TNavoFileVersion Version) : FModel(Model), FVersion(Version) {}

  TNavoFileVersion FileVersion() const override { return FVersion; }
  bool FileChanged() const override { return FModel.FileChanged(); }
  void SetFileChanged(bool Value) override { FModel.SetFileChanged(Value); }
  const TNavoHydrostaticHull& HydrostaticHull() const override { return FModel.HydrostaticHull(); }
  const TNavoHydrostaticSettings& HydrostaticSettings() const override { return FModel.HydrostaticSettings(); }
  int32_t NumberOfTanks() const override { return static_cast<int32_t>(Tanks.size()); }
  TNavoTank* GetTank(int32_t Index) const override;
  int32_t IndexOfTank(const TNavoTank* Tank) const override;
  int32_t NumberOfWeightGroups() const override { return static_cast<int32_t>(Groups.size()); }
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const override;
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const override;
  TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) override;
  // A tank's group is the model's: tanks keep their place in the model's group list.
  TNavoWeightGroup* TankWeightGroup(const TNavoTank* Tank) const override { return FModel.TankWeightGroup(Tank); }
  int32_t NumberOfWindSilhouettes() const override { return FModel.NumberOfWindSilhouettes(); }
  int32_t NumberOfCriteriaSections() const override { return FModel.NumberOfCriteriaSections(); }
  const TNavoProjectSettings* ProjectSettings() const override { return FModel.ProjectSettings(); }

  // Entries may be null: a position of the file that maps to nothing in the model. A
  // position outside a table throws TNavoModelReadError.
  std::vector<TNavoTank*> Tanks;
  std::vector<TNavoWeightGroup*> Groups;
  std::vector<TNavoWeightItem*> WeightItems;

 private:
  TNavoLoadingHost& FModel;
  TNavoFileVersion FVersion;
};

// Installs a host's tables on a list for its lifetime and puts the model's back after,
// also when the work in between throws.
class TNavoExchangeScope {
 public:
  TNavoExchangeScope(TNavoLoadCaseList& List, TNavoExchangeHost& Host, bool WithWeightItems);
  ~TNavoExchangeScope();
  TNavoExchangeScope(const TNavoExchangeScope&) = delete;
  TNavoExchangeScope& operator=(const TNavoExchangeScope&) = delete;

 private:
  TNavoLoadCaseList& FList;
};

}  // namespace navo

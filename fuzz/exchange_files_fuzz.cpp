// Feeds arbitrary bytes to the three exchange readers (the first byte chooses: weight
// list, loading conditions, separated text), as a damaged or hostile file would. A file
// is either refused, leaving the model as it was, or merged into items whose numbers are
// all finite; a merged model writes its files again.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "loading/exchange/load_case_file.h"
#include "loading/exchange/weight_csv_file.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/weight_group.h"

using namespace navo;

namespace {

// A model of two weight groups and no tanks, a wind silhouette and a criteria section.
class TFuzzHost : public TNavoLoadingHost {
 public:
  TFuzzHost() {
    AddDefaultWeightGroup("Light ship", true);
    AddDefaultWeightGroup("Deck", false);
  }
  TNavoFileVersion FileVersion() const override { return fv438; }
  bool FileChanged() const override { return Changed; }
  void SetFileChanged(bool Value) override { Changed = Value; }
  const TNavoHydrostaticHull& HydrostaticHull() const override { return FHull; }
  const TNavoHydrostaticSettings& HydrostaticSettings() const override { return FSettings; }
  int32_t NumberOfTanks() const override { return 0; }
  TNavoTank* GetTank(int32_t) const override { return nullptr; }
  int32_t IndexOfTank(const TNavoTank*) const override { return -1; }
  int32_t NumberOfWeightGroups() const override { return static_cast<int32_t>(Groups.size()); }
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const override {
    return Index >= 0 && Index < NumberOfWeightGroups() ? Groups[static_cast<size_t>(Index)].get() : nullptr;
  }
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const override {
    for (size_t i = 0; i < Groups.size(); ++i)
      if (Groups[i].get() == Group) return static_cast<int32_t>(i);
    return -1;
  }
  TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) override {
    Groups.push_back(std::make_unique<TNavoWeightGroup>(nullptr));
    Groups.back()->MakeDefault(Description, PartOfLightShip);
    return Groups.back().get();
  }
  TNavoWeightGroup* TankWeightGroup(const TNavoTank*) const override { return nullptr; }
  int32_t NumberOfWindSilhouettes() const override { return 1; }
  int32_t NumberOfCriteriaSections() const override { return 1; }

  bool Changed = false;
  std::vector<std::unique_ptr<TNavoWeightGroup>> Groups;

 private:
  TNavoHydrostaticHull FHull;
  TNavoHydrostaticSettings FSettings;
};

class TFuzzParts : public TNavoLoadCaseListParts {
 public:
  void Clear() override {}
  void TransferCargoArrangements(TNavoFieldTransfer&) override {}
  void TransferCraneArrangement(TNavoFieldTransfer&) override {}
  void TransferProfileView(TNavoFieldTransfer&) override {}
};

bool FiniteItem(const TNavoWeightItem& W) {
  const T3DCoordinate& p = W.Coordinate();
  for (float v : {W.Weight(), p.X, p.Y, p.Z, W.AftLocation(), W.ForwLocation()})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TFuzzHost host;
  TFuzzParts parts;
  TNavoLoadCaseList list(host, parts);
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  TNavoExchangeResult result;
  switch (data[0] % 3) {
    case 0: {
      TNavoFileBuffer buffer;
      buffer.LoadFromStream(bytes);
      result = ReadWeightListFile(list, buffer);
      break;
    }
    case 1: {
      TNavoFileBuffer buffer;
      buffer.LoadFromStream(bytes);
      result = ReadLoadCaseFile(list, buffer);
      break;
    }
    default:
      result = ReadWeightCsvText(list, std::string(bytes.begin(), bytes.end()));
      break;
  }
  if (result.Status == TNavoExchangeStatus::Refused) {
    Check(!result.Message.empty());
    Check(list.NumberOfWeightItems() == 0 && list.NumberOfLoadCases() == 0 && host.Groups.size() == 2 && !host.Changed);
    return 0;
  }
  for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i) {
    Check(list.GetWeightItem(i)->WeightGroup() != nullptr);
    Check(FiniteItem(*list.GetWeightItem(i)));
  }
  for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i)
    Check(!list.GetLoadCase(i)->Active() && !list.GetLoadCase(i)->Default());
  TNavoFileBuffer again;
  WriteWeightListFile(list, again);
  WriteLoadCaseFile(list, true, again);
  return 0;
}

// Feeds arbitrary bytes to the three exchange readers and to the load cases' block of the
// model file (the first byte chooses: weight list, loading conditions, separated text,
// block), as a damaged or hostile file would. A file is either refused, leaving the model
// as it was, or merged into items whose numbers are all finite; a merged model writes its
// files again. A block is refused whole or read with its moveable objects referring only
// to what exists and the crane and general-cargo arrangements' views finite; the objects are placed in the first case, and the block written again
// reads back to the same bytes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/owned_list.h"
#include "fuzz_check.h"
#include "loading/exchange/load_case_file.h"
#include "loading/exchange/weight_csv_file.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/containers_arrangement.h"
#include "loading/crane_arrangement.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/weight_item.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "tanks/sections/arrangement_view.h"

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
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const override { return OwnedAt(Groups, Index); }
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const override { return OwnedIndexOf(Groups, Group); }
  TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) override {
    Groups.push_back(std::make_unique<TNavoWeightGroup>(nullptr));
    Groups.back()->MakeDefault(Description, PartOfLightShip);
    return Groups.back().get();
  }
  TNavoWeightGroup* TankWeightGroup(const TNavoTank*) const override { return nullptr; }
  int32_t NumberOfLayers() const override { return static_cast<int32_t>(Layers.size()); }
  TNavoSubdivisionLayer* GetLayer(int32_t Index) const override { return OwnedAt(Layers, Index); }
  int32_t IndexOfLayer(const TNavoSubdivisionLayer* Layer) const override { return OwnedIndexOf(Layers, Layer); }
  int32_t NumberOfWindSilhouettes() const override { return 1; }
  int32_t NumberOfCriteriaSections() const override { return 1; }

  bool Changed = false;
  std::vector<std::unique_ptr<TNavoWeightGroup>> Groups;
  std::vector<std::unique_ptr<TNavoSubdivisionLayer>> Layers;

 private:
  TNavoHydrostaticHull FHull;
  TNavoHydrostaticSettings FSettings;
};

// The arrangements the model keeps in the block, read and written as the ship does.
class TFuzzParts : public TNavoLoadCaseListParts {
 public:
  explicit TFuzzParts(const TNavoLoadingHost& Host) : FHost(Host) {}
  void Clear() override {
    Containers.Clear();
    Cargo.Clear();
    Cranes.Clear();
  }
  void TransferCargoArrangements(TNavoFieldTransfer& T) override {
    Containers.Transfer(T);
    TNavoFieldTransfer b = Own(T);
    Cargo.Transfer(b, FHost, &Notices);
  }
  void TransferCraneArrangement(TNavoFieldTransfer& T) override {
    TNavoFieldTransfer b = Own(T);
    Cranes.Transfer(b);
  }
  void TransferProfileView(TNavoFieldTransfer&) override {}
  TNavo2DContainerArrangement* ContainerArrangement() override { return &Containers; }
  TNavoCargoHolds* CargoHolds() override { return &Cargo; }

  TNavo2DContainerArrangement Containers;
  TNavo2DGeneralCargoArrangement Cargo;
  TNavo2DCraneArrangement Cranes;
  TNavoNotices Notices;

 private:
  static TNavoFieldTransfer Own(TNavoFieldTransfer& T) {
    return TNavoFieldTransfer(T.Buffer(), T.Saving() ? trSave : trLoad, T.Buffer().Version());
  }
  const TNavoLoadingHost& FHost;
};

bool FiniteViews(const TNavo2DArrangement& Arrangement) {
  for (int32_t i = 0; i < Arrangement.NumberOfViews(); ++i) {
    const TNavo2DArrangementView& view = *Arrangement.GetView(i);
    const T3DCoordinate& p = view.AttachPoint();
    if (!std::isfinite(view.Distance()) || !std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
      return false;
  }
  return true;
}

bool FiniteItem(const TNavoWeightItem& W) {
  const T3DCoordinate& p = W.Coordinate();
  for (float v : {W.Weight(), p.X, p.Y, p.Z, W.AftLocation(), W.ForwLocation()})
    if (!std::isfinite(v)) return false;
  return true;
}

// The versions that gate the block's fields, the moveable objects' among them.
constexpr TNavoFileVersion kBlockVersions[] = {fv310, fv323, fv334, fv346, fv351, fv354,
                                               fv373, fv374, fv401, fv422, fv437, fv438};

std::vector<uint8_t> BlockBytes(const TNavoLoadCaseList& List) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Every reference of an object list points into the model or its own list.
void CheckObjectReferences(const TFuzzHost& Host, const TNavoMoveableObjectList& Objects) {
  Check(Objects.WeightGroup() == nullptr || Host.IndexOfWeightGroup(Objects.WeightGroup()) >= 0);
  for (int32_t i = 0; i < Objects.Count(); ++i) {
    const TNavoMoveableObject* o = Objects.GetObject(i);
    Check(o->ObjectType() >= moPointLoad && o->ObjectType() <= moLayer);
    Check(o->Tank() == nullptr);
    Check(o->DefaultPosition() == nullptr || Objects.IndexOfPosition(o->DefaultPosition()) >= 0);
    for (const TNavoSubdivisionLayer* layer : {o->SourceLayer(), o->DestinationLayer()})
      Check(layer == nullptr || Host.IndexOfLayer(layer) >= 0);
  }
}

void FuzzBlock(std::span<const uint8_t> Bytes) {
  if (Bytes.empty()) return;
  TFuzzHost host;
  for (int i = 0; i < 2; ++i) host.Layers.push_back(std::make_unique<TNavoSubdivisionLayer>(nullptr));
  TFuzzParts parts(host);
  TNavoLoadCaseList list(host, parts);
  TNavoFileBuffer buffer;
  buffer.LoadFromStream(Bytes.subspan(1));
  buffer.SetVersion(kBlockVersions[Bytes[0] % std::size(kBlockVersions)]);
  try {
    list.LoadBinary(buffer);
  } catch (const TNavoModelReadError&) {
    Check(list.NumberOfLoadCases() == 0 && list.NumberOfObjectLists() == 0 && list.NumberOfWeightItems() == 0);
    return;
  } catch (const TNavoGeometryError&) {
    // Damaged mesh data in an arrangement's view: the model reader refuses the whole file
    // on it and puts the model back as it was.
    return;
  }
  for (int32_t i = 0; i < list.NumberOfObjectLists(); ++i) CheckObjectReferences(host, *list.GetObjectList(i));
  Check(FiniteViews(parts.Cargo) && FiniteViews(parts.Cranes));
  for (int32_t c = 0; c < list.NumberOfLoadCases(); ++c)
    for (const auto& [object, position] : list.GetLoadCase(c)->GetObjectPositions())
      Check(object->Owner() == position->Owner() && list.IndexOfObjectList(object->Owner()) >= 0);
  const std::vector<uint8_t> first = BlockBytes(list);
  if (list.NumberOfLoadCases() > 0)
    for (int32_t i = 0; i < list.NumberOfObjectLists(); ++i) list.GetObjectList(i)->UpdateLoadCase(*list.GetLoadCase(0));
  // What was read writes a block that reads back to the same bytes.
  TFuzzHost again;
  for (int i = 0; i < 2; ++i) again.Layers.push_back(std::make_unique<TNavoSubdivisionLayer>(nullptr));
  TFuzzParts againParts(again);
  TNavoLoadCaseList reread(again, againParts);
  TNavoFileBuffer written;
  written.LoadFromStream(first);
  written.SetVersion(fv438);
  reread.LoadBinary(written);
  Check(BlockBytes(reread) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 4 == 3) {
    FuzzBlock(std::span<const uint8_t>(data + 1, size - 1));
    return 0;
  }
  TFuzzHost host;
  TFuzzParts parts(host);
  TNavoLoadCaseList list(host, parts);
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  TNavoExchangeResult result;
  switch (data[0] % 4) {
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
    default:  // 2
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

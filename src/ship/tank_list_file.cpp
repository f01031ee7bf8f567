// The tank-list file (*.vtl): the version byte, every weight group of the model, then
// the exported tanks. Reading stages everything and changes the model only when the
// whole file was read and checked.
#include <algorithm>
#include <exception>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "ship/weight_group_tanks.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_files.h"
#include "geometry/numeric_tables.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Description, colour and the light-ship flag at the least.
constexpr int32_t kMinGroupRecord = 4 + 4 + 1;
// Description, abbreviation, colour, density, damage permeability, group, pipe mode,
// interval, flag, point count, visible and compartment count at the least.
constexpr int32_t kMinFileTankRecord = 4 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 4;

// The model's file version for the time of a read or write of tank records, whose gates
// compare it; put back with the changed flag, however the work ends.
class TFileVersionScope {
 public:
  TFileVersionScope(TNavoShip& Ship, TNavoFileVersion Version)
      : FShip(Ship), FVersion(Ship.FileVersion()), FChanged(Ship.FileChanged()) {
    FShip.SetFileVersion(Version);
  }
  ~TFileVersionScope() {
    FShip.SetFileVersion(FVersion);
    FShip.SetFileChanged(FChanged);
  }
  TFileVersionScope(const TFileVersionScope&) = delete;
  TFileVersionScope& operator=(const TFileVersionScope&) = delete;

 private:
  TNavoShip& FShip;
  TNavoFileVersion FVersion;
  bool FChanged;
};

std::string CompartmentName(const TNavoTank& Tank, int32_t Index) {
  return Tank.GetDescription() + ": " + Tank.Compartment(Index)->GetDescription();
}

}  // namespace

std::vector<int32_t> TNavoTankList::GroupsWithTanks() const {
  std::vector<int32_t> groups;
  for (int32_t group = 0; group < FOwner->NumberOfWeightGroups(); ++group)
    if (std::any_of(FItems.begin(), FItems.end(), [&](const auto& tank) { return tank->WeightGroupIndex() == group; }))
      groups.push_back(group);
  return groups;
}

int32_t TNavoTankList::WriteTankFile(const std::vector<int32_t>& Groups, TNavoFileBuffer& Destination,
                                     std::vector<std::string>& Warnings) const {
  std::vector<const TNavoTank*> tanks;
  for (int32_t group : Groups)
    for (const auto& tank : FItems)
      if (tank->WeightGroupIndex() == group && std::find(tanks.begin(), tanks.end(), tank.get()) == tanks.end())
        tanks.push_back(tank.get());
  Destination.Clear();
  if (tanks.empty()) return 0;
  // The geometry itself stays in this model: a file keeps no external tanks.
  for (const TNavoTank* tank : tanks)
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i) {
      const auto* box = dynamic_cast<const TNavoTankBoxCompartment*>(tank->Compartment(i));
      if (box != nullptr && box->ExternalTank() != nullptr)
        Warnings.push_back(FormatUserString(2626, {CompartmentName(*tank, i)}));
    }
  TFileVersionScope scope(*FOwner, kNewestTankFileVersion);
  StartTankFile(Destination);
  Destination.Add(FOwner->NumberOfWeightGroups());
  for (int32_t group = 0; group < FOwner->NumberOfWeightGroups(); ++group)
    FOwner->GetWeightGroup(group)->SaveBinary(Destination);
  Destination.Add(static_cast<int32_t>(tanks.size()));
  for (const TNavoTank* tank : tanks) tank->SaveBinary(Destination);
  Destination.Compress();
  return static_cast<int32_t>(tanks.size());
}

bool TNavoTankList::ExportTanks(const std::vector<int32_t>& Groups, std::filesystem::path FileName,
                                std::vector<std::string>& Warnings, std::string& Message) const {
  TNavoFileBuffer destination;
  if (WriteTankFile(Groups, destination, Warnings) == 0) {
    Message = GetUserString(1272);
    return false;
  }
  FileName.replace_extension(".vtl");
  if (!destination.SaveToFile(FileName)) {
    Message = destination.ErrorMessage();
    return false;
  }
  return true;
}

bool TNavoTankList::ImportTanks(const std::filesystem::path& FileName, TNavoTankImportReport& Report) {
  TNavoFileBuffer source;
  if (!LoadTankFile(FileName, source, Report.Message) || !ImportTanks(source, Report)) {
    Report.Message = FileName.filename().string() + ": " + Report.Message;
    return false;
  }
  return true;
}

bool TNavoTankList::ImportTanks(TNavoFileBuffer& Source, TNavoTankImportReport& Report) {
  // A group, tank or port the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  Report = {};
  TNavoFileVersion version = fv100;
  if (!OpenTankFile(Source, version, Report.Message)) return false;
  std::vector<std::unique_ptr<TNavoWeightGroup>> groups;
  std::vector<std::unique_ptr<TNavoTank>> tanks;
  {
    TFileVersionScope scope(*FOwner, version);
    // External geometries of the file's model are not in this one: they resolve to none.
    FReadingTankFile = true;
    try {
      const int32_t groupCount = LoadCount(Source, kMinGroupRecord);
      for (int32_t i = 0; i < groupCount && !Source.Error(); ++i) {
        groups.push_back(std::make_unique<TNavoWeightGroup>(FOwner));
        groups.back()->LoadBinary(Source);
      }
      const int32_t tankCount = LoadCount(Source, kMinFileTankRecord);
      for (int32_t i = 0; i < tankCount && !Source.Error(); ++i) {
        tanks.push_back(std::make_unique<TNavoTank>(FOwner, this));
        tanks.back()->LoadBinary(Source);
      }
      if (Source.Error()) throw TNavoModelReadError(GetUserString(2627));
    } catch (const std::exception& e) {
      FReadingTankFile = false;
      Report.Message = e.what();
      return false;
    }
    FReadingTankFile = false;
  }
  // Only groups that received tanks come over, marked with "#"; an index outside the
  // file's groups is no group.
  std::vector<int32_t> modelIndex(groups.size(), -1);
  for (const auto& tank : tanks) {
    const int32_t group = tank->WeightGroupIndex();
    if (group < 0 || group >= static_cast<int32_t>(groups.size())) {
      tank->SetWeightGroupIndex(-1);
      continue;
    }
    int32_t& index = modelIndex[static_cast<size_t>(group)];
    if (index < 0) {
      TNavoWeightGroup* added = FOwner->WeightGroups().Add(std::move(groups[static_cast<size_t>(group)]));
      added->SetDescription(added->Description() + "#");
      Report.AddedGroups.push_back(added->Description());
      index = FOwner->NumberOfWeightGroups() - 1;
    }
    tank->SetWeightGroupIndex(index);
  }
  for (auto& tank : tanks) {
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i) {
      const auto* box = dynamic_cast<const TNavoTankBoxCompartment*>(tank->Compartment(i));
      if (box != nullptr && box->ExternalTankMissing()) Report.MissingExternalGeometry.push_back(CompartmentName(*tank, i));
    }
    tank->SetBuild(false);
    FItems.push_back(std::move(tank));
    JoinWeightGroup(*FOwner, *FItems.back(), true);
    ++Report.Tanks;
  }
  RefreshConnections();
  FOwner->SetFileChanged(true);
  return true;
}

}  // namespace navo

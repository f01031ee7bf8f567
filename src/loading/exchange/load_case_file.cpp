#include "loading/exchange/load_case_file.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_versions.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/notices.h"
#include "loading/exchange/exchange_file_io.h"
#include "loading/exchange/exchange_tables.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/list_membership.h"
#include "loading/weight_item.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "tanks/tank.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

// Smallest stored sizes, to bound the counts by the bytes left.
constexpr int32_t kLcGroupBytes = 4 + 4 + 1;      // description, colour, light-ship flag
constexpr int32_t kLcTankBytes = 4 + 4 + 4 + 1;   // three texts and the active flag
constexpr int32_t kLcLoadCaseBytes = 8;

struct TLcTankRecord {
  std::string Group, Description, Abbreviation;
  bool Active = true;
};

std::string LcTankGroupName(const TNavoLoadingHost& Model, const TNavoTank* Tank) {
  const TNavoWeightGroup* group = Model.TankWeightGroup(Tank);
  return group != nullptr ? group->Description() : std::string();
}

// The model's tank a record names, null when none has its description.
TNavoTank* MatchLcTank(const TNavoLoadingHost& Model, const TLcTankRecord& Record) {
  std::vector<TNavoTank*> candidates;
  for (int32_t i = 0; i < Model.NumberOfTanks(); ++i) {
    TNavoTank* tank = Model.GetTank(i);
    if (tank != nullptr && ExchangeKey(tank->DescriptionText()) == ExchangeKey(Record.Description))
      candidates.push_back(tank);
  }
  if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();
  for (TNavoTank* tank : candidates)
    if (ExchangeKey(LcTankGroupName(Model, tank)) == ExchangeKey(Record.Group) &&
        ExchangeKey(tank->Abbreviation()) == ExchangeKey(Record.Abbreviation) && tank->Active() == Record.Active)
      return tank;
  return candidates.front();
}

// Gives Target every recorded property of Source.
void CopyLcGroup(const TNavoWeightGroup& Source, TNavoWeightGroup& Target) {
  TNavoFileBuffer record;
  record.SetVersion(CurrentFileVersion);
  Source.SaveBinary(record);
  record.Reset();
  Target.LoadBinary(record);
}

// One reading of a file. A trial reading builds everything apart from the model and
// changes nothing; only when it got through does the merging reading run on the same
// bytes, which then cannot fail.
class TLcReader {
 public:
  TLcReader(TNavoLoadCaseList& List, TNavoFileBuffer& Source, bool Merge)
      : FList(List), FModel(List.Host()), FSource(Source), FMerge(Merge), FHost(List.Host(), Source.Version()) {}

  void Read(TNavoExchangeResult& Result) {
    ReadGroups();
    ReadTanks(Result);
    TNavoExchangeScope scope(FList, FHost, false);
    ReadWeightItems();
    int32_t models = 0;
    FSource.Load(models);
    if (models != 0)
      throw TNavoExchangeRefusal(GetUserString(2603));
    TNavoExchangeScope cases(FList, FHost, true);
    ReadLoadCases(Result);
    if (FSource.Error()) throw TNavoModelReadError(GetUserString(2604));
  }

 private:
  void ReadGroups() {
    const int32_t n = LoadCount(FSource, kLcGroupBytes);
    for (int32_t i = 0; i < n && !FSource.Error(); ++i) {
      auto group = std::make_unique<TNavoWeightGroup>(nullptr);
      group->LoadBinary(FSource);
      TNavoWeightGroup* match = MatchGroup(*group);
      if (match == nullptr && FMerge) {
        match = FModel.AddDefaultWeightGroup(group->Description(), group->PartOfLightShip());
        CopyLcGroup(*group, *match);
      } else if (match == nullptr) {
        match = FNewGroups.emplace_back(std::move(group)).get();
      }
      FHost.Groups.push_back(match);
    }
  }

  TNavoWeightGroup* MatchGroup(const TNavoWeightGroup& Read) const {
    const auto same = [&](const TNavoWeightGroup* g) {
      return g != nullptr && g->Description() == Read.Description() && g->PartOfLightShip() == Read.PartOfLightShip() &&
             g->WeightGroupType() == Read.WeightGroupType();
    };
    for (int32_t i = 0; i < FModel.NumberOfWeightGroups(); ++i)
      if (same(FModel.GetWeightGroup(i))) return FModel.GetWeightGroup(i);
    for (const auto& g : FNewGroups)
      if (same(g.get())) return g.get();
    return nullptr;
  }

  void ReadTanks(TNavoExchangeResult& Result) {
    const int32_t n = LoadCount(FSource, kLcTankBytes);
    for (int32_t i = 0; i < n && !FSource.Error(); ++i) {
      TLcTankRecord record;
      FSource.Load(record.Group);
      FSource.Load(record.Description);
      FSource.Load(record.Abbreviation);
      FSource.Load(record.Active);
      TNavoTank* tank = MatchLcTank(FModel, record);
      if (tank == nullptr && FMerge) Result.Warnings.push_back(GetUserString(994) + " " + record.Description);
      FHost.Tanks.push_back(tank);
    }
  }

  void ReadWeightItems() {
    const int32_t n = LoadCount(FSource, kExchangeWeightItemBytes);
    for (int32_t i = 0; i < n && !FSource.Error(); ++i) {
      auto item = std::make_unique<TNavoWeightItem>(&FList);
      item->LoadBinary(FSource);
      TNavoWeightItem* match = MatchWeightItem(*item);
      if (match == nullptr && FMerge) {
        if (item->WeightGroup() == nullptr) item->SetWeightGroupQuietly(MiscellaneousWeightGroup(FModel));
        match = FList.AddWeightItem(std::move(item));
      } else if (match == nullptr) {
        match = FNewItems.emplace_back(std::move(item)).get();
      }
      FHost.WeightItems.push_back(match);
    }
  }

  TNavoWeightItem* MatchWeightItem(const TNavoWeightItem& Read) const {
    std::vector<TNavoWeightItem*> candidates;
    const auto consider = [&](TNavoWeightItem* w) {
      if (w != nullptr && ExchangeKey(w->Description()) == ExchangeKey(Read.Description())) candidates.push_back(w);
    };
    for (int32_t i = 0; i < FList.NumberOfWeightItems(); ++i) consider(FList.GetWeightItem(i));
    for (const auto& w : FNewItems) consider(w.get());
    if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();
    const auto groupKey = [](const TNavoWeightItem* w) {
      return w->WeightGroup() != nullptr ? ExchangeKey(w->WeightGroup()->Description()) : std::string();
    };
    for (TNavoWeightItem* w : candidates)
      if (groupKey(w) == groupKey(&Read) && w->LightShip() == Read.LightShip()) return w;
    return candidates.front();
  }

  void ReadLoadCases(TNavoExchangeResult& Result) {
    const int32_t n = LoadCount(FSource, kLcLoadCaseBytes);
    for (int32_t i = 0; i < n && !FSource.Error(); ++i) {
      auto made = std::make_unique<TNavoLoadCase>(&FList);
      TNavoLoadCase* lc = FMerge ? FList.AddLoadCase(std::move(made)) : FNewCases.emplace_back(std::move(made)).get();
      lc->LoadBinary(FSource, true);
      if (!FMerge) continue;
      for (int32_t k = lc->Count() - 1; k >= 0; --k) {
        TNavoLoadCaseItem* item = lc->GetItem(k);
        if (item->LoadItemType() == ltFixed && item->OwnDescription() == kImportedObjectDescription) lc->Delete(item);
      }
      lc->SetActive(false);
      lc->SetDefault(false);
      lc->SetSolved(false);
      ++Result.Added;
    }
  }

  TNavoLoadCaseList& FList;
  TNavoLoadingHost& FModel;
  TNavoFileBuffer& FSource;
  bool FMerge;
  TNavoExchangeHost FHost;
  // What a trial reading made; cases go first, as they refer to the others.
  std::vector<std::unique_ptr<TNavoWeightGroup>> FNewGroups;
  std::vector<std::unique_ptr<TNavoWeightItem>> FNewItems;
  std::vector<std::unique_ptr<TNavoLoadCase>> FNewCases;
};

// Keeps the list's solve event quiet and, for a trial reading, the model's changed
// flag and the list's notices as they were.
class TLcReadingGuard {
 public:
  explicit TLcReadingGuard(TNavoLoadCaseList& List)
      : FList(List),
        FEvent(std::exchange(List.OnSolveLoadcase, nullptr)),
        FChanged(List.Host().FileChanged()),
        FNotices(List.Notices()) {}
  ~TLcReadingGuard() { FList.OnSolveLoadcase = std::move(FEvent); }
  void Restore() {
    FList.Host().SetFileChanged(FChanged);
    FList.Notices() = FNotices;
  }

 private:
  TNavoLoadCaseList& FList;
  std::function<void(TNavoLoadCase*, bool)> FEvent;
  bool FChanged;
  TNavoNotices FNotices;
};

}  // namespace

TNavoExchangeResult WriteLoadCaseFile(TNavoLoadCaseList& List, bool IncludeLockedCases, TNavoFileBuffer& Destination) {
  TNavoExchangeResult result;
  Destination.Clear();
  std::vector<TNavoLoadCase*> cases;
  for (int32_t i = 0; i < List.NumberOfLoadCases(); ++i)
    if (IncludeLockedCases || !List.GetLoadCase(i)->Locked()) cases.push_back(List.GetLoadCase(i));
  if (cases.empty()) return result;

  // The lowest version that holds what the file carries, so that the version before reads
  // it: the newest only where a tank's fullness must be kept apart from its weight, which
  // no weight can tell once the file is read into a model whose tanks hold more or less.
  TNavoFileVersion version = fv438;
  for (TNavoLoadCase* lc : cases)
    for (int32_t k = 0; k < lc->Count(); ++k)
      if (lc->GetItem(k)->NeedsStoredFullness()) version = fv440;

  TNavoLoadingHost& model = List.Host();
  TNavoExchangeHost host(model, version);
  for (TNavoLoadCase* lc : cases)
    for (int32_t k = 0; k < lc->Count(); ++k) {
      TNavoLoadCaseItem* item = lc->GetItem(k);
      if (TNavoWeightGroup* group = item->WeightGroup(); group != nullptr) AddOnce(host.Groups, group);
      // Every tank of the item, so that a case of several tanks keeps them all.
      if (IsTankKind(item->LoadItemType()))
        for (int32_t t = 0; t < item->NumberOfTanks(); ++t)
          if (item->GetTank(t) != nullptr) AddOnce(host.Tanks, item->GetTank(t));
      if (item->LoadItemType() == ltWeightList && item->GetWeightItem(0) != nullptr)
        AddOnce(host.WeightItems, item->GetWeightItem(0));
    }

  Destination.SetVersion(version);
  Destination.Add(static_cast<uint8_t>(version));
  TNavoExchangeScope scope(List, host, true);
  Destination.Add(static_cast<int32_t>(host.Groups.size()));
  for (const TNavoWeightGroup* group : host.Groups) group->SaveBinary(Destination);
  Destination.Add(static_cast<int32_t>(host.Tanks.size()));
  for (const TNavoTank* tank : host.Tanks) {
    Destination.Add(LcTankGroupName(model, tank));
    Destination.Add(Trim(tank->DescriptionText()));
    Destination.Add(Trim(tank->Abbreviation()));
    Destination.Add(tank->Active());
  }
  Destination.Add(static_cast<int32_t>(host.WeightItems.size()));
  for (const TNavoWeightItem* item : host.WeightItems) item->SaveBinary(Destination);
  Destination.Add(int32_t{0});  // no general cargo models are held yet
  Destination.Add(static_cast<int32_t>(cases.size()));
  for (const TNavoLoadCase* lc : cases) lc->SaveBinary(Destination);
  Destination.Compress();
  result.Status = TNavoExchangeStatus::Done;
  return result;
}

TNavoExchangeResult ExportLoadCases(TNavoLoadCaseList& List, bool IncludeLockedCases,
                                    const std::filesystem::path& FileName) {
  TNavoFileBuffer buffer;
  TNavoExchangeResult result = WriteLoadCaseFile(List, IncludeLockedCases, buffer);
  if (result.Status != TNavoExchangeStatus::Done) return result;
  return SaveExchangeFile(buffer, WithExchangeExtension(FileName, ".lc"));
}

TNavoExchangeResult ReadLoadCaseFile(TNavoLoadCaseList& List, TNavoFileBuffer& Source) {
  // A group, tank or port the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  TNavoExchangeResult result = PrepareExchangeBuffer(Source, true);
  if (result.Status != TNavoExchangeStatus::NothingToDo) return result;
  TLcReadingGuard guard(List);
  try {
    ReadExchangeVersion(Source, CurrentFileVersion);
    List.Notices().Clear();
    TLcReader trial(List, Source, false);
    trial.Read(result);
    // The model file's readers take an unknown kind or setting as its default; a file
    // brought in from elsewhere that holds one is damaged, and is refused whole.
    for (const TNavoNotice& notice : List.Notices().Items())
      if (notice.ReadAsDefault) throw TNavoExchangeRefusal(DamagedExchangeFileMessage(notice.Text));
  } catch (const TNavoExchangeRefusal& refusal) {
    guard.Restore();
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = refusal.what();
    return result;
  } catch (const std::exception& error) {
    guard.Restore();
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = DamagedExchangeFileMessage(error.what());
    return result;
  }
  guard.Restore();
  Source.Reset();
  ReadExchangeVersion(Source, CurrentFileVersion);
  TLcReader merge(List, Source, true);
  merge.Read(result);
  if (result.Added > 0) {
    List.Changed();
    result.Status = TNavoExchangeStatus::Done;
  }
  return result;
}

TNavoExchangeResult ImportLoadCases(TNavoLoadCaseList& List, const std::filesystem::path& FileName) {
  TNavoFileBuffer buffer;
  TNavoExchangeResult opened = LoadExchangeFile(buffer, WithExchangeExtension(FileName, ".lc"), true);
  if (opened.Status != TNavoExchangeStatus::NothingToDo) return opened;
  return ReadLoadCaseFile(List, buffer);
}

}  // namespace navo

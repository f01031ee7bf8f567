// The record of a load-case item in the model file and in load-case files. References to
// tanks, weight items, light-ship definitions and devices are positions in their lists;
// the reader checks every one and every count, and sets right what it cannot use.
#include <cmath>
#include <string>

#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/load_crane.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/model_reading.h"
#include "model/put_within_rule.h"
#include "model/weight_group.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The code older formats stored for a kind.
int32_t StoredKind(TNavoLoadCaseItemType Kind, TNavoFileVersion V) {
  int32_t code = Kind;
  if (V <= fv322) {
    if (Kind == ltGrain)
      code = 1;
    else if (code >= 2)
      --code;
  }
  if (Kind == ltHopperOpen && V <= fv382) code = 1;
  if (Kind == ltSolidSpoil && V <= fv403) code = 2;
  if (Kind == ltCrane && V <= fv333) code = 0;
  if (Kind == ltGeneralCargo && V <= fv346) code = 0;
  return code;
}

// What marks an item of an imported case that placed an object: the importer removes it.
constexpr const char* kImportedObjectMarker = "1&89@#REM";

void WarnOfItem(TNavoLoadCase* Owner, const std::string& Text) {
  if (Owner != nullptr) Owner->Owner()->Notices().Add(Text, TNavoNoticeKind::Warning);
}

}  // namespace

TNavoWeightGroup* TNavoLoadCaseItem::DerivedWeightGroup() const {
  if (IsTankKind(FLoadItemType) && !FTanks.empty() && FTanks.front() != nullptr && FOwner != nullptr)
    return FOwner->Host().TankWeightGroup(FTanks.front());
  if (FLoadItemType == ltWeightList && FWeightItem != nullptr) return FWeightItem->WeightGroup();
  if (FLoadItemType == ltLightShip) return nullptr;
  return FWeightGroup;
}

TNavoLoadCaseItem::TTankFullness TNavoLoadCaseItem::StoredFullness() const {
  return IsCalculatedTankKind(FLoadItemType) ? FFullness : TTankFullness::Undecided;
}

void TNavoLoadCaseItem::LoadFullness(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  // Whether the tank was full is kept apart from its weight: the capacity the weight was
  // taken at may not be the one the tank has when the file is read (another precision, a
  // hull edited since, another model of the ship).
  uint8_t stored = 0;
  Source.Load(stored);
  const int32_t known = CheckedOrdinal(stored, kLastTankFullness, 0, Notices, 7500);
  FFullness = IsCalculatedTankKind(FLoadItemType) ? static_cast<TTankFullness>(known) : TTankFullness::Undecided;
}

void TNavoLoadCaseItem::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  const TNavoLoadingHost* host = FOwner != nullptr ? &FOwner->Host() : nullptr;
  const TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
  Destination.Add(FDescription);
  Destination.Add(StoredKind(FLoadItemType, v));
  if (v >= fv314) Destination.Add(host != nullptr ? host->IndexOfWeightGroup(DerivedWeightGroup()) : int32_t{-1});
  if (IsCraneKind(FLoadItemType)) {
    if (v >= fv334) {
      Destination.Add(FCraneProperties.SlewingAngle);
      Destination.Add(FCraneProperties.ToppingAngle);
    }
    if (v >= fv374) {
      Destination.Add(FCraneProperties.RunningLength);
      const TNavoHookedCargo* lifted = FCraneProperties.GeneralCargoObject;
      Destination.Add(FOwner != nullptr ? FOwner->IndexOfHookedCargo(lifted) : int32_t{-1});
    }
    if (v >= fv381) Destination.Add(FCraneProperties.RotateWithCrane);
  }
  if (v >= fv346) Destination.Add(FTankDensity);
  if (v >= fv348) Destination.Add(static_cast<int32_t>(FFreeSurfaceMode));
  if (v >= fv408) Destination.Add(FFSM);
  std::vector<int32_t> sources;
  switch (FLoadItemType) {
    case ltFixed:
    case ltGeneralCargo:
      break;
    case ltWeightList:
      if (FWeightItem != nullptr && list != nullptr) sources.push_back(list->IndexOfWeightItem(FWeightItem));
      break;
    case ltLightShip:
      if (FFilter != nullptr && list != nullptr && v > fv345) sources.push_back(list->IndexOfLightshipFilter(FFilter));
      break;
    case ltCrane:
      if (FDevice != nullptr && list != nullptr) sources.push_back(list->IndexOfCrane(FDevice));
      break;
    case ltAFrame:
      if (FDevice != nullptr && list != nullptr) sources.push_back(list->IndexOfAFrame(FDevice));
      break;
    default:
      for (const TNavoTank* tank : FTanks) sources.push_back(host != nullptr ? host->IndexOfTank(tank) : -1);
      break;
  }
  Destination.Add(static_cast<int32_t>(sources.size()));
  for (int32_t index : sources) Destination.Add(index);
  Destination.Add(FCentreOfGravity);
  Destination.Add(StoredWeight());
  Destination.Add(FAftBoundary);
  Destination.Add(FForwardBoundary);
  if (v >= fv350) Destination.Add(FLocked);
  if (v >= fv440) Destination.Add(static_cast<uint8_t>(StoredFullness()));
  if (v >= fv351 && FLoadItemType == ltFixed) {
    // Only an object and a position of one list can be stored.
    const TNavoMoveableObjectList* objects = FObject != nullptr ? FObject->Owner() : nullptr;
    const bool placed = FObjectPosition != nullptr && objects != nullptr && FObjectPosition->Owner() == objects &&
                        list != nullptr && list->IndexOfObjectList(objects) >= 0;
    Destination.Add(placed);
    if (placed) {
      Destination.Add(list->IndexOfObjectList(objects));
      Destination.Add(objects->IndexOfObject(FObject));
      Destination.Add(objects->IndexOfPosition(FObjectPosition));
      if (v >= fv373) Destination.Add(FAdditionalShift);
    }
  }
}

void TNavoLoadCaseItem::LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase) {
  const TNavoFileVersion v = Source.Version();
  TNavoLoadingHost* host = FOwner != nullptr ? &FOwner->Host() : nullptr;
  TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
  Clear();
  Source.Load(FDescription);
  int32_t code = 0;
  Source.Load(code);
  if (v <= fv322 && code == 2) code = ltWeightList;
  if (v <= fv322 && code == 7) code = ltTank;
  TNavoNotices* notices = list != nullptr ? &list->Notices() : nullptr;
  FLoadItemType = static_cast<TNavoLoadCaseItemType>(
      CheckedOrdinal(code, kLastLoadCaseItemType, ltFixed, notices, 5504));
  if (v >= fv314) {
    int32_t group = -1;
    Source.Load(group);
    if (group != -1) {
      TNavoWeightGroup* g = host != nullptr ? host->GetWeightGroup(group) : nullptr;
      if (g == nullptr) WarnOfItem(FOwner, GetUserString(2576));
      JoinGroup(g);
      if (g != nullptr && v <= fv346 && g->FWeightGroupCargoType == wtGeneralCargo) FLoadItemType = ltGeneralCargo;
    }
  }
  if (IsCraneKind(FLoadItemType) && v >= fv334) {
    Source.Load(FCraneProperties.SlewingAngle);
    Source.Load(FCraneProperties.ToppingAngle);
    if (v >= fv374) {
      Source.Load(FCraneProperties.RunningLength);
      // The case's objects are read before its items.
      int32_t cargo = -1;
      Source.Load(cargo);
      if (cargo != -1 && FOwner != nullptr) {
        FCraneProperties.GeneralCargoObject = FOwner->HookedCargo(FOwner->GetGeneralCargoObject(cargo));
        if (FCraneProperties.GeneralCargoObject == nullptr)
          WarnOfItem(FOwner, GetUserString(2577));
      }
    }
    FCraneProperties.RotateWithCrane = true;
    if (v >= fv381) Source.Load(FCraneProperties.RotateWithCrane);
    // A pose that is not a number would carry into every hook and weight of the case.
    float* const pose[] = {&FCraneProperties.SlewingAngle, &FCraneProperties.ToppingAngle,
                           &FCraneProperties.RunningLength};
    for (float* value : pose) {
      if (std::isfinite(*value)) continue;
      *value = 0.0f;
      WarnOfItem(FOwner, GetUserString(2578));
    }
    SetCraneCalculated(false);
  }
  if (v >= fv346) Source.Load(FTankDensity);
  if (v >= fv348) {
    int32_t mode = 0;
    Source.Load(mode);
    FFreeSurfaceMode =
        static_cast<TNavoLoadCaseFSCMode>(CheckedOrdinal(mode, kLastFSCMode, fmNormal, notices, 5505));
  }
  if (v >= fv408) Source.Load(FFSM);
  const int32_t n = LoadCount(Source, 4);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t index = -1;
    Source.Load(index);
    if (index == -1 || FLoadItemType == ltFixed || FLoadItemType == ltGeneralCargo) continue;
    bool found = false;
    if (FLoadItemType == ltWeightList && list != nullptr) {
      FWeightItem = list->GetWeightItem(index);
      found = FWeightItem != nullptr;
    } else if (FLoadItemType == ltLightShip && list != nullptr) {
      FFilter = list->GetLightshipFilter(index);
      found = FFilter != nullptr;
    } else if (FLoadItemType == ltCrane && list != nullptr) {
      FDevice = list->GetCrane(index);
      found = FDevice != nullptr;
    } else if (FLoadItemType == ltAFrame && list != nullptr) {
      FDevice = list->GetAFrame(index);
      found = FDevice != nullptr;
    } else if (IsTankKind(FLoadItemType) && host != nullptr) {
      TNavoTank* tank = host->GetTank(index);
      if (tank != nullptr) FTanks.push_back(tank);
      found = tank != nullptr;
    }
    if (!found) WarnOfItem(FOwner, FormatUserString(2579, {std::to_string(index)}));
  }
  // A topping angle beyond the crane's limits, which the setter refuses, would show while
  // the hook hangs at the limit: it is put at the limit, and the user hears what the file
  // held. The model's own snapshot is read as it was written.
  if (const auto* crane = dynamic_cast<const TNavoLoadCrane*>(FDevice);
      crane != nullptr && FLoadItemType == ltCrane && !TNavoSnapshotReading::Active())
    PutWithinRule(crane->ToppingAngleRule(), FCraneProperties.ToppingAngle, notices);
  TNavoTank* first = FTanks.empty() ? nullptr : FTanks.front();
  if (v <= fv345 && IsCalculatedTankKind(FLoadItemType) && first != nullptr) FTankDensity = first->RelativeDensity();
  if (!kItemTankDensityRule.Accepts(FTankDensity)) {
    // A density that cannot be meant: the tank's own.
    WarnOfItem(FOwner, GetUserString(2580));
    FTankDensity = first != nullptr && kItemTankDensityRule.Accepts(first->RelativeDensity()) ? first->RelativeDensity()
                                                                                               : 1.0f;
  }
  Source.Load(FCentreOfGravity);
  Source.Load(FWeight);
  Source.Load(FAftBoundary);
  Source.Load(FForwardBoundary);
  if (IsCalculatedTankKind(FLoadItemType) && FWeight < 0.0f) {
    // Stored by earlier builds, whose setter kept what the grid would not: the tank is
    // empty, as the grid and the setter make it, and the user hears of it. Refusing the
    // file would lock the whole model out for one number whose meaning is plain.
    WarnOfItem(FOwner, FormatUserString(2581, {RefusalText(kItemTankContentRule, FWeight)}));
    FWeight = 0.0f;
  }
  FAdditionalShift = {};
  if (v >= fv350) Source.Load(FLocked);
  if (v >= fv440) LoadFullness(Source, notices);
  if (v >= fv351 && FLoadItemType == ltFixed) {
    bool hasObject = false;
    Source.Load(hasObject);
    if (!hasObject) {
      FLocked = false;
    } else {
      int32_t stored[3] = {-1, -1, -1};
      for (int32_t& index : stored) Source.Load(index);
      if (v >= fv373) Source.Load(FAdditionalShift);
      // A loading-condition file's objects are not the model's: nothing is linked.
      TNavoMoveableObjectList* objects =
          list != nullptr && !ImportLoadCase ? list->GetObjectList(stored[0]) : nullptr;
      if (objects != nullptr) {
        FObject = objects->GetObject(stored[1]);
        FObjectPosition = objects->GetPosition(stored[2]);
      }
      if (!ImportLoadCase && (FObject == nullptr || FObjectPosition == nullptr)) {
        // A reference to nothing is none: the item stays a plain fixed weight, which is never
        // locked (it is written so, and must read back as it was read).
        FObject = nullptr;
        FObjectPosition = nullptr;
        FLocked = false;
        WarnOfItem(FOwner, GetUserString(2582));
      }
      if (FObject == nullptr) FAdditionalShift = {};
      if (ImportLoadCase) {
        FLocked = false;
        FWeight = 0.0f;
        FDescription = kImportedObjectMarker;
      }
    }
  }
  // A weight or centre that is no number would make the case's weight and centre none:
  // the whole file is refused, as a weight list with one is, naming the field.
  if (Source.Error()) return;
  RefuseUnacceptedFields<TNavoModelReadError>(LoadCaseItemCheckedFields(), *this);
  if (!IsFinite(FAdditionalShift)) throw TNavoModelReadError(GetUserString(2646));
}

}  // namespace navo

// The record of a load-case item in the model file and in load-case files. References to
// tanks, weight items, light-ship definitions and devices are positions in their lists;
// the reader checks every one and every count, and sets right what it cannot use.
#include <cmath>
#include <string>

#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "loading/crane_device.h"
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

// Kinds whose own weight is a mass the user entered: tanks (their wanted weight, not a
// computed one), the per-case weight of a weight-list item, the hook loads of cranes and
// A-frames. The light ship and an open hopper weigh what their sources give.
bool EntersOwnWeight(TNavoLoadCaseItemType Kind) { return Kind != ltLightShip && Kind != ltHopperOpen; }

// Kinds placed by their own numbers; the others take their centre and extent from their
// tanks, weight items and devices, and work them out again.
bool PlacedByOwnNumbers(TNavoLoadCaseItemType Kind) { return Kind == ltFixed || Kind == ltGeneralCargo; }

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

void TNavoLoadCaseItem::Transfer(TNavoFieldTransfer& T, bool ImportLoadCase) {
  TNavoLoadingHost* host = FOwner != nullptr ? &FOwner->Host() : nullptr;
  TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
  TNavoNotices* notices = list != nullptr ? &list->Notices() : nullptr;
  T.Field(FDescription);
  int32_t code = T.Saving() ? StoredKind(FLoadItemType, static_cast<TNavoFileVersion>(T.Version())) : 0;
  T.Field(code);
  if (T.Loading()) {
    if (T.Version() <= fv322 && code == 2) code = ltWeightList;
    if (T.Version() <= fv322 && code == 7) code = ltTank;
    FLoadItemType =
        static_cast<TNavoLoadCaseItemType>(CheckedOrdinal(code, kLastLoadCaseItemType, ltFixed, notices, 5504));
  }
  int32_t group = T.Saving() && host != nullptr ? host->IndexOfWeightGroup(DerivedWeightGroup()) : -1;
  T.Since(fv314, group);
  if (T.Loading() && group != -1) {
    TNavoWeightGroup* g = host != nullptr ? host->GetWeightGroup(group) : nullptr;
    if (g == nullptr) WarnOfItem(FOwner, GetUserString(2576));
    JoinGroup(g);
    if (g != nullptr && T.Version() <= fv346 && g->FWeightGroupCargoType == wtGeneralCargo)
      FLoadItemType = ltGeneralCargo;
  }
  if (IsCraneKind(FLoadItemType) && T.Holds(fv334)) TransferPose(T);
  T.Since(fv346, [&] { T.Number(FTankDensity, fkRatio, kItemTankDensityRule); });
  int32_t mode = FFreeSurfaceMode;
  T.Since(fv348, mode);
  if (T.Loading() && T.Holds(fv348))
    FFreeSurfaceMode = static_cast<TNavoLoadCaseFSCMode>(CheckedOrdinal(mode, kLastFSCMode, fmNormal, notices, 5505));
  T.Since(fv408, [&] { T.Number(FFSM, fkMoment, kItemFreeSurfaceMomentRule); });
  T.Custom([&](TNavoFileBuffer& Destination) { SaveSources(Destination); },
           [&](TNavoFileBuffer& Source) { LoadSources(Source); });
  const bool placed = PlacedByOwnNumbers(FLoadItemType);
  for (int32_t axis = 0; axis < 3; ++axis)
    if (placed)
      T.Number(Component(FCentreOfGravity, axis), static_cast<TNavoFieldKind>(fkPlaceX + axis), kItemCentreRules[axis]);
    else
      T.Number(Component(FCentreOfGravity, axis), fkFixed);
  // A tank filled full keeps its capacity, as the case last found it.
  float weight = T.Saving() ? StoredWeight() : FWeight;
  if (EntersOwnWeight(FLoadItemType))
    T.Number(weight, fkWeight, kItemWeightRule);
  else
    T.Number(weight, fkFixed);
  if (!T.Saving()) FWeight = weight;
  if (placed) {
    T.Bounds(FAftBoundary, FForwardBoundary, 0, &kItemAftBoundaryRule, &kItemForwardBoundaryRule);
  } else {
    T.Number(FAftBoundary, fkFixed);
    T.Number(FForwardBoundary, fkFixed);
  }
  if (T.Loading()) {
    if (IsCalculatedTankKind(FLoadItemType) && FWeight < 0.0f) {
      // Stored by earlier builds, whose setter kept what the grid would not: the tank is
      // empty, as the grid and the setter make it, and the user hears of it. Refusing the
      // file would lock the whole model out for one number whose meaning is plain.
      WarnOfItem(FOwner, FormatUserString(2581, {RefusalText(kItemTankContentRule, FWeight)}));
      FWeight = 0.0f;
    }
    FAdditionalShift = {};
  }
  T.Since(fv350, FLocked);
  if (T.Holds(fv440))
    T.Custom([&](TNavoFileBuffer& Destination) { Destination.Add(static_cast<uint8_t>(StoredFullness())); },
             [&](TNavoFileBuffer& Source) { LoadFullness(Source, notices); });
  if (T.Holds(fv351) && FLoadItemType == ltFixed) TransferObjectPlace(T, ImportLoadCase);
}

// A crane's or an A-frame's pose: its angles and the wire it pays out, an A-frame's
// extension in the place of the topping angle; and the object on its hook. A crane slews
// in plan, so that a mirror turns it with the ship.
void TNavoLoadCaseItem::TransferPose(TNavoFieldTransfer& T) {
  TNavoCraneProperties& p = FCraneProperties;
  if (FLoadItemType == ltAFrame) {
    T.Number(p.SlewingAngle, fkAngle);
    T.Number(p.ToppingAngle, fkOwnLength, kDeviceSizeRule);
  } else {
    T.Number(p.SlewingAngle, fkBearing);
    T.Number(p.ToppingAngle, fkAngle);
  }
  if (T.Holds(fv374)) {
    T.Number(p.RunningLength, fkOwnLength, kDeviceSizeRule);
    // The case's objects are read before its items.
    int32_t cargo = T.Saving() && FOwner != nullptr ? FOwner->IndexOfHookedCargo(p.GeneralCargoObject) : -1;
    T.Field(cargo);
    if (T.Loading() && cargo != -1 && FOwner != nullptr) {
      p.GeneralCargoObject = FOwner->HookedCargo(FOwner->GetGeneralCargoObject(cargo));
      if (p.GeneralCargoObject == nullptr) WarnOfItem(FOwner, GetUserString(2577));
    }
  }
  if (T.Loading()) p.RotateWithCrane = true;
  T.Since(fv381, p.RotateWithCrane);
  if (!T.Loading()) return;
  // A pose that is not a number would carry into every hook and weight of the case.
  for (float* value : {&p.SlewingAngle, &p.ToppingAngle, &p.RunningLength}) {
    if (std::isfinite(*value)) continue;
    *value = 0.0f;
    WarnOfItem(FOwner, GetUserString(2578));
  }
  SetCraneCalculated(false);
}

void TNavoLoadCaseItem::SaveSources(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  const TNavoLoadingHost* host = FOwner != nullptr ? &FOwner->Host() : nullptr;
  const TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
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
}

void TNavoLoadCaseItem::LoadSources(TNavoFileBuffer& Source) {
  const TNavoFileVersion v = Source.Version();
  TNavoLoadingHost* host = FOwner != nullptr ? &FOwner->Host() : nullptr;
  TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
  TNavoNotices* notices = list != nullptr ? &list->Notices() : nullptr;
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
}

// The object and the position a fixed item places, and the lift of a stacked object (an
// offset: the height of the tanks below it).
void TNavoLoadCaseItem::TransferObjectPlace(TNavoFieldTransfer& T, bool ImportLoadCase) {
  TNavoLoadCaseList* list = FOwner != nullptr ? FOwner->Owner() : nullptr;
  // Only an object and a position of one list can be stored.
  const TNavoMoveableObjectList* objects = FObject != nullptr ? FObject->Owner() : nullptr;
  bool placed = FObjectPosition != nullptr && objects != nullptr && FObjectPosition->Owner() == objects &&
                list != nullptr && list->IndexOfObjectList(objects) >= 0;
  if (T.Loading()) placed = false;
  T.Field(placed);
  if (!placed) {
    if (T.Loading()) FLocked = false;
    return;
  }
  int32_t stored[3] = {-1, -1, -1};
  if (T.Saving()) {
    stored[0] = list->IndexOfObjectList(objects);
    stored[1] = objects->IndexOfObject(FObject);
    stored[2] = objects->IndexOfPosition(FObjectPosition);
  }
  for (int32_t& index : stored) T.Field(index);
  T.Since(fv373, [&] {
    for (int32_t axis = 0; axis < 3; ++axis)
      T.Number(Component(FAdditionalShift, axis), static_cast<TNavoFieldKind>(fkOffsetX + axis));
  });
  if (!T.Loading()) return;
  // A loading-condition file's objects are not the model's: nothing is linked.
  TNavoMoveableObjectList* lists = list != nullptr && !ImportLoadCase ? list->GetObjectList(stored[0]) : nullptr;
  if (lists != nullptr) {
    FObject = lists->GetObject(stored[1]);
    FObjectPosition = lists->GetPosition(stored[2]);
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

void TNavoLoadCaseItem::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoLoadCaseItem*>(this)->Transfer(t, false);
}

void TNavoLoadCaseItem::LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase) {
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t, ImportLoadCase);
  // A weight or centre that is no number would make the case's weight and centre none:
  // the whole file is refused, as a weight list with one is, naming the field.
  if (Source.Error()) return;
  RefuseUnacceptedFields<TNavoModelReadError>(LoadCaseItemCheckedFields(), *this);
  if (!IsFinite(FAdditionalShift)) throw TNavoModelReadError(GetUserString(2646));
}

void TNavoLoadCaseItem::FollowedWholeModel() {
  SetTankCalculated(false);
  if (IsCraneKind(FLoadItemType)) SetCraneCalculated(false);
  Invalidate();
}

}  // namespace navo

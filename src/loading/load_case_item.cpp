/*
 * Holds one entry of a load case. Its kind decides whether weight, centre, boundaries and
 * description come from its own fields or from a source: tanks, a weight item, a lightship filter
 * or a lifting device. Getters switch on that kind and, for tanks and cranes, bring the calculated
 * results up to date before reading them. Setters check the value, store it and drop the results
 * that depended on it, then mark the case changed, unsolved or both. The item also keeps its
 * membership in a weight group in step with its own pointer to that group.
 */
#include "loading/load_case_item.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/load_crane.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Joining and leaving a group must use the same kind and address, or the group would not find the
// entry to remove.
constexpr TNavoWeightGroupMemberKind kCaseItemMember = TNavoWeightGroupMemberKind::LoadCaseItem;

// Compares each axis on its own: a shift of 0.000005 on all three still counts as the same place,
// while 0.00002 on one does not.
bool Near(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::fabs(A.X - B.X) <= 1e-5f && std::fabs(A.Y - B.Y) <= 1e-5f && std::fabs(A.Z - B.Z) <= 1e-5f;
}

}  // namespace

TNavoLoadCaseItem::TNavoLoadCaseItem(TNavoLoadCase* Owner) : FOwner(Owner) { Clear(); }

// The group holds this item's address, so it has to be told before the item goes away.
TNavoLoadCaseItem::~TNavoLoadCaseItem() { LeaveGroup(); }

// Returns the item to an empty fixed weight with density 1. The constructor runs it too, so
// LeaveGroup must find either null or a joined group in FWeightGroup.
void TNavoLoadCaseItem::Clear() {
  FDescription.clear();
  FLoadItemType = ltFixed;
  FCentreOfGravity = {};
  FWeight = 0.0f;
  FFullness = TTankFullness::Undecided;
  FFullnessBeforeHold.reset();
  FFSM = 0.0f;
  FTankDensity = 1.0f;
  ClearSources();
  FTankProperties = {};
  FHopperProperties = {};
  FUprightProperties = {};
  FCraneProperties = {};
  // Set after the reset above, which would otherwise overwrite it.
  FCraneProperties.RotateWithCrane = true;
  FAftBoundary = FForwardBoundary = 0.0f;
  LeaveGroup();
  FFreeSurfaceMode = fmNormal;
  FLocked = false;
  FObject = nullptr;
  FObjectPosition = nullptr;
  FAdditionalShift = {};
  FError = false;
}

void TNavoLoadCaseItem::Assign(const TNavoLoadCaseItem& Item) {
  FDescription = Item.FDescription;
  FCentreOfGravity = Item.FCentreOfGravity;
  FWeight = Item.FWeight;
  FFullness = Item.FFullness;
  FFSM = Item.FFSM;
  FTankDensity = Item.FTankDensity;
  FLoadItemType = Item.FLoadItemType;
  FTanks = Item.FTanks;
  FWeightItem = Item.FWeightItem;
  FFilter = Item.FFilter;
  FDevice = Item.FDevice;
  FTankProperties = Item.FTankProperties;
  FCraneProperties = Item.FCraneProperties;
  // An object lifted in another case belongs to that case: this item lifts the object at
  // the same place in its own case, or none.
  if (Item.FOwner != FOwner && FCraneProperties.GeneralCargoObject != nullptr) {
    // Translated by position: the source case's third object becomes the third object of this
    // case. Without an owner on either side there is no matching place to look up.
    const TNavoHookedCargo* lifted = FCraneProperties.GeneralCargoObject;
    const int32_t at = Item.FOwner != nullptr ? Item.FOwner->IndexOfHookedCargo(lifted) : -1;
    FCraneProperties.GeneralCargoObject =
        FOwner != nullptr ? FOwner->HookedCargo(FOwner->GetGeneralCargoObject(at)) : nullptr;
  }
  FUprightProperties = Item.FUprightProperties;
  FAftBoundary = Item.FAftBoundary;
  FForwardBoundary = Item.FForwardBoundary;
  // Goes through the setter, not a plain copy, so that the old group drops this item and the new
  // one lists it.
  SetWeightGroup(Item.FWeightGroup);
  FFreeSurfaceMode = Item.FFreeSurfaceMode;
  FLocked = Item.FLocked;
  FObject = Item.FObject;
  FObjectPosition = Item.FObjectPosition;
  FAdditionalShift = Item.FAdditionalShift;
}

// Marks the case as modified but leaves its solution standing; Invalidate does the reverse.
// Setters that alter the balance of the ship call both, while a new description or lock calls only
// this one.
void TNavoLoadCaseItem::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoLoadCaseItem::Invalidate() const {
  if (FOwner != nullptr) FOwner->SetSolved(false);
}

// ---- Kind and sources ----

void TNavoLoadCaseItem::SetLoadItemType(TNavoLoadCaseItemType Value) {
  if (Value == FLoadItemType) return;
  if (Value == ltFixed) {
    // What the item showed becomes its own.
    const std::string description = Description();
    const float weight = Weight();
    const T3DCoordinate cog = UprightCOG();
    const float aft = AftBoundary(), forw = ForwardBoundary();
    // The free surface moment of the upright tank carries over as the fixed moment.
    FFSM = FUprightProperties.FSM_GM;
    FDescription = description;
    FWeight = weight;
    FCentreOfGravity = cog;
    FAftBoundary = aft;
    FForwardBoundary = forw;
  }
  // Changing from one tank kind to another keeps the tanks; every other change drops the sources,
  // which would not suit the new kind.
  if (!(IsTankKind(FLoadItemType) && IsTankKind(Value))) ClearSources();
  FLoadItemType = Value;
  // What a fixed weight held below nothing is no tank's content.
  if (IsCalculatedTankKind(Value) && FWeight < 0.0f) FWeight = 0.0f;
  SetTankCalculated(false);
  FCraneProperties = {};
  if (FOwner != nullptr && FOwner->Solved()) FOwner->SetSolved(false);
}

void TNavoLoadCaseItem::ClearSources() {
  FTanks.clear();
  FWeightItem = nullptr;
  FFilter = nullptr;
  FDevice = nullptr;
}

// Replaces all sources with this one tank and takes over its density. A tank already in the item
// is ignored, so its density and results stay as they are.
void TNavoLoadCaseItem::AddItem(TNavoTank* Tank) {
  if (Tank == nullptr || HasSource(Tank)) return;
  ClearSources();
  FTanks.push_back(Tank);
  // An item that already has a tank kind keeps it; other kinds become a plain tank item.
  if (!IsTankKind(FLoadItemType)) FLoadItemType = ltTank;
  FTankDensity = Tank->RelativeDensity();
  SetTankCalculated(false);
  Invalidate();
}

// Adds to the tanks already there, unlike AddItem. The density stays as it was, so further tanks
// are counted with the liquid of the item.
void TNavoLoadCaseItem::AddTank(TNavoTank* Tank) {
  if (Tank == nullptr || HasSource(Tank)) return;
  if (FTanks.empty()) {
    AddItem(Tank);
    return;
  }
  FTanks.push_back(Tank);
  SetTankCalculated(false);
  Invalidate();
}

void TNavoLoadCaseItem::AddItem(TNavoWeightItem* Item) {
  if (Item == nullptr || HasSource(Item)) return;
  ClearSources();
  FWeightItem = Item;
  FLoadItemType = ltWeightList;
  // A variable weight starts from the list's value and is then the item's own. A weight that is
  // not variable is not copied: Weight reads it from the list each time.
  if (Item->VariableWeight()) FWeight = Item->Weight();
  SetTankCalculated(false);
  Invalidate();
}

void TNavoLoadCaseItem::AddItem(TNavoLoadCraneBase* Device) {
  if (Device == nullptr || HasSource(Device)) return;
  ClearSources();
  FDevice = Device;
  FLoadItemType = Device->IsAFrame() ? ltAFrame : ltCrane;
  FCraneProperties.RunningLength = 2.0f;
  SetCraneCalculated(false);
  Invalidate();
}

// Compares addresses only, so the object need not be of a known type. Null is never a source, even
// though unused source pointers are null.
bool TNavoLoadCaseItem::HasSource(const void* Object) const {
  if (Object == nullptr) return false;
  if (std::find(FTanks.begin(), FTanks.end(), Object) != FTanks.end()) return true;
  return Object == FWeightItem || Object == FFilter || Object == FDevice;
}

// Forgets an object wherever this item refers to it, including as the cargo a crane lifts. It
// works by address and never reads the object. The kind stays, so a tank item may be left with no
// tanks.
void TNavoLoadCaseItem::RemoveSource(const void* Object) {
  if (Object == nullptr) return;
  FTanks.erase(std::remove(FTanks.begin(), FTanks.end(), Object), FTanks.end());
  if (FWeightItem == Object) FWeightItem = nullptr;
  if (FFilter == Object) FFilter = nullptr;
  if (FDevice == Object) FDevice = nullptr;
  if (FCraneProperties.GeneralCargoObject == Object) FCraneProperties.GeneralCargoObject = nullptr;
  SetTankCalculated(false);
  FCraneProperties.Calculated = false;
}

// Zero for other kinds whatever the list holds, and GetTank takes its range from here, so tanks
// are not handed out for an item that is no tank item.
int32_t TNavoLoadCaseItem::NumberOfTanks() const {
  return IsTankKind(FLoadItemType) ? static_cast<int32_t>(FTanks.size()) : 0;
}

TNavoTank* TNavoLoadCaseItem::GetTank(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfTanks()) return nullptr;
  return FTanks[static_cast<size_t>(Index)];
}

int32_t TNavoLoadCaseItem::NumberOfWeights() const {
  return FLoadItemType == ltWeightList && FWeightItem != nullptr ? 1 : 0;
}

TNavoWeightItem* TNavoLoadCaseItem::GetWeightItem(int32_t Index) const {
  return Index == 0 && NumberOfWeights() == 1 ? FWeightItem : nullptr;
}

int32_t TNavoLoadCaseItem::NumberOfCranes() const { return IsCraneKind(FLoadItemType) && FDevice != nullptr ? 1 : 0; }

TNavoLoadCraneBase* TNavoLoadCaseItem::GetCrane(int32_t Index) const {
  return Index == 0 && NumberOfCranes() == 1 ? FDevice : nullptr;
}

TNavoLightshipFilter* TNavoLoadCaseItem::LightshipFilter() const {
  return FLoadItemType == ltLightShip ? FFilter : nullptr;
}

TNavoLightshipData TNavoLoadCaseItem::LightShipData() const {
  if (FFilter == nullptr) return {};
  // Only the one item the case names takes in the lightship members; otherwise two lightship items
  // would count them twice.
  const bool takesMembers = FOwner != nullptr && FOwner->LightShipMembersItem() == this;
  return FFilter->CalculateData(takesMembers ? FOwner : nullptr);
}

void TNavoLoadCaseItem::SetLightshipFilter(TNavoLightshipFilter* Value) {
  if (Value == FFilter) return;
  // Has to come before the assignment, as it clears the filter too. The kind is left alone:
  // LightshipFilter returns null until it is lightship.
  ClearSources();
  FFilter = Value;
  Changed();
  Invalidate();
}

// ---- Values ----

float TNavoLoadCaseItem::Weight() {
  switch (FLoadItemType) {
    case ltFixed:
    case ltCrane:
    case ltGeneralCargo:
    case ltAFrame:
      return FWeight;
    case ltWeightList:
      if (FWeightItem == nullptr) return 0.0f;
      return FWeightItem->VariableWeight() ? FWeight : FWeightItem->Weight();
    case ltLightShip:
      return LightShipData().Weight;
    case ltHopperOpen:
      return 0.0f;
    default:
      // Has to run before the error flag and the tank results are read, since both belong to the
      // last calculation.
      EnsureTanks();
      // An item whose content could not be placed has no centre: it weighs nothing
      // rather than count at the origin, and reports its error.
      if (FError) return 0.0f;
      // What the tanks hold: all of them when full, however much more the item asks for.
      if (ContainsOpenTanks() || FHoldsCapacity) return FTankProperties.Weight;
      return FWeight;
  }
}

// Sets the weight without rules, capacity limit or change marks, and only drops the calculated
// results. A caller that needs the case solved again has to see to that itself.
void TNavoLoadCaseItem::RestoreOwnWeight(float Value) {
  FWeight = Value;
  SetTankCalculated(false);
  if (IsCraneKind(FLoadItemType)) SetCraneCalculated(false);
}

void TNavoLoadCaseItem::HoldOwnWeight(float Value) {
  // Only the first hold saves the state. If a full item is held at 80 and then at 60, the second
  // call must not replace the saved fullness with the undecided one set below.
  if (!FFullnessBeforeHold) FFullnessBeforeHold = FFullness;
  RestoreOwnWeight(Value);
  // Whether the tank is filled full follows the weight held: a full hopper that keeps only
  // what lies below its overflow is no longer full, and is full again with its own weight.
  FFullness = TTankFullness::Undecided;
}

void TNavoLoadCaseItem::PutBackOwnWeight(float Value) {
  RestoreOwnWeight(Value);
  // Without a hold before it, this only restores the weight and leaves the fullness alone.
  if (!FFullnessBeforeHold) return;
  FFullness = *FFullnessBeforeHold;
  FFullnessBeforeHold.reset();
}

// Stores a new weight for the kinds that have one of their own; lightship and open hopper items
// ignore it. The value is checked against the rule before anything changes.
void TNavoLoadCaseItem::SetWeight(float Value) {
  if (FLoadItemType == ltLightShip || FLoadItemType == ltHopperOpen) return;
  RefuseUnlessAccepted(kItemWeightRule, Value);
  const bool tank = IsCalculatedTankKind(FLoadItemType);
  // A content typed to the capacity is full, and stays so as the capacity changes.
  const float capacity = tank ? std::max(MaxTankWeight(), 0.0f) : 0.0f;
  // Recorded even when the weight is equal: typing the capacity again still settles whether the
  // tank counts as full.
  if (tank) FFullness = FullnessOf(Value, capacity);
  if (Value == FWeight) return;
  if (tank) {
    // A tank holds nothing to full, as the grid takes it: a negative content is empty.
    FWeight = std::clamp(Value, 0.0f, capacity);
    SetTankCalculated(false);
  } else if (FLoadItemType == ltWeightList) {
    if (FWeightItem == nullptr || !FWeightItem->VariableWeight()) return;
    FWeight = Value;
  } else {
    FWeight = Value;
  }
  if (IsCraneKind(FLoadItemType)) SetCraneCalculated(false);
  // The upright results were worked out for the old weight.
  FUprightProperties = {};
  Changed();
  Invalidate();
}

void TNavoLoadCaseItem::SetTankContent(float Value) {
  // The content rule is applied on top of the general weight rule, which SetWeight checks itself.
  RefuseUnlessAccepted(kItemTankContentRule, Value);
  SetWeight(Value);
}

void TNavoLoadCaseItem::SetFillPercentage(float Value) {
  RefuseUnlessAccepted(kItemTankFillRule, Value);
  // In double: a share worked in single precision misses a large tank's capacity by whole
  // steps of its last digit.
  SetWeight(static_cast<float>(static_cast<double>(MaxTankWeight()) * Value / 100.0));
}

// The centre with the ship upright, in ship coordinates. A crane item without a device falls
// through to the stored centre.
T3DCoordinate TNavoLoadCaseItem::UprightCOG() {
  if (IsCalculatedTankKind(FLoadItemType)) {
    EnsureTanks();
    return FUprightProperties.COG;
  }
  if (FLoadItemType == ltWeightList) return FWeightItem != nullptr ? FWeightItem->Coordinate() : T3DCoordinate{};
  if (FLoadItemType == ltLightShip) return LightShipData().COG;
  if (IsCraneKind(FLoadItemType) && NumberOfCranes() == 1) {
    EnsureCrane();
    return FCraneProperties.CraneLoadCOG;
  }
  return FCentreOfGravity;
}

// The centre in the case's present position. Tanks use the results for that position, where the
// liquid may have shifted, instead of the upright ones; the owner then rotates the point. An item
// without an owner gets it unrotated.
T3DCoordinate TNavoLoadCaseItem::CentreOfGravity() {
  T3DCoordinate p;
  if (IsCalculatedTankKind(FLoadItemType)) {
    EnsureTanks();
    p = FTankProperties.COG;
  } else if (IsCraneKind(FLoadItemType)) {
    EnsureCrane();
    p = FCraneProperties.CraneLoadCOG;
  } else {
    p = UprightCOG();
  }
  return FOwner != nullptr ? FOwner->RotatePoint(p) : p;
}

void TNavoLoadCaseItem::SetCentreOfGravity(const T3DCoordinate& Value) {
  if (FLoadItemType != ltFixed && FLoadItemType != ltGeneralCargo) return;
  RefuseUnacceptedCentre(Value);
  if (Near(Value, FCentreOfGravity)) return;
  // When the manual placement takes the centre over, nothing is stored or marked here.
  if (PlaceManually(Value)) return;
  FCentreOfGravity = Value;
  if (FOwner != nullptr) FOwner->SetSolved(false);
  Changed();
}

float TNavoLoadCaseItem::AftBoundary() {
  if (IsCalculatedTankKind(FLoadItemType)) {
    EnsureTanks();
    return FUprightProperties.AftBoundary;
  }
  if (FLoadItemType == ltWeightList) return FWeightItem != nullptr ? FWeightItem->AftLocation() : 0.0f;
  if (FLoadItemType == ltLightShip) return LightShipData().Aft;
  // Brings the crane results up to date before the stored boundary is read.
  if (IsCraneKind(FLoadItemType)) EnsureCrane();
  return FAftBoundary;
}

float TNavoLoadCaseItem::ForwardBoundary() {
  if (IsCalculatedTankKind(FLoadItemType)) {
    EnsureTanks();
    return FUprightProperties.ForwardBoundary;
  }
  if (FLoadItemType == ltWeightList) return FWeightItem != nullptr ? FWeightItem->ForwLocation() : 0.0f;
  if (FLoadItemType == ltLightShip) return LightShipData().Forw;
  if (IsCraneKind(FLoadItemType)) EnsureCrane();
  return FForwardBoundary;
}

void TNavoLoadCaseItem::SetAftBoundary(float Value) {
  // Calculated tanks take their boundaries from the tank results, so a typed value would have no
  // effect.
  if (IsCalculatedTankKind(FLoadItemType)) return;
  RefuseUnlessAccepted(kItemAftBoundaryRule, Value);
  if (std::fabs(Value - FAftBoundary) <= 1e-5f) return;
  FAftBoundary = Value;
  Changed();
  Invalidate();
}

void TNavoLoadCaseItem::SetForwardBoundary(float Value) {
  if (IsCalculatedTankKind(FLoadItemType)) return;
  RefuseUnlessAccepted(kItemForwardBoundaryRule, Value);
  if (std::fabs(Value - FForwardBoundary) <= 1e-5f) return;
  FForwardBoundary = Value;
  Changed();
  Invalidate();
}

void TNavoLoadCaseItem::SetData(const T3DCoordinate& CentreOfGravity, float Aft, float Forw) {
  if (FLoadItemType != ltFixed && FLoadItemType != ltGeneralCargo) return;
  // All three values are checked before the first is stored, so a refused one leaves the item as
  // it was.
  RefuseUnacceptedCentre(CentreOfGravity);
  RefuseUnlessAccepted(kItemAftBoundaryRule, Aft);
  RefuseUnlessAccepted(kItemForwardBoundaryRule, Forw);
  if (Near(CentreOfGravity, FCentreOfGravity)) return;
  FCentreOfGravity = CentreOfGravity;
  FAftBoundary = Aft;
  FForwardBoundary = Forw;
  Invalidate();
  Changed();
}

std::string TNavoLoadCaseItem::Description() const {
  switch (FLoadItemType) {
    case ltFixed:
    case ltGeneralCargo:
      return FDescription;
    case ltWeightList:
      return FWeightItem != nullptr ? FWeightItem->Description() : std::string();
    case ltLightShip:
      return FFilter != nullptr ? FFilter->Description() : std::string();
    case ltCrane:
    case ltAFrame:
      return FDevice != nullptr ? FDevice->Description() : std::string();
    default:
      if (FTanks.empty()) return {};
      // With several tanks the last one added gives the name; an empty entry shows a fixed text
      // instead.
      return FTanks.back() != nullptr ? FTanks.back()->GetPreferredDescription() : GetUserString(536);
  }
}

void TNavoLoadCaseItem::SetDescription(const std::string& Value) {
  if ((FLoadItemType != ltFixed && FLoadItemType != ltGeneralCargo) || Value == FDescription) return;
  FDescription = Value;
  Changed();
}

// Does not leave an earlier group. Callers run LeaveGroup first, or the old group would keep this
// item in its list.
void TNavoLoadCaseItem::JoinGroup(TNavoWeightGroup* Group) {
  FWeightGroup = Group;
  if (Group != nullptr) Group->AddItem({kCaseItemMember, this});
}

void TNavoLoadCaseItem::LeaveGroup() {
  if (FWeightGroup != nullptr) FWeightGroup->RemoveItem({kCaseItemMember, this});
  FWeightGroup = nullptr;
}

// Reading the group may change it: the group is derived anew, and when it differs from the stored
// one the item moves over. Unlike SetWeightGroup, this does not mark the case changed.
TNavoWeightGroup* TNavoLoadCaseItem::WeightGroup() {
  TNavoWeightGroup* group = DerivedWeightGroup();
  if (group != FWeightGroup) {
    LeaveGroup();
    JoinGroup(group);
  }
  return FWeightGroup;
}

void TNavoLoadCaseItem::SetWeightGroup(TNavoWeightGroup* Value) {
  if (Value == FWeightGroup) return;
  LeaveGroup();
  JoinGroup(Value);
  Changed();
}

float TNavoLoadCaseItem::FSM_Fixed() const {
  // A weight of practically nothing has no free surface: a moment of 12 stored with weight 0 is
  // reported as 0, and counts again once a weight is entered.
  if (FLoadItemType == ltFixed) return std::fabs(FWeight) > 1e-5f ? FFSM : 0.0f;
  if (FLoadItemType == ltWeightList && FWeightItem != nullptr) {
    const float weight = FWeightItem->VariableWeight() ? FWeight : FWeightItem->Weight();
    return std::fabs(weight) > 1e-5f ? FWeightItem->FSM() : 0.0f;
  }
  return 0.0f;
}

void TNavoLoadCaseItem::SetFSM_Fixed(float Value) {
  RefuseUnlessAccepted(kItemFreeSurfaceMomentRule, Value);
  if (FLoadItemType == ltFixed) {
    if (Value == FFSM) return;
    FFSM = Value;
  } else if (FLoadItemType == ltWeightList) {
    if (FWeightItem == nullptr || !FWeightItem->VariableWeight() || Value == FWeightItem->FSM()) return;
    // Written to the weight item itself, not to this entry, so whatever else reads that weight
    // item sees the new moment.
    FWeightItem->SetFSM(Value);
  } else {
    return;
  }
  FUprightProperties = {};
  Changed();
  Invalidate();
}

void TNavoLoadCaseItem::SetTankDensity(float Value) {
  RefuseUnlessAccepted(kItemTankDensityRule, Value);
  if (Value == FTankDensity) return;
  // The volume is what stays constant: 50 at density 1.0 is a volume of 50, and at 0.85 it weighs
  // 42.5. A density near zero gives no usable volume, so it counts as none.
  const float volume = std::fabs(FTankDensity) <= 1e-5f ? 0.0f : FWeight / FTankDensity;
  // Has to be asked before the density changes, as the capacity by weight depends on it.
  const bool full = FilledFull();
  FTankDensity = Value;
  SetTankCalculated(false);
  // The case is put upright before the capacity is read for the new weight.
  if (FOwner != nullptr) FOwner->SetPosition(0.0f, 0.0f);
  // A full tank stays full of the new liquid, whatever its capacity became since the
  // weight was last taken.
  SetWeight(full ? MaxTankWeight() : volume * Value);
  // Needed on its own: SetWeight returns early when the weight comes out unchanged, and the new
  // density still calls for a new solution.
  Invalidate();
}

void TNavoLoadCaseItem::SetFreeSurfaceMode(TNavoLoadCaseFSCMode Value) {
  if (Value == FFreeSurfaceMode) return;
  FFreeSurfaceMode = Value;
  SetTankCalculated(false);
  Invalidate();
}

// An item is locked by its own flag or by its case; SetLocked changes the flag alone, so unlocking
// an item in a locked case has no visible effect.
bool TNavoLoadCaseItem::Locked() const { return FLocked || (FOwner != nullptr && FOwner->Locked()); }

void TNavoLoadCaseItem::SetLocked(bool Value) {
  if (Value == FLocked) return;
  FLocked = Value;
  Changed();
}

// Tells whether the item's calculation or one of its tanks failed. Kinds in the first group report
// no error, whatever the flag says. A missing tank counts as an error.
bool TNavoLoadCaseItem::Error() {
  switch (FLoadItemType) {
    case ltFixed:
    case ltLightShip:
    case ltGeneralCargo:
    case ltAFrame:
      return false;
    default:
      break;
  }
  if (FError) return true;
  if (!IsTankKind(FLoadItemType)) return false;
  return std::any_of(FTanks.begin(), FTanks.end(), [](TNavoTank* t) { return t == nullptr || t->GetError(); });
}

// ---- Crane kinds ----

bool TNavoLoadCaseItem::CraneCalculated() const { return FCraneProperties.Calculated && FLoadItemType == ltCrane; }

void TNavoLoadCaseItem::SetCraneCalculated(bool Value) {
  // Setting true only raises the flag. Setting false also clears the load and the error, so that
  // an old failure does not outlive the values it came from.
  FCraneProperties.Calculated = Value;
  if (Value) return;
  FCraneProperties.CraneLoad = 0.0f;
  FError = false;
}

void TNavoLoadCaseItem::EnsureCrane() {
  // CraneCalculated is true only for the crane kind, so an A-frame is calculated again on each
  // call.
  if (!CraneCalculated()) CalculateCraneProperties();
}

}  // namespace navo

/*
 * Keeps a weight-list item consistent with its weight group and with the load cases that use it.
 * The setters of numbers check, store and then let UpdateLoadcases mark the affected cases
 * unsolved; a new group or a variable-weight flag switched off goes to the load case items through
 * ForEachUser. Membership runs both ways, the item pointing at its group and the group listing the
 * item, so JoinGroup and LeaveGroup change both sides together. Transfer defines the file record
 * for saving and loading, and LoadBinary joins the group only after the record has been checked.
 */
#include "loading/weight_item.h"

#include <algorithm>

#include "geometry/coordinates.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr TNavoWeightGroupMemberKind kWeightItemMember = TNavoWeightGroupMemberKind::WeightItem;

// Calls Visit for every weight-list item of Owner's cases whose first source is Item.
template <class Visit>
void ForEachUser(TNavoLoadCaseList* Owner, const TNavoWeightItem* Item, Visit Fn) {
  if (Owner == nullptr) return;
  for (int32_t c = 0; c < Owner->NumberOfLoadCases(); ++c) {
    TNavoLoadCase* lc = Owner->GetLoadCase(c);
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* it = lc->GetItem(i);
      if (it->LoadItemType() == ltWeightList && it->GetWeightItem(0) == Item) Fn(*lc, *it);
    }
  }
}

}  // namespace

TNavoWeightItem::TNavoWeightItem(TNavoLoadCaseList* Owner) : FOwner(Owner) { Clear(); }

// Without this the group would go on listing a freed item.
TNavoWeightItem::~TNavoWeightItem() { LeaveGroup(); }

// Drops the group pointer without telling the group, so an item that is a member has to go through
// LeaveGroup first.
void TNavoWeightItem::Clear() {
  FDescription.clear();
  FWeight = 0.0f;
  FFSM = 0.0f;
  FCoordinate = {};
  FAftLocation = FForwLocation = 0.0f;
  FLightShip = false;
  FWeightGroup = nullptr;
  FVariableWeight = false;
}

// The owner stays the same, and neither it nor its load cases are told of the new values.
void TNavoWeightItem::Assign(const TNavoWeightItem& Item) {
  const bool wasLightShip = LightShip();
  FDescription = Item.FDescription;
  FWeight = Item.FWeight;
  FCoordinate = Item.FCoordinate;
  FAftLocation = Item.FAftLocation;
  FForwLocation = Item.FForwLocation;
  FLightShip = Item.FLightShip;
  // Through the membership: a group left holding this item would point at it after it is freed.
  if (FWeightGroup != Item.FWeightGroup) {
    LeaveGroup();
    JoinGroup(Item.FWeightGroup);
  }
  FVariableWeight = Item.FVariableWeight;
  FFSM = wasLightShip ? 0.0f : Item.FFSM;
}

void TNavoWeightItem::SetWeight(float Value) {
  RefuseUnlessAccepted(kItemWeightRule, Value);
  FWeight = Value;
  UpdateLoadcases();
}

void TNavoWeightItem::SetFSM(float Value) {
  // The number must pass its rule even for a light-ship item, where 0 is stored whatever was
  // given.
  RefuseUnlessAccepted(kItemFreeSurfaceMomentRule, Value);
  FFSM = LightShip() ? 0.0f : Value;
  UpdateLoadcases();
}

void TNavoWeightItem::SetCoordinate(const T3DCoordinate& Value) {
  RefuseUnacceptedCentre(Value);
  FCoordinate = Value;
  UpdateLoadcases();
}

void TNavoWeightItem::SetAftLocation(float Value) {
  RefuseUnlessAccepted(kItemAftBoundaryRule, Value);
  FAftLocation = Value;
  UpdateLoadcases();
}

void TNavoWeightItem::SetForwLocation(float Value) {
  RefuseUnlessAccepted(kItemForwardBoundaryRule, Value);
  FForwLocation = Value;
  UpdateLoadcases();
}

bool TNavoWeightItem::LightShip() const { return FWeightGroup != nullptr && FWeightGroup->PartOfLightShip(); }

// The stored flag can be on while this returns false: it takes effect only in a group, and not in
// a light-ship group.
bool TNavoWeightItem::VariableWeight() const {
  return FWeightGroup != nullptr && FVariableWeight && !FWeightGroup->PartOfLightShip();
}

void TNavoWeightItem::SetVariableWeight(bool Value) {
  if (Value == FVariableWeight) return;
  FVariableWeight = Value;
  if (!Value) {
    // Only switching off touches the users: each gets the list's weight back, so its case has to
    // be solved again.
    ForEachUser(FOwner, this, [this](TNavoLoadCase& Case, TNavoLoadCaseItem& Item) {
      Item.RestoreOwnWeight(FWeight);
      Case.SetSolved(false);
    });
  }
  if (FOwner != nullptr) FOwner->Changed();
}

// Overwrites the pointer, so the old group must have been left before. A null Group leaves the
// item without one.
void TNavoWeightItem::JoinGroup(TNavoWeightGroup* Group) {
  FWeightGroup = Group;
  if (Group != nullptr) Group->AddItem({kWeightItemMember, this});
}

void TNavoWeightItem::LeaveGroup() {
  if (FWeightGroup != nullptr) FWeightGroup->RemoveItem({kWeightItemMember, this});
  FWeightGroup = nullptr;
}

void TNavoWeightItem::SetWeightGroup(TNavoWeightGroup* Value) {
  if (Value == FWeightGroup) return;
  LeaveGroup();
  JoinGroup(Value);
  ForEachUser(FOwner, this, [Value](TNavoLoadCase&, TNavoLoadCaseItem& Item) { Item.SetWeightGroup(Value); });
  if (FOwner != nullptr) FOwner->Changed();
}

int32_t TNavoWeightItem::Index() const { return FOwner != nullptr ? FOwner->IndexOfWeightItem(this) : -1; }

void TNavoWeightItem::UpdateLoadcases() {
  if (FOwner == nullptr) return;
  const bool lightShip = LightShip();
  for (int32_t c = 0; c < FOwner->NumberOfLoadCases(); ++c) {
    TNavoLoadCase* lc = FOwner->GetLoadCase(c);
    // The light ship is part of every case, so the solved ones are marked without looking for the
    // item in them.
    if (lightShip) {
      if (lc->Solved()) lc->SetSolved(false);
      continue;
    }
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* it = lc->GetItem(i);
      if ((it->LoadItemType() == ltWeightList || it->LoadItemType() == ltLightShip) && it->HasSource(this)) {
        lc->SetSolved(false);
        break;
      }
    }
  }
}

// The order of the calls is the order of the fields in the file, for saving and loading alike, so
// moving one would misread existing files.
void TNavoWeightItem::Transfer(TNavoFieldTransfer& T, int32_t* StoredGroup) {
  T.Field(FDescription);
  // The group is stored by its index in the model's list. Without an owner, and as the starting
  // value when loading, it is -1.
  int32_t group = T.Saving() && FOwner != nullptr ? FOwner->Host().IndexOfWeightGroup(FWeightGroup) : -1;
  T.Since(fv314, group);
  if (StoredGroup != nullptr) *StoredGroup = group;
  T.Number(FWeight, fkWeight, kItemWeightRule);
  T.Number(FCoordinate.X, fkPlaceX, kItemCentreRules[0]);
  T.Number(FCoordinate.Y, fkPlaceY, kItemCentreRules[1]);
  T.Number(FCoordinate.Z, fkPlaceZ, kItemCentreRules[2]);
  T.Bounds(FAftLocation, FForwLocation, 0, &kItemAftBoundaryRule, &kItemForwardBoundaryRule);
  T.Field(FLightShip);
  T.Since(fv380, FVariableWeight);
  T.Since(fv408, [&] { T.Number(FFSM, fkMoment, kItemFreeSurfaceMomentRule); });
}

void TNavoWeightItem::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoWeightItem*>(this)->Transfer(t);
}

void TNavoWeightItem::LoadBinary(TNavoFileBuffer& Source) {
  // Has to come before Clear, which sets the pointer to null and would leave the old group holding
  // the item.
  LeaveGroup();
  Clear();
  int32_t group = -1;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t, &group);
  // A weight or centre that is no number, or none of a ship, would carry into every case
  // that holds the item: the whole file is refused, naming the field.
  if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(WeightItemCheckedFields(), *this);
  // A group outside the model's list leaves the item without one; the list's reader
  // then gives it a default group.
  if (group != -1 && FOwner != nullptr) {
    TNavoWeightGroup* g = FOwner->Host().GetWeightGroup(group);
    if (g == nullptr) FOwner->Notices().Add(GetUserString(1106), TNavoNoticeKind::Warning);
    // A null group only sets the pointer. Joining directly, not through SetWeightGroup, leaves the
    // load case items alone and does not call the owner's Changed during reading.
    JoinGroup(g);
  }
}

const std::vector<TNavoCheckedField<TNavoWeightItem>>& WeightItemCheckedFields() {
  using Item = TNavoWeightItem;
  // Built at the first call and shared by all items, so the returned reference stays valid.
  static const std::vector<TNavoCheckedField<Item>> fields = {
      {kItemWeightRule, [](const Item& I) { return double(I.Weight()); }},
      {kItemFreeSurfaceMomentRule, [](const Item& I) { return double(I.FSM()); }},
      {kItemCentreRules[0], [](const Item& I) { return double(I.Coordinate().X); }},
      {kItemCentreRules[1], [](const Item& I) { return double(I.Coordinate().Y); }},
      {kItemCentreRules[2], [](const Item& I) { return double(I.Coordinate().Z); }},
      {kItemAftBoundaryRule, [](const Item& I) { return double(I.AftLocation()); }},
      {kItemForwardBoundaryRule, [](const Item& I) { return double(I.ForwLocation()); }}};
  return fields;
}

// Tests only for NaN and infinity; the ranges are covered by the rules in WeightItemCheckedFields.
bool FiniteWeightItem(const TNavoWeightItem& Item) {
  return AllFinite({Item.Weight(), Item.FSM(), Item.AftLocation(), Item.ForwLocation()}) && IsFinite(Item.Coordinate());
}

}  // namespace navo

/*
 * Holds a weight group's properties and a list of its members, and guards the changes that its
 * members would contradict. The setters for light ship and load cases count the members by kind
 * and either refuse through a notice to the owner or switch both flags so that they are not both
 * set. Setters report a real change to the owner, while a group without an owner still works but
 * stays silent. Saving and loading share Transfer, whose order of fields is the file format.
 */
#include "model/weight_group.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "model/model_reading.h"
#include "model/model_owner.h"
#include "model/preferences.h"

namespace navo {

// A range test on the enum's order: it covers pdDryCargo (5) to pdWaterBallast (10), so a type
// inserted between them gets the permission too.
bool AllowDensityModification(TNavoWeightGroupType Type) { return Type >= pdDryCargo && Type <= pdWaterBallast; }

TNavoWeightGroup::TNavoWeightGroup(TNavoModelOwner* Owner) : TNavoShipBase(Owner) { Clear(); }

TNavoShipObjectList* TNavoWeightGroup::GetStoragelist() const {
  return Owner() != nullptr ? &Owner()->WeightGroups() : nullptr;
}

void TNavoWeightGroup::Clear() {
  // Asks the owner for a new colour at each call, including the one from the constructor; grey
  // serves a group without an owner.
  FColor = Owner() != nullptr ? Owner()->RandomColor() : 0x808080;
  FDescription.clear();
  FItems.clear();
  FPartOfLightShip = false;
  FIncludeInLoadcases = true;
  FTanksVisible = true;
  FActive = false;
  FWeightGroupType = pdVoid;
  FWeightGroupCargoType = wtNormal;
  FUserDefinedPermeability = 0.95f;
}

void TNavoWeightGroup::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::SetIncludeInLoadcases(bool Value) {
  if (Value) {
    // Weights block only the move out of the light ship; a group that is not part of it passes
    // whatever it holds.
    if (FPartOfLightShip && NumberOfWeights() > 0) {
      Refuse(GetUserString(5534));
      return;
    }
    FIncludeInLoadcases = true;
    FPartOfLightShip = false;
  } else {
    if (NumberOfLoadItems() > 0) {
      Refuse(GetUserString(564) + "!");
      return;
    }
    FIncludeInLoadcases = false;
  }
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::Delete() {
  // Taken before the base class releases the group, since the last call can no longer read it from
  // this object.
  TNavoModelOwner* owner = Owner();
  if (owner != nullptr) owner->WeightGroupDeleting(this);
  TNavoShipBase::Delete();
  // The group is released by now.
  if (owner != nullptr) owner->WeightGroupDeleted();
}

void TNavoWeightGroup::SetPartOfLightShip(bool Value) {
  if (!Value) {
    // FIncludeInLoadcases stays as it is, so a group that leaves the light ship is in neither set
    // until SetIncludeInLoadcases(true).
    FPartOfLightShip = false;
    if (Owner() != nullptr) Owner()->WeightGroupLeftLightShip(this);
  } else if (NumberOfTanks() > 0) {
    Refuse(GetUserString(532) + "!");
    return;
  } else if (NumberOfLoadItems() > 0) {
    Refuse(GetUserString(564) + "!");
    return;
  } else {
    FPartOfLightShip = true;
    FIncludeInLoadcases = false;
  }
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::Refuse(std::string Reason) const {
  if (Owner() == nullptr) return;
  TNavoNotices notices;
  notices.Add(std::move(Reason));
  Owner()->Notify(notices);
}

bool TNavoWeightGroup::SetWeightGroupType(TNavoWeightGroupType Value) {
  if (Value == FWeightGroupType) return false;
  // The tanks name their group through the tank list, which the model core does not see:
  // the model forces their densities.
  const bool forced = Owner() != nullptr && AllowDensityModification(FWeightGroupType) &&
                      !AllowDensityModification(Value) && Owner()->ForceWeightGroupDensities(this);
  // Assigned only after the owner has forced the densities, so during that call the group still
  // reports its old type. Going from pdDryCargo to pdVoid forces them; pdDryCargo to
  // pdCargoLiquids does not, as both allow other densities.
  FWeightGroupType = Value;
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
  return forced;
}

void TNavoWeightGroup::SetTanksVisible(bool Value) {
  if (Value == FTanksVisible) return;
  FTanksVisible = Value;
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::SetUserDefinedPermeability(float Value) {
  // A share beyond none or all is refused, naming the field and its range, as the
  // group's reader refuses it: never cut to 0 or 1 without a word.
  RefuseUnlessAccepted(kUserDefinedPermeabilityRule, Value);
  // Differences up to 1e-5 count as no change: 0.950005 after 0.95 neither replaces the value nor
  // marks the file changed.
  if (std::fabs(Value - FUserDefinedPermeability) <= 1e-5f) return;
  FUserDefinedPermeability = Value;
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

void TNavoWeightGroup::MakeDefault(const std::string& Description, bool PartOfLightShip) {
  FDescription = Description;
  FPartOfLightShip = PartOfLightShip;
  FIncludeInLoadcases = !PartOfLightShip;
}

bool TNavoWeightGroup::ReadOnly() const {
  return FWeightGroupCargoType == wtContainers || FWeightGroupCargoType == wtGeneralCargo ||
         FWeightGroupCargoType == wtCrane;
}

int32_t TNavoWeightGroup::WeightGroupindex() const { return Owner() != nullptr ? StorageIndex() : -1; }

void TNavoWeightGroup::AddItem(const TNavoWeightGroupMember& Item) {
  // A member counts once per kind and pointer, so adding it again leaves the counts right. The
  // list stores the pointer without owning the item.
  if (std::find(FItems.begin(), FItems.end(), Item) == FItems.end()) FItems.push_back(Item);
}

void TNavoWeightGroup::RemoveItem(const TNavoWeightGroupMember& Item) {
  const auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it != FItems.end()) FItems.erase(it);
}

int32_t TNavoWeightGroup::CountOf(TNavoWeightGroupMemberKind Kind) const {
  return static_cast<int32_t>(
      std::count_if(FItems.begin(), FItems.end(), [Kind](const TNavoWeightGroupMember& m) { return m.Kind == Kind; }));
}

void TNavoWeightGroup::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoWeightGroup*>(this)->Transfer(t);
}

void TNavoWeightGroup::LoadBinary(TNavoFileBuffer& Source) {
  // Fields that an older file lacks keep the defaults set here, because Transfer returns early for
  // such files. The member list is emptied as well and is not part of the record.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoWeightGroup::Transfer(TNavoFieldTransfer& t) {
  t.Field(FDescription);
  t.Color(FColor);
  t.Field(FPartOfLightShip);
  // Stands in for the flag that files before fv320 do not hold; newer files overwrite it two lines
  // on.
  if (t.Loading()) FIncludeInLoadcases = !FPartOfLightShip;
  if (t.Before(fv320)) return;
  t.Field(FIncludeInLoadcases);
  if (t.Before(fv321)) return;
  // Older readers know neither the user-defined nor the water-ballast type.
  t.As<int32_t>(
      FWeightGroupType,
      [&](TNavoWeightGroupType Type) {
        // For a file before fv332 a user-defined group is written as pdCargoLiquids, and before
        // fv348 a water-ballast group as pdLiquids.
        if (t.Before(fv332) && Type == pdUser) return pdCargoLiquids;
        if (t.Before(fv348) && Type == pdWaterBallast) return pdLiquids;
        return Type;
      },
      OrdinalUpTo<TNavoWeightGroupType>(pdWaterBallast));
  t.Since(fv332, [&] {
    // A share of the volume: it follows nothing.
    t.Number(FUserDefinedPermeability, fkRatio, kUserDefinedPermeabilityRule);
    if (t.Loading() && !t.Buffer().Error())
      RefuseUnlessAccepted<TNavoModelReadError>(kUserDefinedPermeabilityRule, FUserDefinedPermeability);
  });
  // The checks follow the order of the fields, not of the versions: a file of fv323 has a cargo
  // type but no permeability before it.
  if (t.Before(fv323)) return;
  t.As<int32_t>(FWeightGroupCargoType, OrdinalUpTo<TNavoWeightGroupCargoType>(wtMoveableObject));
  if (t.Before(fv333)) return;
  t.Field(FTanksVisible);
  if (t.Before(fv351)) return;
  t.Field(FActive);
}

}  // namespace navo

// A weight group: a named, coloured set of tanks, weight items and load-case items that
// belong to the light ship or to the load cases, with the kind of space they represent.
#pragma once

#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/value_rules.h"
#include "model/ship_base.h"

namespace navo {

// The share of a damaged space of a user-defined type that floods: its setter puts a
// value outside right (a NaN to 0), its reader refuses one.
inline constexpr TNavoValueRule kUserDefinedPermeabilityRule = FractionRule(3119 /* user-defined permeability */);

enum TNavoWeightGroupType : int32_t {
  pdStores = 0, pdAccomodation, pdMachinery, pdVoid, pdLiquids, pdDryCargo, pdContainerSpaces, pdRoRoSpaces,
  pdCargoLiquids, pdUser, pdWaterBallast
};
enum TNavoWeightGroupCargoType : int32_t { wtNormal = 0, wtContainers, wtGeneralCargo, wtCrane, wtMoveableObject };

// What a member of a group is; members themselves belong to the tank and load-case parts.
enum class TNavoWeightGroupMemberKind { Tank, WeightItem, LoadCaseItem };
struct TNavoWeightGroupMember {
  TNavoWeightGroupMemberKind Kind;
  void* Item;
  friend bool operator==(const TNavoWeightGroupMember&, const TNavoWeightGroupMember&) = default;
};

class TNavoWeightGroup : public TNavoShipBase {
 public:
  explicit TNavoWeightGroup(TNavoModelOwner* Owner);

  TColor GetColor() const override { return FColor; }
  TNavoShipObjectList* GetStoragelist() const override;
  void SetColor(TColor Value) override;
  void Clear() override;
  // The model's other parts let go of the group first (TNavoModelOwner::WeightGroupDeleting).
  void Delete() override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The record's fields; its one number, the permeability, follows nothing.
  void Transfer(TNavoFieldTransfer& t);

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  bool PartOfLightShip() const { return FPartOfLightShip; }
  // Refused, with a notice to the owner (TNavoModelOwner::Notify), while the group holds
  // tanks or is used in load cases.
  void SetPartOfLightShip(bool Value);
  bool IncludeInLoadcases() const { return FIncludeInLoadcases; }
  // Refused, with a notice to the owner, for a light-ship group with weights, or while
  // load cases use the group.
  void SetIncludeInLoadcases(bool Value);
  TNavoWeightGroupType WeightGroupType() const { return FWeightGroupType; }
  // When the old type lets the tanks carry other densities in the load cases and Value
  // does not, the tanks' load-case densities go back to their own first; true when any
  // changed (the caller tells the user).
  bool SetWeightGroupType(TNavoWeightGroupType Value);
  bool TanksVisible() const { return FTanksVisible; }
  void SetTanksVisible(bool Value);
  float UserDefinedPermeability() const { return FUserDefinedPermeability; }
  void SetUserDefinedPermeability(float Value);
  bool ReadOnly() const;
  // One of the model's default groups, set up without marking the model changed.
  void MakeDefault(const std::string& Description, bool PartOfLightShip);
  int32_t WeightGroupindex() const;

  void AddItem(const TNavoWeightGroupMember& Item);
  void RemoveItem(const TNavoWeightGroupMember& Item);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  int32_t NumberOfTanks() const { return CountOf(TNavoWeightGroupMemberKind::Tank); }
  int32_t NumberOfWeights() const { return CountOf(TNavoWeightGroupMemberKind::WeightItem); }
  int32_t NumberOfLoadItems() const { return CountOf(TNavoWeightGroupMemberKind::LoadCaseItem); }

  bool FActive = false;
  TNavoWeightGroupCargoType FWeightGroupCargoType = wtNormal;

 private:
  // Tells the owner why a change was refused; the group stays as it was.
  void Refuse(std::string Reason) const;
  int32_t CountOf(TNavoWeightGroupMemberKind Kind) const;

  TColor FColor = 0;
  std::string FDescription;
  std::vector<TNavoWeightGroupMember> FItems;
  bool FPartOfLightShip = false;
  bool FIncludeInLoadcases = true;
  bool FTanksVisible = true;
  TNavoWeightGroupType FWeightGroupType = pdVoid;
  float FUserDefinedPermeability = 0.95f;
};

// Types whose tanks may carry a load-case density other than their default.
bool AllowDensityModification(TNavoWeightGroupType Type);

}  // namespace navo

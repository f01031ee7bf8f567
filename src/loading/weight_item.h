// One line of the model's weight list: a named weight with its centre, extent,
// free-surface moment and weight group. Light-ship groups make up the light ship of every
// load case; other items are placed in a load case one at a time.
#pragma once

#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "platform/value_types.h"

namespace navo {

class TNavoLoadCaseList;
class TNavoWeightGroup;

class TNavoWeightItem {
 public:
  explicit TNavoWeightItem(TNavoLoadCaseList* Owner);
  ~TNavoWeightItem();
  TNavoWeightItem(const TNavoWeightItem&) = delete;
  TNavoWeightItem& operator=(const TNavoWeightItem&) = delete;

  void Clear();
  void Assign(const TNavoWeightItem& Item);

  TNavoLoadCaseList* Owner() const { return FOwner; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  float Weight() const { return FWeight; }
  // These setters refuse a number outside the item's rule (load_case_item_rules.h),
  // throwing TNavoRefusedValueError, and the item keeps its own.
  void SetWeight(float Value);
  float FSM() const { return FFSM; }
  // Stored as 0 for an item of the light ship.
  void SetFSM(float Value);
  const T3DCoordinate& Coordinate() const { return FCoordinate; }
  void SetCoordinate(const T3DCoordinate& Value);
  float AftLocation() const { return FAftLocation; }
  void SetAftLocation(float Value);
  float ForwLocation() const { return FForwLocation; }
  void SetForwLocation(float Value);
  TNavoWeightGroup* WeightGroup() const { return FWeightGroup; }
  // Moves the item to Value's members and gives the weight-list items using it the group.
  void SetWeightGroup(TNavoWeightGroup* Value);
  // Enters the group without notices (a reader placing an item of an old file).
  void SetWeightGroupQuietly(TNavoWeightGroup* Value) {
    LeaveGroup();
    JoinGroup(Value);
  }
  // The group's light-ship flag; the stored flag is kept for the file only.
  bool LightShip() const;
  bool StoredLightShip() const { return FLightShip; }
  bool VariableWeight() const;
  // Turning it off hands this weight to the weight-list items using the item.
  void SetVariableWeight(bool Value);
  int32_t Index() const;

  // Marks unsolved the load cases that depend on the item.
  void UpdateLoadcases();

  // The item's fields in file order, each number saying what it is. StoredGroup: the
  // index of its weight group in the file (the reader joins the group afterwards).
  void Transfer(TNavoFieldTransfer& T, int32_t* StoredGroup = nullptr);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  void JoinGroup(TNavoWeightGroup* Group);
  void LeaveGroup();

  TNavoLoadCaseList* FOwner;
  std::string FDescription;
  float FWeight = 0.0f;
  float FFSM = 0.0f;
  T3DCoordinate FCoordinate;
  float FAftLocation = 0.0f;
  float FForwLocation = 0.0f;
  bool FLightShip = false;
  TNavoWeightGroup* FWeightGroup = nullptr;
  bool FVariableWeight = false;
};

// Weight, free-surface moment, centre and both ends are all finite numbers.
bool FiniteWeightItem(const TNavoWeightItem& Item);

// The item's numbers with their rules, the load-case items' own (load_case_item_rules.h):
// the reader refuses a record that breaks one, naming the field; the setters keep them.
const std::vector<TNavoCheckedField<TNavoWeightItem>>& WeightItemCheckedFields();

}  // namespace navo

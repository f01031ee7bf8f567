// Weights that stand at one of several named positions, each loading condition choosing
// the position: a gangway, a hatch cover, a ramp, a vehicle. An object is a point load, a
// tank that moves with it, or a hull layer that moves from a source to a destination
// layer. Objects and their positions are grouped in lists the load-case list owns; in a
// load case an object standing at a position is a fixed item that refers to both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/value_rules.h"
#include "geometry/mesh_properties.h"
#include "model/ship_units.h"
#include "platform/value_types.h"

namespace navo {

// Where a position stands and how it turns what stands there.
inline constexpr TNavoValueRule kMoveablePositionRules[3] = {LengthRule(7411 /* longitudinal position */),
                                                             LengthRule(7412 /* transverse position */),
                                                             LengthRule(7413 /* vertical position */)};
inline constexpr TNavoValueRule kMoveableRotationRules[3] = {AngleRule(7414 /* rotation about x */),
                                                             AngleRule(7415 /* rotation about y */),
                                                             AngleRule(7416 /* rotation about z */)};

class TNavoLoadCase;
class TNavoLoadCaseList;
class TNavoMoveableObjectList;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoWeightGroup;

class TNavoMoveableObjectPosition {
 public:
  explicit TNavoMoveableObjectPosition(TNavoMoveableObjectList* Owner) : FOwner(Owner) {}
  TNavoMoveableObjectPosition(const TNavoMoveableObjectPosition&) = delete;
  TNavoMoveableObjectPosition& operator=(const TNavoMoveableObjectPosition&) = delete;

  void Clear();
  // Everything but the manual placement.
  void Assign(const TNavoMoveableObjectPosition& Position);
  // Takes the position out of its list and frees it.
  void Delete();

  TNavoMoveableObjectList* Owner() const { return FOwner; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  const T3DCoordinate& Position() const { return FPosition; }
  // Stores the point; the objects standing here in any load case are placed again. A
  // point outside the model space is refused (kMoveablePositionRules).
  void SetPosition(const T3DCoordinate& Value);
  bool AllowMultiple() const { return FAllowMultiple; }
  void SetAllowMultiple(bool Value) { FAllowMultiple = Value; }
  // Degrees about X, Y and Z, turning a tank object placed here.
  const T3DCoordinate& Rotation() const { return FRotation; }
  // An angle beyond a full turn is refused (kMoveableRotationRules).
  void SetRotation(const T3DCoordinate& Value);
  bool Discharged() const { return FDischarged; }
  // A discharge position takes any number of objects.
  void SetDischarged(bool Value);
  // The position's flag and its list's flag together.
  bool UpdateHolds() const;
  bool OwnUpdateHolds() const { return FUpdateHolds; }
  void SetUpdateHolds(bool Value) { FUpdateHolds = Value; }
  bool AllowManual() const { return FAllowManual; }
  const T3DCoordinate& ManualMinPos() const { return FManualMinPos; }
  const T3DCoordinate& ManualMaxPos() const { return FManualMaxPos; }
  void SetManualPlacement(bool Allow, const T3DCoordinate& Min, const T3DCoordinate& Max);
  // Manual placement on an axis needs a range wider than 0.001 on it.
  bool AllowManualXpos() const;
  bool AllowManualYpos() const;
  bool AllowManualZpos() const;

  // The position's fields in file order, each number saying what it is: the position and
  // a manual range are places in the ship. A whole-model change places nothing again:
  // the items follow by themselves.
  void Transfer(TNavoFieldTransfer& T);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  TNavoMoveableObjectList* FOwner;
  std::string FDescription;
  T3DCoordinate FPosition;
  bool FAllowMultiple = false;
  bool FUpdateHolds = false;
  bool FDischarged = false;
  bool FAllowManual = false;
  T3DCoordinate FManualMinPos;
  T3DCoordinate FManualMaxPos;
  T3DCoordinate FRotation;
};

class TNavoMoveableObject {
 public:
  explicit TNavoMoveableObject(TNavoMoveableObjectList* Owner) : FOwner(Owner) {}
  TNavoMoveableObject(const TNavoMoveableObject&) = delete;
  TNavoMoveableObject& operator=(const TNavoMoveableObject&) = delete;

  void Clear();
  void Assign(const TNavoMoveableObject& Org);
  // A new object of the same list like this one.
  TNavoMoveableObject* Copy() const;
  // The items carrying the object become plain fixed items of no weight; then the object
  // leaves its list and is freed.
  void Delete();
  // Every load case places the object again where it stands.
  void UpdateLoadCases();

  TNavoMoveableObjectList* Owner() const { return FOwner; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  float Weight() const { return FWeight; }
  // The weight, centre and boundaries keep the rules of a load-case item's: a number
  // outside them is refused (TNavoRefusedValueError), the object unchanged.
  void SetWeight(float Value);
  const T3DCoordinate& COG() const { return FCOG; }
  void SetCOG(const T3DCoordinate& Value);
  float AftBoundary() const { return FAftBoundary; }
  void SetAftBoundary(float Value);
  float ForwardBoundary() const { return FForwardBoundary; }
  void SetForwardBoundary(float Value);
  bool AllowDischarge() const { return FAllowDischarge; }
  void SetAllowDischarge(bool Value) { FAllowDischarge = Value; }
  TNavoMoveableObjectPosition* DefaultPosition() const { return FDefaultPosition; }
  void SetDefaultPosition(TNavoMoveableObjectPosition* Value) { FDefaultPosition = Value; }
  TNavoMoveableObjectType ObjectType() const { return FObjectType; }
  // Another type drops the references it does not use.
  void SetObjectType(TNavoMoveableObjectType Value);
  TNavoTank* Tank() const { return FTank; }
  // A tank takes the object's extent from the tank about its centre of gravity.
  void SetTank(TNavoTank* Value);
  TNavoSubdivisionLayer* SourceLayer() const { return FSourceLayer; }
  void SetSourceLayer(TNavoSubdivisionLayer* Value);
  TNavoSubdivisionLayer* DestinationLayer() const { return FDestinationLayer; }
  // A layer object's source layer as a closed body: its volume and centroid; zeros for
  // other objects and for a layer object without a source layer.
  TNavoMeshProperties LayerProperties() const;
  void SetDestinationLayer(TNavoSubdivisionLayer* Value);
  // Forgets the layer where it is the source or the destination; the type stays.
  bool RemoveLayerReference(const TNavoSubdivisionLayer* Layer);
  // The object's fields in file order, each number saying what it is: the centre's offset
  // from the placing point and the extent about it scale with the ship; a move keeps them.
  void Transfer(TNavoFieldTransfer& T);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  void LayerChanged(TNavoSubdivisionLayer* Value);

  TNavoMoveableObjectList* FOwner;
  std::string FDescription;
  float FWeight = 0.0f;
  T3DCoordinate FCOG;
  float FAftBoundary = 0.0f;
  float FForwardBoundary = 0.0f;
  bool FAllowDischarge = false;
  TNavoMoveableObjectType FObjectType = moPointLoad;
  TNavoMoveableObjectPosition* FDefaultPosition = nullptr;
  TNavoTank* FTank = nullptr;
  TNavoSubdivisionLayer* FSourceLayer = nullptr;
  TNavoSubdivisionLayer* FDestinationLayer = nullptr;
};

class TNavoMoveableObjectList {
 public:
  explicit TNavoMoveableObjectList(TNavoLoadCaseList* Owner) : FOwner(Owner) {}
  ~TNavoMoveableObjectList();
  TNavoMoveableObjectList(const TNavoMoveableObjectList&) = delete;
  TNavoMoveableObjectList& operator=(const TNavoMoveableObjectList&) = delete;

  void Clear();
  TNavoLoadCaseList* Owner() const { return FOwner; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  TNavoWeightGroup* WeightGroup() const { return FWeightGroup; }
  void SetWeightGroup(TNavoWeightGroup* Value) { FWeightGroup = Value; }
  bool UpdateHolds() const { return FUpdateHolds; }
  void SetUpdateHolds(bool Value) { FUpdateHolds = Value; }
  bool PartOfLightShip() const { return FPartOfLightShip; }
  void SetPartOfLightShip(bool Value) { FPartOfLightShip = Value; }

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Null outside the list.
  TNavoMoveableObject* GetObject(int32_t Index) const;
  int32_t IndexOfObject(const TNavoMoveableObject* Object) const;
  int32_t NumberofPositions() const { return static_cast<int32_t>(FPositions.size()); }
  TNavoMoveableObjectPosition* GetPosition(int32_t Index) const;
  int32_t IndexOfPosition(const TNavoMoveableObjectPosition* Position) const;
  // Inserted at Index, or appended when Index is at or beyond the count.
  TNavoMoveableObject* NewObject(int32_t Index);
  TNavoMoveableObjectPosition* NewPosition(int32_t Index);
  // Frees the object or position without asking anyone (the objects' and positions'
  // Delete tell the load cases first).
  void RemoveObject(const TNavoMoveableObject* Object);
  void RemovePosition(const TNavoMoveableObjectPosition* Position);

  // Deletes every object, then leaves the owner's lists, which frees this list.
  void Delete();
  // Places every object that has a default position there in Loadcase.
  void UpdateLoadCase(TNavoLoadCase& Loadcase);
  // Places every object at its default position (none for objects without) in every case.
  void AddToLoadcases();
  // The moveable-object dialog on the list (through the model's host). On OK the load
  // cases follow the edit: each places the objects at their default positions; for a
  // light-ship list only when UpdateLoadCases says yes (the command that edits asks the
  // user), and then every object, also one without a default position. True on OK,
  // false on Cancel. Shows nothing itself.
  bool Edit(const std::function<bool()>& UpdateLoadCases);
  bool RemoveLayerReferences(const TNavoSubdivisionLayer* Layer);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  // Marks the model changed.
  void Changed() const;
  // Notes a reader's repair in the owner's notices.
  void Warn(const std::string& Text) const;

 private:
  TNavoLoadCaseList* FOwner;
  std::string FDescription;
  std::vector<std::unique_ptr<TNavoMoveableObject>> FItems;
  std::vector<std::unique_ptr<TNavoMoveableObjectPosition>> FPositions;
  TNavoWeightGroup* FWeightGroup = nullptr;
  bool FUpdateHolds = false;
  bool FPartOfLightShip = false;
};

// The numbers of a position and of an object with the rules their setters keep, listed
// once: the reader refuses a file that breaks one, naming the field, as the setters
// refuse a typed one.
const std::vector<TNavoCheckedField<TNavoMoveableObjectPosition>>& MoveablePositionCheckedFields();
const std::vector<TNavoCheckedField<TNavoMoveableObject>>& MoveableObjectCheckedFields();

}  // namespace navo

// One line of a loading condition: a fixed weight, the content of tanks, a weight of the
// weight list, the light ship, a crane or A-frame with its hook load, general cargo,
// grain, an open hopper or solid spoil. Whatever its kind, it answers the load case's
// questions: weight, centre (upright and in the current position), extent, free-surface
// moments, description, weight group and error state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "platform/value_types.h"
#include "geometry/units.h"
#include "loading/loading_types.h"
#include "tanks/tank_properties.h"

namespace navo {

class TNavoLightshipFilter;
struct TNavoLightshipData;
class TNavoLoadCase;
class TNavoLoadCraneBase;
class TNavoMoveableObject;
class TNavoMoveableObjectPosition;
class TNavoNotices;
class TNavoViewportInterface;
class TNavoTank;
class TNavoTextOptimizer;
class TNavoWeightGroup;
class TNavoWeightItem;

// The label of a fixed weight in a drawn case: the description, then "(" and the weight
// with its automatic decimals, then " tons.)".
std::string FixedItemLabel(const std::string& Description, float Weight);

class TNavoLoadCaseItem {
 public:
  explicit TNavoLoadCaseItem(TNavoLoadCase* Owner);
  ~TNavoLoadCaseItem();
  TNavoLoadCaseItem(const TNavoLoadCaseItem&) = delete;
  TNavoLoadCaseItem& operator=(const TNavoLoadCaseItem&) = delete;

  void Clear();
  // Copies everything but the hopper state, the remembered spoil normal, the error and
  // the owner.
  void Assign(const TNavoLoadCaseItem& Item);

  TNavoLoadCase* Owner() const { return FOwner; }
  TNavoLoadCaseItemType LoadItemType() const { return FLoadItemType; }
  // A different kind: a fixed item freezes what it showed; sources stay only between tank
  // kinds.
  void SetLoadItemType(TNavoLoadCaseItemType Value);

  // ---- Sources: each makes the object the only source and sets the kind it implies ----
  void AddItem(TNavoTank* Tank);
  void AddItem(TNavoWeightItem* Item);
  void AddItem(TNavoLoadCraneBase* Device);
  // Another tank for a tank kind (items may span several tanks).
  void AddTank(TNavoTank* Tank);
  void ClearSources();
  int32_t NumberOfTanks() const;
  TNavoTank* GetTank(int32_t Index) const;
  int32_t NumberOfWeights() const;
  TNavoWeightItem* GetWeightItem(int32_t Index) const;
  int32_t NumberOfCranes() const;
  TNavoLoadCraneBase* GetCrane(int32_t Index) const;
  TNavoLightshipFilter* LightshipFilter() const;
  void SetLightshipFilter(TNavoLightshipFilter* Value);
  // A reader's repairs: kind and filter set without notices.
  void SetLightshipFilterQuietly(TNavoLightshipFilter* Value) {
    ClearSources();
    FFilter = Value;
  }
  void SetLoadItemTypeQuietly(TNavoLoadCaseItemType Value) { FLoadItemType = Value; }
  // Whether Object is one of the sources.
  bool HasSource(const void* Object) const;
  // Forgets Object wherever it is a source (the object is being deleted).
  void RemoveSource(const void* Object);

  // ---- Values ----
  float Weight();
  // This setter and those of the centre, boundaries, free-surface moment and tank density
  // refuse a number outside the item's rule (load_case_item_rules.h), throwing
  // TNavoRefusedValueError, and the item keeps its own. A tank's content is put right to
  // nothing .. full (engines hand it computed contents).
  void SetWeight(float Value);
  // A tank's content as a user gives it: refused outside kItemTankContentRule, else as
  // SetWeight (above the capacity the tank is full).
  void SetTankContent(float Value);
  // A tank's content in percent of its capacity: refused outside kItemTankFillRule,
  // never cut to full.
  void SetFillPercentage(float Value);
  T3DCoordinate UprightCOG();
  // The centre in the load case's current heel and trim.
  T3DCoordinate CentreOfGravity();
  void SetCentreOfGravity(const T3DCoordinate& Value);
  const T3DCoordinate& OwnCentreOfGravity() const { return FCentreOfGravity; }
  // The own (wanted) weight, and its restoring without the setter's side effects: what
  // a computation that changes weights for a while puts back.
  float OwnWeight() const { return FWeight; }
  void RestoreOwnWeight(float Value);
  // A weight held for the time of a computation and its return, as RestoreOwnWeight; a
  // tank's fullness follows the weight held.
  void HoldOwnWeight(float Value);
  // Puts back the weight a computation held, and with it the fullness it had before.
  void PutBackOwnWeight(float Value);
  float AftBoundary();
  float ForwardBoundary();
  // The own values as kept and written, whatever the kind derives from its sources.
  float OwnAftBoundary() const { return FAftBoundary; }
  float OwnForwardBoundary() const { return FForwardBoundary; }
  float OwnFSM() const { return FFSM; }
  void SetAftBoundary(float Value);
  void SetForwardBoundary(float Value);
  void SetData(const T3DCoordinate& CentreOfGravity, float Aft, float Forw);
  std::string Description() const;
  void SetDescription(const std::string& Value);
  const std::string& OwnDescription() const { return FDescription; }
  TNavoWeightGroup* WeightGroup();
  void SetWeightGroup(TNavoWeightGroup* Value);
  float FSM_Fixed() const;
  void SetFSM_Fixed(float Value);
  float TankDensity() const { return FTankDensity; }
  // Keeps the volume of the content: the weight follows the density.
  void SetTankDensity(float Value);
  TNavoLoadCaseFSCMode FreeSurfaceMode() const { return FFreeSurfaceMode; }
  void SetFreeSurfaceMode(TNavoLoadCaseFSCMode Value);
  bool Locked() const;
  void SetLocked(bool Value);
  bool OwnLocked() const { return FLocked; }
  bool Error();

  // ---- Tank content (load_case_item_tanks.cpp) ----
  // The user filled the tank to its capacity: it stays full whatever its capacity
  // becomes (a precision change, a rebuild of its tanks, a file read into a model whose
  // tanks hold more), and an empty one stays empty. The item's record keeps it.
  bool FilledFull() const { return FFullness == TTankFullness::Full; }
  // After a file that does not keep the filling is read (one of an earlier version), the
  // content is compared with the capacity once, at the tanks as they are: before anything
  // changes that capacity (the model's precision) it is done here. Nothing for an item
  // whose filling is known or that is no tank.
  void DecideFullness();
  // Whether only a record that keeps the fullness tells this item as it is: a tank filled
  // full (a reader of an earlier record compares the weight with its own capacity), or
  // one whose content reaches its capacity without being filled full.
  bool NeedsStoredFullness() const;
  bool TankCalculated() const;
  void SetTankCalculated(bool Value);
  TNavoTankProperties TankProperties();
  const TNavoTankProperties& UprightTankproperties() const { return FUprightProperties; }
  const TNavoTankProperties& HopperProperties() const { return FHopperProperties; }
  void SetHopperProperties(const TNavoTankProperties& Value) { FHopperProperties = Value; }
  float MaxTankVolume() const;
  // The tanks full at the item's density.
  float MaxTankWeight() const;
  bool ContainsOpenTanks() const;
  bool ContainsOverflows() const;
  bool IsHopper() const;
  bool IsSpilling() const;
  bool IgnoreFSM();
  float FSM_GM();
  float FSM_Curve();
  void CalculateTankProperties();
  void CalculateFreeSurfaceMoment(const T3DPlane& Plane);

  // ---- Crane kinds ----
  bool CraneCalculated() const;
  void SetCraneCalculated(bool Value);
  const TNavoCraneProperties& CraneProperties() const { return FCraneProperties; }
  // Weight and centre of the crane in the item's pose, the point where the hook load
  // acts and the item's extent; the device is left in the pose it had.
  void CalculateCraneProperties();

  // ---- Pose of crane kinds (crane_item.cpp): each setter moves a lifted object with
  // the hook ----
  float SlewingAngle() const { return FCraneProperties.SlewingAngle; }
  void SetSlewingAngle(float Value);
  float ToppingAngle() const { return FCraneProperties.ToppingAngle; }
  void SetToppingAngle(float Value);
  float RunningLength() const { return FCraneProperties.RunningLength; }
  void SetRunningLength(float Value);
  // The crane's reach in the item's pose; setting it solves the topping angle.
  float Reach();
  void SetReach(float Value);
  // An A-frame item keeps its rotation (0 at the lower limit) and extension.
  float AFrameRotationAngle() const { return FCraneProperties.SlewingAngle; }
  void SetAFrameRotationAngle(float Value);
  float AFrameExtension() const { return FCraneProperties.ToppingAngle; }
  void SetAFrameExtension(float Value);
  bool RotateWithCrane() const { return FCraneProperties.RotateWithCrane; }
  void SetRotateWithCrane(bool Value);
  TNavoHookedCargo* GeneralCargoObject() const { return FCraneProperties.GeneralCargoObject; }
  // Hangs Value on the hook (posing the device over its first attach point) and shares
  // its weight among the items lifting it; null sets the object down.
  void SetGeneralCargoObject(TNavoHookedCargo* Value);
  // The hook in the item's pose: the hook point lowered by the running length.
  T3DCoordinate HookPosition();
  // Checks and adjusts a new pose of a crane lifting with a partner crane: the partner
  // follows so that both hooks meet; false when the lift cannot follow.
  bool ValidCranePosition(float& NewSlewingAngle, float& NewToppingAngle, float& NewRunningLength);
  // The device's stowed pose, an empty hook and no hook load.
  void SetStowedPosition();
  // A whole-model change stored the item's numbers: its tanks' and devices' figures are
  // worked out again.
  void FollowedWholeModel();

  // Widens Min..Max by the box the item occupies in the case's scene
  // (load_case_item_extents.cpp): tanks by their mesh vertices, cranes and A-frames by
  // their geometry in the item's pose, other kinds by their centre; in the floating
  // position when the case is solved with an equilibrium. Shared devices are left as
  // they were found.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // Draws the item into a 3D viewport as the list's display settings ask
  // (load_case_item_drawing.cpp), in the floating position when the case is solved with
  // an equilibrium. Tanks and devices lent a transformation, a pose or an active flag get
  // theirs back, and the model's changed mark is as it was. The labels go to Labels,
  // to be placed apart from the other items' labels, or are written at once without it.
  void Draw(TNavoViewportInterface& Viewport, TNavoTextOptimizer* Labels = nullptr);

  // ---- Moveable objects (load_case_item_objects.cpp): the load case places them ----
  TNavoMoveableObject* MoveableObject() const { return FObject; }
  TNavoMoveableObjectPosition* MoveableObjectPosition() const { return FObjectPosition; }
  // A fixed item with both an object and a position.
  bool IsMoveableObject() const;
  // Whether the item places an object of a list that is part of the light ship: its
  // weight belongs to the light ship, and the case's sums leave the item out.
  bool PlacesLightShipObject() const;
  // The placement the load case gives the item (kind fixed, the object's description).
  void SetMoveableObject(TNavoMoveableObject* Object, TNavoMoveableObjectPosition* Position);
  // Forgets the object and the position; the item keeps what it weighs and where.
  void RemoveMoveableObjectData();
  // The object is being deleted: no object or position, no weight, centre at the origin,
  // no extent, unlocked.
  void ResetMoveableObject();
  // The lift of a tank object stacked on others (only Z is used).
  const T3DCoordinate& AdditionalShift() const { return FAdditionalShift; }
  void SetAdditionalShift(const T3DCoordinate& Value) { FAdditionalShift = Value; }
  // A new centre for an object at a position that allows manual placement: the axes that
  // allow it take the value within the range, and the case places the object again.
  // False for other items.
  bool PlaceManually(const T3DCoordinate& Value);
  // The centre the placement gives the item, stored without re-placing it.
  void PlaceCentre(const T3DCoordinate& Value);
  // A point of the object's geometry at its default location, moved to where the object
  // stands in this case; TransformObjectPoint also turns it into the case's heel and trim.
  T3DCoordinate PlaceObjectPoint(const T3DCoordinate& P) const;
  T3DCoordinate TransformObjectPoint(const T3DCoordinate& P) const;

  // ---- Model file (load_case_item_record.cpp) ----
  void LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The item's fields in file order, each number saying what it is. Fixed weights and
  // general cargo are placed by their own centre and extent; the other kinds take theirs
  // from their sources. The lengths of a device's pose (the wire paid out, an A-frame's
  // extension) are the device's own; its angles follow nothing.
  void Transfer(TNavoFieldTransfer& T, bool ImportLoadCase);

 private:
  friend class TNavoLoadCaseItemTankSearch;
  void Changed() const;
  void Invalidate() const;
  void EnsureTanks();
  void EnsureCrane();
  // The light ship this item stands for: its filter's weight items, and the case's own
  // members when this is the item that takes them.
  TNavoLightshipData LightShipData() const;
  // The device set to a pose of this item without notices (the caller keeps the old one).
  void PoseDevice(float First, float Second, float Running) const;
  T3DCoordinate HookAt(float First, float Second, float Running) const;
  T3DCoordinate MastTopAt(float First, float Second, float Running) const;
  // Moves a lifted object by the hook's displacement; with Turn also about the vertical
  // through the new hook by that angle.
  void MoveLiftedObject(const T3DCoordinate& OldHook, const T3DCoordinate& NewHook, float Turn);
  // A crane item's new pose, checked for a lift shared with a partner; the object on the
  // hook follows. False when the check refuses the pose.
  bool MoveCraneTo(float Slewing, float Topping, float Running);
  // An A-frame item's new rotation and extension, as the frame limits them.
  void ChangeAFramePose(float Rotation, float Extension);
  // The crane-kind items of the case lifting Object.
  std::vector<TNavoLoadCaseItem*> LiftingItems(const TNavoHookedCargo* Object) const;
  // The group the sources give (the own one for kinds without).
  TNavoWeightGroup* DerivedWeightGroup() const;
  void JoinGroup(TNavoWeightGroup* Group);
  void LeaveGroup();
  float WeightOfVolumeHere(float Volume, float Density) const;
  // The tank's free-surface moment for Plane (or its largest) at the item's density.
  float TankFreeSurfaceMoment(TNavoTank& Tank, const T3DPlane* Plane) const;
  bool MaxModes() const { return FFreeSurfaceMode == fmMax || FFreeSurfaceMode == fmMaxAlways; }

  TNavoLoadCase* FOwner;
  std::string FDescription;
  T3DCoordinate FCentreOfGravity;
  float FWeight = 0.0f;
  // Whether a tank item's content is its capacity, kept in the item's record (the stored
  // byte is the ordinal); undecided after a file that does not keep it is read, until it
  // is first compared with the capacity the weight was saved at.
  enum class TTankFullness : uint8_t { Undecided = 0, Full = 1, NotFull = 2 };
  static constexpr int32_t kLastTankFullness = 2;
  TTankFullness FFullness = TTankFullness::Undecided;
  // The fullness before a computation first held another weight; put back with the weight.
  std::optional<TTankFullness> FFullnessBeforeHold;
  // The tanks hold all of their capacity, found by the last content search: the item is
  // filled full, or its own content reaches the capacity the tanks have now. The content
  // itself stays as it is, so a capacity that shrinks and grows back (a precision there
  // and back, a scale and its inverse) gives the loading back.
  bool FHoldsCapacity = false;
  // The weight a record keeps: a tank filled full holds the capacity its tanks have when
  // it is written, whatever the last search found, so that a file never depends on when
  // the case was last solved and a reader of a version without the fullness finds it full.
  float StoredWeight() const;
  // Full when Weight reaches the tanks' capacity Capacity (a positive one), within a
  // share of it: the same in every unit and for every size of tank.
  static TTankFullness FullnessOf(double Weight, double Capacity);
  // The fullness a record keeps: a tank kind's own, undecided for other kinds
  // (load_case_item_record.cpp).
  TTankFullness StoredFullness() const;
  // Reads the stored fullness; a value no build writes is read as undecided, with a notice.
  void LoadFullness(TNavoFileBuffer& Source, TNavoNotices* Notices);
  void TransferPose(TNavoFieldTransfer& T);
  // The tanks, weight item, light-ship definition or device the item is made from, as
  // positions in their lists.
  void SaveSources(TNavoFileBuffer& Destination) const;
  void LoadSources(TNavoFileBuffer& Source);
  void TransferObjectPlace(TNavoFieldTransfer& T, bool ImportLoadCase);
  float FFSM = 0.0f;
  float FTankDensity = 1.0f;
  TNavoLoadCaseItemType FLoadItemType = ltFixed;
  TNavoLoadCaseFSCMode FFreeSurfaceMode = fmNormal;
  TNavoTankProperties FUprightProperties;
  TNavoTankProperties FTankProperties;
  TNavoTankProperties FHopperProperties;
  T3DCoordinate FZeroDegreeSpoilNormal;
  TNavoCraneProperties FCraneProperties;
  float FAftBoundary = 0.0f;
  float FForwardBoundary = 0.0f;
  bool FError = false;
  // The sources, of the one class the kind takes.
  std::vector<TNavoTank*> FTanks;
  TNavoWeightItem* FWeightItem = nullptr;
  TNavoLightshipFilter* FFilter = nullptr;
  TNavoLoadCraneBase* FDevice = nullptr;
  TNavoWeightGroup* FWeightGroup = nullptr;
  bool FLocked = false;
  TNavoMoveableObject* FObject = nullptr;
  TNavoMoveableObjectPosition* FObjectPosition = nullptr;
  T3DCoordinate FAdditionalShift;
};

}  // namespace navo

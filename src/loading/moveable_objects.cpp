/*
 * Keeps a list of moveable objects and the positions they can stand at, and carries changes to
 * them into the load cases of the list's owner. The list owns objects and positions, while load
 * case items, and objects with a default position, only point at them. Deleting one therefore
 * clears those pointers first and erases it from the list last. Changes that move an object first
 * gather what has to be placed and then place it, because placing replaces the items being walked.
 * The cases are reached through the list's owner, so a list without one changes no case.
 */
#include "loading/moveable_objects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/owned_list.h"
#include "geometry/coordinates.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Manual placement on one axis: a range of more than a millimetre.
bool MoveableManualAxis(bool Allowed, float Min, float Max) { return Allowed && Max - Min > 0.001f; }

// Puts Item at Index, or at the end when Index is negative or not below the size. In a list of
// three, 1 makes it the second element, while -1 and 3 append it.
template <class T>
T* MoveableInsert(std::vector<std::unique_ptr<T>>& List, int32_t Index, std::unique_ptr<T> Item) {
  // The raw pointer is taken first because Item is empty after the move. It stays valid when the
  // vector grows, as only the unique_ptr moves.
  T* result = Item.get();
  if (Index < 0 || Index >= static_cast<int32_t>(List.size()))
    List.push_back(std::move(Item));
  else
    List.insert(List.begin() + Index, std::move(Item));
  return result;
}

// Every item of every case of the list's owner that refers to a moveable object (items
// of other kinds included, so that none keeps a freed object).
template <class Visit>
void ForEachPlacingItem(const TNavoMoveableObjectList* List, Visit Fn) {
  // Fn must not add or remove items, since that would shift the indexes walked here. Callers that
  // place objects collect them in Fn and call PlaceAgain afterwards.
  if (List == nullptr || List->Owner() == nullptr) return;
  TNavoLoadCaseList& cases = *List->Owner();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase* lc = cases.GetLoadCase(c);
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      if (item->MoveableObject() != nullptr) Fn(*lc, *item);
    }
  }
}

// Pairs of object and position to place again, gathered before placing: placing deletes
// and makes items.
using TMoveablePlacements = std::vector<std::pair<TNavoLoadCase*, std::pair<TNavoMoveableObject*, TNavoMoveableObjectPosition*>>>;

void PlaceAgain(const TMoveablePlacements& Placements) {
  // The entries hold the case, object and position but no item, so they stay valid while placing
  // replaces items.
  for (const auto& [lc, placement] : Placements) lc->UpdateObjectPosition(placement.first, placement.second);
}

}  // namespace

// ---- Positions ----

void TNavoMoveableObjectPosition::Clear() {
  // The fields are set directly: no rule is checked and no case is placed again.
  FDescription.clear();
  FPosition = FRotation = FManualMinPos = FManualMaxPos = ZeroPoint;
  FAllowMultiple = FUpdateHolds = FDischarged = FAllowManual = false;
}

void TNavoMoveableObjectPosition::Assign(const TNavoMoveableObjectPosition& Position) {
  FDescription = Position.FDescription;
  FPosition = Position.FPosition;
  FAllowMultiple = Position.FAllowMultiple;
  FRotation = Position.FRotation;
  FUpdateHolds = Position.FUpdateHolds;
  FDischarged = Position.FDischarged;
}

void TNavoMoveableObjectPosition::Delete() {
  // Without an owner there is no list to leave and no case to search.
  if (FOwner == nullptr) return;
  // Nothing may keep pointing at a freed position: objects lose it as their default,
  // items standing here become plain fixed items where they stand.
  for (int32_t i = 0; i < FOwner->Count(); ++i)
    if (FOwner->GetObject(i)->DefaultPosition() == this) FOwner->GetObject(i)->SetDefaultPosition(nullptr);
  ForEachPlacingItem(FOwner, [this](TNavoLoadCase&, TNavoLoadCaseItem& Item) {
    if (Item.MoveableObjectPosition() == this) Item.RemoveMoveableObjectData();
  });
  // Changed has to come before RemovePosition. Erasing destroys this object, and FOwner could not
  // be read from it afterwards.
  FOwner->Changed();
  FOwner->RemovePosition(this);
}

void TNavoMoveableObjectPosition::SetPosition(const T3DCoordinate& Value) {
  // All three axes are checked before the value is stored, each against the rule that
  // MoveablePositionCheckedFields lists for it.
  for (int k = 0; k < 3; ++k) RefuseUnlessAccepted(kMoveablePositionRules[k], k == 0 ? Value.X : k == 1 ? Value.Y : Value.Z);
  FPosition = Value;
  TMoveablePlacements again;
  ForEachPlacingItem(FOwner, [&](TNavoLoadCase& Case, TNavoLoadCaseItem& Item) {
    // The visit also reaches items of other kinds that still hold an object, so the kind is
    // checked too. Several objects may stand at one position, and each is placed again.
    if (Item.IsMoveableObject() && Item.MoveableObjectPosition() == this)
      again.push_back({&Case, {Item.MoveableObject(), this}});
  });
  // Placing starts only after the walk over the cases has finished.
  PlaceAgain(again);
}

void TNavoMoveableObjectPosition::SetRotation(const T3DCoordinate& Value) {
  for (int k = 0; k < 3; ++k) RefuseUnlessAccepted(kMoveableRotationRules[k], k == 0 ? Value.X : k == 1 ? Value.Y : Value.Z);
  FRotation = Value;
}

// A discharge position takes more than one object, so switching it on also allows multiple.
// Switching it off leaves that permission as it is: true followed by false ends with
// FAllowMultiple still true.
void TNavoMoveableObjectPosition::SetDischarged(bool Value) {
  FDischarged = Value;
  if (Value) FAllowMultiple = true;
}

// The position's own flag counts only while its list updates holds as well; a position without a
// list answers false.
bool TNavoMoveableObjectPosition::UpdateHolds() const {
  return FUpdateHolds && FOwner != nullptr && FOwner->UpdateHolds();
}

// The limits are stored as given, neither ordered nor checked. An axis whose minimum lies above
// its maximum has a negative range and so counts as fixed.
void TNavoMoveableObjectPosition::SetManualPlacement(bool Allow, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  FAllowManual = Allow;
  FManualMinPos = Min;
  FManualMaxPos = Max;
}

// Limits of 10 and 12.5 leave a range of 2.5 and free the axis. Equal limits fix it even when
// manual placement is allowed, so one object can be free on some axes only.
bool TNavoMoveableObjectPosition::AllowManualXpos() const {
  return MoveableManualAxis(FAllowManual, FManualMinPos.X, FManualMaxPos.X);
}
bool TNavoMoveableObjectPosition::AllowManualYpos() const {
  return MoveableManualAxis(FAllowManual, FManualMinPos.Y, FManualMaxPos.Y);
}
bool TNavoMoveableObjectPosition::AllowManualZpos() const {
  return MoveableManualAxis(FAllowManual, FManualMinPos.Z, FManualMaxPos.Z);
}

// ---- Objects ----

void TNavoMoveableObject::Clear() {
  // Tank, layers and default position are only let go, as the object does not own them.
  FDescription.clear();
  FWeight = 0.0f;
  FCOG = ZeroPoint;
  FAftBoundary = FForwardBoundary = 0.0f;
  FAllowDischarge = false;
  FDefaultPosition = nullptr;
  FObjectType = moPointLoad;
  FTank = nullptr;
  FSourceLayer = FDestinationLayer = nullptr;
}

// The pointers are copied as they are, so both objects then refer to the same tank, layers and
// default position. FOwner is left alone: the object stays in its own list. No case is placed
// again.
void TNavoMoveableObject::Assign(const TNavoMoveableObject& Org) {
  FDescription = Org.FDescription;
  FWeight = Org.FWeight;
  FCOG = Org.FCOG;
  FAftBoundary = Org.FAftBoundary;
  FForwardBoundary = Org.FForwardBoundary;
  FAllowDischarge = Org.FAllowDischarge;
  FDefaultPosition = Org.FDefaultPosition;
  FObjectType = Org.FObjectType;
  FTank = Org.FTank;
  FSourceLayer = Org.FSourceLayer;
  FDestinationLayer = Org.FDestinationLayer;
}

TNavoMoveableObject* TNavoMoveableObject::Copy() const {
  // The copy goes to the end of the same list, so an object without a list cannot be copied.
  // Assign stores without placing, and the copy stands in no case until something places it.
  if (FOwner == nullptr) return nullptr;
  TNavoMoveableObject* result = FOwner->NewObject(FOwner->Count());
  result->Assign(*this);
  return result;
}

void TNavoMoveableObject::Delete() {
  // Items of every kind are reset here, not only those placed as moveable objects, because any
  // pointer left behind would outlive the object.
  ForEachPlacingItem(FOwner, [this](TNavoLoadCase&, TNavoLoadCaseItem& Item) {
    if (Item.MoveableObject() == this) Item.ResetMoveableObject();
  });
  // This frees the object, so it has to stay the last statement.
  if (FOwner != nullptr) FOwner->RemoveObject(this);
}

// Only cases where the object already stands are touched, and there it keeps its position.
// Changing an object does not bring it into further cases.
void TNavoMoveableObject::UpdateLoadCases() {
  TMoveablePlacements again;
  ForEachPlacingItem(FOwner, [&](TNavoLoadCase& Case, TNavoLoadCaseItem& Item) {
    if (Item.MoveableObject() != this || !Item.IsMoveableObject()) return;
    // One placing per case: placing removes the object's other items there.
    const bool listed = std::any_of(again.begin(), again.end(), [&](const auto& p) { return p.first == &Case; });
    // With two items of this object in one case, the first one met gives the position and the
    // second adds nothing.
    if (!listed) again.push_back({&Case, {this, Item.MoveableObjectPosition()}});
  });
  PlaceAgain(again);
}

void TNavoMoveableObject::SetWeight(float Value) {
  RefuseUnlessAccepted(kItemWeightRule, Value);
  FWeight = Value;
}

void TNavoMoveableObject::SetCOG(const T3DCoordinate& Value) {
  // The check comes before the store, and the cases are placed again last so that they see the new
  // centre.
  RefuseUnacceptedCentre(Value);
  FCOG = Value;
  UpdateLoadCases();
}

void TNavoMoveableObject::SetAftBoundary(float Value) {
  // The boundary setters keep the same order: check, store, then place again with the new value.
  RefuseUnlessAccepted(kItemAftBoundaryRule, Value);
  FAftBoundary = Value;
  UpdateLoadCases();
}

void TNavoMoveableObject::SetForwardBoundary(float Value) {
  RefuseUnlessAccepted(kItemForwardBoundaryRule, Value);
  FForwardBoundary = Value;
  UpdateLoadCases();
}

void TNavoMoveableObject::SetObjectType(TNavoMoveableObjectType Value) {
  FObjectType = Value;
  // References that do not fit the new type are dropped before the cases are updated. Going from
  // moTank to moLayer clears the tank and keeps the layers; going to moPointLoad clears all three.
  if (Value != moTank) FTank = nullptr;
  if (Value != moLayer) FSourceLayer = FDestinationLayer = nullptr;
  UpdateLoadCases();
}

TNavoMeshProperties TNavoMoveableObject::LayerProperties() const {
  TNavoMeshProperties props;
  // Only the source layer is measured. Any other object returns the properties as they were
  // constructed.
  if (FObjectType == moLayer && FSourceLayer != nullptr) LayerVolumeAndCentroid(*FSourceLayer, props);
  return props;
}

void TNavoMoveableObject::SetTank(TNavoTank* Value) {
  FTank = Value;
  if (Value != nullptr) {
    // The centre goes to zero because the boundaries below are measured from the tank's own centre
    // of gravity.
    FCOG = ZeroPoint;
    const float cogX = Value->GetCentreOfGravity().X;
    // A tank reaching from 20 to 32 with its centre at 25 gives -5 aft and +7 forward.
    FAftBoundary = Value->GetMin().X - cogX;
    FForwardBoundary = Value->GetMax().X - cogX;
    // An object that is already of the layer kind stays one when it is given a tank.
    if (FObjectType != moLayer) FObjectType = moTank;
  } else {
    FObjectType = moPointLoad;
  }
  UpdateLoadCases();
}

// The shared end of both layer setters. They store the layer before calling, because the cases are
// placed again from here and have to find it set.
void TNavoMoveableObject::LayerChanged(TNavoSubdivisionLayer* Value) {
  if (Value != nullptr) {
    FCOG = ZeroPoint;
    FObjectType = moLayer;
  } else {
    FObjectType = moPointLoad;
  }
  UpdateLoadCases();
}

void TNavoMoveableObject::SetSourceLayer(TNavoSubdivisionLayer* Value) {
  FSourceLayer = Value;
  LayerChanged(Value);
}

void TNavoMoveableObject::SetDestinationLayer(TNavoSubdivisionLayer* Value) {
  FDestinationLayer = Value;
  LayerChanged(Value);
}

// Only the pointers are dropped; the type stays and no case is placed again. A layer used as both
// source and destination is removed from both. The null test keeps an empty field from being
// reported as removed.
bool TNavoMoveableObject::RemoveLayerReference(const TNavoSubdivisionLayer* Layer) {
  bool removed = false;
  if (Layer != nullptr && FSourceLayer == Layer) {
    FSourceLayer = nullptr;
    removed = true;
  }
  if (Layer != nullptr && FDestinationLayer == Layer) {
    FDestinationLayer = nullptr;
    removed = true;
  }
  return removed;
}

// ---- Lists ----

TNavoMoveableObjectList::~TNavoMoveableObjectList() { Clear(); }

// Unlike Delete, this frees objects and positions without visiting the cases, so no item may still
// refer to them when it is called.
void TNavoMoveableObjectList::Clear() {
  FItems.clear();
  FPositions.clear();
  FDescription.clear();
  FWeightGroup = nullptr;
  FUpdateHolds = FPartOfLightShip = false;
}

TNavoMoveableObject* TNavoMoveableObjectList::GetObject(int32_t Index) const { return OwnedAt(FItems, Index); }
int32_t TNavoMoveableObjectList::IndexOfObject(const TNavoMoveableObject* Object) const {
  return OwnedIndexOf(FItems, Object);
}
TNavoMoveableObjectPosition* TNavoMoveableObjectList::GetPosition(int32_t Index) const {
  return OwnedAt(FPositions, Index);
}
int32_t TNavoMoveableObjectList::IndexOfPosition(const TNavoMoveableObjectPosition* Position) const {
  return OwnedIndexOf(FPositions, Position);
}

// The list owns the new object and the caller gets a plain pointer, valid until the object is
// removed.
TNavoMoveableObject* TNavoMoveableObjectList::NewObject(int32_t Index) {
  TNavoMoveableObject* result = MoveableInsert(FItems, Index, std::make_unique<TNavoMoveableObject>(this));
  Changed();
  return result;
}

TNavoMoveableObjectPosition* TNavoMoveableObjectList::NewPosition(int32_t Index) {
  TNavoMoveableObjectPosition* result =
      MoveableInsert(FPositions, Index, std::make_unique<TNavoMoveableObjectPosition>(this));
  Changed();
  return result;
}

// The plain erase, used as the last step of the object's own Delete. Calling it alone would skip
// the clearing of the items that refer to the object.
void TNavoMoveableObjectList::RemoveObject(const TNavoMoveableObject* Object) { OwnedErase(FItems, Object); }
void TNavoMoveableObjectList::RemovePosition(const TNavoMoveableObjectPosition* Position) {
  OwnedErase(FPositions, Position);
}

// Each object's Delete erases it from FItems, which is what ends the loop. Going through Delete
// rather than clearing the vector also resets the items in the cases.
void TNavoMoveableObjectList::Delete() {
  while (!FItems.empty()) FItems.back()->Delete();
  Changed();
  // The owner is told last because this call hands the list itself over for deletion.
  if (FOwner != nullptr) FOwner->DeleteObjectList(this);
}

// Objects without a default position are passed over and stay as the case has them.
void TNavoMoveableObjectList::UpdateLoadCase(TNavoLoadCase& Loadcase) {
  for (const auto& object : FItems)
    if (object->DefaultPosition() != nullptr) Loadcase.UpdateObjectPosition(object.get(), object->DefaultPosition());
}

void TNavoMoveableObjectList::AddToLoadcases() {
  if (FOwner == nullptr) return;
  for (int32_t c = 0; c < FOwner->NumberOfLoadCases(); ++c)
    for (const auto& object : FItems) FOwner->GetLoadCase(c)->UpdateObjectPosition(object.get(), object->DefaultPosition());
}

bool TNavoMoveableObjectList::Edit(const std::function<bool()>& UpdateLoadCases) {
  // Without an owner there is no host to show the dialog, which counts as a cancel.
  if (FOwner == nullptr || !FOwner->Host().EditMoveableObjectList(*this)) return false;
  // A list outside the light ship is put back to its default positions in every case without
  // asking.
  if (!FPartOfLightShip) {
    for (int32_t c = 0; c < FOwner->NumberOfLoadCases(); ++c) UpdateLoadCase(*FOwner->GetLoadCase(c));
    return true;
  }
  // Putting every light-ship object back at its default position in every case undoes
  // what each case chose, so the user is asked first.
  if (UpdateLoadCases && UpdateLoadCases()) AddToLoadcases();
  // True also when the user declines the update or no question was supplied, since the list itself
  // was edited.
  return true;
}

bool TNavoMoveableObjectList::RemoveLayerReferences(const TNavoSubdivisionLayer* Layer) {
  bool removed = false;
  // The call stands left of the || so that it runs for every object. The other way round,
  // evaluation would stop after the first hit and later objects would keep the layer.
  for (const auto& object : FItems) removed = object->RemoveLayerReference(Layer) || removed;
  return removed;
}

void TNavoMoveableObjectList::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

// A list without an owner has nowhere to put the notice, and the text is dropped.
void TNavoMoveableObjectList::Warn(const std::string& Text) const {
  if (FOwner != nullptr) FOwner->Notices().Add(Text, TNavoNoticeKind::Warning);
}

// Pairs each coordinate with the rule its setter applies, so that stored values can be checked
// against the same limits without going through the setters. The table is built on the first call
// and kept, so the reference stays valid.
const std::vector<TNavoCheckedField<TNavoMoveableObjectPosition>>& MoveablePositionCheckedFields() {
  using P = TNavoMoveableObjectPosition;
  static const std::vector<TNavoCheckedField<P>> fields = {
      {kMoveablePositionRules[0], [](const P& Pos) { return double(Pos.Position().X); }},
      {kMoveablePositionRules[1], [](const P& Pos) { return double(Pos.Position().Y); }},
      {kMoveablePositionRules[2], [](const P& Pos) { return double(Pos.Position().Z); }},
      {kMoveableRotationRules[0], [](const P& Pos) { return double(Pos.Rotation().X); }},
      {kMoveableRotationRules[1], [](const P& Pos) { return double(Pos.Rotation().Y); }},
      {kMoveableRotationRules[2], [](const P& Pos) { return double(Pos.Rotation().Z); }}};
  return fields;
}

// The same kind of table for objects. Weight and boundaries use the very rules of their setters,
// and the getters widen each float to double for the check.
const std::vector<TNavoCheckedField<TNavoMoveableObject>>& MoveableObjectCheckedFields() {
  using O = TNavoMoveableObject;
  static const std::vector<TNavoCheckedField<O>> fields = {
      {kItemWeightRule, [](const O& Obj) { return double(Obj.Weight()); }},
      {kItemCentreRules[0], [](const O& Obj) { return double(Obj.COG().X); }},
      {kItemCentreRules[1], [](const O& Obj) { return double(Obj.COG().Y); }},
      {kItemCentreRules[2], [](const O& Obj) { return double(Obj.COG().Z); }},
      {kItemAftBoundaryRule, [](const O& Obj) { return double(Obj.AftBoundary()); }},
      {kItemForwardBoundaryRule, [](const O& Obj) { return double(Obj.ForwardBoundary()); }}};
  return fields;
}

}  // namespace navo

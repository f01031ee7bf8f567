// Moveable objects standing at their positions in a load case: one fixed item per object,
// and the objects sharing a position stacked heaviest first, tanks lifting the rest.
#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/cargo_holds.h"
#include "loading/default_weight_group.h"
#include "loading/load_case_cargo.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/tank_vertices.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// The box of a placed object: its tank's compartment meshes moved with the item (and
// turned into the case's heel and trim), or for other objects its X extent about the
// item's centre.
void PlacedObjectExtent(const TNavoLoadCaseItem& Item, T3DCoordinate& Min, T3DCoordinate& Max) {
  const T3DCoordinate centre = Item.OwnCentreOfGravity();
  const TNavoMoveableObject* object = Item.MoveableObject();
  TNavoTank* tank = object != nullptr ? object->Tank() : nullptr;
  bool first = true;
  if (tank != nullptr) {
    ForEachTankVertex(*tank, [&](const T3DCoordinate& Vertex) {
      const T3DCoordinate p = Item.TransformObjectPoint(Vertex);
      if (first) {
        Min = Max = p;
        first = false;
      } else {
        GrowExtents(p, Min, Max);
      }
    });
  }
  if (!first) return;
  const float aft = object != nullptr ? object->AftBoundary() : 0.0f;
  const float forward = object != nullptr ? object->ForwardBoundary() : 0.0f;
  Min = {centre.X + aft, centre.Y, centre.Z};
  Max = {centre.X + forward, centre.Y, centre.Z};
}

void TakeObjectXExtent(TNavoLoadCaseItem& Item) {
  T3DCoordinate lo, hi;
  PlacedObjectExtent(Item, lo, hi);
  Item.SetAftBoundary(lo.X);
  Item.SetForwardBoundary(hi.X);
}

// The items standing at Pos, heaviest first (an exchange sort, as the order of equal
// weights must be the same on every run), stacked from the position upwards. Objects
// placed by hand keep their centre.
void StackAt(std::vector<TNavoLoadCaseItem*> Stack, const TNavoMoveableObjectPosition& Pos) {
  for (size_t i = 0; i < Stack.size(); ++i)
    for (size_t j = i + 1; j < Stack.size(); ++j)
      if (Stack[j]->Weight() > Stack[i]->Weight()) std::swap(Stack[i], Stack[j]);
  float lift = 0.0f;
  for (TNavoLoadCaseItem* item : Stack) {
    const TNavoMoveableObject* object = item->MoveableObject();
    // An object off the ship stays at the zero point and lifts nothing.
    if (Pos.Discharged() && object->AllowDischarge()) continue;
    if (!Pos.AllowManual()) {
      T3DCoordinate centre = VectorSum(object->COG(), Pos.Position());
      centre.Z += lift;
      item->PlaceCentre(centre);
    }
    if (object->ObjectType() == moTank && object->Tank() != nullptr) {
      item->SetAdditionalShift({0.0f, 0.0f, lift});
      T3DCoordinate lo, hi;
      PlacedObjectExtent(*item, lo, hi);
      lift += hi.Z - lo.Z;
    }
  }
}

// A layer object moves its hull layer: at its default position the source layer shows,
// elsewhere a copy of it, turned by the position's angles about the default position and
// moved with it, stands in the destination layer and the source is hidden. The item
// spans the layer that shows. Returns the layer left hidden (none when nothing moved).
TNavoSubdivisionLayer* MoveObjectLayer(TNavoLoadCaseItem& Item, const TNavoMoveableObject& Obj,
                                       const TNavoMoveableObjectPosition& Pos) {
  TNavoSubdivisionLayer* source = Obj.SourceLayer();
  TNavoSubdivisionLayer* destination = Obj.DestinationLayer();
  const TNavoMoveableObjectPosition* home = Obj.DefaultPosition();
  if (Obj.ObjectType() != moLayer || source == nullptr || destination == nullptr || home == nullptr ||
      source == destination || source->Owner() == nullptr || destination->Owner() != source->Owner())
    return nullptr;
  destination->DeleteGeometryWithoutSurfaceUpdate();
  const bool atHome = &Pos == home;
  if (!atHome)
    source->CopyGeometryWithoutSurfaceUpdate(destination, home->Position(),
                                             VectorDifference(Pos.Position(), home->Position()), Pos.Rotation());
  source->SetVisible(atHome);
  source->SetShowInLoadCase(atHome);
  destination->RecalculateExtents();
  const TNavoSubdivisionLayer& shown = atHome ? *source : *destination;
  Item.SetAftBoundary(shown.Min().X);
  Item.SetForwardBoundary(shown.Max().X);
  return atHome ? destination : source;
}

// The box compartments of a layer object's tank that are cut by its two layers alone
// follow the layer that shows: each takes the side of the position (port above +1 mm,
// starboard below -1 mm, else the centre) and is built without the hidden layer. True when
// one was rebuilt.
bool FitBoxCompartmentsToShownLayer(TNavoTank& Tank, const TNavoMoveableObject& Obj,
                                    const TNavoSubdivisionLayer& Hidden, float PositionY) {
  const int32_t source = Obj.SourceLayer()->LayerIndex();
  const int32_t destination = Obj.DestinationLayer()->LayerIndex();
  const TNavoCompartmentSide side = PositionY > 0.001f ? csPort : PositionY < -0.001f ? csStarboard : csCenter;
  bool rebuilt = false;
  for (int32_t c = 0; c < Tank.NumberOfCompartments(); ++c) {
    TNavoTankCompartment& compartment = *Tank.Compartment(c);
    if (compartment.CompartmentType() != ctBoxSimple && compartment.CompartmentType() != ctBoxAdvanced) continue;
    if (compartment.UseAllLayers() || compartment.NumberOfLayers() != 2) continue;
    const int32_t a = compartment.GetLayer(0), b = compartment.GetLayer(1);
    if (!((a == source && b == destination) || (a == destination && b == source))) continue;
    compartment.SetCompartmentSide(side);
    compartment.RebuildWithoutLayer(Hidden.LayerIndex());
    rebuilt = true;
  }
  return rebuilt;
}

}  // namespace

void TNavoLoadCase::MoveTo(int32_t NewIndex) {
  if (FOwner != nullptr) FOwner->MoveLoadCase(this, NewIndex);
}

void TNavoLoadCase::UpdateMoveableObjectLayers() {
  if (FOwner == nullptr) return;
  for (int32_t l = 0; l < FOwner->NumberOfObjectLists(); ++l) {
    const TNavoMoveableObjectList& objects = *FOwner->GetObjectList(l);
    for (int32_t i = 0; i < objects.Count(); ++i) {
      TNavoMoveableObject* object = objects.GetObject(i);
      if (object->ObjectType() != moLayer || object->SourceLayer() == nullptr || object->DestinationLayer() == nullptr)
        continue;
      const auto carrying = std::find_if(FItems.begin(), FItems.end(),
                                         [object](const auto& item) { return item->MoveableObject() == object; });
      if (carrying != FItems.end())
        UpdateObjectPosition(object, (*carrying)->MoveableObjectPosition());
      else if (object->DefaultPosition() != nullptr)
        UpdateObjectPosition(object, object->DefaultPosition());
    }
  }
}

std::vector<std::pair<TNavoMoveableObject*, TNavoMoveableObjectPosition*>> TNavoLoadCase::GetObjectPositions() const {
  std::vector<std::pair<TNavoMoveableObject*, TNavoMoveableObjectPosition*>> result;
  for (const auto& item : FItems)
    if (item->IsMoveableObject()) result.emplace_back(item->MoveableObject(), item->MoveableObjectPosition());
  return result;
}

void TNavoLoadCase::UpdateObjectPosition(TNavoMoveableObject* Obj, TNavoMoveableObjectPosition* Pos) {
  if (Obj == nullptr) return;
  const auto standingAt = [this, Obj](const TNavoMoveableObjectPosition* At) {
    std::vector<TNavoLoadCaseItem*> stack;
    if (At == nullptr) return stack;
    for (const auto& item : FItems)
      if (item->LoadItemType() == ltFixed && item->MoveableObjectPosition() == At && item->MoveableObject() != nullptr &&
          item->MoveableObject() != Obj)
        stack.push_back(item.get());
    return stack;
  };
  // One item carries the object: the first of those that do, or a new one.
  std::vector<TNavoLoadCaseItem*> carrying;
  for (const auto& item : FItems)
    if (item->MoveableObject() == Obj) carrying.push_back(item.get());
  TNavoMoveableObjectPosition* previous = carrying.empty() ? nullptr : carrying.front()->MoveableObjectPosition();
  // The object's weight and centre at Pos (none: the centre stays), checked by the item's
  // rules before anything changes, so that a placing refused leaves the case as it was and
  // no item behind.
  const bool manual = Pos != nullptr && Pos->AllowManual();
  const bool discharged = Obj->AllowDischarge() && Pos != nullptr && Pos->Discharged();
  const float weight = discharged ? 0.0f : Obj->Weight();
  std::optional<T3DCoordinate> centre;
  if (discharged)
    centre = ZeroPoint;
  else if (!manual)
    centre = VectorSum(Obj->COG(), Pos != nullptr ? Pos->Position() : ZeroPoint);
  else if (Pos != previous)
    centre = VectorSum(Obj->COG(), MidPoint(Pos->ManualMinPos(), Pos->ManualMaxPos()));
  RefuseUnlessAccepted(kItemWeightRule, weight);
  if (centre.has_value()) {
    RefuseUnacceptedCentre(*centre);
    if (Obj->Tank() == nullptr) {
      RefuseUnlessAccepted(kItemAftBoundaryRule, centre->X + Obj->AftBoundary());
      RefuseUnlessAccepted(kItemForwardBoundaryRule, centre->X + Obj->ForwardBoundary());
    }
  }
  for (size_t i = 1; i < carrying.size(); ++i) Delete(carrying[i]);
  TNavoWeightGroup* group = Obj->Owner() != nullptr ? Obj->Owner()->WeightGroup() : nullptr;
  // A list without a group places its objects where reading puts an item that names none:
  // held in no group, the item would come back from its file in another.
  if (group == nullptr) group = DefaultWeightGroup(Host(), GetUserString(531), false);
  TNavoLoadCaseItem* item = nullptr;
  bool previousUpdatesHolds = false;
  if (!carrying.empty()) {
    item = carrying.front();
    previousUpdatesHolds = previous != nullptr && previous->UpdateHolds();
    if (item->WeightGroup() != group) item->SetWeightGroup(group);
  } else {
    item = NewItem(group);
  }
  std::vector<TNavoLoadCaseItem*> stack = standingAt(Pos);
  // The object at Pos, with its weight and centre.
  item->SetMoveableObject(Obj, Pos);
  item->SetWeight(weight);
  if (centre.has_value()) item->PlaceCentre(*centre);
  // Its extent, locked, unlifted, on the stack.
  item->SetLocked(true);
  item->SetAdditionalShift(ZeroPoint);
  TakeObjectXExtent(*item);
  // An object leaving or reaching a place between holds divides them anew.
  if (previousUpdatesHolds || (Pos != nullptr && Pos->UpdateHolds())) RedivideHolds();
  if (Pos != nullptr) {
    const TNavoSubdivisionLayer* hidden = MoveObjectLayer(*item, *Obj, *Pos);
    TNavoTank* tank = Obj->Tank();
    if (hidden != nullptr && tank != nullptr && FitBoxCompartmentsToShownLayer(*tank, *Obj, *hidden, Pos->Position().Y))
      for (const auto& other : FItems)
        if (IsTankKind(other->LoadItemType()) && other->NumberOfTanks() == 1 && other->GetTank(0) == tank)
          other->SetTankCalculated(false);
  }
  // Both stacks rebuilt; the position left keeps the objects placed there by hand.
  if (Pos != nullptr) {
    stack.push_back(item);
    StackAt(stack, *Pos);
  }
  if (previous != nullptr && previous != Pos) StackAt(standingAt(previous), *previous);
  // The general cargo arrangement draws the objects where they stood: its layout is made
  // anew.
  if (TNavoCargoHolds* holds = FOwner != nullptr ? FOwner->Parts().CargoHolds() : nullptr) holds->SetInitialized(false);
}

}  // namespace navo

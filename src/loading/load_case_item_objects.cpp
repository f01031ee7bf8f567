// A fixed item that places a moveable object: the references the load case sets, and the
// mapping of the object's geometry to where it stands.
#include <algorithm>

#include "geometry/coordinates.h"
#include "geometry/transformation_matrix.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/moveable_objects.h"
#include "tanks/tank.h"

namespace navo {

bool TNavoLoadCaseItem::IsMoveableObject() const {
  return FLoadItemType == ltFixed && FObject != nullptr && FObjectPosition != nullptr;
}

bool TNavoLoadCaseItem::PlacesLightShipObject() const {
  return FLoadItemType == ltFixed && FObject != nullptr && FObject->Owner() != nullptr &&
         FObject->Owner()->PartOfLightShip();
}

void TNavoLoadCaseItem::SetMoveableObject(TNavoMoveableObject* Object, TNavoMoveableObjectPosition* Position) {
  SetLoadItemType(ltFixed);
  FObject = Object;
  FObjectPosition = Position;
  if (Object != nullptr) SetDescription(Object->Description());
  Changed();
}

void TNavoLoadCaseItem::RemoveMoveableObjectData() {
  FObject = nullptr;
  FObjectPosition = nullptr;
}

void TNavoLoadCaseItem::ResetMoveableObject() {
  RemoveMoveableObjectData();
  FWeight = 0.0f;
  FCentreOfGravity = ZeroPoint;
  FAftBoundary = FForwardBoundary = 0.0f;
  FLocked = false;
  FAdditionalShift = ZeroPoint;
  Invalidate();
  Changed();
}

void TNavoLoadCaseItem::PlaceCentre(const T3DCoordinate& Value) {
  if (!IsFinite(Value) || Value == FCentreOfGravity) return;
  FCentreOfGravity = Value;
  Invalidate();
  Changed();
}

bool TNavoLoadCaseItem::PlaceManually(const T3DCoordinate& Value) {
  if (!IsMoveableObject() || !FObjectPosition->AllowManual() || FOwner == nullptr) return false;
  const TNavoMoveableObjectPosition& pos = *FObjectPosition;
  const bool allowed[3] = {pos.AllowManualXpos(), pos.AllowManualYpos(), pos.AllowManualZpos()};
  T3DCoordinate centre = FCentreOfGravity;
  for (int32_t axis = 0; axis < 3; ++axis) {
    if (!allowed[axis]) continue;
    const float lo = Component(pos.ManualMinPos(), axis);
    const float hi = Component(pos.ManualMaxPos(), axis);
    Component(centre, axis) = std::clamp(Component(Value, axis), lo, hi);
  }
  FCentreOfGravity = centre;
  FOwner->UpdateObjectPosition(FObject, FObjectPosition);
  FOwner->SetSolved(false);
  Changed();
  return true;
}

T3DCoordinate TNavoLoadCaseItem::PlaceObjectPoint(const T3DCoordinate& P) const {
  if (FObject == nullptr) return P;
  TNavoTank* tank = FObject->Tank();
  if (tank == nullptr) {
    const TNavoMoveableObjectPosition* home = FObject->DefaultPosition();
    const T3DCoordinate d = home != nullptr ? home->Position() : ZeroPoint;
    return VectorSum(P, VectorDifference(FCentreOfGravity, d));
  }
  const T3DCoordinate g = tank->GetCentreOfGravity();
  const T3DCoordinate angles = FObjectPosition != nullptr ? FObjectPosition->Rotation() : ZeroPoint;
  float cx = 1.0f, sx = 0.0f, cy = 1.0f, sy = 0.0f, cz = 1.0f, sz = 0.0f;
  CosSin(angles.X, cx, sx);
  CosSin(angles.Y, cy, sy);
  CosSin(angles.Z, cz, sz);
  const T3DCoordinate turned = RotateCoordinateAbout(P, g, cz, sz, cy, sy, cx, sx);
  const bool manual = FObjectPosition != nullptr && FObjectPosition->AllowManual();
  const T3DCoordinate to = manual ? FCentreOfGravity : FObjectPosition != nullptr ? FObjectPosition->Position() : ZeroPoint;
  T3DCoordinate q = VectorSum(turned, VectorDifference(to, g));
  q.Z += FAdditionalShift.Z;
  return q;
}

T3DCoordinate TNavoLoadCaseItem::TransformObjectPoint(const T3DCoordinate& P) const {
  const T3DCoordinate placed = PlaceObjectPoint(P);
  return FOwner != nullptr ? FOwner->TransformPoint(placed) : placed;
}

}  // namespace navo

// Moveable objects following a scale or a move of the whole model. Positions and their
// manual ranges are places in the ship; an object's centre and extent are offsets from
// where it stands. The items that place the objects in the load cases follow by
// themselves, so that placing an object again after the change puts it where its item
// already stands.
#include "geometry/coordinates.h"
#include "loading/moveable_objects.h"

namespace navo {

void TNavoMoveableObjectPosition::Scale(const T3DCoordinate& Factor) {
  FPosition = ScaledPoint(FPosition, Factor);
  if (!FAllowManual) return;
  FManualMinPos = ScaledPoint(FManualMinPos, Factor);
  FManualMaxPos = ScaledPoint(FManualMaxPos, Factor);
}

void TNavoMoveableObjectPosition::Translate(const T3DCoordinate& Shift) {
  FPosition = VectorSum(FPosition, Shift);
  // Without manual placement the range is none, and stays none.
  if (!FAllowManual) return;
  FManualMinPos = VectorSum(FManualMinPos, Shift);
  FManualMaxPos = VectorSum(FManualMaxPos, Shift);
}

void TNavoMoveableObject::Scale(const T3DCoordinate& Factor) {
  FCOG = ScaledPoint(FCOG, Factor);
  FAftBoundary *= Factor.X;
  FForwardBoundary *= Factor.X;
}

void TNavoMoveableObjectList::Scale(const T3DCoordinate& Factor) {
  for (const auto& position : FPositions) position->Scale(Factor);
  for (const auto& object : FItems) object->Scale(Factor);
}

void TNavoMoveableObjectList::Translate(const T3DCoordinate& Shift) {
  for (const auto& position : FPositions) position->Translate(Shift);
}

}  // namespace navo

/*
 * Turns moveable objects and their positions into grid cells, and typed or ticked cells back into
 * setter calls, without touching a widget. For each of the two grids one function gives the text,
 * one the look, one says whether a cell can be typed in and one stores a number. They share the
 * column enums, and several tests compare ranges of them, so the order of the enumerators is part
 * of the logic. No state is kept between calls.
 */
#include "dialogs/loading/moveable_object_rows.h"

#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/moveable_objects.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "tanks/tank.h"

namespace navo {

namespace {

using ObjectCol = TMoveableObjectCol;
using PositionCol = TMoveablePositionCol;

std::string MoveableNumber(float Value) { return report_text::Number(Value, 3); }

}  // namespace

// A layer name is shown only while the object is of kind moLayer, so a layer still set on another
// kind stays out of sight. Discharge has no text because MoveableObjectLook draws it as a check
// box. In the centre columns Z is vertical, X longitudinal and Y transverse.
std::string MoveableObjectText(const TNavoMoveableObject& Object, TMoveableObjectCol C, int32_t Row) {
  const bool layer = Object.ObjectType() == moLayer;
  switch (C) {
    case ObjectCol::Number: return std::to_string(Row);
    case ObjectCol::Description: return Object.Description();
    case ObjectCol::Type: return GetMoveableObjectTypeName(Object.ObjectType());
    case ObjectCol::Position:
      return Object.DefaultPosition() != nullptr ? Object.DefaultPosition()->Description() : std::string();
    case ObjectCol::Source:
      return layer && Object.SourceLayer() != nullptr ? Object.SourceLayer()->Name() : std::string();
    case ObjectCol::Destination:
      return layer && Object.DestinationLayer() != nullptr ? Object.DestinationLayer()->Name() : std::string();
    case ObjectCol::Tank: return Object.Tank() != nullptr ? Object.Tank()->GetPreferredDescription() : std::string();
    case ObjectCol::Weight: return MoveableNumber(Object.Weight());
    case ObjectCol::VerticalCentre: return MoveableNumber(Object.COG().Z);
    case ObjectCol::LongitudinalCentre: return MoveableNumber(Object.COG().X);
    case ObjectCol::TransverseCentre: return MoveableNumber(Object.COG().Y);
    case ObjectCol::AftBoundary: return MoveableNumber(Object.AftBoundary());
    case ObjectCol::ForwardBoundary: return MoveableNumber(Object.ForwardBoundary());
    case ObjectCol::Discharge: return {};
    case ObjectCol::Count: break;
  }
  return {};
}

// The range test relies on Weight and the three centres being neighbours in the enum (7 to 10); a
// column inserted between them would become typeable as well. With a tank set the two boundaries
// are locked, as they are in SetMoveableObjectValue.
bool MoveableObjectEditable(const TNavoMoveableObject& Object, TMoveableObjectCol C) {
  if (C == ObjectCol::Description || (C >= ObjectCol::Weight && C <= ObjectCol::TransverseCentre)) return true;
  return (C == ObjectCol::AftBoundary || C == ObjectCol::ForwardBoundary) && Object.Tank() == nullptr;
}

// A centre column changes one axis of a copy and writes the whole point back, so the other two
// axes survive. Typing 6 under VerticalCentre for X 10, Y 0, Z 5 stores X 10, Y 0, Z 6. Weight and
// the boundaries have setters of their own and return before SetCOG.
bool SetMoveableObjectValue(TNavoMoveableObject& Object, TMoveableObjectCol C, float Value) {
  T3DCoordinate cog = Object.COG();
  switch (C) {
    case ObjectCol::Weight: Object.SetWeight(Value); return true;
    case ObjectCol::VerticalCentre: cog.Z = Value; break;
    case ObjectCol::LongitudinalCentre: cog.X = Value; break;
    case ObjectCol::TransverseCentre: cog.Y = Value; break;
    case ObjectCol::AftBoundary:
      if (Object.Tank() != nullptr) return false;
      Object.SetAftBoundary(Value);
      return true;
    case ObjectCol::ForwardBoundary:
      if (Object.Tank() != nullptr) return false;
      Object.SetForwardBoundary(Value);
      return true;
    default: return false;
  }
  Object.SetCOG(cog);
  return true;
}

// The alignment is set for every cell, but the header row and rows without an object stop there
// and keep the Kind that Look came in with. A greyed drop-down marks a choice that does not apply
// to this object.
void MoveableObjectLook(const TNavoMoveableObject* Object, TMoveableObjectCol C, int32_t Row, bool HasPositions,
                        TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = Row == 0 ? taCenter : C == ObjectCol::Description ? taLeftJustify : taRightJustify;
  if (Row == 0 || Object == nullptr) return;
  const TNavoMoveableObjectType type = Object->ObjectType();
  switch (C) {
    case ObjectCol::Type: cell.Kind = ctDropDown; break;
    case ObjectCol::Position: cell.Kind = HasPositions ? ctDropDown : ctDropDownGrayed; break;
    case ObjectCol::Source:
    case ObjectCol::Destination: cell.Kind = type == moLayer ? ctDropDown : ctDropDownGrayed; break;
    // Every kind except a point load can be tied to a tank, layers included.
    case ObjectCol::Tank: cell.Kind = type != moPointLoad ? ctDropDown : ctDropDownGrayed; break;
    case ObjectCol::Discharge:
      cell.Kind = ctCheckBox;
      cell.Align = taCenter;
      cell.Checked = Object->AllowDischarge();
      break;
    default: break;
  }
}

// The three rotation columns carry string number 0 in kMoveablePositionColumns, so their headings
// come from this table instead. Its entries must stay in the order RotationX, RotationY,
// RotationZ.
std::string MoveablePositionHeader(TMoveablePositionCol C) {
  static const int32_t rotations[3] = {4847, 4848, 4849};
  const int32_t rotation = ColumnSlot(C, PositionCol::RotationX);
  if (rotation >= 0) return GetUserString(rotations[rotation]);
  return ColumnHeaderText(kMoveablePositionColumns, ColumnIndex(C));
}

std::string MoveablePositionText(const TNavoMoveableObjectPosition& Position, TMoveablePositionCol C, int32_t Row) {
  switch (C) {
    case PositionCol::Number: return std::to_string(Row);
    case PositionCol::Description: return Position.Description();
    case PositionCol::VerticalCentre: return MoveableNumber(Position.Position().Z);
    case PositionCol::LongitudinalCentre: return MoveableNumber(Position.Position().X);
    case PositionCol::TransverseCentre: return MoveableNumber(Position.Position().Y);
    case PositionCol::RotationX: return MoveableNumber(Position.Rotation().X);
    case PositionCol::RotationY: return MoveableNumber(Position.Rotation().Y);
    case PositionCol::RotationZ: return MoveableNumber(Position.Rotation().Z);
    default: return {};
  }
}

// Covers the columns 1 to 7 of the enum. The row number before them and the flags after them are
// left out, which holds only while the flags stay behind RotationZ.
bool MoveablePositionEditable(TMoveablePositionCol C) {
  return C >= PositionCol::Description && C <= PositionCol::RotationZ;
}

bool SetMoveablePositionValue(TNavoMoveableObjectPosition& Position, TMoveablePositionCol C, float Value) {
  T3DCoordinate point = Position.Position(), rotation = Position.Rotation();
  switch (C) {
    case PositionCol::VerticalCentre: point.Z = Value; break;
    case PositionCol::LongitudinalCentre: point.X = Value; break;
    case PositionCol::TransverseCentre: point.Y = Value; break;
    case PositionCol::RotationX: rotation.X = Value; break;
    case PositionCol::RotationY: rotation.Y = Value; break;
    case PositionCol::RotationZ: rotation.Z = Value; break;
    default: return false;
  }
  // Only the setter of the typed number is called: its refusal leaves the position as it was.
  if (C >= PositionCol::RotationX && C <= PositionCol::RotationZ)
    Position.SetRotation(rotation);
  else
    Position.SetPosition(point);
  // True says that the column takes a number, not that the setter accepted this one.
  return true;
}

void MoveablePositionLook(const TNavoMoveableObjectPosition* Position, TMoveablePositionCol C, int32_t Row,
                          bool ListUpdatesHolds, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = Row == 0 ? taCenter : C == PositionCol::Description ? taLeftJustify : taRightJustify;
  // The flags are the last columns of the enum, so everything before Multiple is plain text and
  // needs no more than its alignment.
  if (Row == 0 || Position == nullptr || C < PositionCol::Multiple) return;
  cell.Align = taCenter;
  cell.Kind = ctCheckBox;
  if (C == PositionCol::Multiple) {
    cell.Checked = Position->AllowMultiple();
  } else if (C == PositionCol::UpdateHolds) {
    cell.Checked = Position->UpdateHolds();
    // The greyed box still shows the position's own flag, although the list as a whole does not
    // update holds.
    if (!ListUpdatesHolds) cell.Kind = ctCheckBoxGrayed;
  } else {
    cell.Checked = Position->Discharged();
  }
}

// UpdateHolds is refused under the same condition that greys its box in MoveablePositionLook, so
// the look and the click agree.
bool ToggleMoveablePositionFlag(TNavoMoveableObjectPosition& Position, TMoveablePositionCol C, bool ListUpdatesHolds) {
  if (C == PositionCol::Multiple)
    Position.SetAllowMultiple(!Position.AllowMultiple());
  else if (C == PositionCol::UpdateHolds && ListUpdatesHolds)
    Position.SetUpdateHolds(!Position.UpdateHolds());
  else if (C == PositionCol::Discharged)
    Position.SetDischarged(!Position.Discharged());
  else
    return false;
  return true;
}

}  // namespace navo

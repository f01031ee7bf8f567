/*
 * Works out what each cell of the four tank point grids shows and which float lies behind it. The
 * cell functions follow one pattern: row 0 gives a header, a null point a blank cell, the number
 * column a count made from the row, and other columns ask EditedCoordinate for their value. The
 * pipe's check box column is the one exception and is settled before the point is tested. Nothing
 * is kept between calls, so the caller has to pass the point that belongs to the row.
 */
#include "dialogs/tanks/tank_point_rows.h"

#include <string>

#include "foundation/user_strings.h"
#include "loading/solver/report_text.h"

namespace navo {

namespace {

// The rows below the header read from the right.
TNavoGridCell PointGridCell() {
  // Returned as it is, this also serves as the blank cell for rows without a point and columns
  // without a value.
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  return cell;
}

// A coordinate cell: 3 decimals, typed into where the grid allows it.
TNavoGridCell PointCoordinateCell(float Value, bool Editable) {
  TNavoGridCell cell = PointGridCell();
  cell.Text = report_text::Number(Value, 3);
  cell.Editable = Editable;
  return cell;
}

TNavoGridCell PointNumberCell(int32_t Number) {
  TNavoGridCell cell = PointGridCell();
  cell.Text = std::to_string(Number);
  return cell;
}

// The member of Point that a column of X, Y and Z names.
template <typename Column>
float* PointAxis(T3DCoordinate& Point, Column C) {
  // A template, because the pipe and mesh columns are separate enums that share the names X, Y and
  // Z. Number, Knuckle and Count reach the default and give null.
  switch (C) {
    case Column::X: return &Point.X;
    case Column::Y: return &Point.Y;
    case Column::Z: return &Point.Z;
    default: return nullptr;
  }
}

}  // namespace

// The result points into the caller's Point, so it is valid only as long as that point stays where
// it is.
float* EditedCoordinate(T3DCoordinate& Point, TNavoSoundingPipeColumn Column) { return PointAxis(Point, Column); }

float* EditedCoordinate(T3DCoordinate& Point, TNavoMeshPointColumn Column) { return PointAxis(Point, Column); }

float* EditedCoordinate(T3DCoordinate& Point, TNavoExtrusionCurveColumn Column) {
  // The in-plane coordinates sit in X and Y whichever plane the curve lies in; Z is neither shown
  // nor edited.
  if (Column == TNavoExtrusionCurveColumn::PlaneX) return &Point.X;
  if (Column == TNavoExtrusionCurveColumn::PlaneY) return &Point.Y;
  return nullptr;
}

float* EditedCoordinate(T2DCoordinate& Point, TNavoOverflowColumn Column) {
  if (Column == TNavoOverflowColumn::X) return &Point.X;
  if (Column == TNavoOverflowColumn::Y) return &Point.Y;
  return nullptr;
}

TNavoGridCell SoundingPipeCell(TNavoSoundingPipeColumn Column, int32_t Row, const TNavoSoundingPipePoint* Point,
                               bool Manual) {
  using C = TNavoSoundingPipeColumn;
  if (Row == 0) {
    switch (Column) {
      case C::X: return HeaderRowCell(GetUserString(210));
      case C::Y: return HeaderRowCell(GetUserString(211));
      case C::Z: return HeaderRowCell(GetUserString(212));
      case C::Knuckle: return HeaderRowCell(GetUserString(427));
      default: return HeaderRowCell("");
    }
  }
  if (Column == C::Knuckle) {
    TNavoGridCell cell;
    cell.Kind = ctCheckBox;
    cell.Align = taCenter;
    // This branch runs before the general null test below, so it has to guard Point itself.
    cell.Checked = Point != nullptr && Point->Knuckle;
    return cell;
  }
  if (Point == nullptr) return PointGridCell();
  if (Column == C::Number) return PointNumberCell(Row);
  T3DCoordinate p = Point->Point;
  // EditedCoordinate takes a non-const reference, hence the local copy. The pointer leads into
  // that copy and must not outlive this call; the cell keeps only the formatted text.
  const float* value = EditedCoordinate(p, Column);
  return value != nullptr ? PointCoordinateCell(*value, Manual) : PointGridCell();
}

TNavoGridCell MeshPointCell(TNavoMeshPointColumn Column, int32_t Row, const T3DCoordinate* Point) {
  using C = TNavoMeshPointColumn;
  if (Row == 0) {
    switch (Column) {
      case C::X: return HeaderRowCell("X");
      case C::Y: return HeaderRowCell("Y");
      case C::Z: return HeaderRowCell("Z");
      default: return HeaderRowCell("");
    }
  }
  // Tested before the number column, so rows past the last point stay unnumbered.
  if (Point == nullptr) return PointGridCell();
  if (Column == C::Number) return PointNumberCell(Row);
  T3DCoordinate p = *Point;
  const float* value = EditedCoordinate(p, Column);
  return value != nullptr ? PointCoordinateCell(*value, true) : PointGridCell();
}

TNavoGridCell ExtrusionCurveCell(TNavoExtrusionCurveColumn Column, int32_t Row, const T3DCoordinate* Point,
                                 TNavoPlaneType Plane) {
  using C = TNavoExtrusionCurveColumn;
  if (Row == 0) {
    // The plane's X runs along the model's Y in a station plane, else along its X; its Y
    // runs along the model's Y in a waterplane, else along its Z.
    if (Column == C::PlaneX) return HeaderRowCell(GetUserString(Plane == ptYZ ? 211 : 210));
    // A plane that is neither ptYZ nor ptXY is headed by strings 210 and 212, ptYZ by 211 and 212,
    // ptXY by 210 and 211.
    if (Column == C::PlaneY) return HeaderRowCell(GetUserString(Plane == ptXY ? 211 : 212));
    return HeaderRowCell("");
  }
  if (Point == nullptr) return PointGridCell();
  // Row 1 shows 0 and row 5 shows 4, while the other grids show Row itself.
  if (Column == C::Number) return PointNumberCell(Row - 1);
  T3DCoordinate p = *Point;
  const float* value = EditedCoordinate(p, Column);
  return value != nullptr ? PointCoordinateCell(*value, true) : PointGridCell();
}

TNavoGridCell OverflowCell(TNavoOverflowColumn Column, int32_t Row, const T2DCoordinate* Point) {
  using C = TNavoOverflowColumn;
  if (Row == 0) {
    if (Column == C::X) return HeaderRowCell(GetUserString(210));
    if (Column == C::Y) return HeaderRowCell(GetUserString(211));
    return HeaderRowCell("");
  }
  if (Point == nullptr) return PointGridCell();
  if (Column == C::Number) return PointNumberCell(Row);
  T2DCoordinate p = *Point;
  const float* value = EditedCoordinate(p, Column);
  return value != nullptr ? PointCoordinateCell(*value, true) : PointGridCell();
}

}  // namespace navo

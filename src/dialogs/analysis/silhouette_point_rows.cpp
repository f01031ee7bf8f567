/*
 * Builds the grid cells for contour points and writes a typed coordinate back into its point.
 * Cells start out right-aligned and without text, and only the matching column fills them.
 */
#include "dialogs/analysis/silhouette_point_rows.h"

#include "foundation/user_strings.h"
#include "stability/criterion_support.h"

namespace navo {

TNavoGridCell SilhouettePointHeaderCell(TNavoSilhouettePointColumn Column) {
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  if (Column == TNavoSilhouettePointColumn::X) cell.Text = GetUserString(210);
  if (Column == TNavoSilhouettePointColumn::Z) cell.Text = GetUserString(212);
  if (Column == TNavoSilhouettePointColumn::Knuckle) cell.Text = GetUserString(427);
  return cell;
}

TNavoGridCell SilhouettePointCell(TNavoSilhouettePointColumn Column, int32_t RowNumber, const T3DCoordinate* Point,
                                  bool IsKnuckle) {
  using enum TNavoSilhouettePointColumn;
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  // Returning before Point is read leaves the cell without text, even in the Number column,
  // whatever RowNumber says.
  if (Point == nullptr) return cell;
  if (Column == Number) cell.Text = std::to_string(RowNumber);
  if (Column == X) cell.Text = DecimalText(Point->X, 3);
  if (Column == Z) cell.Text = DecimalText(Point->Z, 3);
  if (Column == Knuckle) {
    cell.Kind = ctCheckBox;
    cell.Align = taCenter;
    cell.Checked = IsKnuckle;
  }
  cell.Editable = Column == X || Column == Z;
  return cell;
}

bool SetSilhouettePointCoordinate(TNavoSilhouettePointColumn Column, T3DCoordinate& Point, float Value) {
  if (Column != TNavoSilhouettePointColumn::X && Column != TNavoSilhouettePointColumn::Z) return false;
  (Column == TNavoSilhouettePointColumn::X ? Point.X : Point.Z) = Value;
  return true;
}

}  // namespace navo

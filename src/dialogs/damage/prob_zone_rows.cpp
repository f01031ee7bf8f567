/*
 * Builds the zone grid's cells one at a time from plain arguments, keeping no state between calls.
 */
#include "dialogs/damage/prob_zone_rows.h"

#include "foundation/user_strings.h"
#include "stability/criterion_support.h"

namespace navo {

TNavoGridCell ZoneHeaderCell(TNavoZoneColumn Column) {
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  if (Column == TNavoZoneColumn::Location) cell.Text = GetUserString(57);
  return cell;
}

TNavoGridCell ZoneCell(TNavoZoneColumn Column, int32_t RowNumber, const float* Location, bool UserZones) {
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  // Leaves before Location is dereferenced below, so a row without a boundary shows neither number
  // nor location.
  if (Location == nullptr) return cell;
  if (Column == TNavoZoneColumn::Number) cell.Text = std::to_string(RowNumber);
  if (Column == TNavoZoneColumn::Location) cell.Text = DecimalText(*Location, 3);
  cell.Editable = UserZones && Column == TNavoZoneColumn::Location;
  return cell;
}

}  // namespace navo

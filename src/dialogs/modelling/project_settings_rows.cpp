/*
 * Turns one draft mark or one permeability entry into the grid cell for a given column, choosing
 * its text, alignment, check box state and whether it can be typed in. The functions keep no state
 * and change nothing in the model; the caller passes the column, the row number and a pointer to
 * the data. Headings come from separate functions, and a null pointer gives an empty cell that
 * cannot be edited.
 */
#include "dialogs/modelling/project_settings_rows.h"

#include "damage/damage_settings.h"
#include "foundation/user_strings.h"
#include "model/draft_mark.h"
#include "model/ship_units.h"
#include "stability/criterion_support.h"

namespace navo {

TNavoGridCell DraftMarkHeaderCell(TNavoDraftMarkColumn Column) {
  // User string numbers in the order of TNavoDraftMarkColumn. The 0 only fills the place of
  // Number, which has no heading; Count would index past the end, so the test below excludes both.
  constexpr int32_t kHeads[] = {0, 298, 57, 832, 673, 331, 829, 830, 831};
  TNavoGridCell cell;
  cell.Align = taCenter;
  if (Column != TNavoDraftMarkColumn::Number && Column != TNavoDraftMarkColumn::Count)
    cell.Text = GetUserString(kHeads[ColumnIndex(Column)]);
  return cell;
}

TNavoGridCell DraftMarkCell(TNavoDraftMarkColumn Column, int32_t RowNumber, const TNavoDraftMark* Mark) {
  using enum TNavoDraftMarkColumn;
  TNavoGridCell cell;
  if (Mark == nullptr) return cell;
  cell.Align = Column == Description ? taLeftJustify : taRightJustify;
  switch (Column) {
    case Number: cell.Text = std::to_string(RowNumber); break;
    case Description: cell.Text = Mark->Description(); break;
    case Location: cell.Text = DecimalText(Mark->Location(), 3); break;
    case KeelThickness: cell.Text = DecimalText(Mark->KeelThickness(), 4); break;
    case ZMin: cell.Text = DecimalText(Mark->ZMin(), 3); break;
    case ZMax: cell.Text = DecimalText(Mark->ZMax(), 3); break;
    default: break;
  }
  if (Column == Use || Column == Visible || Column == Symmetric) {
    cell.Align = taCenter;
    // The Use box is never greyed, or a mark that is switched off could not be switched on again.
    cell.Kind = Column == Use || Mark->FEnabled ? ctCheckBox : ctCheckBoxGrayed;
    cell.Checked = Column == Use ? Mark->FEnabled : Column == Visible ? Mark->Visible() : Mark->Symmetric();
  }
  const bool typed = Column == Description || Column == Location || Column == KeelThickness || Column == ZMin ||
                     Column == ZMax;
  // Check box columns are not typed, and a mark out of use keeps its values locked.
  cell.Editable = Mark->FEnabled && typed;
  return cell;
}

TNavoGridCell PermeabilityHeaderCell(TNavoPermeabilityColumn Column) {
  TNavoGridCell cell;
  cell.Align = Column == TNavoPermeabilityColumn::Permeability ? taRightJustify : taLeftJustify;
  if (Column == TNavoPermeabilityColumn::CompartmentType) cell.Text = GetUserString(315);
  if (Column == TNavoPermeabilityColumn::Permeability) cell.Text = GetUserString(690);
  return cell;
}

TNavoGridCell PermeabilityCell(TNavoPermeabilityColumn Column, int32_t RowNumber, const TNavoDamagePermeability* Entry) {
  using enum TNavoPermeabilityColumn;
  TNavoGridCell cell;
  cell.Align = Column == Permeability ? taRightJustify : taLeftJustify;
  // The alignment is set before this return, so a blank row still lines up with its column.
  if (Entry == nullptr) return cell;
  if (Column == Number) cell.Text = std::to_string(RowNumber);
  if (Column == CompartmentType)
    cell.Text = GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(Entry->WeightGroup));
  if (Column == Permeability) cell.Text = DecimalText(Entry->Permeability, 4);
  cell.Editable = Column == Permeability;
  return cell;
}

}  // namespace navo

/*
 * Builds the grid cells of the criteria editor from a criterion and one of its rows. The row's
 * kind and the column together pick the cell's kind, colour and alignment, while the texts come
 * from the row functions in criterion_rows. Nothing is kept between calls, so a cell reflects the
 * criterion as it stands when asked.
 */
#include "dialogs/analysis/criterion_columns.h"

#include "dialogs/analysis/criterion_rows.h"
#include "foundation/user_strings.h"
#include "stability/criterion_base.h"

namespace navo {

namespace {

bool IsSubHeader(const TNavoCriterionRow& Row) {
  return Row.Kind == TNavoRowKind::Header || Row.Kind == TNavoRowKind::BoldHeader;
}

std::string CriterionCellText(TNavoCriterionColumn Column, const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  if (Column == TNavoCriterionColumn::Label) return RowLabel(Row, Item);
  // A check box row has no value text: its state travels in cell.Checked instead.
  if (IsSubHeader(Row) || Row.Kind == TNavoRowKind::Check) return std::string();
  if (Column == TNavoCriterionColumn::Value) return RowValueText(Row, Item);
  return Row.Column2Button ? std::string() : RowUnitText(Row, Item);
}

}  // namespace

TNavoGridCell CriterionHeaderCell(TNavoCriterionColumn Column, const TNavoCriterionbase& Item) {
  TNavoGridCell cell;
  if (Column == TNavoCriterionColumn::Label) cell.Text = GetUserString(298);
  if (Column == TNavoCriterionColumn::Value) cell.Text = Item.Description();
  cell.Kind = ctHeader;
  cell.Color = RGBColor(150, 150, 150);
  cell.Style = fsBold;
  return cell;
}

bool CriterionRowIsLive(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  return !Row.Enabled || Row.Enabled(Item);
}

bool CriterionCellIsButton(TNavoCriterionColumn Column, const TNavoCriterionRow& Row) {
  return (Column == TNavoCriterionColumn::Value && Row.Kind == TNavoRowKind::Button) ||
         (Column == TNavoCriterionColumn::Unit && Row.Column2Button);
}

TNavoGridCell CriterionCell(TNavoCriterionColumn Column, const TNavoCriterionRow& Row, const TNavoCriterionbase& Item,
                            bool Locked, bool Current) {
  TNavoGridCell cell;
  cell.Text = CriterionCellText(Column, Row, Item);
  // Sub-headers leave here, so the lock, liveness, alignment and typing steps below never touch
  // them.
  if (IsSubHeader(Row)) {
    cell.Kind = ctHeader;
    cell.Color = RGBColor(180, 180, 180);
    cell.Style = Row.Kind == TNavoRowKind::Header ? fsItalic : fsBold;
    return cell;
  }
  const bool live = !Locked && CriterionRowIsLive(Row, Item);
  const bool value = Column == TNavoCriterionColumn::Value;
  if (value) cell.Align = taRightJustify;
  if (Column == TNavoCriterionColumn::Unit) cell.Style = fsItalic;
  bool control = true;
  // The first matching branch wins. control stays true unless no branch matches, and it matters
  // only for the colour below.
  if (Column == TNavoCriterionColumn::Label && Row.LabelChoices) cell.Kind = live ? ctDropDown : ctDropDownGrayed;
  else if (value && Row.Kind == TNavoRowKind::Check) cell.Kind = live ? ctCheckBox : ctCheckBoxGrayed;
  else if (value && Row.Kind == TNavoRowKind::DropDown) cell.Kind = live ? ctDropDown : ctDropDownGrayed;
  // Buttons open their tables also for a locked criterion: read-only then.
  else if (CriterionCellIsButton(Column, Row)) cell.Kind = ctButtonEnabled;
  else control = false;
  // A Check row must have Checked set, since calling an empty std::function throws.
  if (Row.Kind == TNavoRowKind::Check) cell.Checked = Row.Checked(Item);
  // Tests Locked, not live: a greyed control of an unlocked criterion still gets the window
  // colour.
  if (control && !Locked && !Current) cell.Color = clWindow;
  // RowTakesTyping asks the row's Enabled itself, so live is not needed here.
  cell.Editable = value && !Locked && RowTakesTyping(Row, Item);
  return cell;
}

}  // namespace navo

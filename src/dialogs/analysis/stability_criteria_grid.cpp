// The criteria editor's property grid: every cell is asked of the active item's row
// table (criterion_rows.h) and every change goes straight into the item.
#include <QComboBox>

#include <algorithm>
#include <cmath>

#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/analysis/criterion_columns.h"
#include "dialogs/analysis/criterion_rows.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "foundation/user_strings.h"
#include "stability/criterion_base.h"
#include "stability/gm_criteria.h"

namespace navo {

namespace {

// The label's drop-down in the label column, the value's elsewhere.
const TNavoRowChoices& ChoicesOf(const TNavoCriterionRow& Row, int32_t Col) {
  return Col == ColumnIndex(TNavoCriterionColumn::Label) ? Row.LabelChoices : Row.Choices;
}

}  // namespace

void TNavoStabilityCriteriaDialog::BuildGrid() {
  Grid->SetColCount(ColumnCount<TNavoCriterionColumn>());
  Grid->SetRowCount(0);
  Grid->SetFixedRows(0);
  Grid->SetFixedCols(0);
  Grid->SetDefaultRowHeight(16);
  Grid->SetFitCols(false);
  // A set's description heads the value column and may be longer than its share: the
  // column widens, and the grid scrolls sideways when the pane is too narrow.
  Grid->SetFitTexts(true);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetReadOnlyColor(RGBColor(221, 221, 221));
  Grid->OnResize = [this](TNavoStringGrid* Sender) {
    const int32_t width = Sender->viewport()->width();
    if (dynamic_cast<const TNavoValueOfGMDamaged*>(FSelectedItem) != nullptr) {
      // The trims' values and units share half the width.
      const auto quarter = static_cast<int32_t>(std::lrint(0.25 * width)) - 2;
      Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Value), std::max(quarter, 10));
      Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Unit), std::max(quarter, 10));
      Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Label), std::max(width - 2 * quarter - 2, 10));
      return;
    }
    // Label 60 %, unit 50 pixels, the value the rest.
    const auto label = static_cast<int32_t>(std::lrint(0.6 * width)) - 2;
    Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Label), std::max(label, 10));
    Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Unit), 50);
    Sender->SetColWidths(ColumnIndex(TNavoCriterionColumn::Value), std::max(width - label - 50 - 2, 10));
  };
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    const TNavoCriterionColumn column = ColumnAt<TNavoCriterionColumn>(Col);
    if (FSelectedItem == nullptr || column == TNavoCriterionColumn::Count) return TNavoGridCell{};
    if (Row == 0) return CriterionHeaderCell(column, *FSelectedItem);
    const TNavoCriterionRow* row = CriterionRow(*FSelectedItem, Row);
    if (row == nullptr) return TNavoGridCell{};
    const bool current = Grid->Col() == Col && Grid->Row() == Row;
    return CriterionCell(column, *row, *FSelectedItem, Locked(FSelectedItem), current);
  });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    const TNavoCriterionColumn column = ColumnAt<TNavoCriterionColumn>(Col);
    if (row == nullptr || !CriterionCell(column, *row, *item, Locked(item), true).Editable) return;
    if (Value == RowValueText(*row, *item)) return;  // nothing typed
    if (!StoreTypedText(*row, *item, Value)) return;
    SetChanged();
    RefreshGrid(row->Repaint, Row);
  };
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    const TNavoCriterionRow* row = FSelectedItem != nullptr ? CriterionRow(*FSelectedItem, Row) : nullptr;
    if (row == nullptr) return;
    const TNavoRowChoices& choices = ChoicesOf(*row, Col);
    if (!choices) return;
    for (const std::string& item : choices.Items(*FSelectedItem)) Combo->addItem(QString::fromStdString(item));
    Combo->setCurrentIndex(std::max(choices.Current(*FSelectedItem), 0));
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    if (row == nullptr || Locked(item) || !CriterionRowIsLive(*row, *item)) return;
    const TNavoRowChoices& choices = ChoicesOf(*row, Col);
    if (!choices || Combo->currentIndex() < 0) return;
    choices.Choose(*item, Combo->currentIndex());
    SetChanged();
    RefreshGrid(row->Repaint, Row);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    const TNavoCriterionColumn column = ColumnAt<TNavoCriterionColumn>(Col);
    if (row == nullptr) return;
    if (row->Kind == TNavoRowKind::Check && column == TNavoCriterionColumn::Value) {
      if (Locked(item) || !CriterionRowIsLive(*row, *item)) return;
      row->Toggle(*item);
      SetChanged();
      RefreshGrid(row->Repaint, Row);
      return;
    }
    if (!CriterionCellIsButton(column, *row) || !row->Press) return;
    if (Sender->EditorMode()) Sender->SetEditorMode(false);
    // A locked item's table opens read-only and reports no change.
    if (row->Press(*item) && !Locked(item)) SetChanged();
    RefreshGrid(true, Row);
  };
}

void TNavoStabilityCriteriaDialog::RefreshGrid(bool Whole, int32_t Row) {
  // The count may follow the change (a set's units row, the trims of a damaged GM).
  const int32_t count = CriterionRowCount(FSelectedItem);
  if (Grid->RowCount() != count) {
    Grid->SetRowCount(count);
    Grid->OnResize(Grid);
    Whole = true;
  }
  if (Whole) Grid->viewport()->update();
  else Grid->UpdateRow(Row);
}

}  // namespace navo

// The criteria editor's property grid: every cell is asked of the active item's row
// table (criterion_rows.h) and every change goes straight into the item.
#include <QComboBox>

#include <algorithm>
#include <cmath>

#include "controls/string_grid.h"
#include "dialogs/analysis/criterion_rows.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "foundation/user_strings.h"
#include "stability/criterion_base.h"
#include "stability/gm_criteria.h"

namespace navo {

namespace {

bool RowIsLive(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) { return !Row.Enabled || Row.Enabled(Item); }

}  // namespace

void TNavoStabilityCriteriaDialog::BuildGrid() {
  Grid->SetColCount(3);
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
      Sender->SetColWidths(1, std::max(quarter, 10));
      Sender->SetColWidths(2, std::max(quarter, 10));
      Sender->SetColWidths(0, std::max(width - 2 * quarter - 2, 10));
      return;
    }
    // Label 60 %, unit 50 pixels, the value the rest.
    const auto label = static_cast<int32_t>(std::lrint(0.6 * width)) - 2;
    Sender->SetColWidths(0, std::max(label, 10));
    Sender->SetColWidths(2, 50);
    Sender->SetColWidths(1, std::max(width - label - 50 - 2, 10));
  };
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FSelectedItem == nullptr) return;
    if (Row == 0) {
      Value = Col == 0 ? GetUserString(298) : Col == 1 ? FSelectedItem->Description() : "";
      return;
    }
    const TNavoCriterionRow* row = CriterionRow(*FSelectedItem, Row);
    if (row == nullptr) return;
    const bool header = row->Kind == TNavoRowKind::Header || row->Kind == TNavoRowKind::BoldHeader;
    if (Col == 0) Value = RowLabel(*row, *FSelectedItem);
    else if (header || row->Kind == TNavoRowKind::Check) Value.clear();
    else if (Col == 1) Value = RowValueText(*row, *FSelectedItem);
    else Value = row->Column2Button ? "" : RowUnitText(*row, *FSelectedItem);
  };
  Grid->OnGetCellType = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& CellType,
                               TAlignment& CellAlign, bool& Checked, std::string&, TColor& CellColor,
                               TFontStyles& FontStyle) {
    if (FSelectedItem == nullptr) return;
    if (Row == 0) {
      CellType = ctHeader;
      CellColor = RGBColor(150, 150, 150);
      FontStyle |= fsBold;
      return;
    }
    const TNavoCriterionRow* row = CriterionRow(*FSelectedItem, Row);
    if (row == nullptr) return;
    if (row->Kind == TNavoRowKind::Header || row->Kind == TNavoRowKind::BoldHeader) {
      CellType = ctHeader;
      CellColor = RGBColor(180, 180, 180);
      FontStyle |= row->Kind == TNavoRowKind::Header ? fsItalic : fsBold;
      return;
    }
    const bool locked = Locked(FSelectedItem);
    const bool live = !locked && RowIsLive(*row, *FSelectedItem);
    if (Col == 1) CellAlign = taRightJustify;
    if (Col == 2) FontStyle |= fsItalic;
    bool control = true;
    if (Col == 0 && row->LabelChoices) CellType = live ? ctDropDown : ctDropDownGrayed;
    else if (Col == 1 && row->Kind == TNavoRowKind::Check) CellType = live ? ctCheckBox : ctCheckBoxGrayed;
    else if (Col == 1 && row->Kind == TNavoRowKind::DropDown) CellType = live ? ctDropDown : ctDropDownGrayed;
    // Buttons open their tables also for a locked item: read-only then.
    else if (Col == 1 && row->Kind == TNavoRowKind::Button) CellType = ctButtonEnabled;
    else if (Col == 2 && row->Column2Button) CellType = ctButtonEnabled;
    else control = false;
    if (row->Kind == TNavoRowKind::Check) Checked = row->Checked(*FSelectedItem);
    const bool current = Sender->Col() == Col && Sender->Row() == Row;
    if (control && !locked && !current) CellColor = clWindow;
  };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    const TNavoCriterionRow* row = FSelectedItem != nullptr ? CriterionRow(*FSelectedItem, Row) : nullptr;
    Allow = Allow && Col == 1 && row != nullptr && !Locked(FSelectedItem) && RowTakesTyping(*row, *FSelectedItem);
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    if (row == nullptr || Col != 1 || Locked(item) || !RowTakesTyping(*row, *item)) return;
    if (Value == RowValueText(*row, *item)) return;  // nothing typed
    if (!StoreTypedText(*row, *item, Value)) return;
    SetChanged();
    RefreshGrid(row->Repaint, Row);
  };
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    const TNavoCriterionRow* row = FSelectedItem != nullptr ? CriterionRow(*FSelectedItem, Row) : nullptr;
    if (row == nullptr) return;
    const TNavoRowChoices& choices = Col == 0 ? row->LabelChoices : row->Choices;
    if (!choices) return;
    for (const std::string& item : choices.Items(*FSelectedItem)) Combo->addItem(QString::fromStdString(item));
    Combo->setCurrentIndex(std::max(choices.Current(*FSelectedItem), 0));
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    if (row == nullptr || Locked(item) || !RowIsLive(*row, *item)) return;
    const TNavoRowChoices& choices = Col == 0 ? row->LabelChoices : row->Choices;
    if (!choices || Combo->currentIndex() < 0) return;
    choices.Choose(*item, Combo->currentIndex());
    SetChanged();
    RefreshGrid(row->Repaint, Row);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoCriterionbase* item = FSelectedItem;
    const TNavoCriterionRow* row = item != nullptr ? CriterionRow(*item, Row) : nullptr;
    if (row == nullptr) return;
    if (row->Kind == TNavoRowKind::Check && Col == 1) {
      if (Locked(item) || !RowIsLive(*row, *item)) return;
      row->Toggle(*item);
      SetChanged();
      RefreshGrid(row->Repaint, Row);
      return;
    }
    const bool button = (Col == 1 && row->Kind == TNavoRowKind::Button) || (Col == 2 && row->Column2Button);
    if (!button || !row->Press) return;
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

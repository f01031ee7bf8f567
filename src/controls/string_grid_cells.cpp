// The suite's additions to the grid: highlighting, column fractions, cell queries and the drop-down list.
#include "controls/string_grid.h"
#include "controls/string_grid_conversions.h"

#include <QFontMetrics>
#include <QListView>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace navo {

using namespace string_grid;

void TNavoGridComboBox::hidePopup() {
  QComboBox::hidePopup();
  // After the choice has been reported: the list's click comes after its closing.
  if (OnCloseUp) QTimer::singleShot(0, this, [this] {
      if (OnCloseUp) OnCloseUp();
    });
}

void TNavoStringGrid::SetReadOnlyColor(TColor value) {
  if (value == FReadOnlyColor) return;
  FReadOnlyColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetFixedFontColor(TColor value) {
  if (value == FFixedFontColor) return;
  FFixedFontColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetFitCols(bool value) {
  FFitCols = value;
  FitColumns();
}

void TNavoStringGrid::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  viewport()->repaint();
}

void TNavoStringGrid::SetHighlightCol(bool value) {
  FHighlightCol = value;
  viewport()->update();
}

void TNavoStringGrid::SetHighlightRow(bool value) {
  FHighlightRow = value;
  viewport()->update();
}

void TNavoStringGrid::SetHighlightColor(TColor value) {
  FHighlightColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetHighlightFontColor(TColor value) {
  FHighlightFontColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetUseGradient(bool value) {
  if (value == FUseGradient) return;
  FUseGradient = value;
  viewport()->repaint();
}

void TNavoStringGrid::SetOverrideRow0(bool value) {
  FOverrideRow0 = value;
  viewport()->update();
}

void TNavoStringGrid::SetImages(TNavoImageList* value) {
  FImageList = value;
  viewport()->update();
}

void TNavoStringGrid::UpdateRow(int32_t RowIndex) {
  const int32_t top = RowTop(RowIndex);
  if (top < 0) return;
  viewport()->update(QRect(0, top, viewport()->width(), FRowHeights[RowIndex] + GapY()));
}

void TNavoStringGrid::UpdateCol(int32_t ColIndex) {
  const int32_t left = ColumnLeft(ColIndex);
  if (left < 0) return;
  viewport()->update(QRect(left, 0, FColWidths[ColIndex] + GapX(), viewport()->height()));
}

void TNavoStringGrid::UpdateCell(int32_t col, int32_t row) {
  const TRect r = CellRect(col, row);
  if (IsEmptyRect(r)) return;
  viewport()->update(ToQRect(r).adjusted(-1, -1, 1, 1));
}

float TNavoStringGrid::GetColWidthFraction(int32_t Index) const {
  return ColumnWidthFraction(FCols, FColCount, Index);
}

void TNavoStringGrid::SetColWidthFraction(int32_t Index, float Value) {
  if (Index < 0 || Index >= FColCount) return;
  if (static_cast<int32_t>(FCols.size()) < FColCount) FCols.resize(FColCount, 1.0f / FColCount);
  FCols[Index] = Value;
  FitColumns();
}

void TNavoStringGrid::SetFitTexts(bool value) {
  FFitTexts = value;
  if (!value) std::fill(FTextWidths.begin(), FTextWidths.end(), 0);
  FitColumns();
  viewport()->update();
}

void TNavoStringGrid::ForgetTextWidths() {
  std::fill(FTextWidths.begin(), FTextWidths.end(), 0);
  viewport()->update();
}

void TNavoStringGrid::FitColumns() {
  if (!FFitCols) return;
  SetFittedWidths(WidenColumnsToTexts(FitColumnWidths(FCols, FColCount, viewport()->width()), FTextWidths));
}

void TNavoStringGrid::SetFittedWidths(const std::vector<int32_t>& widths) {
  if (std::equal(widths.begin(), widths.end(), FColWidths.begin())) return;
  std::copy(widths.begin(), widths.end(), FColWidths.begin());
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

int32_t TNavoStringGrid::TextWidthNeeded(int32_t col, int32_t row) {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return 0;
  TFontStyles style = StylesOf(FFont);
  if (IsFixedCell(col, row, FFixedCols, FFixedRows, FOverrideRow0)) style |= fsBold;
  const TNavoCellQuery query = QueryCell(col, row, "...", style);
  if (query.CellType == ctEmpty) return 0;
  std::string text = Cells(col, row);
  if (OnGetCellText) OnGetCellText(this, col, row, text);
  // Bold: a selected cell's text is drawn so.
  // Rounded up from the fractional advance: the painter elides a text whose fractional
  // width exceeds its rectangle, and the whole-pixel advance may round it down.
  const QFontMetricsF metrics(WithStyles(FFont, static_cast<TFontStyles>(query.FontStyle | fsBold)));
  const auto textWidth =
      text.empty() ? 0 : static_cast<int32_t>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(text))));
  // A button or check box without a text still needs its own width.
  return CellWidthForText(textWidth, query.CellType, query.CellAlign, FDefaultRowHeight, DropDownButtonWidth());
}

bool TNavoStringGrid::CanEditCell(int32_t ACol, int32_t ARow) {
  bool allow = true;
  if (OnAllowEditEvent) OnAllowEditEvent(this, ACol, ARow, allow);
  return allow;
}

TRect TNavoStringGrid::GetButtonRect(int32_t ACol, int32_t ARow, TAlignment Align) const {
  return CellButtonRect(CellRect(ACol, ARow), FDefaultRowHeight, Align);
}

TRect TNavoStringGrid::GetDropDownRect(int32_t ACol, int32_t ARow) const {
  return CellDropDownRect(CellRect(ACol, ARow), FDefaultRowHeight, DropDownButtonWidth());
}

int32_t TNavoStringGrid::DropDownButtonWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

TNavoCellQuery TNavoStringGrid::QueryCell(int32_t col, int32_t row, const std::string& caption, TFontStyles style) {
  TNavoCellQuery query;
  query.BtnCaption = caption;
  query.FontStyle = style;
  if (OnGetCellType) {
    OnGetCellType(this, col, row, query.CellType, query.CellAlign, query.Checked, query.BtnCaption,
                  query.CellColor, query.FontStyle);
  }
  return query;
}

// ---------------------------------------------------------------- drop-down

void TNavoStringGrid::ShowDropDown() {
  if (FEditorMode) HideEditor(true);
  FDropDownCount = FComboBox->maxVisibleItems();
  FComboBox->setEditable(false);
  if (OnBeforeShowComboBox) OnBeforeShowComboBox(this, FCol, FRow, FComboBox);
  QPalette palette = FComboBox->palette();
  const QColor color = ToQColor(ComboColor(FColor));
  palette.setColor(QPalette::Base, color);
  palette.setColor(QPalette::Button, color);
  palette.setColor(QPalette::Window, color);
  FComboBox->setPalette(palette);
  FComboBox->setFont(FFont);
  FDropDownShown = true;
  UpdateCell(FCol, FRow);  // painted as the list's ground, no longer as selected
  FComboBox->setGeometry(ToQRect(CellRect(FSelection.Left, FSelection.Top)));
  FComboBox->show();
  FComboBox->setFocus();
  SetComboDropDownWidth(FComboBox, -1);
  FComboBox->showPopup();
}

void TNavoStringGrid::HideDropDown() {
  FDropDownShown = false;
  FComboBox->hide();
  setFocus();
  UpdateCell(FCol, FRow);
  FComboBox->setMaxVisibleItems(std::max(1, FDropDownCount));
}

void TNavoStringGrid::CloseUpDropDown() {
  if (FDropDownShown) HideDropDown();
}

int32_t SetComboDropDownWidth(QComboBox* Combo, int32_t MinWidth) {
  if (!Combo) return MinWidth;
  std::vector<int32_t> widths;
  if (MinWidth < Combo->width()) {
    QFont font(Combo->font().family());
    if (Combo->font().pixelSize() > 0) font.setPixelSize(Combo->font().pixelSize());
    else font.setPointSizeF(Combo->font().pointSizeF());
    font.setBold(Combo->font().bold());
    const QFontMetrics metrics(font);
    for (int i = 0; i < Combo->count(); ++i) widths.push_back(metrics.horizontalAdvance(Combo->itemText(i)));
  }
  const int32_t allowance = 2 * Combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int32_t width = ComboDropDownWidth(MinWidth, Combo->width(), widths, allowance);
  if (Combo->view()) Combo->view()->setMinimumWidth(std::max(0, width));
  return width;
}

}  // namespace navo

#include "controls/string_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt/event_guard.h"
#include "platform/qt/qt_application.h"
#include "platform/ui.h"

namespace navo {

namespace {

QRect ToQRect(TRect r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

bool IsEmptyRect(TRect r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TFontStyles StylesOf(const QFont& font) {
  TFontStyles styles = 0;
  if (font.bold()) styles |= fsBold;
  if (font.italic()) styles |= fsItalic;
  if (font.underline()) styles |= fsUnderline;
  if (font.strikeOut()) styles |= fsStrikeOut;
  return styles;
}

QFont WithStyles(QFont font, TFontStyles styles) {
  font.setBold(styles & fsBold);
  font.setItalic(styles & fsItalic);
  font.setUnderline(styles & fsUnderline);
  font.setStrikeOut(styles & fsStrikeOut);
  return font;
}

Qt::Alignment ToQtAlign(TAlignment align) {
  switch (align) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

TGridKey ToGridKey(int key) {
  switch (key) {
    case Qt::Key_Up: return TGridKey::Up;
    case Qt::Key_Down: return TGridKey::Down;
    case Qt::Key_Left: return TGridKey::Left;
    case Qt::Key_Right: return TGridKey::Right;
    case Qt::Key_PageUp: return TGridKey::PageUp;
    case Qt::Key_PageDown: return TGridKey::PageDown;
    case Qt::Key_Home: return TGridKey::Home;
    case Qt::Key_End: return TGridKey::End;
    case Qt::Key_Insert: return TGridKey::Insert;
    case Qt::Key_Delete: return TGridKey::Delete;
    case Qt::Key_F2: return TGridKey::F2;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TGridKey::Enter;
    case Qt::Key_C: return TGridKey::C;
    case Qt::Key_V: return TGridKey::V;
    default: return TGridKey::Other;
  }
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A line as the platform draws it: the end point itself stays blank.
void HorizontalLine(QPainter& painter, int32_t left, int32_t right, int32_t y, TColor color) {
  if (right <= left) return;
  painter.fillRect(QRect(left, y, right - left, 1), ToQColor(color));
}

}  // namespace

void TNavoGridComboBox::hidePopup() {
  QComboBox::hidePopup();
  // After the choice has been reported: the list's click comes after its closing.
  if (OnCloseUp) QTimer::singleShot(0, this, [this] {
      if (OnCloseUp) OnCloseUp();
    });
}

TNavoStringGrid::TNavoStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
  FFont = NavoFont("Arial", 8);
  ResizeStorage();
  FCols.assign(FColCount, 1.0f / FColCount);

  FInplaceEdit = new QLineEdit(viewport());
  FInplaceEdit->setObjectName("InplaceEdit");
  FInplaceEdit->setFrame(false);
  FInplaceEdit->hide();
  FInplaceEdit->installEventFilter(this);

  FComboBox = new TNavoGridComboBox(viewport());
  FComboBox->setObjectName("GridComboBox");
  FComboBox->setFrame(false);
  FComboBox->resize(25, FComboBox->height());
  FComboBox->hide();
  FComboBox->OnCloseUp = [this] { CloseUpDropDown(); };
  connect(FComboBox, &QComboBox::activated, this, [this](int) {
    if (FDropDownShown && OnClickComboBox) RunGuarded(OnClickComboBox, this, FCol, FRow, FComboBox);
  });
  UpdateScrollBars();
}

TNavoStringGrid::~TNavoStringGrid() {
  FComboBox->OnCloseUp = nullptr;
  FInplaceEdit->removeEventFilter(this);
}

// ---------------------------------------------------------------- platform grid state

void TNavoStringGrid::ResizeStorage() {
  FColWidths.resize(FColCount, FDefaultColWidth);
  FRowHeights.resize(FRowCount, FDefaultRowHeight);
  FCells.resize(FRowCount);
  FObjects.resize(FRowCount);
  for (auto& row : FCells) row.resize(FColCount);
  for (auto& row : FObjects) row.resize(FColCount, nullptr);
}

void TNavoStringGrid::SetColCount(int32_t value) {
  value = std::max(1, value);
  if (value == FColCount) return;
  if (FEditorMode && FInplaceCol >= value) HideEditor(false);
  FColCount = value;
  if (FFixedCols >= FColCount) FFixedCols = FColCount - 1;
  ResizeStorage();
  FCol = std::clamp(FCol, std::min(FFixedCols, FColCount - 1), FColCount - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
  FSelection = TGridRect{FCol, FRow, FCol, FRow};
  FAnchorCol = FCol;
  FitColumns();
  UpdateScrollBars();
  viewport()->update();
}

void TNavoStringGrid::SetRowCount(int32_t value) {
  value = std::max(1, value);
  if (value == FRowCount) return;
  if (FEditorMode && FInplaceRow >= value) HideEditor(false);
  FRowCount = value;
  if (FFixedRows >= FRowCount) FFixedRows = FRowCount - 1;
  ResizeStorage();
  const int32_t firstRow = std::min(FFixedRows, FRowCount - 1);
  FRow = std::clamp(FRow, firstRow, FRowCount - 1);
  FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, MaxTopRow()));
  FSelection = TGridRect{FCol, FRow, FCol, FRow};
  FAnchorRow = FRow;
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

void TNavoStringGrid::SetFixedCols(int32_t value) {
  value = std::clamp(value, 0, FColCount - 1);
  if (value == FFixedCols) return;
  FFixedCols = value;
  FLeftCol = FFixedCols;
  FCol = FAnchorCol = FFixedCols;
  FSelection = TGridRect{FCol, FRow, FCol, FRow};
  UpdateScrollBars();
  viewport()->update();
}

void TNavoStringGrid::SetFixedRows(int32_t value) {
  value = std::clamp(value, 0, FRowCount - 1);
  if (value == FFixedRows) return;
  if (FEditorMode) HideEditor(true);
  FFixedRows = value;
  // As the platform grid does: the top-left data cell becomes current.
  FTopRow = FFixedRows;
  FRow = FAnchorRow = FFixedRows;
  FSelection = TGridRect{FCol, FRow, FCol, FRow};
  UpdateScrollBars();
  viewport()->update();
}

void TNavoStringGrid::SetDefaultColWidth(int32_t value) {
  FDefaultColWidth = std::max(0, value);
  std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
  FitColumns();
  UpdateScrollBars();
  viewport()->update();
}

void TNavoStringGrid::SetDefaultRowHeight(int32_t value) {
  FDefaultRowHeight = std::max(1, value);
  std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

int32_t TNavoStringGrid::ColWidths(int32_t col) const {
  return col >= 0 && col < FColCount ? FColWidths[col] : FDefaultColWidth;
}

void TNavoStringGrid::SetColWidths(int32_t col, int32_t width) {
  if (col < 0 || col >= FColCount) return;
  FColWidths[col] = std::max(0, width);
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

int32_t TNavoStringGrid::RowHeights(int32_t row) const {
  return row >= 0 && row < FRowCount ? FRowHeights[row] : FDefaultRowHeight;
}

void TNavoStringGrid::SetRowHeights(int32_t row, int32_t height) {
  if (row < 0 || row >= FRowCount) return;
  FRowHeights[row] = std::max(0, height);
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

void TNavoStringGrid::SetOptions(TGridOptions value) {
  if (value == FOptions) return;
  FOptions = value;
  if (!(FOptions & goEditing) && FEditorMode) HideEditor(true);
  UpdateScrollBars();
  viewport()->update();
}

void TNavoStringGrid::SetColor(TColor value) {
  FColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetFixedColor(TColor value) {
  FFixedColor = value;
  viewport()->update();
}

void TNavoStringGrid::SetCtl3D(bool value) {
  FCtl3D = value;
  viewport()->update();
}

void TNavoStringGrid::SetCol(int32_t value) { MoveCurrent(value, FRow, false); }
void TNavoStringGrid::SetRow(int32_t value) { MoveCurrent(FCol, value, false); }
void TNavoStringGrid::FocusCell(int32_t col, int32_t row, bool extendSelection) {
  MoveCurrent(col, row, extendSelection);
}

void TNavoStringGrid::SetSelection(TGridRect value) {
  FSelection = value;
  viewport()->update();
}

void TNavoStringGrid::SetTopRow(int32_t value) {
  value = std::clamp(value, FFixedRows, std::max(FFixedRows, MaxTopRow()));
  if (value == FTopRow) return;
  FTopRow = value;
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

void TNavoStringGrid::SetLeftCol(int32_t value) {
  value = std::clamp(value, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
  if (value == FLeftCol) return;
  FLeftCol = value;
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
}

std::string TNavoStringGrid::Cells(int32_t col, int32_t row) const {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return std::string();
  return FCells[row][col];
}

void TNavoStringGrid::SetCells(int32_t col, int32_t row, const std::string& value) {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return;
  FCells[row][col] = value;
  UpdateCell(col, row);
}

void* TNavoStringGrid::Objects(int32_t col, int32_t row) const {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return nullptr;
  return FObjects[row][col];
}

void TNavoStringGrid::SetObjects(int32_t col, int32_t row, void* value) {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return;
  FObjects[row][col] = value;
}

void TNavoStringGrid::SetGridFont(const QFont& font) {
  FFont = font;
  FInplaceEdit->setFont(font);
  viewport()->update();
}

// ---------------------------------------------------------------- geometry

int32_t TNavoStringGrid::FixedWidth() const {
  int32_t width = 0;
  for (int32_t c = 0; c < FFixedCols; ++c) width += FColWidths[c] + GapX();
  return width;
}

int32_t TNavoStringGrid::FixedHeight() const {
  int32_t height = 0;
  for (int32_t r = 0; r < FFixedRows; ++r) height += FRowHeights[r] + GapY();
  return height;
}

int32_t TNavoStringGrid::ColumnLeft(int32_t col) const {
  if (col < 0 || col >= FColCount) return -1;
  int32_t x = 0;
  if (col < FFixedCols) {
    for (int32_t c = 0; c < col; ++c) x += FColWidths[c] + GapX();
    return x;
  }
  if (col < FLeftCol) return -1;
  x = FixedWidth();
  for (int32_t c = FLeftCol; c < col; ++c) x += FColWidths[c] + GapX();
  return x;
}

int32_t TNavoStringGrid::RowTop(int32_t row) const {
  if (row < 0 || row >= FRowCount) return -1;
  int32_t y = 0;
  if (row < FFixedRows) {
    for (int32_t r = 0; r < row; ++r) y += FRowHeights[r] + GapY();
    return y;
  }
  if (row < FTopRow) return -1;
  y = FixedHeight();
  for (int32_t r = FTopRow; r < row; ++r) y += FRowHeights[r] + GapY();
  return y;
}

TRect TNavoStringGrid::CellRect(int32_t col, int32_t row) const {
  const int32_t left = ColumnLeft(col);
  const int32_t top = RowTop(row);
  if (left < 0 || top < 0) return TRect{};
  if (left >= viewport()->width() || top >= viewport()->height()) return TRect{};
  return TRect{left, top, left + FColWidths[col], top + FRowHeights[row]};
}

bool TNavoStringGrid::MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const {
  col = row = -1;
  for (int32_t c = 0; c < FColCount; ++c) {
    const int32_t left = ColumnLeft(c);
    if (left < 0) continue;
    if (left > x) break;
    if (x < left + FColWidths[c] + GapX()) {
      col = c;
      break;
    }
  }
  for (int32_t r = 0; r < FRowCount; ++r) {
    const int32_t top = RowTop(r);
    if (top < 0) continue;
    if (top > y) break;
    if (y < top + FRowHeights[r] + GapY()) {
      row = r;
      break;
    }
  }
  return col >= 0 && row >= 0;
}

int32_t TNavoStringGrid::VisibleRowCount() const {
  const int32_t available = viewport()->height() - FixedHeight();
  int32_t used = 0;
  int32_t count = 0;
  for (int32_t r = FTopRow; r < FRowCount; ++r) {
    used += FRowHeights[r];
    if (used > available) break;
    used += GapY();
    ++count;
  }
  return count;
}

int32_t TNavoStringGrid::VisibleColCount() const {
  const int32_t available = viewport()->width() - FixedWidth();
  int32_t used = 0;
  int32_t count = 0;
  for (int32_t c = FLeftCol; c < FColCount; ++c) {
    used += FColWidths[c];
    if (used > available) break;
    used += GapX();
    ++count;
  }
  return count;
}

int32_t TNavoStringGrid::MaxTopRow() const {
  const int32_t available = viewport()->height() - FixedHeight();
  int32_t used = 0;
  int32_t top = FRowCount;
  while (top > FFixedRows) {
    used += FRowHeights[top - 1];
    if (used > available) break;
    used += GapY();
    --top;
  }
  return std::max(FFixedRows, std::min(top, FRowCount - 1));
}

int32_t TNavoStringGrid::MaxLeftCol() const {
  const int32_t available = viewport()->width() - FixedWidth();
  int32_t used = 0;
  int32_t left = FColCount;
  while (left > FFixedCols) {
    used += FColWidths[left - 1];
    if (used > available) break;
    used += GapX();
    --left;
  }
  return std::max(FFixedCols, std::min(left, FColCount - 1));
}

void TNavoStringGrid::UpdateScrollBars() {
  const int32_t maxTop = MaxTopRow();
  verticalScrollBar()->setRange(0, std::max(0, maxTop - FFixedRows));
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
  verticalScrollBar()->setValue(FTopRow - FFixedRows);
  const int32_t maxLeft = MaxLeftCol();
  horizontalScrollBar()->setRange(0, std::max(0, maxLeft - FFixedCols));
  horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
  horizontalScrollBar()->setValue(FLeftCol - FFixedCols);
}

void TNavoStringGrid::scrollContentsBy(int, int) {
  const int32_t top = FFixedRows + verticalScrollBar()->value();
  const int32_t left = FFixedCols + horizontalScrollBar()->value();
  if (top == FTopRow && left == FLeftCol) return;
  FTopRow = top;
  FLeftCol = left;
  PlaceEditors();
  viewport()->update();
}

void TNavoStringGrid::PlaceEditors() {
  if (FEditorMode) {
    const TRect r = CellRect(FInplaceCol, FInplaceRow);
    FInplaceEdit->setGeometry(ToQRect(r));
    FInplaceEdit->setVisible(!IsEmptyRect(r));
  }
  if (FDropDownShown) FComboBox->setGeometry(ToQRect(CellRect(FSelection.Left, FSelection.Top)));
}

void TNavoStringGrid::ScrollInView(int32_t col, int32_t row) {
  if (row >= FFixedRows) {
    if (row < FTopRow) {
      SetTopRow(row);
    } else {
      while (FTopRow < MaxTopRow() && row >= FTopRow + VisibleRowCount()) SetTopRow(FTopRow + 1);
    }
  }
  if (col >= FFixedCols) {
    if (col < FLeftCol) {
      SetLeftCol(col);
    } else {
      while (FLeftCol < MaxLeftCol() && col >= FLeftCol + VisibleColCount()) SetLeftCol(FLeftCol + 1);
    }
  }
}

void TNavoStringGrid::MoveCurrent(int32_t col, int32_t row, bool extendSelection) {
  col = std::clamp(col, std::min(FFixedCols, FColCount - 1), FColCount - 1);
  row = std::clamp(row, std::min(FFixedRows, FRowCount - 1), FRowCount - 1);
  if (OnSelectCell && (col != FCol || row != FRow)) {
    bool canSelect = true;
    OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return;
  }
  // A pending edit belongs to the cell it was made in: finish it before moving on.
  if (FEditorMode && (col != FInplaceCol || row != FInplaceRow)) HideEditor(true);
  FCol = col;
  FRow = row;
  if (!extendSelection || !(FOptions & goRangeSelect)) {
    FAnchorCol = col;
    FAnchorRow = row;
  }
  FSelection = TGridRect{std::min(FAnchorCol, col), std::min(FAnchorRow, row), std::max(FAnchorCol, col),
                         std::max(FAnchorRow, row)};
  ScrollInView(col, row);
  viewport()->update();
}

// ---------------------------------------------------------------- the suite's grid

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

void TNavoStringGrid::FitColumns() {
  if (!FFitCols) return;
  const std::vector<int32_t> widths = FitColumnWidths(FCols, FColCount, viewport()->width());
  if (std::equal(widths.begin(), widths.end(), FColWidths.begin())) return;
  std::copy(widths.begin(), widths.end(), FColWidths.begin());
  UpdateScrollBars();
  PlaceEditors();
  viewport()->update();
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

// ---------------------------------------------------------------- editing

std::string TNavoStringGrid::GetEditText(int32_t col, int32_t row) {
  std::string value = Cells(col, row);
  if (FRowCount > 1 && OnGetCellText) OnGetCellText(this, col, row, value);
  return value;
}

void TNavoStringGrid::SetEditText(int32_t col, int32_t row, const std::string& value) {
  // Only a finished edit counts, never the header row, and only where editing is allowed.
  if (FEditorMode || row == 0 || !CanEditCell(col, row)) return;
  SetCells(col, row, value);
  if (OnSetEditText) OnSetEditText(this, col, row, value);
  // The owner's data stays the only copy.
  if (OnGetCellText && col < FColCount && row < FRowCount) FCells[row][col].clear();
  UpdateCell(col, row);
}

bool TNavoStringGrid::CanEditShow() {
  if (!(FOptions & goEditing)) return false;
  if (IsFixedCell(FCol, FRow, FFixedCols, FFixedRows, FOverrideRow0)) return false;
  return CanEditCell(FCol, FRow);
}

void TNavoStringGrid::SetEditorMode(bool value) {
  if (value) {
    ShowEditor(nullptr);
  } else {
    HideEditor(true);
  }
}

void TNavoStringGrid::ShowEditor(const QString* firstChar) {
  if (FEditorMode || !CanEditShow()) return;
  FEditorMode = true;
  FInplaceCol = FCol;
  FInplaceRow = FRow;
  ScrollInView(FCol, FRow);
  FInplaceEdit->setFont(FFont);
  FInplaceEdit->setText(QString::fromStdString(GetEditText(FCol, FRow)));
  if (firstChar) {
    FInplaceEdit->setText(*firstChar);
  } else {
    FInplaceEdit->end(false);
  }
  PlaceEditors();
  FInplaceEdit->show();
  FInplaceEdit->setFocus();
}

void TNavoStringGrid::HideEditor(bool commit) {
  if (!FEditorMode) return;
  FEditorMode = false;
  const int32_t col = FInplaceCol;
  const int32_t row = FInplaceRow;
  FInplaceCol = FInplaceRow = -1;
  const std::string text = FInplaceEdit->text().toStdString();
  const bool hadFocus = FInplaceEdit->hasFocus();
  FInplaceEdit->hide();
  if (hadFocus) setFocus();
  if (commit) SetEditText(col, row, text);
  UpdateCell(col, row);
}

bool TNavoStringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FInplaceEdit) return QAbstractScrollArea::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride && FEditorMode) {
    // The keys that end or cancel an edit belong to the editor, not to the window's shortcuts.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        event->accept();
        return true;
      default:
        break;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        keyPressEvent(key);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        KeyPress(key);  // the editor's toggle: editing ends
        return true;
      case Qt::Key_Escape:
        HideEditor(false);  // cancels: nothing is reported
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        return true;
      default:
        break;
    }
  }
  if (event->type() == QEvent::FocusOut && FEditorMode) {
    // Leaving for another control of the window finishes the edit; a window switch
    // or a popup keeps it open.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QWidget* next = QApplication::focusWidget();
    const bool insideGrid = next && (next == this || isAncestorOf(next));
    if (!insideGrid && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) HideEditor(true);
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keyboard

void TNavoStringGrid::keyPressEvent(QKeyEvent* event) {
  KeyDown(event);
}

void TNavoStringGrid::keyReleaseEvent(QKeyEvent* event) {
  if (OnKeyUp) OnKeyUp(this, event->key(), event->modifiers());
  QAbstractScrollArea::keyReleaseEvent(event);
}

void TNavoStringGrid::RepaintHighlights(bool row, bool col) {
  if (row && FHighlightRow) UpdateRow(FRow);
  if (col && FHighlightCol) UpdateCol(FCol);
}

void TNavoStringGrid::KeyDown(QKeyEvent* event) {
  const TGridKey key = ToGridKey(event->key());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool canEdit = key == TGridKey::F2 ? CanEditCell(FCol, FRow) : true;
  switch (DecideGridKey(key, ctrl, FEditorMode, FAllowInsert, canEdit)) {
    case TGridKeyAction::CtrlC:
      if (OnCtrlC) OnCtrlC(this, FCol, FRow);
      return;
    case TGridKeyAction::CtrlV:
      if (OnCtrlV) OnCtrlV(this, FCol, FRow);
      return;
    case TGridKeyAction::EndEditAndMove:
      HideEditor(true);
      RepaintHighlights(true, false);
      PlatformKeyDown(event);
      RepaintHighlights(true, false);
      return;
    case TGridKeyAction::InsertRow:
      InsertRowAtCurrent();
      return;
    case TGridKeyAction::DeleteRow:
      DeleteCurrentRow();
      return;
    case TGridKeyAction::Ignore:
      return;
    case TGridKeyAction::Default:
      break;
  }
  if (key == TGridKey::Enter && !FEditorMode && OnGetCellType) {
    const TNavoCellType kind = QueryCell(FCol, FRow, "...", StylesOf(FFont)).CellType;
    if (kind == ctDropDown) {
      ShowDropDown();
      return;  // the Enter that opened the list does not open the editor as well
    }
    if (kind == ctButtonEnabled || kind == ctCheckBox) {
      if (OnButtonPressed) OnButtonPressed(this, FCol, FRow);
      UpdateCell(FCol, FRow);
      return;
    }
  }
  const bool rowKey = key == TGridKey::PageUp || key == TGridKey::PageDown || key == TGridKey::End ||
                      key == TGridKey::Home || key == TGridKey::Up || key == TGridKey::Down;
  const bool colKey = key == TGridKey::End || key == TGridKey::Home || key == TGridKey::Left || key == TGridKey::Right;
  RepaintHighlights(rowKey, colKey);
  PlatformKeyDown(event);
  RepaintHighlights(rowKey, colKey);
}

// The platform grid's own moves; characters go on to KeyPress.
void TNavoStringGrid::PlatformKeyDown(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int32_t page = std::max(1, VisibleRowCount());
  switch (event->key()) {
    case Qt::Key_Up: MoveCurrent(FCol, FRow - 1, shift); return;
    case Qt::Key_Down: MoveCurrent(FCol, FRow + 1, shift); return;
    case Qt::Key_Left: MoveCurrent(FCol - 1, FRow, shift); return;
    case Qt::Key_Right: MoveCurrent(FCol + 1, FRow, shift); return;
    case Qt::Key_PageUp:
      SetTopRow(FTopRow - page);
      MoveCurrent(FCol, FRow - page, shift);
      return;
    case Qt::Key_PageDown:
      SetTopRow(FTopRow + page);
      MoveCurrent(FCol, FRow + page, shift);
      return;
    case Qt::Key_Home: MoveCurrent(FFixedCols, ctrl ? FFixedRows : FRow, shift); return;
    case Qt::Key_End: MoveCurrent(FColCount - 1, ctrl ? FRowCount - 1 : FRow, shift); return;
    case Qt::Key_F2: ShowEditor(nullptr); return;
    default: break;
  }
  KeyPress(event);
}

void TNavoStringGrid::KeyPress(QKeyEvent* event) {
  const QString text = event->text();
  const bool enter = IsEnterKey(event->key());
  const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!enter && !printable) {
    event->ignore();
    return;
  }
  if (!CanEditCell(FCol, FRow)) {
    HideEditor(true);
    return;
  }
  if (enter) {
    if (FEditorMode) {
      HideEditor(true);
    } else {
      ShowEditor(nullptr);
    }
    return;
  }
  if (!FEditorMode) ShowEditor(&text);
}

void TNavoStringGrid::InsertRowAtCurrent() {
  if (OnAllowInsertEvent) {
    bool allow = true;
    OnAllowInsertEvent(this, FCol, FRow, allow);
    if (!allow) return;
  }
  const TGridRowsPlan plan = PlanInsertRow(FRowCount, FFixedRows, FRow, FOverrideRow0);
  SetRowCount(plan.RowCount);
  if (plan.FixedRows != FFixedRows) SetFixedRows(plan.FixedRows);
  MoveCurrent(FCol, plan.Row, false);
  for (int32_t r = FRowCount - 1; r > FRow; --r) {
    FCells[r] = FCells[r - 1];
    FObjects[r] = FObjects[r - 1];
  }
  if (OnInsertRow) OnInsertRow(this, FRow);
  viewport()->update();
}

void TNavoStringGrid::DeleteCurrentRow() {
  if (FRow < 0 || FRow >= FRowCount) return;
  if (OnAllowDeleteEvent) {
    bool allow = true;
    OnAllowDeleteEvent(this, FCol, FRow, allow);
    if (!allow) return;
  }
  if (OnDeleteRow) OnDeleteRow(this, FRow);
  for (int32_t r = FRow; r < FRowCount - 1; ++r) {
    FCells[r] = FCells[r + 1];
    FObjects[r] = FObjects[r + 1];
  }
  const TGridRowsPlan plan = PlanDeleteRow(FRowCount, FFixedRows, FRow);
  if (FRowCount == 1) {
    FCells[0].assign(FColCount, std::string());
    FObjects[0].assign(FColCount, nullptr);
  }
  SetRowCount(plan.RowCount);
  if (FRow > plan.Row) MoveCurrent(FCol, plan.Row, false);
  if (OnAfterDeleteEvent) OnAfterDeleteEvent(this);
  viewport()->update();
}

// ---------------------------------------------------------------- mouse

void TNavoStringGrid::mousePressEvent(QMouseEvent* event) { MouseDown(event); }

void TNavoStringGrid::mouseDoubleClickEvent(QMouseEvent* event) { MouseDown(event); }

void TNavoStringGrid::MouseDown(QMouseEvent* event) {
  const int32_t x = event->position().toPoint().x();
  const int32_t y = event->position().toPoint().y();
  int32_t col = -1;
  int32_t row = -1;
  const bool onCell = MouseToCell(x, y, col, row);
  const bool left = event->button() == Qt::LeftButton;
  if (FEditorMode && (col != FCol || row != FRow)) HideEditor(true);

  RepaintHighlights(true, true);
  if (!hasFocus() && !FEditorMode) setFocus(Qt::MouseFocusReason);
  const bool dataCell = onCell && !IsFixedCell(col, row, FFixedCols, FFixedRows, false);
  if (left && dataCell) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (col == FCol && row == FRow && !shift) {
      ShowEditor(nullptr);  // a press on the current cell opens its editor
    } else {
      MoveCurrent(col, row, shift);
      FSelecting = (FOptions & goRangeSelect) != 0;
    }
  }
  if (FEditorMode && onCell && !CanEditCell(col, row)) HideEditor(true);
  RepaintHighlights(true, true);

  if (!onCell || !OnGetCellType || !left) return;
  Ui().ProcessMessages();
  const TNavoCellQuery query = QueryCell(col, row, std::string(), StylesOf(FFont));
  if (query.CellType == ctButtonEnabled || query.CellType == ctCheckBox) {
    if (PointInRect(GetButtonRect(col, row, query.CellAlign), x, y)) {
      if (OnButtonPressed) OnButtonPressed(this, col, row);
      UpdateCell(col, row);
    }
    return;
  }
  if (query.CellType == ctDropDown && PointInRect(GetDropDownRect(col, row), x, y)) ShowDropDown();
}

void TNavoStringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!FSelecting || !(event->buttons() & Qt::LeftButton)) return;
  int32_t col = -1;
  int32_t row = -1;
  const QPoint p = event->position().toPoint();
  if (!MouseToCell(p.x(), p.y(), col, row)) return;
  if (IsFixedCell(col, row, FFixedCols, FFixedRows, false)) return;
  if (col != FCol || row != FRow) MoveCurrent(col, row, true);
}

void TNavoStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  FSelecting = false;
  const QPoint p = event->position().toPoint();
  if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TNavoStringGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) {
    event->ignore();
    return;
  }
  const int32_t previous = FRow;
  // As the platform grid does: the wheel moves the current row, one row per notch.
  const int32_t steps = std::max(1, std::abs(delta) / 120);
  MoveCurrent(FCol, delta < 0 ? FRow + steps : FRow - steps, false);
  if (FHighlightRow && FRow != previous) {
    UpdateRow(previous);
    UpdateRow(FRow);
  }
  event->accept();
}

void TNavoStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  if (OnResize) OnResize(this);
  FitColumns();
  PlaceEditors();
}

// ---------------------------------------------------------------- painting

void TNavoStringGrid::paintEvent(QPaintEvent*) {
  // A grid without header rows still shows its first row as the header.
  if (FFixedRows == 0 && FOverrideRow0 && FRowCount > 1) SetFixedRows(1);
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ToQColor(FColor));
  DrawLines(painter);
  const int32_t visibleRows = VisibleRowCount();
  for (int32_t row = 0; row < FRowCount; ++row) {
    if (row >= FFixedRows && row < FTopRow) continue;
    const int32_t top = RowTop(row);
    if (top < 0 || top >= viewport()->height()) {
      if (row >= FFixedRows) break;
      continue;
    }
    if (!RowIsPainted(row, FFixedRows, FTopRow, visibleRows)) continue;
    for (int32_t col = 0; col < FColCount; ++col) {
      const TRect r = CellRect(col, row);
      if (IsEmptyRect(r)) continue;
      painter.save();
      DrawCell(painter, col, row, r, FSelection.Contains(col, row));
      painter.restore();
    }
  }
}

void TNavoStringGrid::DrawLines(QPainter& painter) {
  const int32_t width = viewport()->width();
  const int32_t height = viewport()->height();
  const int32_t fixedWidth = FixedWidth();
  const int32_t fixedHeight = FixedHeight();
  int32_t lastRight = 0;
  int32_t lastBottom = 0;
  for (int32_t c = 0; c < FColCount; ++c) {
    const int32_t left = ColumnLeft(c);
    if (left >= 0) lastRight = std::min(width, left + FColWidths[c] + GapX());
  }
  for (int32_t r = 0; r < FRowCount; ++r) {
    const int32_t top = RowTop(r);
    if (top >= 0) lastBottom = std::min(height, top + FRowHeights[r] + GapY());
  }
  if (GapX() > 0) {
    for (int32_t c = 0; c < FColCount; ++c) {
      const int32_t left = ColumnLeft(c);
      if (left < 0) continue;
      const int32_t x = left + FColWidths[c];
      if (x >= width) break;
      const bool fixedLines = FOptions & goFixedVertLine;
      const bool dataLines = FOptions & goVertLine;
      if (c < FFixedCols) {
        if (fixedLines) painter.fillRect(QRect(x, 0, 1, lastBottom), Qt::black);
        continue;
      }
      if (fixedLines) painter.fillRect(QRect(x, 0, 1, fixedHeight), Qt::black);
      if (dataLines) painter.fillRect(QRect(x, fixedHeight, 1, lastBottom - fixedHeight), ToQColor(clSilver));
    }
  }
  if (GapY() > 0) {
    for (int32_t r = 0; r < FRowCount; ++r) {
      const int32_t top = RowTop(r);
      if (top < 0) continue;
      const int32_t y = top + FRowHeights[r];
      if (y >= height) break;
      const bool fixedLines = FOptions & goFixedHorzLine;
      const bool dataLines = FOptions & goHorzLine;
      if (r < FFixedRows) {
        if (fixedLines) painter.fillRect(QRect(0, y, lastRight, 1), Qt::black);
        continue;
      }
      if (fixedLines) painter.fillRect(QRect(0, y, fixedWidth, 1), Qt::black);
      if (dataLines) painter.fillRect(QRect(fixedWidth, y, lastRight - fixedWidth, 1), ToQColor(clSilver));
    }
  }
}

void TNavoStringGrid::DrawGradient(QPainter& painter, TRect SpanRect, TRect PaintRect) {
  if (SpanRect.Top == SpanRect.Bottom) return;
  for (int32_t y = PaintRect.Top; y <= PaintRect.Bottom; ++y) {
    HorizontalLine(painter, PaintRect.Left, PaintRect.Right, y,
                   GradientLineColor(FFixedColor, y, SpanRect.Top, SpanRect.Bottom));
  }
}

void TNavoStringGrid::DrawCell(QPainter& painter, int32_t ACol, int32_t ARow, TRect ARect, bool selected) {
  TRect r = ARect;
  FCanvas.FontColor = clWindowText;
  const bool fixed = IsFixedCell(ACol, ARow, FFixedCols, FFixedRows, FOverrideRow0);
  TFontStyles style = StylesOf(FFont);
  if (fixed) style |= fsBold;
  const TNavoCellQuery query = QueryCell(ACol, ARow, "...", style);
  QFont font = WithStyles(FFont, query.FontStyle);
  const bool highlighted = IsHighlightedHeaderCell(ACol, ARow, FFixedCols, FFixedRows, FCol, FRow, FHighlightRow,
                                                   FHighlightCol);
  const TNavoCellType kind = query.CellType;
  if (kind == ctEmpty) {
    const TRect grown{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    painter.fillRect(ToQRect(grown), ToQColor(highlighted ? FHighlightColor : FColor));
    return;
  }
  std::string text = Cells(ACol, ARow);
  if (OnGetCellText) OnGetCellText(this, ACol, ARow, text);

  TColor textColor = FCanvas.FontColor;
  const bool fixedVertLines = FOptions & goFixedVertLine;
  if (fixed) {
    const TColor solid = highlighted ? FHighlightColor : FFixedColor;
    auto solidCell = [&](TRect cell) {
      painter.fillRect(ToQRect(cell), ToQColor(solid));
      if (!FCtl3D) return;
      HorizontalLine(painter, cell.Left, cell.Right, cell.Top, clWhite);
      HorizontalLine(painter, cell.Left, cell.Right, cell.Bottom - 1, clBlack);
    };
    if (FFixedRows > 1 && ARow < FFixedRows) {
      if (!fixedVertLines) r.Right += 1;
      TRect span = r;
      span.Top = RowTop(0);
      span.Bottom = RowTop(FFixedRows - 1) + FRowHeights[FFixedRows - 1];
      if (FUseGradient) {
        DrawGradient(painter, span, r);
      } else {
        solidCell(r);
      }
    } else if (FUseGradient) {
      DrawGradient(painter, r, r);
    } else {
      if (!fixedVertLines) r.Right += 1;
      solidCell(r);
    }
    textColor = highlighted ? FHighlightFontColor : FFixedFontColor;
  } else {
    const bool showSelected = selected && isEnabled() && !FHideSelection;
    const bool needsEditRight = !showSelected && query.CellColor == -1;
    const bool canEdit = needsEditRight ? CanEditCell(ACol, ARow) : true;
    const TColor background = DataCellBackground(kind, showSelected, query.CellColor, canEdit, FColor,
                                                 FReadOnlyColor);
    if (showSelected) {
      textColor = clHighlightText;
      font = WithStyles(FFont, fsBold);
    } else if (kind == ctHeader) {
      r.Right += 1;
    }
    painter.fillRect(ToQRect(r), ToQColor(background));
    if (kind == ctHeader && !showSelected) {
      if (FCtl3D) HorizontalLine(painter, r.Left, r.Right + 1, r.Top, clWhite);
      HorizontalLine(painter, r.Left, r.Right + 1, r.Bottom - 1, clBlack);
    }
  }

  const TCellTextLayout layout = CellTextLayout(r, kind, query.CellAlign, FDefaultRowHeight, DropDownButtonWidth());
  if (kind == ctButtonEnabled || kind == ctButtonDisabled) {
    DrawCellButton(painter, kind, CellButtonRect(r, FDefaultRowHeight, query.CellAlign), query, ACol, ARow);
  } else if (kind == ctCheckBox || kind == ctCheckBoxGrayed) {
    DrawCellButton(painter, kind, CellButtonRect(r, FDefaultRowHeight, query.CellAlign), query, ACol, ARow);
  } else if (kind == ctDropDown || kind == ctDropDownGrayed) {
    DrawCellButton(painter, kind, CellDropDownRect(r, FDefaultRowHeight, DropDownButtonWidth()), query, ACol, ARow);
  }
  if (text.empty()) return;
  const QRect textRect = ToQRect(layout.TextRect);
  if (textRect.width() <= 0 || textRect.height() <= 0) return;
  painter.setFont(font);
  painter.setPen(ToQColor(textColor));
  painter.setClipRect(textRect);
  const QFontMetrics metrics(font);
  const QString elided = metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, textRect.width());
  painter.drawText(textRect, ToQtAlign(layout.Align) | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

void TNavoStringGrid::DrawCellButton(QPainter& painter, TNavoCellType kind, TRect button,
                                     const TNavoCellQuery& query, int32_t col, int32_t row) {
  QStyle* theme = style();
  if (kind == ctCheckBox || kind == ctCheckBoxGrayed) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ToQRect(button);
    option.state = QStyle::State_None;
    if (kind == ctCheckBox) {
      option.state |= QStyle::State_Enabled | (query.Checked ? QStyle::State_On : QStyle::State_Off);
    } else {
      option.state |= QStyle::State_NoChange;
    }
    theme->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    return;
  }
  if (kind == ctDropDown || kind == ctDropDownGrayed) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ToQRect(button);
    option.state = QStyle::State_Raised | (kind == ctDropDown ? QStyle::State_Enabled : QStyle::State_None);
    theme->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QStyleOption arrow = option;
    arrow.rect = option.rect.adjusted(3, 3, -3, -3);
    theme->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    return;
  }
  // A push button, drawn in its normal state also when disabled.
  const TRect face{button.Left - 2, button.Top - 1, button.Right + 2, button.Bottom + 1};
  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = ToQRect(face);
  option.state = QStyle::State_Enabled | QStyle::State_Raised;
  theme->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
  if (!query.BtnCaption.empty()) {
    painter.save();
    painter.setPen(ToQColor(clBtnText));
    painter.setFont(FFont);
    painter.drawText(ToQRect(face), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(query.BtnCaption));
    painter.restore();
  }
  if (!FImageList || !OnRequestImage) return;
  int32_t index = -1;
  OnRequestImage(this, col, row, index);
  if (index < 0 || index >= static_cast<int32_t>(FImageList->Images.size())) return;
  const QPixmap& image = FImageList->Images[index];
  const int32_t left = (face.Left + face.Right - image.width()) / 2;
  const int32_t top = (face.Top + face.Bottom - image.height()) / 2;
  if (kind == ctButtonEnabled) {
    painter.drawPixmap(left, top, image);
  } else {
    painter.drawPixmap(left, top, QIcon(image).pixmap(image.size(), QIcon::Disabled));
  }
}

}  // namespace navo

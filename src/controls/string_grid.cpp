// The grid itself: its state, the cells' geometry and scrolling.
#include "controls/string_grid.h"

#include <QScrollBar>

#include <algorithm>

#include "controls/string_grid_conversions.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/qt_application.h"

namespace navo {

using namespace string_grid;

TNavoStringGrid::TNavoStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the viewport before a paint, so the painting has to cover all of it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
  FFont = NavoFont("Arial", 8);
  ResizeStorage();
  // The columns start with equal shares of the width: 0.2 for each of the five default columns.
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
  // The signal comes when the user picks an item, even the one already chosen. It is passed on
  // only while the grid counts its drop-down as shown.
  connect(FComboBox, &QComboBox::activated, this, [this](int) {
    if (FDropDownShown && OnClickComboBox) RunGuarded(OnClickComboBox, this, FCol, FRow, FComboBox);
  });
  UpdateScrollBars();
}

// The editor and the combo box are children of the viewport and are destroyed after this body,
// when the grid's own members are gone. Their ways back into the grid are cut first.
TNavoStringGrid::~TNavoStringGrid() {
  FComboBox->OnCloseUp = nullptr;
  FInplaceEdit->removeEventFilter(this);
}

// ---------------------------------------------------------------- platform grid state

void TNavoStringGrid::ResizeStorage() {
  // Growing gives the defaults to the new columns and rows only and keeps what the old ones hold.
  // Shrinking drops texts and object pointers; the objects pointed to are not freed.
  FColWidths.resize(FColCount, FDefaultColWidth);
  FTextWidths.resize(FColCount, 0);
  FRowHeights.resize(FRowCount, FDefaultRowHeight);
  FCells.resize(FRowCount);
  FObjects.resize(FRowCount);
  for (auto& row : FCells) row.resize(FColCount);
  for (auto& row : FObjects) row.resize(FColCount, nullptr);
}

void TNavoStringGrid::SetColCount(int32_t value) {
  value = std::max(1, value);
  if (value == FColCount) return;
  // The edited cell is about to vanish, so its editor is closed without storing the text.
  if (FEditorMode && FInplaceCol >= value) HideEditor(false);
  FColCount = value;
  // At least one column stays a data column, which keeps the lower bound of the clamps below
  // within the grid.
  if (FFixedCols >= FColCount) FFixedCols = FColCount - 1;
  ResizeStorage();
  FCol = std::clamp(FCol, std::min(FFixedCols, FColCount - 1), FColCount - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
  FSelection = TGridRect{FCol, FRow, FCol, FRow};
  FAnchorCol = FCol;
  // The widths are shared out before the scroll bars are set, because MaxLeftCol adds them up.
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
  // MaxTopRow walks the row heights down from the new FRowCount, so it can be asked only after
  // ResizeStorage has sized them.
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
  // Widths set one by one are overwritten too, whereas ResizeStorage gives the default to added
  // columns only.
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
  // An index outside the grid gets the default width, so callers may ask without checking it
  // first.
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
  // Taking goEditing away ends an open edit but stores its text.
  if (!(FOptions & goEditing) && FEditorMode) HideEditor(true);
  // The line options decide GapX and GapY, and with them how many cells fit.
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

// These setters go through MoveCurrent: the value is clamped to the data cells and OnSelectCell
// may refuse it, so the current cell can be unchanged afterwards.
void TNavoStringGrid::SetCol(int32_t value) { MoveCurrent(value, FRow, false); }
void TNavoStringGrid::SetRow(int32_t value) { MoveCurrent(FCol, value, false); }
void TNavoStringGrid::FocusCell(int32_t col, int32_t row, bool extendSelection) {
  MoveCurrent(col, row, extendSelection);
}

void TNavoStringGrid::SetSelection(TGridRect value) {
  // Only the marked block changes. The current cell and the anchor stay, and the next successful
  // MoveCurrent replaces the block.
  FSelection = value;
  viewport()->update();
}

void TNavoStringGrid::SetTopRow(int32_t value) {
  value = std::clamp(value, FFixedRows, std::max(FFixedRows, MaxTopRow()));
  if (value == FTopRow) return;
  // Stored before the scroll bars are updated: moving a bar calls scrollContentsBy, which then
  // finds this row already in place and returns.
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
  // The grid keeps just the pointer; replacing it does not free the object it pointed to.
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
  // A cell is followed by its grid line, if lines are on: one fixed column 64 wide takes 65
  // pixels, and the first data column shown starts at x = 65.
  for (int32_t c = 0; c < FFixedCols; ++c) width += FColWidths[c] + GapX();
  return width;
}

int32_t TNavoStringGrid::FixedHeight() const {
  int32_t height = 0;
  for (int32_t r = 0; r < FFixedRows; ++r) height += FRowHeights[r] + GapY();
  return height;
}

// Fixed columns are laid out from 0 whatever the scroll position; data columns start after them
// with FLeftCol. With columns 64 wide, lines on, one fixed column and FLeftCol 3, column 0 is at
// 0, column 2 gives -1, column 3 is at 65 and column 4 at 130. The right edge of the viewport is
// not checked here.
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
  // A cell that begins inside the viewport gets its full rectangle, even where that runs past the
  // edge. The grid line after the cell is not part of it.
  if (left >= viewport()->width() || top >= viewport()->height()) return TRect{};
  return TRect{left, top, left + FColWidths[col], top + FRowHeights[row]};
}

bool TNavoStringGrid::MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const {
  col = row = -1;
  for (int32_t c = 0; c < FColCount; ++c) {
    const int32_t left = ColumnLeft(c);
    // Columns scrolled out lie between the fixed ones and FLeftCol, so they are skipped rather
    // than ending the search. The lefts of the others never decrease, which allows the break
    // below.
    if (left < 0) continue;
    if (left > x) break;
    // The line after a cell counts as part of it, so a click on the line still hits a cell.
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
  // On false one of the two may still be set: a point to the right of the last column can have a
  // row but no column.
  return col >= 0 && row >= 0;
}

int32_t TNavoStringGrid::VisibleRowCount() const {
  const int32_t available = viewport()->height() - FixedHeight();
  int32_t used = 0;
  int32_t count = 0;
  for (int32_t r = FTopRow; r < FRowCount; ++r) {
    used += FRowHeights[r];
    // Tested before the line is added, since the last row needs no line after it: 50 pixels hold
    // three rows of 16 with lines of 1 (16 + 1 + 16 + 1 + 16). The result is 0 when not even the
    // top row fits.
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

// The smallest top row that still shows the last row whole, found by adding up heights from the
// bottom. With 20 rows of 16, lines of 1 and 50 pixels, rows 19, 18 and 17 fit, so the result is
// 17.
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
  // When even the last column is too wide, the loop stops at FColCount, which is no column; the
  // inner minimum makes it the last one.
  return std::max(FFixedCols, std::min(left, FColCount - 1));
}

void TNavoStringGrid::UpdateScrollBars() {
  const int32_t maxTop = MaxTopRow();
  // The bar counts rows from the first data row: with one fixed row, a top row of 5 is value 4. If
  // the range shrinks below the bar's value, as when the viewport grows, Qt lowers the value at
  // once and scrollContentsBy takes FTopRow from it, before setValue below reads it.
  verticalScrollBar()->setRange(0, std::max(0, maxTop - FFixedRows));
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
  verticalScrollBar()->setValue(FTopRow - FFixedRows);
  const int32_t maxLeft = MaxLeftCol();
  horizontalScrollBar()->setRange(0, std::max(0, maxLeft - FFixedCols));
  horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
  horizontalScrollBar()->setValue(FLeftCol - FFixedCols);
}

void TNavoStringGrid::scrollContentsBy(int, int) {
  // The pixel distances passed in are of no use, as the bars count whole rows and columns; the
  // position is read from the bars instead.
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
    // An editor whose cell is scrolled out is hidden without leaving FEditorMode here, so a later
    // call can show it again.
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
  // Clamped before the owner is asked, so OnSelectCell is given a cell that exists. A refusal
  // leaves the current cell, the selection and an open edit as they were.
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
  // When extending, the anchor stays and the block spans from it to the new cell: anchor column 2,
  // row 3 and a move to column 4, row 1 select columns 2 to 4, rows 1 to 3. Without goRangeSelect
  // the block shrinks to the one cell.
  if (!extendSelection || !(FOptions & goRangeSelect)) {
    FAnchorCol = col;
    FAnchorRow = row;
  }
  FSelection = TGridRect{std::min(FAnchorCol, col), std::min(FAnchorRow, row), std::max(FAnchorCol, col),
                         std::max(FAnchorRow, row)};
  ScrollInView(col, row);
  viewport()->update();
}

void TNavoStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  // The owner is told before the columns are fitted, so changes it makes to them are taken into
  // account. The editors come last, because they are placed by the final widths.
  if (OnResize) OnResize(this);
  FitColumns();
  PlaceEditors();
}

}  // namespace navo

// Editing in place, the keyboard and the mouse.
#include "controls/string_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

#include "controls/string_grid_conversions.h"
#include "platform/ui.h"

namespace navo {

using namespace string_grid;

namespace {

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

}  // namespace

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
        // The grid's own Tab, which finishes the edit first; with Ctrl or Alt it does nothing.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) TNavoStringGrid::event(key);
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

bool TNavoStringGrid::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
      // Between the cells first; from the last (or first) one on to the window's next control
      // (the platform's own Tab below).
      if (TabToCell(forward)) {
        event->accept();
        return true;
      }
    }
  }
  return QAbstractScrollArea::event(event);
}

bool TNavoStringGrid::TakesTypedText(int32_t ACol, int32_t ARow) {
  if (!(FOptions & goEditing) || ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return false;
  if (IsFixedCell(ACol, ARow, FFixedCols, FFixedRows, FOverrideRow0) || !CanEditCell(ACol, ARow)) return false;
  return !OnGetCellType || QueryCell(ACol, ARow, "...", StylesOf(FFont)).CellType == ctRegular;
}

bool TNavoStringGrid::TakesKeyboard(int32_t ACol, int32_t ARow) {
  if (TakesTypedText(ACol, ARow)) return true;
  if (!OnGetCellType || ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return false;
  if (IsFixedCell(ACol, ARow, FFixedCols, FFixedRows, FOverrideRow0)) return false;
  return EnterActsOn(QueryCell(ACol, ARow, "...", StylesOf(FFont)).CellType);
}

bool TNavoStringGrid::TabToCell(bool forward) {
  HideEditor(true);
  int32_t col = FCol;
  int32_t row = FRow;
  const int32_t firstRow = std::max(FFixedRows, FOverrideRow0 ? 1 : 0);
  const auto takes = [this](int32_t c, int32_t r) { return TakesKeyboard(c, r); };
  if (!NextTabCell(col, row, forward, FColCount, FRowCount, FFixedCols, firstRow, takes)) return false;
  RepaintHighlights(true, true);
  MoveCurrent(col, row, false);
  RepaintHighlights(true, true);
  return true;
}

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
    if (EnterActsOn(kind)) {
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

void TNavoStringGrid::AppendRow() {
  HideEditor(true);
  const bool empty = FRowCount <= std::max(FFixedRows, FOverrideRow0 ? 1 : 0);
  const int32_t newRow = empty ? std::max(1, FFixedRows) : FRowCount;
  if (OnAllowInsertEvent) {
    bool allow = true;
    OnAllowInsertEvent(this, FCol, newRow, allow);
    if (!allow) return;
  }
  SetRowCount(newRow + 1);
  if (FFixedRows == 0 && FOverrideRow0) SetFixedRows(1);
  FCells[newRow].assign(FColCount, std::string());
  FObjects[newRow].assign(FColCount, nullptr);
  MoveCurrent(FCol, newRow, false);
  if (OnInsertRow) OnInsertRow(this, newRow);
  // Typing goes on in the new row's first cell that takes text.
  int32_t col = FColCount - 1;
  int32_t row = newRow - 1;
  const auto inNewRow = [this, newRow](int32_t c, int32_t r) { return r == newRow && TakesTypedText(c, r); };
  if (newRow < FRowCount && NextTabCell(col, row, true, FColCount, FRowCount, FFixedCols, newRow - 1, inNewRow))
    MoveCurrent(col, row, false);
  setFocus(Qt::OtherFocusReason);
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

void TNavoStringGrid::MoveRow(int32_t FromIndex, int32_t ToIndex) {
  const auto data = [this](int32_t Row) { return Row >= FFixedRows && Row < FRowCount; };
  if (!data(FromIndex) || !data(ToIndex) || FromIndex == ToIndex) return;
  const auto rotate = [FromIndex, ToIndex](auto& Rows) {
    if (FromIndex < ToIndex) std::rotate(Rows.begin() + FromIndex, Rows.begin() + FromIndex + 1, Rows.begin() + ToIndex + 1);
    else std::rotate(Rows.begin() + ToIndex, Rows.begin() + FromIndex, Rows.begin() + FromIndex + 1);
  };
  rotate(FCells);
  rotate(FObjects);
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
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
  FMovingRow = -1;
  if (left && onCell && (FOptions & goRowMoving) && col < FFixedCols && row >= FFixedRows) {
    FMovingRow = row;
    return;
  }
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
  if (FMovingRow >= 0 && event->button() == Qt::LeftButton) {
    int32_t col = -1, row = -1;
    const int32_t from = FMovingRow;
    FMovingRow = -1;
    if (MouseToCell(p.x(), p.y(), col, row) && row != from) MoveRow(from, row);
  }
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

}  // namespace navo

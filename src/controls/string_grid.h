// The suite's grid control: a virtual grid whose owner supplies each cell's text, kind,
// colour, alignment and font style through callbacks at paint time, and hears about
// edits, button presses, drop-down choices, inserted and deleted rows and clipboard keys.
#pragma once

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/control_types.h"
#include "controls/string_grid_rules.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoStringGrid;

using TOnCheckAllowEdit = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, bool& Allow)>;
using TOnCheckCellType = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow,
                                            TNavoCellType& CellType, TAlignment& CellAlign, bool& Checked,
                                            std::string& BtnCaption, TColor& CellColor, TFontStyles& FontStyle)>;
using TGetEditEvent = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, std::string& Value)>;
using TSetEditEvent =
    std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, const std::string& Value)>;
using TRowEvent = std::function<void(TNavoStringGrid* Sender, int32_t RowIndex)>;
using TOnCellEvent = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow)>;
using TOnRequestImage = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, int32_t& Index)>;
using TDropdownEventEvent =
    std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, QComboBox* Combo)>;
using TSelectCellEvent = std::function<void(TNavoStringGrid* Sender, int32_t ACol, int32_t ARow, bool& CanSelect)>;
using TGridNotifyEvent = std::function<void(TNavoStringGrid* Sender)>;
using TMovedEvent = std::function<void(TNavoStringGrid* Sender, int32_t FromIndex, int32_t ToIndex)>;
using TGridKeyEvent = std::function<void(TNavoStringGrid* Sender, int Key, Qt::KeyboardModifiers Shift)>;
using TGridMouseEvent = std::function<void(TNavoStringGrid* Sender, Qt::MouseButton Button,
                                           Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)>;

// Grid options.
enum TGridOption : uint32_t {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goEditing = 1u << 5,
  // A row is dragged by its fixed cell and dropped on another row.
  goRowMoving = 1u << 6,
};
using TGridOptions = uint32_t;

// A block of cells, corners included.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool Contains(int32_t col, int32_t row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Images drawn on button cells; the grid refers to it and never owns it.
struct TNavoImageList {
  std::vector<QPixmap> Images;
};

// What the owner's callback may set on the grid's canvas while a cell is queried.
struct TNavoGridCanvas {
  TColor FontColor = clWindowText;
};

// The drop-down list shown over a drop-down cell; tells the grid when its list closed.
class TNavoGridComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TNavoGridComboBox(QWidget* parent) : QComboBox(parent) {}
  void hidePopup() override;
  std::function<void()> OnCloseUp;
};

class TNavoStringGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TNavoStringGrid(QWidget* parent = nullptr);
  ~TNavoStringGrid() override;

  // ---- the platform grid's state ----
  int32_t ColCount() const { return FColCount; }
  void SetColCount(int32_t value);
  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t value);
  int32_t FixedCols() const { return FFixedCols; }
  void SetFixedCols(int32_t value);
  int32_t FixedRows() const { return FFixedRows; }
  void SetFixedRows(int32_t value);
  int32_t DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int32_t value);
  int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int32_t value);
  int32_t ColWidths(int32_t col) const;
  void SetColWidths(int32_t col, int32_t width);
  int32_t RowHeights(int32_t row) const;
  void SetRowHeights(int32_t row, int32_t height);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);

  int32_t Col() const { return FCol; }
  void SetCol(int32_t value);
  int32_t Row() const { return FRow; }
  void SetRow(int32_t value);
  // Makes (col, row) the current cell, as a click or the keyboard would.
  void FocusCell(int32_t col, int32_t row, bool extendSelection = false);
  TGridRect Selection() const { return FSelection; }
  void SetSelection(TGridRect value);
  int32_t TopRow() const { return FTopRow; }
  void SetTopRow(int32_t value);
  int32_t LeftCol() const { return FLeftCol; }
  void SetLeftCol(int32_t value);
  int32_t VisibleRowCount() const;  // data rows wholly visible
  int32_t VisibleColCount() const;

  std::string Cells(int32_t col, int32_t row) const;
  void SetCells(int32_t col, int32_t row, const std::string& value);
  void* Objects(int32_t col, int32_t row) const;
  void SetObjects(int32_t col, int32_t row, void* value);

  // The cell's rectangle in the viewport; empty when scrolled out of view.
  TRect CellRect(int32_t col, int32_t row) const;
  // The cell at a viewport point; false when the point is on no cell.
  bool MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const;

  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool value);
  QLineEdit* InplaceEditor() const { return FInplaceEdit; }
  const QFont& GridFont() const { return FFont; }
  void SetGridFont(const QFont& font);
  TNavoGridCanvas& Canvas() { return FCanvas; }

  // ---- the suite's grid ----
  bool AllowInsert() const { return FAllowInsert; }
  void SetAllowInsert(bool value) { FAllowInsert = value; }
  TColor ReadOnlyColor() const { return FReadOnlyColor; }
  void SetReadOnlyColor(TColor value);
  TColor FixedFontColor() const { return FFixedFontColor; }
  void SetFixedFontColor(TColor value);
  bool FitCols() const { return FFitCols; }
  void SetFitCols(bool value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  bool HighlightCol() const { return FHighlightCol; }
  void SetHighlightCol(bool value);
  bool HighlightRow() const { return FHighlightRow; }
  void SetHighlightRow(bool value);
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor value);
  TColor HighlightFontColor() const { return FHighlightFontColor; }
  void SetHighlightFontColor(TColor value);
  bool UseGradient() const { return FUseGradient; }
  void SetUseGradient(bool value);
  bool OverrideRow0() const { return FOverrideRow0; }
  void SetOverrideRow0(bool value);
  TNavoImageList* Images() const { return FImageList; }
  void SetImages(TNavoImageList* value);
  QComboBox* ComboBox() const { return FComboBox; }

  void UpdateRow(int32_t RowIndex);
  void UpdateCol(int32_t ColIndex);
  // Moves a data row's cells and objects to ToIndex, the rows between shifting by one,
  // and tells OnRowMoved; nothing for a fixed row or one outside the grid.
  void MoveRow(int32_t FromIndex, int32_t ToIndex);
  float GetColWidthFraction(int32_t Index) const;
  void SetColWidthFraction(int32_t Index, float Value);
  // Shares the client's width out by the fractions (with FitTexts, widening columns whose
  // shown texts would be cut).
  void FitColumns();
  // With FitTexts, no column is narrower than the texts it has shown: a column is widened
  // at the cost of columns with room to spare, or the grid scrolls sideways. Off: texts
  // too long for their column are shortened with "…".
  bool FitTexts() const { return FFitTexts; }
  void SetFitTexts(bool value);
  // Forgets the texts shown so far, for a grid whose rows now show another object.
  void ForgetTextWidths();
  // The width column col needs to show the text of row whole, in the cell's font (bold,
  // as when selected), with the room of its margins and of a button or box beside it (a
  // button or box without a text needs its own width); 0 for a cell of neither.
  int32_t TextWidthNeeded(int32_t col, int32_t row);
  bool CanEditCell(int32_t ACol, int32_t ARow);
  // Whether typing goes into the cell: a data cell that may be edited and shows text
  // (not a check box, button or drop-down).
  bool TakesTypedText(int32_t ACol, int32_t ARow);
  // Whether a keyboard user acts on the cell: it takes typed text, or Enter opens its
  // drop-down or presses its check box or button. Tab and Shift+Tab stop at these cells.
  bool TakesKeyboard(int32_t ACol, int32_t ARow);
  // Adds a row after the last one, as Insert adds one at the current row: the owner may
  // refuse it (OnAllowInsertEvent, asked with the new row's index) and fills it
  // (OnInsertRow). The new row's first cell that takes text becomes current.
  void AppendRow();
  // What the grid says while it has no data rows: how to add one. Empty: a grid that
  // allows insertion says that Insert adds a row; any other says nothing.
  const std::string& EmptyHint() const { return FEmptyHint; }
  void SetEmptyHint(const std::string& value);
  // The hint shown now; empty while the grid has data rows.
  std::string ShownEmptyHint() const;
  TRect GetButtonRect(int32_t ACol, int32_t ARow, TAlignment Align) const;
  TRect GetDropDownRect(int32_t ACol, int32_t ARow) const;
  void ShowDropDown();
  void HideDropDown();
  // The width of a drop-down cell's button (the stand-in for a scroll-bar thumb).
  int32_t DropDownButtonWidth() const;

  // ---- events ----
  TGridNotifyEvent OnAfterDeleteEvent;
  TOnCheckAllowEdit OnAllowInsertEvent;
  TOnCheckAllowEdit OnAllowDeleteEvent;
  TOnCheckAllowEdit OnAllowEditEvent;
  TDropdownEventEvent OnBeforeShowComboBox;
  TOnCellEvent OnButtonPressed;
  TDropdownEventEvent OnClickComboBox;
  TOnCellEvent OnCtrlC;
  TOnCellEvent OnCtrlV;
  TGetEditEvent OnGetCellText;
  TOnCheckCellType OnGetCellType;
  TRowEvent OnInsertRow;
  TRowEvent OnDeleteRow;
  TMovedEvent OnRowMoved;
  TOnRequestImage OnRequestImage;
  TGridNotifyEvent OnResize;
  TSetEditEvent OnSetEditText;
  TSelectCellEvent OnSelectCell;
  TGridKeyEvent OnKeyUp;
  TGridMouseEvent OnMouseUp;

 protected:
  // Paints one cell; state flags as the grid sees them.
  virtual void DrawCell(QPainter& painter, int32_t ACol, int32_t ARow, TRect ARect, bool selected);
  virtual void DrawGradient(QPainter& painter, TRect SpanRect, TRect PaintRect);

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TNavoCellQuery QueryCell(int32_t col, int32_t row, const std::string& caption, TFontStyles style);
  std::string GetEditText(int32_t col, int32_t row);
  void SetEditText(int32_t col, int32_t row, const std::string& value);
  void ShowEditor(const QString* firstChar);
  void HideEditor(bool commit);
  bool CanEditShow();
  void KeyDown(QKeyEvent* event);
  void PlatformKeyDown(QKeyEvent* event);
  void KeyPress(QKeyEvent* event);
  void MouseDown(QMouseEvent* event);
  void EnterOnCell();
  // Tab's move: the edit is committed and the next (or previous) cell a keyboard user acts
  // on becomes current; false when there is none, and the key leaves the grid.
  bool TabToCell(bool forward);
  void DrawEmptyHint(QPainter& painter);
  void InsertRowAtCurrent();
  void DeleteCurrentRow();
  void RepaintHighlights(bool row, bool col);
  void MoveCurrent(int32_t col, int32_t row, bool extendSelection);
  void ScrollInView(int32_t col, int32_t row);
  void UpdateCell(int32_t col, int32_t row);
  void UpdateScrollBars();
  void PlaceEditors();
  void ResizeStorage();
  // The rows a paint draws: the header rows and the data rows in view, top down.
  std::vector<int32_t> PaintedRows() const;
  // Notes what the painted cells' texts need; true when a column is narrower than a text
  // it has shown.
  bool NoteTextWidths();
  void SetFittedWidths(const std::vector<int32_t>& widths);
  int32_t MaxTopRow() const;
  int32_t MaxLeftCol() const;
  int32_t ColumnLeft(int32_t col) const;  // -1 when scrolled out
  int32_t RowTop(int32_t row) const;
  int32_t GapX() const { return (FOptions & goVertLine) ? 1 : 0; }
  int32_t GapY() const { return (FOptions & goHorzLine) ? 1 : 0; }
  int32_t FixedWidth() const;
  int32_t FixedHeight() const;
  void DrawLines(QPainter& painter);
  void DrawCellButton(QPainter& painter, TNavoCellType kind, TRect button, const TNavoCellQuery& query,
                      int32_t col, int32_t row);
  void CloseUpDropDown();

  // platform grid state
  int32_t FColCount = 5;
  int32_t FRowCount = 5;
  int32_t FFixedCols = 1;
  int32_t FFixedRows = 1;
  int32_t FDefaultColWidth = 64;
  int32_t FDefaultRowHeight = 16;
  std::vector<int32_t> FColWidths;
  std::vector<int32_t> FRowHeights;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goRangeSelect | goEditing;
  TColor FColor = clWindow;
  TColor FFixedColor = RGBColor(150, 150, 150);
  bool FCtl3D = false;
  int32_t FCol = 1;
  int32_t FRow = 1;
  int32_t FAnchorCol = 1;
  int32_t FAnchorRow = 1;
  TGridRect FSelection{1, 1, 1, 1};
  int32_t FTopRow = 1;
  int32_t FLeftCol = 1;
  std::vector<std::vector<std::string>> FCells;  // [row][col]
  std::vector<std::vector<void*>> FObjects;
  bool FEditorMode = false;
  int32_t FInplaceCol = -1;
  int32_t FInplaceRow = -1;
  QLineEdit* FInplaceEdit = nullptr;  // child of the viewport
  bool FSelecting = false;
  QFont FFont;
  TNavoGridCanvas FCanvas;

  // the suite's grid
  TNavoGridComboBox* FComboBox = nullptr;  // child of the viewport
  TColor FReadOnlyColor = RGBColor(221, 221, 221);
  TColor FFixedFontColor = clBlack;
  bool FAllowInsert = false;
  bool FOverrideRow0 = true;
  bool FUseGradient = false;
  int32_t FDropDownCount = 0;
  bool FDropDownShown = false;
  bool FFitCols = true;
  bool FFitTexts = false;
  int32_t FMovingRow = -1;  // the row dragged by its fixed cell
  bool FHideSelection = false;
  bool FHighlightRow = false;
  bool FHighlightCol = false;
  TColor FHighlightColor = RGBColor(0, 64, 128);
  TColor FHighlightFontColor = clWhite;
  TNavoImageList* FImageList = nullptr;
  std::vector<float> FCols;
  std::string FEmptyHint;
  std::vector<int32_t> FTextWidths;  // per column, the widest text shown so far needs this
};

// Widens a combo's drop-down list to its widest item (or to MinWidth); returns the width given.
int32_t SetComboDropDownWidth(QComboBox* Combo, int32_t MinWidth);

}  // namespace navo

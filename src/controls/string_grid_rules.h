// The string grid's geometry and key decisions, kept apart from the widget so they can
// be checked without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/control_types.h"
#include "controls/grid_cell.h"  // TNavoCellType
#include "platform/screen_types.h"

namespace navo {

// What the owner says about one cell; the starting values are those the grid offers.
struct TNavoCellQuery {
  TNavoCellType CellType = ctRegular;
  TAlignment CellAlign = taLeftJustify;
  bool Checked = false;
  std::string BtnCaption;
  TColor CellColor = -1;  // -1: no colour of its own
  TFontStyles FontStyle = 0;
};

// Column widths from the width fractions. Grows fractions to colCount entries (new
// entries 1/colCount); W = clientWidth - 5 - colCount div 2 is shared out in proportion.
// Fractions that do not sum to a positive number share W equally; no width is negative.
std::vector<int32_t> FitColumnWidths(std::vector<float>& fractions, int32_t colCount, int32_t clientWidth);

// The fitted widths widened so that no column is narrower than the width its texts need
// (needs, by column; missing entries need nothing). The room a column lacks is taken
// from the columns with room to spare, in proportion to their spare room; where all of
// them together have too little, every column gets what its texts need and the grid is
// wider than its client (it scrolls sideways).
std::vector<int32_t> WidenColumnsToTexts(std::vector<int32_t> widths, const std::vector<int32_t>& needs);

// The narrowest cell width whose text rectangle (CellTextLayout) holds textWidth pixels
// and whose button or check box is whole; 0 for a cell of neither text nor box.
int32_t CellWidthForText(int32_t textWidth, TNavoCellType kind, TAlignment cellAlign, int32_t defaultRowHeight,
                         int32_t dropDownWidth);

// The stored fraction of column index; for a column not yet fitted, the share it will
// get (1/colCount); 0 for an index outside the columns.
float ColumnWidthFraction(const std::vector<float>& fractions, int32_t colCount, int32_t index);

// The square of a button or check box in the cell rectangle.
TRect CellButtonRect(TRect cell, int32_t defaultRowHeight, TAlignment align);
// The drop-down button at the right of the cell; buttonWidth stands for the width of a
// horizontal scroll bar's thumb.
TRect CellDropDownRect(TRect cell, int32_t defaultRowHeight, int32_t buttonWidth);
bool PointInRect(TRect rect, int32_t x, int32_t y);  // edges included

// Where a cell's text goes and how it is aligned, by its kind.
struct TCellTextLayout {
  TRect TextRect;
  TAlignment Align = taLeftJustify;
};
TCellTextLayout CellTextLayout(TRect cell, TNavoCellType kind, TAlignment cellAlign, int32_t defaultRowHeight,
                               int32_t dropDownWidth);

// Row and column roles.
bool IsFixedCell(int32_t col, int32_t row, int32_t fixedCols, int32_t fixedRows, bool overrideRow0);
// Whether Enter acts on a cell of the kind: it opens a drop-down, or presses a check box or
// a button that is not disabled.
inline bool EnterActsOn(TNavoCellType Kind) {
  return Kind == ctDropDown || Kind == ctCheckBox || Kind == ctButtonEnabled;
}
bool IsHighlightedHeaderCell(int32_t col, int32_t row, int32_t fixedCols, int32_t fixedRows, int32_t currentCol,
                             int32_t currentRow, bool highlightRow, bool highlightCol);
// Rows outside the visible band are neither painted nor queried.
bool RowIsPainted(int32_t row, int32_t fixedRows, int32_t topRow, int32_t visibleRowCount);

// Background of a data cell; selected means selected, enabled and selection shown.
TColor DataCellBackground(TNavoCellType kind, bool selected, TColor cellColor, bool canEdit, TColor gridColor,
                          TColor readOnlyColor);

// The colour of gradient line y of a fixed-cell span: from the fixed colour down to
// 0.6 of it at the span's bottom.
TColor GradientLineColor(TColor fixedColor, int32_t y, int32_t spanTop, int32_t spanBottom);
// The drop-down combo's colour: each component of the grid's colour times 0.97.
TColor ComboColor(TColor gridColor);

// Keys the grid handles itself.
enum class TGridKey { Other, Up, Down, Left, Right, PageUp, PageDown, Home, End, Insert, Delete, F2, Enter, C, V };

enum class TGridKeyAction {
  CtrlC,           // report the clipboard key to the owner
  CtrlV,
  EndEditAndMove,  // commit the edit, then move as usual
  InsertRow,
  DeleteRow,
  Ignore,          // F2 on a cell that may not be edited
  Default,         // Enter's cell action, then the usual handling
};
TGridKeyAction DecideGridKey(TGridKey key, bool ctrl, bool editing, bool allowInsert, bool canEditCurrent);

// The cell Tab (Forward) or Shift+Tab moves to from (Col, Row): along the row, then on to
// the next (or previous) row, over the data cells from FirstCol and FirstRow, passing
// cells that Takes refuses. False, and Col and Row unchanged, when there is none before
// the grid's end (or start): the key then leaves the grid.
bool NextTabCell(int32_t& Col, int32_t& Row, bool Forward, int32_t ColCount, int32_t RowCount, int32_t FirstCol,
                 int32_t FirstRow, const std::function<bool(int32_t Col, int32_t Row)>& Takes);

// Rows, fixed rows and current row after inserting or deleting at the current row.
struct TGridRowsPlan {
  int32_t RowCount = 1;
  int32_t FixedRows = 0;
  int32_t Row = 0;  // the current row afterwards, also the row reported to the owner on insertion
};
TGridRowsPlan PlanInsertRow(int32_t rowCount, int32_t fixedRows, int32_t row, bool overrideRow0);
TGridRowsPlan PlanDeleteRow(int32_t rowCount, int32_t fixedRows, int32_t row);

// The list width of a drop-down: the widest item (or minWidth when larger) plus the
// scroll-bar allowance; minWidth alone when it is not below the combo's width.
int32_t ComboDropDownWidth(int32_t minWidth, int32_t comboWidth, const std::vector<int32_t>& itemWidths,
                           int32_t scrollAllowance);

}  // namespace navo

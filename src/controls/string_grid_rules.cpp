#include "controls/string_grid_rules.h"

#include <algorithm>
#include <cmath>

namespace navo {

namespace {

// Cells lower than the default row height still get a full-height button.
TRect ButtonRow(TRect cell, int32_t defaultRowHeight) {
  if (cell.Bottom - cell.Top < defaultRowHeight) cell.Bottom = cell.Top + defaultRowHeight;
  return cell;
}

int32_t RoundComponent(long double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

std::vector<int32_t> FitColumnWidths(std::vector<float>& fractions, int32_t colCount, int32_t clientWidth) {
  if (colCount <= 0) return {};
  if (static_cast<int32_t>(fractions.size()) < colCount) fractions.resize(colCount, 1.0f / colCount);
  long double sum = 0;
  for (int32_t i = 0; i < colCount; ++i) sum += fractions[i];
  const long double width = static_cast<long double>(clientWidth) - 5 - colCount / 2;
  const bool shareEqually = !(sum > 0) || !std::isfinite(sum);
  std::vector<int32_t> widths(colCount);
  for (int32_t i = 0; i < colCount; ++i) {
    const long double share = shareEqually ? width / colCount : fractions[i] * width / sum;
    widths[i] = std::isfinite(share) ? static_cast<int32_t>(std::max<long double>(0, std::trunc(share))) : 0;
  }
  return widths;
}

std::vector<int32_t> WidenColumnsToTexts(std::vector<int32_t> widths, const std::vector<int32_t>& needs) {
  const auto need = [&needs](size_t i) { return i < needs.size() ? std::max(needs[i], 0) : 0; };
  long long lacking = 0, spare = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (need(i) > widths[i]) lacking += need(i) - widths[i];
    else spare += widths[i] - need(i);
  }
  if (lacking == 0) return widths;
  const long long taken = std::min(lacking, spare);
  for (size_t i = 0; i < widths.size(); ++i) {
    if (need(i) > widths[i]) {
      widths[i] = need(i);
    } else if (spare > 0) {
      // Rounded up: the grid may end a few pixels short of its client, never beyond it.
      const long long room = widths[i] - need(i);
      widths[i] -= static_cast<int32_t>(std::min(room, (room * taken + spare - 1) / spare));
    }
  }
  return widths;
}

int32_t CellWidthForText(int32_t textWidth, TNavoCellType kind, TAlignment cellAlign, int32_t defaultRowHeight,
                         int32_t dropDownWidth) {
  // A button or check box is shown whole, with or without a text beside it: a column of
  // them must not be narrowed away.
  const bool boxed =
      kind == ctButtonEnabled || kind == ctButtonDisabled || kind == ctCheckBox || kind == ctCheckBoxGrayed;
  if (textWidth <= 0 && !boxed) return 0;
  const auto holds = [&](int32_t width) {
    const TRect cell{0, 0, width, defaultRowHeight};
    if (boxed) {
      // A push button's face reaches 2 pixels beyond its rectangle.
      const TRect box = CellButtonRect(cell, defaultRowHeight, cellAlign);
      if (box.Left < cell.Left || box.Right + 2 > cell.Right) return false;
    }
    if (textWidth <= 0) return true;
    const TRect text = CellTextLayout(cell, kind, cellAlign, defaultRowHeight, dropDownWidth).TextRect;
    return text.Right - text.Left >= textWidth;
  };
  // The text rectangle grows with the cell: the narrowest cell that holds the text by halving.
  int32_t low = 0, high = std::max(64, 2 * textWidth + 4 * defaultRowHeight + dropDownWidth);
  if (!holds(high)) return high;
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    (holds(middle) ? high : low) = middle;
  }
  return high;
}

float ColumnWidthFraction(const std::vector<float>& fractions, int32_t colCount, int32_t index) {
  if (index < 0 || index >= colCount) return 0.0f;
  if (index < static_cast<int32_t>(fractions.size())) return fractions[index];
  return 1.0f / colCount;
}

TRect CellButtonRect(TRect cell, int32_t defaultRowHeight, TAlignment align) {
  const TRect r = ButtonRow(cell, defaultRowHeight);
  const int32_t side = std::min(defaultRowHeight - 2, 14);
  const int32_t offset = (r.Bottom - r.Top - side) / 2;
  const int32_t width = r.Right - r.Left;
  int32_t left = r.Left + offset;
  if (align == taRightJustify) left = std::max(r.Right - side - 8, r.Left) + 4;
  if (align == taCenter) left = std::max(r.Left + width / 2 - side / 2 - 4, r.Left) + 4;
  const int32_t top = r.Top + offset;
  return TRect{left, top, left + side, top + side};
}

TRect CellDropDownRect(TRect cell, int32_t defaultRowHeight, int32_t buttonWidth) {
  TRect r = ButtonRow(cell, defaultRowHeight);
  r.Left = std::max(r.Left, r.Right - buttonWidth - 1);
  return r;
}

bool PointInRect(TRect rect, int32_t x, int32_t y) {
  return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

TCellTextLayout CellTextLayout(TRect cell, TNavoCellType kind, TAlignment cellAlign, int32_t defaultRowHeight,
                               int32_t dropDownWidth) {
  TCellTextLayout layout{TRect{cell.Left + 3, cell.Top + 1, cell.Right - 3, cell.Bottom - 1}, cellAlign};
  switch (kind) {
    case ctButtonEnabled:
    case ctButtonDisabled: {
      const TRect button = CellButtonRect(cell, defaultRowHeight, cellAlign);
      if (cellAlign == taLeftJustify) {
        layout.TextRect.Left = button.Right + 2;
      } else {
        layout.TextRect.Right = button.Left - 2;
      }
      break;
    }
    case ctCheckBox:
    case ctCheckBoxGrayed: {
      const TRect box = CellButtonRect(cell, defaultRowHeight, cellAlign);
      if (cellAlign == taLeftJustify) {
        // A box at the left leaves no room before it: its text follows it instead.
        layout.TextRect.Left = box.Right + 2;
        layout.Align = taLeftJustify;
      } else {
        layout.TextRect.Right = box.Left - 2;
        layout.Align = cellAlign == taRightJustify ? taLeftJustify : taCenter;
      }
      break;
    }
    case ctDropDown:
    case ctDropDownGrayed:
      layout.TextRect.Right = CellDropDownRect(cell, defaultRowHeight, dropDownWidth).Left - 2;
      break;
    default:
      break;
  }
  return layout;
}

bool IsFixedCell(int32_t col, int32_t row, int32_t fixedCols, int32_t fixedRows, bool overrideRow0) {
  return col < fixedCols || row < fixedRows || (row == 0 && overrideRow0);
}

bool IsHighlightedHeaderCell(int32_t col, int32_t row, int32_t fixedCols, int32_t fixedRows, int32_t currentCol,
                             int32_t currentRow, bool highlightRow, bool highlightCol) {
  if (highlightRow && col < fixedCols && row > 0 && row == currentRow) return true;
  return highlightCol && row < fixedRows && col > 0 && col == currentCol;
}

bool RowIsPainted(int32_t row, int32_t fixedRows, int32_t topRow, int32_t visibleRowCount) {
  return row < fixedRows || (row >= topRow - 1 && row <= topRow + visibleRowCount);
}

TColor DataCellBackground(TNavoCellType kind, bool selected, TColor cellColor, bool canEdit, TColor gridColor,
                          TColor readOnlyColor) {
  const bool hasColor = cellColor != -1;
  if (selected) {
    const bool keepsColor = kind == ctButtonEnabled || kind == ctButtonDisabled || kind == ctDropDown;
    return hasColor && keepsColor ? cellColor : clHighlight;
  }
  if (hasColor) return cellColor;
  return canEdit ? gridColor : readOnlyColor;
}

TColor GradientLineColor(TColor fixedColor, int32_t y, int32_t spanTop, int32_t spanBottom) {
  const long double t = static_cast<long double>(y - spanTop) / (spanBottom - spanTop);
  auto component = [t](int32_t c) {
    const int32_t end = RoundComponent(c * 0.6L);
    return (c + RoundComponent((end - c) * t)) & 0xFF;
  };
  return RGBColor(component(RedOf(fixedColor)), component(GreenOf(fixedColor)), component(BlueOf(fixedColor)));
}

TColor ComboColor(TColor gridColor) {
  const TColor rgb = ColorToRGB(gridColor);
  return RGBColor(RoundComponent(RedOf(rgb) * 0.97L), RoundComponent(GreenOf(rgb) * 0.97L),
                  RoundComponent(BlueOf(rgb) * 0.97L));
}

TGridKeyAction DecideGridKey(TGridKey key, bool ctrl, bool editing, bool allowInsert, bool canEditCurrent) {
  if (!editing && ctrl && key == TGridKey::C) return TGridKeyAction::CtrlC;
  if (!editing && ctrl && key == TGridKey::V) return TGridKeyAction::CtrlV;
  if (editing && (key == TGridKey::Up || key == TGridKey::Down)) return TGridKeyAction::EndEditAndMove;
  if (!editing && allowInsert && key == TGridKey::Insert) return TGridKeyAction::InsertRow;
  if (!editing && allowInsert && key == TGridKey::Delete) return TGridKeyAction::DeleteRow;
  if (key == TGridKey::F2 && !canEditCurrent) return TGridKeyAction::Ignore;
  return TGridKeyAction::Default;
}

bool NextTabCell(int32_t& Col, int32_t& Row, bool Forward, int32_t ColCount, int32_t RowCount, int32_t FirstCol,
                 int32_t FirstRow, const std::function<bool(int32_t Col, int32_t Row)>& Takes) {
  const int32_t cols = ColCount - FirstCol;
  if (cols <= 0 || RowCount <= FirstRow) return false;
  // Cells numbered row by row from the first data cell; a start outside the data cells
  // counts from the data cell nearest to it.
  const int64_t first = 0;
  const int64_t last = static_cast<int64_t>(RowCount - FirstRow) * cols - 1;
  const int64_t start = static_cast<int64_t>(std::clamp(Row, FirstRow, RowCount - 1) - FirstRow) * cols +
                        (std::clamp(Col, FirstCol, ColCount - 1) - FirstCol);
  for (int64_t i = start + (Forward ? 1 : -1); i >= first && i <= last; i += Forward ? 1 : -1) {
    const auto c = static_cast<int32_t>(i % cols) + FirstCol;
    const auto r = static_cast<int32_t>(i / cols) + FirstRow;
    if (!Takes(c, r)) continue;
    Col = c;
    Row = r;
    return true;
  }
  return false;
}

TGridRowsPlan PlanInsertRow(int32_t rowCount, int32_t fixedRows, int32_t row, bool overrideRow0) {
  if (rowCount <= 1) return TGridRowsPlan{2, 1, 1};
  TGridRowsPlan plan{rowCount + 1, fixedRows, row};
  if (row < fixedRows || (row == 0 && overrideRow0)) {
    if (fixedRows == 0 && overrideRow0) plan.FixedRows = 1;
    plan.Row = plan.FixedRows;
  }
  return plan;
}

TGridRowsPlan PlanDeleteRow(int32_t rowCount, int32_t fixedRows, int32_t row) {
  TGridRowsPlan plan;
  plan.RowCount = std::max(1, rowCount - 1);
  plan.FixedRows = std::min(fixedRows, plan.RowCount - 1);
  plan.Row = std::min(row, plan.RowCount - 1);
  return plan;
}

int32_t ComboDropDownWidth(int32_t minWidth, int32_t comboWidth, const std::vector<int32_t>& itemWidths,
                           int32_t scrollAllowance) {
  if (minWidth >= comboWidth) return minWidth;
  int32_t widest = minWidth;
  for (int32_t width : itemWidths) widest = std::max(widest, width);
  return widest + scrollAllowance;
}

}  // namespace navo

// A table's grid: where its cells go and how wide its columns and tall its rows are.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/user_strings.h"
#include "report/html_layout.h"
#include "report/html_layout_parts.h"

namespace navo {

namespace {

// The rows of a table in document order: those of its sections and its own.
template <typename F>
void ForEachRow(TNavoHTML_TABLE& Table, F&& Visit) {
  for (int32_t i = 0; i < Table.ChildCount(); ++i) {
    TNavoHTMLObject* part = Table.Child(i);
    if (auto* row = dynamic_cast<TNavoHTML_TR*>(part)) Visit(*row);
    if (auto* section = dynamic_cast<TNavoHTML_TableSection*>(part))
      for (int32_t r = 0; r < section->ChildCount(); ++r)
        if (auto* row = dynamic_cast<TNavoHTML_TR*>(section->Child(r))) Visit(*row);
  }
}

}  // namespace

// Gives 0 when no readable width is set, and SizeColumnsAndRows then leaves the columns at their
// measured widths. A percentage is of the text area: "50%" of 800 is 400. Anything wider than the
// area is capped to it.
int32_t THTMLLayout::TableWidth(const TNavoHTML_TABLE& Table) const {
  const std::optional<THTMLLength> length = ReadHTMLLength(Table.FWidth);
  if (!length || Table.FWidth.empty()) return 0;
  const int32_t area = FMargin.Right - FMargin.Left;
  const int32_t width = length->Percent ? Round(length->Value * 0.01 * area) : Scaled(length->Value);
  return std::min(width, area);
}

// The space between neighbouring columns and between rows, with padding from both sides: padding 3
// and spacing 2 at scale 1 give 8. Offsets, row heights and GridRect have to share this value, or
// cells drift from their places.
int32_t THTMLLayout::CellGap(const TNavoHTML_TABLE& Table) const {
  return Round(2 * FPrintScale * Table.FCellPadding + Table.FCellSpacing);
}

void THTMLLayout::PlaceCells(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout) {
  ForEachRow(Table, [&](TNavoHTML_TR& row) {
    for (int32_t i = 0; i < row.ChildCount(); ++i)
      if (auto* cell = dynamic_cast<TNavoHTML_TD*>(row.Child(i)))
        if (!Layout.Grid.Place(*cell)) Message(GetUserString(kNoSpaceForCellMessage));
  });
}

// A percentage width is taken of MaxWidth, while a percentage height counts as none and leaves one
// line of text. At scale 1 with padding 2, a given width of 20 and content 35 wide make 35 + 8 =
// 43.
void THTMLLayout::MeasureCell(TNavoHTML_TD& Cell, int32_t MaxWidth, int32_t& Width, int32_t& Height) {
  const TNavoHTML_TABLE* table = OwningTable(Cell);
  const int32_t padding = table ? table->FCellPadding : 1;
  // The padding goes around the content as well as around a given size, so a cell is
  // never narrower than its words with their padding.
  Width = 0;
  if (const std::optional<THTMLLength> width = ReadHTMLLength(Cell.FWidth))
    Width = width->Percent ? Round(MaxWidth * width->Value * 0.01) : Scaled(width->Value);
  const std::optional<THTMLLength> height = ReadHTMLLength(Cell.FHeight);
  Height = height && !height->Percent ? Scaled(height->Value) : TextHeight();
  int32_t w = 0, h = 0;
  MeasureChildren(Cell, w, h);
  Width = std::max(std::max(Width, 0), w) + Round((padding + 2) * 2 * FPrintScale);
  Height = std::max(std::max(Height, 0), h) + Round(padding * 2 * FPrintScale);
}

// Columns still at -1, with no width yet, count as nothing. One column adds a single gap, more add
// two per column less two: three columns of 50 with a gap of 3 make 150 + 4 * 3 = 162.
int32_t THTMLLayout::TotalWidth(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout) const {
  int64_t total = 0;
  for (int32_t w : Layout.ColWidths) total += std::max(w, 0);
  const int32_t gap = Scaled(Table.FCellSpacing + Table.FCellPadding);
  total += Layout.Columns == 1 ? gap : static_cast<int64_t>(2 * Layout.Columns - 2) * gap;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Cells of one row set the heights first, so that spanning cells are compared with what those rows
// need. A cell 60 high over two rows of 20 with a gap of 4 finds 44, so the last row grows by 16
// to 36.
void THTMLLayout::SetRowHeights(const TNavoHTML_TABLE& Table, THTMLTableLayout& Layout,
                                const std::vector<TNavoHTML_TD*>& Cells, const TCellSizes& Sizes) {
  Layout.RowHeights.assign(static_cast<size_t>(Layout.Rows), -1);
  for (const TNavoHTML_TD* cell : Cells) {
    if (cell->FRowSpan != 1) continue;
    int32_t& row = Layout.RowHeights[static_cast<size_t>(cell->FDest.Top)];
    row = std::max(row, Sizes.at(cell).cy);
  }
  const int32_t rowGap = CellGap(Table);
  for (const TNavoHTML_TD* cell : Cells) {
    // A cell spanning rows that is taller than those rows lengthens the last of them.
    if (cell->FDest.Bottom - cell->FDest.Top <= 1) continue;
    int64_t rows = 0;
    for (int32_t r = cell->FDest.Top; r < cell->FDest.Bottom; ++r)
      rows += std::max(Layout.RowHeights[static_cast<size_t>(r)], 0);
    rows += static_cast<int64_t>(cell->FDest.Bottom - cell->FDest.Top - 1) * rowGap;
    int32_t& lastRow = Layout.RowHeights[static_cast<size_t>(cell->FDest.Bottom - 1)];
    const int32_t height = Sizes.at(cell).cy;
    if (rows < height) lastRow = std::max(lastRow, 0) + static_cast<int32_t>(height - rows);
  }
}

// Widths are settled before heights, because narrower columns wrap their text onto more lines.
// Single-column cells set the columns and spanning cells widen them; then the table's own width, a
// "*" cell and the text area adjust the result.
void THTMLLayout::SizeColumnsAndRows(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout) {
  const int32_t C = Layout.Columns, R = Layout.Rows;
  TCellSizes sizes;
  const std::vector<TNavoHTML_TD*> cells = Layout.Grid.CellsInReadingOrder();
  for (TNavoHTML_TD* cell : cells) {
    int32_t w = 0, h = 0;
    MeasureCell(*cell, Layout.MaxWidth, w, h);
    sizes[cell] = {w, h};
    if (cell->FColSpan == 1) {
      int32_t& column = Layout.ColWidths[static_cast<size_t>(cell->FDest.Left)];
      column = std::max(column, w);
    }
  }
  for (TNavoHTML_TD* cell : cells) {
    const TSize size = sizes[cell];
    const int32_t span = cell->FDest.Right - cell->FDest.Left;
    if (span > 1) {
      auto first = Layout.ColWidths.begin() + cell->FDest.Left;
      auto last = Layout.ColWidths.begin() + cell->FDest.Right;
      auto spanTotal = [&] {
        int64_t sum = 0;
        for (auto it = first; it != last; ++it) sum += std::max(*it, 0);
        return sum;
      };
      const int32_t w = size.cx;
      const int32_t avg = w / span;
      const int64_t sum = spanTotal();
      if (sum == 0) {
        std::fill(first, last, avg);
      } else {
        const int32_t least = static_cast<int32_t>((w - sum) / span);
        for (auto it = first; it != last; ++it) *it = std::max(*it, least);
        int64_t total = spanTotal();
        // Columns that hold the cell already keep their widths: the scaling only widens.
        for (int round = 0; round < 101 && total > 0 && total < w; ++round) {
          // Only columns under the even share grow. For a cell 100 wide over columns 10 and 50,
          // the step above gives 20 and 50; the rounds then take the first to 29, 37, 43, 46 and
          // 48, and stop because 98 is within the span of 2. The round limit ends the loop when
          // rounding stalls it.
          const double f = static_cast<double>(w) / static_cast<double>(total);
          for (auto it = first; it != last; ++it)
            if (*it < avg) *it = std::min(avg, Round(*it * f));
          total = spanTotal();
          if (total >= w - span) break;
        }
      }
    }
  }
  // One fit serves both narrowings, so the longest words are measured at most once and Narrowed
  // tells whether either took width away.
  TColumnFit fit{Table, Layout, cells, {}, false};
  const int32_t tableWidth = TableWidth(Table);
  if (tableWidth > 0) {
    // Whole division drops the remainder: three columns that are together 2 pixels too wide give 0
    // and stay as they are.
    const int32_t add = (tableWidth - TotalWidth(Table, Layout)) / C;
    if (add >= 0) {
      for (int32_t& w : Layout.ColWidths) w += add;
    } else {
      NarrowColumns(fit, tableWidth);
    }
  }
  for (TNavoHTML_TD* cell : cells) {
    // Only the first such cell in reading order takes the room left over, split evenly over its
    // columns.
    if (cell->FWidth != "*") continue;
    const int32_t add = (Layout.MaxWidth - TotalWidth(Table, Layout)) / (cell->FDest.Right - cell->FDest.Left);
    if (add < 0) break;  // the fit below narrows the columns
    for (int32_t c = cell->FDest.Left; c < cell->FDest.Right; ++c) Layout.ColWidths[static_cast<size_t>(c)] += add;
    break;
  }
  // A table wider than its text area gives up the room its columns do not need for their
  // longest words; what is left wider runs past the margin rather than over itself.
  if (TotalWidth(Table, Layout) > Layout.MaxWidth) NarrowColumns(fit, Layout.MaxWidth);
  // Heights measured before the narrowing no longer hold, so the cells are measured again at their
  // new widths.
  if (fit.Narrowed) MeasureAtColumnWidths(fit, sizes);
  SetRowHeights(Table, Layout, cells, sizes);
  Layout.Width = TotalWidth(Table, Layout);
  const int32_t rowGap = CellGap(Table);
  int64_t height = Scaled(Table.FBorder + Table.FCellSpacing) + Scaled(Table.FBorder);
  for (int32_t h : Layout.RowHeights) height += std::max(h, 0);
  height += static_cast<int64_t>(R - 1) * rowGap;
  Layout.Height = static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
}

// Starts from an empty layout each time, as the margins may have changed. Ready stays false for a
// table without rows or columns or with too many places, and RenderTable then draws nothing.
THTMLTableLayout& THTMLLayout::PrepareTable(TNavoHTML_TABLE& Table) {
  THTMLTableLayout& layout = FTables[&Table];
  layout = THTMLTableLayout();
  layout.MaxWidth = FMargin.Right - FMargin.Left;
  layout.Columns = Table.NumberOfColumns();
  layout.Rows = Table.NumberOfRows();
  if (layout.Columns <= 0 || layout.Rows <= 0 ||
      static_cast<int64_t>(layout.Columns) * layout.Rows > THTMLTableLayout::kMaxGridPlaces)
    return layout;
  layout.Grid.Reset(layout.Rows, layout.Columns);
  layout.ColWidths.assign(static_cast<size_t>(layout.Columns), -1);
  layout.RowHeights.assign(static_cast<size_t>(layout.Rows), -1);
  PlaceCells(Table, layout);
  SizeColumnsAndRows(Table, layout);
  const int32_t gap = CellGap(Table);
  // The list has one entry more than there are sizes, so a cell's end can be looked up too: widths
  // 50 and 30 with a gap of 4 give 0, 54 and 88.
  auto offsets = [gap](const std::vector<int32_t>& sizes) {
    std::vector<int64_t> starts(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); ++i) starts[i + 1] = starts[i] + std::max(sizes[i], 0) + gap;
    return starts;
  };
  layout.ColOffsets = offsets(layout.ColWidths);
  layout.RowOffsets = offsets(layout.RowHeights);
  layout.Ready = true;
  return layout;
}

}  // namespace navo

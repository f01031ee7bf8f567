// Fitting a table wider than its text area: its columns give up the room their longest
// words do not need and their text wraps onto more lines. A table whose words alone are
// wider keeps them and runs past the margin, its page widening with it, rather than
// printing its columns over one another.
#include <algorithm>

#include "report/html_layout.h"
#include "report/html_layout_parts.h"

namespace navo {

void THTMLLayout::MeasureCellWithin(TNavoHTML_TD& Cell, int32_t MaxWidth, int32_t Width, int32_t& CellWidth,
                                    int32_t& CellHeight) {
  const int32_t left = FMargin.Left, right = FMargin.Right;
  FMargin.Right = FMargin.Left + std::max(Width, 1);
  // Tables inside are measured at their full widths: narrowing them too would measure
  // their cells again at every level of a nesting, which grows as a power of its depth.
  ++FMeasuringWithin;
  MeasureCell(Cell, MaxWidth, CellWidth, CellHeight);
  --FMeasuringWithin;
  FMargin.Left = left;
  FMargin.Right = right;
}

void THTMLLayout::LeastColumnWidths(TColumnFit& Fit) {
  THTMLTableLayout& layout = Fit.Layout;
  Fit.Least.assign(static_cast<size_t>(layout.Columns), 0);
  const int32_t gap = CellGap(Fit.Table);
  // Laid out one pixel wide, a cell's text puts every word on a line of its own.
  std::vector<std::pair<const TNavoHTML_TD*, int32_t>> spanning;
  for (TNavoHTML_TD* cell : Fit.Cells) {
    int32_t w = 0, h = 0;
    MeasureCellWithin(*cell, layout.MaxWidth, 1, w, h);
    if (cell->FDest.Right - cell->FDest.Left == 1) {
      int32_t& least = Fit.Least[static_cast<size_t>(cell->FDest.Left)];
      least = std::max(least, w);
    } else {
      spanning.emplace_back(cell, w);
    }
  }
  // A spanning cell's longest word is shared out evenly over the columns it spans.
  for (const auto& [cell, w] : spanning) {
    const int32_t span = cell->FDest.Right - cell->FDest.Left;
    int64_t have = static_cast<int64_t>(span - 1) * gap;
    for (int32_t c = cell->FDest.Left; c < cell->FDest.Right; ++c) have += Fit.Least[static_cast<size_t>(c)];
    if (have >= w) continue;
    const int32_t add = static_cast<int32_t>((w - have + span - 1) / span);
    for (int32_t c = cell->FDest.Left; c < cell->FDest.Right; ++c) Fit.Least[static_cast<size_t>(c)] += add;
  }
  // Narrowing never widens a column.
  for (int32_t c = 0; c < layout.Columns; ++c) {
    int32_t& least = Fit.Least[static_cast<size_t>(c)];
    least = std::min(least, std::max(layout.ColWidths[static_cast<size_t>(c)], 0));
  }
}

void THTMLLayout::NarrowColumns(TColumnFit& Fit, int32_t Target) {
  THTMLTableLayout& layout = Fit.Layout;
  const int64_t excess = static_cast<int64_t>(TotalWidth(Fit.Table, layout)) - Target;
  if (excess <= 0 || FMeasuringWithin > 0) return;
  if (Fit.Least.empty()) LeastColumnWidths(Fit);
  std::vector<int64_t> slack(static_cast<size_t>(layout.Columns), 0);
  int64_t room = 0;
  for (size_t c = 0; c < slack.size(); ++c) {
    slack[c] = std::max<int64_t>(std::max(layout.ColWidths[c], 0) - static_cast<int64_t>(Fit.Least[c]), 0);
    room += slack[c];
  }
  if (room == 0) return;
  // Every column gives in proportion to its room; the pixels the rounding leaves over
  // come from the first columns that still have some.
  const int64_t take = std::min(excess, room);
  int64_t taken = 0;
  for (size_t c = 0; c < slack.size(); ++c) {
    const int64_t cut = slack[c] * take / room;
    layout.ColWidths[c] = static_cast<int32_t>(std::max(layout.ColWidths[c], 0) - cut);
    slack[c] -= cut;
    taken += cut;
  }
  for (size_t c = 0; c < slack.size() && taken < take; ++c)
    if (slack[c] > 0) {
      --layout.ColWidths[c];
      ++taken;
    }
  Fit.Narrowed = true;
}

void THTMLLayout::MeasureAtColumnWidths(TColumnFit& Fit, TCellSizes& Sizes) {
  const THTMLTableLayout& layout = Fit.Layout;
  const TNavoHTML_TABLE& table = Fit.Table;
  const int32_t gap = CellGap(table);
  // The width the cell's content gets when drawn: its columns and the gaps between them,
  // less the spacing and the padding on either side.
  const int32_t less = Scaled(table.FCellSpacing) + Scaled(table.FCellPadding + 1) + Scaled(table.FCellPadding - 1);
  for (TNavoHTML_TD* cell : Fit.Cells) {
    int64_t width = static_cast<int64_t>(cell->FDest.Right - cell->FDest.Left - 1) * gap - less;
    for (int32_t c = cell->FDest.Left; c < cell->FDest.Right; ++c)
      width += std::max(layout.ColWidths[static_cast<size_t>(c)], 0);
    int32_t w = 0, h = 0;
    MeasureCellWithin(*cell, layout.MaxWidth, static_cast<int32_t>(std::clamp<int64_t>(width, 1, INT32_MAX)), w, h);
    Sizes[cell].cy = h;
  }
}

}  // namespace navo

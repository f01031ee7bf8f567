// Drawing a laid-out table: its frame, rows that move to the next page, cell
// backgrounds and rule lines, and the cells' content inside their padding.
#include <algorithm>

#include "foundation/user_strings.h"
#include "report/html_layout.h"
#include "report/html_layout_parts.h"

namespace navo {

// Turns grid places into page pixels. An offset is where a column or row starts, with the gap
// before it included, so a cell ends one gap before the start of the place after it. With column
// offsets 0, 54, 88 and a gap of 4, a cell in column 1 runs from 54 to 84, before anchor, border
// and spacing are added.
TRect THTMLLayout::GridRect(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout,
                            const THTMLGridRect& Dest) const {
  const int32_t g = CellGap(Table);
  const int32_t o = Scaled(Table.FBorder + Table.FCellSpacing);
  auto offset = [](const std::vector<int64_t>& offsets, int32_t count) {
    if (count <= 0 || offsets.empty()) return int64_t{0};
    return offsets[std::min(static_cast<size_t>(count), offsets.size() - 1)];
  };
  TRect r;
  r.Left = static_cast<int32_t>(Layout.Anchor.X + o + offset(Layout.ColOffsets, Dest.Left) + Scaled(Table.FCellSpacing));
  r.Right = static_cast<int32_t>(Layout.Anchor.X + o + offset(Layout.ColOffsets, Dest.Right) - g);
  r.Top = static_cast<int32_t>(Layout.Anchor.Y + o + offset(Layout.RowOffsets, Dest.Top));
  r.Bottom = static_cast<int32_t>(Layout.Anchor.Y + o + offset(Layout.RowOffsets, Dest.Bottom) - g);
  return r;
}

// The frame is cut to the current page, as the anchor can lie above it once rows have moved on.
// RenderRow calls this again after such a move to frame the new page.
void THTMLLayout::DrawBorder(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout) {
  if (Table.FBorder == 0 || Table.FFrameType == ftVoid) return;
  TCanvas& canvas = Canvas();
  const TPen pen = canvas.Pen;
  canvas.Pen.Color = clSilver;
  canvas.Pen.Width = std::max(1, Scaled(Table.FBorder));
  canvas.Pen.Style = psSolid;
  canvas.Brush.SetStyle(bsClear);
  const int32_t left = Layout.Anchor.X, right = Layout.Anchor.X + Layout.Width;
  const int32_t top = std::max(Layout.Anchor.Y, FPageRect.Top);
  const int32_t bottom = std::min(Layout.Anchor.Y + Layout.Height, FPageRect.Bottom);
  const TNavoHTMLFrameType f = Table.FFrameType;
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (f == ftBox || f == ftBorder) {
    canvas.Rectangle(left, top, right, bottom);
  } else {
    if (f == ftAbove || f == ftHsides) line(left, top, right, top);
    if (f == ftBelow || f == ftHsides) line(left, bottom, right, bottom);
    if (f == ftLhs || f == ftVsides) line(left, top, left, bottom);
    if (f == ftRhs || f == ftVsides) line(right, top, right, bottom);
  }
  canvas.Pen = pen;
}

// Rows and cells look the layout up in FTables and place themselves from its Anchor, so the anchor
// has to be set before the frame and the first row are drawn.
void THTMLLayout::RenderTable(TNavoHTML_TABLE& Table) {
  THTMLTableLayout& layout = PrepareTable(Table);
  if (!layout.Ready) return;
  EndLine();
  layout.Anchor = FCursor;
  const TRect savedMargin = FMargin;
  // Centred, a table wider than the text area starts at its left margin.
  if (FObjectAlign == haCenter)
    layout.Anchor.X = std::max(FMargin.Left, (FMargin.Left + FMargin.Right - layout.Width) / 2);
  const int32_t areaHeight = FPageRect.Bottom - FPageRect.Top;
  // With a page area 800 high, a table that does not fit and has fewer than 100 left starts on a
  // new page. At the top margin it stays, as a new page would gain nothing.
  if (layout.Anchor.Y + layout.Height > FMargin.Bottom && FMargin.Bottom - layout.Anchor.Y < 0.125 * areaHeight &&
      FCursor.Y > FMargin.Top) {
    NewPage();
    layout.Anchor.Y = FCursor.Y;
  }
  Table.AddBookMark();
  DrawBorder(Table, layout);
  for (int32_t i = 0; i < Table.ChildCount(); ++i) Render(*Table.Child(i));
  FCursor.X = layout.Anchor.X;
  FMargin.Left = savedMargin.Left;
  FMargin.Right = savedMargin.Right;
  // Rows that moved to another page have shifted the anchor, so this is the table's end on the
  // page it finished on.
  FCursor.Y = layout.Anchor.Y + layout.Height;
}

// Any move to a new page has to come before the cells are drawn, because RenderCell works out
// their places from the same anchor.
void THTMLLayout::RenderRow(TNavoHTML_TR& Row) {
  TNavoHTML_TABLE* table = Row.FTable;
  const auto it = table ? FTables.find(table) : FTables.end();
  if (it == FTables.end() || !it->second.Ready) return RenderChildren(Row);
  THTMLTableLayout& layout = it->second;
  // The row's band: its grid row, from the first placed cell.
  for (int32_t i = 0; i < Row.ChildCount(); ++i) {
    const auto* cell = dynamic_cast<const TNavoHTML_TD*>(Row.Child(i));
    if (!cell || cell->FDest.Left < 0) continue;
    const TRect band = GridRect(*table, layout, {0, cell->FDest.Top, 1, cell->FDest.Top + 1});
    // A row that does not fit moves to the next page, unless it is taller than a whole
    // text area: then it starts here and runs over, so no page is left blank for it.
    const bool fitsOnAPage = band.Bottom - band.Top <= FPageRect.Bottom - FPageRect.Top;
    if (band.Bottom > FPageRect.Bottom && band.Top > FPageRect.Top && fitsOnAPage) {
      NewPage();
      // Shifting the anchor carries this row and the later ones: with the page top at 100 and the
      // band at 950, the anchor goes up by 850 and the band lands at 100.
      layout.Anchor.Y += FPageRect.Top - band.Top;
      DrawBorder(*table, layout);
    }
    break;
  }
  RenderChildren(Row);
}

// First collects the sides that need a line, from the table's rules and its frame, then draws each
// of them once.
void THTMLLayout::DrawCellLines(const TNavoHTML_TD& Cell, const TNavoHTML_TABLE& Table,
                                const THTMLTableLayout& Layout, const TRect& R) {
  bool top = false, bottom = false, left = false, right = false;
  const auto* row = dynamic_cast<const TNavoHTML_TR*>(Cell.Owner());
  const auto* section = row ? dynamic_cast<const TNavoHTML_TableSection*>(row->Owner()) : nullptr;
  if (Table.FRules == "GROUPS" && section) {
    const bool firstRow = section->ChildCount() > 0 && section->Child(0) == row;
    const bool lastRow = section->ChildCount() > 0 && section->Child(section->ChildCount() - 1) == row;
    // The first body gets no line above it unless a header comes before it, and the last body
    // closes with a line below only when there is no footer.
    if (section == Table.FFooter && firstRow) top = true;
    const auto body = std::find(Table.FBodies.begin(), Table.FBodies.end(), section);
    if (body != Table.FBodies.end() && firstRow && (!Table.FHeader || body != Table.FBodies.begin())) top = true;
    if (section == Table.FHeader && lastRow) bottom = true;
    if (!Table.FFooter && !Table.FBodies.empty() && section == Table.FBodies.back() && lastRow) bottom = true;
  }
  if (Table.FRules == "COLS") left = right = true;
  if (Table.FBorder != 0) {
    // FDest ends one past the last place, so a cell at the bottom or right edge has an end equal
    // to the row or column count.
    const TNavoHTMLFrameType f = Table.FFrameType;
    const bool all = f == ftBox || f == ftBorder;
    if (Cell.FDest.Top == 0 && (all || f == ftAbove || f == ftHsides)) top = true;
    if (Cell.FDest.Left == 0 && (all || f == ftLhs || f == ftVsides)) left = true;
    if (Cell.FDest.Bottom == Layout.Rows && (all || f == ftBelow || f == ftHsides)) bottom = true;
    if (Cell.FDest.Right == Layout.Columns && (all || f == ftRhs || f == ftVsides)) right = true;
  }
  if (!(top || bottom || left || right)) return;
  TCanvas& canvas = Canvas();
  const TPen pen = canvas.Pen;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = std::max(1, Round(FPrintScale));
  canvas.Pen.Style = psSolid;
  const int32_t e = Scaled(Table.FCellPadding + Table.FCellSpacing);
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (top) line(R.Left - e, R.Top, R.Right + e, R.Top);
  if (bottom) line(R.Left - e, R.Bottom, R.Right + e, R.Bottom);
  if (left) line(R.Left, R.Bottom + e, R.Left, R.Top - e);
  if (right) line(R.Right, R.Bottom + e, R.Right, R.Top - e);
  canvas.Pen = pen;
}

// Draws a cell by narrowing the margins to its rectangle, so its content flows as it would on a
// page. A cell ending past the right base edge widens the page: with a page 1000 wide, that edge
// at 900 and the cell ending at 950, Widen gets 1050, which again leaves 100 beside the cell.
void THTMLLayout::RenderCell(TNavoHTML_TD& Cell) {
  TNavoHTML_TABLE* table = OwningTable(Cell);
  if (!table) Message(GetUserString(kDrawnCellWithoutTableMessage));
  const auto it = table ? FTables.find(table) : FTables.end();
  // A cell outside a table, or one the grid never took, shows its content in the flow.
  if (it == FTables.end() || !it->second.Ready || Cell.FDest.Left < 0) return RenderChildren(Cell);
  THTMLTableLayout& layout = it->second;
  const TNavoHTMLAlignment savedAlign = FTextAlign;
  FTextAlign = Cell.FTextAlign;
  TRect r = GridRect(*table, layout, Cell.FDest);
  if (Cell.FDest.Right == layout.Columns)
    r.Right = std::max(r.Right, layout.Anchor.X + layout.Width - Scaled(table->FCellSpacing));
  FCellRects[&Cell] = r;
  // A table wider than the text area takes its page along, keeping the page's right margin.
  if (r.Right > FBaseRect.Right) FPages->back()->Widen(r.Right + FSetup.Width - FBaseRect.Right);
  const TRect savedMargin = FMargin;
  // MeasureAtColumnWidths takes off the same padding; if the two differ, text wraps differently
  // when drawn than when its height was measured.
  FMargin.Left = r.Left + Scaled(table->FCellPadding + 1);
  FMargin.Right = std::max(FMargin.Left + 1, r.Right - Scaled(table->FCellPadding - 1));
  FCursor = {FMargin.Left, r.Top + Scaled(table->FCellPadding + 1)};
  // A colour from the style stands even when black (nothing is then filled); one from
  // the attribute only above 0.
  const bool styled = Cell.StyleValue("BACKGROUND").has_value();
  const TColor background = styled || Cell.FBackGround > 0 ? Cell.FBackGround : table->FBackGroundColor;
  TCanvas& canvas = Canvas();
  if (background >= 1) {
    const TBrush brush = canvas.Brush;
    canvas.Brush.SetColor(background);
    canvas.FillRect(r);
    canvas.Brush = brush;
    // The brush is left clear so that text written over the fill does not paint its own box.
    canvas.Brush.SetStyle(bsClear);
  }
  DrawCellLines(Cell, *table, layout, r);
  RenderChildren(Cell);
  // The content may have painted over the lines, so they are drawn once more.
  DrawCellLines(Cell, *table, layout, r);
  FMargin.Left = savedMargin.Left;
  FMargin.Right = savedMargin.Right;
  FTextAlign = savedAlign;
}

}  // namespace navo

/*
 * Connects a grid's events to a single function that describes a cell. Each event asks that
 * function anew for the cell in question and copies out the part it needs, so the grid shows the
 * owner's current data without a store in between. Painting can call the function often, and it
 * should therefore be cheap.
 */
#include "controls/grid_cell_binding.h"

#include <utility>

#include "controls/string_grid.h"

namespace navo {

void BindGridCells(TNavoStringGrid& Grid, TGridCellSource Cell) {
  BindGridTexts(Grid, Cell);
  BindGridLooks(Grid, Cell);
  // Each binding keeps its own copy of the source; only this last one may take it by move, as the
  // two before still need it.
  BindGridEdits(Grid, std::move(Cell));
}

void BindGridTexts(TNavoStringGrid& Grid, TGridCellSource Cell) {
  Grid.OnGetCellText = [Cell = std::move(Cell)](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    Value = Cell(Col, Row).Text;
  };
}

void BindGridLooks(TNavoStringGrid& Grid, TGridCellSource Cell) {
  Grid.OnGetCellType = [Cell = std::move(Cell)](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                                TAlignment& Align, bool& Checked, std::string& Caption, TColor& Color,
                                                TFontStyles& Style) {
    const TNavoGridCell cell = Cell(Col, Row);
    Kind = cell.Kind;
    Align = cell.Align;
    Checked = cell.Checked;
    // Caption and style are written only when the cell sets them; otherwise the value the grid
    // passed in stands.
    if (!cell.Caption.empty()) Caption = cell.Caption;
    Color = cell.Color == -1 && cell.Kind == ctHeader ? Sender->FixedColor() : cell.Color;
    if (cell.Style) Style = *cell.Style;
    // The event has no parameter for the text colour, so it is set on the grid's canvas directly.
    if (cell.FontColor) Sender->Canvas().FontColor = *cell.FontColor;
  };
}

void BindGridEdits(TNavoStringGrid& Grid, TGridCellSource Cell) {
  Grid.OnAllowEditEvent = [Cell = std::move(Cell)](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Cell(Col, Row).Editable;
  };
}

void SetGridColumns(TNavoStringGrid& Grid, std::span<const TGridColumnRule> Rules) {
  // The count comes first, so that every column given a width below exists.
  Grid.SetColCount(static_cast<int32_t>(Rules.size()));
  for (size_t c = 0; c < Rules.size(); ++c)
    if (Rules[c].Width > 0) Grid.SetColWidthFraction(static_cast<int32_t>(c), Rules[c].Width);
}

TGridPalette PaletteOf(const TNavoStringGrid& Grid) {
  return {Grid.Color(), Grid.FixedColor(), Grid.HighlightColor(), Grid.ReadOnlyColor()};
}

}  // namespace navo

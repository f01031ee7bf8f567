#include "controls/grid_cell_binding.h"

#include <utility>

#include "controls/string_grid.h"

namespace navo {

void BindGridCells(TNavoStringGrid& Grid, TGridCellSource Cell) {
  Grid.OnGetCellText = [Cell](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    Value = Cell(Col, Row).Text;
  };
  Grid.OnGetCellType = [Cell](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                              TAlignment& Align, bool& Checked, std::string& Caption, TColor& Color,
                              TFontStyles& Style) {
    const TNavoGridCell cell = Cell(Col, Row);
    Kind = cell.Kind;
    Align = cell.Align;
    Checked = cell.Checked;
    if (!cell.Caption.empty()) Caption = cell.Caption;
    Color = cell.Color == -1 && cell.Kind == ctHeader ? Sender->FixedColor() : cell.Color;
    if (cell.Style) Style = *cell.Style;
  };
  Grid.OnAllowEditEvent = [Cell = std::move(Cell)](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Cell(Col, Row).Editable;
  };
}

}  // namespace navo

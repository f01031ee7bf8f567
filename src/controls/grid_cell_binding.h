// Hands a grid's texts, looks and edit rule to one Qt-free function that describes a cell
// (controls/grid_cell.h), so that the grid's owner keeps its cell rules in a row model.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/grid_cell.h"

namespace navo {

class TNavoStringGrid;

using TGridCellSource = std::function<TNavoGridCell(int32_t Col, int32_t Row)>;

// Binds Grid's OnGetCellText, OnGetCellType and OnAllowEditEvent to Cell. The grid's own
// stored texts are not shown: the source says every text.
void BindGridCells(TNavoStringGrid& Grid, TGridCellSource Cell);

}  // namespace navo

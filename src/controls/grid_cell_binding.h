// Hands a grid's texts, looks and edit rule to one Qt-free function that describes a cell
// (controls/grid_cell.h), so that the grid's owner keeps its cell rules in a row model.
#pragma once

#include <cstdint>
#include <functional>
#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include <span>

namespace navo {

class TNavoStringGrid;

using TGridCellSource = std::function<TNavoGridCell(int32_t Col, int32_t Row)>;

// Binds Grid's OnGetCellText, OnGetCellType and OnAllowEditEvent to Cell. The grid's own
// stored texts are not shown: the source says every text.
void BindGridCells(TNavoStringGrid& Grid, TGridCellSource Cell);
// The parts of BindGridCells, for a grid that keeps its texts itself (BindGridLooks alone)
// or has no edit rule (every cell then counts as editable, and is painted so).
void BindGridTexts(TNavoStringGrid& Grid, TGridCellSource Cell);
void BindGridLooks(TNavoStringGrid& Grid, TGridCellSource Cell);
void BindGridEdits(TNavoStringGrid& Grid, TGridCellSource Cell);

// Sets Grid's column count and width shares from Rules (a share of 0 leaves the grid's).
void SetGridColumns(TNavoStringGrid& Grid, std::span<const TGridColumnRule> Rules);
// Grid's own colours.
TGridPalette PaletteOf(const TNavoStringGrid& Grid);

}  // namespace navo

// The container arrangement window's grids, without widgets. The bay grid: a row per bay
// with its positions, its numbers of rows in the hold and on deck, the heights they stand
// on and its colour. The row grid, across: a column per container row of the chosen bay,
// and per row of the grid, for deck and hold, the row's number, its height and its tiers.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"

namespace navo {

class TNavo2DContainerArrangementBay;
class TNavo2DContainerArrangementRow;

enum class TContainerBayCol : int32_t {
  Bay,
  AftHold,
  AftDeck,
  Length,
  RowsHold,
  TankTop,
  RowsDeck,
  DeckHeight,
  Colour,
  Count,
};
inline constexpr TGridColumnRule kContainerBayColumns[] = {
    {693, 0.12f, taRightJustify}, {791, 0.20f, taRightJustify}, {792, 0.20f, taRightJustify},
    {698, 0.20f, taRightJustify}, {695, 0.15f, taRightJustify}, {697, 0.20f, taRightJustify},
    {694, 0.15f, taRightJustify}, {697, 0.20f, taRightJustify}, {342, 0.15f, taRightJustify},
};

std::string ContainerBayText(const TNavo2DContainerArrangementBay& Bay, TContainerBayCol Col);
// A bay the user adds starts where Last ends, in the hold and on deck, rather than on top
// of the first bay; its aft positions stay where a sum would not be typed.
void PlaceAfter(TNavo2DContainerArrangementBay& Bay, const TNavo2DContainerArrangementBay& Last);
// Everything but the bay's number and colour (a button) is typed.
bool ContainerBayEditable(TContainerBayCol Col);
// Whether Col holds a number of rows (a whole number).
bool IsRowCountColumn(TContainerBayCol Col);
// Bay: null for the header row or a row without one.
void ContainerBayLook(const TNavo2DContainerArrangementBay* Bay, TContainerBayCol Col, TNavoGridCell& Look);

// The row grid's first column names its rows; each further column is a container row.
enum class TContainerRowsCol : int32_t { Labels, FirstRow };
// The row grid's rows: the deck's rows first, then the hold's.
enum class TContainerRowField : int32_t { DeckRow, DeckHeight, DeckTiers, HoldRow, HoldHeight, HoldTiers, Count };
inline constexpr int32_t kContainerRowFields = 6;

// The container row of Bay that grid cell (Col, Row) shows; null for the labels and past
// the bay's rows.
TNavo2DContainerArrangementRow* ContainerRowAt(const TNavo2DContainerArrangementBay* Bay, int32_t Col, int32_t Row);
// The label of grid row Row in the labels column.
std::string ContainerRowLabel(int32_t Row);
std::string ContainerRowText(const TNavo2DContainerArrangementRow& ContainerRow, int32_t Row);
// A row's height and tiers are typed; its number is not.
bool ContainerRowEditable(int32_t Row);
// Whether grid row Row holds tiers (a whole number).
bool IsTiersRow(int32_t Row);
// The look of a cell of a grid showing a bay with container rows.
void ContainerRowLook(int32_t Col, int32_t Row, TNavoGridCell& Look);

}  // namespace navo

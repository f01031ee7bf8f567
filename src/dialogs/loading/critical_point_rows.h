// The critical-points window's grid, without widgets: a row per critical point with its
// description, type, position, symmetry and the tanks it connects.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"

namespace navo {

class TNavoCriticalPoint;
class TNavoModelTank;

enum class TCriticalPointCol : int32_t { Description, Type, X, Y, Z, Symmetric, Connects, ConnectedTo, TwoWay, Count };
inline constexpr TGridColumnRule kCriticalPointColumns[] = {
    {298, 0.2f, taLeftJustify},  {299, 0.13f, taRightJustify}, {210, 0.1f, taRightJustify},
    {211, 0.1f, taRightJustify}, {212, 0.1f, taRightJustify},  {331, 0.06f, taCenter},
    {724, 0.2f, taLeftJustify},  {661, 0.2f, taLeftJustify},   {873, 0.06f, taCenter},
};

// The name a tank goes by in the grid; empty for none.
std::string CriticalPointTankName(const TNavoModelTank* Tank);
// The axis (0 for x) of a coordinate column; -1 for another column.
int32_t CriticalPointAxis(TCriticalPointCol Col);
std::string CriticalPointText(const TNavoCriticalPoint& Point, TCriticalPointCol Col);
// The description and the coordinates are typed; the rest is chosen or ticked.
bool CriticalPointEditable(TCriticalPointCol Col);
// Whether Col of Point's row offers a drop-down: the type, and the tanks a point connects.
bool CriticalPointDropDown(const TNavoCriticalPoint& Point, TCriticalPointCol Col);
// Current: the cell is the grid's current cell, whose colour the grid's selection gives.
void CriticalPointLook(const TNavoCriticalPoint& Point, TCriticalPointCol Col, bool Current,
                       const TGridPalette& Palette, TNavoGridCell& Look);
// Flips the check box of Col (symmetry; a tank connection's two-way flag); false for a
// cell without one.
bool ToggleCriticalPointCheck(TNavoCriticalPoint& Point, TCriticalPointCol Col);

}  // namespace navo

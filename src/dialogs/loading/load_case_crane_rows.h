// The load-case editor's grid of crane and A-frame items, without widgets: per column the
// text, look and edit rule of an item's row.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "model/preferences.h"  // TNavoCoordinateOrder

namespace navo {

class TNavoLoadCaseItem;

enum class TLoadCaseCraneCol : int32_t {
  Index,
  Description,
  Weight,
  Slewing,  // an A-frame's rotation
  Topping,  // an A-frame's extension
  Radius,
  VerticalCentre,
  FirstCoordinate,  // the three centre-of-gravity columns, in the preferred order
  SecondCoordinate,
  ThirdCoordinate,
  Count,
};

// The column before the centre of gravity holds nothing and has no title: the centre's
// own columns title the VCG, once.
inline constexpr TGridColumnRule kLoadCaseCraneColumns[] = {
    {0, 0.03f, taRightJustify},   {298, 0.16f, taRightJustify}, {36, 0.07f, taRightJustify},
    {735, 0.07f, taRightJustify}, {736, 0.07f, taRightJustify}, {737, 0.07f, taRightJustify},
    {0, 0.07f, taRightJustify},   {0, 0.07f, taRightJustify},   {0, 0.07f, taRightJustify},
    {0, 0.07f, taRightJustify},
};

std::string LoadCaseCraneHeader(TLoadCaseCraneCol Col, TNavoCoordinateOrder Order);
// The text of Col in Item's row, the grid's row Row (its crane properties calculated first).
std::string LoadCaseCraneText(TNavoLoadCaseItem& Item, TLoadCaseCraneCol Col, int32_t Row, TNavoCoordinateOrder Order);
// Weight, angles and reach of an unlocked item with a crane may be typed.
bool LoadCaseCraneEditable(const TNavoLoadCaseItem& Item, TLoadCaseCraneCol Col);
// Stores Value typed into Col of Item's row (an A-frame's rotation and extension in the
// slewing and topping columns).
void SetLoadCaseCraneValue(TNavoLoadCaseItem& Item, TLoadCaseCraneCol Col, float Value);
// The look of a cell of grid row Row, Item's (null for the header row or a row without an
// item); Current: the grid's current cell.
void LoadCaseCraneLook(const TNavoLoadCaseItem* Item, TLoadCaseCraneCol Col, int32_t Row, bool Current,
                       const TGridPalette& Palette, TNavoGridCell& Look);

}  // namespace navo

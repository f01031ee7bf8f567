// The weight-list window's grid, without widgets: a row per weight item of the chosen
// group with its description, whether its weight varies, weight, centre, free-surface
// moment and extent.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "model/preferences.h"  // TNavoCoordinateOrder

namespace navo {

class TNavoWeightItem;

enum class TWeightItemCol : int32_t {
  Number,
  Description,
  Variable,
  Weight,
  FirstCoordinate,  // the three centre-of-gravity columns, in the preferred order
  SecondCoordinate,
  ThirdCoordinate,
  FreeSurfaceMoment,
  AftBoundary,
  ForwardBoundary,
  Count,
};
inline constexpr TGridColumnRule kWeightItemColumns[] = {
    {0, 0, taRightJustify},   {298, 0, taLeftJustify},  {927, 0, taLeftJustify}, {36, 0, taRightJustify},
    {0, 0, taRightJustify},   {0, 0, taRightJustify},   {0, 0, taRightJustify},  {930, 0, taRightJustify},
    {438, 0, taRightJustify}, {439, 0, taRightJustify},
};

std::string WeightItemHeader(TWeightItemCol Col, TNavoCoordinateOrder Order);
// The text of Col in Item's row, the grid's row Row.
std::string WeightItemText(const TNavoWeightItem& Item, TWeightItemCol Col, int32_t Row, TNavoCoordinateOrder Order,
                           int32_t FSMDecimals);
// Everything but the number and the check box is typed; a light-ship item has no
// free-surface moment.
bool WeightItemEditable(const TNavoWeightItem& Item, TWeightItemCol Col);
// Stores Value typed into Col of Item (a coordinate by Order); false for a column that
// takes no number. The item keeps its own rules: a number outside one is refused
// (TNavoRefusedValueError naming the field and its range) and the item left as it was.
bool SetWeightItemValue(TNavoWeightItem& Item, TWeightItemCol Col, float Value, TNavoCoordinateOrder Order);
// The look of a cell of a row showing Item (null for the header row or a row without one).
void WeightItemLook(const TNavoWeightItem* Item, TWeightItemCol Col, TNavoGridCell& Look);

}  // namespace navo

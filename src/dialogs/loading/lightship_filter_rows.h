// The light-ship window's grid, without widgets: a row per light-ship definition with its
// description, whether it takes every light-ship group (else a button choosing them), and
// the weight and centre it gives.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "model/preferences.h"  // TNavoCoordinateOrder

namespace navo {

class TNavoLightshipFilter;

enum class TLightshipFilterCol : int32_t {
  Number,
  Description,
  AllGroups,
  ChooseGroups,
  Weight,
  FirstCoordinate,  // the three centre-of-gravity columns, in the preferred order
  SecondCoordinate,
  ThirdCoordinate,
  Count,
};
inline constexpr TGridColumnRule kLightshipFilterColumns[] = {
    {0, 0.05f, taRightJustify},  {298, 0.20f, taLeftJustify}, {0, 0.05f, taCenter},       {0, 0.05f, taCenter},
    {36, 0.10f, taRightJustify}, {0, 0.10f, taRightJustify},  {0, 0.10f, taRightJustify}, {0, 0.10f, taRightJustify},
};

std::string LightshipFilterHeader(TLightshipFilterCol Col, TNavoCoordinateOrder Order);
// The text of Col in the row of Filter, the grid's row Row.
std::string LightshipFilterText(TNavoLightshipFilter& Filter, TLightshipFilterCol Col, int32_t Row,
                                TNavoCoordinateOrder Order, int32_t WeightDecimals);
// Only the description is typed.
bool LightshipFilterEditable(TLightshipFilterCol Col);
// The look of a cell of grid row Row, showing Filter (null for the header row or a row
// without a definition).
void LightshipFilterLook(const TNavoLightshipFilter* Filter, TLightshipFilterCol Col, int32_t Row, TNavoGridCell& Look);

}  // namespace navo

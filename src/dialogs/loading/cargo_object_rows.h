// The 3D arrangement window's grid of general-cargo objects, without widgets: a row of
// headers and one of units, then a row per object of the case with its description, a
// button to edit it, its weight, centre and extent.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "geometry/units.h"  // TNavoUnitType

namespace navo {

class TNavoGeneralCargoObject;

enum class TCargoObjectCol : int32_t {
  Number,
  Description,
  Edit,
  Weight,
  VerticalCentre,
  LongitudinalCentre,
  TransverseCentre,
  AftBoundary,
  ForwardBoundary,
  Count,
};
inline constexpr TGridColumnRule kCargoObjectColumns[] = {
    {0, 0.055f, taRightJustify},  {298, 0.24f, taLeftJustify},  {0, 0.055f, taCenter},
    {36, 0.12f, taRightJustify},  {303, 0.10f, taRightJustify}, {301, 0.10f, taRightJustify},
    {302, 0.10f, taRightJustify}, {438, 0.10f, taRightJustify}, {439, 0.10f, taRightJustify},
};
inline constexpr int32_t kCargoObjectHeaderRows = 2;  // the names, then the units

// The text of Col in header row Row (0 or 1).
std::string CargoObjectHeaderText(TCargoObjectCol Col, int32_t Row, TNavoUnitType Units);
// The text of Col in Object's row, the grid's row Row.
std::string CargoObjectText(const TNavoGeneralCargoObject& Object, TCargoObjectCol Col, int32_t Row,
                            int32_t WeightDecimals);
// The description and the weight are typed (on an object of an unlocked case).
bool CargoObjectEditable(TCargoObjectCol Col);
// The look of a cell of grid row Row, showing Object (null for a header row or a row
// without one).
void CargoObjectLook(const TNavoGeneralCargoObject* Object, TCargoObjectCol Col, int32_t Row,
                     const TGridPalette& Palette, TNavoGridCell& Look);

}  // namespace navo

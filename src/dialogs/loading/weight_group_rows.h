// The weight-group window's grid, without widgets: a row per weight group with its
// contents, whether it goes into the load cases or the light ship, its colour, what it
// holds, and for groups of load items of their own their type and permeability.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"

namespace navo {

class TNavoWeightGroup;

enum class TWeightGroupCol : int32_t {
  Number,
  Contents,
  LoadCase,
  LightShip,
  Colour,
  Tanks,
  Weights,
  Items,
  Type,
  Permeability,
  Count,
};
inline constexpr TGridColumnRule kWeightGroupColumns[] = {
    {0, 0.05f, taRightJustify},   {340, 0.25f, taLeftJustify},  {356, 0.08f, taLeftJustify},
    {440, 0.08f, taLeftJustify},  {342, 0.05f, taLeftJustify},  {337, 0.07f, taRightJustify},
    {533, 0.07f, taRightJustify}, {704, 0.07f, taRightJustify}, {299, 0.175f, taLeftJustify},
    {690, 0.08f, taRightJustify},
};

// Type and permeability belong to groups that take load-case items of their own.
bool ShowsType(const TNavoWeightGroup& Group);
// The text of Col in Group's row, the grid's row Row; Tanks: the tanks in the group;
// Permeability: what the permeability column shows for it.
std::string WeightGroupText(const TNavoWeightGroup& Group, TWeightGroupCol Col, int32_t Row, int32_t Tanks,
                            const std::string& Permeability);
// The contents of a group that is not read-only are typed, and a user-defined permeability.
bool WeightGroupEditable(const TNavoWeightGroup& Group, TWeightGroupCol Col);
// The look of a cell of grid row Row, showing Group (null for the header row or a row
// without one); Current: the grid's current cell.
void WeightGroupLook(const TNavoWeightGroup* Group, TWeightGroupCol Col, int32_t Row, bool Current,
                     TNavoGridCell& Look);

}  // namespace navo

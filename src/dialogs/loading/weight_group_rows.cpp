/*
 * Decides the text, the editability and the look of one weight-group cell from the group alone,
 * without access to the grid. The dialog asks for all three when it builds a cell, and ShowsType
 * is the condition they share, so that a type or permeability is shown and edited for the same
 * groups.
 */
#include "dialogs/loading/weight_group_rows.h"

#include "model/ship_units.h"
#include "model/weight_group.h"

namespace navo {

namespace {

using GroupCol = TWeightGroupCol;

}  // namespace

bool ShowsType(const TNavoWeightGroup& Group) { return !Group.PartOfLightShip() && !Group.ReadOnly(); }

std::string WeightGroupText(const TNavoWeightGroup& Group, TWeightGroupCol C, int32_t Row, int32_t Tanks,
                            const std::string& Permeability) {
  switch (C) {
    case GroupCol::Number: return std::to_string(Row);
    case GroupCol::Contents: return Group.Description();
    case GroupCol::Tanks: return std::to_string(Tanks);
    case GroupCol::Weights: return std::to_string(Group.NumberOfWeights());
    case GroupCol::Items: return std::to_string(Group.NumberOfLoadItems());
    case GroupCol::Type: return ShowsType(Group) ? GetWeightGroupTypeName(Group.WeightGroupType()) : std::string();
    case GroupCol::Permeability: return ShowsType(Group) ? Permeability : std::string();
    default: return {};
  }
}

// Being user-defined is not enough for the permeability: a light ship group fails ShowsType, so
// its cell stays blank and closed.
bool WeightGroupEditable(const TNavoWeightGroup& Group, TWeightGroupCol C) {
  if (Group.ReadOnly()) return false;
  return C == GroupCol::Contents ||
         (C == GroupCol::Permeability && ShowsType(Group) && Group.WeightGroupType() == pdUser);
}

void WeightGroupLook(const TNavoWeightGroup* Group, TWeightGroupCol C, int32_t Row, bool Current, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  // Rows without a group still get their column's alignment before the function returns.
  cell.Align = Row == 0 ? taCenter : ColumnRule<GroupCol>(kWeightGroupColumns, C).Align;
  if (Row == 0 || Group == nullptr) return;
  const bool readOnly = Group->ReadOnly();
  // Each check box appears only while the other flag is off, the same condition under which a
  // press switches it. A group in the load cases therefore has a blank light ship cell.
  if (C == GroupCol::LoadCase && !Group->PartOfLightShip()) {
    cell.Kind = readOnly ? ctCheckBoxGrayed : ctCheckBox;
    cell.Align = taCenter;
    cell.Checked = Group->IncludeInLoadcases();
  } else if (C == GroupCol::LightShip && !Group->IncludeInLoadcases()) {
    cell.Kind = readOnly ? ctCheckBoxGrayed : ctCheckBox;
    cell.Align = taCenter;
    cell.Checked = Group->PartOfLightShip();
  } else if (C == GroupCol::Colour && !readOnly) {
    cell.Kind = ctButtonEnabled;
    cell.Align = taCenter;
    cell.Color = Group->GetColor();
  } else if (C == GroupCol::Type && ShowsType(*Group)) {
    cell.Kind = ctDropDown;
    // The current cell keeps the colour it came with.
    if (!Current) cell.Color = clWindow;
  }
}

}  // namespace navo

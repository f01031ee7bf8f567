// The load-case editor's item grid and its totals, without widgets: a row per weight group
// of the active case, each followed by its items, then three rows of totals. Per column
// the text, look and edit rule of a cell, by the kind of the row's item.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "model/preferences.h"  // TNavoCoordinateOrder

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoWeightGroup;
class TNavoWeightItem;

enum class TLoadCaseItemCol : int32_t {
  Index,
  Description,
  Type,
  Density,
  FillPercentage,
  Weight,
  FirstCoordinate,  // the three centre-of-gravity columns, in the preferred order
  SecondCoordinate,
  ThirdCoordinate,
  FreeSurfaceMoment,
  AftBoundary,
  ForwardBoundary,
  Count,
};

inline constexpr TGridColumnRule kLoadCaseItemColumns[] = {
    {0, 0.03f, taRightJustify},   {298, 0.17f, taLeftJustify},  {299, 0.09f, taRightJustify},
    {680, 0.05f, taRightJustify}, {300, 0.05f, taRightJustify}, {36, 0.07f, taRightJustify},
    {0, 0.05f, taRightJustify},   {0, 0.05f, taRightJustify},   {0, 0.05f, taRightJustify},
    {930, 0.05f, taRightJustify}, {438, 0.05f, taRightJustify}, {439, 0.05f, taRightJustify},
};

// The header of Col.
std::string LoadCaseItemHeader(TLoadCaseItemCol Col, TNavoCoordinateOrder Order);
// The text of Col in the row of Item of Case (a tank item's properties calculated first).
std::string LoadCaseItemText(TNavoLoadCase& Case, TNavoLoadCaseItem& Item, TLoadCaseItemCol Col,
                             TNavoCoordinateOrder Order);
// The text of Col in the row of Group: "[+] "/"[-] " before the description of a group
// with items (collapsed or not), its weight, centre and free-surface moment in the case.
std::string WeightGroupRowText(TNavoLoadCase& Case, TNavoWeightGroup& Group, TLoadCaseItemCol Col,
                               TNavoCoordinateOrder Order, bool HasItems, bool Collapsed);

// Whether items may be added to Group and edited: a group of plain items, not one whose
// contents another window arranges (containers, general cargo, cranes, moveable objects).
bool GroupTakesItemEdits(const TNavoWeightGroup* Group);
// Whether Item takes edits at all: not locked, and the light ship or in a normal group.
bool LoadCaseItemTakesEdits(TNavoLoadCaseItem& Item);
// Whether Col of Item's row may be edited.
bool LoadCaseItemEditable(TNavoLoadCaseItem& Item, TLoadCaseItemCol Col);
// Whether the light-ship item Item takes a typed weight, centre and extent: its light
// ship is one weight item (or none yet, and a light-ship group to hold the first), and
// the case adds nothing of its own to it. The values go into that weight item.
bool LightShipTakesTypedValues(TNavoLoadCaseItem& Item);
// The weight item Item's typed values go into, made in the light ship's first group when
// there is none yet; null when the light ship takes no typed values.
TNavoWeightItem* LightShipWeightItem(TNavoLoadCaseItem& Item);
// Stores Value typed into Col of Item (a coordinate by Order); false for a column that
// takes no number. The item keeps its own rules: a number outside one is refused
// (TNavoRefusedValueError naming the field and its range) and the item left as it was.
bool SetLoadCaseItemValue(TNavoLoadCaseItem& Item, TLoadCaseItemCol Col, float Value, TNavoCoordinateOrder Order);

// The look of the header row's cells, of a group row's and of Item's cells; Current: the
// cell is the grid's current cell.
void LoadCaseItemHeaderLook(TLoadCaseItemCol Col, TNavoGridCell& Look);
void WeightGroupRowLook(TLoadCaseItemCol Col, TNavoGridCell& Look);
void LoadCaseItemLook(TNavoLoadCaseItem& Item, TLoadCaseItemCol Col, bool Current, const TGridPalette& Palette,
                      TNavoGridCell& Look);

// The totals below the items: a row each for the light ship, the deadweight and the whole.
enum class TLoadCaseTotalsCol : int32_t { Label, Weight, FirstCoordinate, SecondCoordinate, ThirdCoordinate, Count };
inline constexpr TGridColumnRule kLoadCaseTotalsColumns[] = {
    {0, 0.2f, taLeftJustify},  {36, 0.2f, taRightJustify}, {0, 0.2f, taRightJustify},
    {0, 0.2f, taRightJustify}, {0, 0.2f, taRightJustify},
};
inline constexpr int32_t kLoadCaseTotalsRows = 4;  // the header and three totals
std::string LoadCaseTotalsText(TNavoLoadCase* Case, TLoadCaseTotalsCol Col, int32_t Row, TNavoCoordinateOrder Order,
                               int32_t WeightDecimals);
void LoadCaseTotalsLook(TLoadCaseTotalsCol Col, int32_t Row, TNavoGridCell& Look);

}  // namespace navo

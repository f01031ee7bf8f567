/*
 * Gives the crane grid its texts, looks and edit rule, and stores typed numbers in the item. Two
 * columns have a double meaning: slewing and topping hold rotation and extension when the item is
 * an A-frame. LoadCaseCraneText and SetLoadCaseCraneValue make that choice separately, by the same
 * test on the item's type, so a change to one needs the same change in the other.
 */
#include "dialogs/loading/load_case_crane_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "foundation/user_strings.h"
#include "loading/load_case_item.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"

namespace navo {

namespace {

using CraneCol = TLoadCaseCraneCol;

int32_t CraneCoordinateSlot(TLoadCaseCraneCol C) { return ColumnSlot(C, CraneCol::FirstCoordinate); }

}  // namespace

std::string LoadCaseCraneHeader(TLoadCaseCraneCol C, TNavoCoordinateOrder Order) {
  return CentreColumnHeader(kLoadCaseCraneColumns, ColumnIndex(C), ColumnIndex(CraneCol::FirstCoordinate), Order);
}

std::string LoadCaseCraneText(TNavoLoadCaseItem& Item, TLoadCaseCraneCol C, int32_t Row, TNavoCoordinateOrder Order) {
  // Run for each cell before anything is read, so the text does not depend on which column is
  // drawn first. It is also why Item cannot be const here.
  Item.CalculateCraneProperties();
  const bool frame = Item.LoadItemType() == ltAFrame;
  switch (C) {
    case CraneCol::Index: return std::to_string(Row);
    case CraneCol::Description:
      // A row added for a crane asks for it until one is chosen.
      return Item.NumberOfCranes() == 0 && Item.Description().empty() ? GetUserString(7603) : Item.Description();
    case CraneCol::Weight: return report_text::Number(Item.Weight(), 3);
    case CraneCol::Slewing: return report_text::Number(frame ? Item.AFrameRotationAngle() : Item.SlewingAngle(), 2);
    // An extension is written with 3 decimals like the reach, an angle with 2.
    case CraneCol::Topping:
      return frame ? report_text::Number(Item.AFrameExtension(), 3) : report_text::Number(Item.ToppingAngle(), 2);
    case CraneCol::Radius: return frame ? std::string() : report_text::Number(Item.Reach(), 3);
    case CraneCol::VerticalCentre: return {};
    case CraneCol::FirstCoordinate:
    case CraneCol::SecondCoordinate:
    case CraneCol::ThirdCoordinate:
      return GetCoordinateColumnText(CraneCoordinateSlot(C), Item.UprightCOG(), Order, false);
    case CraneCol::Count: break;
  }
  // Reached only for Count or a number outside the enum, as each real column returns above.
  return {};
}

bool LoadCaseCraneEditable(const TNavoLoadCaseItem& Item, TLoadCaseCraneCol C) {
  // The range test relies on the enum's order: Weight, Slewing, Topping, Radius. A column put
  // between them would become editable too.
  return !Item.Locked() && C >= CraneCol::Weight && C <= CraneCol::Radius && Item.NumberOfCranes() > 0;
}

void SetLoadCaseCraneValue(TNavoLoadCaseItem& Item, TLoadCaseCraneCol C, float Value) {
  const bool frame = Item.LoadItemType() == ltAFrame;
  // A column other than these four falls through and changes nothing.
  if (C == CraneCol::Weight)
    Item.SetWeight(Value);
  else if (C == CraneCol::Slewing)
    frame ? Item.SetAFrameRotationAngle(Value) : Item.SetSlewingAngle(Value);
  else if (C == CraneCol::Topping)
    frame ? Item.SetAFrameExtension(Value) : Item.SetToppingAngle(Value);
  else if (C == CraneCol::Radius)
    Item.SetReach(Value);
}

void LoadCaseCraneLook(const TNavoLoadCaseItem* Item, TLoadCaseCraneCol C, int32_t Row, bool Current,
                       const TGridPalette& Palette, TNavoGridCell& Look) {
  // Headers are left-aligned whatever the column's rule says; other cells start from the rule and
  // may be changed below.
  Look.Align = Row == 0 ? taLeftJustify : ColumnRule<CraneCol>(kLoadCaseCraneColumns, C).Align;
  // A crane's description picks the crane from a list.
  if (Item != nullptr && C == CraneCol::Description && Item->LoadItemType() == ltCrane) {
    // Replaces the column's right alignment. An A-frame's description does not get here and stays
    // a plain cell.
    Look.Align = taLeftJustify;
    Look.Color = Current ? Palette.HighlightColor : Palette.Color;
    Look.Kind = Item->Locked() ? ctDropDownGrayed : ctDropDown;
  }
}

}  // namespace navo

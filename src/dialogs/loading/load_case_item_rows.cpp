/*
 * Turns load-case items, weight groups and case totals into cell text, cell looks and edit
 * permission, and carries typed numbers back into the model. Nothing is stored here between calls:
 * the functions work on the item, group or case passed in. The item's kind picks the branch, so a
 * new kind has to be considered in the text, edit, store and look functions alike. The light ship
 * takes a side path, its typed numbers going to a weight item found through its filter.
 * LoadCaseItemEditable must be asked before SetLoadCaseItemValue, which does not itself test the
 * lock or the group.
 */
#include "dialogs/loading/load_case_item_rows.h"

#include <algorithm>
#include <cmath>

#include "controls/entered_number.h"
#include "dialogs/loading/loading_columns.h"
#include "dialogs/loading/weight_item_rows.h"
#include "foundation/user_strings.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/load_case_item.h"
#include "loading/solver/report_text.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "tanks/tank.h"

namespace navo {

namespace {

using ItemCol = TLoadCaseItemCol;

// The grey behind group rows, which sets them apart from the item rows beneath them.
constexpr TColor kGroupRowColor = RGBColor(150, 150, 150);

// Callers read a negative slot as "not a coordinate column", so this can be asked of any column.
int32_t ItemCoordinateSlot(TLoadCaseItemCol C) { return ColumnSlot(C, ItemCol::FirstCoordinate); }

// The centre shown for Item: a spilling hopper's, an empty tank's own centre, else its own.
T3DCoordinate ShownCentre(TNavoLoadCaseItem& Item, bool Tank, bool Spilling) {
  // Spilling is tested first, so a spilling hopper shows its hopper centre even when its weight is
  // near zero.
  if (Spilling) return Item.HopperProperties().COG;
  // Below 0.00001 a tank counts as empty: a weight of 0.000004 shows the first tank's own centre,
  // 0.00002 shows UprightCOG. The tank count is tested before GetTank(0), so an item without tanks
  // falls through to UprightCOG.
  if (Tank && std::fabs(Item.Weight()) < 1e-5f && Item.NumberOfTanks() > 0)
    return Item.GetTank(0)->GetCentreOfGravity();
  return Item.UprightCOG();
}

// The light-ship column a typed value goes to in the light ship's weight item.
TWeightItemCol LightShipWeightColumn(TLoadCaseItemCol C) {
  switch (C) {
    case ItemCol::Weight: return TWeightItemCol::Weight;
    case ItemCol::FirstCoordinate: return TWeightItemCol::FirstCoordinate;
    case ItemCol::SecondCoordinate: return TWeightItemCol::SecondCoordinate;
    case ItemCol::ThirdCoordinate: return TWeightItemCol::ThirdCoordinate;
    case ItemCol::AftBoundary: return TWeightItemCol::AftBoundary;
    case ItemCol::ForwardBoundary: return TWeightItemCol::ForwardBoundary;
    // Count stands for "no such column"; LoadCaseItemEditable and SetLoadCaseItemValue both test
    // for it.
    default: return TWeightItemCol::Count;
  }
}

// The light-ship group a first light-ship weight item joins: the filter's first.
TNavoWeightGroup* LightShipGroup(TNavoLightshipFilter& Filter) {
  // The groups are refreshed before they are counted, otherwise the first group could come from an
  // outdated list. Null means the filter has no group at all.
  if (Filter.UseAllGroups()) Filter.UpdateAllGroups();
  return Filter.Count() > 0 ? Filter.GetWeightGroup(0) : nullptr;
}

}  // namespace

bool LightShipTakesTypedValues(TNavoLoadCaseItem& Item) {
  TNavoLightshipFilter* filter = Item.LightshipFilter();
  if (filter == nullptr) return false;
  const std::vector<TNavoWeightItem*> items = filter->LightshipWeightItems();
  // With two or more weight items a typed figure has no single item to go to. With none, one can
  // still be made, provided there is a group to put it in.
  if (items.size() > 1 || (items.empty() && LightShipGroup(*filter) == nullptr)) return false;
  // The row shows what the case adds (cranes, light-ship objects) too: typing would not
  // give the figure typed.
  return std::fabs(Item.Weight() - filter->CalculateData(nullptr).Weight) <= 1e-6f;
}

// May add a weight item to the model, so call it only when a value is about to be stored;
// LightShipTakesTypedValues answers the plain question without creating one.
TNavoWeightItem* LightShipWeightItem(TNavoLoadCaseItem& Item) {
  if (!LightShipTakesTypedValues(Item)) return nullptr;
  TNavoLightshipFilter& filter = *Item.LightshipFilter();
  const std::vector<TNavoWeightItem*> items = filter.LightshipWeightItems();
  if (!items.empty()) return items.front();
  TNavoWeightItem* item = filter.Owner()->NewWeightItem();
  item->SetDescription(GetUserString(347));
  // The group is not null here: the check at the top refuses a light ship that has neither a
  // weight item nor a group.
  item->SetWeightGroup(LightShipGroup(filter));
  return item;
}

std::string LoadCaseItemHeader(TLoadCaseItemCol C, TNavoCoordinateOrder Order) {
  return CentreColumnHeader(kLoadCaseItemColumns, ColumnIndex(C), ColumnIndex(ItemCol::FirstCoordinate), Order);
}

std::string LoadCaseItemText(TNavoLoadCase& Case, TNavoLoadCaseItem& Item, TLoadCaseItemCol C,
                             TNavoCoordinateOrder Order) {
  // The kind decides which columns have a figure. A column without one gives an empty string
  // rather than a zero, as for the weight, centre and boundaries of an open hopper.
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  const bool tank = IsCalculatedTankKind(kind);
  if (tank && !Item.TankCalculated()) Item.CalculateTankProperties();
  const bool spilling = Item.IsSpilling();
  const bool open = kind == ltHopperOpen;
  switch (C) {
    case ItemCol::Index: return {};  // rows are numbered as the grid shows them
    case ItemCol::Description: return Item.Description();
    case ItemCol::Type: return GetLoadCaseItemTypeName(kind);
    case ItemCol::Density: return tank ? report_text::Number(Item.TankDensity(), 4) : std::string();
    case ItemCol::FillPercentage:
      if (!tank) return {};
      if (spilling) return report_text::Number(Item.HopperProperties().FillPercentage, 2);
      // A weight of exactly zero gives a fixed "0.00" without consulting the tank properties; the
      // two decimals match the other fill percentages.
      return Item.Weight() == 0.0f ? "0.00" : report_text::Number(Item.TankProperties().FillPercentage, 2);
    case ItemCol::Weight:
      return open ? std::string() : report_text::Number(spilling ? Item.HopperProperties().Weight : Item.Weight(), 3);
    case ItemCol::FirstCoordinate:
    case ItemCol::SecondCoordinate:
    case ItemCol::ThirdCoordinate:
      return open ? std::string()
                  : GetCoordinateColumnText(ItemCoordinateSlot(C), ShownCentre(Item, tank, spilling), Order, false);
    case ItemCol::FreeSurfaceMoment:
      // Fixed items and weight lists show the moment stored on the item, tank kinds the calculated
      // one, and other kinds stay blank.
      if (kind == ltFixed || kind == ltWeightList) return report_text::Number(Item.FSM_Fixed(), 3);
      return tank ? report_text::Number(Item.UprightTankproperties().FSM_GM, 3) : std::string();
    case ItemCol::AftBoundary: return open ? std::string() : report_text::Number(Item.AftBoundary(), 3);
    case ItemCol::ForwardBoundary: return open ? std::string() : report_text::Number(Item.ForwardBoundary(), 3);
    case ItemCol::Count: break;
  }
  return {};
}

std::string WeightGroupRowText(TNavoLoadCase& Case, TNavoWeightGroup& Group, TLoadCaseItemCol C,
                               TNavoCoordinateOrder Order, bool HasItems, bool Collapsed) {
  if (C == ItemCol::Description) return (HasItems ? (Collapsed ? "[+] " : "[-] ") : "") + Group.Description();
  // Columns a group has no figure for leave here, before the totals of the group are worked out.
  if (C != ItemCol::Weight && C != ItemCol::FreeSurfaceMoment && ItemCoordinateSlot(C) < 0) return {};
  float weight = 0, fsm = 0;
  bool showFSM = false;
  T3DCoordinate cog{};
  Case.WeightGroupTotals(&Group, weight, showFSM, cog, fsm);
  if (C == ItemCol::Weight) return report_text::Number(weight, 3);
  if (C == ItemCol::FreeSurfaceMoment) return report_text::Number(fsm, 3);
  return GetCoordinateColumnText(ItemCoordinateSlot(C), cog, Order, false);
}

// A null group takes no edits, so an item without a group is refused as well, unless it is the
// light ship.
bool GroupTakesItemEdits(const TNavoWeightGroup* Group) {
  return Group != nullptr && Group->FWeightGroupCargoType == wtNormal;
}

bool LoadCaseItemTakesEdits(TNavoLoadCaseItem& Item) {
  if (Item.Locked()) return false;
  return Item.LoadItemType() == ltLightShip || GroupTakesItemEdits(Item.WeightGroup());
}

bool LoadCaseItemEditable(TNavoLoadCaseItem& Item, TLoadCaseItemCol C) {
  if (!LoadCaseItemTakesEdits(Item)) return false;
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  // Weight, centre and boundaries of the light ship are settled here, because the switch below
  // would refuse them: it allows them by kinds the light ship does not have. Its other columns go
  // on to the switch.
  if (kind == ltLightShip && LightShipWeightColumn(C) != TWeightItemCol::Count) return LightShipTakesTypedValues(Item);
  const bool tank = IsCalculatedTankKind(kind);
  // The count is tested before GetWeightItem(0), so an empty weight list is never indexed. A list
  // of two weights is refused, since one typed total could not be divided between them.
  const bool singleVariable =
      kind == ltWeightList && Item.NumberOfWeights() == 1 && Item.GetWeightItem(0)->VariableWeight();
  switch (C) {
    case ItemCol::Index: return false;
    case ItemCol::Description: return true;
    case ItemCol::Type: return kind != ltLightShip && kind != ltGeneralCargo;
    case ItemCol::Density:
      // A tank's density is open only where its group's type allows changing it, so a tank without
      // a group is refused.
      return tank && Item.WeightGroup() != nullptr && AllowDensityModification(Item.WeightGroup()->WeightGroupType());
    case ItemCol::FillPercentage: return tank && Item.NumberOfTanks() > 0;
    case ItemCol::Weight: return kind == ltFixed || tank || singleVariable;
    case ItemCol::FirstCoordinate:
    case ItemCol::SecondCoordinate:
    case ItemCol::ThirdCoordinate:
    case ItemCol::AftBoundary:
    case ItemCol::ForwardBoundary: return kind == ltFixed;
    // Unlike the weight column, this one accepts only the kind ltTank by name and not whatever
    // counts as a calculated tank.
    case ItemCol::FreeSurfaceMoment: return kind == ltFixed || singleVariable || kind == ltTank;
    case ItemCol::Count: break;
  }
  return false;
}

bool SetLoadCaseItemValue(TNavoLoadCaseItem& Item, TLoadCaseItemCol C, float Value, TNavoCoordinateOrder Order) {
  if (Item.LoadItemType() == ltLightShip) {
    // The column is mapped before the weight item is fetched, so a column with no counterpart,
    // such as Density, returns false without creating a weight item.
    const TWeightItemCol column = LightShipWeightColumn(C);
    TNavoWeightItem* weight = column != TWeightItemCol::Count ? LightShipWeightItem(Item) : nullptr;
    return weight != nullptr && SetWeightItemValue(*weight, column, Value, Order);
  }
  switch (C) {
    case ItemCol::Density: Item.SetTankDensity(Value); return true;
    case ItemCol::FillPercentage: Item.SetFillPercentage(Value); return true;
    case ItemCol::Weight:
      // A tank's content as a user gives it: never below nothing.
      if (IsCalculatedTankKind(Item.LoadItemType()))
        Item.SetTankContent(Value);
      else
        Item.SetWeight(Value);
      return true;
    case ItemCol::FreeSurfaceMoment: Item.SetFSM_Fixed(Value); return true;
    case ItemCol::AftBoundary: Item.SetAftBoundary(Value); return true;
    case ItemCol::ForwardBoundary: Item.SetForwardBoundary(Value); return true;
    case ItemCol::FirstCoordinate:
    case ItemCol::SecondCoordinate:
    case ItemCol::ThirdCoordinate: {
      // The whole centre is read, one coordinate replaced and the whole written back, so the other
      // two keep their values. Order decides which axis the column stands for.
      T3DCoordinate cog = Item.UprightCOG();
      SetCoordinateColumnValue(ItemCoordinateSlot(C), cog, Order, Value);
      Item.SetCentreOfGravity(cog);
      return true;
    }
    case ItemCol::Index:
    case ItemCol::Description:
    case ItemCol::Type: return false;
    case ItemCol::Count: break;
  }
  return false;
}

void LoadCaseItemHeaderLook(TLoadCaseItemCol C, TNavoGridCell& Look) {
  Look.Align = ColumnRule<TLoadCaseItemCol>(kLoadCaseItemColumns, C).Align;
  Look.Style = fsBold;
}

void WeightGroupRowLook(TLoadCaseItemCol C, TNavoGridCell& Look) {
  Look.Align = ColumnRule<TLoadCaseItemCol>(kLoadCaseItemColumns, C).Align;
  Look.Kind = ctHeader;
  Look.Style = fsBold;
  Look.Color = kGroupRowColor;
}

void LoadCaseItemLook(TNavoLoadCaseItem& Item, TLoadCaseItemCol C, bool Current, const TGridPalette& Palette,
                      TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = ColumnRule<TLoadCaseItemCol>(kLoadCaseItemColumns, C).Align;
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  if (C == ItemCol::Description || C == ItemCol::Type) {
    cell.Color = Current ? Palette.HighlightColor : Palette.Color;
    // General cargo is shown as read-only, but the current cell keeps its highlight so that the
    // cursor stays visible.
    if (kind == ltGeneralCargo && !Current) cell.Color = Palette.ReadOnlyColor;
    // A description picks the item's tank, weight or light-ship filter from a list.
    const bool dropDown = C == ItemCol::Type
                              ? kind != ltLightShip
                              : kind != ltFixed && kind != ltCrane && kind != ltAFrame && kind != ltGeneralCargo;
    // A locked item keeps its drop-down button in grey. General cargo gets the grey button in the
    // Type column even when it is not locked.
    if (dropDown) cell.Kind = Item.Locked() || kind == ltGeneralCargo ? ctDropDownGrayed : ctDropDown;
  } else if (C == ItemCol::FreeSurfaceMoment && kind == ltTank) {
    cell.Kind = Item.Locked() ? ctDropDownGrayed : ctDropDown;
    // Any free-surface mode other than the normal one stands out in bold red.
    if (Item.FreeSurfaceMode() != fmNormal) {
      cell.Style = fsBold;
      Look.FontColor = clRed;
    }
  }
  if ((C == ItemCol::AftBoundary || C == ItemCol::ForwardBoundary) && kind == ltFixed &&
      BoundariesOutsideMiddleThird(Item.Weight(), Item.AftBoundary(), Item.UprightCOG().X, Item.ForwardBoundary()))
    cell.Color = kOutsideMiddleThird;
  // The range tests here and below rely on the order of the enum: FillPercentage to
  // ThirdCoordinate takes in the weight and the centre. Moving or inserting a column changes what
  // they cover.
  const bool fillToCentre = C >= ItemCol::FillPercentage && C <= ItemCol::ThirdCoordinate;
  if (fillToCentre && Item.IsHopper() && Item.Owner()->Solved() && Item.IsSpilling()) Look.FontColor = clRed;
  // Comes last so that an error overrides the colours set above, including the red font of a
  // spilling hopper. It covers every column from FillPercentage on, leaving description, type and
  // density as they were.
  if (C >= ItemCol::FillPercentage && Item.Error()) {
    cell.Color = clRed;
    Look.FontColor = clGray;
  }
}

std::string LoadCaseTotalsText(TNavoLoadCase* Case, TLoadCaseTotalsCol C, int32_t Row, TNavoCoordinateOrder Order,
                               int32_t WeightDecimals) {
  // Indexed by Row, which must therefore stay below kLoadCaseTotalsRows. The first entry is a
  // filler, as the header row has no label.
  static const int32_t labels[kLoadCaseTotalsRows] = {0, 347, 454, 4};
  const int32_t slot = ColumnSlot(C, TLoadCaseTotalsCol::FirstCoordinate);
  if (C == TLoadCaseTotalsCol::Label) return Row > 0 ? GetUserString(labels[Row]) : std::string();
  // Labels and headers are answered before Case is tested, so the table keeps its captions when
  // there is no case and only the figures are blank.
  if (Row == 0) return slot >= 0 ? GetCoordinateColumnCaption(slot, Order) : GetUserString(36);
  if (Case == nullptr) return {};
  // Row 1 is the light ship, row 2 the deadweight and row 3 the whole case; the centre below
  // follows the same order.
  const float weight = Row == 1 ? Case->LightShipWeight() : Row == 2 ? Case->DeadWeight() : Case->Weight();
  if (C == TLoadCaseTotalsCol::Weight) return report_text::Number(weight, WeightDecimals);
  const T3DCoordinate cog = Row == 1   ? Case->LightShipCOG()
                            : Row == 2 ? Case->DeadWeightCOG()
                                       : Case->UprightCentreOfGravity();
  return GetCoordinateColumnText(slot, cog, Order, true);
}

void LoadCaseTotalsLook(TLoadCaseTotalsCol C, int32_t Row, TNavoGridCell& Look) {
  // Captions are centred over their columns, while the rows below follow the column rule.
  Look.Align = Row == 0 ? taCenter : ColumnRule<TLoadCaseTotalsCol>(kLoadCaseTotalsColumns, C).Align;
}

}  // namespace navo

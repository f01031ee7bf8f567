#include "dialogs/loading/weight_item_rows.h"

#include "controls/entered_number.h"
#include "dialogs/loading/loading_columns.h"
#include "loading/solver/report_text.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"

namespace navo {

namespace {

using WeightCol = TWeightItemCol;

int32_t WeightCoordinateSlot(TWeightItemCol C) { return ColumnSlot(C, WeightCol::FirstCoordinate); }

}  // namespace

std::string WeightItemHeader(TWeightItemCol C, TNavoCoordinateOrder Order) {
  return CentreColumnHeader(kWeightItemColumns, ColumnIndex(C), ColumnIndex(WeightCol::FirstCoordinate), Order);
}

std::string WeightItemText(const TNavoWeightItem& Item, TWeightItemCol C, int32_t Row, TNavoCoordinateOrder Order,
                           int32_t FSMDecimals) {
  switch (C) {
    case WeightCol::Number: return std::to_string(Row);
    case WeightCol::Description: return Item.Description();
    case WeightCol::Variable: return {};
    case WeightCol::Weight: return report_text::Number(Item.Weight(), 3);
    case WeightCol::FirstCoordinate:
    case WeightCol::SecondCoordinate:
    case WeightCol::ThirdCoordinate:
      return GetCoordinateColumnText(WeightCoordinateSlot(C), Item.Coordinate(), Order, false);
    case WeightCol::FreeSurfaceMoment:
      return Item.LightShip() ? std::string() : report_text::Number(Item.FSM(), FSMDecimals);
    case WeightCol::AftBoundary: return report_text::Number(Item.AftLocation(), 3);
    case WeightCol::ForwardBoundary: return report_text::Number(Item.ForwLocation(), 3);
    case WeightCol::Count: break;
  }
  return {};
}

bool WeightItemEditable(const TNavoWeightItem& Item, TWeightItemCol C) {
  if (C == WeightCol::Description) return true;
  if (C < WeightCol::Weight) return false;
  return C != WeightCol::FreeSurfaceMoment || !Item.LightShip();
}

bool SetWeightItemValue(TNavoWeightItem& Item, TWeightItemCol C, float Value, TNavoCoordinateOrder Order) {
  switch (C) {
    case WeightCol::Weight: Item.SetWeight(Value); return true;
    case WeightCol::FreeSurfaceMoment: Item.SetFSM(Value); return true;
    case WeightCol::AftBoundary: Item.SetAftLocation(Value); return true;
    case WeightCol::ForwardBoundary: Item.SetForwLocation(Value); return true;
    case WeightCol::FirstCoordinate:
    case WeightCol::SecondCoordinate:
    case WeightCol::ThirdCoordinate: {
      T3DCoordinate p = Item.Coordinate();
      SetCoordinateColumnValue(WeightCoordinateSlot(C), p, Order, Value);
      Item.SetCoordinate(p);
      return true;
    }
    case WeightCol::Number:
    case WeightCol::Description:
    case WeightCol::Variable: return false;
    case WeightCol::Count: break;
  }
  return false;
}

void WeightItemLook(const TNavoWeightItem* Item, TWeightItemCol C, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = ColumnRule<WeightCol>(kWeightItemColumns, C).Align;
  if (Item == nullptr) return;
  if (C == WeightCol::Variable) {
    cell.Kind = Item->LightShip() ? ctCheckBoxGrayed : ctCheckBox;
    cell.Checked = Item->VariableWeight();
    cell.Align = taCenter;
  } else if ((C == WeightCol::AftBoundary || C == WeightCol::ForwardBoundary) &&
             BoundariesOutsideMiddleThird(Item->Weight(), Item->AftLocation(), Item->Coordinate().X,
                                          Item->ForwLocation())) {
    cell.Color = kOutsideMiddleThird;
  }
}

}  // namespace navo

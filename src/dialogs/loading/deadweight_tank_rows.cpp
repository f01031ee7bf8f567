#include "dialogs/loading/deadweight_tank_rows.h"

#include "foundation/user_strings.h"
#include "loading/solver/report_text.h"

namespace navo {

namespace {

using TDeadweightColumn = TNavoDeadweightTankColumn;

std::string DeadweightColumnName(TDeadweightColumn Column) {
  static const int32_t heads[ColumnCount<TDeadweightColumn>()] = {0, 298, 680, 300, 36, 435, 436, 303, 301, 302};
  if (Column == TDeadweightColumn::Number || Column == TDeadweightColumn::Count) return "";
  return GetUserString(heads[ColumnIndex(Column)]);
}

std::string DeadweightColumnUnit(TDeadweightColumn Column, TNavoUnitType Units) {
  if (Column == TDeadweightColumn::Fill) return "%";
  if (Column == TDeadweightColumn::Weight) return UnitText(WeightUnitLabel, Units);
  if (ColumnIndex(Column) >= ColumnIndex(TDeadweightColumn::Sounding)) return UnitText(LengthUnitLabel, Units);
  return "";
}

std::string DeadweightTankFigure(TDeadweightColumn Column, const TNavoDeadweightTankRow& Tank) {
  const TNavoTankContents& c = *Tank.Contents;
  switch (Column) {
    case TDeadweightColumn::Description: return Tank.Description;
    case TDeadweightColumn::Density: return report_text::Number(Tank.Density, 4);
    case TDeadweightColumn::Fill:
      return report_text::Number(c.MaxVolume > 0 ? c.FilledVolume * 100 / c.MaxVolume : 0.0f, 1);
    case TDeadweightColumn::Weight: return report_text::Number(Tank.Weight, Tank.WeightDecimals);
    case TDeadweightColumn::Sounding: return report_text::Number(c.Sounding, 3);
    case TDeadweightColumn::Ullage: return report_text::Number(c.Ullage, 3);
    case TDeadweightColumn::VCG: return report_text::Number(c.COG.Z, 3);
    case TDeadweightColumn::LCG: return report_text::Number(c.COG.X, 3);
    case TDeadweightColumn::TCG: return report_text::Number(c.COG.Y, 3);
    case TDeadweightColumn::Number:
    case TDeadweightColumn::Count: break;
  }
  return "";
}

bool DeadweightTankTyped(TDeadweightColumn Column, const TNavoDeadweightTankRow& Tank) {
  switch (Column) {
    case TDeadweightColumn::Density: return Tank.Open && Tank.DensityOpen;
    case TDeadweightColumn::Fill:
    case TDeadweightColumn::Weight:
    case TDeadweightColumn::Sounding:
    case TDeadweightColumn::Ullage: return Tank.Open;
    default: return false;
  }
}

}  // namespace

TNavoGridCell DeadweightTankCell(TNavoDeadweightTankColumn Column, int32_t Row, const TNavoDeadweightTankRow* Tank,
                                 TNavoUnitType Units) {
  TNavoGridCell cell;
  const bool described = Column == TDeadweightColumn::Description;
  if (Row < kFirstDeadweightTankRow) {
    cell.Kind = ctHeader;
    cell.Align = described ? taLeftJustify : taCenter;
    cell.Style = Row == 0 ? fsBold : fsItalic;
    cell.Text = Row == 0 ? DeadweightColumnName(Column) : DeadweightColumnUnit(Column, Units);
    return cell;
  }
  cell.Align = described ? taLeftJustify : taRightJustify;
  if (Column == TDeadweightColumn::Number) {
    cell.Kind = ctHeader;
    cell.Text = std::to_string(Row - 1);
    return cell;
  }
  if (Tank == nullptr) return cell;
  if (Tank->Contents) cell.Text = DeadweightTankFigure(Column, *Tank);
  cell.Editable = DeadweightTankTyped(Column, *Tank);
  return cell;
}

}  // namespace navo

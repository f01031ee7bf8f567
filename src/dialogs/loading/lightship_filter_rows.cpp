/*
 * Works out what a grid cell shows for one light-ship filter: its text from the column and the
 * filter's calculated data, and its look from the column and the filter's all-groups flag. Nothing
 * is kept between calls, so weight and centre are calculated afresh for each cell that shows them.
 */
#include "dialogs/loading/lightship_filter_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "loading/lightship_filter.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"

namespace navo {

namespace {

using FilterCol = TLightshipFilterCol;

// A negative slot means that the column is no coordinate; LightshipFilterText relies on it.
int32_t FilterCoordinateSlot(TLightshipFilterCol C) { return ColumnSlot(C, FilterCol::FirstCoordinate); }

}  // namespace

std::string LightshipFilterHeader(TLightshipFilterCol C, TNavoCoordinateOrder Order) {
  return CentreColumnHeader(kLightshipFilterColumns, ColumnIndex(C), ColumnIndex(FilterCol::FirstCoordinate), Order);
}

std::string LightshipFilterText(TNavoLightshipFilter& Filter, TLightshipFilterCol C, int32_t Row,
                                TNavoCoordinateOrder Order, int32_t WeightDecimals) {
  if (C == FilterCol::Number) return std::to_string(Row);
  if (C == FilterCol::Description) return Filter.Description();
  // The tick and button columns leave here without text, before the calculation below is paid for.
  if (C != FilterCol::Weight && FilterCoordinateSlot(C) < 0) return {};
  // Drawing a full row runs this four times: once for the weight and once for each coordinate.
  const TNavoLightshipData data = Filter.CalculateData(nullptr);
  if (C == FilterCol::Weight) return report_text::Number(data.Weight, WeightDecimals);
  return GetCoordinateColumnText(FilterCoordinateSlot(C), data.COG, Order, false);
}

bool LightshipFilterEditable(TLightshipFilterCol C) { return C == FilterCol::Description; }

void LightshipFilterLook(const TNavoLightshipFilter* Filter, TLightshipFilterCol C, int32_t Row, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = Row == 0 || C == FilterCol::Description ? taLeftJustify : taRightJustify;
  // The header and rows without a filter keep the alignment set above and stay plain cells.
  if (Filter == nullptr) return;
  if (C == FilterCol::AllGroups) {
    cell.Kind = ctCheckBox;
    cell.Checked = Filter->UseAllGroups();
    cell.Align = taCenter;
  } else if (C == FilterCol::ChooseGroups && !Filter->UseAllGroups()) {
    cell.Kind = ctButtonEnabled;
    cell.Caption = "...";
    cell.Align = taCenter;
  }
}

}  // namespace navo

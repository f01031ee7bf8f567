#include "dialogs/loading/deadweight_totals_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"

namespace navo {

std::string DeadweightTotalsText(TNavoLoadCase* Case, const std::optional<TNavoDeadLoad>& Load,
                                 TDeadweightTotalsCol Col, int32_t Row, int32_t WeightDecimals) {
  using C = TDeadweightTotalsCol;
  static const int32_t labels[kDeadweightTotalsRows] = {298, 347, 399, 491, 257, 619};
  if (Row < 0 || Row >= kDeadweightTotalsRows) return {};
  if (Row == 0) return ColumnHeaderText(kDeadweightTotalsColumns, ColumnIndex(Col));
  if (Col == C::Label) return GetUserString(labels[Row]);
  if (Case == nullptr) return "-";
  float weight = 0;
  T3DCoordinate cog{};
  bool cogShown = true;
  if (Row < kMeasuredTotalsRow) {
    weight = Row == 1 ? Case->LightShipWeight() : Row == 2 ? Case->DeadWeight() : Case->Weight();
    cog = Row == 1 ? Case->LightShipCOG() : Row == 2 ? Case->DeadWeightCOG() : Case->UprightCentreOfGravity();
  } else {
    if (!Load) return "-";
    const bool actual = Row == kMeasuredTotalsRow;
    weight = actual ? Load->ActualDeadweight : Load->Load;
    cog = actual ? Load->ActualDeadweightCOG : Load->COG;
    cogShown = Load->COGValid;
  }
  if (Col == C::Weight) return report_text::Number(weight, WeightDecimals);
  if (!cogShown) return "-";
  if (Col == C::VerticalCentre) return report_text::Number(cog.Z, 3);
  if (Col == C::LongitudinalCentre) return report_text::Number(cog.X, 3);
  return FormatWithSide(3, cog.Y);
}

void DeadweightTotalsLook(TDeadweightTotalsCol Col, int32_t Row, const TGridPalette& Palette, TNavoGridCell& Look) {
  Look.Align = ColumnRule<TDeadweightTotalsCol>(kDeadweightTotalsColumns, Col).Align;
  if (Row == 0) {
    Look.Kind = ctHeader;
    Look.Align = taCenter;
    Look.Color = Palette.FixedColor;
  } else if (Row < kMeasuredTotalsRow) {
    Look.FontColor = kLabelGrey;
  } else if (Row == kDeadweightTotalsRows - 1 && Col != TDeadweightTotalsCol::Label) {
    // The load the case misses.
    Look.FontColor = clRed;
  }
}

}  // namespace navo

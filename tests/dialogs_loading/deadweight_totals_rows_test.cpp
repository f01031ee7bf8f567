// The deadweight check's totals called without a window: the barge's case of its light
// ship and 500 t of cargo, then the deadweight and dead load the readings measure, with
// and without readings, with a centre too small to mean anything, and without a case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/loading/deadweight_totals_rows.h"
#include "dialogs/loading/loading_columns.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "platform/ui.h"

namespace navo {
namespace {

using TotalsCol = TDeadweightTotalsCol;

// Checks the texts and look of the totals grid one cell at a time, with no window built. The
// constructor puts 500 t on the barge's light ship and fills Measured by hand; Row then collects
// one row's texts across the columns. Rows 1 to 3 take their figures from the load case, rows 4
// and 5 from the measured load. A null case turns all of these into dashes, even when a
// measurement is passed.
class DeadweightTotalsRows : public ::testing::Test {
 protected:
  DeadweightTotalsRows() {
    Case = B.Ship.LoadCases().NewLoadCase();
    B.Fixed(*Case, 500, {30, 2, 4});
    // Set directly, not computed, but the figures agree: 500 t plus 120 t is 620 t, and (500 × 30
    // + 120 × 35) / 620 is about 31 for the length.
    Measured.ActualDeadweight = 620;
    Measured.ActualDeadweightCOG = {31, 1.5f, 4.2f};
    Measured.Load = 120;
    Measured.COG = {35, -0.5f, 5};
    Measured.COGValid = true;
  }
  static std::vector<std::string> Row(TNavoLoadCase* Case, const std::optional<TNavoDeadLoad>& Load, int32_t Row) {
    return test::ColumnTexts<TotalsCol>([&](TotalsCol C) { return DeadweightTotalsText(Case, Load, C, Row, 1); });
  }

  // Declared before the barge, so it is built first and destroyed last.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
  TNavoDeadLoad Measured;
};

TEST_F(DeadweightTotalsRows, TheCasesTotalsThenWhatTheReadingsMeasure) {
  using V = std::vector<std::string>;
  // The centre is shown as height, length, then side, while the fixture gives it as x, y, z. A
  // negative y reads as a positive figure with SB, so -0.5 becomes 0.500 (SB).
  const V rows[kDeadweightTotalsRows] = {
      {"Description", "Weight", "VCG", "LCG", "TCG"},
      {"Lightship", "2000.0", "6.000", "50.000", "0.000 (CL)"},
      {"Deadweight loading condition", "500.0", "4.000", "30.000", "2.000 (PS)"},
      // 2000 t at 50, 0, 6 and 500 t at 30, 2, 4.
      {"Displacement loading condition", "2500.0", "5.600", "46.000", "0.400 (PS)"},
      {"Actual deadweight", "620.0", "4.200", "31.000", "1.500 (PS)"},
      {"Deadload", "120.0", "5.000", "35.000", "0.500 (SB)"},
  };
  for (int32_t r = 0; r < kDeadweightTotalsRows; ++r) EXPECT_EQ(Row(Case, Measured, r), rows[r]) << r;
  EXPECT_EQ(Row(Case, Measured, kDeadweightTotalsRows), V(5, "")) << "past the last row";
}

TEST_F(DeadweightTotalsRows, WithoutReadingsOrACaseTheFiguresAreDashesAndASmallLoadHasNoCentre) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Row(Case, std::nullopt, 4), (V{"Actual deadweight", "-", "-", "-", "-"}));
  EXPECT_EQ(Row(Case, std::nullopt, 2)[1], "500.0") << "the case's own figures stay";
  // One flag governs both measured centres: rows 4 and 5 lose theirs, although only COG shares its
  // name, and both weights stay.
  Measured.COGValid = false;
  EXPECT_EQ(Row(Case, Measured, 5), (V{"Deadload", "120.0", "-", "-", "-"}));
  EXPECT_EQ(Row(Case, Measured, 4), (V{"Actual deadweight", "620.0", "-", "-", "-"}));
  for (int32_t r = 1; r < kDeadweightTotalsRows; ++r) {
    const V row = Row(nullptr, Measured, r);
    EXPECT_EQ(V(row.begin() + 1, row.end()), V(4, "-")) << r;
  }
}

TEST_F(DeadweightTotalsRows, TheCasesRowsAreGreyAndTheMissingLoadRed) {
  const TGridPalette palette{};
  const auto look = [&](TotalsCol Col, int32_t Row) {
    TNavoGridCell l;
    DeadweightTotalsLook(Col, Row, palette, l);
    return l;
  };
  const TNavoGridCell head = look(TotalsCol::Weight, 0);
  EXPECT_EQ(head.Kind, ctHeader);
  EXPECT_EQ(head.Align, taCenter);
  EXPECT_EQ(head.Color, palette.FixedColor);
  // The header at row 0 is left out; the case's own rows end just before kMeasuredTotalsRow.
  for (int32_t r = 1; r < kMeasuredTotalsRow; ++r) {
    EXPECT_EQ(look(TotalsCol::Label, r).FontColor, kLabelGrey) << r;
    EXPECT_EQ(look(TotalsCol::TransverseCentre, r).FontColor, kLabelGrey) << r;
  }
  // FontColor is optional, so this asserts that no colour was set at all.
  EXPECT_FALSE(look(TotalsCol::Weight, kMeasuredTotalsRow).FontColor);
  EXPECT_EQ(look(TotalsCol::Weight, 5).FontColor, clRed);
  EXPECT_FALSE(look(TotalsCol::Label, 5).FontColor);
  EXPECT_EQ(look(TotalsCol::Label, 5).Align, taLeftJustify);
  EXPECT_EQ(look(TotalsCol::Weight, 5).Align, taRightJustify);
  EXPECT_EQ(look(TotalsCol::Weight, 5).Kind, ctRegular) << "figures are measured, never typed";
}

}  // namespace
}  // namespace navo

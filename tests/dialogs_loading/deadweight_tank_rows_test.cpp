// The deadweight check's tank page read without a window: its two header rows, the
// figures of a tank's contents column by column, and which cells take typed text.
#include "dialogs/loading/deadweight_tank_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_loading/row_model_columns.h"

namespace navo {
namespace {

using C = TNavoDeadweightTankColumn;

// Calls DeadweightTankCell, which gives one cell's text, kind, style, alignment and editability
// from the column, the row, the tank and the units. Rows 0 and 1 are the heads and need no tank;
// tanks start at kFirstDeadweightTankRow. RowTexts gathers the texts of a row in column order.
// HalfFullTank returns a new tank on each call, so a test can alter its own without touching
// another's.
std::vector<std::string> RowTexts(int32_t Row, const TNavoDeadweightTankRow* Tank, TNavoUnitType Units) {
  return test::ColumnTexts<C>([&](C Col) { return DeadweightTankCell(Col, Row, Tank, Units).Text; });
}

// Half of a 40 m³ tank, its contents' centre at (10, -2, 1.5).
TNavoDeadweightTankRow HalfFullTank() {
  // The figures agree with each other: 20 m³ of 40 is 50 %, and 20 × 1.025 gives the 20.5 t set as
  // the weight.
  TNavoDeadweightTankRow tank;
  tank.Description = "DB 1 PS";
  tank.Density = 1.025f;
  tank.Weight = 20.5f;
  tank.WeightDecimals = 2;
  // In order: the volume, the greatest volume, the centre, the sounding and the ullage.
  tank.Contents = TNavoTankContents{20.0f, 40.0f, {10.0f, -2.0f, 1.5f}, 3.25f, 0.75f};
  return tank;
}

TEST(DeadweightTankRows, TheHeaderRowsNameTheColumnsThenGiveTheirUnits) {
  EXPECT_EQ(RowTexts(0, nullptr, fuMetric_M),
            (std::vector<std::string>{"", "Description", "Density", "Fill%", "Weight", "Sounding", "Ullage", "VCG",
                                      "LCG", "TCG"}));
  EXPECT_EQ(RowTexts(1, nullptr, fuMetric_M),
            (std::vector<std::string>{"", "", "", "%", "(tonnes)", "(m)", "(m)", "(m)", "(m)", "(m)"}));
  // Only the units of weight and length change; the fill stays in per cent.
  EXPECT_EQ(RowTexts(1, nullptr, fuImperial_FT),
            (std::vector<std::string>{"", "", "", "%", "(tons)", "(ft)", "(ft)", "(ft)", "(ft)", "(ft)"}));
  for (int32_t c = 0; c < ColumnCount<C>(); ++c) {
    SCOPED_TRACE(c);
    const TNavoGridCell names = DeadweightTankCell(ColumnAt<C>(c), 0, nullptr, fuMetric_M);
    const TNavoGridCell units = DeadweightTankCell(ColumnAt<C>(c), 1, nullptr, fuMetric_M);
    EXPECT_EQ(names.Kind, ctHeader);
    // The style is optional, and an empty one leaves the cell to the grid's own style, so the
    // heads must set theirs.
    EXPECT_EQ(names.Style, std::optional<TFontStyles>(fsBold));
    EXPECT_EQ(units.Style, std::optional<TFontStyles>(fsItalic));
    // The description reads from the left, the heads of the figures are centred.
    const TAlignment expected = ColumnAt<C>(c) == C::Description ? taLeftJustify : taCenter;
    EXPECT_EQ(names.Align, expected);
    EXPECT_EQ(units.Align, expected);
    EXPECT_FALSE(names.Editable);
  }
}

TEST(DeadweightTankRows, ATankRowShowsItsContentsAtTheMeasuredWaterline) {
  const TNavoDeadweightTankRow tank = HalfFullTank();
  // Counted from 1 in the first tank row; the centre as VCG (z), LCG (x), TCG (y).
  EXPECT_EQ(RowTexts(kFirstDeadweightTankRow, &tank, fuMetric_M),
            (std::vector<std::string>{"1", "DB 1 PS", "1.0250", "50.0", "20.50", "3.250", "0.750", "1.500",
                                      "10.000", "-2.000"}));
  const TNavoGridCell number = DeadweightTankCell(C::Number, 4, &tank, fuMetric_M);
  EXPECT_EQ(number.Text, "3");
  // The number is drawn as a head even in a tank's row.
  EXPECT_EQ(number.Kind, ctHeader);
  EXPECT_EQ(number.Align, taRightJustify);
  EXPECT_FALSE(number.Style) << "the grid's own style";
  EXPECT_EQ(DeadweightTankCell(C::Description, 2, &tank, fuMetric_M).Align, taLeftJustify);
  EXPECT_EQ(DeadweightTankCell(C::TCG, 2, &tank, fuMetric_M).Align, taRightJustify);
}

TEST(DeadweightTankRows, ATankWithoutCapacityIsEmptyAndOneWithoutFiguresShowsOnlyItsNumber) {
  TNavoDeadweightTankRow empty = HalfFullTank();
  // The volume is still 20, so the fill would be 20 / 0; it must come out as 0.0 and not as
  // infinity.
  empty.Contents->MaxVolume = 0;
  EXPECT_EQ(DeadweightTankCell(C::Fill, 2, &empty, fuMetric_M).Text, "0.0");
  TNavoDeadweightTankRow unmeasured = HalfFullTank();
  // The contents are optional. Without them the description, density and weight stay blank too,
  // although the tank still holds them.
  unmeasured.Contents.reset();
  EXPECT_EQ(RowTexts(2, &unmeasured, fuMetric_M), (std::vector<std::string>{"1", "", "", "", "", "", "", "", "", ""}));
  // A row with no tank at all is treated the same way, and its number still follows from the row:
  // 3 gives "2".
  EXPECT_EQ(RowTexts(3, nullptr, fuMetric_M), (std::vector<std::string>{"2", "", "", "", "", "", "", "", "", ""}));
}

TEST(DeadweightTankRows, FillWeightSoundingAndUllageAreTypedIntoAnOpenCaseTheDensityWhereItsGroupAllowsIt) {
  struct TCase {
    bool Open;
    bool DensityOpen;
    std::vector<C> Typed;
  };
  // Open rules every column, and DensityOpen counts only together with it: in the third case the
  // density is allowed but the case is closed, so nothing can be typed.
  const TCase cases[] = {
      {true, false, {C::Fill, C::Weight, C::Sounding, C::Ullage}},
      {true, true, {C::Density, C::Fill, C::Weight, C::Sounding, C::Ullage}},
      {false, true, {}},
      {false, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "open " << c.Open << ", density " << c.DensityOpen);
    TNavoDeadweightTankRow tank = HalfFullTank();
    tank.Open = c.Open;
    tank.DensityOpen = c.DensityOpen;
    std::vector<C> typed;
    // Walks the columns from left to right, so the expected lists must be in column order.
    for (int32_t col = 0; col < ColumnCount<C>(); ++col)
      if (DeadweightTankCell(ColumnAt<C>(col), 2, &tank, fuMetric_M).Editable) typed.push_back(ColumnAt<C>(col));
    EXPECT_EQ(typed, c.Typed);
    // An open tank is passed on purpose: the row alone must keep a head from being typed into.
    EXPECT_FALSE(DeadweightTankCell(C::Weight, 0, &tank, fuMetric_M).Editable) << "never a head";
    EXPECT_FALSE(DeadweightTankCell(C::Weight, 1, &tank, fuMetric_M).Editable);
  }
}

}  // namespace
}  // namespace navo

// The rows of a criterion's three small tables, without widgets: the texts of each
// column, the row numbers that take no typing, typed values stored in the entry's own
// units (knots to m/s, a pressure back to a speed), and bad text or a pressure without
// air refused with a message and the value kept.
#include "dialogs/analysis/criterion_table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/formatting.h"
#include "geometry/units.h"
#include "platform/ui.h"
#include "stability/angle_criteria.h"
#include "stability/gm_criteria.h"
#include "stability/wind_lever.h"

namespace navo {
namespace {

// The row number is passed in by the caller and printed as it is, so 2 gives "2"; the lengths are
// shown with three decimals.
TEST(CriterionTableRows, EachColumnShowsItsValueAndOnlyTheRowNumberRefusesTyping) {
  const TNavoDamagedData gm{4.5f, 1.25f};
  using V = std::vector<std::string>;
  EXPECT_EQ((V{GMValueCellText(TNavoGMValueColumn::Number, 2, gm), GMValueCellText(TNavoGMValueColumn::Draught, 2, gm),
               GMValueCellText(TNavoGMValueColumn::GM, 2, gm)}),
            (V{"2", "4.500", "1.250"}));
  EXPECT_EQ((V{GMValueHeaderText(TNavoGMValueColumn::Number), GMValueHeaderText(TNavoGMValueColumn::Draught),
               GMValueHeaderText(TNavoGMValueColumn::GM)}),
            (V{"", "Draught", "GM'"}));
  const TNavoDraughtSetting draught{"Ballast", 3.0f};
  EXPECT_EQ(DraughtSettingCellText(TNavoDraughtSettingColumn::Description, 1, draught), "Ballast");
  EXPECT_EQ(DraughtSettingCellText(TNavoDraughtSettingColumn::Draught, 1, draught), "3.000");
  EXPECT_EQ(DraughtSettingHeaderText(TNavoDraughtSettingColumn::Description), "Description");
  // Y holds m/s while the speed column shows knots: 20 kn is stored as about 10.289 and must read
  // "20.000" again.
  const T2DCoordinate wind{10.0f, static_cast<float>(20.0 * kKnot)};
  EXPECT_EQ(WindSpeedCellText(TNavoWindSpeedColumn::Height, 1, wind, 1.2f, 1.0f), "10.000");
  EXPECT_EQ(WindSpeedCellText(TNavoWindSpeedColumn::Speed, 1, wind, 1.2f, 1.0f), "20.000");
  // The expected text comes from WindPressureOf itself, given the speed in knots, so this checks
  // the conversion of Y, the order of the arguments and the two decimals, not the formula.
  std::string pressure;
  FormatValue(2, pressure, WindPressureOf(20.0f, 1.2f, 1.0f));
  EXPECT_EQ(WindSpeedCellText(TNavoWindSpeedColumn::Pressure, 1, wind, 1.2f, 1.0f), pressure);
  EXPECT_EQ(WindSpeedHeaderText(TNavoWindSpeedColumn::Pressure), "Wind pressure");

  // The row number is refused in each of the three tables; the columns checked beside it hold data
  // of the entry.
  EXPECT_FALSE(CriterionTableCellEditable(TNavoGMValueColumn::Number));
  EXPECT_TRUE(CriterionTableCellEditable(TNavoGMValueColumn::GM));
  EXPECT_FALSE(CriterionTableCellEditable(TNavoDraughtSettingColumn::Number));
  EXPECT_TRUE(CriterionTableCellEditable(TNavoDraughtSettingColumn::Description));
  EXPECT_FALSE(CriterionTableCellEditable(TNavoWindSpeedColumn::Number));
  EXPECT_TRUE(CriterionTableCellEditable(TNavoWindSpeedColumn::Pressure));
}

TEST(CriterionTableRows, TypedValuesAreStoredInTheEntrysUnitsAndBadTextKeepsTheValue) {
  ScopedHeadlessUi ui;
  TNavoDamagedData gm{4.5f, 1.25f};
  // A decimal comma is read as 1.5 though the test sets no locale.
  SetGMValueCell(TNavoGMValueColumn::GM, gm, "1,5");
  EXPECT_FLOAT_EQ(gm.RequiredGM, 1.5f);
  SetGMValueCell(TNavoGMValueColumn::Draught, gm, "deep");
  EXPECT_FLOAT_EQ(gm.Draft, 4.5f);
  // Comparing the whole list also proves that "1,5" raised no message, since only "deep" left one.
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});

  TNavoDraughtSetting draught{"Ballast", 3.0f};
  SetDraughtSettingCell(TNavoDraughtSettingColumn::Description, draught, "Loaded");
  SetDraughtSettingCell(TNavoDraughtSettingColumn::Draught, draught, "7.25");
  EXPECT_EQ(draught.Description, "Loaded");
  EXPECT_FLOAT_EQ(draught.Draught, 7.25f);

  T2DCoordinate wind{10.0f, 0.0f};
  SetWindSpeedCell(TNavoWindSpeedColumn::Speed, wind, "20", 1.2f, 1.0f);
  EXPECT_NEAR(wind.Y, 20.0 * kKnot, 1e-4);
  // A round trip: the pressure of 30 kn, typed as text, must come back as the speed it was made
  // from. Y then holds about 15.43 m/s, hence the division by kKnot.
  const float pressure = WindPressureOf(30.0f, 1.2f, 1.0f);
  SetWindSpeedCell(TNavoWindSpeedColumn::Pressure, wind, std::to_string(pressure), 1.2f, 1.0f);
  EXPECT_NEAR(wind.Y / kKnot, 30.0, 1e-3);
  // The value kept from the step above is not zero, so a refused pressure that reset the speed
  // would be noticed.
  const float before = wind.Y;
  // With an air density of zero no speed can give a pressure of 500, so the entry is refused and
  // the message names the column.
  SetWindSpeedCell(TNavoWindSpeedColumn::Pressure, wind, "500", 0.0f, 1.0f);
  EXPECT_EQ(wind.Y, before);
  EXPECT_EQ(ui->ShownTexts().back(), "Invalid value: Wind pressure");
  // "3" is a valid number, so only the column can be the reason that nothing is stored: the height
  // stays at the 10 it started with.
  SetWindSpeedCell(TNavoWindSpeedColumn::Number, wind, "3", 1.2f, 1.0f);
  EXPECT_EQ(wind.X, 10.0f);
}

}  // namespace
}  // namespace navo

// The criterion table dialogs driven through their grids as a user drives them: typed
// values (a decimal comma under de_DE too) land in the copy and reach the criterion on
// OK only; Cancel leaves it as it was; rows are inserted and deleted as each table
// allows; bad text says "Invalid value" and keeps the value; a locked criterion's table
// opens read-only; the wind table converts knots and pressures and sorts by height.
#include "dialogs/analysis/criterion_table_dialogs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include "controls/string_grid.h"
#include "stability/criterion_table_editors.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"
#include "stability/wind_lever.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

void Press(TNavoStringGrid& Grid, int32_t Row, Qt::Key Key) {
  Grid.FocusCell(1, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key);
}

using test::WhenShown;

class CriterionTables : public ::testing::Test {
 protected:
  void SetUp() override { InstallCriterionTableDialogs(); }
  void TearDown() override { CriterionTableEditors() = {}; }
  ScopedHeadlessUi ui;
};

TEST_F(CriterionTables, GMPairsTypedUnderACommaLocaleReachTheCriterionOnOkOnly) {
  NAVO_IN_COMMA_LOCALE();
  TNavoValueOfGMDamaged gm(nullptr);
  gm.ClearEntries();
  gm.AddEntry({0.5f, {{4.0f, 1.0f}, {6.0f, 1.2f}}});
  const TNavoDamagedTrimArray before = gm.Entry(0);
  const auto edit = [](TNavoCriteriaGMValuesDialog& D) {
    TNavoStringGrid& g = *D.Grid;
    EXPECT_EQ(Cell(g, 1, 0), "Draught");
    EXPECT_EQ(Cell(g, 2, 0), "GM'");
    EXPECT_EQ(Cell(g, 0, 2), "2");
    EXPECT_EQ(g.RowCount(), 3);
    TypeInto(g, 1, 1, "12,5");
    TypeInto(g, 2, 2, "0.75");
    for (const char* bad : {"nan", "1e40", "abc", "inf"}) TypeInto(g, 2, 1, bad);
    Press(g, 1, Qt::Key_Insert);  // a zero pair before the first
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(Cell(g, 1, 1), "0.000");
  };
  WhenShown<TNavoCriteriaGMValuesDialog>(edit, false);
  EXPECT_FALSE(gm.EditTrim(0));
  EXPECT_EQ(gm.Entry(0).Data.size(), before.Data.size());
  EXPECT_EQ(gm.Entry(0).Data[0].Draft, 4.0f);

  ui->Shown.clear();
  WhenShown<TNavoCriteriaGMValuesDialog>(edit, true);
  EXPECT_TRUE(gm.EditTrim(0));
  const TNavoDamagedTrimArray after = gm.Entry(0);
  EXPECT_EQ(after.Trim, 0.5f);
  ASSERT_EQ(after.NDrafts(), 3);
  EXPECT_EQ(after.Data[0].Draft, 0.0f);
  EXPECT_EQ(after.Data[1].Draft, 12.5f);
  EXPECT_EQ(after.Data[1].RequiredGM, 1.0f);  // every bad text left it
  EXPECT_EQ(after.Data[2].RequiredGM, 0.75f);
  ASSERT_EQ(ui->Shown.size(), 4u);
  for (const ShownMessage& m : ui->Shown) EXPECT_EQ(m.dialog.Msg, "Invalid value");
}

TEST_F(CriterionTables, TheLastPairAndTheLastDraughtStayTheWindTableEmpties) {
  TNavoDraftCriterion draft(nullptr);
  draft.FDraughts = {{"Summer", 5.0f}, {"Winter", 4.8f}};
  draft.DraughtIndex = 1;
  WhenShown<TNavoCriteriaDraughtSettingsDialog>(
      [](TNavoCriteriaDraughtSettingsDialog& D) {
        TNavoStringGrid& g = *D.Grid;
        TypeInto(g, 1, 1, "Tropical");
        Press(g, 2, Qt::Key_Delete);
        Press(g, 1, Qt::Key_Delete);  // the only one left stays
        EXPECT_EQ(g.RowCount(), 2);
      },
      true);
  ASSERT_TRUE(draft.Edit());
  ASSERT_EQ(draft.NumberOfDraughts(), 1);
  EXPECT_EQ(draft.FDraughts[0].Description, "Tropical");
  EXPECT_EQ(draft.DraughtIndex, 0);  // lowered to the last entry

  TNavoWindMoment wind(nullptr);
  wind.FUserSpeeds = {{10.0f, 20.0f}};
  WhenShown<TNavoCriteriaWindSpeedDialog>(
      [](TNavoCriteriaWindSpeedDialog& D) {
        Press(*D.Grid, 1, Qt::Key_Delete);
        EXPECT_EQ(D.Grid->RowCount(), 1);
        Press(*D.Grid, 1, Qt::Key_Insert);  // into the empty table: one row of zeros
        EXPECT_EQ(Cell(*D.Grid, 1, 1), "0.000");
        EXPECT_EQ(Cell(*D.Grid, 2, 1), "0.000");
      },
      true);
  ASSERT_TRUE(wind.EditWindSpeeds());
  ASSERT_EQ(wind.FUserSpeeds.size(), 1u);
  EXPECT_EQ(wind.FUserSpeeds[0].Y, 0.0f);
}

// 10 kn is 5.1444 m/s; with ρ 1.222 and Cd 1.2, 50 kn is 0.5·ρ·Cd·v²/9.81 = 49.45 kg/m²
// and 49.45 typed as a pressure is 50.000 kn again. OK sorts by height.
TEST_F(CriterionTables, WindSpeedsInKnotsAndPressuresSortedByHeight) {
  TNavoInlandWindMoment wind(nullptr);
  wind.FAirDensity = 1.222f;
  wind.DragCoefficient = 1.2f;
  wind.FUserSpeeds = {{10.0f, 0.0f}, {2.0f, static_cast<float>(50 * kKnot)}};
  WhenShown<TNavoCriteriaWindSpeedDialog>(
      [](TNavoCriteriaWindSpeedDialog& D) {
        TNavoStringGrid& g = *D.Grid;
        EXPECT_EQ(Cell(g, 3, 2), "49.45");
        TypeInto(g, 2, 1, "10");
        EXPECT_EQ(Cell(g, 2, 1), "10.000");
        TypeInto(g, 3, 2, "1000");
        TypeInto(g, 3, 2, "49.45");
        EXPECT_EQ(Cell(g, 2, 2), "50.000");
        TypeInto(g, 1, 2, "-3");  // a height: stored as typed
      },
      true);
  ASSERT_TRUE(wind.EditWindSpeeds());
  ASSERT_EQ(wind.FUserSpeeds.size(), 2u);
  EXPECT_EQ(wind.FUserSpeeds[0].X, -3.0f);
  EXPECT_NEAR(wind.FUserSpeeds[0].Y, static_cast<float>(50 * kKnot), 2e-4);
  EXPECT_EQ(wind.FUserSpeeds[1].X, 10.0f);
  EXPECT_NEAR(wind.FUserSpeeds[1].Y, 5.1444f, 1e-4);
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(CriterionTables, APressureWithoutAirOrDragIsRefusedANegativeOneIsStill) {
  TNavoWindMoment wind(nullptr);
  wind.FUserSpeeds = {{5.0f, 10.0f}};
  for (const auto& [rho, cd] : {std::pair{0.0f, 1.2f}, std::pair{1.222f, 0.0f}}) {
    ui->Shown.clear();
    wind.FAirDensity = rho;
    wind.DragCoefficient = cd;
    WhenShown<TNavoCriteriaWindSpeedDialog>([](TNavoCriteriaWindSpeedDialog& D) { TypeInto(*D.Grid, 3, 1, "40"); },
                                            true);
    ASSERT_TRUE(wind.EditWindSpeeds());
    EXPECT_EQ(wind.FUserSpeeds[0].Y, 10.0f);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg, "Invalid value: Wind pressure");
  }
  wind.FAirDensity = 1.222f;
  wind.DragCoefficient = 1.2f;
  WhenShown<TNavoCriteriaWindSpeedDialog>([](TNavoCriteriaWindSpeedDialog& D) { TypeInto(*D.Grid, 3, 1, "-5"); },
                                          true);
  ASSERT_TRUE(wind.EditWindSpeeds());
  EXPECT_EQ(wind.FUserSpeeds[0].Y, 0.0f);
}

TEST_F(CriterionTables, ALockedCriterionsTableOpensReadOnly) {
  TNavoDraftCriterion draft(nullptr);
  draft.FDraughts = {{"Summer", 5.0f}};
  draft.SetLocked(true);
  bool shown = false;
  WhenShown<TNavoCriteriaDraughtSettingsDialog>(
      [&](TNavoCriteriaDraughtSettingsDialog& D) {
        shown = true;
        TypeInto(*D.Grid, 2, 1, "7");
        Press(*D.Grid, 1, Qt::Key_Insert);
        EXPECT_EQ(Cell(*D.Grid, 2, 1), "5.000");
        EXPECT_EQ(D.Grid->RowCount(), 2);
      },
      true);
  EXPECT_FALSE(draft.Edit());
  EXPECT_TRUE(shown);
  EXPECT_EQ(draft.FDraughts[0].Draught, 5.0f);
}

}  // namespace
}  // namespace navo

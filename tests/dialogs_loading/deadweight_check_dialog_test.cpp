// The deadweight check on the box barge's 8200 t case at KG 6 with level readings of 4.1:
// the measured displacement, the dead load and its centre, "Add deadload", and a dead
// load too small to place; the tank page with its group buttons, fills, weights and
// soundings along the measured waterline.
#include "commands/analysis/analysis_commands.h"
#include "dialogs/loading/deadweight_check_dialog.h"

#include <QAction>

#include <gtest/gtest.h>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/unused_items.h"
#include "model/draft_mark.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "tanks/tank.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

class DeadweightCheck : public ::testing::Test {
 protected:
  DeadweightCheck() {
    B.AddDraftMark(10);
    B.AddDraftMark(90);
    Case = B.Ship.LoadCases().NewLoadCase();
    B.Fixed(*Case, 6200, {50, 0, 6});  // with the light ship 8200 t at KG 6
  }
  void Level(const char* Draft) {
    for (int32_t row : {1, 2})
      for (int32_t col : {2, 3}) TypeInto(*D.DraftGrid, col, row, Draft);
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
  TNavoDeadweightCheckDialog D;
};

TEST_F(DeadweightCheck, LevelReadingsGiveTheDeadLoadAndItsCentre) {
  D.Prepare(B.Ship, Case);
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 3), "8200.00");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 5), "-") << "no readings yet";
  EXPECT_FALSE(D.AddDeadload->isEnabled());
  Level("4.1");
  ASSERT_TRUE(D.DraftCalculated());
  EXPECT_EQ(Cell(*D.HydrostaticsGrid, 4, 1), "8405.00");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 5), "205.00");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 2, 5), "8.050");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 3, 5), "50.000");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 4), "6405.00") << "deadweight + dead load";
  ASSERT_TRUE(D.AddDeadload->isEnabled());
  D.AddDeadload->trigger();
  EXPECT_NEAR(Case->Weight(), 8405, 0.01);
  EXPECT_NEAR(Case->UprightCentreOfGravity().Z, 6.05, 0.001);
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 5), "0.00") << "the dead load is now on board";
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 1, 4), "6405.00") << "the actual deadweight stays";
  EXPECT_FALSE(D.AddDeadload->isEnabled());
  D.Finish(false);
}

TEST_F(DeadweightCheck, ADeadLoadBelowATenthOfAPercentHasNoCentre) {
  D.Prepare(B.Ship, Case);
  Level("4.002");  // about 4 t on 8200 t
  ASSERT_TRUE(D.DraftCalculated());
  EXPECT_NE(Cell(*D.WeightTotalsGrid, 1, 5), "-");
  EXPECT_EQ(Cell(*D.WeightTotalsGrid, 2, 5), "-") << "noise, not a position";
  EXPECT_FALSE(D.AddDeadload->isEnabled());
  D.Finish(false);
}

TEST_F(DeadweightCheck, TheCommandRunsTheCheckOnItsCase) {
  int32_t shown = 0;
  B.Dialogs.DeadweightAnswers.push_back([&](TNavoShip& Ship, TNavoLoadCase* LoadCase) {
    TNavoDeadweightCheckDialog dialog;
    dialog.Prepare(Ship, LoadCase);
    for (int32_t row : {1, 2})
      for (int32_t col : {2, 3}) TypeInto(*dialog.DraftGrid, col, row, "4.1");
    dialog.AddDeadload->trigger();
    dialog.Finish(true);
    ++shown;
    return true;
  });
  TNavoLoadCase* lc = Case;
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Analysis().Hydrostatics_DeadweightCheck(lc));
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(Case->Weight(), 8405, 0.01);
  EXPECT_FLOAT_EQ(B.Ship.ProjectSettings().DraftMark(0)->DraftPS(), 4.1f) << "the readings are stored";
}

// The tank page's row of Tank.
int32_t TankRow(TNavoDeadweightCheckDialog& D, const TNavoTank* Tank) {
  for (int32_t row = 2; row < D.TankGrid->RowCount(); ++row)
    if (D.TankItemAt(row)->HasSource(Tank)) return row;
  return -1;
}

TEST_F(DeadweightCheck, GroupButtonsOfferTheTankGroupsOnly) {
  B.Ballast->SetWeightGroupType(pdWaterBallast);
  D.Prepare(B.Ship, Case);
  ASSERT_EQ(D.GroupButtons.size(), 1u) << "one tank group: no \"All tanks\"";
  EXPECT_EQ(D.GroupButtons[0]->text(), "Ballast");
  EXPECT_EQ(D.GroupButtons[0]->toolTip(), "Modify tanks containing ballast.");
  EXPECT_FALSE(D.GroupButtons[0]->isEnabled()) << "no readings yet";

  TNavoWeightGroup* fuel = B.Group("Fuel", false);
  fuel->SetWeightGroupType(pdLiquids);
  B.Tank(40, 50, -5, 5)->SetWeightGroupIndex(fuel->WeightGroupindex());
  TNavoWeightGroup* oil = B.Group("Cargo oil", false);
  oil->SetWeightGroupType(pdCargoLiquids);
  B.Tank(52, 58, -5, 5)->SetWeightGroupIndex(oil->WeightGroupindex());
  D.UpdateTankToolbar();
  ASSERT_EQ(D.GroupButtons.size(), 3u);
  EXPECT_EQ(D.GroupButtons[0]->text(), "All tanks");
  EXPECT_EQ(D.GroupButtons[1]->text(), "Ballast");
  EXPECT_EQ(D.GroupButtons[2]->text(), "Fuel");
  AddUnusedTanks(*Case);
  Level("4.1");
  ASSERT_TRUE(D.GroupButtons[0]->isEnabled());
  D.GroupButtons[0]->trigger();
  EXPECT_TRUE(D.TankPageShown());
  EXPECT_FALSE(D.DraftInput->isChecked());
  EXPECT_TRUE(D.GroupButtons[0]->isChecked());
  EXPECT_EQ(D.TankGrid->RowCount(), 2 + 3) << "ballast and fuel tanks, no cargo oil";
  D.GroupButtons[2]->trigger();
  EXPECT_EQ(D.ActiveTankGroup(), fuel);
  EXPECT_EQ(D.TankGrid->RowCount(), 2 + 1);
  D.DraftInput->trigger();
  EXPECT_FALSE(D.TankPageShown());
  D.Finish(false);
}

TEST_F(DeadweightCheck, TankFillsWeightsAndSoundingsAlongTheMeasuredWaterline) {
  B.Ballast->SetWeightGroupType(pdWaterBallast);
  AddUnusedTanks(*Case);
  D.Prepare(B.Ship, Case);
  Level("4.1");
  D.GroupButtons[0]->trigger();
  const int32_t row = TankRow(D, B.CentreTank);
  ASSERT_GE(row, 2);
  TNavoLoadCaseItem* item = D.TankItemAt(row);
  // Empty: sounding 0, the whole pipe as ullage.
  EXPECT_EQ(Cell(*D.TankGrid, 5, row), "0.000");
  EXPECT_EQ(Cell(*D.TankGrid, 6, row), "10.000");
  // A typed sounding s in the 20 × 10 box tank holds ρ μ l b s.
  TypeInto(*D.TankGrid, 5, row, "3");
  EXPECT_NEAR(item->Weight(), 1.025 * 20 * 10 * 3, 0.05);
  EXPECT_EQ(Cell(*D.TankGrid, 3, row), "30.0");
  EXPECT_EQ(Cell(*D.TankGrid, 5, row), "3.000");
  EXPECT_EQ(Cell(*D.TankGrid, 7, row), "1.500") << "VCG";
  TypeInto(*D.TankGrid, 6, row, "6");  // ullage 6: sounding 4
  EXPECT_NEAR(item->Weight(), 1.025 * 20 * 10 * 4, 0.05);
  // Beyond the pipe: refused, nothing changes.
  const size_t shown = ui->ShownTexts().size();
  TypeInto(*D.TankGrid, 5, row, "15");
  EXPECT_NEAR(item->Weight(), 820, 0.05);
  EXPECT_EQ(ui->ShownTexts().size(), shown + 1);
  // A fill above 100 % or below 0 is refused with the item's own rule, as in the load
  // case's grid, and nothing changes; 100 % fills the tank.
  for (const char* fill : {"120", "-5"}) {
    const size_t before = ui->ShownTexts().size();
    TypeInto(*D.TankGrid, 3, row, fill);
    EXPECT_NEAR(item->Weight(), 820, 0.05) << fill;
    ASSERT_EQ(ui->ShownTexts().size(), before + 1) << fill;
    EXPECT_NE(ui->ShownTexts().back().find("from 0 to 100"), std::string::npos) << ui->ShownTexts().back();
  }
  TypeInto(*D.TankGrid, 3, row, "100");
  EXPECT_NEAR(item->Weight(), 2050, 0.05);
  EXPECT_EQ(Cell(*D.TankGrid, 3, row), "100.0");
  EXPECT_EQ(Cell(*D.TankGrid, 5, row), "10.000") << "full: the plane through its top";
  // A weight above the capacity fills the tank; a negative one is refused.
  TypeInto(*D.TankGrid, 4, row, "0");
  TypeInto(*D.TankGrid, 4, row, "5000");
  EXPECT_NEAR(item->Weight(), 2050, 0.05);
  const size_t before = ui->ShownTexts().size();
  TypeInto(*D.TankGrid, 4, row, "-1");
  EXPECT_NEAR(item->Weight(), 2050, 0.05);
  EXPECT_EQ(ui->ShownTexts().size(), before + 1);
  TypeInto(*D.TankGrid, 4, row, "nan");
  EXPECT_NEAR(item->Weight(), 2050, 0.05);
  // Painting never writes the model.
  const bool changed = B.Ship.FileChanged();
  B.Ship.SetFileChanged(false);
  for (int32_t col = 0; col < 10; ++col) Cell(*D.TankGrid, col, row);
  EXPECT_FALSE(B.Ship.FileChanged());
  B.Ship.SetFileChanged(changed);
  D.Finish(false);
}

}  // namespace
}  // namespace navo

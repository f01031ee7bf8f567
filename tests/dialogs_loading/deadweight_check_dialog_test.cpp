// The deadweight check on the box barge's 8200 t case at KG 6 with level readings of 4.1:
// the measured displacement, the dead load and its centre, "Add deadload", and a dead
// load too small to place.
#include "dialogs/loading/deadweight_check_dialog.h"

#include <QAction>

#include <gtest/gtest.h>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/draft_mark.h"
#include "platform/ui.h"
#include "support/grid_input.h"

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
  EXPECT_TRUE(TNavoEdit::Install(B.Ship).Hydrostatics_DeadweightCheck(lc));
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(Case->Weight(), 8405, 0.01);
  EXPECT_FLOAT_EQ(B.Ship.ProjectSettings().DraftMark(0)->DraftPS(), 4.1f) << "the readings are stored";
}

}  // namespace
}  // namespace navo

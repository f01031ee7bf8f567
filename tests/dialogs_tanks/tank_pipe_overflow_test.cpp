// The sounding-pipe and overflow windows on the barge's centre tank, driven as a user
// drives them: typed intervals and coordinates, inserted and deleted rows, knuckles, a
// circle asked for in its own window, and the tank's edit putting the pipe back on Cancel.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "dialogs/tanks/tank_windows.h"
#include "dialogs/tanks/overflow_dialog.h"
#include "dialogs/tanks/sounding_pipe_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "geometry/curves/spline.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "tanks/tank_edit_hooks.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;
using test::TypeLine;
using test::WhenShown;

class TankWindows : public ::testing::Test {
 protected:
  TNavoSoundingPipe& Pipe() { return B.CentreTank->SoundingPipe(); }
  void ManualPipe(std::initializer_list<T3DCoordinate> Points) {
    Pipe().Mode = smManual;
    Pipe().Points.clear();
    for (const T3DCoordinate& p : Points) Pipe().Points.push_back({p, false});
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
};

TEST_F(TankWindows, TheIntervalTakesAutoInAnyCaseAndNumbersWithEitherSeparator) {
  NAVO_IN_COMMA_LOCALE();
  TNavoSoundingPipeDialog d;
  d.Prepare(*B.CentreTank);
  TypeLine(*d.StepEdit, "0,25");
  EXPECT_FALSE(Pipe().AutoInterval);
  EXPECT_FLOAT_EQ(Pipe().Interval, 0.25f);
  EXPECT_EQ(d.StepEdit->text(), "0.250");
  TypeLine(*d.StepEdit, "  auto ");
  EXPECT_TRUE(Pipe().AutoInterval);
  EXPECT_EQ(d.StepEdit->text(), "AUTO");
  // Neither a word nor a step of 0 is an interval: the message, and the pipe as it was.
  for (const char* bad : {"abc", "0"}) {
    ui->Shown.clear();
    TypeLine(*d.StepEdit, bad);
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value!"}) << bad;
    EXPECT_TRUE(Pipe().AutoInterval) << bad;
    EXPECT_EQ(d.StepEdit->text(), "AUTO") << bad;
  }
}

TEST_F(TankWindows, ManualPointsAreTypedInsertedHalfwayInParameterMarkedAndDeleted) {
  ManualPipe({{20, 0, 0}, {20, 0, 1}, {20, 0, 9}});
  TNavoSoundingPipeDialog d;
  d.Prepare(*B.CentreTank);
  ASSERT_EQ(d.Grid->RowCount(), 4);
  EXPECT_EQ(Cell(*d.Grid, 3, 0), "Z coordinate");
  EXPECT_EQ(Cell(*d.Grid, 3, 3), "9.000");
  TypeInto(*d.Grid, 1, 3, "21,5");
  EXPECT_FLOAT_EQ(Pipe().Points[2].Point.X, 21.5f);
  ui->Shown.clear();
  TypeInto(*d.Grid, 2, 3, "x");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value!"});
  EXPECT_FLOAT_EQ(Pipe().Points[2].Point.Y, 0.0f);

  // The point inserted at row 3 lies on the pipe's curve halfway in parameter between
  // points 2 and 3, which is not halfway in space along this uneven polygon.
  TNavoSpline curve;
  for (const TNavoSoundingPipePoint& p : Pipe().Points) curve.Add(p.Point);
  const T3DCoordinate expected = curve.Value(0.5f * (curve.Parameter(1) + curve.Parameter(2)));
  test::PressKeyAt(*d.Grid, 1, 3, Qt::Key_Insert);
  ASSERT_EQ(Pipe().Points.size(), 4u);
  EXPECT_EQ(d.Grid->RowCount(), 5);
  const T3DCoordinate inserted = Pipe().Points[2].Point;
  EXPECT_NEAR(inserted.X, expected.X, 1e-5);
  EXPECT_NEAR(inserted.Z, expected.Z, 1e-5);
  EXPECT_GT(std::fabs(inserted.Z - 5.0f), 0.1f) << "not the midpoint in space";
  EXPECT_GT(inserted.Z, 1.0f);
  EXPECT_LT(inserted.Z, 9.0f);

  test::PressKeyAt(*d.Grid, 4, 1, Qt::Key_Return);
  EXPECT_TRUE(Pipe().Points[0].Knuckle);
  EXPECT_TRUE(test::CellQuery(*d.Grid, 4, 1).Checked);
  test::PressKeyAt(*d.Grid, 1, 1, Qt::Key_Delete);
  ASSERT_EQ(Pipe().Points.size(), 3u);
  EXPECT_FLOAT_EQ(Pipe().Points[0].Point.Z, 1.0f);
}

TEST_F(TankWindows, AnEmptyManualPipeStartsAtTheZeroPointAndAnAutomaticOneIsReadOnly) {
  ManualPipe({});
  TNavoSoundingPipeDialog d;
  d.Prepare(*B.CentreTank);
  test::PressKeyAt(*d.Grid, 1, 0, Qt::Key_Insert);
  ASSERT_EQ(Pipe().Points.size(), 1u);
  EXPECT_EQ(Pipe().Points[0].Point, (T3DCoordinate{0, 0, 0}));
  d.TypeBox->setCurrentIndex(0);
  emit d.TypeBox->activated(0);
  EXPECT_EQ(Pipe().Mode, smAuto);
  EXPECT_FALSE(d.Grid->AllowInsert());
  const size_t before = Pipe().Points.size();
  test::PressKeyAt(*d.Grid, 1, 1, Qt::Key_Insert);
  EXPECT_EQ(Pipe().Points.size(), before);
  EXPECT_FALSE(d.Grid->CanEditCell(1, 1));
}

TEST_F(TankWindows, TheTanksPipeEditPutsThePipeBackOnCancelAndMarksTheModelOnOk) {
  QWidget parent;
  InstallTankEditWindows(&parent);
  ManualPipe({{20, 0, 0}, {20, 0, 9}});
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  B.Ship.SetFileChanged(false);
  WhenShown<TNavoSoundingPipeDialog>(
      [](TNavoSoundingPipeDialog& d) {
        TypeLine(*d.StepEdit, "0.5");
        TypeInto(*d.Grid, 3, 2, "7");
        test::PressKeyAt(*d.Grid, 1, 1, Qt::Key_Delete);
      },
      false);
  EXPECT_FALSE(B.CentreTank->EditSoundingPipe());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_FALSE(B.Ship.FileChanged());
  WhenShown<TNavoSoundingPipeDialog>([](TNavoSoundingPipeDialog& d) { TypeInto(*d.Grid, 3, 2, "7"); }, true);
  EXPECT_TRUE(B.CentreTank->EditSoundingPipe());
  EXPECT_FLOAT_EQ(Pipe().Points[1].Point.Z, 7.0f);
  EXPECT_TRUE(B.Ship.FileChanged());
  InstallTankEditWindows(nullptr);
  EXPECT_FALSE(B.CentreTank->EditSoundingPipe()) << "no window: nothing edited";
}

TEST_F(TankWindows, ATankWithoutOverflowsOffersOnlyANewOne) {
  TNavoOverflowDialog d;
  d.Prepare(*B.CentreTank);
  EXPECT_EQ(d.ActiveOverflow(), nullptr);
  EXPECT_FALSE(d.Edit1->isEnabled());
  EXPECT_FALSE(d.MinHeight->isEnabled());
  EXPECT_FALSE(d.DeleteOverflow->isEnabled());
  EXPECT_FALSE(d.Circle->isEnabled());
  EXPECT_TRUE(d.NewOverflow->isEnabled());
  B.Ship.SetFileChanged(false);
  d.NewOverflow->trigger();
  ASSERT_NE(d.ActiveOverflow(), nullptr);
  EXPECT_TRUE(d.Edit1->isEnabled());
  EXPECT_TRUE(d.Circle->isEnabled());
  EXPECT_TRUE(B.Ship.FileChanged());
}

TEST_F(TankWindows, ACircleOfEightPointsFollowsSineAndCosineWhateverTheRadiusSign) {
  TNavoOverflowDialog d;
  d.Prepare(*B.CentreTank);
  d.NewOverflow->trigger();
  for (const char* radius : {"2", "-2"}) {
    WhenShown<TNavoOverflowCircleDialog>(
        [radius](TNavoOverflowCircleDialog& c) {
          TypeLine(*c.CentreX, "50");
          TypeLine(*c.Radius, radius);
        },
        true);
    d.Circle->trigger();
    const std::vector<T2DCoordinate>& points = d.ActiveOverflow()->Coordinates();
    ASSERT_EQ(points.size(), 8u) << radius;
    for (int32_t i = 0; i < 8; ++i) {
      const double angle = i * M_PI / 4;
      EXPECT_NEAR(points[i].X, 50 + 2 * std::sin(angle), 1e-5) << radius << " " << i;
      EXPECT_NEAR(points[i].Y, 2 * std::cos(angle), 1e-5) << radius << " " << i;
    }
    EXPECT_EQ(d.Grid->RowCount(), 9);
    EXPECT_EQ(Cell(*d.Grid, 1, 3), "52.000");
  }
  // Two points are refused by the window's range, a radius of 0 after it: the outline stays.
  const std::vector<T2DCoordinate> circle = d.ActiveOverflow()->Coordinates();
  ui->Shown.clear();
  WhenShown<TNavoOverflowCircleDialog>([](TNavoOverflowCircleDialog& c) { c.NumberOfPoints->setText("2"); c.NumberOfPoints->setFocus(); }, true);
  d.Circle->trigger();
  EXPECT_EQ(ui->Shown.size(), 1u) << "the range message";
  ui->Shown.clear();
  WhenShown<TNavoOverflowCircleDialog>([](TNavoOverflowCircleDialog& c) { TypeLine(*c.Radius, "0"); }, true);
  d.Circle->trigger();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value!"});
  EXPECT_EQ(d.ActiveOverflow()->Coordinates(), circle);
}

TEST_F(TankWindows, OutlineRowsCloseTheLoopAndHeightsMarkTheModel) {
  TNavoOverflowDialog d;
  d.Prepare(*B.CentreTank);
  d.NewOverflow->trigger();
  TNavoTankOverflow& overflow = *d.ActiveOverflow();
  overflow.SetCoordinates({{10, 0}, {20, 0}, {20, 4}});
  d.SetActiveOverflow(&overflow);
  test::PressKeyAt(*d.Grid, 1, 1, Qt::Key_Insert);
  ASSERT_EQ(overflow.Coordinates().size(), 4u);
  EXPECT_EQ(overflow.Coordinates()[0], (T2DCoordinate{15, 2})) << "between the last and the first point";
  test::PressKeyAt(*d.Grid, 1, 3, Qt::Key_Insert);
  EXPECT_EQ(overflow.Coordinates()[2], (T2DCoordinate{15, 0}));
  TypeInto(*d.Grid, 2, 1, "2,5");
  EXPECT_FLOAT_EQ(overflow.Coordinates()[0].Y, 2.5f);
  B.Ship.SetFileChanged(false);
  TypeLine(*d.MaxHeight, "12");
  EXPECT_FLOAT_EQ(overflow.MaxHeight(), 12.0f);
  EXPECT_TRUE(B.Ship.FileChanged());
  TypeLine(*d.Edit1, "Vent");
  EXPECT_EQ(overflow.Description(), "Vent");
  EXPECT_EQ(d.ComboBox1->itemText(0), "Vent");
}

TEST_F(TankWindows, DeletingTheLastOverflowSelectsTheNewLastAndTheOnlyOneLeavesNone) {
  TNavoOverflowDialog d;
  d.Prepare(*B.CentreTank);
  d.NewOverflow->trigger();
  d.NewOverflow->trigger();
  TNavoTankOverflow* first = B.CentreTank->Overflow(0);
  EXPECT_EQ(d.ActiveOverflow(), B.CentreTank->Overflow(1));
  d.DeleteOverflow->trigger();
  EXPECT_EQ(B.CentreTank->NumberOfOverflows(), 1);
  EXPECT_EQ(d.ActiveOverflow(), first);
  d.DeleteOverflow->trigger();
  EXPECT_EQ(B.CentreTank->NumberOfOverflows(), 0);
  EXPECT_EQ(d.ActiveOverflow(), nullptr);
  EXPECT_FALSE(d.DeleteOverflow->isEnabled());
}

}  // namespace
}  // namespace navo

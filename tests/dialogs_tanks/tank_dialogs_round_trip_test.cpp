// What the tank windows write into the model comes back from the model file: a pipe with
// its interval and knuckle, an overflow's outline and heights, a sounding-table tick,
// pasted critical points, an external tank's name and an arrangement's layout.
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <span>

#include "controls/string_grid.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "dialogs/tanks/overflow_dialog.h"
#include "dialogs/tanks/sounding_pipe_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/critical_point.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

// Edits one barge through several tank windows and setters, writes the ship to bytes, loads them
// into a second ship and compares. The byte comparison shows that a loaded model writes the same
// file again, and the field checks catch a value that never reached the file and so would be
// missing on both sides. Each window lives in its own block and is gone before the next step
// touches the model.
TEST(TankDialogsRoundTrip, EveryWindowsValuesComeBackFromTheModelFile) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoTank& tank = *b.CentreTank;
  tank.SoundingPipe().Mode = smManual;
  tank.SoundingPipe().Points = {{{20, 0, 0}, false}, {{20, 0, 9}, false}};
  {
    TNavoSoundingPipeDialog pipe;
    pipe.Prepare(tank);
    pipe.StepEdit->setText("0,2");
    // Setting the text of a line edit from code does not count as finishing an edit, so the
    // handler is called directly.
    pipe.StepEditAfterEdit();
    // Return in this cell turns the second point, given above with false, into a knuckle; the
    // loaded Points[1] confirms it.
    pipe.Grid->FocusCell(4, 2);
    pipe.Grid->setFocus();
    QTest::keyClick(pipe.Grid, Qt::Key_Return);
  }
  {
    TNavoOverflowDialog overflows;
    overflows.Prepare(tank);
    // Stands in for the question about the circle, so it must be set before Circle is triggered.
    overflows.AskCircle = [](TNavoOverflowCircleInput& Input) {
      Input.Centre = {20, 1};
      Input.Radius = 0.5f;
      Input.NumberOfPoints = 6;
      return true;
    };
    overflows.NewOverflow->trigger();
    overflows.Circle->trigger();
    test::TypeInto(*overflows.Grid, 1, 1, "21");
  }
  tank.SetUsedInSoundingTable(true);
  {
    TNavoCriticalPointsDialog points;
    points.Prepare(b.Ship);
    // Each line is one point as X, Y and Z with tabs between. No name is pasted, so the DL_2
    // expected below is given by the program.
    ui->SetClipboardText("10\t2\t9\n90\t2\t9\n");
    points.UpdateMenu();
    points.PasteFromExcel->trigger();
  }
  b.Ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>())->SetDescription("Hopper");
  b.Ship.TankList().TankArrangement().SetLayoutType(ltVertical);

  const std::vector<uint8_t> bytes = test::ModelBytes(b.Ship);
  TNavoShip second;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(bytes));
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_EQ(test::ModelBytes(second), bytes);
  TNavoTank& read = *second.TankList().Tank(0);
  EXPECT_FALSE(read.SoundingPipe().AutoInterval);
  EXPECT_FLOAT_EQ(read.SoundingPipe().Interval, 0.2f);
  ASSERT_EQ(read.SoundingPipe().Points.size(), 2u);
  EXPECT_TRUE(read.SoundingPipe().Points[1].Knuckle);
  ASSERT_EQ(read.NumberOfOverflows(), 1);
  ASSERT_EQ(read.Overflow(0)->Coordinates().size(), 6u);
  EXPECT_FLOAT_EQ(read.Overflow(0)->Coordinates()[0].X, 21.0f);
  EXPECT_TRUE(read.UsedInSoundingTable());
  ASSERT_EQ(second.NumberOfCriticalPoints(), 2);
  EXPECT_EQ(second.GetCriticalPoint(1)->Description(), "DL_2");
  EXPECT_EQ(second.GetCriticalPoint(1)->Point(), (T3DCoordinate{90, 2, 9}));
  EXPECT_EQ(second.TankList().GetExternalTank(0)->Description(), "Hopper");
  EXPECT_EQ(second.TankList().TankArrangement().LayoutType(), ltVertical);
}

}  // namespace
}  // namespace navo

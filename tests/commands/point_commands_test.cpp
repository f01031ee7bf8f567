#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_point.h"

namespace navo::test {
namespace {

class PointCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    a = ship.Surface().GetControlPoint(7);
    b = ship.Surface().GetControlPoint(8);
    a->SetSelected(true);
    b->SetSelected(true);
    ship.SetActiveControlPoint(a);
  }
  TNavoSubdivisionControlPoint* a = nullptr;
  TNavoSubdivisionControlPoint* b = nullptr;
};

TEST_F(PointCommandsTest, RelativeEntryMovesEachPointFromItsOwnCoordinate) {
  const T3DCoordinate pa = a->Coordinate(), pb = b->Coordinate();
  const int32_t steps = ship.UndoCount();
  ASSERT_TRUE(edit.Point_SetCoordinate(0, "@0.5"));
  EXPECT_FLOAT_EQ(a->Coordinate().X, pa.X + 0.5f);
  EXPECT_FLOAT_EQ(b->Coordinate().X, pb.X + 0.5f);
  EXPECT_FLOAT_EQ(a->Coordinate().Y, pa.Y);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo X coordinate");
  ASSERT_TRUE(edit.Point_SetCoordinate(2, "1,25"));
  EXPECT_FLOAT_EQ(a->Coordinate().Z, 1.25f);
  EXPECT_FLOAT_EQ(b->Coordinate().Z, 1.25f);
  edit.Undo();
  edit.Undo();
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(7)->Coordinate().X, pa.X);
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(8)->Coordinate().Z, pb.Z);
}

TEST_F(PointCommandsTest, EntriesThatAreNoFiniteNumberOrChangeNothingLeaveNoStep) {
  const T3DCoordinate pa = a->Coordinate();
  const int32_t steps = ship.UndoCount();
  ship.SetFileChanged(false);
  for (const std::string text : {"nan", "inf", "-inf", "1e39", "abc", "@", "@nan", "", "1-2"})
    EXPECT_FALSE(edit.Point_SetCoordinate(1, text)) << text;
  EXPECT_FALSE(edit.Point_SetCoordinate(3, "1"));
  b->SetCoordinate(pa);
  EXPECT_FALSE(edit.Point_SetCoordinate(0, std::to_string(pa.X)));
  EXPECT_FALSE(edit.Point_SetCoordinate(0, "@0"));
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_FLOAT_EQ(a->Coordinate().Y, pa.Y);
}

TEST_F(PointCommandsTest, LockedPointsStayPutAndLockingIsUndone) {
  edit.Point_Lock();
  EXPECT_TRUE(a->Locked());
  EXPECT_TRUE(b->Locked());
  const int32_t steps = ship.UndoCount();
  edit.Point_Lock();  // all locked already
  EXPECT_EQ(ship.UndoCount(), steps);
  const T3DCoordinate pa = a->Coordinate();
  EXPECT_FALSE(edit.Point_SetCoordinate(0, "@1"));
  edit.Point_MoveSelected(T3DCoordinate{1, 0, 0});
  EXPECT_FLOAT_EQ(a->Coordinate().X, pa.X);
  ui->Answers = {mrOk};
  edit.Point_UnlockAll();
  EXPECT_FALSE(a->Locked());
  EXPECT_EQ(ui->ShownTexts().back(), "2 points unlocked.");
}

TEST_F(PointCommandsTest, NudgeMovesTheSelectionAsOneStep) {
  const T3DCoordinate pa = a->Coordinate();
  edit.Point_MoveSelected(T3DCoordinate{0, 0, 0.1f});
  EXPECT_FLOAT_EQ(a->Coordinate().Z, pa.Z + 0.1f);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(7)->Coordinate().Z, pa.Z);
  const int32_t steps = ship.UndoCount();
  edit.Point_MoveSelected(T3DCoordinate{NAN, 0, 0});
  EXPECT_EQ(ship.UndoCount(), steps);
}

TEST_F(PointCommandsTest, SelectAllAndClear) {
  ship.Display().SetShowInteriorEdges(true);
  edit.Selection_Clear();
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlPoints(), 0);
  EXPECT_EQ(ship.ActiveControlPoint(), nullptr);
  edit.Selection_SelectAll();
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlPoints(), 30);
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlFaces(), 20);
}

TEST_F(PointCommandsTest, DeletingOneItemDoesNotAskAndIsUndone) {
  edit.Selection_Clear();
  ship.Surface().GetControlFace(0)->SetSelected(true);
  edit.Selection_Delete();
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 19);
  edit.Undo();
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 20);
  edit.Selection_SelectAll();
  ui->Answers = {mrNo};
  edit.Selection_Delete();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 20);
}

TEST_F(PointCommandsTest, CollapseAndRemoveUnusedLeaveNoStepWhenNothingHappens) {
  const int32_t steps = ship.UndoCount();
  edit.Point_Collapse();  // inner points have 4 edges
  edit.Point_RemoveUnused();
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_TRUE(ui->Shown.empty());
  edit.Point_New();
  edit.Point_RemoveUnused();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_EQ(ui->ShownTexts().back(), "1 points removed.");
}

TEST_F(PointCommandsTest, CopyValuesKeepsTheDialogsTicks) {
  const T3DCoordinate pa = a->Coordinate();
  dialogs.AxisAnswers = {std::array<bool, 3>{false, false, true}};
  edit.Point_CopyValues();
  EXPECT_FLOAT_EQ(b->Coordinate().Z, pa.Z);
  EXPECT_NE(b->Coordinate().X, pa.X);
}

}  // namespace
}  // namespace navo::test

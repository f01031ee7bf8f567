#include "commands/edit/modelling_commands.h"
#include "commands/files/file_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_point.h"

namespace navo::test {
namespace {

class UndoCommandsTest : public CommandsTest {
 protected:
  int32_t Points() const { return ship.Surface().NumberOfControlPoints(); }
  std::vector<std::string> InfoLines() {
    edit.Files().File_Info();
    return dialogs.FileInformation.back();
  }
};

TEST_F(UndoCommandsTest, HistoryChoiceSetsBothPositionsSoUndoStopsAtTheFirstStep) {
  NewDefaultModel();   // step 0: the empty model
  edit.Modelling().Point_New()->SetCoordinate(T3DCoordinate{1, 1, 1});  // step 1: 30 points
  edit.Modelling().Point_New();                                          // step 2: 31 points
  ASSERT_EQ(Points(), 32);
  dialogs.HistoryAnswers = {0};
  edit.Undo_ShowHistory();
  ASSERT_EQ(ship.UndoCount(), 4);
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(ship.UndoPosition(), 0);
  EXPECT_FALSE(edit.CanUndo());
  edit.Undo();  // used to step to position -1
  edit.Undo();
  EXPECT_EQ(Points(), 0);
  EXPECT_GE(ship.UndoPosition(), 0);
  edit.Redo();
  EXPECT_EQ(Points(), 30);
  edit.Redo();
  EXPECT_EQ(Points(), 31);
  edit.Redo();  // "Last state"
  EXPECT_EQ(Points(), 32);
  edit.Redo();  // nothing after it
  EXPECT_EQ(Points(), 32);
}

TEST_F(UndoCommandsTest, CancelledHistoryLeavesTheListAsItWas) {
  NewDefaultModel();
  edit.Modelling().Point_New();
  const int32_t count = ship.UndoCount(), position = ship.UndoPosition();
  edit.Undo_ShowHistory();
  EXPECT_EQ(ship.UndoCount(), count);
  EXPECT_EQ(ship.UndoPosition(), position);
  EXPECT_EQ(edit.UndoCaption(), "Undo Point");
}

TEST_F(UndoCommandsTest, PointNewIsAnUndoStepOfItsOwn) {
  NewDefaultModel();
  edit.Modelling().Point_New();
  ASSERT_EQ(Points(), 31);
  ship.Surface().GetControlPoint(30)->SetCoordinate(T3DCoordinate{1, 2, 3});
  edit.Undo();
  EXPECT_EQ(Points(), 30);
  edit.Redo();
  EXPECT_EQ(Points(), 31);
}

TEST_F(UndoCommandsTest, UndoAfterSaveKnowsTheModelDiffersFromTheFile) {
  NewDefaultModel();
  const std::string name = folder.File("hull.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  edit.Modelling().Point_New();  // its snapshot was taken of the saved state
  ASSERT_TRUE(edit.File_Save(name));
  EXPECT_FALSE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ship.FileChanged());  // the file holds the new point
  edit.Redo();
  EXPECT_FALSE(ship.FileChanged());  // back at the saved state
}

TEST_F(UndoCommandsTest, UndoKeepsAnOlderFileVersionAndItsAnswer) {
  NewDefaultModel();
  ship.SetFileVersion(fv260);
  ship.SetStopAskingForFileVersion(true);
  edit.Modelling().Point_New();
  edit.Undo();
  EXPECT_EQ(ship.FileVersion(), fv260);
  EXPECT_TRUE(ship.StopAskingForFileVersion());
}

TEST_F(UndoCommandsTest, FileInformationIsTheFilesNotChangedBySnapshotsOrSaving) {
  NewDefaultModel();
  const std::vector<std::string> before = InfoLines();
  ASSERT_EQ(before.front(), "No information available.");
  edit.Modelling().Point_New();
  edit.Undo();
  EXPECT_EQ(InfoLines(), before);
  ASSERT_TRUE(edit.File_Save(folder.File("info.nbm")));
  EXPECT_EQ(InfoLines(), before);

  TNavoShip reader;
  TNavoEdit& other = TNavoEdit::OfShip(reader);
  other.SetDialogs(&dialogs);
  ASSERT_TRUE(other.File_Load(folder.File("info.nbm")));
  other.Files().File_Info();
  EXPECT_EQ(dialogs.FileInformation.back().front().rfind("Program version      : ", 0), 0u);
}

}  // namespace
}  // namespace navo::test

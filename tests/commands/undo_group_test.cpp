// An undo group around a live dialog's own steps: OK leaves one step, Cancel none, and
// exactly the steps taken inside are removed, whatever the list held before.
#include "commands/commands_fixture.h"
#include "ship/undo_group.h"

namespace navo::test {
namespace {

class UndoGroupTest : public CommandsTest {
 protected:
  void SetUp() override { NewDefaultModel(); }
  // One step of its own, as a dialog's run takes it, then the change.
  void Run(float Dx) {
    edit.CreateUndoObject("run");
    TNavoSubdivisionControlPoint* point = ship.Surface().GetControlPoint(7);
    T3DCoordinate p = point->Coordinate();
    p.X += Dx;
    point->SetCoordinate(p);
    ship.SetFileChanged(true);
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ship.UndoCount(); ++i) texts.push_back(ship.GetUndoObject(i)->UndoText());
    return texts;
  }
};

TEST_F(UndoGroupTest, OkLeavesOneStepThatUndoesEveryRun) {
  Run(0.1f);  // a step before the group stays
  const std::vector<uint8_t> before = ModelRecord();
  {
    TNavoUndoGroup group(edit, "group");
    Run(0.2f);
    Run(0.3f);
    EXPECT_EQ(group.RecordedSteps(), 2);
    EXPECT_NE(group.Commit(true), nullptr);
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"new model", "run", "group"}));
  EXPECT_EQ(ship.UndoPosition(), 3);
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
  edit.Redo();
  EXPECT_NE(ModelRecord(), before);
}

TEST_F(UndoGroupTest, CancelPutsModelAndListBack) {
  const float original = ship.Surface().GetControlPoint(7)->Coordinate().X;
  Run(0.1f);
  const std::vector<uint8_t> before = ModelRecord();
  const bool changed = ship.FileChanged();
  const std::vector<std::string> texts = Texts();
  const int32_t position = ship.UndoPosition(), previous = ship.PreviousUndoPosition();
  {
    TNavoUndoGroup group(edit, "group");
    Run(0.2f);
    Run(0.3f);
    group.Cancel(true);
  }
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.FileChanged(), changed);
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(ship.UndoPosition(), position);
  EXPECT_EQ(ship.PreviousUndoPosition(), previous);
  // Undo still works on the step before the group.
  edit.Undo();
  EXPECT_EQ(ship.Surface().GetControlPoint(7)->Coordinate().X, original);
}

TEST_F(UndoGroupTest, UnmodifiedOkAndAGroupLeftOpenLeaveNoStep) {
  const std::vector<std::string> texts = Texts();
  {
    TNavoUndoGroup group(edit, "group");
    EXPECT_EQ(group.Commit(false), nullptr);
  }
  EXPECT_EQ(Texts(), texts);
  const std::vector<uint8_t> before = ModelRecord();
  {
    TNavoUndoGroup group(edit, "group");
    Run(0.5f);
  }  // ended without an answer: cancelled
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(ModelRecord(), before);
}

// After an Undo: Cancel (with or without steps taken inside) and an unmodified OK keep
// the steps to redo and the list's position; only the group's own step drops them, as
// any new step does.
TEST_F(UndoGroupTest, OnlyTheGroupsOwnStepDropsTheStepsToRedo) {
  Run(0.1f);
  const std::vector<uint8_t> edited = ModelRecord();
  edit.Undo();
  const std::vector<uint8_t> undone = ModelRecord();
  const std::vector<std::string> texts = Texts();
  const int32_t position = ship.UndoPosition(), previous = ship.PreviousUndoPosition();
  ASSERT_GT(ship.UndoCount(), position);
  const struct {
    const char* Name;
    bool StepInside, Cancel;
  } ends[] = {{"Cancel", false, true}, {"Cancel after a step inside", true, true}, {"unmodified OK", false, false}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.Name);
    TNavoUndoGroup group(edit, "group");
    if (end.StepInside) Run(0.2f);
    if (end.Cancel) {
      group.Cancel(false);
    } else {
      EXPECT_EQ(group.Commit(false), nullptr);
    }
    EXPECT_EQ(ModelRecord(), undone);
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(ship.UndoPosition(), position);
    EXPECT_EQ(ship.PreviousUndoPosition(), previous);
  }
  edit.Redo();
  EXPECT_EQ(ModelRecord(), edited);
  edit.Undo();
  {
    TNavoUndoGroup group(edit, "group");
    Run(0.3f);
    group.Commit(true);
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"new model", "group"}));
  EXPECT_EQ(ship.UndoPosition(), 2);
}

TEST_F(UndoGroupTest, InnerGroupsStepBelongsToTheOuterGroup) {
  const std::vector<std::string> texts = Texts();
  const std::vector<uint8_t> before = ModelRecord();
  TNavoUndoGroup outer(edit, "outer");
  {
    TNavoUndoGroup inner(edit, "inner");
    Run(0.2f);
    inner.Commit(true);
  }
  EXPECT_EQ(outer.RecordedSteps(), 1);
  outer.Cancel(true);
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(ModelRecord(), before);
}

}  // namespace
}  // namespace navo::test

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "model/data_home.h"
#include "model/model_fixture.h"
#include "ship/ship_edit.h"
#include "ship/undo_object.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class Undo : public ::testing::Test {
 protected:
  void SetUp() override { ship.Preferences().FAutoBackup = false; }
  void Name(const std::string& Text) { ship.ProjectSettings().SetProjectName(Text); }
  std::string Name() const { return ship.ProjectSettings().ProjectName(); }

  test::ScopedDataHome home;
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(Undo, WalkThroughTwoSnapshots) {
  int updates = 0;
  ship.OnUpdateUndoData = [&](void*) { ++updates; };
  Name("A");
  ship.Edit().CreateUndoObject("first");
  Name("B");
  ship.Edit().CreateUndoObject("second");
  Name("C");
  EXPECT_EQ(ship.UndoPosition(), 2);
  EXPECT_EQ(ship.PreviousUndoPosition(), -1);
  EXPECT_GT(updates, 0);

  const struct {
    bool undo;
    int position, previous, count;
    const char* name;
  } steps[] = {{true, 1, 2, 3, "B"}, {true, 0, 1, 3, "A"}, {false, 2, 1, 3, "B"}, {false, 3, 2, 3, "C"}};
  for (const auto& step : steps) {
    if (step.undo)
      ship.Edit().Undo();
    else
      ship.Edit().Redo();
    EXPECT_EQ(ship.UndoPosition(), step.position) << step.name;
    EXPECT_EQ(ship.PreviousUndoPosition(), step.previous) << step.name;
    EXPECT_EQ(ship.UndoCount(), step.count) << step.name;
    EXPECT_EQ(Name(), step.name);
  }
  EXPECT_TRUE(ship.GetUndoObject(2)->FIsTempRedoObject);
  EXPECT_EQ(ship.GetUndoObject(2)->UndoText(), "Last state");
  EXPECT_TRUE(ui->Shown.empty());
}

// Snapshots are written without the preview picture; neither way through the list may
// take the user's preview setting with it.
TEST_F(Undo, UndoAndRedoKeepThePreviewSetting) {
  for (const bool preview : {true, false}) {
    SCOPED_TRACE(preview);
    ship.ProjectSettings().FSavePreview = preview;
    Name("A");
    ship.Edit().CreateUndoObject("rename");
    Name("B");
    ship.Edit().Undo();
    ASSERT_EQ(Name(), "A");
    EXPECT_EQ(ship.ProjectSettings().FSavePreview, preview);
    ship.Edit().Redo();
    ASSERT_EQ(Name(), "B");
    EXPECT_EQ(ship.ProjectSettings().FSavePreview, preview);
  }
}

TEST_F(Undo, AcceptingInTheMiddleDropsTheTail) {
  for (const char* name : {"A", "B", "C"}) {
    Name(name);
    ship.Edit().CreateUndoObject(name);
  }
  ship.Edit().Undo();
  ship.Edit().Undo();  // restores B: position 1
  ASSERT_EQ(ship.UndoPosition(), 1);
  ship.Edit().CreateUndoObject("new");
  ASSERT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "A");
  EXPECT_EQ(ship.GetUndoObject(1)->UndoText(), "new");
  EXPECT_EQ(ship.UndoPosition(), 2);
}

TEST_F(Undo, TemporaryRedoStepIsReplaced) {
  ship.Edit().CreateUndoObject("A");
  ship.Edit().CreateRedoObject();
  ASSERT_EQ(ship.UndoCount(), 2);
  ship.Edit().CreateUndoObject("B");
  ASSERT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(ship.GetUndoObject(1)->UndoText(), "B");
  EXPECT_FALSE(ship.GetUndoObject(1)->FIsTempRedoObject);
}

TEST_F(Undo, MemoryLimitKeepsTheTwoNewest) {
  ship.Preferences().FMaxUndoMemory = 1;
  std::mt19937 random(3);
  std::string noise(860 * 1024, ' ');
  for (char& c : noise) c = static_cast<char>(0x20 + random() % 0x5F);  // does not compress much
  TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
  for (const char* text : {"one", "two", "three"}) {
    silhouette->SetDescription(text + noise);
    ship.Edit().CreateUndoObject(text);
  }
  ASSERT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "two");
  EXPECT_EQ(ship.UndoPosition(), 2);
  EXPECT_NEAR(ship.GetUndoObject(0)->UndoData().Count(), 700 * 1024, 50 * 1024);  // about 700 KB each
  EXPECT_GT(ship.UndoMemory(), 1048576);  // two entries stay whatever their size
  RecordProperty("SnapshotBytes", ship.GetUndoObject(0)->UndoData().Count());
  RecordProperty("UndoMemory", std::to_string(ship.UndoMemory()));
}

TEST_F(Undo, MemoryCountsCharactersBytesAndEight) {
  TNavoUndoObject* step = ship.Edit().CreateUndoObject("Punkt verschoben \xC3\xA4");  // 18 UTF-16 units
  EXPECT_EQ(step->Memory(), 18 + static_cast<int64_t>(ship.GetFilename().size()) + step->UndoData().Count() + 8);
}

TEST_F(Undo, RestoreKeepsTheBufferCompressedAndTheFlagAsTaken) {
  ship.SetFileChanged(true);
  Name("taken");
  TNavoUndoObject* step = ship.Edit().CreateUndoObject("step");
  EXPECT_TRUE(ship.FileChanged());  // taking a snapshot does not clear it
  ship.SetFileChanged(false);
  Name("later");
  ASSERT_TRUE(step->Restore());
  EXPECT_TRUE(step->UndoData().Compressed());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(Name(), "taken");
}

TEST_F(Undo, CancelledDialogRestoresAndReleasesItsSnapshot) {
  Name("before");
  auto pending = ship.Edit().CreatePendingUndoObject("dialog");
  Name("edited in the dialog");
  ASSERT_TRUE(pending->Restore());
  pending->Delete();  // not in the list: stays with its holder
  pending.reset();
  EXPECT_EQ(Name(), "before");
  EXPECT_EQ(ship.UndoCount(), 0);
}

// A snapshot taken and released unaccepted (a command that finds nothing to do, a
// window cancelled) leaves the steps to redo as they were.
TEST_F(Undo, AnUnacceptedSnapshotKeepsTheStepsToRedo) {
  Name("A");
  ship.Edit().CreateUndoObject("A");
  Name("B");
  ship.Edit().Undo();
  ASSERT_EQ(ship.UndoCount(), 2);
  ASSERT_EQ(ship.UndoPosition(), 0);
  ship.Edit().CreatePendingUndoObject("refused").reset();
  EXPECT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(ship.UndoPosition(), 0);
  ship.Edit().Redo();
  EXPECT_EQ(Name(), "B");
}

// A window with its own pending snapshot is one step, whatever runs inside it: inner
// commands and dialogs (nested windows too) never join the list, an inner Cancel still
// restores from its own snapshot, and Undo after the window lands before it.
TEST_F(Undo, StepsInsideAnOpenWindowNeverJoinTheList) {
  Name("before");
  ship.Edit().CreateUndoObject("earlier");
  Name("before");
  auto outer = ship.Edit().CreatePendingUndoObject("window");
  {
    TNavoNestedUndoGuard window(ship.Edit());
    Name("inner command");
    TNavoUndoObject* inner = ship.Edit().CreateUndoObject("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->UndoText(), "inner");
    {
      TNavoNestedUndoGuard nested(ship.Edit());
      auto dialog = ship.Edit().CreatePendingUndoObject("nested dialog");
      Name("edited in the nested dialog");
      ASSERT_TRUE(dialog->Restore());  // the nested Cancel
      EXPECT_EQ(Name(), "inner command");
      TNavoUndoObject::Accept(ship.Edit().CreatePendingUndoObject("nested OK"));
    }
    EXPECT_TRUE(ship.Edit().NestedInWindow());
    Name("window done");
    EXPECT_EQ(ship.UndoCount(), 1);
    EXPECT_EQ(ship.UndoPosition(), 1);
  }
  EXPECT_FALSE(ship.Edit().NestedInWindow());
  TNavoUndoObject::Accept(std::move(outer));
  ASSERT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(ship.GetUndoObject(1)->UndoText(), "window");
  ship.Edit().Undo();
  EXPECT_EQ(Name(), "before");
  ship.Edit().Redo();
  EXPECT_EQ(Name(), "window done");
}

TEST_F(Undo, FailedRestoreKeepsTheModel) {
  TNavoUndoObject* step = ship.Edit().CreateUndoObject("step");
  Name("unsaved work");
  ship.SetFileChanged(true);
  TNavoFileBuffer& data = step->UndoData();
  data.Clear();
  data.Add(std::string("VANTRelia"));
  data.Compress();
  EXPECT_FALSE(step->Restore());
  EXPECT_EQ(Name(), "unsaved work");
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_TRUE(ui->Shown.empty());  // the refusal goes to the edit object
  // No file was read: the words say what became of the model.
  EXPECT_EQ(test::TakeNotices(ship),
            std::vector<std::string>{"The model's earlier state could not be restored: the model stays as it is."});
}

TEST_F(Undo, AcceptedStepIsTheAutomaticBackup) {
  ship.Preferences().FAutoBackup = true;
  TNavoUndoObject* step = ship.Edit().CreateUndoObject("step");
  const std::vector<uint8_t> file = test::ReadFileBytes(ship.Preferences().AutoBackupName());
  std::vector<uint8_t> expected(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  expected.insert(expected.end(), step->UndoData().ValidBytes().begin(), step->UndoData().ValidBytes().end());
  EXPECT_EQ(file, expected);
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(Undo, UnwritableBackupStillKeepsTheStepThenTellsWhy) {
  ship.Preferences().FAutoBackup = true;
  fs::create_directories(ship.Preferences().AutoBackupName());  // a folder where the file should go
  int updates = 0;
  ship.OnUpdateUndoData = [&](void*) { ++updates; };
  ship.Edit().CreateUndoObject("step");
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.UndoPosition(), 1);
  EXPECT_GE(updates, 1);
  EXPECT_TRUE(ui->Shown.empty());  // the reason goes to the edit object
  const std::vector<std::string> reason = test::TakeNotices(ship);
  ASSERT_EQ(reason.size(), 1u);
  EXPECT_NE(reason[0].find(".nbm"), std::string::npos);
}

}  // namespace
}  // namespace navo

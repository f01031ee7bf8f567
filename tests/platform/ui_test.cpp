/*
 * Checks the headless UI host, which records each dialog instead of showing it and answers from
 * queues that a test fills. While a ScopedHeadlessUi lives, Ui() leads to that host, so callers
 * need no reference to it. A dialog without a scripted answer falls back to a default button or to
 * cancelling.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ui.h"

namespace navo {
namespace {

TEST(HeadlessUi, AnswersFromScriptThenWithTheDefaultButton) {
  ScopedHeadlessUi ui;
  ui->Answers = {mrNo};
  MessageDialogRequest request;
  request.Msg = "Save?";
  request.Buttons = ButtonSet({mbYes, mbNo, mbCancel});
  EXPECT_EQ(Ui().MessageDialog(request), mrNo);
  // The first call used up the only scripted answer, so this one falls back to Yes.
  EXPECT_EQ(Ui().MessageDialog(request), mrYes);
  EXPECT_EQ(Ui().MessageBox("x", "y", TMessageBoxButtons::Ok, TMessageBoxIcon::None), mrOk);
  EXPECT_EQ(ui->ShownTexts(), (std::vector<std::string>{"Save?", "Save?", "x"}));
}

TEST(HeadlessUi, InputQueryCancelsWhenUnscriptedAndLeavesValue) {
  ScopedHeadlessUi ui;
  std::string value = "keep";
  EXPECT_FALSE(Ui().InputQuery("c", "p", value));
  EXPECT_EQ(value, "keep");
  ui->InputAnswers = {std::string("German")};
  EXPECT_TRUE(Ui().InputQuery("c", "p", value));
  EXPECT_EQ(value, "German");
}

TEST(HeadlessUi, SaveFileDialogRecordsItsProposalAndAnswersFromTheScript) {
  struct TSaveCase {
    const char* Name;
    // A text chooses that file and nullopt cancels; an empty script cancels too.
    std::deque<std::optional<std::string>> Script;
    bool Chosen;
    std::string FileName;  // afterwards
  };
  const TSaveCase cases[] = {
      {"chosen", {std::string("/tmp/out/barge.lc")}, true, "/tmp/out/barge.lc"},
      {"cancelled", {std::nullopt}, false, "barge"},
      {"unscripted", {}, false, "barge"},
  };
  for (const TSaveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ScopedHeadlessUi ui;
    ui->FileAnswers = c.Script;
    std::string name = "barge";
    EXPECT_EQ(Ui().SaveFileDialog("/tmp/out", "Loading conditions (*.lc)|*.lc", name), c.Chosen);
    EXPECT_EQ(name, c.FileName);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::SaveFileDialog);
    EXPECT_EQ(ui->Shown[0].caption, "/tmp/out");
    EXPECT_EQ(ui->Shown[0].text, "Loading conditions (*.lc)|*.lc");
    // The record keeps the name proposed on the way in, even when the answer then replaces it.
    EXPECT_EQ(ui->Shown[0].fileName, "barge");
    EXPECT_TRUE(ui->FileAnswers.empty());
  }
}

// Each hourglass puts back the cursor it found. The end of the inner one must therefore leave the
// outer hourglass showing, and the exception ends the outer one while the stack unwinds.
TEST(HeadlessUi, HourglassRestoresPreviousCursorAlsoOnFailure) {
  ScopedHeadlessUi ui;
  try {
    THourglass outer;
    EXPECT_EQ(Ui().Cursor(), TCursor::crHourGlass);
    {
      THourglass inner;
    }
    EXPECT_EQ(Ui().Cursor(), TCursor::crHourGlass);
    throw std::runtime_error("fail");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Ui().Cursor(), TCursor::crDefault);
}

TEST(HeadlessUi, CheckBoxStateComesBack) {
  ScopedHeadlessUi ui;
  ui->CheckBoxAnswer = true;
  MessageDialogRequest request;
  request.WithCheckBox = true;
  Ui().MessageDialog(request);
  // The state is written into the caller's own request, so it is read from the same object after
  // the call.
  EXPECT_TRUE(request.Checked);
}

TEST(HeadlessUi, ReportsAFixedScreenSizeThatTestsMaySet) {
  ScopedHeadlessUi ui;
  EXPECT_EQ(Ui().ScreenSize(), (TScreenSize{1920, 1080}));
  // The size is looked up at each call, so a change takes effect at once.
  ui->PrimaryScreenSize = {800, 600};
  EXPECT_EQ(Ui().ScreenSize(), (TScreenSize{800, 600}));
}

}  // namespace
}  // namespace navo

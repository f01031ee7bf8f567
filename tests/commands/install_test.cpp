#include <gtest/gtest.h>

#include "commands/edit.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

TEST(EditInstall, ReplacesTheBasicObjectOnceAndKeepsTheRecentFiles) {
  TNavoShip ship;
  ship.Edit().RecentFiles = {"/models/hull.nbm"};
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  EXPECT_EQ(&ship.Edit(), &edit);
  EXPECT_EQ(edit.Owner(), &ship);
  EXPECT_EQ(edit.RecentFiles, std::vector<std::string>{"/models/hull.nbm"});
  EXPECT_EQ(&TNavoEdit::OfShip(ship), &edit);  // a second call keeps the same object
}

// What the model said to its basic edit object (the preferences read as it was made) is
// shown when the program's edit object takes over, and what it says from then on is
// shown at once, each notice in the suite's message dialog with its type and OK.
TEST(EditInstall, ShowsWhatTheBasicObjectKeptAndThenWhatTheModelSays) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.Edit().Notify("kept before");
  EXPECT_TRUE(ui->Shown.empty());
  TNavoEdit::OfShip(ship);
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"kept before"});
  TNavoNotices notices;
  notices.Add("a warning", TNavoNoticeKind::Warning);
  ship.Notify(notices);  // as a part tells its owner
  EXPECT_TRUE(notices.Empty());
  EXPECT_TRUE(ship.Edit().Notices().Empty());
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  EXPECT_EQ(ui->Shown[1].text, "a warning");
  EXPECT_EQ(ui->Shown[1].dialog.DlgType, mtWarning);
  for (const ShownMessage& shown : ui->Shown) {
    EXPECT_EQ(shown.kind, ShownMessage::Kind::MessageDialog);
    EXPECT_EQ(shown.dialog.Buttons, ButtonSet({mbOK}));
  }
}

}  // namespace
}  // namespace navo

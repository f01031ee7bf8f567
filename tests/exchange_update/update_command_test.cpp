// The update command: its due dates, its settings, and what follows an install.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <stdlib.h>

#include "../support/scratch_folder.h"
#include "commands/edit.h"
#include "commands/files/update_check.h"
#include "commands/files/update_command.h"
#include "exchange/update/app_update.h"
#include "exchange/update/update_settings.h"
#include "platform/http/curl_http_client.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// The days of some dates (days since 1899-12-30).
constexpr double kMon2024Jan29 = 45320;  // ISO week 5 of 2024
constexpr double kThu2025Jan30 = 45687;  // ISO week 5 of 2025

TEST(UpdateCheckDue, DaysWeeksAndMonthsOfTheirYears) {
  struct TCase {
    TNavoUpdateInterval Interval;
    double Previous, Today;
    bool Due;
  };
  const TCase cases[] = {
      {uiNever, 45000, 46000, false},
      {uiDay, 45000.2, 45000.9, false},
      {uiDay, 45000.9, 45001.1, true},
      {uiDay, 45001.0, 45000.5, false},  // a clock that went back
      {uiWeek, kMon2024Jan29, kMon2024Jan29 + 6.9, false},  // Monday to Sunday
      {uiWeek, kMon2024Jan29 - 0.5, kMon2024Jan29 + 0.5, true},  // Sunday to Monday
      {uiWeek, kMon2024Jan29, kThu2025Jan30, true},  // week 5 again, a year later
      {uiWeek, 45656.5, 45658.5, false},  // 2024-12-30 and 2025-01-01 share ISO week 1 of 2025
      {uiMonth, 45323, 45323 + 28, false},  // 1 and 29 February 2024
      {uiMonth, 45322, 45323, true},  // 31 January to 1 February
      {uiMonth, 45323, 45323 + 366, true},  // February again, a year later
      // A stored date that is no calendar date records no check; a clock that gives none
      // starts none.
      {uiWeek, -1e300, 45000, true},
      {uiDay, 1e300, 45000, true},
      {uiMonth, std::numeric_limits<double>::quiet_NaN(), 45000, true},
      {uiNever, -1e300, 45000, false},
      {uiDay, 45000, 1e300, false},
      {uiDay, 45000, std::numeric_limits<double>::infinity(), false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsUpdateCheckDue(c.Interval, c.Previous, c.Today), c.Due) << c.Interval << " " << c.Previous << " " << c.Today;
}

// Windows that record the update dialog and the restart request.
class TUpdateWindows : public TNavoUpdateWindows {
 public:
  bool UpdateDialog(TNavoAppUpdate& Update) override {
    ++Shown;
    LogAtShow = Update.Log();
    return false;
  }
  void RestartProgram(const std::string& Root) override { Restarts.push_back(Root); }
  int32_t Shown = 0;
  std::vector<std::string> LogAtShow;
  std::vector<std::string> Restarts;
};

// A model with its edit commands, whose preferences and change log live in a scratch
// data folder of the test's own.
class UpdateCommand : public ::testing::Test {
 protected:
  UpdateCommand() { edit.SetDialogs(&dialogs); }
  std::string Settings(const std::string& Text) {
    const std::string name = folder.File("update.cfg");
    std::ofstream(name, std::ios::binary) << Text;
    return name;
  }

  test::ScratchFolder folder{"navo_update_command"};
  struct THome {
    explicit THome(const std::string& Folder) { ::setenv("XDG_DATA_HOME", Folder.c_str(), 1); }
    ~THome() { ::unsetenv("XDG_DATA_HOME"); }
  } home{folder.Path().string()};
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TUpdateWindows updateDialogs;
};

TEST_F(UpdateCommand, WithoutABaseAddressNothingRunsAndNothingIsRecorded) {
  ship.Preferences().FPreviousUpdate = 100;
  for (const bool silent : {false, true}) {
    CheckForUpdates(edit, updateDialogs, silent, Settings("list = updates.lst\n"));
    CheckForUpdates(edit, updateDialogs, silent, Settings("base = http://plain.example/\n"));
  }
  EXPECT_EQ(updateDialogs.Shown, 0);
  EXPECT_EQ(ship.Preferences().FPreviousUpdate, 100);
}

TEST_F(UpdateCommand, AManualCheckShowsTheDialogAndASilentOneOnlyWhatFits) {
  const std::string settings = Settings("base = https://127.0.0.1:1/updates\n");
  EXPECT_EQ(LoadUpdateSettings(settings).BaseAddress, "https://127.0.0.1:1/updates/");
  CheckForUpdates(edit, updateDialogs, false, settings);
  ASSERT_EQ(updateDialogs.Shown, 1);  // a failed request is the answer, shown in the log
  EXPECT_EQ(updateDialogs.LogAtShow.back(), UpdateErrorText(ecNoContactWithServer));
  EXPECT_GT(ship.Preferences().FPreviousUpdate, 45000);
  ship.Preferences().FPreviousUpdate = 0;
  ship.Preferences().FContinueUpdateProcess = true;
  CheckForUpdates(edit, updateDialogs, true, settings);
  EXPECT_EQ(updateDialogs.Shown, 1);
  EXPECT_FALSE(ship.Preferences().FContinueUpdateProcess);
}

TEST_F(UpdateCommand, AfterAnInstallTheChangeLogIsWrittenShownEscapedAndARestartOffered) {
  TNavoAppUpdate update(MakeCurlHttpClient(), MakerPublicKey());
  update.InstallRoot = folder.Path() / "program";
  update.ChangeLog() = {"Package one", "Fixes <script>alert(1)</script> & more", "", ""};
  update.SetApplicationRestartNeeded(true);
  ui->Answers = {mrYes, mrYes};
  FinishUpdate(edit, updateDialogs, update);
  std::ifstream written(ship.Preferences().UserDirectory() + "changelog.txt");
  const std::string text((std::istreambuf_iterator<char>(written)), {});
  EXPECT_EQ(text, "Package one\nFixes <script>alert(1)</script> & more\n\n\n");
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  std::string report;
  for (const std::string& line : dialogs.Reports[0].Lines) report += line + "\n";
  EXPECT_NE(report.find("Fixes &lt;script&gt;alert(1)&lt;/script&gt; &amp; more"), std::string::npos) << report;
  EXPECT_EQ(report.find("<script>"), std::string::npos);
  EXPECT_EQ(updateDialogs.Restarts, (std::vector<std::string>{update.InstallRoot.string()}));

  ui->Answers = {mrNo, mrNo};
  FinishUpdate(edit, updateDialogs, update);
  EXPECT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(updateDialogs.Restarts.size(), 1u);
}

}  // namespace
}  // namespace navo

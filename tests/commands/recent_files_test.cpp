#include "commands/edit/modelling_commands.h"
#include "commands/files/file_commands.h"
#include "commands/report_display.h"
#include "commands_fixture.h"

#include <cstdint>
#include <span>
#include <vector>

#include "model/preferences.h"
#include "platform/picture_reader.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

class RecentFilesTest : public CommandsTest {
 protected:
  RecentFilesTest() {
    ship.OnUpdateRecentFileList = [this](void*) { ++events; };
  }
  int events = 0;
};

TEST_F(RecentFilesTest, FullNamesNewestFirstAtMostTen) {
  for (int i = 0; i < 11; ++i) edit.Files().AddToRecentFiles("/models/hull" + std::to_string(i) + ".nbm");
  ASSERT_EQ(edit.RecentFileCount(), 10);
  EXPECT_EQ(edit.Files().GetRecentFile(0), "/models/hull10.nbm");
  EXPECT_EQ(edit.Files().GetRecentFile(9), "/models/hull1.nbm");
  EXPECT_EQ(edit.Files().GetRecentFile(10), "");
  EXPECT_EQ(events, 11);
}

TEST_F(RecentFilesTest, SameNameInOtherCaseMovesToTheFrontAsTyped) {
  for (const char* name : {"/m/a.nbm", "/m/b.nbm", "/m/c.nbm"}) edit.Files().AddToRecentFiles(name);
  edit.Files().AddToRecentFiles("/M/A.NBM");
  EXPECT_EQ(edit.RecentFiles, (std::vector<std::string>{"/M/A.NBM", "/m/c.nbm", "/m/b.nbm"}));
  const int before = events;
  edit.Files().AddToRecentFiles("/M/A.NBM");
  EXPECT_EQ(edit.RecentFileCount(), 3);
  EXPECT_EQ(events, before + 1);
}

TEST_F(RecentFilesTest, DeletingAnAbsentNameRaisesNoEvent) {
  edit.Files().AddToRecentFiles("/m/a.nbm");
  const int before = events;
  edit.Files().DeleteFromRecentFiles("/m/zzz.nbm");
  EXPECT_EQ(events, before);
  edit.Files().DeleteFromRecentFiles("  /M/a.NBM ");
  EXPECT_EQ(edit.RecentFileCount(), 0);
  EXPECT_EQ(events, before + 1);
}

TEST_F(RecentFilesTest, OpeningARecentFileAsksFirst) {
  NewDefaultModel();
  const std::string name = folder.File("recent.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  EXPECT_EQ(edit.Files().GetRecentFile(0), name);
  edit.Modelling().Point_New();
  ui->Answers = {mrCancel};
  EXPECT_FALSE(edit.Files().File_OpenRecent(0));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 31);
  ui->Answers = {mrNo};
  EXPECT_TRUE(edit.Files().File_OpenRecent(0));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_FALSE(edit.Files().File_OpenRecent(5));
}

TEST_F(RecentFilesTest, ReportGoesToTheViewerWithTheProjectTexts) {
  ship.ProjectSettings().FHeaderText = "Yard 12";
  ship.ProjectSettings().FFooterText = "Checked";
  ShowReport(edit, {"<html>", "</html>"}, "Report");
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoReportRequest& report = dialogs.Reports[0];
  EXPECT_EQ(report.Title, "Report");
  EXPECT_EQ(report.HeaderMiddle, "Yard 12");
  EXPECT_EQ(report.FooterLeft, "Checked");
  EXPECT_EQ(report.Lines.size(), 2u);
  // The footer names the program as the model files it writes name it.
  NewDefaultModel();
  const std::string name = folder.File("versions.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  TNavoShip reader;
  ASSERT_TRUE(TNavoEdit::OfShip(reader).File_Load(name));
  ASSERT_TRUE(reader.FileInformation().FileInfoAvailable);
  const std::string version = reader.FileInformation().ProgramVersion;
  ASSERT_FALSE(version.empty());
  EXPECT_TRUE(report.FooterMiddle.ends_with(" " + version)) << report.FooterMiddle << " / " << version;
}

TEST_F(RecentFilesTest, ReportCarriesThePreferencesLogo) {
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x02, 0x00, 0x03, 0x03,
                                     0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
  ASSERT_TRUE(ship.Preferences().FHTMLLogo.LoadFromBytes(jpeg));
  std::vector<std::vector<uint8_t>> decoded;
  const TPictureDecoder previous = InstallPictureDecoder(
      [&](std::span<const uint8_t> bytes, const std::string&, TBitmap& picture, std::string&) {
        decoded.emplace_back(bytes.begin(), bytes.end());
        picture = TBitmap(3, 2);
        return true;
      });
  ShowReport(edit, {"<html>", "</html>"}, "Report");
  ship.Preferences().FHTMLLogo.Clear();
  ShowReport(edit, {"<html>", "</html>"}, "Report");
  InstallPictureDecoder(previous);
  ASSERT_EQ(dialogs.Reports.size(), 2u);
  EXPECT_EQ(decoded, std::vector<std::vector<uint8_t>>{jpeg});
  EXPECT_EQ(dialogs.Reports[0].HeaderLogo.Width(), 3);
  EXPECT_EQ(dialogs.Reports[0].HeaderLogo.Height(), 2);
  EXPECT_TRUE(dialogs.Reports[1].HeaderLogo.Empty());
}

// The scripted viewer keeps the report to be read after the call, when the pictures of
// the caller are gone: it keeps copies, and a copy of the report points at its own.
TEST_F(RecentFilesTest, AScriptedReportKeepsItsPicturesAfterTheCallerReturns) {
  {
    TBitmap first(4, 3), second(7, 5);
    first.SetPixel(1, 1, 0x00ABCDEF);
    ShowReport(edit, {"<html>", "</html>"}, "Pictures", {&first, &second});
  }
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoShownReport copy = dialogs.Reports[0];
  dialogs.Reports.clear();
  ASSERT_EQ(copy.Images.size(), 2u);
  EXPECT_EQ(copy.Images[0], &copy.Pictures[0]);
  EXPECT_EQ(copy.Images[0]->Width(), 4);
  EXPECT_EQ(copy.Images[0]->Pixel(1, 1), 0x00ABCDEF);
  EXPECT_EQ(copy.Images[1]->Height(), 5);
}

}  // namespace
}  // namespace navo::test

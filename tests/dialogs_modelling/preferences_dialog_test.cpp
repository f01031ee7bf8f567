// The preferences dialog driven as a user drives it: "Reset" and its question, the report
// logo and the wallpaper on their previews (Cancel keeps the pictures), the undo memory
// floor, the report columns dragged, the language list, and OK through the command,
// which writes the preferences file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/files/settings_edit.h"
#include "controls/check_list_box.h"
#include "controls/color_picker.h"
#include "controls/num_input.h"
#include "dialogs/modelling/preferences_dialog.h"
#include "foundation/file_buffer.h"
#include "model/data_home.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/settings_dialogs.h"

namespace navo {
namespace {

std::vector<uint8_t> BytesOfFile(const std::string& Name) {
  std::ifstream file(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class PreferencesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage logo(600, 300, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(folder.File("logo.jpg")), "JPG"));
    ASSERT_TRUE(logo.save(QString::fromStdString(folder.File("wall.Jpeg")), "JPG"));
    ASSERT_TRUE(logo.scaled(40, 20).save(QString::fromStdString(folder.File("wall.bmp")), "BMP"));
    std::ofstream(folder.File("text.jpg")) << "no picture";
    // A JPEG cut off after its header: the size is known, the pixels are not.
    std::vector<uint8_t> jpeg = BytesOfFile(folder.File("logo.jpg"));
    jpeg.resize(jpeg.size() / 3);
    std::ofstream(folder.File("cut.jpg"), std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                                   static_cast<std::streamsize>(jpeg.size()));
    edit.SetDialogs(&scripted);
    // Once the modeller's resources are loaded (another test starts it), a new ship takes
    // the built-in logo: these tests begin from none.
    ship.Preferences().FHTMLLogo.Clear();
  }
  void TearDown() override { edit.SetDialogs(nullptr); }

  bool Run(const std::function<void(TNavoPreferencesDialog&)>& Drive, bool Ok) {
    scripted.PreferencesAnswers.push_back([Drive, Ok](TNavoShip& Ship) {
      TNavoPreferencesDialog dialog;
      QTimer::singleShot(0, &dialog, [&dialog, Drive, Ok] {
        Drive(dialog);
        (Ok ? dialog.OKButton : dialog.CancelButton)->click();
      });
      return dialog.Execute(Ship);
    });
    return Preferences_Edit(edit);
  }

  ScopedHeadlessUi ui;
  test::ScratchFolder folder;
  // Each test starts from no preferences file: OK in another test writes one.
  const test::ScopedDataHome home;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  test::TScriptedSettingsDialogs scripted;
};

TEST_F(PreferencesDialogTest, ResetAnsweredNoChangesNothing) {
  TNavoPreferences& p = ship.Preferences();
  p.FGridColor = 0x123456;
  TNavoPreferencesDialog dialog;
  dialog.Fill(ship);
  ui->Answers.push_back(mrNo);
  dialog.SpeedButton3->click();
  EXPECT_EQ(p.FGridColor, 0x123456);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].dialog.Msg,
            "Are you sure you want to reset the preferences?\r\nThe current settings will be lost.");
  ui->Answers.push_back(mrYes);
  dialog.SpeedButton3->click();
  EXPECT_NE(p.FGridColor, 0x123456);
  // The panels show the reset colours at once.
  for (size_t i = 0; i < dialog.ColorPanels.size(); ++i)
    EXPECT_EQ(dialog.ColorPanels[i]->Color(), p.*TNavoPreferencesDialog::ColorField(i)) << i;
}

TEST_F(PreferencesDialogTest, LogoSizeInMillimetresAndClearThenCancelKeepsIt) {
  TNavoPreferencesDialog dialog;
  dialog.Fill(ship);
  EXPECT_EQ(dialog.LogoPreview->text().toStdString(), "NO IMAGE...");
  EXPECT_FALSE(dialog.Button3->isEnabled());
  scripted.FileNameAnswers.push_back(folder.File("logo.jpg"));
  dialog.Button2->click();
  EXPECT_EQ(dialog.LogoWidth->text().toStdString(), "25.4 mm");
  EXPECT_EQ(dialog.LogoHeight->text().toStdString(), "12.7 mm");
  EXPECT_TRUE(dialog.Button3->isEnabled());
  // Browsing acts on the preview: the preference changes only on OK.
  EXPECT_TRUE(ship.Preferences().FHTMLLogo.Empty());
  ship.Preferences().FHTMLLogo = dialog.Logo;
  const std::vector<uint8_t> logo = dialog.Logo.Bytes();
  // Neither text nor a cut-off JPEG replaces the logo.
  for (const char* bad : {"text.jpg", "cut.jpg"}) {
    scripted.FileNameAnswers.push_back(folder.File(bad));
    dialog.Button2->click();
    EXPECT_EQ(dialog.Logo.Bytes(), logo) << bad;
  }
  EXPECT_EQ(ui->Shown.size(), 2u);
  EXPECT_FALSE(Run([](TNavoPreferencesDialog& d) { d.Button3->click(); }, false));
  EXPECT_EQ(ship.Preferences().FHTMLLogo.Bytes(), logo);
  ASSERT_TRUE(Run([](TNavoPreferencesDialog& d) { d.Button3->click(); }, true));
  EXPECT_TRUE(ship.Preferences().FHTMLLogo.Empty());
}

TEST_F(PreferencesDialogTest, WallpaperJpegKeptBitmapConverted) {
  TNavoPreferencesDialog dialog;
  dialog.Fill(ship);
  dialog.ComboBox4->setCurrentIndex(wmWallpaper);
  EXPECT_FALSE(dialog.Button4->isHidden());
  EXPECT_TRUE(dialog.ColorPanels[0]->isHidden());
  scripted.FileNameAnswers.push_back(folder.File("wall.Jpeg"));
  dialog.Button4->click();
  EXPECT_EQ(dialog.Wallpaper.Bytes(), BytesOfFile(folder.File("wall.Jpeg")));
  scripted.FileNameAnswers.push_back(folder.File("wall.bmp"));
  dialog.Button4->click();
  ASSERT_FALSE(dialog.Wallpaper.Empty());
  EXPECT_EQ(dialog.Wallpaper.Bytes()[0], 0xFF);
  EXPECT_EQ(dialog.Wallpaper.Bytes()[1], 0xD8);
  EXPECT_EQ(dialog.Wallpaper.Width(), 40);
  EXPECT_EQ(ship.Preferences().ImportDirectory(), folder.Path().string() + "/");
  // Cancel leaves the preference as it was.
  EXPECT_TRUE(ship.Preferences().FWallpaper.Empty());
}

TEST_F(PreferencesDialogTest, UndoMemoryColumnsAndLanguages) {
  ship.Preferences().FMaxUndoMemory = 0;
  TNavoPreferencesDialog dialog;
  dialog.Fill(ship);
  EXPECT_EQ(dialog.NavoNumInput1->AsInteger(), 1);
  const TNavoHydrostaticsReport before = dialog.HydrostaticsReport;
  const auto last = static_cast<int32_t>(before.size()) - 1;
  ASSERT_GT(last, 2);
  dialog.HydReportAfterDragDrop(0, last);
  ASSERT_EQ(dialog.HydrostaticsReport.size(), before.size());
  for (int32_t i = 0; i < last; ++i) EXPECT_EQ(dialog.HydrostaticsReport[i], before[i + 1]) << i;
  EXPECT_EQ(dialog.HydrostaticsReport[last], before[0]);
  EXPECT_EQ(dialog.HydReport->ItemText(last), TNavoPreferencesDialog::HydrostaticsItemText(before[0].Item));
  // Languages: "English" first, each name once whatever its case, other files left out.
  for (const char* name : {"Deutsch.lng", "deutsch.LNG", "Nederlands.Lng", "notes.txt"})
    std::ofstream(folder.File(name)) << "x";
  EXPECT_EQ(TNavoPreferencesDialog::LanguageNames(folder.Path().string()),
            (std::vector<std::string>{"English", "Deutsch", "Nederlands"}));
  EXPECT_EQ(TNavoPreferencesDialog::LanguageNames(folder.File("missing")), std::vector<std::string>{"English"});
}

TEST_F(PreferencesDialogTest, OkWritesBackAndSavesTheFile) {
  NAVO_IN_COMMA_LOCALE();
  std::filesystem::remove(ship.Preferences().Filename());
  ASSERT_TRUE(Run([](TNavoPreferencesDialog& d) {
    d.TanksAlpha->setFocus();
    d.TanksAlpha->selectAll();
    QTest::keyClicks(d.TanksAlpha, "200");
    d.TrackBar1->setValue(3);
    d.ColorPanels[2]->SetColor(0x00FF00);
    d.ComboBox3->setCurrentIndex(1);
    // A language that is no bare name never replaces the current one.
    d.ComboBox1->addItem("../x");
    d.ComboBox1->setCurrentIndex(d.ComboBox1->count() - 1);
  }, true));
  const TNavoPreferences& p = ship.Preferences();
  EXPECT_EQ(p.FTanksTransparency, 200);
  EXPECT_EQ(p.FPointSize, 3);
  EXPECT_EQ(p.FLayerColor, 0x00FF00);
  EXPECT_EQ(p.FCoordinateOrder, coXYZ);
  EXPECT_EQ(p.LanguageFile(), "English");
  EXPECT_TRUE(std::filesystem::exists(p.Filename()));
  // Cancel changes nothing and writes nothing.
  const std::vector<uint8_t> saved = BytesOfFile(p.Filename());
  EXPECT_FALSE(Run([](TNavoPreferencesDialog& d) { d.TrackBar1->setValue(1); }, false));
  EXPECT_EQ(p.FPointSize, 3);
  EXPECT_EQ(BytesOfFile(p.Filename()), saved);
}

// NAVO_SCREENSHOT_DIR keeps a picture of every page for a look.
TEST_F(PreferencesDialogTest, EveryPageShows) {
  TNavoPreferencesDialog dialog;
  dialog.Fill(ship);
  dialog.show();
  ASSERT_EQ(dialog.PageControl1->count(), 6);
  const char* dir = std::getenv("NAVO_SCREENSHOT_DIR");
  for (int i = 0; i < dialog.PageControl1->count(); ++i) {
    dialog.PageControl1->setCurrentIndex(i);
    if (dir != nullptr)
      dialog.grab().save(QString::fromStdString(std::string(dir) + "/preferences_" + std::to_string(i) + ".png"));
  }
}

}  // namespace
}  // namespace navo

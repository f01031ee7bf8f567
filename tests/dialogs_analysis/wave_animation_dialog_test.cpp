// The wave-animation window on the creased box barge L 100 x B 20 x D 10 at T 4 in a wave
// as long as the hull, 2 m high: the positions, the timer's loop with its table, one
// loop recorded as a GIF that Pillow reads back frame by frame, too few positions said
// so, the window closed stopping its timer, the model unchanged; a picture of it, every
// text whole and the hull in its frame.
#include "dialogs/analysis/wave_animation_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/num_input.h"
#include "foundation/user_strings.h"
#include "model/preferences.h"
#include "platform/bitmap.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scratch_folder.h"
#include "support/viewport_texts.h"

namespace navo {
namespace {

class WaveAnimationWindow : public ::testing::Test {
 protected:
  WaveAnimationWindow() {
    test::BuildAnalysisBarge(ship, 20);
    ship.Preferences().SetExportDirectory(folder.Path().string());
    ship.SetFilename((folder.Path() / "barge.nbm").string());
    dialog.Prepare(ship);
    dialog.Input3->SetValue(100);
    dialog.Input4->SetValue(2);
    dialog.Input5->SetValue(50);
    dialog.Input6->SetValue(2);
    dialog.GifWidth->SetValue(120);
    dialog.GifHeight->SetValue(80);
  }
  ~WaveAnimationWindow() override { dialog.Finish(); }
  std::string Cell(int R, int C) const {
    const QTableWidgetItem* item = dialog.Grid->item(R, C);
    return item != nullptr ? item->text().toStdString() : "";
  }

  ScopedHeadlessUi ui;
  test::ScratchFolder folder{"navo_wave_animation"};
  TNavoShip ship;
  TNavoWaveAnimationDialog dialog;
};

TEST_F(WaveAnimationWindow, OneRecordedLoopBecomesAGifOfEveryPosition) {
  const std::vector<uint8_t> bytes = test::ModelBytes(ship);
  EXPECT_EQ(dialog.findChild<QLabel*>("Unit1")->text(), "(Degr.)");
  EXPECT_NEAR(dialog.Input2->StoredValue(), 8200, 0.5);
  EXPECT_TRUE(dialog.Animate->isEnabled());
  EXPECT_FALSE(dialog.StopAnimation->isEnabled());
  dialog.show();
  dialog.AnimateExecute();
  ASSERT_TRUE(dialog.DataCalculated());
  const std::vector<TAnimateRecord>& records = dialog.Records();
  ASSERT_EQ(records.size(), 76u);
  for (const TAnimateRecord& r : records) EXPECT_NEAR(r.Draft, 4.0, 5e-3);
  EXPECT_TRUE(dialog.Timer->isActive());
  EXPECT_FALSE(dialog.Animate->isEnabled());
  EXPECT_FALSE(dialog.Input1->isEnabled());
  EXPECT_EQ(dialog.AnimIndex(), 1);
  dialog.TimerTimer();
  EXPECT_EQ(dialog.AnimIndex(), 2);
  EXPECT_EQ(Cell(1, 0), "Draught");
  EXPECT_EQ(Cell(1, 1), "4.000");
  EXPECT_EQ(Cell(8, 0), "GZ");
  // The shown position: the model point at the centre of gravity stays, lowered by the draught.
  const T3DCoordinate g = dialog.TransformPoint({50, 0, 2});
  EXPECT_NEAR(g.X, 50, 1e-3);
  EXPECT_NEAR(g.Z, 2 - records[1].Draft, 1e-3);

  // "Create movie" in the middle of a loop: the recording starts at the next first
  // position and lasts exactly one loop.
  dialog.CreateMovie->setChecked(true);
  dialog.CreateMovieExecute();
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  EXPECT_FALSE(dialog.GifWidth->isEnabled());
  std::string asked;
  dialog.AskGifFileName = [&](const std::string& Folder, std::string& FileName) {
    asked = (std::filesystem::path(Folder) / FileName).string();
    EXPECT_FALSE(dialog.Timer->isActive());  // no tick while the save dialog is open
    FileName = (folder.Path() / "loop").string();  // ".gif" is applied
    return true;
  };
  for (int i = 0; i < 76; ++i) dialog.TimerTimer();
  EXPECT_TRUE(dialog.Recording());
  EXPECT_EQ(dialog.Gif().FrameCount(), 76);
  dialog.TimerTimer();  // the loop is complete
  EXPECT_FALSE(dialog.Recording());
  EXPECT_FALSE(dialog.CreateMovie->isChecked());
  EXPECT_TRUE(dialog.OKButton->isEnabled());
  EXPECT_TRUE(dialog.Timer->isActive());
  EXPECT_EQ(dialog.Gif().FrameCount(), 0);
  EXPECT_EQ(asked, (folder.Path() / "barge.gif").string());
  const std::filesystem::path gif = folder.Path() / "loop.gif";
  ASSERT_TRUE(std::filesystem::exists(gif));
  const std::filesystem::path out = folder.Path() / "pillow.txt";
  const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                              "print(im.format, im.n_frames, im.size[0] <= 120, im.size[1] <= 80, im.info.get('loop'), "
                              "im.info.get('duration'))\" " +
                              gif.string() + " > " + out.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  EXPECT_EQ(text.str(), "GIF 76 True True 0 100\n");

  // Closing stops the timer.
  dialog.done(mrCancel);
  EXPECT_FALSE(dialog.Timer->isActive());
  EXPECT_EQ(test::ModelBytes(ship), bytes);
  EXPECT_FALSE(ship.Surface().UseWave());
  EXPECT_FALSE(ship.Surface().OnRequestTransformation);
}

TEST_F(WaveAnimationWindow, FewerThanTwoPositionsAndBadInputAreSaidSo) {
  dialog.Input2->SetValue(1e6);  // more than the box can carry
  dialog.AnimateExecute();
  EXPECT_EQ(ui->Shown.back().text, "No equilibrium found");
  EXPECT_FALSE(dialog.Timer->isActive());
  EXPECT_TRUE(dialog.Animate->isEnabled());
  dialog.Input2->SetValue(8200);
  dialog.Input3->SetValue(0);
  const size_t shown = ui->Shown.size();
  dialog.AnimateExecute();
  ASSERT_EQ(ui->Shown.size(), shown + 1);
  EXPECT_NE(ui->Shown.back().text.find("wave length"), std::string::npos);
  EXPECT_TRUE(dialog.Records().empty());
  dialog.GifWidth->SetValue(5000);
  EXPECT_LE(dialog.GifWidth->AsInteger(), kMaxGifSide);
}

TEST_F(WaveAnimationWindow, APictureOfTheWindowInTheWave) {
  dialog.resize(900, 560);
  dialog.show();
  dialog.AnimateExecute();
  ASSERT_TRUE(dialog.DataCalculated());
  for (int i = 0; i < 18; ++i) dialog.TimerTimer();  // a quarter wave on
  QApplication::processEvents();
  // The table of the position shown: a head and a row of each figure.
  ASSERT_EQ(dialog.Grid->rowCount(), 9);
  EXPECT_EQ(Cell(0, 0), "Description");
  for (int row = 1; row < 9; ++row) EXPECT_NE(Cell(row, 1), "") << Cell(row, 0);
  // Every input, unit, figure and button whole, none over another; the hull in the wave
  // whole in its frame.
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  EXPECT_EQ(test::CornersOutsideView(dialog.Viewport()), std::vector<std::string>{});
  for (QToolButton* button : {dialog.OKButton, dialog.CancelButton}) EXPECT_TRUE(button->isVisible());
  test::SavePicture(dialog, "wave_animation_dialog");
  dialog.StopAnimationExecute();
  EXPECT_FALSE(dialog.Timer->isActive());
}

}  // namespace
}  // namespace navo

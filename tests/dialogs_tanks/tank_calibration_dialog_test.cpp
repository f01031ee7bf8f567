// The sounding-tables window on the barge with a 20 × 10 × 5 box tank, driven as a user
// drives it: ticks kept with the tanks, the enabling of Calculate, the tables of a trim
// range, the sounding-pipe question only for heeled or trimmed tables, Abort, ranges too
// long to compute, and the line of a tank in error in place of its tables.
#include "dialogs/tanks/tank_calibration_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tanks/tank_table_settings.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"
#include "report/html_writer.h"
#include "report/html_entities.h"
#include "support/hostile_translation.h"
#include "tanks/compartment_errors.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

class SoundingTablesWindow : public ::testing::Test {
 protected:
  SoundingTablesWindow() {
    Box = B.Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*Box, "40", "60", "0", "10", "0", "5", csPort, 1.0f);
    Box->SetDescription("Box");
    Box->SetWeightGroupIndex(B.Ballast->WeightGroupindex());
    Box->SoundingPipe().Mode = smAuto;
    for (int32_t m = tmVolumeTable; m <= tmCalibrationNoSoundingPipe; ++m)
      Input.Modes.push_back(GetTankReportModeName(static_cast<TNavoTankReportMode>(m)));
    Input.Interval = 0.1f;
    Input.Mode = tmCalibration;
  }
  int32_t LineOf(const TNavoTank* Tank) {
    for (int32_t i = 0; i < D.Tanklist->count(); ++i)
      if (D.Tanklist->item(i)->text().toStdString() == Tank->GetPreferredDescription()) return i;
    return -1;
  }
  void TickBox() { D.Tanklist->SetChecked(LineOf(Box), true); }
  size_t PageBreaks(const TNavoReportRequest& Report) {
    return static_cast<size_t>(std::count(Report.Lines.begin(), Report.Lines.end(), HTMLPageBreak()));
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTank* Box = nullptr;
  TNavoSoundingTableInput Input;
  TNavoTankCalibrationDialog D;
};

TEST(SoundingTableOfABox, EachSoundingHoldsTwoHundredTimesItsHeight) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoTank& box = *b.Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(box, "40", "60", "0", "10", "0", "5", csPort, 1.0f);
  TNavoTankTableColumn column;
  ASSERT_TRUE(CalculateTableColumn(box, TankTableSettings(b.Ship), 0.1f, 0, 0, false, false, column));
  ASSERT_GE(column.Rows.size(), 50u);
  size_t checked = 0;
  for (const TNavoSoundingRow& row : column.Rows) {
    if (row.Sounding > 5.0f + 1e-6f || row.Sounding <= 0) continue;
    EXPECT_NEAR(row.Properties.Volume, 200.0 * row.Sounding, 1e-6 * 200.0 * row.Sounding) << row.Sounding;
    ++checked;
  }
  EXPECT_GE(checked, 49u);
}

TEST_F(SoundingTablesWindow, CalculateNeedsATickedTankAndAnIntervalAndTheTickStaysWithTheTank) {
  D.Prepare(B.Ship, Input);
  EXPECT_EQ(D.Tanklist->count(), 3);
  EXPECT_FALSE(D.Calculate->isEnabled());
  B.Ship.SetFileChanged(false);
  TickBox();
  EXPECT_TRUE(Box->UsedInSoundingTable());
  EXPECT_TRUE(B.Ship.FileChanged()) << "the tick is saved with the tank";
  EXPECT_TRUE(D.Calculate->isEnabled());
  for (double interval : {0.0, 1e-5, -4e-4}) {  // 3 decimals: the last two read 0
    D.Interval->SetValue(interval);
    D.UpdateMenu();
    EXPECT_FALSE(D.Calculate->isEnabled()) << interval;
  }
  D.Interval->SetValue(-0.1);
  D.UpdateMenu();
  EXPECT_TRUE(D.Calculate->isEnabled()) << "used by its absolute value";
  TNavoTankCalibrationDialog again;
  again.Prepare(B.Ship, Input);
  ASSERT_EQ(again.SelectedTanks(), std::vector<TNavoTank*>{Box});
  EXPECT_TRUE(again.Tanklist->Checked(2));
  again.GroupBox->setCurrentIndex(1);
  EXPECT_EQ(again.Tanklist->count(), 3) << "the ballast group holds all three";
}

TEST_F(SoundingTablesWindow, ATrimRangeOfZeroToOneInHalvesGivesThreeTablesUnderTheGeneralTitle) {
  D.Prepare(B.Ship, Input);
  TickBox();
  D.TrimEnd->SetValue(1);
  D.TrimStep->SetValue(0.5);
  D.Calculate->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), 1u);
  EXPECT_EQ(B.Dialogs.Reports[0].Title, "Sounding tables");
  EXPECT_EQ(PageBreaks(B.Dialogs.Reports[0]), 2u) << "three tables";
  EXPECT_TRUE(ui->Shown.empty()) << "an automatic pipe: no question";
}

TEST_F(SoundingTablesWindow, ThePipeQuestionComesOnlyWhenTrimmedAndNoStopsWithoutAReport) {
  Box->SoundingPipe().Mode = smManual;
  Box->SoundingPipe().Points.clear();
  D.Prepare(B.Ship, Input);
  TickBox();
  D.Calculate->trigger();
  EXPECT_TRUE(ui->Shown.empty()) << "upright and at zero trim: never asked";
  ASSERT_EQ(B.Dialogs.Reports.size(), 1u);
  D.TrimEnd->SetValue(1);
  D.TrimStep->SetValue(1);
  ui->Answers.push_back(mrNo);
  D.Calculate->trigger();
  EXPECT_EQ(ui->ShownTexts(),
            (std::vector<std::string>{"The selection contains tanks without a soundingpipe.\nDo you want to generate "
                                      "automatic soundingpipes for these tanks?",
                                      "Calculation aborted"}));
  EXPECT_EQ(B.Dialogs.Reports.size(), 1u);
  EXPECT_EQ(Box->SoundingPipe().Mode, smManual);
  ui->Answers.push_back(mrYes);
  D.Calculate->trigger();
  EXPECT_EQ(Box->SoundingPipe().Mode, smAuto);
  EXPECT_EQ(B.Dialogs.Reports.size(), 2u);
}

TEST_F(SoundingTablesWindow, AbortShowsCalculationAbortedAndNoReport) {
  D.Prepare(B.Ship, Input);
  TickBox();
  D.TrimEnd->SetValue(2);
  D.TrimStep->SetValue(0.5);
  QTimer::singleShot(0, [this] { D.Abort->trigger(); });
  D.Calculate->trigger();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Calculation aborted"});
  EXPECT_TRUE(B.Dialogs.Reports.empty());
  EXPECT_TRUE(D.OKButton->isEnabled());
}

TEST_F(SoundingTablesWindow, RangesAndTablesTooLongAreRefusedBeforeAnythingRuns) {
  D.Prepare(B.Ship, Input);
  TickBox();
  D.HeelingEnd->SetValue(1000000);
  D.HeelingStep->SetValue(1);
  D.Calculate->trigger();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown[0].text.find("heeling angles"), std::string::npos) << ui->Shown[0].text;
  D.HeelingEnd->SetValue(0);
  D.TrimEnd->SetValue(1000);
  D.TrimStep->SetValue(0.001);
  D.Calculate->trigger();
  EXPECT_EQ(ui->Shown.size(), 2u);
  D.TrimEnd->SetValue(0);
  D.Interval->SetValue(0.001);
  D.Calculate->trigger();
  ASSERT_EQ(ui->Shown.size(), 3u);
  EXPECT_NE(ui->Shown[2].text.find("rows"), std::string::npos) << ui->Shown[2].text;
  EXPECT_TRUE(B.Dialogs.Reports.empty());
}

// The tables' captions are translations and stay text in the report, for volume and for
// sounding tables.
TEST_F(SoundingTablesWindow, TheTablesWriteTranslationsAsText) {
  for (int32_t mode : {tmVolumeTable, tmCalibration}) {
    SCOPED_TRACE(mode);
    Input.Mode = mode;
    test::ExpectTranslationsStayText([&] {
      B.Dialogs.Reports.clear();
      D.Prepare(B.Ship, Input);
      TickBox();
      D.HeelingEnd->SetValue(5);
      D.HeelingStep->SetValue(5);
      D.Calculate->trigger();
      EXPECT_EQ(B.Dialogs.Reports.size(), 1u);
      return B.Dialogs.Reports.empty() ? std::vector<std::string>{} : B.Dialogs.Reports[0].Lines;
    });
  }
}

// A ticked tank in error gives no table: one line in its place names it and says why,
// for sounding and for volume tables; the tables of the tank that builds are all there.
TEST_F(SoundingTablesWindow, ATankInErrorHasALineWithItsReasonInPlaceOfItsTables) {
  TNavoTank& peak = *B.Ship.TankList().AddNewTank();
  auto* outside = tanktest::AddPlainBox(peak, "120", "130", "0", "10", "0", "5", csPort, 1.0f);
  outside->SetClipShell(true);
  peak.SetDescription("Peak & bow");
  peak.SetWeightGroupIndex(B.Ballast->WeightGroupindex());
  ASSERT_TRUE(peak.GetError());
  for (int32_t mode : {tmVolumeTable, tmCalibration}) {
    SCOPED_TRACE(mode);
    Input.Mode = mode;
    B.Dialogs.Reports.clear();
    D.Prepare(B.Ship, Input);
    TickBox();
    D.Tanklist->SetChecked(LineOf(&peak), true);
    D.TrimEnd->SetValue(1);
    D.TrimStep->SetValue(0.5);
    D.Calculate->trigger();
    ASSERT_EQ(B.Dialogs.Reports.size(), 1u);
    const std::vector<std::string>& lines = B.Dialogs.Reports[0].Lines;
    const std::string line = "<p><b>Peak &amp; bow</b>: - In error: Simple compartment: " +
                             EscapeHTML("The compartment lies outside the hull: move its aft or forward bound inside x "
                                        "0.000 \u2013 100.000.") + "</p>";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << "once, whatever the trims";
    EXPECT_EQ(PageBreaks(B.Dialogs.Reports[0]), mode == tmCalibration ? 3u : 1u) << "the box's tables";
  }
}

}  // namespace
}  // namespace navo

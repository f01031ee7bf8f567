// The sounding tables window keeps its seven numbers to the rules the model file's
// reader keeps them to: each refused value of each, typed with a decimal comma, holds OK
// back with the field and its range named, and the command refuses one the window let
// through; the model saves and opens again to the same bytes.
#include "commands/tanks/tank_commands.h"
#include "dialogs/tanks/tank_calibration_dialog.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/project_settings_rules.h"
#include "platform/ui.h"
#include "support/model_bytes.h"
#include "support/refused_values.h"
#include "support/scoped_locale.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

using S = TNavoProjectSettingsValues;

class SoundingTableDoors : public ::testing::Test {
 protected:
  SoundingTableDoors() {
    for (int32_t m = tmVolumeTable; m <= tmCalibrationNoSoundingPipe; ++m)
      Input.Modes.push_back(GetTankReportModeName(static_cast<TNavoTankReportMode>(m)));
    Input.Interval = 0.1f;
  }
  std::pair<TNavoNumInput*, float S::*> Fields(int32_t Index) {
    const std::pair<TNavoNumInput*, float S::*> fields[7] = {
        {D.Interval, &S::FTankCalibrationInterval},     {D.HeelingStart, &S::FTankCalibrationHeelStart},
        {D.HeelingEnd, &S::FTankCalibrationHeelEnd},    {D.HeelingStep, &S::FTankCalibrationHeelStep},
        {D.TrimStart, &S::FTankCalibrationStartTrim},   {D.TrimEnd, &S::FTankCalibrationEndTrim},
        {D.TrimStep, &S::FTankCalibrationTrimStep}};
    return fields[Index];
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoSoundingTableInput Input;
  TNavoTankCalibrationDialog D;
};

void Type(TNavoNumInput* Box, const std::string& Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, QString::fromStdString(Text));
}

// Failing before: 400° was taken and saved, and the file could not be opened again.
TEST_F(SoundingTableDoors, AHeelingEndAngleOf400IsRefusedByNameOnOk) {
  NAVO_IN_COMMA_LOCALE();
  D.Prepare(B.Ship, Input);
  Type(D.HeelingEnd, "400");
  D.OKButton->click();
  EXPECT_EQ(D.ModalResult(), mrNone);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0], "The sounding table heeling end angle 400 lies outside its range, from -360 to 360.");
  Type(D.HeelingEnd, "40,5");
  D.OKButton->click();
  EXPECT_EQ(D.ModalResult(), mrOk);
  EXPECT_FLOAT_EQ(D.Values().HeelingEnd, 40.5f);
}

TEST_F(SoundingTableDoors, EveryRefusedValueOfEveryFieldIsRefusedOnOk) {
  NAVO_IN_COMMA_LOCALE();
  for (int32_t i = 0; i < 7; ++i) {
    const auto [box, member] = Fields(i);
    const TNavoValueRule& rule = ProjectSettingRule(member);
    SCOPED_TRACE(rule.Field());
    for (const auto& [refused, text] : test::TypedRefusalsOf(rule)) {
      SCOPED_TRACE(text);
      ui->Shown.clear();
      D.SetModalResult(mrNone);
      D.Prepare(B.Ship, Input);
      Type(box, text);
      D.OKButton->click();
      if (D.ModalResult() == mrOk) {
        // Fewer digits went in than were typed: what the field shows keeps its rule.
        EXPECT_NE(box->text().toStdString(), text);
        EXPECT_TRUE(rule.Accepts(box->Value()));
      } else {
        ASSERT_EQ(ui->ShownTexts().size(), 1u);
        EXPECT_NE(ui->ShownTexts()[0].find(rule.Field()), std::string::npos);
        EXPECT_NE(ui->ShownTexts()[0].find(rule.RangeText()), std::string::npos);
      }
    }
  }
}

// The command refuses a number the window let through, changing nothing, and the model
// saves and opens again to the same bytes.
TEST_F(SoundingTableDoors, TheCommandRefusesWhatTheWindowLetThrough) {
  ASSERT_TRUE(test::ReadBackAsFile(B.Ship));
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  for (const double refused : test::RefusedValuesOf(ProjectSettingRule(&S::FTankCalibrationHeelEnd))) {
    SCOPED_TRACE(refused);
    ui->Shown.clear();
    TNavoSoundingTableInput answer = Input;
    answer.HeelingEnd = test::AsSingle(refused);
    B.Dialogs.SoundingTableAnswers.push_back(answer);
    EXPECT_FALSE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_TankSoundingTables());
    ASSERT_EQ(ui->ShownTexts().size(), 1u);
    EXPECT_NE(ui->ShownTexts()[0].find("sounding table heeling end angle"), std::string::npos);
    EXPECT_EQ(test::ModelBytes(B.Ship), before);
    ASSERT_TRUE(test::ReadBackAsFile(B.Ship));
    EXPECT_EQ(test::ModelBytes(B.Ship), before);
  }
}

// A refused heel typed, the user leaves by Esc in the field, by Esc elsewhere in the
// window or by Cancel: the window closes as cancelled, the typed values not kept.
TEST_F(SoundingTableDoors, EscOrCancelClosesTheWindowAlsoWithARefusedHeelTyped) {
  NAVO_IN_COMMA_LOCALE();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Esc in the refused field", [&] { QTest::keyClick(D.HeelingEnd, Qt::Key_Escape); }},
      {"Esc in the tank list", [&] { QTest::keyClick(D.Tanklist, Qt::Key_Escape); }},
      {"Cancel", [&] { D.CancelButton->click(); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    ui->Shown.clear();
    TNavoSoundingTableInput answer = Input;
    bool left = false;
    QTimer::singleShot(0, &D, [&, leave = leave] {
      Type(D.HeelingStart, "12,5");
      Type(D.HeelingEnd, "400");
      D.OKButton->click();
      left = D.isVisible() && D.ModalResult() == mrNone && !ui->ShownTexts().empty();
      leave();
      if (D.isVisible()) D.SetModalResult(mrAbort);  // it did not close: end the test's wait
    });
    EXPECT_FALSE(D.Execute(B.Ship, answer));
    EXPECT_TRUE(left) << "OK took the refused heel";
    EXPECT_EQ(D.ModalResult(), mrCancel);
    EXPECT_EQ(answer.HeelingStart, Input.HeelingStart);
    EXPECT_EQ(answer.HeelingEnd, Input.HeelingEnd);
    ASSERT_EQ(ui->ShownTexts().size(), 1u);
    EXPECT_NE(ui->ShownTexts()[0].find("heeling end angle 400 lies outside"), std::string::npos)
        << ui->ShownTexts()[0];
  }
}

}  // namespace
}  // namespace navo

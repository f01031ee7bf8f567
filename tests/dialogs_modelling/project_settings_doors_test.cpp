// Every number the model file's reader refuses in the project settings (and in the damage
// stability settings on its damage page) is refused at the project settings dialog too:
// walked from the settings' own lists, each refused value of each field the dialog shows
// is typed as a user types it, with a decimal comma, and OK. The dialog refuses it naming
// the field and its range, or the model takes a number its rule keeps; either way the
// model saves and opens again to the same bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "commands/edit.h"
#include "commands/files/settings_edit.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/project_settings_writers.h"
#include "support/refused_values.h"
#include "support/scoped_locale.h"
#include "support/settings_dialogs.h"

namespace navo {
namespace {

using TDialog = TNavoProjectSettingsDialog;

// The input of each field the dialog shows, with what makes it take typing.
std::map<int32_t, std::function<TNavoNumInput*(TDialog&)>> DialogDoors() {
  using S = TNavoProjectSettingsValues;
  const auto wave = [](TNavoNumInput* TDialog::*Box) {
    return [Box](TDialog& D) {
      D.UseWave->setChecked(true);
      return D.*Box;
    };
  };
  // A scale with room on both sides of every bound, so that none typed makes it flat.
  const auto scale = [](int32_t Index) {
    return [Index](TDialog& D) {
      D.CheckBox16->setChecked(true);
      const double limits[4] = {-10, -1, 60, 1};
      for (int32_t i = 0; i < 4; ++i) D.ScaleBox[i]->SetValue(limits[i]);
      return D.ScaleBox[Index];
    };
  };
  return {
      {ProjectSettingRule(&S::FProjectLength).FieldText, [](TDialog& D) { return D.LengthBox; }},
      {ProjectSettingRule(&S::FProjectBeam).FieldText, [](TDialog& D) { return D.BeamBox; }},
      {ProjectSettingRule(&S::FProjectDraft).FieldText, [](TDialog& D) { return D.DraftBox; }},
      {ProjectSettingRule(&S::FProjectMainframeLocation).FieldText,
       [](TDialog& D) {
         D.CheckBox2->setChecked(false);
         return D.MidShip;
       }},
      {kWaterDensityRule.FieldText, [](TDialog& D) { return D.DensityBox; }},
      {kAppendageCoefficientRule.FieldText, [](TDialog& D) { return D.AppendageBox; }},
      {ProjectSettingRule(&S::FProjectMeanShellThickness).FieldText,
       [](TDialog& D) {
         D.ShellModeBox->setCurrentIndex(0);
         return D.ShellThicknessBox;
       }},
      {ProjectSettingRule(&S::FCalculationStep).FieldText, [](TDialog& D) { return D.CalculationStepBox; }},
      {kGZMinimumAngleRule.FieldText, scale(0)},
      {kGZMinimumValueRule.FieldText, scale(1)},
      {kGZMaximumAngleRule.FieldText, scale(2)},
      {kGZMaximumValueRule.FieldText, scale(3)},
      {kWaveTopRule.FieldText, wave(&TDialog::WaveTop)},
      {kWaveLengthRule.FieldText, wave(&TDialog::WaveLength)},
      {kWaveHeightRule.FieldText, wave(&TDialog::WaveHeight)},
  };
}

// The fields other windows take, each tested with its window, and those no window types:
// the commands' way in (TakeValues) refuses them, as tests/ship shows.
const std::set<int32_t>& OtherDoors() {
  using S = TNavoProjectSettingsValues;
  static const std::set<int32_t> fields = [] {
    std::set<int32_t> names;
    for (float S::*member :
         {&S::FTankCalibrationInterval, &S::FTankCalibrationStartTrim, &S::FTankCalibrationEndTrim,
          &S::FTankCalibrationTrimStep, &S::FTankCalibrationHeelStart, &S::FTankCalibrationHeelEnd,
          &S::FTankCalibrationHeelStep,  // the sounding tables window
          &S::FMaxVCGStartDraft, &S::FMaxVCGEndDraft, &S::FMaxVCGDraftStep, &S::FMaxVCGStartTrim, &S::FMaxVCGEndTrim,
          &S::FMaxVCGTrimStep,  // the limiting VCG window
          &S::FStartDraft, &S::FEndDraft, &S::FDraftStep, &S::FTrim,  // the hydrostatics window's command
          &S::FwindsilhouetteStartDraft, &S::FwindsilhouetteEndDraft, &S::FwindsilhouetteDraftStep,
          &S::FwindsilhouettePressure,  // the wind moments window's command
          &S::FMinimumDisplacement, &S::FMaximumDisplacement, &S::FDisplIncrement,  // the cross curves' command
          &S::FVCG, &S::FMaxHoggingMoment, &S::FMaxSaggingMoment})  // setters and files only
      names.insert(ProjectSettingRule(member).FieldText);
    for (const TNavoValueRule* rule :
         {&kDisplacementRule, &kStabilityAngleRule, &kStabilityTrimRule, &kReadoutPointRule})
      names.insert(rule->FieldText);
    return names;
  }();
  return fields;
}

class ProjectSettingsDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectLength(100.0f);
    p.SetProjectBeam(20.0f);
    p.SetProjectDraft(5.0f);
    edit.SetDialogs(&scripted);
    // As a user's model: read from its file.
    ASSERT_TRUE(test::ReadBackAsFile(ship));
  }
  void TearDown() override { edit.SetDialogs(nullptr); }

  // Opens the dialog through its command, lets Type act, presses OK (unless Ok is false)
  // and, when the dialog is still open, Cancel. True when OK closed the dialog.
  bool TypeAndOk(const std::function<void(TDialog&)>& Type, bool Ok = true) {
    bool closed = false;
    scripted.SettingsAnswers.push_back([&](TNavoShip& Ship) {
      TDialog dialog;
      QTimer::singleShot(0, &dialog, [&] {
        Type(dialog);
        if (Ok) dialog.OKButton->click();
        closed = !dialog.isVisible();
        if (!closed) dialog.CancelButton->click();
      });
      return dialog.Execute(Ship, 0);
    });
    ProjectSettings_Edit(edit, 0);
    return closed;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  test::TScriptedSettingsDialogs scripted;
};

void Type(TNavoNumInput* Box, const std::string& Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, QString::fromStdString(Text));
}

// Failing before: OK took these numbers, the file was saved and could not be opened again.
TEST_F(ProjectSettingsDoors, OkRefusesTheNumbersTheFileWouldBeRefusedFor) {
  NAVO_IN_COMMA_LOCALE();
  struct TCase {
    const char* Typed;
    std::function<TNavoNumInput*(TDialog&)> Box;
    const char* Refusal;
  };
  const TCase cases[] = {
      {"1025", [](TDialog& D) { return D.DensityBox; },
       "The relative water density 1025 lies outside its range, from 0 (excluded) to 100."},
      {"0", [](TDialog& D) { return D.DensityBox; },
       "The relative water density 0 lies outside its range, from 0 (excluded) to 100."},
      {"0", [](TDialog& D) { return D.AppendageBox; },
       "The appendage coefficient 0 lies outside its range, from 0 (excluded) to 10."},
      {"2000000", [](TDialog& D) { return D.LengthBox; },
       "The design length 2000000 lies outside its range, from 0.001 to 1000000."},
      // Failing before: taken, and every hydrostatic figure became 0 without a word.
      {"0", [](TDialog& D) { return D.LengthBox; },
       "The design length 0 lies outside its range, from 0.001 to 1000000."},
      {"-60", [](TDialog& D) { return D.LengthBox; },
       "The design length -60 lies outside its range, from 0.001 to 1000000."},
      {"0", [](TDialog& D) { return D.BeamBox; }, "The design beam 0 lies outside its range, from 0.001 to 1000000."},
  };
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refusal);
    ui->Shown.clear();
    bool focused = false;
    EXPECT_FALSE(TypeAndOk([&](TDialog& D) {
      TNavoNumInput* box = c.Box(D);
      Type(box, c.Typed);
      D.OKButton->click();
      // The window's focus goes to the refused box; it holds the keyboard once the window is active.
      focused = D.focusWidget() == box;
    }));
    EXPECT_TRUE(focused);
    ASSERT_FALSE(ui->ShownTexts().empty());
    EXPECT_EQ(ui->ShownTexts().front(), c.Refusal);
    EXPECT_EQ(test::ModelBytes(ship), before);
  }
  // The comma habit of a density is taken as it stands.
  ui->Shown.clear();
  EXPECT_TRUE(TypeAndOk([](TDialog& D) { Type(D.DensityBox, "1,025"); }));
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectWaterRelativeDensity(), 1.025f);
}

// Failing before: Backspace emptied the length box and OK took it as 0; a stray letter
// over the selected draught wiped it, and OK took 0. Now the letter is refused and the
// text stays; the emptied box holds OK back, naming the field, and nothing changes.
TEST_F(ProjectSettingsDoors, AnEmptiedBoxIsRefusedAtOkAndAStrayLetterKeepsTheText) {
  NAVO_IN_COMMA_LOCALE();
  ship.ProjectSettings().SetProjectDraft(1.8f);
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  ui->Shown.clear();
  EXPECT_FALSE(TypeAndOk([](TDialog& D) {
    D.LengthBox->setFocus();
    D.LengthBox->selectAll();
    QTest::keyClick(D.LengthBox, Qt::Key_Backspace);
  }));
  EXPECT_EQ(ui->ShownTexts(), (std::vector<std::string>{"No number is typed for Length."}));
  EXPECT_EQ(test::ModelBytes(ship), before);
  // A letter over the selected draught (after Tab) is refused; then a number with a
  // decimal comma replaces the text, as meant.
  ui->Shown.clear();
  std::string kept;
  EXPECT_TRUE(TypeAndOk([&](TDialog& D) {
    D.DraftBox->setFocus(Qt::TabFocusReason);
    D.DraftBox->selectAll();
    QTest::keyClicks(D.DraftBox, "x");
    kept = D.DraftBox->text().toStdString();
  }));
  EXPECT_EQ(kept, "1.8000");
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_EQ(ship.ProjectSettings().ProjectDraft(), 1.8f);
  EXPECT_TRUE(TypeAndOk([](TDialog& D) {
    D.DraftBox->setFocus(Qt::TabFocusReason);
    D.DraftBox->selectAll();
    QTest::keyClicks(D.DraftBox, "x2,25");
  }));
  EXPECT_EQ(ship.ProjectSettings().ProjectDraft(), 2.25f);
}

TEST_F(ProjectSettingsDoors, EveryRefusedValueOfEveryFieldTypedInTheDialog) {
  NAVO_IN_COMMA_LOCALE();
  const auto doors = DialogDoors();
  std::vector<TNavoValueRule> rules;
  for (const auto& field : ProjectSettingsFields()) rules.push_back(field.Rule);
  for (const auto& field : WaveSettingsFields()) rules.push_back(field.Rule);
  int32_t typed = 0;
  for (const TNavoValueRule& rule : rules) {
    SCOPED_TRACE(rule.Field());
    const auto door = doors.find(rule.FieldText);
    if (door == doors.end()) {
      EXPECT_TRUE(OtherDoors().count(rule.FieldText)) << "a field with no door in this test";
      continue;
    }
    for (const double refused : test::RefusedValuesOf(rule)) {
      const std::string text = std::isnan(refused) ? "nan" : test::CommaText(refused);
      SCOPED_TRACE(text);
      ui->Shown.clear();
      const std::vector<uint8_t> before = test::ModelBytes(ship);
      std::string inBox;
      // No number cannot be typed at all: its letters never reach the field.
      const bool ok = !std::isnan(refused);
      const bool closed = TypeAndOk(
          [&](TDialog& D) {
            TNavoNumInput* box = door->second(D);
            Type(box, text);
            inBox = box->text().toStdString();
          },
          ok);
      if (!ok) {
        EXPECT_EQ(inBox.find_first_of("na"), std::string::npos) << inBox;
      } else if (closed) {
        // Taken: only what the field's rule keeps (the field took fewer digits), and so
        // what the file takes again.
        EXPECT_TRUE(ui->ShownTexts().empty());
        EXPECT_NE(inBox, text) << "the whole refused number went in and was taken";
      } else {
        ASSERT_FALSE(ui->ShownTexts().empty());
        EXPECT_NE(ui->ShownTexts().front().find(rule.Field()), std::string::npos) << ui->ShownTexts().front();
        EXPECT_NE(ui->ShownTexts().front().find(rule.RangeText()), std::string::npos);
        EXPECT_EQ(test::ModelBytes(ship), before);
      }
      const std::vector<uint8_t> saved = test::ModelBytes(ship);
      ASSERT_TRUE(test::ReadBackAsFile(ship));
      EXPECT_EQ(test::ModelBytes(ship), saved);
      ++typed;
    }
  }
  EXPECT_EQ(typed, 3 * static_cast<int32_t>(doors.size()));
}

TEST_F(ProjectSettingsDoors, TheProjectSettingsPagesRefuseBulkheadsAndPermeabilitiesByName) {
  NAVO_IN_COMMA_LOCALE();
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 8);
  const TNavoDamageStabilityPreferences& prefs = ship.DamageStability().Preferences();
  // Failing before: a bulkhead 2 000 000 m aft was listed, kept and saved.
  for (const double refused : test::RefusedValuesOf(kBulkheadPositionRule)) {
    if (std::isnan(refused)) continue;
    const std::string text = test::CommaText(refused);
    SCOPED_TRACE(text);
    ui->Shown.clear();
    const int before = dialog.BulkheadList->count();
    Type(dialog.BulkheadInput, text);
    dialog.AddBulkhead->click();
    if (dialog.BulkheadList->count() == before) {
      ASSERT_EQ(ui->ShownTexts().size(), 1u);
      const double typed = static_cast<double>(dialog.BulkheadInput->Value());
      EXPECT_EQ(ui->ShownTexts()[0], RefusalText(kBulkheadPositionRule, typed));
    } else {
      EXPECT_NE(dialog.BulkheadInput->text().toStdString(), text);
    }
  }
  ui->Shown.clear();
  Type(dialog.BulkheadInput, "2000000");
  dialog.AddBulkhead->click();
  EXPECT_EQ(ui->ShownTexts(),
            std::vector<std::string>{
                "The watertight bulkhead position 2000000 lies outside its range, from -1000000 to 1000000."});
  // A permeability beyond all of a space, typed in its grid.
  const float kept = prefs.GetDamagePermeability(0).Permeability;
  for (const double refused : test::RefusedValuesOf(kDamagePermeabilityRule)) {
    if (std::isnan(refused)) continue;
    ui->Shown.clear();
    test::TypeInto(*dialog.PermGrid, 2, 1, test::CommaText(refused));
    EXPECT_FLOAT_EQ(prefs.GetDamagePermeability(0).Permeability, kept);
    ASSERT_EQ(ui->ShownTexts().size(), 1u);
    EXPECT_NE(ui->ShownTexts()[0].find("damage permeability"), std::string::npos) << ui->ShownTexts()[0];
  }
  const std::vector<uint8_t> saved = test::ModelBytes(ship);
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  EXPECT_EQ(test::ModelBytes(ship), saved);
}

}  // namespace
}  // namespace navo

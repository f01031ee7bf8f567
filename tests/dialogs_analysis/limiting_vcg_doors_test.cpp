// The limiting VCG window keeps its six ranges to the rules the model file's reader keeps
// them to: each refused value of each, typed with a decimal comma, holds OK back with the
// field and its range named; the command refuses one the window let through, and the
// model saves and opens again to the same bytes.
#include "commands/analysis/analysis_commands.h"
#include "dialogs/analysis/max_vcg_dialog.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/num_input.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "ship/ship.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"
#include "support/refused_values.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

using S = TNavoProjectSettingsValues;

void Type(TNavoNumInput* Box, const std::string& Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, QString::fromStdString(Text));
}

class LimitingVCGDoors : public ::testing::Test {
 protected:
  LimitingVCGDoors() {
    test::BuildCreasedBoxBarge(ship, 100, 10, 10);
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->SetDescription("Box set");
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetRequiredGM(0.15f);
    section->Add(std::move(gm));
    ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  ~LimitingVCGDoors() override { TNavoEdit::OfShip(ship).SetDialogs(nullptr); }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(LimitingVCGDoors, EveryRefusedValueOfEveryRangeIsRefusedOnOk) {
  NAVO_IN_COMMA_LOCALE();
  TNavoMaxVCGDialog dialog;
  const std::pair<TNavoNumInput*, float S::*> fields[] = {
      {dialog.Edit1, &S::FMaxVCGStartDraft}, {dialog.Edit2, &S::FMaxVCGEndDraft}, {dialog.Edit3, &S::FMaxVCGDraftStep},
      {dialog.Edit4, &S::FMaxVCGStartTrim},  {dialog.Edit5, &S::FMaxVCGEndTrim},  {dialog.Edit6, &S::FMaxVCGTrimStep}};
  int32_t refusedOnOk = 0;
  for (const auto& [box, member] : fields) {
    const TNavoValueRule& rule = ProjectSettingRule(member);
    SCOPED_TRACE(rule.Field());
    for (const auto& [refused, text] : test::TypedRefusalsOf(rule)) {
      SCOPED_TRACE(text);
      ui->Shown.clear();
      dialog.SetModalResult(mrNone);
      // Each case starts from ranges the ship can take, so only the typed field is refused.
      TNavoAnalysisSettings start;
      start.StartDraft = 1, start.EndDraft = 2, start.DraftStep = 0.5f;
      start.StartTrim = 0, start.EndTrim = 1, start.TrimStep = 0.5f;
      dialog.Prepare(ship, start);
      Type(box, text);
      dialog.OKButton->click();
      if (dialog.ModalResult() == mrOk) {
        EXPECT_NE(box->text().toStdString(), text);
        EXPECT_TRUE(rule.Accepts(box->Value()));
        continue;
      }
      ASSERT_FALSE(ui->ShownTexts().empty());
      EXPECT_EQ(ui->ShownTexts().back(), RefusalText(rule, static_cast<double>(box->Value())));
      ++refusedOnOk;
    }
  }
  EXPECT_GT(refusedOnOk, 0);
}

// Failing before: the command stored what the window answered, and the file holding a
// range beyond any ship could not be opened again.
TEST_F(LimitingVCGDoors, TheCommandRefusesARangeBeyondAnyShip) {
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoAnalysisSettings answer;
  answer.StartDraft = 1;
  answer.EndDraft = 2e6f;
  answer.DraftStep = 1;
  answer.TrimStep = 1;
  dialogs.AnalysisAnswers.push_back(answer);
  EXPECT_FALSE(TNavoEdit::OfShip(ship).Analysis().Hydrostatics_MaxVCG());
  ASSERT_FALSE(ui->ShownTexts().empty());
  EXPECT_EQ(ui->ShownTexts().back(),
            "The limiting VCG end draught 2000000 lies outside its range, from -1000000 to 1000000.");
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  EXPECT_EQ(test::ModelBytes(ship), before);
}

}  // namespace
}  // namespace navo

// The limiting-VCG window driven as a user drives it: Start on a box with a criteria set
// shows one report; Abort (pressed while it runs) shows "Calculation aborted!" and no
// report and leaves the model file byte-identical; the refusals of requests that cannot
// run; the grain heeling window computes nothing; every silhouette named in its list and
// the window readable.
#include "dialogs/analysis/max_vcg_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>


#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "ship/ship.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "stability/weather_criterion.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

class MaxVCGWindow : public ::testing::Test {
 protected:
  MaxVCGWindow() {
    test::BuildCreasedBoxBarge(ship, 100, 10, 10);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  void AddSection(std::unique_ptr<TNavoCriterionbase> Criterion) {
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->SetDescription("Box set");
    section->Add(std::move(Criterion));
    ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
  }
  static std::unique_ptr<TNavoCriterionbase> GM015() {
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetDescription("GM 0.15");
    gm->SetRequiredGM(0.15f);
    return gm;
  }
  // Drafts Start..End by Step, one level trim.
  void Ranges(TNavoMaxVCGDialog& D, double Start, double End, double Step) {
    D.Edit1->SetValue(Start);
    D.Edit2->SetValue(End);
    D.Edit3->SetValue(Step);
    D.Edit4->SetValue(0);
    D.Edit5->SetValue(0);
    D.Edit6->SetValue(0);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const ShownMessage& m : ui->Shown) texts.push_back(m.kind == ShownMessage::Kind::MessageDialog ? m.dialog.Msg : m.text);
    return texts;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(MaxVCGWindow, StartShowsTheReportAndTheWindowChangesNothing) {
  AddSection(GM015());
  TNavoMaxVCGDialog dialog;
  dialog.Prepare(ship);
  Ranges(dialog, 6, 4, 1);  // start above end: 4, 5 and 6
  dialog.ComboBox1->setCurrentIndex(1);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  dialog.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoReportRequest& report = dialogs.Reports[0];
  EXPECT_EQ(report.Title, "Calculation of maximum allowable VCG'");
  EXPECT_EQ(report.Images.size(), 1u);
  std::string all;
  for (const std::string& l : report.Lines) all += l + "\n";
  EXPECT_NE(all.find("Starboard side"), std::string::npos);
  EXPECT_NE(all.find("<b>5.000</b>"), std::string::npos);
  EXPECT_NE(all.find("4.017"), std::string::npos);  // KM 4.1667 less 0.15 at the 5 m draft
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_FALSE(dialog.Abort->isEnabled());
  EXPECT_TRUE(dialog.OKButton->isEnabled());
}

TEST_F(MaxVCGWindow, AbortWhileRunningShowsTheMessageAndNoReport) {
  AddSection(GM015());
  TNavoMaxVCGDialog dialog;
  dialog.Prepare(ship);
  dialog.show();
  Ranges(dialog, 3, 7, 0.5);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  bool lockedWhileRunning = false;
  QTimer::singleShot(0, [&] {
    lockedWhileRunning = dialog.Calculating() && !dialog.OKButton->isEnabled() &&
                         !dialog.CancelButton->isEnabled() && !dialog.Calculate->isEnabled() &&
                         dialog.Abort->isEnabled();
    dialog.Abort->trigger();
  });
  dialog.Calculate->trigger();
  EXPECT_TRUE(lockedWhileRunning);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Calculation aborted!"});
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_TRUE(dialog.OKButton->isEnabled());
}

TEST_F(MaxVCGWindow, RequestsThatCannotRunAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    bool section, windy, silhouette;
    double start, end, step;
    std::string message;
  };
  const Case cases[] = {
      {"no criteria set", false, false, false, 4, 6, 1, "No stability criteria selected"},
      {"wind without silhouette", true, true, true, 4, 6, 1,
       "The selected stability criteria requires at least one wind silhouette: add one with Load cases > "
       "Windsilhouette..."},
      {"a million drafts", true, false, false, 0, 1000, 0.001, "Too many drafts: 1000000 (at most 1000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessUi local;
    TNavoShip box;
    test::BuildCreasedBoxBarge(box, 100, 10, 10);
    TNavoScriptedEditDialogs shown;
    TNavoEdit::OfShip(box).SetDialogs(&shown);
    if (c.section) {
      auto section = std::make_unique<TNavoCriterionSection>(nullptr);
      if (c.windy) section->Add(std::make_unique<TNavoWindMoment>(nullptr));
      else section->Add(GM015());
      box.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
    }
    if (c.silhouette) box.AddWindSilhouette()->SetDescription("Unticked");
    TNavoMaxVCGDialog dialog;
    dialog.Prepare(box);
    if (c.silhouette) {
      ASSERT_EQ(dialog.CheckListBox->Count(), 1);
      dialog.CheckListBox->SetChecked(0, false);
    }
    Ranges(dialog, c.start, c.end, c.step);
    dialog.Calculate->trigger();
    ASSERT_EQ(local->Shown.size(), 1u);
    EXPECT_EQ(local->Shown[0].dialog.Msg, c.message);
    EXPECT_EQ(local->Shown[0].dialog.DlgType, mtError);
    EXPECT_TRUE(shown.Reports.empty());
  }
}

// A new criteria set holds no criteria; given to the project, Start with the window's
// defaults says that no criterion takes part, as the load case does, and computes
// nothing: no report, no progress, the model as it was. A set whose one criterion is
// kept out of the limiting VCG is said the same.
TEST_F(MaxVCGWindow, StartOnASetWithoutCriteriaSaysSoAndComputesNothing) {
  for (const bool withCriterion : {false, true}) {
    SCOPED_TRACE(withCriterion ? "no criterion takes part" : "an empty set");
    ScopedHeadlessUi local;
    TNavoShip box;
    test::BuildCreasedBoxBarge(box, 100, 10, 10);
    TNavoScriptedEditDialogs shown;
    TNavoEdit::OfShip(box).SetDialogs(&shown);
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    if (withCriterion) {
      section->Add(GM015());
      section->Items(0)->SetIncludeInMaxVCG(false);
    }
    box.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
    TNavoMaxVCGDialog dialog;
    dialog.Prepare(box);
    const std::vector<uint8_t> before = test::ModelBytes(box);
    dialog.Calculate->trigger();
    ASSERT_EQ(local->Shown.size(), 1u);
    EXPECT_EQ(local->Shown[0].dialog.Msg, "No criterion of the set takes part in the limiting VCG.");
    EXPECT_EQ(local->Shown[0].dialog.DlgType, mtError);
    EXPECT_TRUE(shown.Reports.empty());
    EXPECT_EQ(test::ModelBytes(box), before);
    EXPECT_FALSE(dialog.Abort->isEnabled());
    EXPECT_TRUE(dialog.OKButton->isEnabled());
  }
}

TEST_F(MaxVCGWindow, TheGrainHeelingWindowComputesNothing) {
  AddSection(GM015());
  TNavoMaxGrainHeelingDialog dialog;
  dialog.Prepare(ship);
  EXPECT_EQ(dialog.Caption(), "Max. grain heeling moment");
  EXPECT_TRUE(dialog.CheckListBox->isHidden());
  EXPECT_TRUE(dialog.CheckBox1->isHidden());
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  dialog.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// Three silhouettes, the second without a description: each line of the list names its
// silhouette (the nameless one by its place), and every label, input and button of the
// window is whole, none over another. A picture is saved for looking at.
TEST_F(MaxVCGWindow, EverySilhouetteIsNamedAndTheTextsAreWholeAndApart) {
  AddSection(GM015());
  ship.AddWindSilhouette()->SetDescription("Loaded");
  ship.AddWindSilhouette();
  ship.AddWindSilhouette()->SetDescription("  ");
  TNavoMaxVCGDialog dialog;
  dialog.Prepare(ship);
  Ranges(dialog, 3, 7, 0.5);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Edit1->StoredValue(), 3.0L);
  ASSERT_EQ(dialog.CheckListBox->Count(), 3);
  EXPECT_EQ(dialog.CheckListBox->ItemText(0), "Loaded");
  EXPECT_EQ(dialog.CheckListBox->ItemText(1), "Silhouette 2");
  EXPECT_EQ(dialog.CheckListBox->ItemText(2), "Silhouette 3");
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  test::SavePicture(dialog, "limiting_vcg_dialog");
}

}  // namespace
}  // namespace navo

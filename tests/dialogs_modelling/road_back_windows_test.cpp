// The road back of the main window, on the loaded barge read from its file (tanks, load
// cases, a damage case, a marker, a wind silhouette): every window that puts the model
// back on Cancel, Undo, Redo and a step chosen in the undo history. A snapshot that cannot
// be read leaves the model byte for byte, the undo list and the changed flag as they were;
// the command says so in words that name no file, and nothing else is shown: no
// exception leaves a command.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>

#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/undo_history_dialog.h"
#include "dialogs_modelling/loaded_barge_file.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "support/main_form_actions.h"
#include "support/modal_steps.h"
#include "support/model_state.h"
#include "support/scratch_folder.h"
#include "support/spoiled_snapshots.h"

namespace navo {
namespace {

// Cancel as the user presses it: the window's Cancel button, or Escape where it has none.
void PressCancel(QDialog& Window) {
  for (QAbstractButton* button : Window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    if (button->objectName() == "CancelButton" || button->text().remove('&') == "Cancel") {
      button->click();
      return;
    }
  }
  QTest::keyClick(&Window, Qt::Key_Escape);
}

class RoadBackWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    const std::string file = folder.File("barge.nbm");
    ASSERT_TRUE(test::SaveLoadedBarge(file));
    ASSERT_TRUE(form.OpenModel(file));
    ui->Shown.clear();
  }
  TNavoShip& Ship() { return form.NavoShip(); }
  test::TModelState State() { return test::ModelState(Ship()); }
  void Trigger(const char* Action) { test::TriggerEnabled(form, Action); }
  // The texts shown from the Since-th on.
  std::vector<std::string> ShownSince(size_t Since) {
    const std::vector<std::string> texts = ui->ShownTexts();
    return {texts.begin() + static_cast<std::ptrdiff_t>(std::min(Since, texts.size())), texts.end()};
  }
  // Two steps of the user's: two layers added.
  void TwoSteps() {
    Ship().ClearUndo();
    Trigger("NewLayer");
    Trigger("NewLayer");
    ASSERT_EQ(Ship().UndoCount(), 2);
  }

  test::ScratchFolder folder{"navo_road_back"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(RoadBackWindows, CancelWithASnapshotThatCannotBeReadLeavesTheModel) {
  struct TCase {
    const char* Action;
    std::deque<int32_t> Answers;  // a default layout offered: No
  };
  // The load-case editor shows its case active with its items sorted: have them so
  // already, so that what stays after Cancel is the model as it was.
  TNavoLoadCase* departure = Ship().LoadCases().GetLoadCase(0);
  departure->SetActive(true);
  departure->SortItems();
  // The damage window opens on a chosen set of damage criteria.
  auto damageCriteria = std::make_unique<TNavoCriterionSection>(nullptr);
  damageCriteria->Add(std::make_unique<TNavoValueOfGMtAt>(nullptr));
  Ship().DamageStability().Preferences().SetCriteria(std::move(damageCriteria));
  const TCase cases[] = {
      {"EditTanks", {}},         {"ViewTankArrangement", {}}, {"EditCriticalPoints", {}},
      {"EditLoadingConditions", {}}, {"WindSilhouettes", {}}, {"DamageStability", {mrNo}},
      {"ProbDamStab", {mrNo}},   {"EditProjectSettings", {}}, {"DraftReadings", {}},
  };
  const std::vector<test::TSnapshotSpoiling>& spoilings = test::SnapshotSpoilings();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    const test::TSnapshotSpoiling& spoiling = spoilings[i % spoilings.size()];
    SCOPED_TRACE(std::string(c.Action) + ", " + spoiling.Name);
    const test::TModelState before = State();
    const size_t shown = ui->Shown.size();
    bool opened = false;
    {
      const test::TSpoiledSnapshots spoiled(form.Edit(), spoiling);
      ui->Answers = c.Answers;
      test::WithModal([&] { Trigger(c.Action); },
                      [&](QDialog* Window) {
                        opened = Window != nullptr;
                        if (Window != nullptr) PressCancel(*Window);
                      });
      ui->Answers.clear();
    }
    EXPECT_TRUE(opened);
    const test::TModelState after = State();
    EXPECT_TRUE(after.Bytes == before.Bytes);
    EXPECT_EQ(after.Steps, before.Steps);
    EXPECT_EQ(after.Position, before.Position);
    EXPECT_EQ(after.Changed, before.Changed);
    // The question a window asks on opening, then only the word that the road back failed.
    const std::vector<std::string> texts = ShownSince(shown);
    ASSERT_EQ(texts.size(), c.Answers.size() + 1) << (texts.empty() ? "" : texts.front());
    EXPECT_EQ(texts.back(), test::kNotRestoredText);
  }
}

// Undo to a spoiled step, Redo to one, and a spoiled step chosen in the history: the model,
// the list, its cursor and the Undo caption stay; the steps that can be read still work.
TEST_F(RoadBackWindows, UndoRedoAndTheHistoryOfAStepThatCannotBeRead) {
  for (const test::TSnapshotSpoiling& spoiling : test::SnapshotSpoilings()) {
    SCOPED_TRACE(spoiling.Name);
    const auto refused = [&](const std::function<void()>& Command, size_t Messages) {
      form.UpdateMenu();
      const std::string caption = form.Action("Undo")->text().toStdString();
      const test::TModelState before = State();
      const int32_t previous = Ship().PreviousUndoPosition();
      const size_t shown = ui->Shown.size();
      Command();
      const test::TModelState after = State();
      EXPECT_TRUE(after.Bytes == before.Bytes);
      EXPECT_EQ(after.Steps, before.Steps);
      EXPECT_EQ(after.Position, before.Position);
      EXPECT_EQ(Ship().PreviousUndoPosition(), previous);
      EXPECT_EQ(after.Changed, before.Changed);
      form.UpdateMenu();
      EXPECT_EQ(form.Action("Undo")->text().toStdString(), caption);
      EXPECT_EQ(ShownSince(shown), std::vector<std::string>(Messages, test::kNotRestoredText));
    };

    TwoSteps();
    test::SpoilSnapshot(Ship().GetUndoObject(1)->UndoData(), spoiling);
    refused([&] { Trigger("Undo"); }, 1);

    // Back over two steps that read, then forward onto the spoiled one.
    TwoSteps();
    Trigger("Undo");
    Trigger("Undo");
    const int32_t layers = Ship().NumberOfLayers();
    test::SpoilSnapshot(Ship().GetUndoObject(1)->UndoData(), spoiling);
    refused([&] { Trigger("Redo"); }, 1);
    EXPECT_EQ(Ship().NumberOfLayers(), layers);

    // The history: the spoiled step's preview says so, and so does choosing it.
    TwoSteps();
    test::SpoilSnapshot(Ship().GetUndoObject(0)->UndoData(), spoiling);
    refused(
        [&] {
          test::WithModal([&] { Trigger("ShowUndoHistory"); },
                          [&](QDialog* Window) {
                            auto* history = dynamic_cast<TNavoUndoHistoryDialog*>(Window);
                            ASSERT_NE(history, nullptr);
                            QListWidgetItem* first = history->UndoBox->item(0);
                            ASSERT_NE(first, nullptr);
                            history->UndoBox->setCurrentItem(first);
                            QTest::mouseClick(history->UndoBox->viewport(), Qt::LeftButton, {},
                                              history->UndoBox->visualItemRect(first).center());
                            history->SpeedButton1->click();
                          });
        },
        2);
  }
  // Steps that read still go back and forth.
  TwoSteps();
  const test::TModelState newest = State();
  Trigger("Undo");
  EXPECT_FALSE(State().Bytes == newest.Bytes);
  Trigger("Redo");
  EXPECT_TRUE(State().Bytes == newest.Bytes);
}

}  // namespace
}  // namespace navo

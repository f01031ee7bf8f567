// The windows opened from inside the loading windows, driven from the main window on a
// barge model read from its file: the load-case editor's Export and Import through their
// file dialogs and its deadweight check of the active case, and "Grain particulars"
// following the tanks of dry-cargo groups as the model is read and the tank editor adds
// a tank or moves one to another group. Each Cancel leaves the model's bytes, undo list
// and changed flag as they were; each OK is one undo step that Undo takes back to the
// very bytes. Models without tanks, without a load case, with a tank in error or with a
// reading that is no number give a disabled action or a message, never a number that
// is none on screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "commands/tanks/tank_commands.h"
#include "controls/string_grid.h"
#include "dialogs/loading/deadweight_check_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs_modelling/loaded_barge_file.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/draft_mark.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "dialogs/report/report_viewer.h"
#include "ship/ship.h"
#include "support/grid_input.h"
#include "support/model_state.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Runs Steps on the modal window of type W once it shows; Shown tells that it did.
template <class W>
void OnModal(std::function<void(W&)> Steps, bool& Shown) {
  Shown = false;
  QTimer::singleShot(0, [Steps, &Shown] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    Shown = true;
    Steps(*window);
  });
}

// Every text a grid shows, to look for numbers that are none.
std::string GridTexts(TNavoStringGrid& Grid) {
  std::string texts;
  for (int32_t row = 0; row < Grid.RowCount(); ++row)
    for (int32_t col = 0; col < Grid.ColCount(); ++col) texts += test::Cell(Grid, col, row) + "|";
  return texts;
}

bool ShowsNaN(const std::string& Texts) {
  std::string lower = Texts;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

class LoadingOpeners : public ::testing::Test {
 protected:
  // Opens the barge's file.
  void Open(const test::TLoadedBargeOptions& Options = {}) {
    const std::string file = folder.File("barge.nbm");
    ASSERT_TRUE(test::SaveLoadedBarge(file, Options));
    ASSERT_TRUE(form.OpenModel(file)) << (ui->ShownTexts().empty() ? "" : ui->ShownTexts().back());
    ui->Shown.clear();
  }
  TNavoShip& Ship() { return form.NavoShip(); }
  test::TModelState State() { return test::ModelState(Ship()); }
  TNavoWeightGroup* Group(const std::string& Name) {
    for (int32_t i = 0; i < Ship().NumberOfWeightGroups(); ++i)
      if (Ship().GetWeightGroup(i)->Description() == Name) return Ship().GetWeightGroup(i);
    return nullptr;
  }
  TNavoTank* Tank(const std::string& Name) {
    for (int32_t i = 0; i < Ship().TankList().NumberOfTanks(); ++i)
      if (Ship().TankList().Tank(i)->GetDescription() == Name) return Ship().TankList().Tank(i);
    return nullptr;
  }
  // The kinds of the file dialogs shown since the last call.
  std::vector<ShownMessage::Kind> FileDialogs() {
    std::vector<ShownMessage::Kind> kinds;
    for (const ShownMessage& m : ui->Shown)
      if (m.kind == ShownMessage::Kind::OpenFileDialog || m.kind == ShownMessage::Kind::SaveFileDialog)
        kinds.push_back(m.kind);
    ui->Shown.clear();
    return kinds;
  }
  // Runs the load-case editor from its menu action; Steps act in it.
  void InEditor(const std::function<void(TNavoLoadCasesDialog&)>& Steps) {
    bool shown = false;
    OnModal<TNavoLoadCasesDialog>(Steps, shown);
    form.Action("EditLoadingConditions")->trigger();
    EXPECT_TRUE(shown);
  }
  // Equal readings of Draft at both marks, both sides.
  static void Level(TNavoDeadweightCheckDialog& D, const char* Draft) {
    for (int32_t row : {1, 2})
      for (int32_t col : {2, 3}) test::TypeInto(*D.DraftGrid, col, row, Draft);
  }

  ScopedHeadlessUi ui;
  test::ScratchFolder folder{"navo_loading_openers"};
  TMainForm form;
};

TEST_F(LoadingOpeners, TheEditorsExportAndImportGoThroughTheirFileDialogs) {
  Open();
  const test::TModelState before = State();
  const std::string chosen = folder.File("cases.lc");
  InEditor([&](TNavoLoadCasesDialog& E) {
    ASSERT_TRUE(E.Action("ExportLoadCase")->isEnabled());
    ASSERT_TRUE(E.Action("ImportLoadCase")->isEnabled());
    // Both dialogs cancelled: nothing written, nothing read.
    ui->FileAnswers = {std::nullopt, std::nullopt};
    E.Action("ExportLoadCase")->trigger();
    E.Action("ImportLoadCase")->trigger();
    EXPECT_EQ(FileDialogs(),
              (std::vector<ShownMessage::Kind>{ShownMessage::Kind::SaveFileDialog, ShownMessage::Kind::OpenFileDialog}));
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(E.LoadcaseBox->count(), 1);
    // Written and read back, then the editor cancelled.
    ui->FileAnswers = {chosen, chosen};
    E.Action("ExportLoadCase")->trigger();
    E.Action("ImportLoadCase")->trigger();
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(E.LoadcaseBox->count(), 2);
    E.CancelButton->click();
  });
  EXPECT_TRUE(State() == before);

  InEditor([&](TNavoLoadCasesDialog& E) {
    ui->FileAnswers = {chosen};
    E.Action("ImportLoadCase")->trigger();
    ASSERT_EQ(E.LoadcaseBox->count(), 2);
    EXPECT_EQ(E.LoadcaseBox->itemText(1), "Departure");
    E.OKButton->click();
  });
  EXPECT_EQ(Ship().LoadCases().NumberOfLoadCases(), 2);
  EXPECT_EQ(Ship().UndoCount(), before.Steps + 1);
  ASSERT_TRUE(form.Action("Undo")->isEnabled());
  form.Action("Undo")->trigger();
  EXPECT_TRUE(test::ModelData(Ship()) == before.Bytes);
}

TEST_F(LoadingOpeners, TheEditorChecksTheDeadweightOfItsActiveCase) {
  Open();
  const test::TModelState before = State();
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    InEditor([&](TNavoLoadCasesDialog& E) {
      ASSERT_TRUE(E.Action("DeadweightCheck")->isEnabled());
      const float weight = E.ActiveLoadcase()->Weight();
      const int32_t items = E.ActiveLoadcase()->Count();
      bool shown = false;
      OnModal<TNavoDeadweightCheckDialog>(
          [&](TNavoDeadweightCheckDialog& D) {
            Level(D, "4,1");
            ASSERT_TRUE(D.AddDeadload->isEnabled());
            D.AddDeadload->trigger();
            (ok ? D.OKButton : D.CancelButton)->click();
          },
          shown);
      E.Action("DeadweightCheck")->trigger();
      EXPECT_TRUE(shown);
      // The editor shows the case as the check left it: with the dead load, or as before.
      TNavoLoadCase* lc = E.ActiveLoadcase();
      ASSERT_NE(lc, nullptr);
      EXPECT_EQ(lc->Count(), items + (ok ? 1 : 0));
      EXPECT_NEAR(lc->Weight(), ok ? 8405 : weight, 0.5);
      EXPECT_EQ(E.LoadcaseBox->count(), 1);
      (ok ? E.OKButton : E.CancelButton)->click();
    });
    if (!ok) {
      EXPECT_TRUE(State() == before);
    }
  }
  EXPECT_EQ(Ship().UndoCount(), before.Steps + 1);
  EXPECT_NEAR(Ship().LoadCases().GetLoadCase(0)->Weight(), 8405, 0.5);
  form.Action("Undo")->trigger();
  EXPECT_TRUE(test::ModelData(Ship()) == before.Bytes);
}

TEST_F(LoadingOpeners, GrainParticularsFollowTheTanksOfDryCargoGroups) {
  Open();
  // Read from the file, the hold is a member of its dry-cargo group.
  ASSERT_NE(Group("Holds"), nullptr);
  EXPECT_EQ(Group("Holds")->NumberOfTanks(), 1);
  EXPECT_EQ(Group("Ballast")->NumberOfTanks(), 2);
  ASSERT_TRUE(form.Action("GrainParticulars")->isEnabled());
  const test::TModelState before = State();
  bool shown = false;
  OnModal<TNavoReportViewer>([](TNavoReportViewer& V) { V.close(); }, shown);
  form.Action("GrainParticulars")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(State() == before);

  // The hold moved to the ballast group in the tank editor: no dry-cargo group holds a
  // tank; cancelled, the move is not made.
  for (bool ok : {false, true}) {
    OnModal<TNavoTankEditDialog>(
        [&](TNavoTankEditDialog& T) {
          ASSERT_TRUE(T.CanDrop(Tank("Hold 1"), Group("Ballast")));
          T.Drop(Tank("Hold 1"), Group("Ballast"));
          EXPECT_EQ(Group("Holds")->NumberOfTanks(), 0);
          (ok ? T.OKButton : T.CancelButton)->click();
        },
        shown);
    form.Edit().Tanks().Tank_Edit();  // what the main window's EditTanks runs
    EXPECT_TRUE(shown);
    EXPECT_EQ(Group("Holds")->NumberOfTanks(), ok ? 0 : 1);
    EXPECT_EQ(Group("Ballast")->NumberOfTanks(), ok ? 3 : 2);
    EXPECT_EQ(form.Action("GrainParticulars")->isEnabled(), !ok);
    if (!ok) {
      EXPECT_TRUE(State() == before);
    }
  }
  EXPECT_EQ(Ship().UndoCount(), before.Steps + 1);
  form.Action("Undo")->trigger();
  EXPECT_TRUE(test::ModelData(Ship()) == before.Bytes);
  EXPECT_EQ(Group("Holds")->NumberOfTanks(), 1);
  EXPECT_TRUE(form.Action("GrainParticulars")->isEnabled());

  // A new tank made in the holds' group joins it.
  OnModal<TNavoTankEditDialog>(
      [&](TNavoTankEditDialog& T) {
        T.SetActiveItem(Group("Holds"));
        T.NewTank->trigger();
        EXPECT_EQ(Group("Holds")->NumberOfTanks(), 2);
        T.OKButton->click();
      },
      shown);
  form.Edit().Tanks().Tank_Edit();
  EXPECT_TRUE(shown);
  EXPECT_EQ(Group("Holds")->NumberOfTanks(), 2);
  EXPECT_TRUE(form.Action("GrainParticulars")->isEnabled());
}

TEST_F(LoadingOpeners, BadModelsGiveADisabledActionOrAMessageAndStayAsTheyWere) {
  struct TCase {
    const char* Name;
    test::TLoadedBargeOptions Options;
  };
  // A file with a draft-mark reading that is no number is refused as it is read, so no
  // window meets such a model.
  TCase cases[3] = {{"no tanks", {}}, {"no load case", {}}, {"a tank in error", {}}};
  cases[0].Options.Tanks = false;
  cases[1].Options.LoadCase = false;
  cases[2].Options.TankInError = true;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(c.Options);
    const test::TModelState before = State();
    EXPECT_EQ(form.Action("GrainParticulars")->isEnabled(), c.Options.Tanks);
    if (form.Action("GrainParticulars")->isEnabled()) {
      bool shown = false;
      OnModal<TNavoReportViewer>([](TNavoReportViewer& V) { V.close(); }, shown);
      form.Action("GrainParticulars")->trigger();
      EXPECT_TRUE(shown);
    }
    InEditor([&](TNavoLoadCasesDialog& E) {
      EXPECT_EQ(E.Action("DeadweightCheck")->isEnabled(), c.Options.LoadCase);
      EXPECT_EQ(E.Action("ExportLoadCase")->isEnabled(), c.Options.LoadCase);
      EXPECT_TRUE(E.Action("ImportLoadCase")->isEnabled());
      // A disabled action does nothing when triggered all the same.
      ui->FileAnswers = {std::nullopt, std::nullopt};
      E.Action("ExportLoadCase")->trigger();
      E.Action("ImportLoadCase")->trigger();
      EXPECT_EQ(FileDialogs().size(), c.Options.LoadCase ? 2u : 1u);
      if (E.Action("DeadweightCheck")->isEnabled()) {
        bool shown = false;
        OnModal<TNavoDeadweightCheckDialog>(
            [&](TNavoDeadweightCheckDialog& D) {
              EXPECT_FALSE(ShowsNaN(GridTexts(*D.DraftGrid))) << GridTexts(*D.DraftGrid);
              Level(D, "4.1");
              for (TNavoStringGrid* grid : {D.DraftGrid, D.HydrostaticsGrid, D.WeightTotalsGrid})
                EXPECT_FALSE(ShowsNaN(GridTexts(*grid))) << GridTexts(*grid);
              // The tank page of each group offered.
              EXPECT_EQ(D.GroupButtons.size(), c.Options.Tanks ? 1u : 0u);
              for (QAction* group : D.GroupButtons) {
                group->trigger();
                EXPECT_FALSE(ShowsNaN(GridTexts(*D.TankGrid))) << GridTexts(*D.TankGrid);
              }
              D.CancelButton->click();
            },
            shown);
        E.Action("DeadweightCheck")->trigger();
        EXPECT_TRUE(shown);
      }
      E.CancelButton->click();
    });
    EXPECT_TRUE(State() == before);
  }
}

}  // namespace
}  // namespace navo

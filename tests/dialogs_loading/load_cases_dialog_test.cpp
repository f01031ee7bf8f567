// The load-case editor driven as a user drives it on the box barge: a new case with all
// tanks, fill limits, typed numbers under a decimal comma and bad text, the middle-third
// colours, collapsing and copy and paste, a solve with its figures, verdicts and
// suggestion, and OK, Cancel and Undo through the command.
#include "commands/loading/loading_commands.h"
#include "dialogs/loading/load_cases_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "controls/string_grid.h"
#include "dialogs/loading/load_case_item_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "stability/weather_criterion.h"
#include "geometry/formatting.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

class LoadCasesEditor : public ::testing::Test {
 protected:
  // A new case made in the editor, every tank added.
  TNavoLoadCase* NewCaseWithTanks() {
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    D.Action("AddUnusedTanks")->trigger();
    return lc;
  }
  int32_t RowOfTank(TNavoLoadCase& Case, const TNavoTank* Tank) {
    for (int32_t i = 0; i < Case.Count(); ++i)
      if (Case.GetItem(i)->HasSource(Tank)) return D.RowOf(Case.GetItem(i));
    return -1;
  }
  // A new case of one fixed weight (6200 t at x 50, z 6) judged by the project's first
  // criteria set, shown in the editor at a size that holds its pages.
  TNavoLoadCase* NewJudgedCaseShown() {
    D.Prepare(B.Ship);
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    B.Fixed(*lc, 6200, {50, 0, 6});
    lc->SetDefaultCriteria(0);
    D.UpdateActiveLoadcase();
    D.resize(1200, 800);
    D.show();
    return lc;
  }
  void AddCriteria(float RequiredGM) { B.AddCriteria(RequiredGM); }
  std::string LastMessage() {
    const std::vector<std::string> texts = ui->ShownTexts();
    return texts.empty() ? "" : texts.back();
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
};

TEST_F(LoadCasesEditor, WithoutCasesOnlyNewIsOpenAndANewCaseTakesAllTanks) {
  D.Prepare(B.Ship);
  EXPECT_EQ(D.Grid->RowCount(), 1) << "header only";
  EXPECT_EQ(D.Edit1->text(), "");
  for (const char* name : {"DeleteLoadCase", "SolveLoadCase", "CopyLoadCase", "LockLoadcase", "AddUnusedTanks",
                           "OrderLoadCases", "LockAll", "UnlockAll", "ShowReport", "GeneralArrangement",
                           "ExportLoadCase", "DeadweightCheck"})
    EXPECT_FALSE(D.Action(name)->isEnabled()) << name;
  EXPECT_TRUE(D.Action("NewLoadcase")->isEnabled());
  EXPECT_TRUE(D.Action("ImportLoadCase")->isEnabled());
  EXPECT_TRUE(D.Action("EditWeightGroups")->isEnabled());

  TNavoLoadCase* lc = NewCaseWithTanks();
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(D.LoadcaseBox->count(), 1);
  // Light ship, then Miscellaneous and Cargo (empty) and Ballast with its two tanks.
  ASSERT_EQ(D.Grid->RowCount(), 7);
  EXPECT_EQ(Cell(*D.Grid, 5, 1), "2000.000");
  EXPECT_EQ(Cell(*D.Grid, 1, 3), "Cargo") << "no marker without items";
  EXPECT_EQ(Cell(*D.Grid, 1, 4), "[-] Ballast");
  EXPECT_EQ(Cell(*D.Grid, 2, 5), GetLoadCaseItemTypeName(ltTank));
  EXPECT_EQ(Cell(*D.Grid, 1, 6), "Tank 2");
  D.Action("AddUnusedTanks")->trigger();
  EXPECT_EQ(D.Grid->RowCount(), 7) << "a second time adds nothing";
  EXPECT_TRUE(D.Action("ExportLoadCase")->isEnabled());
  // The deadweight check fits a waterline through the readings of two marks at least.
  EXPECT_FALSE(D.Action("DeadweightCheck")->isEnabled());
  B.AddDraftMark(10);
  D.UpdateMenu();
  EXPECT_FALSE(D.Action("DeadweightCheck")->isEnabled());
  B.AddDraftMark(90);
  D.UpdateMenu();
  EXPECT_TRUE(D.Action("DeadweightCheck")->isEnabled());
  D.Finish();
}

TEST_F(LoadCasesEditor, FillAndWeightAreHeldToTheTanksCapacity) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCaseWithTanks();
  const int32_t row = RowOfTank(*lc, B.CentreTank);
  ASSERT_GT(row, 0);
  const float capacity = 20 * 10 * 10 * test::kBargeRho;
  TypeInto(*D.Grid, 4, row, "100");
  EXPECT_NEAR(D.ActiveLoadItem()->Weight(), capacity, 0.05);
  EXPECT_EQ(Cell(*D.Grid, 4, row), "100.00");
  // Above full and below nothing are refused with the item's word, not cut without one.
  ui->Shown.clear();
  TypeInto(*D.Grid, 4, row, "150");
  TypeInto(*D.Grid, 4, row, "-5");
  EXPECT_NEAR(D.ActiveLoadItem()->Weight(), capacity, 0.05);
  EXPECT_EQ(Cell(*D.Grid, 4, row), "100.00");
  EXPECT_EQ(ui->ShownTexts(),
            (std::vector<std::string>{"The fill percentage 150 lies outside its range, from 0 to 100.",
                                      "The fill percentage -5 lies outside its range, from 0 to 100."}));
  TypeInto(*D.Grid, 5, row, "0");
  EXPECT_EQ(D.ActiveLoadItem()->Weight(), 0.0f);
  TypeInto(*D.Grid, 5, row, "99999");
  EXPECT_NEAR(D.ActiveLoadItem()->Weight(), capacity, 0.05) << "a weight above capacity gives the capacity";
  TypeInto(*D.Grid, 5, row, "-3");
  EXPECT_NEAR(D.ActiveLoadItem()->Weight(), capacity, 0.05);
  EXPECT_EQ(ui->ShownTexts().back(), "The tank content -3 lies outside its range, from 0 to 1000000000000000.");
  D.Finish();
}

// A keyboard user reaches every cell of a tank's row with Tab: the type's and the free
// surface's drop-downs too, whose list Enter opens.
TEST_F(LoadCasesEditor, TabReachesTheDropDownsOfATanksRow) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCaseWithTanks();
  const int32_t row = RowOfTank(*lc, B.CentreTank);
  ASSERT_GT(row, 0);
  D.Grid->FocusCell(ColumnIndex(TLoadCaseItemCol::Description), row);
  D.Grid->setFocus();
  std::vector<int32_t> reached;
  for (int i = 0; i < D.Grid->ColCount() && D.Grid->Row() == row; ++i) {
    test::TypeKeys(*D.Grid, "\t");
    if (D.Grid->Row() == row) reached.push_back(D.Grid->Col());
  }
  for (const TLoadCaseItemCol col : {TLoadCaseItemCol::Type, TLoadCaseItemCol::FreeSurfaceMoment})
    EXPECT_NE(std::find(reached.begin(), reached.end(), ColumnIndex(col)), reached.end())
        << "column " << ColumnIndex(col) << " among " << ::testing::PrintToString(reached);
  D.Grid->FocusCell(ColumnIndex(TLoadCaseItemCol::Type), row);
  test::TypeKeys(*D.Grid, "\n");
  EXPECT_FALSE(D.Grid->ComboBox()->isHidden()) << "Enter opens the type's list";
  D.Grid->HideDropDown();
  D.Finish();
}

TEST_F(LoadCasesEditor, ADecimalCommaUnderGermanLocaleAndBadTextKeepingTheValue) {
  NAVO_IN_COMMA_LOCALE();
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = D.ActiveLoadcase();
  TNavoLoadCaseItem* item = B.Fixed(*lc, 10, {50, 0, 3});
  D.UpdateActiveLoadcase();
  const int32_t row = D.RowOf(item);
  ASSERT_GT(row, 0);
  TypeInto(*D.Grid, 5, row, "12,5");
  EXPECT_EQ(item->Weight(), 12.5f);
  EXPECT_EQ(Cell(*D.Grid, 5, row), "12.500");
  for (const char* bad : {"nan", "1e40", "abc", "inf"}) {
    ui->Shown.clear();
    TypeInto(*D.Grid, 5, row, bad);
    EXPECT_EQ(item->Weight(), 12.5f) << bad;
    // A number out of range is named with its range; what is no number is invalid.
    EXPECT_EQ(LastMessage(), std::string(bad) == "1e40"
                                 ? "The weight 1e+40 lies outside its range, from -1000000000000000 to 1000000000000000."
                                 : "Invalid value")
        << bad;
  }
  D.Finish();
}

TEST_F(LoadCasesEditor, BoundariesOutsideTheMiddleThirdShowLightRed) {
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCaseItem* item = B.Fixed(*D.ActiveLoadcase(), 10, {50, 0, 3});
  D.UpdateActiveLoadcase();
  const int32_t row = D.RowOf(item);
  struct Case {
    float Aft, Forward;
    bool Red;
  };
  for (const Case& c : {Case{0, 60, true}, Case{40, 60, false}, Case{0, 100, false}}) {
    item->SetAftBoundary(c.Aft);
    item->SetForwardBoundary(c.Forward);
    for (int32_t col : {10, 11})
      EXPECT_EQ(test::CellQuery(*D.Grid, col, row).CellColor == RGBColor(255, 150, 150), c.Red)
          << c.Aft << ".." << c.Forward;
  }
  item->SetWeight(0);
  item->SetAftBoundary(0);
  item->SetForwardBoundary(60);
  EXPECT_NE(test::CellQuery(*D.Grid, 10, row).CellColor, RGBColor(255, 150, 150)) << "no weight: never red";
  D.Finish();
}

TEST_F(LoadCasesEditor, CollapsingAGroupAndPastingAFixedItemWithinItsGroup) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCaseWithTanks();
  TNavoLoadCaseItem* a = B.Fixed(*lc, 10, {20, 1, 3});
  TNavoLoadCaseItem* b = B.Fixed(*lc, 30, {70, -1, 4});
  D.UpdateActiveLoadcase();
  const int32_t ballastRow = D.RowOf(B.Ballast);
  D.ToggleCollapsed(B.Ballast);
  EXPECT_EQ(Cell(*D.Grid, 1, ballastRow), "[+] Ballast");
  EXPECT_EQ(D.Grid->RowCount(), ballastRow + 1) << "its item rows are hidden";
  EXPECT_EQ(RowOfTank(*lc, B.CentreTank), -1);
  D.ToggleCollapsed(B.Cargo);
  D.ToggleCollapsed(B.Cargo);
  D.ToggleCollapsed(B.Ballast);
  EXPECT_EQ(D.Grid->RowCount(), 9);

  // Copy a tank: pasting does nothing; copy a fixed item and paste it into its neighbour.
  const int32_t tankRow = RowOfTank(*lc, B.CentreTank);
  D.Grid->OnCtrlC(D.Grid, 1, tankRow);
  D.Grid->OnCtrlV(D.Grid, 1, D.RowOf(b));
  EXPECT_EQ(b->Weight(), 30.0f);
  D.Grid->OnCtrlC(D.Grid, 1, D.RowOf(a));
  D.Grid->OnCtrlV(D.Grid, 1, tankRow);
  EXPECT_TRUE(lc->GetItem(lc->IndexOfItem(a))->LoadItemType() == ltFixed);
  EXPECT_EQ(D.RowOf(a) > 0, true);
  D.Grid->OnCtrlV(D.Grid, 1, D.RowOf(b));
  EXPECT_EQ(b->Weight(), 10.0f);
  EXPECT_EQ(b->UprightCOG().X, 20.0f);
  // Deleting the copied item forgets it; the light-ship row cannot be deleted.
  bool allow = true;
  D.Grid->OnAllowDeleteEvent(D.Grid, 1, 1, allow);
  EXPECT_FALSE(allow);
  EXPECT_EQ(LastMessage(), "The lightship item can not be deleted!");
  D.Finish();
}

TEST_F(LoadCasesEditor, SolvedCaseShowsItsFiguresTheCurveAndTheVerdicts) {
  AddCriteria(0.15f);
  TNavoLoadCase* lc = NewJudgedCaseShown();
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 1, 0), "-") << "unsolved";
  D.PageControl->setCurrentIndex(1);
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->Solved());
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 1, 0), "4.000");
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 1, 2), "4.000");
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 4, 0), "10.333");
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 4, 1), "4.333");
  EXPECT_EQ(Cell(*D.Totals, 1, 3), "8200.00") << "the ship's weight decimals";
  // Wall-sided: GZ = sin φ (GM + ½ BM tan² φ) while the deck edge stays dry (21.8°).
  const double gm = 10.333333 - 6, bm = test::kBargeB * test::kBargeB / (12 * 4.0);
  int32_t checked = 0;
  for (int32_t r = 2; r < D.SolveGrid->RowCount(); ++r) {
    const double phi = std::fabs(std::stod(Cell(*D.SolveGrid, 0, r))) * M_PI / 180;
    if (phi > 21.8 * M_PI / 180) continue;
    const double expected = std::sin(phi) * (gm + 0.5 * bm * std::tan(phi) * std::tan(phi));
    EXPECT_NEAR(std::stod(Cell(*D.SolveGrid, 4, r)), expected, 0.003) << Cell(*D.SolveGrid, 0, r);
    ++checked;
  }
  EXPECT_GE(checked, 3);
  EXPECT_EQ(Cell(*D.CriteriaGrid, 0, 0), "Box set");
  EXPECT_EQ(Cell(*D.CriteriaGrid, 0, 1), "   1. GM");
  EXPECT_EQ(Cell(*D.CriteriaGrid, 1, 1), "YES");
  EXPECT_EQ(test::CellQuery(*D.CriteriaGrid, 1, 1).CellColor, RGBColor(0, 255, 0));
  EXPECT_FALSE(D.Image1->pixmap().isNull()) << "the GZ picture";
  EXPECT_TRUE(D.Action("ShowReport")->isEnabled());
  D.Finish();
}

// A set whose weather criterion gives no limit (the model has no wind silhouette): the
// GM criterion alone would allow KM - 0.15 = 10.183, but the set is met only where both
// are, so Max VCG' is a dash and the line under the figures names the weather criterion.
TEST_F(LoadCasesEditor, MaxVCGIsADashNamingTheCriterionThatGivesNoLimit) {
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetDescription("GM");
  gm->SetRequiredGM(0.15f);
  auto weather = std::make_unique<TNavoWindMoment>(nullptr);
  weather->SetDescription("Weather");
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Set with weather");
  section->Add(std::move(gm));
  section->Add(std::move(weather));
  B.Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
  TNavoLoadCase* lc = NewJudgedCaseShown();
  EXPECT_FALSE(D.MaxVCGLabel->isVisible()) << "unsolved";
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->Solved());
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 4, 0), "10.333");
  EXPECT_EQ(Cell(*D.NavoStringGrid1, 4, 4), "-");
  EXPECT_TRUE(D.MaxVCGLabel->isVisible());
  const std::string why = D.MaxVCGLabel->text().toStdString();
  EXPECT_EQ(why.rfind("Max VCG': The set gives no limiting VCG", 0), 0u) << why;
  EXPECT_NE(why.find("these criteria give no limit: Weather ("), std::string::npos) << why;
  EXPECT_EQ(why.find("10.18"), std::string::npos) << why;
  // The equilibrium keeps its rows in view with the line under it.
  QApplication::processEvents();
  EXPECT_GE(D.NavoStringGrid1->viewport()->height(), 5 * D.NavoStringGrid1->RowHeights(0));
  ASSERT_TRUE(D.grab().save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_max_vcg_dash.png")));
  // At the size the editor opens at on a screen 1280 wide, the long line wraps under the
  // equilibrium and the totals beside it keep every column in sight.
  {
    const TNavoLoadCasesDialog fresh;
    D.resize(fresh.OpeningSize(QSize(1280, 770)));
  }
  QApplication::processEvents();
  EXPECT_FALSE(D.Totals->horizontalScrollBar()->isVisible());
  EXPECT_LE(D.MaxVCGLabel->width(), D.NavoStringGrid1->width());
  ASSERT_TRUE(D.grab().save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_max_vcg_dash_1280.png")));
  D.Finish();
}

TEST_F(LoadCasesEditor, TheSuggestionForAListingCaseBringsItUpright) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCaseWithTanks();
  B.Fixed(*lc, 6000, {50, -0.3f, 6});
  D.UpdateActiveLoadcase();
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->EquilibriumFound());
  EXPECT_GT(std::fabs(lc->Solution().AngleOfHeel), 0.1f);
  const int32_t row = RowOfTank(*lc, B.WingTank);
  D.Grid->FocusCell(5, row);
  D.ShowSuggestion();
  const std::string value = D.Suggestiongrid->Cells(1, 1);
  ASSERT_NE(value, "-");
  EXPECT_EQ(D.Suggestiongrid->Cells(2, 1).front(), '+');
  TypeInto(*D.Grid, 5, row, value);
  D.Action("SolveLoadCase")->trigger();
  EXPECT_NEAR(lc->Solution().AngleOfHeel, 0.0f, 0.05f);
  D.Finish();
}

TEST_F(LoadCasesEditor, TheSolveEventIsTheEditorsOnlyWhileItIsOpen) {
  int32_t calls = 0;
  B.Ship.LoadCases().OnSolveLoadcase = [&](TNavoLoadCase*, bool) { ++calls; };
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  EXPECT_EQ(calls, 0);
  D.Finish();
  ASSERT_TRUE(B.Ship.LoadCases().OnSolveLoadcase);
  B.Ship.LoadCases().OnSolveLoadcase(nullptr, true);
  EXPECT_EQ(calls, 1) << "the previous handler is back";
}

TEST_F(LoadCasesEditor, CancelLeavesTheModelAsItWasAndOkIsOneUndoStep) {
  AddCriteria(0.15f);  // the editor asks for a criteria set
  TNavoEdit& edit = TNavoEdit::OfShip(B.Ship);
  const auto drive = [this](bool Ok) {
    return [this, Ok](TNavoShip& Ship) {
      TNavoLoadCasesDialog editor;
      editor.Prepare(Ship);
      editor.Action("NewLoadcase")->trigger();
      editor.Action("AddUnusedTanks")->trigger();
      TypeInto(*editor.Grid, 5, editor.RowOf(editor.ActiveLoadcase()->GetItem(1)), "100");
      editor.Action("NewLoadcase")->trigger();
      editor.Action("OrderLoadCases")->trigger();  // the order dialog inside takes no step
      editor.Finish();
      return Ok;
    };
  };
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  B.Dialogs.ModelDialogAnswers.push_back(drive(false));
  EXPECT_FALSE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);

  B.Dialogs.ModelDialogAnswers.push_back(drive(true));
  EXPECT_TRUE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(B.Ship.LoadCases().NumberOfLoadCases(), 2);
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  edit.Undo();
  EXPECT_EQ(B.Ship.LoadCases().NumberOfLoadCases(), 0);
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
}

// The coaster's departure as the editor opens on a screen 1280 wide: a long reason for
// the dash of Max VCG' wraps under the equilibrium and takes no room from the totals.
TEST(LoadCasesEditorOnTheCoaster, ALongMaxVCGReasonLeavesTheTotalsTheirColumns) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  ASSERT_TRUE(test::BuildCoaster(ship, dialogs));
  TNavoLoadCasesDialog editor;
  editor.Prepare(ship);
  editor.resize(editor.OpeningSize(QSize(1280, 770)));
  editor.show();
  editor.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(editor.ActiveLoadcase()->Solved());
  QApplication::processEvents();
  ASSERT_TRUE(editor.MaxVCGLabel->isVisible());
  EXPECT_GT(editor.MaxVCGLabel->text().size(), 200) << "a long reason";
  EXPECT_LE(editor.MaxVCGLabel->width(), editor.NavoStringGrid1->width());
  EXPECT_FALSE(editor.Totals->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(editor.grab().save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_coaster_1280.png")));
  editor.Finish();
}

// Cancel, typed into the editor's work, asks first: No goes back to the editor with the
// work in it, Yes throws it away. A run with nothing changed closes without a question,
// a solve inside included.
TEST_F(LoadCasesEditor, CancelAsksBeforeTheWorkDoneInTheEditorGoes) {
  NAVO_IN_COMMA_LOCALE();
  AddCriteria(0.15f);
  TNavoEdit& edit = TNavoEdit::OfShip(B.Ship);
  TNavoLoadCase* kept = B.Ship.LoadCases().NewLoadCase();
  B.Fixed(*kept, 6200, {50, 0, 6});
  kept->SetDefaultCriteria(0);
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const std::string question = "Are you sure you want to close without saving your modifications?";
  const auto run = [&](const std::function<void(TNavoLoadCasesDialog&)>& Steps) {
    B.Dialogs.ModelDialogAnswers.push_back([Steps](TNavoShip& Ship) {
      TNavoLoadCasesDialog editor;
      QTimer::singleShot(0, &editor, [&editor, Steps] {
        Steps(editor);
        if (editor.isVisible()) editor.OKButton->click();
      });
      return editor.Execute(Ship);
    });
    return edit.Loading().LoadCases_Edit();
  };
  // Opened, solved and cancelled: no question, the model as it was.
  size_t shown = ui->ShownTexts().size();
  EXPECT_FALSE(run([](TNavoLoadCasesDialog& Editor) {
    Editor.Action("SolveLoadCase")->trigger();
    Editor.CancelButton->click();
    EXPECT_FALSE(Editor.isVisible());
  }));
  EXPECT_EQ(ui->ShownTexts().size(), shown);
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  // A case typed in: Cancel asks; No keeps the editor open with the case, Yes drops it.
  ui->Answers.assign({mrNo, mrYes});
  EXPECT_FALSE(run([&](TNavoLoadCasesDialog& Editor) {
    Editor.Action("NewLoadcase")->trigger();
    Editor.Action("AddUnusedTanks")->trigger();
    TypeInto(*Editor.Grid, 5, Editor.RowOf(Editor.ActiveLoadcase()->GetItem(1)), "100,5");
    shown = ui->ShownTexts().size();
    Editor.CancelButton->click();
    ASSERT_EQ(ui->ShownTexts().size(), shown + 1);
    EXPECT_EQ(ui->ShownTexts().back(), question);
    EXPECT_TRUE(Editor.isVisible());
    EXPECT_EQ(Editor.LoadcaseBox->count(), 2);
    Editor.CancelButton->click();
    EXPECT_EQ(ui->ShownTexts().size(), shown + 2);
    EXPECT_FALSE(Editor.isVisible());
  }));
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.LoadCases().NumberOfLoadCases(), 1);
  // OK keeps the work without a question.
  shown = ui->ShownTexts().size();
  EXPECT_TRUE(run([](TNavoLoadCasesDialog& Editor) { Editor.Action("NewLoadcase")->trigger(); }));
  EXPECT_EQ(ui->ShownTexts().size(), shown);
  EXPECT_EQ(B.Ship.LoadCases().NumberOfLoadCases(), 2);
}

}  // namespace
}  // namespace navo

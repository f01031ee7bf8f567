// The load-case editor's 3D view and reports on the box barge, and what it does under
// a solve: the view draws the active case without touching the model, its switches reach
// the list's display flags, the case's own and strength reports reach the viewer; Abort or
// closing during a solve leave the case and the list as they were, and a case too heavy
// to float shows no figures.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "controls/progress_bar.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/user_strings.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

using test::Cell;

// Pixels of Picture that differ from its corner, which is background.
int32_t DrawnPixels(const TBitmap& Picture) {
  const TColor background = Picture.Pixel(0, 0);
  int32_t drawn = 0;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x) drawn += Picture.Pixel(x, y) != background ? 1 : 0;
  return drawn;
}

// No word of Text reads as a number that is not finite ("nan", "-inf", "1e999").
bool NoNumberThatIsNone(const std::string& Text) {
  std::istringstream words(Text);
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && !std::isfinite(v)) return false;
  }
  return true;
}

class LoadCaseEditorView : public ::testing::Test {
 protected:
  // A new case with both tanks, the centre tank half full, and a cargo weight.
  TNavoLoadCase* NewCase(float Cargo, const T3DCoordinate& At) {
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    D.Action("AddUnusedTanks")->trigger();
    B.Fixed(*lc, Cargo, At);
    D.UpdateActiveLoadcase();
    return lc;
  }
  TBitmap Picture() { return D.Viewport().ExtractBitmap(600, 400, false, false); }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
};

TEST_F(LoadCaseEditorView, TheViewDrawsTheActiveCaseFloatingOnceSolvedAndLeavesTheModelAlone) {
  D.Prepare(B.Ship);
  T3DCoordinate lo{}, hi{};
  D.ViewportRequestExtents(lo, hi);
  EXPECT_FLOAT_EQ(hi.Y, test::kBargeB / 2) << "without a case: the hull";
  EXPECT_FLOAT_EQ(lo.Y, -hi.Y) << "widened about the centre plane";
  EXPECT_FLOAT_EQ(hi.X - lo.X, test::kBargeL);

  TNavoLoadCase* lc = NewCase(6000, {70, 0, 6});
  D.ViewportRequestExtents(lo, hi);
  EXPECT_FLOAT_EQ(lo.Y, -test::kBargeB / 2);
  D.Action("ViewProfile")->trigger();
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  const TBitmap upright = Picture();
  EXPECT_GT(DrawnPixels(upright), 600 * 400 / 10) << "the hull in profile";
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes) << "drawing writes nothing";
  EXPECT_FALSE(B.Ship.FileChanged());

  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->EquilibriumFound());
  ASSERT_GT(std::fabs(lc->Solution().Trim), 0.1f) << "the weight forward of the middle trims it";
  const TBitmap floating = Picture();
  EXPECT_NE(DrawnPixels(floating), DrawnPixels(upright)) << "drawn trimmed, with its waterline";
  const bool changed = B.Ship.FileChanged();
  const std::vector<uint8_t> solved = test::ModelBytes(B.Ship);
  Picture();
  EXPECT_EQ(test::ModelBytes(B.Ship), solved);
  EXPECT_EQ(B.Ship.FileChanged(), changed);
  ASSERT_TRUE(ConstBitmapImage(floating).save(
      QString::fromStdString((std::filesystem::path(NAVO_BINARY_DIR) / "load_case_view_profile.png").string()),
      "PNG"));
  D.Finish();
}

TEST_F(LoadCaseEditorView, TheSwitchesTickByTheListsDisplayAndTheViewType) {
  D.Prepare(B.Ship);
  for (const char* name : {"ZoomExtents", "PrintView", "ShowHull", "ShowFixedLabels", "ShowCriticalPoints"})
    EXPECT_FALSE(D.Action(name)->isEnabled()) << name << " without a case";
  EXPECT_TRUE(D.Action("SaveImage")->isEnabled());
  EXPECT_TRUE(D.Action("ViewPerspective")->isChecked());
  NewCase(3000, {50, 0, 6});
  D.Action("ViewPlan")->trigger();
  EXPECT_TRUE(D.Action("ViewPlan")->isChecked());
  EXPECT_FALSE(D.Action("ViewPerspective")->isChecked());
  EXPECT_EQ(D.Viewport().ViewType(), fvPlan);

  const TNavoLoadCaseListDisplay& display = B.Ship.LoadCases().Display();
  ASSERT_TRUE(D.Action("ShowHull")->isChecked());
  EXPECT_TRUE(D.Action("ShowTransparent")->isEnabled());
  B.Ship.SetFileChanged(false);
  D.Action("ShowHull")->trigger();
  EXPECT_FALSE(display.ShowHull());
  EXPECT_FALSE(D.Action("ShowHull")->isChecked());
  EXPECT_FALSE(D.Action("ShowTransparent")->isEnabled()) << "transparency needs the hull";
  EXPECT_TRUE(B.Ship.FileChanged()) << "the flags are saved with the model";
  D.Action("ShowEmptyTanks")->trigger();
  EXPECT_FALSE(display.ShowEmptyTanks());
  EXPECT_FALSE(D.Action("ShowCriticalPoints")->isEnabled()) << "the model has no critical points";

  const size_t reports = B.Dialogs.Reports.size();
  D.Edit1->setText("Arrival");
  QMetaObject::invokeMethod(D.Edit1, "editingFinished");
  D.Action("PrintView")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), reports + 1);
  EXPECT_EQ(B.Dialogs.Reports.back().Title, "Arrival") << "the case's description";
  ASSERT_EQ(B.Dialogs.Reports.back().Images.size(), 1u);
  D.Finish();
}

TEST_F(LoadCaseEditorView, ReportAndBendingMomentShowTheirReports) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCase(6200, {50, 0, 6});
  EXPECT_FALSE(D.Action("ShowReport")->isEnabled()) << "unsolved";
  const size_t reports = B.Dialogs.Reports.size();
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->Solved());
  ASSERT_TRUE(D.Action("ShowReport")->isEnabled());
  D.Action("ShowReport")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), reports + 1);
  const TNavoReportRequest& stability = B.Dialogs.Reports.back();
  EXPECT_EQ(stability.Title, GetUserString(657));
  ASSERT_GE(stability.Lines.size(), 6u);
  EXPECT_EQ(stability.Lines.front(), "<html>");
  EXPECT_EQ(stability.Lines.back(), "</html>");
  const size_t stabilityLines = stability.Lines.size();

  D.Action("SolveBendingMoment")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), reports + 2);
  EXPECT_EQ(B.Dialogs.Reports.back().Title, GetUserString(493));
  ASSERT_GT(lc->Solution().LongStrengthData.NData(), 1);
  D.Action("ShowReport")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), reports + 3);
  EXPECT_GT(B.Dialogs.Reports.back().Lines.size(), stabilityLines) << "with the strength solved, its report follows";
  D.Finish();
}

TEST_F(LoadCaseEditorView, AbortAndClosingDuringASolveLeaveTheCaseAsItWas) {
  D.Prepare(B.Ship);
  TNavoLoadCase* lc = NewCase(6200, {50, 0, 6});
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->Solved());
  // The case gets heavier while its record stays: a finished solve would change it.
  const TNavoLoadCaseSolution solved = lc->Solution();
  B.Fixed(*lc, 1000, {50, 0, 6});
  lc->Solution() = solved;
  const float draft = solved.Draft;
  const int32_t gz = solved.NGZData();
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  D.resize(1000, 700);
  D.show();
  std::vector<bool> open;
  bool stillOpen = false;
  uint32_t progress = 0;
  QTimer::singleShot(0, [&] {
    open = {D.Action("DeleteLoadCase")->isEnabled(), D.Action("NewLoadcase")->isEnabled(), D.OKButton->isEnabled(),
            D.CancelButton->isEnabled(), D.Grid->isEnabled(), D.ViewportPanel->isEnabled(),
            !D.Action("Abort")->isEnabled()};
    D.Action("DeleteLoadCase")->trigger();
    D.close();
    stillOpen = D.isVisible();
    progress = D.ProgressBar->Position();
    D.Action("Abort")->trigger();
  });
  D.Action("SolveLoadCase")->trigger();
  EXPECT_EQ(open, std::vector<bool>(7, false)) << "grids, model changes and closing wait for the solve; Abort acts";
  EXPECT_TRUE(stillOpen) << "closing is refused while solving";
  EXPECT_GT(progress, 0u) << "the bar follows the solve";
  EXPECT_EQ(ui->ShownTexts().back(), GetUserString(294) + "!");
  EXPECT_EQ(B.Ship.LoadCases().NumberOfLoadCases(), 1) << "the case being solved stays";
  EXPECT_TRUE(lc->Solved());
  EXPECT_EQ(lc->Solution().Draft, draft) << "the solution record as it was";
  EXPECT_EQ(lc->Solution().NGZData(), gz);
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_TRUE(D.Action("DeleteLoadCase")->isEnabled());
  EXPECT_TRUE(D.OKButton->isEnabled());
  EXPECT_FALSE(D.Action("Abort")->isEnabled());
  D.Finish();
}

TEST_F(LoadCaseEditorView, ACaseTooHeavyToFloatShowsNoFiguresNorNumbersThatAreNone) {
  D.Prepare(B.Ship);
  // The barge displaces 20 500 t to its deck.
  TNavoLoadCase* lc = NewCase(30000, {50, 0, 6});
  ui->Shown.clear();
  D.Action("SolveLoadCase")->trigger();
  EXPECT_FALSE(lc->EquilibriumFound());
  EXPECT_FALSE(ui->ShownTexts().empty()) << "the solver says why";
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t col : {1, 4}) EXPECT_EQ(Cell(*D.NavoStringGrid1, col, row), "-") << col << "," << row;
  for (TNavoStringGrid* grid : {D.SolveGrid, D.Totals, D.CriteriaGrid, D.Suggestiongrid})
    for (int32_t row = 0; row < grid->RowCount(); ++row)
      for (int32_t col = 0; col < grid->ColCount(); ++col)
      {
        // The suggestion grid holds its texts; the others ask for them.
        const std::string text = grid->OnGetCellText ? Cell(*grid, col, row) : grid->Cells(col, row);
        EXPECT_TRUE(NoNumberThatIsNone(text)) << grid->objectName().toStdString() << " " << col << "," << row << ": " << text;
      }
  EXPECT_GT(DrawnPixels(Picture()), 0) << "drawn upright";
  D.Action("ShowReport")->trigger();  // a report of what there is, or none: never a crash
  D.Finish();
}

}  // namespace
}  // namespace navo

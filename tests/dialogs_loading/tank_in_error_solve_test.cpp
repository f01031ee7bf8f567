// The load-case editor on the barge with a tank whose box lies beyond the bow, driven as a
// user drives it under a decimal comma: Solve says which tank counts nothing and why, the
// item's row is marked, and the stability report writes the same, as text.
#include "dialogs/loading/load_cases_dialog.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "support/grid_input.h"
#include "support/scoped_locale.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_errors.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

TEST(LoadCaseWithATankInError, SolveAndTheReportNameTheTankAndTheReason) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTank* peak = B.Tank(80, 90, -5, 5);
  peak->SetDescription("Peak <b>");
  // Out to the shell and down to it, as a new box is: beyond the bow it holds no hull.
  auto* box = static_cast<TNavoTankBoxCompartment*>(peak->Compartment(0));
  box->SetClipShell(true);
  box->SetBound(bbBreadthTopAftOutside, "Shell");
  box->SetBound(bbHeightBottomAftInside, "Shell");
  ASSERT_EQ(box->SetBound(bbForward, "130"), "");
  ASSERT_EQ(box->SetBound(bbAft, "120"), "");
  ASSERT_TRUE(peak->GetError());
  TNavoLoadCasesDialog D;
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = D.ActiveLoadcase();
  D.Action("AddUnusedTanks")->trigger();
  int32_t centre = -1, bow = -1;
  for (int32_t i = 0; i < lc->Count(); ++i) {
    if (lc->GetItem(i)->HasSource(B.CentreTank)) centre = D.RowOf(lc->GetItem(i));
    if (lc->GetItem(i)->HasSource(peak)) bow = D.RowOf(lc->GetItem(i));
  }
  ASSERT_GT(centre, 0);
  ASSERT_GT(bow, 0);
  TypeInto(*D.Grid, 4, centre, "50,5");
  EXPECT_EQ(Cell(*D.Grid, 4, centre), "50.50");
  EXPECT_GT(D.ActiveLoadItem()->Weight(), 0.0f);
  EXPECT_EQ(test::CellQuery(*D.Grid, 4, bow).CellColor, clRed) << "the row of the tank in error is marked";
  ui->Shown.clear();
  D.Action("SolveLoadCase")->trigger();
  ASSERT_TRUE(lc->Solved());
  // The box lies wholly forward of the barge (x 0 to 100): the reason says where to move it.
  const std::string reason = std::string("Simple compartment: ") +
                             "The compartment lies outside the hull: move its aft or forward bound inside x 0.000 "
                             "\u2013 100.000.";
  const std::string said =
      "The tank \"Peak <b>\" is in error, so the load case counts nothing in it. " + reason;
  const std::vector<std::string> shown = ui->ShownTexts();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), said);

  B.Dialogs.Reports.clear();
  D.Action("ShowReport")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), 1u);
  std::string html;
  for (const std::string& line : B.Dialogs.Reports[0].Lines) html += line + "\n";
  EXPECT_NE(html.find(EscapeHTML(said)), std::string::npos) << html.substr(0, 2000);
  EXPECT_EQ(html.find("<b>\""), std::string::npos) << "the name stays text";
  D.Finish();
}

}  // namespace
}  // namespace navo

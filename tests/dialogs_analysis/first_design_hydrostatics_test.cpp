// The upright hydrostatics of a first design made as a user makes it (File > New at
// 24 × 7 × 1.8 m), at draughts 0.5 to 3.0 m: at 3.0 m the water comes in over the open
// hull, and the report, read back by Qt's HTML reader, prints that draught with dashes
// and its reason, never the figures the engine left half done; its table keeps within
// the paper's width.
#include <gtest/gtest.h>

#include <string>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/edit_dialogs.h"
#include "dialogs/analysis/hydrostatics_form.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/report_layout_judge.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

using TTable = test::TReportTable;

TEST(FirstDesignHydrostatics, TheDraughtWhereTheHullTakesInWaterIsDashedAndSaysWhy) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{6, 5, 24.0f, 7.0f, 1.8f, fuMetric_M}));
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  TNavoAnalysisSettings range;
  range.StartDraft = 0.5f;
  range.EndDraft = 3.0f;
  range.DraftStep = 0.5f;
  TNavoHydrostaticsForm form;
  form.Prepare(ship, range);
  form.Calculate->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::vector<std::string>& lines = dialogs.Reports[0].Lines;

  const TTable rows = test::DraftRows(lines);
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows[0].size(), 24u) << "the default columns";
  const std::vector<std::string>& last = rows.back();
  ASSERT_EQ(last[0], "3.000") << "the hull takes in water at 3 m and the table ends there";
  for (size_t c = 1; c < last.size(); ++c) EXPECT_EQ(last[c], "-") << "column " << c;
  // The draughts below it have their figures.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    if (rows[r][0].empty()) continue;  // the spacer after every fifth draught
    EXPECT_NE(rows[r][1], "-") << rows[r][0];
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  EXPECT_NE(text.find("takes in water through an opening: its hydrostatics are not computed there"),
            std::string::npos);

  // Every page as wide as the paper: no table pushes past its right margin.
  const test::TLaidOutReport report(lines);
  ASSERT_FALSE(report.Pages.empty());
  for (size_t i = 0; i < report.Pages.size(); ++i)
    EXPECT_EQ(report.Pages[i]->Width(), THTMLPageSetup{}.Width) << "page " << i + 1;
  EXPECT_EQ(test::ReportFaults(report, test::kActualSizeScale), "");
  test::SavePagePicture(report, 0, test::kActualSizeScale,
                        std::string(NAVO_BINARY_DIR) + "/first_design_hydrostatics.png");
}

}  // namespace
}  // namespace navo

// The upright hydrostatics of a first design made as a user makes it (File > New at
// 24 × 7 × 1.8 m), at draughts 0.5 to 3.0 m: at 3.0 m the water comes in over the open
// hull, and the report, read back by Qt's HTML reader, prints that draught with dashes
// and its reason, never the figures the engine left half done; its table keeps within
// the paper's width.
#include <gtest/gtest.h>

#include <string>

#include "commands/analysis/analysis_commands.h"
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

size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + Part.size())) ++n;
  return n;
}

// The first design as File > New makes it, 24 × 7 × 1.8 m, its main dimensions set.
class FirstDesignHydrostatics : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.SetDialogs(&dialogs);
    ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{6, 5, 24.0f, 7.0f, 1.8f, fuMetric_M}));
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
};

TEST_F(FirstDesignHydrostatics, TheDraughtWhereTheHullTakesInWaterIsDashedAndSaysWhy) {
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
  EXPECT_NE(text.find("At a draught of 3.000 (m) the hull takes in water through an opening: its hydrostatics are "
                      "not computed there (-)."),
            std::string::npos);
  // The table split in two gives two bookmarks, each of its own name.
  EXPECT_EQ(Occurrences(text, "Title=\"Trim: 0.000 (m)\""), 1u);
  EXPECT_EQ(Occurrences(text, "Title=\"Trim: 0.000 (m) (continued)\""), 1u);

  // Every page as wide as the paper: no table pushes past its right margin.
  const test::TLaidOutReport report(lines);
  ASSERT_FALSE(report.Pages.empty());
  for (size_t i = 0; i < report.Pages.size(); ++i)
    EXPECT_EQ(report.Pages[i]->Width(), THTMLPageSetup{}.Width) << "page " << i + 1;
  EXPECT_EQ(test::ReportFaults(report, test::kActualSizeScale), "");
  test::SavePagePicture(report, 0, test::kActualSizeScale,
                        std::string(NAVO_BINARY_DIR) + "/first_design_hydrostatics.png");
}

// The design hydrostatics at the draught of 3.0 m where the open hull takes in water:
// the report reads, as text, a dash for every figure of its volume, waterplane, midship
// and stability tables and the reason, never the zeros the engine leaves.
TEST_F(FirstDesignHydrostatics, TheDesignReportAtADraughtThatTakesInWaterPrintsNoFigure) {
  struct TRow {
    float Draught;
    bool Computed;
  };
  for (const TRow row : {TRow{1.0f, true}, TRow{3.0f, false}}) {
    SCOPED_TRACE(row.Draught);
    ship.ProjectSettings().SetProjectDraft(row.Draught);
    dialogs.Reports.clear();
    ASSERT_TRUE(edit.Analysis().Hydrostatics_DesignHydrostatics());
    ASSERT_EQ(dialogs.Reports.size(), 1u);
    const std::vector<std::string>& lines = dialogs.Reports[0].Lines;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const std::string why = "At a draught of 3.000 (m) the hull takes in water through an opening";
    EXPECT_EQ(text.find(why) != std::string::npos, !row.Computed);
    // Label, value, unit twice a row: every value of these tables.
    std::vector<std::string> values;
    for (const TTable& t : test::ReportTables(lines)) {
      if (t.empty() || t[0].empty() ||
          (t[0][0] != "Volume properties" && t[0][0] != "Midship properties" && t[0][0] != "Lateral plane"))
        continue;
      for (size_t r = 1; r < t.size(); ++r)
        for (size_t c = 0; c + 1 < t[r].size(); c += 3)
          if (!t[r][c].empty() && t[r][c] != "&nbsp") values.push_back(t[r][c + 1]);
    }
    ASSERT_GE(values.size(), 24u) << "volume and waterplane, midship and stability, lateral plane";
    for (const std::string& v : values) {
      if (row.Computed) {
        EXPECT_NE(v, "-");
      } else {
        EXPECT_EQ(v, "-");
      }
    }
    EXPECT_EQ(text.find("Sectional areas") == std::string::npos, !row.Computed) << "no curve of what was not computed";
  }
}

}  // namespace
}  // namespace navo

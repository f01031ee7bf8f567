// The report menu of the probabilistic damage window on the zoned barge (four zones of
// 25 m): each item enabled by its rule, the reports about one side asking it through the
// report-side dialog and showing the report of the side chosen there, Cancel in that
// dialog showing nothing and leaving the model byte for byte, and a "Solve all..." run
// that went through showing the results.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "damage/probabilistic/prob_reports.h"
#include "damage_probabilistic/zoned_barge.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs/damage/prob_report_side_dialog.h"
#include "dialogs_damage/prob_window_steps.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

class ProbReportMenu : public ::testing::Test {
 protected:
  ProbReportMenu() {
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(Prob());
    Prob().Preferences().MaxDamagedZones = 1;
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    ship.SetFileChanged(false);
    window.Prepare(ship);
  }
  TNavoShipProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  std::vector<QAction*> Items() {
    return {window.ReportResults,      window.Summary,           window.Totalreport, window.ReportMinorDamages,
            window.ReportDamageCases, window.SubdivisionMatrix, window.ZoneSummary};
  }
  std::vector<bool> Enabled() {
    std::vector<bool> on;
    for (QAction* a : Items()) on.push_back(a->isEnabled());
    return on;
  }
  // "Generate..." and "Solve all..." on the deepest draught of both sides, through the
  // window's own items and dialogs.
  void GenerateAndSolve() {
    ASSERT_TRUE(ProbDamage_Generate(TNavoEdit::OfShip(ship)));
    window.UpdateDamageCases();
    test::SolveDeepestDraught(window);
  }

  // A report's lines without its pictures, whose file names are made unique per run.
  static std::vector<std::string> Text(const std::vector<std::string>& Lines) {
    std::vector<std::string> text;
    for (const std::string& l : Lines)
      if (l.find("<img") == std::string::npos) text.push_back(l);
    return text;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  std::vector<TNavoTank*> tanks;
  TNavoProbDamStabDialog window;
};

TEST_F(ProbReportMenu, ItemsFollowTheirRules) {
  // Results, summary, extended, minor damages, damage cases, subdivision matrix, zonal.
  EXPECT_EQ(Enabled(), std::vector<bool>(7, false));  // no zones, no cases
  GenerateAndSolve();
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true, true, true}));
  // A completed run shows its results: the one report so far.
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Probabilistic damage stability report");

  // Minor damages: reported under the 2009 rules when calculated and holding results.
  Prob().Preferences().CalculateMinorDamages = true;
  TNavoProbDamageCase& minor = Prob().NewMinorDamageSet().AddDamage(hhPort);
  window.UpdateMenu();
  EXPECT_FALSE(window.ReportMinorDamages->isEnabled());  // no results yet
  minor.InitializeSolutions(fdPartial, 0);
  minor.GetSolution(fdPartial, 0)->SetSolved(true);
  window.UpdateMenu();
  EXPECT_TRUE(window.ReportMinorDamages->isEnabled());
  Prob().Preferences().CalculateMinorDamages = false;
  window.UpdateMenu();
  EXPECT_FALSE(window.ReportMinorDamages->isEnabled());
  Prob().Preferences().CalculateMinorDamages = true;
  Prob().Preferences().CalculationType = fcOldRules;
  window.UpdateMenu();
  EXPECT_FALSE(window.ReportMinorDamages->isEnabled());

  window.ClearResults->trigger();
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, true, true, false}));
}

TEST_F(ProbReportMenu, TheSideChosenInTheDialogIsReported) {
  GenerateAndSolve();
  dialogs.Reports.clear();
  Prob().Preferences().ReportSide = hhStarboard;
  struct {
    QAction* Item;
    TNavoProbReportKind Kind;
    int Preset, Chosen;
  } const runs[] = {
      {window.Summary, TNavoProbReportKind::Summary, 1, 0},
      {window.ZoneSummary, TNavoProbReportKind::SummaryZones, 0, 1},
      {window.ReportDamageCases, TNavoProbReportKind::DamageCases, 1, 1},
  };
  for (const auto& run : runs) {
    bool unique = false;
    int preset = -1;
    test::WhenShown<TNavoProbDamReportDialog>(
        [&](TNavoProbDamReportDialog& D) {
          preset = D.ComboBox1->currentIndex();
          unique = D.CheckBox1->isVisible();
          D.ComboBox1->setCurrentIndex(run.Chosen);
        },
        true);
    dialogs.Reports.clear();
    run.Item->trigger();
    EXPECT_EQ(preset, run.Preset);  // the side of the report before
    EXPECT_FALSE(unique);           // kept, never shown
    const TNavoHydrostaticsHeel side = run.Chosen == 0 ? hhPort : hhStarboard;
    EXPECT_EQ(Prob().Preferences().ReportSide, side);
    EXPECT_FALSE(Prob().Preferences().ShowUniqueCasesOnly);
    ASSERT_EQ(dialogs.Reports.size(), 1u);
    // The report shown is the engine's report of that side.
    TNavoDamageReport expected;
    TNavoProbDamageReports reports(Prob(), &Prob().FTankArrangement);
    const TNavoProbReportOutcome outcome =
        run.Kind == TNavoProbReportKind::Summary        ? reports.Report_Summary(side, expected)
        : run.Kind == TNavoProbReportKind::SummaryZones ? reports.Report_SummaryZones(side, expected)
                                                        : reports.Report_DamageCases(side, expected);
    ASSERT_TRUE(outcome.Built());
    EXPECT_EQ(Text(dialogs.Reports[0].Lines), Text(expected.Lines));
    if (run.Kind == TNavoProbReportKind::DamageCases) {
      // The cases are named by their side: the other side's list differs.
      TNavoDamageReport other;
      ASSERT_TRUE(reports.Report_DamageCases(side == hhPort ? hhStarboard : hhPort, other).Built());
      EXPECT_NE(Text(dialogs.Reports[0].Lines), Text(other.Lines));
    }
  }
  // The extended report covers both sides: nothing asked.
  dialogs.Reports.clear();
  window.Totalreport->trigger();
  EXPECT_EQ(dialogs.Reports.size(), 1u);
}

TEST_F(ProbReportMenu, CancelInTheSideDialogShowsNothingAndChangesNothing) {
  GenerateAndSolve();
  dialogs.Reports.clear();
  ui->Shown.clear();
  Prob().Preferences().ReportSide = hhStarboard;
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  for (QAction* item : {window.Summary, window.ZoneSummary, window.ReportDamageCases}) {
    bool asked = false;
    test::WhenShown<TNavoProbDamReportDialog>(
        [&](TNavoProbDamReportDialog& D) {
          asked = true;
          D.ComboBox1->setCurrentIndex(0);
        },
        false);
    item->trigger();
    EXPECT_TRUE(asked);
  }
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(Prob().Preferences().ReportSide, hhStarboard);
}

}  // namespace
}  // namespace navo

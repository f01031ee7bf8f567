// The probabilistic result tables on the small port model with hand-set survival
// factors: the summary's rows and totals, the results and their verdict under both rule
// sets, the required index, the rows of a case, the minor set summary, escaping, and
// the refusals of the reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "damage/probabilistic/prob_reports.h"
#include "damage_probabilistic/prob_fixture.h"
#include "foundation/file_buffer.h"
#include "support/report_lines.h"
#include "geometry/formatting.h"
#include "report/html_writer.h"
#include "tanks/tank.h"

namespace navo {
namespace {

using test::ReportLinesText;
using test::ReportNumber;

// Counts the places where Part occurs, moving on by one character after each hit, so overlapping
// hits count too: "aa" is found twice in "aaa". An empty Part would count every position.
int32_t Count(const std::string& Text, const std::string& Part) {
  int32_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
  return n;
}

// Two port cases with opposite outcomes are enough to tell p·v sums from p·v·s sums. Reports works
// on M.Prob itself, so preferences that a test changes later take effect without building it
// again.
class ProbReportTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The case over zone 1 (x 0 to 10) survives with s = 1 and the one over zone 2 (x 10 to 25) is
    // lost with s = 0. Both pointers must stay valid when further cases are added.
    Solved = &M.Case(1, 1, 1, 1, {M.Tanks[0]});
    Lost = &M.Case(2, 1, 1, 1, {M.Tanks[2]});
    probtest::TProbModel::Solve(*Solved, 1.0f);
    probtest::TProbModel::Solve(*Lost, 0.0f);
  }
  probtest::TProbModel M;
  TNavoProbDamageCase* Solved = nullptr;
  TNavoProbDamageCase* Lost = nullptr;
  TNavoProbDamageReports Reports{M.Prob, nullptr};
};

TEST_F(ProbReportTables, SummaryRowsAndTotalsAreTheEngines) {
  M.Prob.Preferences().ShowUniqueCasesOnly = true;
  THTMLStringArray lines;
  Reports.CreateSummaryTable(lines, hhPort);
  const std::string text = ReportLinesText(lines);
  // The table switches the preference off, since its totals need all cases and not just the unique
  // ones shown.
  EXPECT_FALSE(M.Prob.Preferences().ShowUniqueCasesOnly);
  // The case with s = 0 at every draft is missing from the rows, present in the totals.
  EXPECT_NE(text.find(">P1.1.1<"), std::string::npos);
  EXPECT_EQ(text.find(">P2.1.1<"), std::string::npos);
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
    // The lost case counts here with its full p·v, although it adds nothing to the attained index
    // below, where its s = 0 removes it.
    const double pv = Solved->P_Factor() * Solved->V_Factor(d) + Lost->P_Factor() * Lost->V_Factor(d);
    EXPECT_NE(text.find("<b>" + ReportNumber(pv, 5) + "</b>"), std::string::npos) << d;
    const double a = M.Prob.CalculateAttainedIndex(hhPort, d, 0);
    EXPECT_NE(text.find("<b>" + ReportNumber(a, 5) + "</b>"), std::string::npos) << d;
    // RecordProperty only stores the number in the test's XML result; it checks nothing.
    RecordProperty("SumPVS_" + std::to_string(d), ReportNumber(a, 5));
  }
  EXPECT_NE(text.find(">" + ReportNumber(Solved->P_Factor(), 5) + "<"), std::string::npos);
  // Under the old rules the light-service columns stay empty.
  M.Prob.Preferences().CalculationType = fcOldRules;
  lines.clear();
  Reports.CreateSummaryTable(lines, hhPort);
  EXPECT_EQ(ReportLinesText(lines).find("Light service draught"), std::string::npos);
  // A side without cases writes no table.
  lines.clear();
  // The lines are cleared first, so that an empty array can only mean that this call wrote
  // nothing.
  Reports.CreateSummaryTable(lines, hhStarboard);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ProbReportTables, ResultsUnderBothRuleSets) {
  struct {
    TNavoProbDamCalculationType Rules;
    int32_t Rows;
    bool Light;
  } const cases[]{{fcSOLAS2009, 4, true}, {fcOldRules, 3, false}};
  for (const auto& c : cases) {
    M.Prob.Preferences().CalculationType = c.Rules;
    TNavoDamageReport report;
    Reports.CreateResultsTable(report);
    const std::string text = ReportLinesText(report.Lines);
    // Nine rows under SOLAS 2009 and eight under the old rules, which drop the row of the light
    // service draught. Only tags written exactly as <TR>, without attributes, are counted.
    EXPECT_EQ(Count(text, "<TR>"), 2 + c.Rows + 3) << text;
    EXPECT_EQ(text.find("Light service draught") != std::string::npos, c.Light);
    // The rules are fetched after CalculationType is set, because the required index depends on
    // it.
    const TNavoSubdivisionRules rules = M.Prob.Rules();
    EXPECT_NE(text.find("<b>" + ReportNumber(rules.RequiredIndex(), 5) + "</b>"), std::string::npos);
    if (c.Light) {
      EXPECT_NE(text.find(">" + ReportNumber(rules.RequiredPartialIndex(), 5) + "<"), std::string::npos);
    }
    // Starboard has no cases: N.A. there, 0 in the mean.
    EXPECT_NE(text.find("N.A."), std::string::npos);
    double total = 0.0;
    // The engine gives both the verdict and, through the pointer, the total index, so the table is
    // held to the same numbers. Any verdict other than vdComplies must read as not complying.
    const TNavoVerdict verdict = M.Prob.Verdict(&total);
    EXPECT_NE(text.find("<b>" + ReportNumber(total, 5) + "</b>"), std::string::npos);
    EXPECT_NE(text.find(verdict == vdComplies ? "The vessel complies" : "does NOT comply"), std::string::npos);
    RecordProperty(std::string("TotalIndex_") + (c.Light ? "2009" : "old"), ReportNumber(total, 5));
  }
}

TEST_F(ProbReportTables, ResultsWithoutCasesAreNotCalculated) {
  probtest::TProbModel empty;
  TNavoProbDamageReports reports(empty.Prob, nullptr);
  TNavoDamageReport report;
  reports.CreateResultsTable(report);
  EXPECT_NE(ReportLinesText(report.Lines).find("not calculated"), std::string::npos);
  EXPECT_EQ(ReportLinesText(report.Lines).find("The vessel complies"), std::string::npos);
  // CreateResultsTable has just filled this report. Report_Results must refuse and also empty it,
  // so that no old table is taken for a result.
  EXPECT_EQ(reports.Report_Results(report).Status, TNavoProbReportStatus::Nothing);
  EXPECT_TRUE(report.Lines.empty());
  // Passenger ships are told that the intermediate stages are not judged.
  empty.Prob.SetVesselType(fvPassenger);
  reports.CreateResultsTable(report);
  EXPECT_NE(ReportLinesText(report.Lines).find("s_intermediate is not evaluated"), std::string::npos);
}

TEST_F(ProbReportTables, RequiredIndexFormulaByLength) {
  struct {
    TNavoVesselType Vessel;
    float Ls;
    const char* R;
    // For Ls 90, R0 = 1 - 128/242 = 0.471074. Then R0/(1 - R0) = 0.890625, times 90/100 is
    // 0.801563, and R = 1 - 1/1.801563 = 0.444926. The value expected for Ls 60 is what this
    // calculation gives at Ls 80: 0.65/1.65 = 0.393939.
    bool Interpolated;
  } const cases[]{{fvCargo, 90, "0.444926", true}, {fvCargo, 60, "0.393939", false}, {fvPassenger, 90, "", false}};
  M.Prob.Preferences().Decimals = 6;
  for (const auto& c : cases) {
    M.Prob.SetVesselType(c.Vessel);
    // The aft terminal of the model is 0, so the forward terminal alone sets Ls.
    M.Prob.ForwardTerminal = c.Ls;
    THTMLStringArray lines;
    Reports.CreateRequiredIndexTable(lines);
    const std::string text = ReportLinesText(lines);
    EXPECT_EQ(text.find("R0=1-(128/(Ls+152))") != std::string::npos, c.Interpolated) << c.Ls;
    EXPECT_EQ(text.find("Where:") != std::string::npos, c.Interpolated) << c.Ls;
    if (*c.R != 0) {
      EXPECT_NE(text.find(std::string("Required index R=") + c.R), std::string::npos) << text;
    }
    RecordProperty("R_" + std::to_string(static_cast<int>(c.Ls)) + "_" + std::to_string(c.Vessel),
                   ReportNumber(M.Prob.Rules().RequiredIndex(), 6));
  }
}

TEST_F(ProbReportTables, DamageCaseRowsRunDownFourRows) {
  // Zone 3 with its wing tank and its inner tank. The case is never solved: its extents, b and
  // p-factor come from geometry alone.
  TNavoProbDamageCase& two = M.Case(3, 1, 2, 1, {M.Tanks[4], M.Tanks[5]});
  M.Tanks[4]->SetDescription("Wing <3> & co");
  M.Tanks[5]->SetDescription("Inner");
  THTMLStringArray rows;
  Reports.CaseReport_DamageCase(two, rows);
  ASSERT_EQ(rows.size(), 5u);  // the head and four rows
  const std::string text = ReportLinesText(rows);
  EXPECT_NE(text.find("<b>Wing &lt;3&gt; &amp; co</b>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<3>"), std::string::npos);
  EXPECT_NE(rows[1].find("X1="), std::string::npos);
  // The inner tank comes first, although the wing tank was added to the case before it.
  EXPECT_NE(rows[1].find("<b>Inner</b>"), std::string::npos);  // the names down the first column
  EXPECT_NE(rows[2].find("<b>Wing"), std::string::npos);
  EXPECT_NE(rows[3].find(">" + ReportNumber(Reports.CaseB(two), 3) + "<"), std::string::npos);
  EXPECT_GT(Reports.CaseB(two), 0.0f);
  EXPECT_NE(rows[4].find(ReportNumber(two.P_Factor(), 5)), std::string::npos);
}

TEST_F(ProbReportTables, MinorSetSummaryColumnsAndCompliance) {
  TNavoProbDamageMinorDamageSet& set = M.Prob.NewMinorDamageSet();
  THTMLStringArray lines;
  Reports.SetReport_Summary(set, lines);
  EXPECT_TRUE(lines.empty());  // no damages, no table
  set.SetDescription("Set <1>");
  TNavoProbDamageCase& ok = set.AddDamage(hhPort);
  TNavoProbDamageCase& marginal = set.AddDamage(hhPort);
  // The first damage is still used through its reference after the second was added, so a set must
  // not move its damages when it grows.
  ok.AddTank(M.Tanks[0]);
  marginal.AddTank(M.Tanks[2]);
  probtest::TProbModel::Solve(ok, 1.0f);
  probtest::TProbModel::Solve(marginal, 1.0f);
  // An s that falls short of 1 by 0.00001 at a single draft is enough to fail the damage, and with
  // it the whole set. Rounding must not turn it into a YES.
  marginal.GetSolution(fdPartial, 0)->SetSFactor(0.99999f);
  Reports.SetReport_Summary(set, lines);
  const std::string text = ReportLinesText(lines);
  EXPECT_NE(text.find("colspan=5"), std::string::npos);
  EXPECT_EQ(Count(text, "<b>YES</b>"), 1) << text;
  EXPECT_EQ(Count(text, "NO</font>"), 1);
  EXPECT_NE(text.find("does NOT comply"), std::string::npos);
  EXPECT_NE(text.find("Title=\"Set &lt;1&gt;\""), std::string::npos) << text;
  // A dredger with three marked densities: n + 3 columns.
  M.Prob.SetVesselType(fvDredger);
  M.Prob.Preferences().HopperDensities.assign(4, {});
  // Entry 2 stays unmarked, so the columns must follow the marked densities and not their
  // position: 3 + 3 = 6.
  for (int32_t k : {0, 1, 3}) M.Prob.Preferences().HopperDensities[static_cast<size_t>(k)].Calculate = true;
  lines.clear();
  Reports.SetReport_Summary(set, lines);
  EXPECT_NE(ReportLinesText(lines).find("colspan=6"), std::string::npos);
  EXPECT_EQ(Count(ReportLinesText(lines), "&#961;="), 3);
}

TEST_F(ProbReportTables, ExtendedReportHasATablePerSolvedDraft) {
  struct {
    TNavoProbDamCalculationType Rules;
    int32_t Tables;
  } const cases[]{{fcSOLAS2009, 3}, {fcOldRules, 2}};
  for (const auto& c : cases) {
    M.Prob.Preferences().CalculationType = c.Rules;
    TNavoDamageReport report;
    Reports.CaseReport_Extended(*Solved, report);
    const std::string text = ReportLinesText(report.Lines);
    // The text colspan=9 stands for one draft's table, so its count tells how many drafts were
    // written.
    EXPECT_EQ(Count(text, "colspan=9"), c.Tables) << c.Rules;
    // The solved case has s = 1, so its share Ai = p·v·s is simply p·v.
    EXPECT_NE(text.find("<td align=\"left\">Ai</td><td align=\"right\">" +
                        ReportNumber(Solved->P_Factor() * Solved->V_Factor(fdSummer), 5) + "</td>"),
              std::string::npos)
        << text;
  }
  // An unsolved draft writes nothing, not even its title.
  Solved->ClearSolution(fdPartial, 0);
  TNavoDamageReport report;
  Reports.CaseReport_Extended(*Solved, report);
  EXPECT_EQ(Count(ReportLinesText(report.Lines), "colspan=9"), 1);
  EXPECT_EQ(ReportLinesText(report.Lines).find("Partial draught"), std::string::npos);
}

// A solution whose stability table the criteria cannot judge is reported with its
// records and, in its curve's place, why, as the deterministic reports do.
TEST_F(ProbReportTables, ACaseWhoseCriteriaCannotBeEvaluatedSaysSo) {
  TNavoProbDamageCaseSolution& summer = *Solved->GetSolution(fdSummer, 0);
  for (float angle : {0.0f, 10.0f, 20.0f}) {
    TNavoCrosscurvesData record;
    record.Angle = angle;
    record.Draft = 4;
    record.GZ = angle / 100;
    summer.Add(record);
  }
  const auto report = [&] {
    TNavoDamageReport r;
    EXPECT_TRUE(Reports.Report_Extended(hhPort, r).Built());
    return ReportLinesText(r.Lines);
  };
  // The ascending table 0, 10, 20 must pass without the message first, so that the message below
  // can only come from the changed angle.
  EXPECT_EQ(report().find("could not be"), std::string::npos);
  // The angles become 0, 0, 20. The second no longer exceeds the first, and the message counts
  // entries from 1, hence entry 2.
  summer.Record(1).Angle = summer.Record(0).Angle;
  const std::string broken = report();
  EXPECT_EQ(Count(broken, "<b>The criteria could not be evaluated: The heel angles of the stability table must ascend "
                          "(entry 2).</b>"),
            1)
      << broken;
  EXPECT_EQ(Count(broken, "could not be"), 1);
}

TEST_F(ProbReportTables, IdenticalCaseIsReportedFromItsParentInPlace) {
  // The twin covers the same zone and tank but is not solved, so the three draft tables can only
  // be filled from its parent.
  TNavoProbDamageCase& twin = M.Case(1, 1, 1, 1, {M.Tanks[0]});
  twin.SetParentCase(Solved);
  TNavoFileBuffer before, after;
  twin.SaveBinary(before);
  TNavoDamageReport report;
  Reports.CaseReport_Extended(twin, report);
  EXPECT_EQ(Count(ReportLinesText(report.Lines), "colspan=9"), 3);
  twin.SaveBinary(after);
  // The sizes are compared first because std::equal reads as many bytes from the second range as
  // the first one holds. Equal records show that reporting did not copy the parent's results into
  // the twin.
  EXPECT_TRUE(before.ValidBytes().size() == after.ValidBytes().size() &&
              std::equal(before.ValidBytes().begin(), before.ValidBytes().end(), after.ValidBytes().begin()));
  EXPECT_EQ(twin.GetSolution(fdSummer, 0) == nullptr || !twin.GetSolution(fdSummer, 0)->Solved(), true);
}

TEST_F(ProbReportTables, RefusalsAndWhatIsMissing) {
  TNavoDamageReport report;
  // Neither value names a side: hhAuto is no definite one and 3 is cast in as a number. Each
  // report that takes a side must refuse both.
  for (auto side : {hhAuto, static_cast<TNavoHydrostaticsHeel>(3)}) {
    EXPECT_EQ(Reports.Report_Extended(side, report).Status, TNavoProbReportStatus::BadSide);
    EXPECT_EQ(Reports.Report_Summary(side, report).Status, TNavoProbReportStatus::BadSide);
    EXPECT_EQ(Reports.Report_SummaryZones(side, report).Status, TNavoProbReportStatus::BadSide);
    EXPECT_EQ(Reports.Report_DamageCases(side, report).Status, TNavoProbReportStatus::BadSide);
  }
  const TNavoProbReportOutcome none = Reports.Report_DamageCases(hhStarboard, report);
  EXPECT_EQ(none.Status, TNavoProbReportStatus::Nothing);
  EXPECT_NE(none.Message.find("starboard"), std::string::npos);
  EXPECT_EQ(Reports.Report_SummaryZones(hhStarboard, report).Status, TNavoProbReportStatus::Nothing);
  EXPECT_EQ(Reports.Report_MinorDamages(report).Status, TNavoProbReportStatus::Nothing);
  // Without results the report says so instead of showing empty tables.
  M.Prob.ClearAllResults();
  // Cases without results still give a report that says so, unlike a side without cases, which is
  // refused with Nothing.
  ASSERT_TRUE(Reports.Report_Extended(hhPort, report).Built());
  EXPECT_NE(ReportLinesText(report.Lines).find("No subdivision draught has been solved"), std::string::npos);
  EXPECT_EQ(ReportLinesText(report.Lines).find("colspan=9"), std::string::npos);  // no case results table
  EXPECT_EQ(Reports.Criteria(), nullptr);
}

TEST_F(ProbReportTables, DecimalsAtTheirLimits) {
  // These are set directly and never pass through a file, so the reports have to limit them on
  // their own: -3 is used as 0 and 40 as 10.
  for (int32_t decimals : {0, 10, -3, 40}) {
    M.Prob.Preferences().Decimals = decimals;
    TNavoDamageReport report;
    ASSERT_TRUE(Reports.Report_Total(report).Built());
    const int32_t used = std::clamp(decimals, 0, 10);
    EXPECT_NE(ReportLinesText(report.Lines).find(ReportNumber(M.Prob.Rules().RequiredIndex(), used)), std::string::npos) << decimals;
  }
}

class TCancelAfter : public TNavoDamageProgress {
 public:
  // Steps is the number of Step calls allowed before Cancelled turns true. With 1 the first Step
  // cancels; with 0 it is cancelled from the start.
  explicit TCancelAfter(int32_t Steps) : FLeft(Steps) {}
  void SetMaximum(int32_t) override {}
  void Step() override { --FLeft; }
  bool Cancelled() override { return FLeft <= 0; }

 private:
  int32_t FLeft;
};

TEST_F(ProbReportTables, CancelLeavesNoHalfReport) {
  TCancelAfter cancel(1);
  TNavoProbDamageReports reports(M.Prob, nullptr, &cancel);
  TNavoDamageReport report;
  // The old line makes sure that cancelling empties the report, rather than leaving in it what was
  // there before.
  report.Lines = {"old"};
  const TNavoProbReportOutcome outcome = reports.Report_Extended(hhPort, report);
  EXPECT_EQ(outcome.Status, TNavoProbReportStatus::Cancelled);
  EXPECT_TRUE(report.Lines.empty());
  EXPECT_TRUE(report.Images.empty());
  EXPECT_EQ(reports.Criteria(), nullptr);
}

}  // namespace
}  // namespace navo

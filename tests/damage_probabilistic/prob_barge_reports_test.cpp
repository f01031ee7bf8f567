// The reports of the solved zoned barge: printed to PDF through the report viewer and
// read back, their words equal the engine's numbers; the subdivision matrix; the summary
// per damage zone with its probability triangle, saved as PNG to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cmath>

#include "damage_probabilistic/solved_barge.h"
#include "support/report_lines.h"
#include "geometry/formatting.h"
#include "stability/criteria_input.h"
#include "platform/qt/qt_canvas.h"
#include "report/report_document.h"
#include "support/qt_canvas_scope.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using test::ReportLinesText;
using test::ReportNumber;

using probtest::SolvedBarge;
using probtest::TZonedBarge;

// Prints one report to PDF and hands back what was read from it in Out, so callers compare text
// and need not open the file. The viewer is given a pointer to the report's images, so the report
// must stay alive until printing ends.
void Print(const TNavoDamageReport& Report, const std::string& Name, test::PrintedPdf& Out) {
  test::ScratchFolder folder("prob_report_" + Name);
  TNavoHTMLViewer viewer;
  // Title, ship, footer and date are fixed texts, which keeps the printed page the same on
  // whatever day the test runs.
  viewer.Parse("Probabilistic damage stability report", "Barge", "Footer", "15-12-2026", Report.Lines,
               &Report.Images);
  // A fatal failure inside a helper returns from that helper only. The macro passes it on here,
  // and callers wrap Print the same way; otherwise they would go on with an empty text.
  ASSERT_NO_FATAL_FAILURE(test::PrintToPdf(viewer, Name, (folder.Path() / (Name + ".pdf")).string(), Out, true));
}

// The expected words are computed from the same engine calls that a user of the results would
// make, then rounded like the report, so the test compares printing and not the correctness of the
// indices.
TEST(ProbBargeReports, ResultsPrintTheEnginesIndices) {
  test::QtCanvasScope qt;
  TZonedBarge& b = SolvedBarge();
  TNavoProbDamageReports reports(b.Prob, nullptr);
  TNavoDamageReport report;
  ASSERT_TRUE(reports.Report_Results(report).Built());
  test::PrintedPdf printed;
  ASSERT_NO_FATAL_FAILURE(Print(report, "results", printed));
  // Formats an attained index to five decimals as printed. The last argument is the index of the
  // hopper density, which the dredger's tests run from 0 to 6; this ship has one condition per
  // draught, so it is 0.
  const auto a = [&b](TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft) {
    return ReportNumber(b.Prob.CalculateAttainedIndex(Side, Draft, 0), 5);
  };
  const TNavoSubdivisionRules rules = b.Prob.Rules();
  double total = 0.0;
  // One call gives both the verdict and the total, so the closing sentence and the total index
  // expected below belong together.
  const TNavoVerdict verdict = b.Prob.Verdict(&total);
  // The three indices go in as light service, partial, deepest, the order in which they are
  // weighted into one index for the side.
  const TNavoSideIndices port{b.Prob.CalculateAttainedIndex(hhPort, fdLightService, 0),
                              b.Prob.CalculateAttainedIndex(hhPort, fdPartial, 0),
                              b.Prob.CalculateAttainedIndex(hhPort, fdSummer, 0)};
  // The list follows the page from top to bottom, so labels repeat: "Light service draught" comes
  // first with its input of 2.500 and later with its indices.
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(
      printed.Text,
      {"Input data", "Light service draught", "2.500", "Partial draught", "3.400", "Deepest subdivision draught",
       "4.000", "Type of ship", "Subdivision length Ls", "100.000", "Final results of calculation", "Port side",
       "Starboard side", "Required index R", "Light service draught", a(hhPort, fdLightService),
       a(hhStarboard, fdLightService), ReportNumber(rules.RequiredPartialIndex(), 5), "Partial draught",
       a(hhPort, fdPartial), "Deepest subdivision draught", a(hhPort, fdSummer), "Attained index A",
       ReportNumber(WeightedIndex(fcSOLAS2009, port), 5), "Required index R", ReportNumber(rules.RequiredIndex(), 5),
       "Total attained index", ReportNumber(total, 5),
       verdict == vdComplies ? "The vessel complies with the criteria" : "The vessel does NOT comply"}));
  // Recorded properties go into the test's result file for reading afterwards; they check nothing.
  RecordProperty("A_l", a(hhPort, fdLightService));
  RecordProperty("A_p", a(hhPort, fdPartial));
  RecordProperty("A_s", a(hhPort, fdSummer));
  RecordProperty("A", ReportNumber(total, 5));
  RecordProperty("R", ReportNumber(rules.RequiredIndex(), 5));
  RecordProperty("PartialR", ReportNumber(rules.RequiredPartialIndex(), 5));
}

TEST(ProbBargeReports, WingCaseAtKG9PrintsItsFactors) {
  test::QtCanvasScope qt;
  TZonedBarge& b = SolvedBarge();
  // The port case that opens tanks 0 and 1 of both zones 5 and 6. A null result means that no case
  // has exactly this set, so the test stops before using it.
  TNavoProbDamageCase* wing =
      probtest::CaseWithTanks(b.Prob, hhPort, {b.Tank(5, 0), b.Tank(5, 1), b.Tank(6, 0), b.Tank(6, 1)});
  ASSERT_NE(wing, nullptr);
  const TNavoProbDamageCaseSolution* deepest = wing->GetSolution(fdSummer, 0);
  // The null check comes first and && stops there, so Solved() is not called on a missing
  // solution.
  ASSERT_TRUE(deepest != nullptr && deepest->Solved());
  TNavoProbDamageReports reports(b.Prob, nullptr);
  TNavoDamageReport report;
  ASSERT_TRUE(reports.Report_Case(*wing, report).Built());
  EXPECT_EQ(reports.Criteria(), nullptr);
  test::PrintedPdf printed;
  ASSERT_NO_FATAL_FAILURE(Print(report, "case", printed));
  // Ai is expected from the unrounded factors. Multiplying the printed five-decimal values could
  // differ in the last digit.
  const double p = wing->P_Factor(), v = wing->V_Factor(fdSummer), s = wing->S_Factor(fdSummer, 0);
  // The report's equilibrium is the one the criteria read from the levers.
  TNavoCriteriaInput input;
  // Needed only as an argument of FillCriteriaInput; the points are not read here.
  TNavoCriticalPoints skip;
  wing->FillCriteriaInput(deepest, &skip, input);
  float heel = 0, trim = 0, draft = 0;
  ASSERT_TRUE(TNavoProbDamageCase::EquilibriumFromCriteriaInput(input, heel, trim, draft));
  // The absolute value leaves the sign of a port heel out of the check: 16.11 to 16.21 degrees
  // passes.
  EXPECT_NEAR(std::fabs(deepest->AngleOfHeel()), 16.16, 0.05);
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(
      printed.Text, {"Damage case", wing->GetDescription(), "Damaged spaces", "PS lower 5", "Deepest subdivision draught",
                     "Draught", ReportNumber(draft, 3), "Equilibrium angle", ReportNumber(heel, 1), "Pi*Ri", ReportNumber(p, 5), "Vi", ReportNumber(v, 5), "Si", ReportNumber(s, 5), "Ai",
                     ReportNumber(p * v * s, 5)}));
  RecordProperty("WingHeel", ReportNumber(std::fabs(deepest->AngleOfHeel()), 2));
  RecordProperty("WingA", ReportNumber(p * v * s, 5));
}

// Works on the report's lines directly, without printing.
TEST(ProbBargeReports, SubdivisionMatrixOfTheBarge) {
  TZonedBarge& b = SolvedBarge();
  TNavoProbDamageReports reports(b.Prob, nullptr);
  TNavoDamageReport report;
  ASSERT_TRUE(reports.Report_SubdivisionMatrix(report).Built());
  const std::string text = ReportLinesText(report.Lines);
  const std::string row = "<td align=\"right\">4.000</td><td align=\"right\">0.5*B</td><td align=\"right\">0.000</td>"
                          "<td align=\"right\">6.000</td><td align=\"right\">10.000</td></TR>";
  size_t rows = 0;
  // Each search starts one character after the last hit, so the loop counts every matching row and
  // ends at npos.
  for (size_t at = text.find(row); at != std::string::npos; at = text.find(row, at + 1)) ++rows;
  EXPECT_EQ(rows, 20u) << text;  // ten zones a side
  EXPECT_NE(text.find("Subdivision matrix port side"), std::string::npos);
  EXPECT_NE(text.find("Subdivision matrix starboard side"), std::string::npos);
}

// Uses a barge of its own, since it overwrites a preference and the survival factors that the
// tests on SolvedBarge() rely on.
TEST(ProbBargeReports, ZoneSummaryTablesAndTriangle) {
  test::QtCanvasScope qt;
  // Every span up to the whole ship, half of the single zones surviving.
  TZonedBarge b;
  // Far more than the ten zones, so this setting does not limit the spans.
  b.Prob.Preferences().MaxDamagedZones = 1000;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  for (const auto& c : b.Prob.Cases(hhPort))
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
      // The solution has to be initialized before GetSolution is dereferenced; it is then marked
      // solved by hand, without any calculation.
      c->InitializeSolutions(d, 0);
      c->GetSolution(d, 0)->SetSolved(true);
      // Only zones 1, 3, 5, 7 and 9 damaged alone survive; every wider span gets 0. That puts both
      // 100.0% and 0.0% in the tables.
      c->GetSolution(d, 0)->SetSFactor(c->NoZones() == 1 && c->FirstZone() % 2 == 1 ? 1.0f : 0.0f);
    }
  TNavoProbDamageReports reports(b.Prob, nullptr);
  TNavoDamageReport report;
  ASSERT_TRUE(reports.Report_SummaryZones(hhPort, report).Built());
  const std::string text = ReportLinesText(report.Lines);
  // Spans reach as far as the rules' longest damage: a table for each k up to there.
  int32_t kmax = 0;
  for (const auto& c : b.Prob.Cases(hhPort)) kmax = std::max(kmax, c->NoZones());
  EXPECT_GE(kmax, 5);
  RecordProperty("ZoneTables", kmax);
  // Runs to 11, one past the zones, and demands a table exactly when k is at most kmax. The dash
  // before the number keeps 1 from matching the heading of 11.
  for (int32_t k = 1; k <= 11; ++k)
    EXPECT_EQ(text.find("<b>Deepest subdivision draught - " + std::to_string(k) + " damaged zones</b>") !=
                  std::string::npos,
              k <= kmax)
        << k;
  EXPECT_NE(text.find(">Zone 1-" + std::to_string(kmax) + "<"), std::string::npos);
  EXPECT_NE(text.find(">100.0%<"), std::string::npos);  // surviving single zones
  EXPECT_NE(text.find(">0.0%<"), std::string::npos);
  ASSERT_EQ(report.Images.size(), 3u);  // one triangle per draught
  EXPECT_EQ(report.Images[0].Width(), 1950);
  // Each entry's Max is at least the p of its span with full penetration.
  for (int32_t k = 1; k <= kmax; ++k)
    for (const TZoneData& e : reports.CollectZoneData(hhPort, fdSummer, k)) {
      // Spans without a case have nothing to compare.
      if (e.Cases == 0) continue;
      EXPECT_GT(e.TheoreticalMax, 0.0f);
      // The small margin allows for float rounding in the sums.
      EXPECT_LE(e.Attained, std::max(e.Max, e.TheoreticalMax) + 1e-6f);
    }
  // Written to the build folder and not to a scratch folder, so the picture can be opened after
  // the run.
  const std::string png = std::string(NAVO_BINARY_DIR) + "/prob_zone_triangle.png";
  EXPECT_TRUE(ConstBitmapImage(report.Images[2]).save(QString::fromStdString(png), "PNG"));
  // The whole ship's polygon closes at the top apex, not at the origin.
  const std::vector<float> x = reports.ZoneBoundaries(hhPort);
  // Ten zones have eleven boundaries, so indices 0 and 10 below span the whole ship.
  ASSERT_EQ(x.size(), 11u);
  const std::vector<T2DCoordinate> whole = ZonePolygon(x, 0, 10, 100.0f);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_FLOAT_EQ(whole[0].X, 50.0f);
  EXPECT_FLOAT_EQ(whole[0].Y, 75.0f);
  // Spans wider than Ls do not meet: no polygon rather than one to the origin.
  EXPECT_FALSE(TriangleApex(0.0f, 120.0f, 100.0f).has_value());
  // The outer boundaries are 120 apart on a length of 100, so the polygon has no apex and comes
  // back empty.
  EXPECT_TRUE(ZonePolygon({0.0f, 60.0f, 120.0f}, 0, 2, 100.0f).empty());
  // 0.000009 and 0.00001 pin the first border from both sides, with 0.00001 already in the second
  // colour. The higher borders are only bracketed: one between 0.5 and 0.7, one between 0.7 and
  // 0.9999.
  struct {
    float P;
    TColor Colour;
  } const colours[]{{0.0f, RGBColor(220, 43, 25)},   {0.000009f, RGBColor(220, 43, 25)},
                    {0.00001f, RGBColor(255, 140, 0)}, {0.5f, RGBColor(255, 140, 0)},
                    {0.7f, RGBColor(255, 255, 0)},    {0.9999f, RGBColor(0, 130, 0)}};
  for (const auto& c : colours) EXPECT_EQ(ZoneColour(c.P), c.Colour) << c.P;
}

// The smallest subdivision: cases are generated but not solved, and the report must still be
// built, with one table and no second.
TEST(ProbBargeReports, ZoneSummaryOfASingleZone) {
  test::QtCanvasScope qt;
  TZonedBarge b(1);
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  TNavoProbDamageReports reports(b.Prob, nullptr);
  TNavoDamageReport report;
  ASSERT_TRUE(reports.Report_SummaryZones(hhPort, report).Built());
  const std::string text = ReportLinesText(report.Lines);
  EXPECT_NE(text.find("1 damaged zones"), std::string::npos);
  EXPECT_EQ(text.find("2 damaged zones"), std::string::npos);
  EXPECT_NE(text.find(">0.0%<"), std::string::npos);  // nothing solved: nothing attained
}

}  // namespace
}  // namespace navo

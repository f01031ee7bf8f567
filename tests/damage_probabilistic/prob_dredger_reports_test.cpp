// A dredger's result tables: the zoned barge of four zones with the open centre hopper of
// zone 2 holding 300 t, 7000 t without cargo, solved on both sides at light service (the
// hopper off the buoyancy, G below the deck) and at the deepest draft for the seven hopper
// densities 1.0 to 2.2: the results table and
// graph per density, the density axis widened by a density of 2.4, the loading table
// derived again without touching the tanks or the stored record, and a dredger with no
// density marked.
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QString>

#include "damage_probabilistic/solved_barge.h"
#include "damage_probabilistic/translated_reports.h"
#include "foundation/file_buffer.h"
#include "support/report_lines.h"
#include "geometry/formatting.h"
#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_compartment.h"

namespace navo {
namespace {

using test::ReportLinesText;
using test::ReportNumber;

using probtest::TZonedBarge;

// What a report must leave as it was: the stored record and every tank's density,
// non-buoyant flag and overflow heights.
struct TDredgerState {
  std::vector<uint8_t> Record;
  std::vector<float> Densities, Overflows;
  std::vector<bool> NonBuoyant;
  bool operator==(const TDredgerState&) const = default;
};

TDredgerState StateOf(const TZonedBarge& B) {
  TDredgerState s;
  TNavoFileBuffer b;
  B.Prob.SaveHead(b);
  B.Prob.SaveTail(b, false);
  s.Record.assign(b.ValidBytes().begin(), b.ValidBytes().end());
  for (const TNavoTank* t : B.Tanks) {
    s.Densities.push_back(t->StoredRelativeDensity());
    s.NonBuoyant.push_back(t->NonBuoyant());
    for (int32_t i = 0; i < t->NumberOfOverflows(); ++i) s.Overflows.push_back(t->Overflow(i)->CurrentHeight());
  }
  return s;
}

class DredgerReports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    B = new TZonedBarge(4);
    Hopper = B->Tank(2, 4);
    Hopper->Compartment(0)->SetOpenTop(true);
    // An overflow the loading raises to its top for the maximum-height method.
    TNavoTankOverflow* o = Hopper->AddNewOverflow();
    o->SetCircle({37.5f, 0.0f}, 0.5f, 8);
    o->SetMinHeight(4.0f);
    o->SetMaxHeight(9.0f);
    o->SetCurrentHeight(6.0f);
    TNavoProbDamagePreferences& p = B->Prob.Preferences();
    ASSERT_TRUE(B->Prob.SetVesselType(fvDredger));
    p.MaxDamagedZones = 1;
    p.HopperContents = {{Hopper, 300.0f}};
    p.DisplExlHopper = 7000.0f;
    p.COGExclHopper = {50, 0, 5};
    p.OverflowMethod = foMaxLevel;
    ASSERT_EQ(p.HopperDensities.size(), 7u);
    for (TNavoDamStabHopperRecord& r : p.HopperDensities) {
      r.Calculate = true;
      r.CalculationGM = 2.0f;
    }
    // Light service with G about 5 m above the base, as without cargo: the GM of 2 the
    // barge takes elsewhere would put G 4 m above the deck of this wide, shallow hull at
    // 2.5 m, where every wing damage lists it beyond 25° (s 0 for every case).
    B->Prob.DraftSettings(fdLightService).GM = 11.0f;
    ASSERT_TRUE(B->Prob.BuildDamageCases().Generated());
    const TNavoProbSolveOutcome outcome = SolveDamageCases(B->Prob, hhAuto, dsLight | dsSummer, {}, {2, false});
    ASSERT_TRUE(outcome.Unsolved.empty());
    ASSERT_GT(outcome.Solved, 0);
    B->Ship.SetFileChanged(false);
  }
  static void TearDownTestSuite() {
    delete B;
    B = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(B, nullptr);
    Saved = B->Prob.Preferences().HopperDensities;
  }
  void TearDown() override { B->Prob.Preferences().HopperDensities = Saved; }
  static TZonedBarge* B;
  static TNavoTank* Hopper;
  std::vector<TNavoDamStabHopperRecord> Saved;
};
TZonedBarge* DredgerReports::B = nullptr;
TNavoTank* DredgerReports::Hopper = nullptr;

TEST_F(DredgerReports, ResultsTableAndGraphPerDensity) {
  test::QtCanvasScope qt;
  TNavoProbDamageStability& prob = B->Prob;
  const int32_t d = prob.Preferences().Decimals;
  TNavoProbDamageReports reports(prob, nullptr);
  TNavoDamageReport report;
  reports.CreateResultsTable(report);
  const std::string text = ReportLinesText(report.Lines);
  const double r = prob.Rules().RequiredIndex();
  const double light = (prob.CalculateAttainedIndex(hhPort, fdLightService, 0) +
                        prob.CalculateAttainedIndex(hhStarboard, fdLightService, 0)) / 2.0;
  EXPECT_NE(text.find(">" + ReportNumber(light, d) + "<"), std::string::npos);
  EXPECT_NE(text.find(">" + ReportNumber(0.7 * r, d) + "<"), std::string::npos);
  std::vector<double> attained;
  // A dredger passes at every density: both drafts at 0.7·R at least, their mean at R.
  bool complies = true;
  for (int32_t k = 0; k < 7; ++k) {
    const double density = 1.0 + 0.2 * k;
    EXPECT_NE(text.find(">" + ReportNumber(density, 4) + "<"), std::string::npos) << k;
    const double port = prob.CalculateAttainedIndex(hhPort, fdSummer, k);
    const double starboard = prob.CalculateAttainedIndex(hhStarboard, fdSummer, k);
    EXPECT_GT(port, 0.0) << k;
    const double summer = (port + starboard) / 2.0, mean = (light + summer) / 2.0;
    for (double v : {port, starboard, summer, mean})
      EXPECT_NE(text.find(">" + ReportNumber(v, d) + "<"), std::string::npos) << k << " " << v;
    attained.push_back(mean);
    complies = complies && light >= 0.7 * r && summer >= 0.7 * r && mean >= r;
    RecordProperty("Attained_" + ReportNumber(density, 1), ReportNumber(mean, d));
  }
  EXPECT_EQ(text.find("not calculated"), std::string::npos);
  EXPECT_EQ(text.find("No hopper density"), std::string::npos);
  EXPECT_NE(text.find(complies ? "The vessel complies" : "does NOT comply"), std::string::npos);
  RecordProperty("LightServiceMean", ReportNumber(light, d));
  RecordProperty("RequiredIndex", ReportNumber(r, d));

  // The graph, before the table, at a third of its size; the axis 1.0 to 2.2.
  ASSERT_EQ(report.Images.size(), 1u);
  EXPECT_EQ(report.Images[0].Width(), 1300);
  EXPECT_EQ(report.Images[0].Height(), 950);
  EXPECT_LT(text.find("<img"), text.find(">" + ReportNumber(1.0, 4) + "<"));
  EXPECT_EQ(reports.DredgerAxis(), std::make_pair(1.0f, 2.2f));
  const std::string png = std::string(NAVO_BINARY_DIR) + "/prob_dredger_graph.png";
  EXPECT_TRUE(ConstBitmapImage(report.Images[0]).save(QString::fromStdString(png), "PNG"));

  // A marked density of 2.4 widens the axis; an unmarked one of 0.6 does not.
  auto& densities = prob.Preferences().HopperDensities;
  densities[6].HopperDensity = 2.4f;
  TNavoDamStabHopperRecord unmarked;
  unmarked.HopperDensity = 0.6f;
  densities.push_back(unmarked);
  TNavoDamageReport wider;
  reports.CreateResultsTable(wider);
  EXPECT_EQ(reports.DredgerAxis(), std::make_pair(1.0f, 2.4f));
  EXPECT_NE(ReportLinesText(wider.Lines).find(">2.4000<"), std::string::npos);
  EXPECT_EQ(ReportLinesText(wider.Lines).find(">0.6000<"), std::string::npos);
  ASSERT_EQ(wider.Images.size(), 1u);
  EXPECT_TRUE(ConstBitmapImage(wider.Images[0])
                  .save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/prob_dredger_graph_24.png"), "PNG"));
}

TEST_F(DredgerReports, LoadingTableLeavesTanksAndRecordAsTheyWere) {
  const TDredgerState before = StateOf(*B);
  ASSERT_EQ(Hopper->Overflow(0)->CurrentHeight(), 6.0f);
  TNavoProbDamageReports reports(B->Prob, nullptr);
  THTMLStringArray lines;
  reports.CreateInputTable(lines);
  const std::string text = ReportLinesText(lines);
  EXPECT_TRUE(StateOf(*B) == before);
  EXPECT_EQ(Hopper->Overflow(0)->CurrentHeight(), 6.0f);
  EXPECT_FALSE(Hopper->NonBuoyant());
  EXPECT_FALSE(B->Ship.FileChanged());
  EXPECT_NE(text.find("Load case particulars"), std::string::npos);
  // Several densities: the deepest draft's VCG and GM are not applicable.
  EXPECT_NE(text.find("N.A."), std::string::npos);
  for (const TNavoDamStabHopperRecord& h : B->Prob.Preferences().HopperDensities) {
    ASSERT_TRUE(h.Initialized);
    const std::string row = ">" + ReportNumber(h.HopperDensity, 4) + "<";
    const size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    const std::string rest = text.substr(at, text.find("</TR>", at) - at);
    // The cargo weighs its 300 t at every density; G sits where the GM asked for puts it.
    EXPECT_NEAR(h.HopperWeight, 300.0f, 0.5f);
    EXPECT_NEAR(h.TotalDispl, 7300.0f, 0.5f);
    EXPECT_NEAR(h.GM_acc, 2.0f, 1e-3f);
    for (const std::string& cell : {ReportNumber(h.HopperWeight, 2), ReportNumber(h.TotalDispl, 2),
                                    ReportNumber(h.GM, 3), ReportNumber(h.GM_acc, 3)})
      EXPECT_NE(rest.find(">" + cell + "<"), std::string::npos) << row << " " << cell;
    RecordProperty("GM_" + ReportNumber(h.HopperDensity, 1), ReportNumber(h.GM, 3));
  }
}

// At light service the empty hopper is off the buoyancy: the condition is the box less
// the hopper's 25 × 12 m below the draft (its permeability 0.95 in the volume), G at
// KM − GM with KM = T/2 + (L·B³ − l·b³)/12/V; G sits below the deck, so the wing
// damages list the dredger a few degrees and each survives.
TEST_F(DredgerReports, LightServiceIsTheBoxLessTheHopperAndSurvivesItsDamages) {
  TNavoProbDamageStability& prob = B->Prob;
  const TNavoProbDamageDraftSettings& light = prob.DraftSettings(fdLightService);
  ASSERT_TRUE(light.Initialized);
  const double T = 2.5, volume = 100.0 * 20.0 * T - 0.95 * 25.0 * 12.0 * T;
  EXPECT_NEAR(light.InitialDisplacement, 1.025 * volume, 0.5);
  // The hopper's structure in the waterplane moves KM by 0.04 m whichever way it counts.
  const double km = T / 2.0 + (100.0 * 20.0 * 20.0 * 20.0 - 25.0 * 12.0 * 12.0 * 12.0) / 12.0 / volume;
  EXPECT_NEAR(light.VCG, km - light.GM, 0.05);
  EXPECT_LT(light.VCG, 10.0f);  // below the deck
  RecordProperty("LightServiceVCG", ReportNumber(light.VCG, 3));
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    for (const auto& c : prob.Cases(side)) {
      if (c->ParentCase() != nullptr) continue;
      const TNavoProbDamageCaseSolution* s = c->GetSolution(fdLightService, 0);
      ASSERT_TRUE(s != nullptr && s->Solved() && s->NGZData() > 0) << c->GetDescription();
      EXPECT_GT(s->SFactor(), 0.0f) << c->GetDescription();
      // A small final heel: the hopper's open waterplane counts by its permeability, as its
      // volume does, which leaves the worst case a little past 7 degrees.
      EXPECT_LT(std::fabs(s->AngleOfHeel()), 7.5f) << c->GetDescription();
    }
    EXPECT_GT(prob.CalculateAttainedIndex(side, fdLightService, 0), 0.0) << side;
  }
}

TEST_F(DredgerReports, NoMarkedDensitySaysWhatIsMissing) {
  for (TNavoDamStabHopperRecord& r : B->Prob.Preferences().HopperDensities) r.Calculate = false;
  B->Prob.Preferences().ShowUniqueCasesOnly = false;  // the one setting the summary clears on purpose
  const TDredgerState before = StateOf(*B);
  TNavoProbDamageReports reports(B->Prob, nullptr);
  TNavoDamageReport report;
  const TNavoProbReportOutcome outcome = reports.Report_Results(report);
  ASSERT_TRUE(outcome.Built()) << outcome.Message;
  const std::string text = ReportLinesText(report.Lines);
  EXPECT_NE(text.find("No hopper density is marked for calculation."), std::string::npos);
  EXPECT_NE(text.find("not calculated"), std::string::npos);
  EXPECT_EQ(text.find("The vessel complies"), std::string::npos);
  EXPECT_EQ(text.find("does NOT comply"), std::string::npos);
  EXPECT_TRUE(report.Images.empty());
  EXPECT_EQ(reports.DredgerAxis(), std::make_pair(1.0f, 2.2f));
  EXPECT_TRUE(StateOf(*B) == before);
  // The summary per side still lists light service and averages nothing to 0.
  TNavoDamageReport summary;
  EXPECT_TRUE(reports.Report_Summary(hhPort, summary).Built());
  EXPECT_TRUE(StateOf(*B) == before);
}

// The hopper densities, the loading per density, the results per density and their graph,
// written in a language whose every text is markup, keep their translations as text. The
// extended report is the case report of each case, judged here for the first.
TEST_F(DredgerReports, EveryReportWritesTranslationsAsText) {
  ASSERT_FALSE(B->Prob.Cases(hhPort).empty());
  const TNavoProbDamageCase* first = B->Prob.Cases(hhPort).front().get();
  const bool unique = B->Prob.Preferences().ShowUniqueCasesOnly;
  probtest::ExpectEveryReportWritesTranslationsAsText(B->Prob, *first, {"extended", "minor damages"}, "");
  B->Prob.Preferences().ShowUniqueCasesOnly = unique;
}

}  // namespace
}  // namespace navo

// The load-case report as the load cases window shows it, on the box barge: the project
// settings that name the ship, the wave the case floats on, the calculation basis and the
// non-buoyant spaces, the silhouette and tank-arrangement pictures, the tables of the
// blended dredger method, the preferences that shape it, and an object of a light-ship
// object list counted once. Qt's HTML reader reads the tables back.
#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/load_case_crane_rows.h"
#include "controls/string_grid.h"
#include "support/grid_input.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "loading/crane.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/strength_solve.h"
#include "model/preferences.h"
#include "model/wind_silhouette.h"
#include "platform/ui.h"
#include "report/report_document.h"
#include "support/command_output.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank_compartment.h"

namespace navo {
namespace {

using test::TReportTable;

// The report's figures as it writes them: 3 decimals unless told.
std::string Figure(double Value, int32_t Decimals = 3) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

class LoadCaseReport : public ::testing::Test {
 protected:
  LoadCaseReport() { D.Prepare(B.Ship); }
  ~LoadCaseReport() override { D.Finish(); }

  // A new case with both ballast tanks (empty) and a cargo weight.
  TNavoLoadCase* NewCase(float Cargo = 3000, const T3DCoordinate& At = {50, 0, 5}) {
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    D.Action("AddUnusedTanks")->trigger();
    if (Cargo > 0) B.Fixed(*lc, Cargo, At);
    D.UpdateActiveLoadcase();
    return lc;
  }
  // Solves the active case and shows its report as the window does.
  const TNavoShownReport& Report() {
    D.Action("SolveLoadCase")->trigger();
    EXPECT_TRUE(D.ActiveLoadcase()->Solved());
    const size_t before = B.Dialogs.Reports.size();
    D.Action("ShowReport")->trigger();
    EXPECT_EQ(B.Dialogs.Reports.size(), before + 1);
    return B.Dialogs.Reports.back();
  }
  static std::string Html(const TNavoShownReport& R) {
    std::string html;
    for (const std::string& l : R.Lines) html += l + "\n";
    return html;
  }
  // The tables of the report whose first cell is Title, in order.
  static std::vector<TReportTable> Tables(const TNavoShownReport& R, const std::string& Title) {
    std::vector<TReportTable> found;
    for (const TReportTable& t : test::ReportTables(R.Lines))
      if (!t.empty() && !t[0].empty() && t[0][0] == Title) found.push_back(t);
    return found;
  }
  // The row of Table whose first cell is Label.
  static std::vector<std::string> Row(const TReportTable& Table, const std::string& Label) {
    for (const auto& row : Table)
      if (!row.empty() && row[0] == Label) return row;
    return {};
  }
  // The place of the first table titled Title among the report's tables; -1 without.
  static int32_t Place(const TNavoShownReport& R, const std::string& Title) {
    const std::vector<TReportTable> tables = test::ReportTables(R.Lines);
    for (size_t i = 0; i < tables.size(); ++i)
      if (!tables[i].empty() && !tables[i][0].empty() && tables[i][0][0] == Title) return static_cast<int32_t>(i);
    return -1;
  }
  // The centre tank made an open hopper holding Weight of spoil of Density, an overflow
  // at Z in it.
  TNavoLoadCaseItem* Hopper(TNavoLoadCase& Case, float Weight, float Density) {
    B.CentreTank->Compartment(0)->SetOpenTop(true);
    for (int32_t i = 0; i < Case.Count(); ++i) {
      TNavoLoadCaseItem* item = Case.GetItem(i);
      if (item->NumberOfTanks() == 0 || item->GetTank(0) != B.CentreTank) continue;
      item->SetTankDensity(Density);
      item->SetWeight(Weight);
      D.UpdateActiveLoadcase();
      return item;
    }
    ADD_FAILURE() << "no item of the centre tank";
    return nullptr;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
};

TEST_F(LoadCaseReport, TheProjectSettingsNameTheShipUnlessThePreferencesLeaveThemOut) {
  B.Ship.ProjectSettings().SetProjectName("Barge <60>");
  B.Ship.ProjectSettings().FProjectDesigner = "Yard & Co";
  NewCase();
  std::string html = Html(Report());
  EXPECT_NE(html.find("<u>Barge &lt;60&gt;</u>"), std::string::npos) << "the name, as text";
  EXPECT_NE(html.find("Yard &amp; Co"), std::string::npos);
  EXPECT_LT(html.find("Yard &amp; Co"), html.find(GetUserString(480))) << "the project heads the report";

  B.Ship.Preferences().FLoadCaseIncludeProjectSettings = false;
  html = Html(Report());
  EXPECT_EQ(html.find("Barge &lt;60&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Yard &amp; Co"), std::string::npos);
}

TEST_F(LoadCaseReport, ThePreferencesChooseTheSectionsTheirOrderAndTheCalculationSettings) {
  NewCase();
  const std::string summary = GetUserString(360), particulars = GetUserString(480), levers = GetUserString(481),
                    settings = GetUserString(557);
  {
    const TNavoShownReport& r = Report();
    ASSERT_GE(Place(r, summary), 0);
    EXPECT_LT(Place(r, particulars), Place(r, summary)) << "declared order";
    EXPECT_GE(Place(r, settings), 0);
  }
  TNavoPreferences& p = B.Ship.Preferences();
  // The summary first, the righting levers hidden.
  p.FLoadCaseReport = {{lrSummary, true},      {lrHydrostatics, true}, {lrNumData, false}, {lrHopperDetails, true},
                       {lrGZCurve, true},      {lrCriticalPoints, true}, {lrTanks, true},  {lrFixedWeights, true},
                       {lrStabCriteria, true}};
  p.FIncludeCalculationSettings = false;
  const TNavoShownReport& r = Report();
  ASSERT_GE(Place(r, summary), 0);
  EXPECT_LT(Place(r, summary), Place(r, particulars));
  EXPECT_EQ(Place(r, levers), -1);
  EXPECT_EQ(Place(r, settings), -1);
}

TEST_F(LoadCaseReport, ACaseOnAWaveSaysSoInBothReportsAndAStillWaterCaseDoesNot) {
  TNavoLoadCase* lc = NewCase();
  EXPECT_EQ(Html(Report()).find(GetUserString(961)), std::string::npos) << "still water";
  TNavoWaveSettings& wave = lc->WaveSettings();
  wave.FEnabled = true;
  wave.FWaveLength = 100;
  wave.FWaveHeight = 4;
  wave.FWaveTopLocation = 50;
  lc->SetSolved(false);
  const TNavoShownReport& r = Report();
  ASSERT_TRUE(lc->Solution().EquilibriumFound);
  const std::vector<TReportTable> waves = Tables(r, GetUserString(961));
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(Row(waves[0], GetUserString(962)).at(1), "100.000");
  EXPECT_EQ(Row(waves[0], GetUserString(963)).at(1), "50.000");
  EXPECT_EQ(Row(waves[0], GetUserString(964)).at(1), "4.000");
  EXPECT_LT(Place(r, GetUserString(961)), Place(r, GetUserString(480)));

  // The strength report of the same case.
  const size_t before = B.Dialogs.Reports.size();
  D.Action("SolveBendingMoment")->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), before + 1);
  const std::vector<TReportTable> strength = Tables(B.Dialogs.Reports.back(), GetUserString(961));
  ASSERT_EQ(strength.size(), 1u);
  EXPECT_EQ(Row(strength[0], GetUserString(964)).at(1), "4.000");
}

TEST_F(LoadCaseReport, TheCalculationBasisNamesTheMethodsTheOverflowAndTheNonBuoyantSpaces) {
  TNavoLoadCase* lc = NewCase();
  const std::string settings = GetUserString(557);
  {
    // No open tank, no overflow, no non-buoyant space: the centre of gravity row (a tank
    // item holds liquid) and the precision.
    const TNavoShownReport& r = Report();
    const std::vector<TReportTable> t = Tables(r, settings);
    ASSERT_EQ(t.size(), 1u);
    const bool actual = B.Ship.LoadCases().CalculationOptions().IncludeShiftOfCOG();
    EXPECT_EQ(Row(t[0], GetUserString(554)).at(2), GetUserString(actual ? 555 : 556));
    EXPECT_EQ(Row(t[0], GetUserString(1565)).at(2), GetUserString(1566));
    EXPECT_TRUE(Row(t[0], GetUserString(700)).empty());
    EXPECT_TRUE(Row(t[0], GetUserString(553)).empty());
    EXPECT_EQ(Html(r).find(GetUserString(705)), std::string::npos);
  }
  Hopper(*lc, 1000, 1.025f);
  B.WingTank->SetNonBuoyant(true);
  B.Ship.Loading().HydrostaticsChanged();
  TNavoLoadCaseListOptions& o = B.Ship.LoadCases().CalculationOptions();
  o.SetHopperStability(dsLostBuoyancy);
  lc->SetSolved(false);
  {
    const TNavoShownReport& r = Report();
    const std::vector<TReportTable> t = Tables(r, settings);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(Row(t[0], GetUserString(700)).at(2), GetUserString(783));
    EXPECT_EQ(Row(t[0], GetUserString(996)).at(2), "DR67/DR68");
    EXPECT_TRUE(Row(t[0], GetUserString(553)).empty()) << "no overflow";
    const std::vector<TReportTable> spaces = Tables(r, GetUserString(705));
    ASSERT_EQ(spaces.size(), 1u);
    ASSERT_EQ(spaces[0].size(), 2u);
    EXPECT_EQ(spaces[0][1][0], B.WingTank->GetDescription());
  }
  B.CentreTank->AddNewOverflow();
  o.SetHopperStability(dsAddedWeight);
  lc->SetOverflowMethod(foMaxLevel);
  lc->SetSolved(false);
  const std::vector<TReportTable> t = Tables(Report(), settings);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(Row(t[0], GetUserString(700)).at(2), GetUserString(785));
  EXPECT_EQ(Row(t[0], GetUserString(553)).at(2), GetUserString(552));
}

TEST_F(LoadCaseReport, TheBlendedDredgerMethodWritesItsThreeTablesFromTheSolution) {
  TNavoLoadCase* lc = NewCase(1000);
  B.Ship.LoadCases().CalculationOptions().SetHopperCalculations(fhDR28);
  // A few heels keep the three solves short.
  B.Ship.LoadCases().CalculationOptions().FAngles = {0, 10, 30, 50};
  for (const float density : {1.2f, 1.8f}) {
    SCOPED_TRACE(density);
    Hopper(*lc, 1500, density);
    lc->SetSolved(false);
    const TNavoShownReport& r = Report();
    ASSERT_TRUE(lc->DR28Calculation());
    const TNavoLoadCaseSolution& s = lc->Solution();
    ASSERT_FALSE(s.Stabilitydata.empty());
    const bool solid = lc->AverageSpoilDensity() > 1.4001f;
    EXPECT_EQ(solid, density > 1.5f);
    const std::vector<TReportTable> liquid = Tables(r, GetUserString(997));
    const std::vector<TReportTable> solids = Tables(r, GetUserString(998));
    ASSERT_EQ(liquid.size(), 1u);
    ASSERT_EQ(solids.size(), solid ? 1u : 0u);
    // The table of the plain levers gives way to the levers of both treatments.
    const std::vector<TReportTable> levers = Tables(r, GetUserString(481));
    ASSERT_EQ(levers.size(), 1u);
    ASSERT_EQ(levers[0].size(), 3 + s.Stabilitydata.size());
    EXPECT_EQ(levers[0][1], (std::vector<std::string>{GetUserString(999), GetUserString(1000), "GZ"}));
    ASSERT_EQ(liquid[0].size(), 3 + s.Stabilitydata.size());
    const int32_t w = B.Ship.WeightDecimals();
    for (size_t i = 0; i < s.Stabilitydata.size(); ++i) {
      const TNavoLoadCaseData& e = s.Stabilitydata[i];
      const TNavoCrosscurvesData& l = e.DR28LiquidData;
      const std::vector<std::string>& row = liquid[0][3 + i];
      ASSERT_EQ(row.size(), 12u);
      EXPECT_EQ(row[1], Figure(l.Draft));
      EXPECT_EQ(row[5], Figure(l.HopperVolume, w));
      EXPECT_EQ(row[6], Figure(l.HopperWeight, w));
      EXPECT_EQ(row[7], Figure(l.SpillingVolume, w));
      EXPECT_EQ(row[8], Figure(l.SpillingWeight, w));
      EXPECT_EQ(row[9], Figure(l.WaterInflow, w));
      EXPECT_EQ(row[10], Figure(l.WaterInflow * test::kBargeRho, w));
      EXPECT_EQ(row[11], Figure(l.GZ));
      const std::vector<std::string>& lever = levers[0][3 + i];
      EXPECT_EQ(lever[0], Figure(l.GZ));
      EXPECT_EQ(lever[1], solid ? Figure(e.DR28SolidData.GZ) : GetUserString(856));
      EXPECT_EQ(lever[2], Figure(e.GZ));
      if (solid) {
        EXPECT_EQ(solids[0][3 + i][11], Figure(e.DR28SolidData.GZ));
      }
    }
    // The open-tank particulars are the dredger tables' in this method.
    EXPECT_TRUE(Tables(r, GetUserString(249)).empty());
  }
  B.Ship.LoadCases().CalculationOptions().SetHopperCalculations(fhDR67);
  lc->SetSolved(false);
  const TNavoShownReport& r = Report();
  EXPECT_TRUE(Tables(r, GetUserString(997)).empty());
  EXPECT_EQ(Tables(r, GetUserString(481)).at(0)[1].size(), 10u) << "the plain table of righting levers";
}

// The barge's side above the water as Case's wind silhouette.
void GiveSilhouette(test::TLoadingBarge& B, TNavoLoadCase& Case, bool Drawable = true) {
  TNavoWindSilhouette* side = B.Ship.AddWindSilhouette();
  side->SetDescription("Side");
  TNavoWindSilhouetteItem* outline = side->AddItem();
  if (Drawable)
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 14.0f}, {0.0f, 10.0f}}) {
      outline->Curve().Add(MakePoint(x, 0, z));
      outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
    }
  Case.SetWindSilhouette(B.Ship.NumberOfWindSilhouettes() - 1);
}

TEST_F(LoadCaseReport, TheSilhouetteAndTheTankArrangementArePicturedOrSayWhyNot) {
  TNavoLoadCase* lc = NewCase();
  {
    const TNavoShownReport& r = Report();
    EXPECT_EQ(r.Pictures.size(), 0u) << "no silhouette, no arrangement view, no criteria";
  }
  GiveSilhouette(B, *lc);
  B.Ship.TankList().TankArrangement().SetDefaultViews({});
  lc->SetSolved(false);
  {
    const TNavoShownReport& r = Report();
    ASSERT_EQ(r.Pictures.size(), 2u);
    const std::string html = Html(r);
    const size_t side = html.find("Side: " + lc->Description()), tanks = html.find(GetUserString(664).substr(1) + ": " + lc->Description());
    ASSERT_NE(side, std::string::npos);
    ASSERT_NE(tanks, std::string::npos);
    EXPECT_LT(side, tanks);
    EXPECT_LT(tanks, html.find(GetUserString(480)));
    EXPECT_EQ(r.Pictures[0].Width(), 1950);
    EXPECT_LE(r.Pictures[1].Width(), 1950);
    EXPECT_LE(r.Pictures[1].Height(), 1950);
  }
  // A silhouette of no contour cannot be drawn: one line says so, no picture of it.
  GiveSilhouette(B, *lc, false);
  lc->SetSolved(false);
  const TNavoShownReport& r = Report();
  EXPECT_EQ(r.Pictures.size(), 1u);
  EXPECT_NE(Html(r).find(GetUserString(7201)), std::string::npos);
}

TEST_F(LoadCaseReport, ACaseWithoutEquilibriumSaysWhyInPlaceOfTheSilhouetteAndUnderTheWave) {
  // Cargo high above the deck: upright the barge floats, but it capsizes.
  TNavoLoadCase* lc = NewCase(3000, {50, 0, 60});
  GiveSilhouette(B, *lc);
  lc->WaveSettings().FEnabled = true;
  lc->WaveSettings().FWaveLength = 100;
  lc->WaveSettings().FWaveHeight = 2;
  const TNavoShownReport& r = Report();
  ASSERT_TRUE(lc->Solution().Unsolved.empty());
  ASSERT_FALSE(lc->Solution().EquilibriumFound);
  const std::string html = Html(r);
  EXPECT_TRUE(r.Pictures.empty());
  EXPECT_NE(html.find(GetUserString(7202)), std::string::npos);
  EXPECT_NE(html.find(GetUserString(7200)), std::string::npos);
  EXPECT_EQ(Place(r, GetUserString(480)), -1) << "no particulars at an equilibrium not found";
}

// Printed on A4 with both pictures: every page is written as a picture beside the tests
// (pdftoppm) to be looked at, and the report's words read back from the PDF in order.
TEST_F(LoadCaseReport, WithBothPicturesItPrintsOnA4) {
  B.Ship.ProjectSettings().SetProjectName("Barge 100");
  TNavoLoadCase* lc = NewCase();
  GiveSilhouette(B, *lc);
  B.Ship.TankList().TankArrangement().SetDefaultViews({});
  B.AddCriteria(0.15f);
  lc->SetSolved(false);
  const TNavoShownReport r = Report();
  ASSERT_GE(r.Pictures.size(), 3u) << "silhouette, arrangement, stability curve";
  test::ScratchFolder folder("load_case_pdf");
  const std::string pdf = (folder.Path() / "load_case.pdf").string();
  TNavoHTMLViewer viewer;
  viewer.Parse(GetUserString(657), "Barge 100", "", "", r.Lines, &r.Pictures);
  test::PrintedPdf printed;
  ASSERT_NO_FATAL_FAILURE(test::PrintToPdf(viewer, GetUserString(657), pdf, printed, true));
  std::string info;
  ASSERT_EQ(test::CommandOutput("pdfinfo '" + pdf + "'", info).value_or(-1), 0) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(
      printed.Text, {"Barge 100", GetUserString(557), GetUserString(480), GetUserString(360)}));
  const std::string pages = std::string(NAVO_BINARY_DIR) + "/load_case_report_page";
  std::string said;
  EXPECT_EQ(test::CommandOutput("pdftoppm -r 100 -png '" + pdf + "' '" + pages + "'", said).value_or(-1), 0) << said;
}

TEST_F(LoadCaseReport, AnUnsolvedCaseShowsNoReport) {
  NewCase();
  const size_t before = B.Dialogs.Reports.size();
  D.Action("ShowReport")->trigger();
  EXPECT_EQ(B.Dialogs.Reports.size(), before);
}

// A hatch cover of a light-ship object list, 40 t at (50, 0, 8), on the barge whose light
// ship weighs 900 t at (50, 0, 6): the case weighs 940 t with G at 6 + 40 · 2 / 940.
TEST_F(LoadCaseReport, AnObjectOfALightShipListCountsOnceInTheLightShip) {
  B.Ship.LoadCases().GetWeightItem(0)->SetWeight(900);
  TNavoMoveableObjectList* covers = B.Ship.LoadCases().NewObjectList();
  covers->SetDescription("Covers");
  covers->SetWeightGroup(B.Cargo);
  covers->SetPartOfLightShip(true);
  TNavoMoveableObjectPosition* stowed = covers->NewPosition(0);
  stowed->SetDescription("Stowed");
  stowed->SetPosition({50, 0, 8});
  TNavoMoveableObject* cover = covers->NewObject(0);
  cover->SetDescription("Cover 1");
  cover->SetWeight(40);
  cover->SetCOG({0, 0, 0});
  cover->SetAftBoundary(-5);
  cover->SetForwardBoundary(5);
  TNavoLoadCase* lc = NewCase(0);
  lc->UpdateObjectPosition(cover, stowed);
  D.UpdateActiveLoadcase();

  constexpr double weight = 940, kg = (900.0 * 6 + 40.0 * 8) / 940;
  EXPECT_NEAR(lc->LightShipWeight(), weight, 1e-3);
  EXPECT_NEAR(lc->Weight(), weight, 1e-3);
  EXPECT_NEAR(lc->DeadWeight(), 0, 1e-3);
  EXPECT_NEAR(lc->UprightCentreOfGravity().Z, kg, 1e-4);
  const TNavoShownReport& r = Report();
  // The box floats 940 / (1.025 · 100 · 20) deep.
  const double draught = weight / (test::kBargeRho * 100 * 20);
  EXPECT_NEAR(lc->Solution().Draft, draught, 1e-3);
  const std::vector<TReportTable> summary = Tables(r, GetUserString(360));
  ASSERT_EQ(summary.size(), 1u);
  const int32_t w = B.Ship.WeightDecimals();
  EXPECT_EQ(Row(summary[0], GetUserString(347)).at(1), Figure(weight, w));
  EXPECT_EQ(Row(summary[0], GetUserString(454)).at(1), Figure(0, w));
  EXPECT_EQ(Row(summary[0], GetUserString(4)).at(1), Figure(weight, w));
  EXPECT_EQ(Row(summary[0], GetUserString(4)).at(2), Figure(kg)) << "VCG first";
  const std::vector<TReportTable> particulars = Tables(r, GetUserString(480));
  ASSERT_EQ(particulars.size(), 1u);
  EXPECT_EQ(Row(particulars[0], GetUserString(965)).at(1), Figure(draught));
  // Among the light ship's parts, not among the cargo.
  const std::string html = Html(r);
  const size_t parts = html.find(GetUserString(274)), bare = html.find(GetUserString(535)),
               object = html.find("Cover 1");
  ASSERT_NE(parts, std::string::npos);
  ASSERT_NE(bare, std::string::npos);
  ASSERT_NE(object, std::string::npos);
  EXPECT_LT(parts, object);
  EXPECT_EQ(html.find("Cover 1", object + 1), std::string::npos) << "once";

  // The strength sees 940 t too.
  D.Action("SolveBendingMoment")->trigger();
  double total = 0;
  const TNavoLongitudinalStrengthData& data = lc->Solution().LongStrengthData;
  for (int32_t i = 0; i < data.NWeights(); ++i)
    if (data.Weights[static_cast<size_t>(i)].WeightType != wtCompartment) total += data.Weights[static_cast<size_t>(i)].Weight;
  EXPECT_NEAR(total, weight, 1e-2);
}

// A crane put to work from the crane grid, its hook load typed there: the load stands in
// the report under the cranes' group, named by its crane, in the summary and among the
// loads, never as a row without a name.
TEST_F(LoadCaseReport, AHookLoadStandsUnderTheCranesGroupNamedByItsCrane) {
  {
    TNavoCraneDialog cranes;
    cranes.Prepare(B.Ship);
    cranes.Addcrane->trigger();
  }
  const std::string crane = B.Ship.LoadCases().GetCrane(0)->Description();
  NewCase();
  TNavoStringGrid& grid = *D.CraneGrid;
  const int32_t description = ColumnIndex(TLoadCaseCraneCol::Description);
  test::PressKeyAt(grid, description, 0, Qt::Key_Insert);
  test::Choose(grid, description, 1, 0);
  test::TypeInto(grid, ColumnIndex(TLoadCaseCraneCol::Weight), 1, "5");
  const TNavoShownReport& r = Report();
  const std::string cranes = GetUserString(757);
  ASSERT_EQ(cranes, "Cranes");
  const std::vector<TReportTable> summary = Tables(r, GetUserString(360));
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(Row(summary[0], cranes), (std::vector<std::string>{cranes, "5.00", "4.000", "15.500", "0.000 (CL)", "&nbsp"}));
  // The loads: the cranes' group heads its own body, the crane's row under it.
  const std::vector<TReportTable> loads = Tables(r, GetUserString(298));
  ASSERT_FALSE(loads.empty());
  const TReportTable& table = loads.back();
  size_t heading = table.size();
  for (size_t i = 0; i < table.size(); ++i) {
    ASSERT_FALSE(table[i].empty());
    EXPECT_NE(table[i][0], "") << "row " << i << " has no name";
    if (table[i][0] == cranes) heading = i;
  }
  ASSERT_LT(heading + 1, table.size());
  EXPECT_EQ(table[heading + 1][0], crane);
  EXPECT_EQ(table[heading + 1][3], "5.00");
  for (const auto& row : summary[0]) EXPECT_NE(row[0], "");
}

}  // namespace
}  // namespace navo

// Every report that holds a picture, laid out on A4 as its preview lays it out: each text
// its pictures write prints no smaller than the report's own smallest type, and lies
// whole within its picture, so that nothing is cut at the picture's edge. A text h
// pixels high in a picture w pixels wide placed W printer dots wide prints
// h · W / w · 72 / 300 points high (report_picture_judge.h). The pages and the pictures
// are saved beside the tests to be looked at.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/analysis/analysis_commands.h"
#include "commands/loading/load_case_report_settings.h"
#include "commands/damage/damage_commands.h"
#include "commands/damage/prob_damage_commands.h"
#include "commands/shared_commands.h"
#include "commands/tanks/tank_commands.h"
#include "damage/damage_stability.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage_probabilistic/zoned_barge.h"
#include "ship/ship_damage.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_summary.h"
#include "loading/strength_report.h"
#include "loading/strength_solve.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "report/html_entities.h"
#include "ship/hydrostatics/cross_curves.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "stability/stability_fixture.h"
#include "support/box_hull.h"
#include "support/quiet_solver_messages.h"
#include "support/report_layout_judge.h"
#include "support/report_picture_judge.h"
#include "support/wing_tank_barge.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// A report's lines with the bitmaps of its pictures.
struct TPictureReport {
  std::vector<std::string> Lines;
  std::vector<TBitmap> Pictures;
};

class ReportPicturesOnPaper;

// How one kind of report is made, on a model of its own.
struct TReportKind {
  const char* Name;
  std::function<TPictureReport(ReportPicturesOnPaper&)> Make;
};

class ReportPicturesOnPaper : public CommandsTest, public ::testing::WithParamInterface<TReportKind> {
 public:
  ReportPicturesOnPaper() { edit.SetDialogs(&runDialogs); }
  TNavoShip& Ship() { return ship; }
  TNavoEdit& Edit() { return edit; }
  // The last report a command showed.
  TPictureReport Shown(const std::function<void()>& Run) {
    runDialogs.Reports.clear();
    Run();
    EXPECT_FALSE(runDialogs.Reports.empty());
    if (runDialogs.Reports.empty()) return {};
    return {runDialogs.Reports.back().Lines, runDialogs.Reports.back().Pictures};
  }
  // The barge of the command tests: 100 × 20 × 10, creased, at 4 m.
  void Barge() {
    BuildCreasedBoxBarge(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    ship.Loading().HydrostaticsChanged();
  }
  // A box tank on the port side in Group.
  TNavoTank* Box(const std::string& Name, const char* X0, const char* X1, const char* Y0, const char* Y1,
                 const char* Z0, const char* Z1, TNavoWeightGroup* Group) {
    TNavoTank* t = ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*t, X0, X1, Y0, Y1, Z0, Z1, csPort, 1.0f);
    t->SetDescription(Name);
    t->SetWeightGroupIndex(ship.WeightGroups().IndexOf(Group));
    return t;
  }
  TNavoWeightGroup* Group(const std::string& Name, TNavoWeightGroupType Type) {
    TNavoWeightGroup* g = ship.AddWeightGroup();
    g->MakeDefault(Name, false);
    g->SetWeightGroupType(Type);
    return g;
  }
  // Two tanks on the barge, drawn in the tank list's arrangement.
  void BargeWithTanks(TNavoWeightGroupType Type) {
    Barge();
    TNavoWeightGroup* g = Group("Fuel", Type);
    ship.TankList().TankArrangement().SetDefaultViews(
        {Box("FO 1", "10", "20", "2", "6", "1", "6", g), Box("FO 2", "30", "50", "0", "8", "0", "4", g)});
  }

 private:
  TProgressEditDialogs runDialogs;
};

// The report wrapped as a window frames it.
std::vector<std::string> Framed(const TNavoShip& Ship, std::vector<std::string> Lines) {
  Lines.insert(Lines.begin(), {"<html>", "<body>", HTMLFontFace(Ship.Preferences().FHTMLReportFontName)});
  Lines.insert(Lines.end(), {"</font>", "</body>", "</html>"});
  return Lines;
}

TPictureReport CrossCurves(ReportPicturesOnPaper& T) {
  T.Barge();
  TNavoCrossCurvesRequest request;
  request.Displacements = {4100, 8200, 12300};
  request.Angles = CheckedHeelingAngles({10, 20, 30, 40});
  request.Trims = {0};
  std::vector<TNavoCrossCurvesTrim> result;
  EXPECT_TRUE(CalculateCrossCurves(T.Ship(), request, result));
  TPictureReport r;
  WriteCrossCurvesReport(T.Ship(), request, result, r.Lines, r.Pictures);
  return r;
}

TPictureReport DesignHydrostatics(ReportPicturesOnPaper& T) {
  T.Barge();
  for (int32_t i = 0; i <= 10; ++i) Intersection_Add(T.Edit(), fiStation, 10.0f * static_cast<float>(i));
  return T.Shown([&] { T.Edit().Analysis().Hydrostatics_DesignHydrostatics(); });
}

// The midships block of the strength tests: 2000 t over 0..100 and 500 t over 45..55 on
// 20 t/m of buoyancy.
TPictureReport Strength(ReportPicturesOnPaper& T) {
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Light ship", wtLightShip, {50.0f, 0.0f, 4.0f}, 0.0f, 100.0f, 0.0f, 2000.0f);
  AddWeight(data, "Block", wtFixed, {50.0f, -2.0f, 6.0f}, 0.0f, 55.0f, 45.0f, 500.0f);
  TNavoStrengthInput input;
  input.SubMin = 0.0;
  input.SubMax = 100.0;
  input.Buoyancy = [](double) { return 25.0; };
  input.CalculationStep = 5.0;
  IntegrateLongitudinalStrength(input, data);
  TNavoStrengthReportInput report;
  report.Description = "Block midships";
  report.Data = &data;
  report.FontSize = T.Ship().Preferences().FHTMLReportFontSize;
  TPictureReport r;
  CreateReport_BendingMoment(report, r.Lines, r.Pictures, false);
  r.Lines = Framed(T.Ship(), r.Lines);
  return r;
}

TPictureReport TankCapacities(ReportPicturesOnPaper& T) {
  T.BargeWithTanks(pdLiquids);
  return T.Shown([&] { T.Edit().Tanks().Tank_TankOverview(); });
}

// The arrangement as one section across the first tank, whose distance is written under
// the section's keel, at the drawing's lowest edge.
TPictureReport TankCapacitiesInOneSection(ReportPicturesOnPaper& T) {
  T.BargeWithTanks(pdLiquids);
  TNavo2DTankArrangement& arrangement = T.Ship().TankList().TankArrangement();
  while (arrangement.NumberOfViews() > 0) arrangement.DeleteView(arrangement.GetView(0));
  arrangement.NewView(fvBodyplan)->SetDistance(15.0f);
  return T.Shown([&] { T.Edit().Tanks().Tank_TankOverview(); });
}

TPictureReport TankGeometry(ReportPicturesOnPaper& T) {
  T.BargeWithTanks(pdLiquids);
  return T.Shown([&] { T.Edit().Tanks().Tank_CompareGeometry(); });
}

TPictureReport GrainParticulars(ReportPicturesOnPaper& T) {
  T.BargeWithTanks(pdDryCargo);
  return T.Shown([&] { T.Edit().Tanks().Tank_GrainStability(); });
}

TPictureReport OilOutflow(ReportPicturesOnPaper& T) {
  T.Barge();
  TNavoWeightGroup* fuel = T.Group("Fuel", pdLiquids);
  std::vector<TNavoTank*> tanks{T.Box("W-P", "40", "60", "6", "10", "0", "10", fuel)};
  TNavoTank* starboard = T.Ship().TankList().AddNewTank();
  tanktest::AddPlainBox(*starboard, "40", "60", "6", "10", "0", "10", csStarboard, 0.98f);
  starboard->SetDescription("W-S");
  starboard->SetWeightGroupIndex(T.Ship().WeightGroups().IndexOf(fuel));
  tanks.push_back(starboard);
  T.Ship().TankList().TankArrangement().SetDefaultViews(tanks);
  TNavoProbOilOutflow& oil = T.Ship().ProbabilisticOilOutFlow();
  oil.SetLightShipDraft(2);
  oil.SetSummerDraft(6);
  oil.SetDepth(10);
  oil.AddWeightGroup(fuel);
  return T.Shown([&] { T.Edit().Damage().OilOutflow_Calculate(); });
}

// The wing-tank barge's cases solved for the departure, judged by the equilibrium angle.
void SolvedWingTankBarge(ReportPicturesOnPaper& T) {
  BuildWingTankBarge(T.Ship());
  TNavoDamageStabilityPreferences& p = T.Ship().DamageStability().Preferences();
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  p.SetCriteria(std::move(section));
  T.Edit().Damage().DamageStability_Generate();
  SelectDepartureLoadCase(T.Ship());
}

TPictureReport DamageRun(ReportPicturesOnPaper& T) {
  SolvedWingTankBarge(T);
  return T.Shown([&] { T.Edit().Damage().DamageStability_Solve(hhAuto); });
}

TPictureReport DamageTankOverview(ReportPicturesOnPaper& T) {
  BuildWingTankBarge(T.Ship());
  TNavoWeightGroup* group = T.Group("Wing tanks", pdVoid);
  for (int32_t i = 0; i < T.Ship().TankList().NumberOfTanks(); ++i)
    T.Ship().TankList().Tank(i)->SetWeightGroupIndex(T.Ship().WeightGroups().IndexOf(group));
  return T.Shown([&] { T.Edit().Damage().DamageStability_TankOverview(); });
}

// The zoned barge of the probabilistic tests in two zones, its cases marked solved.
TPictureReport Probabilistic(ReportPicturesOnPaper& T, TNavoProbReportKind Kind) {
  std::vector<TNavoTank*> tanks;
  probtest::BuildZonedBarge(T.Ship(), 2, tanks);
  TNavoShipProbDamageStability& prob = T.Ship().ProbabilisticDamageStability();
  probtest::SetZonedBargeSettings(prob);
  prob.FTankArrangement.SetDefaultViews(tanks);
  prob.Preferences().MaxDamagedZones = 1;
  EXPECT_TRUE(ProbDamage_Generate(T.Edit()));
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
    for (const auto& c : prob.Cases(side))
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
        c->InitializeSolutions(d, 0);
        c->GetSolution(d, 0)->SetSolved(true);
        c->GetSolution(d, 0)->SetSFactor(1.0f);
      }
  return T.Shown([&] {
    ProbDamage_Report(T.Edit(), Kind, [](TNavoHydrostaticsHeel& Side) {
      Side = hhPort;
      return true;
    });
  });
}

// The limiting VCG of one criterion, its curve drawn, for the wall-sided box of B 20 at
// T 4: KB 2, BM 20² / (12 · 4), KG 6.
TPictureReport OneCriterionMaxVCG(ReportPicturesOnPaper& T) {
  T.Barge();
  TNavoCriterionSection section(nullptr);
  auto area = AreaBetween(0, 30, 0.055f);
  area->SetDescription("Area from 0 to 30 degrees");
  section.Add(std::move(area));
  TNavoCriteriaInput input = BoxInput(2.0, 400.0 / 48.0, 6.0, 4.0);
  input.Navoship = &T.Ship();
  TPictureReport r;
  section.CalculateMaxVCG(input, &r.Lines, &r.Pictures);
  r.Lines = Framed(T.Ship(), r.Lines);
  return r;
}

TEST_P(ReportPicturesOnPaper, EveryTextOfItsPicturesPrintsAtTheReportsSmallestTypeAtLeast) {
  const TReportKind& kind = GetParam();
  TPictureReport report;
  std::vector<TPictureTexts> texts;
  {
    TKeptPictureTexts kept;
    report = kind.Make(*this);
    texts = kept.Pictures;
  }
  ASSERT_FALSE(report.Pictures.empty());
  ASSERT_FALSE(texts.empty());
  // The body's own text is of level 1, 8 points; a table's type where it is smaller.
  const int32_t type = SmallestReportType(report.Lines, 8);
  const std::string saved = std::string(NAVO_BINARY_DIR) + "/report_pictures_" + kind.Name;
  for (size_t i = 0; i < report.Pictures.size(); ++i) {
    const std::string path = saved + "_picture_" + std::to_string(i + 1) + ".png";
    BitmapImage(report.Pictures[i]).save(QString::fromStdString(path), "PNG");
  }
  const TLaidOutReport laidOut(report.Lines, report.Pictures);
  for (size_t i = 0; i < laidOut.Pages.size(); ++i)
    SavePagePicture(laidOut, i, kActualSizeScale, saved + "_page_" + std::to_string(i + 1) + ".png");
  // Only the report's pictures are judged: a canvas that wrote texts of a size no picture
  // of the report has is not of it.
  const std::vector<TPlacedPicture> placed = PlacedPictures(laidOut);
  std::vector<TPictureTexts> ofReport;
  for (const TPictureTexts& t : texts)
    for (const TBitmap& p : report.Pictures)
      if (p.Width() == t.Size.cx && p.Height() == t.Size.cy) {
        ofReport.push_back(t);
        break;
      }
  ASSERT_FALSE(ofReport.empty());
  EXPECT_EQ(TextsPrintedBelow(ofReport, placed, type), std::vector<std::string>{}) << type << " pt";
  // Nothing is cut at a picture's edge.
  EXPECT_EQ(TextsOutsideTheirPicture(ofReport), std::vector<std::string>{});
}

// A load case on the barge with tanks: its silhouette, its tank arrangement with the
// tanks filled, as the load cases window's report shows them.
TPictureReport LoadCase(ReportPicturesOnPaper& T) {
  T.BargeWithTanks(pdLiquids);
  TNavoShip& ship = T.Ship();
  TNavoWindSilhouette* side = ship.AddWindSilhouette();
  side->SetDescription("Side");
  TNavoWindSilhouetteItem* outline = side->AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 14.0f}, {0.0f, 10.0f}}) {
    outline->Curve().Add(MakePoint(x, 0, z));
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }
  TNavoLoadCase& lc = *ship.LoadCases().NewLoadCase();
  lc.SetDescription("Departure");
  lc.SetWindSilhouette(0);
  TNavoLoadCaseItem& cargo = *lc.NewItem(ltFixed);
  cargo.SetWeight(3000);
  cargo.SetCentreOfGravity({50, 0, 5});
  for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) {
    TNavoLoadCaseItem& tank = *lc.NewItem(ltTank);
    tank.AddItem(ship.TankList().Tank(i));
    tank.SetFillPercentage(40.0f + 30.0f * static_cast<float>(i));
  }
  TQuietSolverMessages messages;
  lc.SolveLoadCase(messages);
  EXPECT_TRUE(lc.Solution().EquilibriumFound);
  TPictureReport r;
  EXPECT_TRUE(StabilityReportPage(lc, LoadCaseReportSettings(ship), ship.Preferences().FHTMLReportFontName, r.Lines,
                                  r.Pictures));
  EXPECT_EQ(r.Pictures.size(), 2u);
  return r;
}

const TReportKind kKinds[] = {
    {"cross_curves", CrossCurves},
    {"design_hydrostatics", DesignHydrostatics},
    {"strength", Strength},
    {"tank_capacities", TankCapacities},
    {"tank_capacities_in_one_section", TankCapacitiesInOneSection},
    {"tank_geometry", TankGeometry},
    {"grain_particulars", GrainParticulars},
    {"oil_outflow", OilOutflow},
    {"damage_run", DamageRun},
    {"damage_tank_overview", DamageTankOverview},
    {"probabilistic_total", [](ReportPicturesOnPaper& T) { return Probabilistic(T, TNavoProbReportKind::Total); }},
    {"probabilistic_extended",
     [](ReportPicturesOnPaper& T) { return Probabilistic(T, TNavoProbReportKind::Extended); }},
    {"probabilistic_zones",
     [](ReportPicturesOnPaper& T) { return Probabilistic(T, TNavoProbReportKind::SummaryZones); }},
    {"one_criterion_max_vcg", OneCriterionMaxVCG},
    {"load_case", LoadCase},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportPicturesOnPaper, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TReportKind>& Info) {
                           return std::string(Info.param.Name);
                         });

}  // namespace
}  // namespace navo::test

// A small coaster-like box (the barge L 100 × B 20 × D 10) with a double bottom and two
// wing tanks partly filled, a light ship as one weight, and a damage case flooding the
// double bottom and the port wing. The damage report, read back by Qt's HTML reader,
// gives the intact condition as the case's own items give it by hand (weight, centres,
// VCG' with the free surfaces' GG'), the damaged condition with its own VCG', every
// criterion of the set by name, and the load case solved again after the run floats as
// it did before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "damage/damage_stability.h"
#include "damage/damaged_barge.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "support/qt_canvas_scope.h"
#include "support/quiet_solver_messages.h"
#include "support/report_layout_judge.h"
#include "support/report_picture_judge.h"

namespace navo::test {
namespace {

using test::TReportTable;

// A tank's content: its box, its permeability, the density and weight it holds.
struct TContent {
  float X0, X1, Y0, Y1;
  float Density, Weight;
  double Breadth() const { return Y1 - Y0; }
  double Length() const { return X1 - X0; }
  // The level of the content over the tank's floor at z 0, and its centre.
  double Level() const { return Weight / Density / (kMu * Length() * Breadth()); }
  T3DCoordinate Centre() const {
    return {static_cast<float>((X0 + X1) / 2), static_cast<float>((Y0 + Y1) / 2), static_cast<float>(Level() / 2)};
  }
  // The free surface's moment of inertia about its own fore-and-aft axis, weighed at the
  // content's density in the permeable tank.
  double FreeSurfaceMoment() const { return Density * kMu * Length() * std::pow(Breadth(), 3) / 12; }
  static constexpr float kMu = 0.95f;
};

constexpr float kLightWeight = 6000;
const T3DCoordinate kLightCentre{50, 0, 5};
const TContent kDoubleBottom{10, 70, -6, 6, 1.025f, 300};
const TContent kPortWing{40, 60, 6, 10, 0.85f, 200};
const TContent kStarboardWing{60, 80, -10, -6, 0.85f, 150};

// The intact condition worked from the items: weight, centre and VCG'.
struct THandFigures {
  double Weight = 0, LCG = 0, TCG = 0, VCG = 0, FluidVCG = 0;
};

THandFigures ByHand() {
  THandFigures h;
  double mx = 0, my = 0, mz = 0, fsm = 0;
  const auto add = [&](double W, const T3DCoordinate& G) {
    h.Weight += W;
    mx += W * G.X;
    my += W * G.Y;
    mz += W * G.Z;
  };
  add(kLightWeight, kLightCentre);
  for (const TContent& c : {kDoubleBottom, kPortWing, kStarboardWing}) {
    add(c.Weight, c.Centre());
    fsm += c.FreeSurfaceMoment();
  }
  h.LCG = mx / h.Weight;
  h.TCG = my / h.Weight;
  h.VCG = mz / h.Weight;
  h.FluidVCG = h.VCG + fsm / h.Weight;
  return h;
}

std::unique_ptr<TNavoCriterionSection> DamageCriteria() {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Damage");
  auto heel = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  heel->SetDescription("Heel at equilibrium");
  heel->Requiredvalue = 15;
  section->Add(std::move(heel));
  // Criteria that give no figure of their own in the results table.
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetDescription("Metacentric height of the damaged ship");
  gm->SetRequiredGM(0.05f);
  section->Add(std::move(gm));
  auto angle = std::make_unique<TNavoAngleOfMaxGZ>(nullptr);
  angle->SetDescription("Angle of the largest righting lever");
  section->Add(std::move(angle));
  return section;
}

struct TCoaster {
  TCoaster() {
    DoubleBottom = &Barge.AddTank(kDoubleBottom.X0, kDoubleBottom.X1, kDoubleBottom.Y0, kDoubleBottom.Y1, 0, 1);
    PortWing = &Barge.AddTank(kPortWing.X0, kPortWing.X1, kPortWing.Y0, kPortWing.Y1, 0, 10);
    StarboardWing =
        &Barge.AddTank(kStarboardWing.X0, kStarboardWing.X1, kStarboardWing.Y0, kStarboardWing.Y1, 0, 10);
    Case = Barge.Ship.LoadCases().NewLoadCase();
    Case->SetDescription("Departure");
    TNavoLoadCaseItem* light = Case->NewItem(ltFixed);
    light->SetWeight(kLightWeight);
    light->SetCentreOfGravity(kLightCentre);
    for (auto [tank, content] : {std::pair{DoubleBottom, kDoubleBottom}, std::pair{PortWing, kPortWing},
                                 std::pair{StarboardWing, kStarboardWing}}) {
      TNavoLoadCaseItem* item = Case->NewItem(ltTank);
      item->AddItem(tank);
      item->SetTankDensity(content.Density);
      item->SetWeight(content.Weight);
    }
    TNavoDamageStability& damage = Barge.Ship.DamageStability();
    damage.AddLoadCase(Case);
    damage.Preferences().SetAngles({0, 5, 10, 20, 30});
    damage.Preferences().SetCriteria(DamageCriteria());
    damage.NewDamageCase(hhPort)->AddTanks({DoubleBottom, PortWing});
  }
  TNavoDamageRunStatus Solve() {
    return Barge.Ship.DamageStability().SolveDamageCases(hhAuto, nullptr, Report, Faulty);
  }
  // The first table of the report holding a row that starts with Label.
  TReportTable TableWith(const std::string& Label) const {
    for (const TReportTable& t : test::ReportTables(Report.Lines))
      for (const auto& row : t)
        if (!row.empty() && row[0].rfind(Label, 0) == 0) return t;
    return {};
  }
  std::string Text() const {
    std::string all;
    for (const std::string& l : Report.Lines) all += l + "\n";
    return all;
  }

  ScopedHeadlessUi Ui;
  TDamagedBarge Barge;
  TNavoTank* DoubleBottom = nullptr;
  TNavoTank* PortWing = nullptr;
  TNavoTank* StarboardWing = nullptr;
  TNavoLoadCase* Case = nullptr;
  TNavoDamageReport Report;
  TNavoTanks Faulty;
};

// The cells of the row of Table whose first cell is Label; Qt reads the writer's empty
// cell ("&nbsp") as those letters.
std::vector<std::string> Row(const TReportTable& Table, const std::string& Label) {
  for (auto row : Table)
    if (!row.empty() && row[0] == Label) {
      for (std::string& cell : row)
        if (cell == "&nbsp") cell.clear();
      return row;
    }
  return {};
}

// The figure of the row Label under the column titled Title (the titles in row 2).
double Figure(const TReportTable& Table, const std::string& Label, const std::string& Title) {
  const std::vector<std::string> row = Row(Table, Label);
  for (size_t c = 0; Table.size() > 1 && c < Table[1].size() && c < row.size(); ++c)
    if (Table[1][c] == Title) return std::stod(row[c]);
  ADD_FAILURE() << "no " << Title << " of " << Label;
  return NAN;
}

TEST(DamageReportParticulars, TheIntactRowIsTheLoadCaseAsItsItemsGiveIt) {
  TCoaster coaster;
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const TReportTable table = coaster.TableWith("Intact condition");
  ASSERT_GE(table.size(), 5u);
  // The titles stand over their own figures: the solid VCG and VCG' each have theirs.
  const std::vector<std::string> titles{"VCG", "VCG'", "LCG", "TCG"};
  EXPECT_EQ(std::vector<std::string>(table[1].begin() + 2, table[1].end()), titles) << "the preferences' order";
  const THandFigures h = ByHand();
  EXPECT_NEAR(h.Weight, 6650, 1e-9);
  EXPECT_NEAR(h.TCG, 400.0 / 6650, 1e-9);
  EXPECT_NEAR(Figure(table, "Intact condition", "Displacement"), h.Weight, 0.005);
  EXPECT_NEAR(Figure(table, "Intact condition", "LCG"), h.LCG, 0.002);
  EXPECT_NEAR(Figure(table, "Intact condition", "VCG"), h.VCG, 0.002);
  EXPECT_NEAR(Figure(table, "Intact condition", "VCG'"), h.FluidVCG, 0.002);
  ASSERT_EQ(Row(table, "Intact condition").size(), 6u);
  EXPECT_EQ(Row(table, "Intact condition")[5], "0.060 (PS)");

  // The damaged condition: the flooded tanks' contents gone, the starboard wing's the
  // only ones left.
  const double weight = kLightWeight + kStarboardWing.Weight;
  const T3DCoordinate wing = kStarboardWing.Centre();
  const double vcg = (kLightWeight * kLightCentre.Z + kStarboardWing.Weight * wing.Z) / weight;
  EXPECT_NEAR(Figure(table, "Damaged condition", "Displacement"), weight, 0.005);
  EXPECT_NEAR(Figure(table, "Damaged condition", "LCG"), (kLightWeight * kLightCentre.X + kStarboardWing.Weight * wing.X) / weight,
              0.002);
  EXPECT_NEAR(Figure(table, "Damaged condition", "VCG"), vcg, 0.002);
  EXPECT_NEAR(Figure(table, "Damaged condition", "VCG'"), vcg + kStarboardWing.FreeSurfaceMoment() / weight, 0.002);

  // Laid out on the paper as the preview lays it out: within the page, nothing cut or
  // run together.
  {
    test::QtCanvasScope qt;
    const test::TLaidOutReport laidOut(coaster.Report.Lines, coaster.Report.Images);
    ASSERT_GE(laidOut.Pages.size(), 2u);
    for (size_t i = 0; i < laidOut.Pages.size(); ++i)
      EXPECT_EQ(laidOut.Pages[i]->Width(), THTMLPageSetup{}.Width) << "page " << i + 1;
    EXPECT_EQ(test::ReportFaults(laidOut, test::kActualSizeScale), "");
    test::SavePagePicture(laidOut, 1, test::kActualSizeScale, std::string(NAVO_BINARY_DIR) + "/damage_case_report.png");
  }

  // In the other order the titles move with their figures.
  coaster.Barge.Ship.Preferences().FCoordinateOrder = coXYZ;
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const TReportTable xyz = coaster.TableWith("Intact condition");
  ASSERT_GE(xyz.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(xyz[1].begin() + 2, xyz[1].end()),
            (std::vector<std::string>{"LCG", "TCG", "VCG", "VCG'"}));
  EXPECT_NEAR(Figure(xyz, "Intact condition", "VCG'"), h.FluidVCG, 0.002);
  ASSERT_EQ(Row(xyz, "Intact condition").size(), 6u);
  EXPECT_EQ(Row(xyz, "Intact condition")[3], "0.060 (PS)");
}

TEST(DamageReportParticulars, ARunLeavesTheLoadCaseToSolveAsBefore) {
  TCoaster coaster;
  test::TQuietSolverMessages quiet;
  coaster.Case->SolveLoadCase(quiet, false);
  ASSERT_TRUE(coaster.Case->Solved());
  const TNavoLoadCaseSolution before = coaster.Case->Solution();
  const float weight = coaster.Case->Weight();
  const T3DCoordinate centre = coaster.Case->UprightCentreOfGravity();
  std::vector<float> items;
  for (int32_t i = 0; i < coaster.Case->Count(); ++i) items.push_back(coaster.Case->GetItem(i)->Weight());
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  EXPECT_FALSE(coaster.Case->Solved());
  ASSERT_EQ(coaster.Case->Count(), static_cast<int32_t>(items.size()));
  for (int32_t i = 0; i < coaster.Case->Count(); ++i)
    EXPECT_FLOAT_EQ(coaster.Case->GetItem(i)->Weight(), items[static_cast<size_t>(i)]) << i;
  coaster.Case->SolveLoadCase(quiet, false);
  ASSERT_TRUE(coaster.Case->Solved());
  const TNavoLoadCaseSolution& after = coaster.Case->Solution();
  EXPECT_FLOAT_EQ(coaster.Case->Weight(), weight);
  const T3DCoordinate again = coaster.Case->UprightCentreOfGravity();
  EXPECT_FLOAT_EQ(again.X, centre.X);
  EXPECT_FLOAT_EQ(again.Y, centre.Y);
  EXPECT_FLOAT_EQ(again.Z, centre.Z);
  EXPECT_FLOAT_EQ(after.Draft, before.Draft);
  EXPECT_FLOAT_EQ(after.Trim, before.Trim);
  EXPECT_FLOAT_EQ(after.AngleOfHeel, before.AngleOfHeel);
  EXPECT_FLOAT_EQ(after.VCG_Acc, before.VCG_Acc);
  EXPECT_FLOAT_EQ(after.GM_Te, before.GM_Te);
  ASSERT_EQ(after.NGZData(), before.NGZData());
  for (int32_t i = 0; i < after.NGZData(); ++i)
    EXPECT_FLOAT_EQ(after.Stabilitydata[static_cast<size_t>(i)].GZ, before.Stabilitydata[static_cast<size_t>(i)].GZ)
        << i;
}

// Every criterion of the set has its row and its name at the final stage; one that gives
// no figure of its own gives its verdict.
TEST(DamageReportParticulars, TheFinalStageNamesEveryCriterion) {
  TCoaster coaster;
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const std::string text = coaster.Text();
  EXPECT_NE(text.find("Results for: Final stage of flooding"), std::string::npos);
  const TReportTable results = coaster.TableWith("Results for");
  ASSERT_FALSE(results.empty());
  const TNavoCriterionSection& section = *coaster.Barge.Ship.DamageStability().Preferences().Criteria();
  for (int32_t i = 0; i < section.Count(); ++i) {
    const std::string name = section.Items(i)->Description();
    SCOPED_TRACE(name);
    const std::vector<std::string> row = Row(results, name);
    ASSERT_GE(row.size(), 2u);
    EXPECT_FALSE(row[1].empty());
  }
  ASSERT_GE(Row(results, "Metacentric height of the damaged ship").size(), 2u);
  EXPECT_EQ(Row(results, "Metacentric height of the damaged ship")[1], "Pass");

  // The righting levers' draught, trim, displacement and GZ stand right-aligned under
  // their heads: a trim left-aligned beside a right-aligned draught runs into it.
  TNavoHTMLDocument document;
  document.ParseLines(coaster.Report.Lines);
  std::vector<const TNavoHTML_TABLE*> tables;
  test::CollectTables(document, tables);
  int32_t figures = 0;
  for (const TNavoHTML_TABLE* table : tables) {
    std::vector<const TNavoHTML_TR*> rows;
    test::CollectRows(*table, rows);
    if (rows.empty() || test::ElementWords(*rows[0]).rfind("Results for", 0) != 0) continue;
    for (size_t r = 1; r < rows.size(); ++r) {
      const std::vector<const TNavoHTML_TD*> cells = test::RowCells(*rows[r]);
      for (size_t c = 4; c < std::min<size_t>(cells.size(), 8); ++c, ++figures)
        EXPECT_EQ(cells[c]->FTextAlign, haRight) << "row " << r << ", column " << c + 1 << ": "
                                                 << test::ElementWords(*cells[c]);
    }
  }
  EXPECT_GE(figures, 4 * 5);
}

// Without intermediate stages computed the summary has no columns for them; the damage
// extents that reach past the hull say so; the pictures' bookmarks keep the case's name.
TEST(DamageReportParticulars, TheSummaryAndInputDataShowOnlyWhatWasComputed) {
  TCoaster coaster;
  coaster.Barge.Ship.DamageStability().TankArrangement().SetDefaultViews(
      {coaster.DoubleBottom, coaster.PortWing, coaster.StarboardWing});
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const std::string text = coaster.Text();
  EXPECT_EQ(text.find("Intermediate stage"), std::string::npos);
  const TReportTable summary = coaster.TableWith("Damage case");
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[1], (std::vector<std::string>{"Damage case", "Final stage", "Complies"}));
  EXPECT_EQ(summary[2][0], "PS.1");

  // The settings' default extents of 1000 reach past the hull in every direction.
  const TReportTable input = coaster.TableWith("Damage length");
  EXPECT_EQ(Row(input, "Damage length"), (std::vector<std::string>{"Damage length", "Beyond the ship's length", ""}));
  EXPECT_EQ(Row(input, "Damage penetration"), (std::vector<std::string>{"Damage penetration", "To the centre line", ""}));
  EXPECT_EQ(Row(input, "Damage height"), (std::vector<std::string>{"Damage height", "Beyond the ship's depth", ""}));
  EXPECT_EQ(text.find("1000.000"), std::string::npos);
  // Within the hull the figure stands.
  coaster.Barge.Ship.DamageStability().Preferences().SetDamageLength(12);
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  EXPECT_EQ(Row(coaster.TableWith("Damage length"), "Damage length"),
            (std::vector<std::string>{"Damage length", "12.000", "(m)"}));

  // The arrangement picture's bookmark.
  EXPECT_NE(text.find("Title=\"PS.1\""), std::string::npos);
  EXPECT_EQ(text.find("PS_1"), std::string::npos);
}

// With the stages computed, a case they were not computed for shows a dash and why.
TEST(DamageReportParticulars, StagesNotComputedForACaseAreDashed) {
  TCoaster coaster;
  TNavoDamageStabilityPreferences& p = coaster.Barge.Ship.DamageStability().Preferences();
  auto failing = std::make_unique<TNavoCriterionSection>(nullptr);
  auto heel = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  heel->SetDescription("No heel at all");
  heel->Requiredvalue = 0;
  heel->CompareType = ctLessThan;
  failing->Add(std::move(heel));
  p.SetCriteria(std::move(failing));
  p.SetIntermediateCriteria(DamageCriteria());
  p.SetCalcIntermediateStages(true);
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const TReportTable summary = coaster.TableWith("Damage case");
  ASSERT_GE(summary.size(), 3u);
  ASSERT_EQ(summary[1].size(), 6u);
  EXPECT_EQ(summary[2], (std::vector<std::string>{"PS.1", "-", "-", "-", "Failed", "NO"}));
  EXPECT_NE(coaster.Text().find("no intermediate stages are computed for a case that fails its final stage"),
            std::string::npos);
}

// The double bottom typed full (100 %, as the grid types it) stays full when its capacity
// changes (here its permeability, 0.95 to 0.98: 60 x 12 x 1 x 0.98 at 1.025 = 723.24 t);
// the load case solved again and the damage run at a raised precision both give the same
// weight, centre and VCG' by hand: the full tank carries no free surface, the wings theirs.
TEST(DamageReportParticulars, ATankTypedFullStaysFullWhateverItsCapacityBecomes) {
  TCoaster coaster;
  TNavoLoadCaseItem* bottom = nullptr;
  for (int32_t i = 0; i < coaster.Case->Count(); ++i)
    if (coaster.Case->GetItem(i)->HasSource(coaster.DoubleBottom)) bottom = coaster.Case->GetItem(i);
  ASSERT_NE(bottom, nullptr);
  bottom->SetWeight(bottom->MaxTankWeight() * 100.0f / 100.0f);
  test::TQuietSolverMessages quiet;
  coaster.Case->SolveLoadCase(quiet, false);
  EXPECT_NEAR(bottom->Weight(), 60 * 12 * 1 * 0.95 * 1.025, 0.01);
  coaster.DoubleBottom->SetPermeability(0.98f);
  constexpr double full = 60 * 12 * 1 * 0.98 * 1.025;
  const auto byHand = [&] {
    THandFigures h;
    const double port = kPortWing.Level() / 2, starboard = kStarboardWing.Level() / 2;
    h.Weight = kLightWeight + full + kPortWing.Weight + kStarboardWing.Weight;
    h.LCG = (kLightWeight * 50 + full * 40 + kPortWing.Weight * 50 + kStarboardWing.Weight * 70) / h.Weight;
    h.VCG = (kLightWeight * 5 + full * 0.5 + kPortWing.Weight * port + kStarboardWing.Weight * starboard) / h.Weight;
    h.FluidVCG = h.VCG + (kPortWing.FreeSurfaceMoment() + kStarboardWing.FreeSurfaceMoment()) / h.Weight;
    return h;
  }();
  for (const TNavoPrecisionType precision : {fpMedium, fpHigh}) {
    SCOPED_TRACE(static_cast<int>(precision));
    coaster.Barge.Ship.SetPrecision(precision);
    coaster.Case->SolveLoadCase(quiet, false);
    ASSERT_TRUE(coaster.Case->Solution().EquilibriumFound);
    EXPECT_NEAR(bottom->TankProperties().FillPercentage, 100.0, 1e-4);
    EXPECT_NEAR(coaster.Case->Weight(), byHand.Weight, 0.01);
    EXPECT_NEAR(coaster.Case->UprightCentreOfGravity().X, byHand.LCG, 0.002);
    EXPECT_NEAR(coaster.Case->UprightCentreOfGravity().Z, byHand.VCG, 0.002);
    EXPECT_NEAR(coaster.Case->Solution().VCG_Acc, byHand.FluidVCG, 0.002);
    EXPECT_NEAR(coaster.Case->Solution().GG_Acc_Te, byHand.FluidVCG - byHand.VCG, 0.002);
  }
  // The damage run at the raised precision: its intact row is the same condition, and its
  // input data names the precision.
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  const TReportTable table = coaster.TableWith("Intact condition");
  ASSERT_GE(table.size(), 5u);
  EXPECT_NEAR(Figure(table, "Intact condition", "Displacement"), byHand.Weight, 0.005);
  EXPECT_NEAR(Figure(table, "Intact condition", "LCG"), byHand.LCG, 0.002);
  EXPECT_NEAR(Figure(table, "Intact condition", "VCG"), byHand.VCG, 0.002);
  EXPECT_NEAR(Figure(table, "Intact condition", "VCG'"), byHand.FluidVCG, 0.002);
  EXPECT_EQ(Row(coaster.TableWith("Precision of the calculation"), "Precision of the calculation"),
            (std::vector<std::string>{"Precision of the calculation", "High", ""}));
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// Every text of the report's pictures, the arrangement with the damage and the stability
// curves, prints on A4 no smaller than the report's own smallest type and lies within its
// picture; the pages of the report as its preview lays it out, and its pictures, are
// saved to be looked at.
TEST(DamageReportParticulars, ThePicturesTextsPrintAtTheReportsSmallestTypeAtLeast) {
  TCoaster coaster;
  // The arrangement in plan and sections, its tanks labelled.
  coaster.Barge.Ship.DamageStability().TankArrangement().SetDefaultViews(
      {coaster.DoubleBottom, coaster.PortWing, coaster.StarboardWing});
  TKeptPictureTexts kept;
  ASSERT_EQ(coaster.Solve(), TNavoDamageRunStatus::Done);
  ASSERT_GE(coaster.Report.Images.size(), 2u);
  const int32_t type = SmallestReportType(coaster.Report.Lines, 100);
  EXPECT_EQ(type, coaster.Barge.Ship.Preferences().FHTMLReportFontSize - 2);
  const TLaidOutReport laidOut(coaster.Report.Lines, coaster.Report.Images);
  const std::vector<TPlacedPicture> placed = PlacedPictures(laidOut);
  ASSERT_EQ(placed.size(), coaster.Report.Images.size());
  // The arrangement's tank labels and the curve's title, axes and figures.
  for (size_t i = 0; i < laidOut.Pages.size(); ++i)
    SavePagePicture(laidOut, i, 1.28 * kActualSizeScale,
                    std::string(NAVO_BINARY_DIR) + "/damage_report_page_" + std::to_string(i + 1) + ".png");
  for (size_t i = 0; i < coaster.Report.Images.size(); ++i) {
    const std::string path = std::string(NAVO_BINARY_DIR) + "/damage_report_picture_" + std::to_string(i + 1) + ".png";
    BitmapImage(coaster.Report.Images[i]).save(QString::fromStdString(path), "PNG");
  }
  ASSERT_GE(kept.Pictures.size(), 2u);
  EXPECT_EQ(TextsPrintedBelow(kept.Pictures, placed, type), std::vector<std::string>{});
  // The arrangement's frame holds its labels: none is cut at the picture's edge.
  EXPECT_EQ(TextsOutsideTheirPicture(kept.Pictures), std::vector<std::string>{});
}

}  // namespace
}  // namespace navo::test

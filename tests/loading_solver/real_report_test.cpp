// The stability report of a solved load case of the model: its summary lists the
// dead-weight groups, its loading table the items of each group with their totals, and
// Python's HTML parser reads back the numbers the solve and the formulas give. The GZ
// picture is written to the build folder to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "loading/lightship_filter.h"
#include "loading/load_case_solving.h"
#include "loading/load_crane.h"
#include "loading/weight_item.h"
#include "loading_solver/real_case.h"
#include "model/critical_point.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "platform/qt/qt_canvas.h"
#include "report/html_writer.h"
#include "report/report_font.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "support/python_judge.h"
#include "support/qt_canvas_scope.h"
#include "support/report_layout_judge.h"

namespace navo::test {
namespace {

constexpr float kSlackWeight = 0.5f * 20 * 10 * 4 * 0.98f * kRho;  // 401.8 t

// Light ship 3000 t of two weight items, cargo 4800 t off the centre line, a slack
// ballast tank: 8201.8 t listing to port.
struct TReportedRealCase {
  TRealBarge Barge;
  TNavoWeightGroup* Hull = nullptr;
  TNavoWeightGroup* Cargo = nullptr;
  TNavoWeightGroup* Ballast = nullptr;
  TNavoCriterionSection Section{nullptr};

  TReportedRealCase() {
    TNavoShip& ship = Barge.Ship;
    const auto group = [&ship](const char* Name, bool LightShip) {
      TNavoWeightGroup* g = ship.AddWeightGroup();
      g->MakeDefault(Name, LightShip);
      return g;
    };
    Hull = group("Hull", true);
    Cargo = group("Cargo", false);
    Ballast = group("Ballast", false);
    TNavoLoadCaseList& list = Barge.List();
    for (const auto& [w, z] : {std::pair{2000.0f, 5.0f}, std::pair{1000.0f, 7.0f}}) {
      TNavoWeightItem* item = list.NewWeightItem();
      item->SetWeightGroup(Hull);
      item->SetWeight(w);
      item->SetCoordinate({kL / 2, 0, z});
    }
    TNavoLightshipFilter* filter = list.AddLightShipFilter();
    Barge.Case->GetItem(0)->SetLightshipFilter(filter);
    Barge.AddWeight(4800, 6.5f, 0, 0.5f).SetWeightGroup(Cargo);
    TNavoTank& tank = Barge.AddTank(40, 60, -5, 5, 0, 4);
    tank.SetWeightGroupIndex(Barge.Ship.WeightGroups().IndexOf(Ballast));
    Barge.AddContent(tank, kSlackWeight);
    Barge.Case->SetDescription("Real barge");
    Barge.Solve();

    Section.SetDescription("Barge");
    auto equilibrium = std::make_unique<TNavoEquilibriumAngle>(nullptr);
    equilibrium->Requiredvalue = 12;
    equilibrium->SetDescription("Equilibrium");
    equilibrium->SetDrawInStabilityCurve(true);
    Section.Add(std::move(equilibrium));
  }
};

TEST(RealReport, SummaryAndLoadingTablesHoldTheGroupsAndTheSolution) {
  test::QtCanvasScope qt;
  TReportedRealCase r;
  const TNavoLoadCaseSolution& s = r.Barge.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  TNavoLoadCaseSolverView view(*r.Barge.Case);
  view.Sections = {&r.Section};
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(view, {}, lines, images, false);
  std::string html;
  for (const std::string& l : lines) html += l + "\n";
  EXPECT_EQ(lines.front(), "<h3>Loadcase: Real barge</h3>");

  const auto rows = ReportRowsOf(html);
  ASSERT_EQ(rows.count("open tables 0"), 1u);
  const auto cell = [&rows](const std::string& First, size_t Column) {
    const auto at = rows.find(First);
    return at != rows.end() && Column < at->second.size() ? at->second[Column] : std::string("(none)");
  };
  // Summary: one row per dead-weight group, the light ship from its filter.
  const double fsm = kRho * 0.98 * 20 * 10 * 10 * 10 / 12;  // ρ μ l b³ / 12
  EXPECT_EQ(cell("Cargo", 1), "4800.000");
  EXPECT_NEAR(std::stod(cell("Ballast", 1)), kSlackWeight, 0.01);
  EXPECT_NEAR(std::stod(cell("Ballast", 5)), fsm, 0.5);
  EXPECT_EQ(cell("Lightship", 1), "3000.000");
  EXPECT_NEAR(std::stod(cell("Displacement", 1)), 7800 + kSlackWeight, 0.01);
  EXPECT_NEAR(std::stod(cell("Deadweight", 5)), fsm, 0.5);
  // Loading table: the tank's row with density and filling, the cargo's without.
  EXPECT_EQ(cell("Tank 1", 1), "1.0250");
  EXPECT_EQ(cell("Tank 1", 2), "50.0");
  EXPECT_NEAR(std::stod(cell("Tank 1", 7)), fsm, 0.5);
  // Hydrostatic particulars: the heel and the GM the solve gives.
  EXPECT_NE(html.find(ReportNumber(std::fabs(s.AngleOfHeel), 1) + " (PS)"), std::string::npos);
  EXPECT_NE(html.find(ReportNumber(s.GM_Te, 3)), std::string::npos);
  // The slack tank's correction: GG' = FSM / Δ.
  EXPECT_NEAR(s.GG_Acc_0, fsm / (7800 + kSlackWeight), 0.0005);

  ASSERT_EQ(images.size(), 1u);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  EXPECT_TRUE(BitmapImage(images[0]).save(QString::fromStdString((folder / "real_case_gz.png").string()), "PNG"));
  std::ofstream(folder / "real_case_report.html") << html;
}

// Without draft marks and without criteria the case has no mark readings and no limiting
// VCG: the particulars show a dash there, as the hydrostatics table does, never a 0.000
// that reads as a figure.
TEST(RealReport, FiguresTheCaseDoesNotHaveShowADash) {
  test::QtCanvasScope qt;
  TReportedRealCase r;
  const TNavoLoadCaseSolution& s = r.Barge.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  ASSERT_FALSE(s.DraftMarksRead);
  TNavoLoadCaseSolverView view(*r.Barge.Case);
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(view, {}, lines, images, true);
  std::string html;
  for (const std::string& l : lines) html += l + "\n";
  const auto rows = ReportRowsOf(html);
  const auto cell = [&rows](const std::string& First, size_t Column) {
    const auto at = rows.find(First);
    return at != rows.end() && Column < at->second.size() ? at->second[Column] : std::string("(none)");
  };
  for (const char* mark : {"Draught aftmark", "Mean draught", "Draught forward mark", "Trim marks"})
    EXPECT_EQ(cell(mark, 1), "-") << mark;
  ASSERT_EQ(cell("Trim", 4), "Max VCG'");
  EXPECT_EQ(cell("Trim", 5), "-");
  EXPECT_EQ(cell("Mean moulded draught", 1), ReportNumber(s.Draft, 3)) << "a figure the case has";
}

// The loading table as a reader sees it: its closing rows stand in the table's own eight
// columns (light ship, dead weight and displacement under Weight, the coordinates and
// FSM, nothing under Density and Fill%), every row of every table is as wide as its
// table, the righting levers' heads show the letter ø, and at 100 % and at the fitted
// 71 % every row is one type size with no text cut or run into the next.
TEST(RealReport, TheLoadingTableKeepsItsColumnsAtEveryZoom) {
  test::QtCanvasScope qt;
  TReportedRealCase r;
  TNavoLoadCaseSolverView view(*r.Barge.Case);
  view.Sections = {&r.Section};
  // Framed as the load-case window frames it.
  THTMLStringArray lines{"<html>", "<body>", HTMLFontFace(ReportFontName())};
  std::vector<TBitmap> images;
  CreateReport_Stability(view, {}, lines, images, false);
  lines.insert(lines.end(), {"</font>", "</body>", "</html>"});
  const test::TLaidOutReport report(lines, std::move(images));
  ASSERT_FALSE(report.Pages.empty());
  EXPECT_TRUE(report.Layout->Messages().empty());
  EXPECT_EQ(test::RaggedRows(report.Document), "");

  std::vector<const TNavoHTML_TABLE*> tables;
  test::CollectTables(report.Document, tables);
  const TNavoHTML_TABLE* loading = nullptr;
  for (const TNavoHTML_TABLE* t : tables)
    if (t->FHeader != nullptr && test::ElementWords(*t->FHeader).starts_with("Description Density")) loading = t;
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->FFooter, nullptr);
  std::vector<const TNavoHTML_TR*> head, footer;
  test::CollectRows(*loading->FHeader, head);
  test::CollectRows(*loading->FFooter, footer);
  ASSERT_FALSE(head.empty());
  // Column by column: the head's word and each closing row's words.
  const auto columns = [](const TNavoHTML_TR& Row) {
    std::map<int32_t, std::string> texts;
    for (const TNavoHTML_TD* cell : test::RowCells(Row)) texts[cell->FDest.Left] = test::ElementWords(*cell);
    return texts;
  };
  const std::map<int32_t, std::string> heads = columns(*head[0]);
  ASSERT_EQ(heads.size(), 8u);
  std::map<std::string, int32_t> at;
  for (const auto& [column, text] : heads) at[text] = column;
  TNavoReportLoadCase& c = view;
  const struct {
    const char* Label;
    float Weight, VCG;
    bool FSM;
  } expected[] = {{"Lightship", c.LightShipWeight(), c.LightShipCOG().Z, false},
                  {"Deadweight", c.DeadWeight(), c.DeadWeightCOG().Z, true},
                  {"Displacement", c.Weight(), c.UprightCentreOfGravity().Z, true}};
  ASSERT_EQ(footer.size(), std::size(expected));
  for (size_t i = 0; i < footer.size(); ++i) {
    SCOPED_TRACE(expected[i].Label);
    std::map<int32_t, std::string> row = columns(*footer[i]);
    EXPECT_EQ(row[at["Description"]], expected[i].Label);
    EXPECT_EQ(row[at["Density"]], "");
    EXPECT_EQ(row[at["Fill%"]], "");
    EXPECT_EQ(row[at["Weight"]], ReportNumber(expected[i].Weight, 3));
    EXPECT_EQ(row[at["VCG"]], ReportNumber(expected[i].VCG, 3));
    EXPECT_EQ(row[at["FSM"]].empty(), !expected[i].FSM);
  }

  const std::string words = test::ElementWords(report.Document);
  EXPECT_NE(words.find("KN sin(\u00F8)"), std::string::npos);
  EXPECT_EQ(words.find("&oslash"), std::string::npos);
  for (const double zoom : {1.0, 0.71}) {
    EXPECT_EQ(test::ReportFaults(report, zoom * test::kActualSizeScale), "") << zoom * 100 << " %";
    for (size_t page = 0; page < report.Pages.size(); ++page)
      test::SavePagePicture(report, page, zoom * test::kActualSizeScale,
                            std::string(NAVO_BINARY_DIR) + "/load_case_report_page" + std::to_string(page + 1) + "_" +
                                std::to_string(static_cast<int>(zoom * 100)) + ".png");
  }
}

// The light ship worked out from its parts (the filter's bare light ship and a crane's own
// weight) in the loading table, and a hopper open to the sea in its own table: the sea
// water of a full-depth box of permeability μ at draught T is μlbT at T/2, its moment
// ρμlb³/12.
TEST(RealReport, LightShipPartsAndTheHopperOpenToTheSea) {
  constexpr float mu = 0.95f, l = 20, bt = 10;
  TRealBarge b;
  TNavoShip& ship = b.Ship;
  TNavoWeightGroup* hull = ship.AddWeightGroup();
  hull->MakeDefault("Hull", true);
  TNavoWeightGroup* cargo = ship.AddWeightGroup();
  cargo->MakeDefault("Cargo", false);
  TNavoWeightItem* bare = b.List().NewWeightItem();
  bare->SetWeightGroup(hull);
  bare->SetWeight(3000);
  bare->SetCoordinate({kL / 2, 0, 5});
  b.Case->GetItem(0)->SetLightshipFilter(b.List().AddLightShipFilter());
  b.AddWeight(5200, 6.5f).SetWeightGroup(cargo);
  TNavoLoadCrane* crane = b.List().AddCrane(std::make_unique<TNavoLoadCrane>(&b.List()));
  crane->SetAttachPoint({kL / 2, 0, 10});
  crane->SetJibWeight(24);
  crane->SetBlockWeight(6);
  crane->SetDescription("Deck crane");
  TNavoLoadCaseItem* craneItem = b.Case->NewItem(ltFixed);
  craneItem->AddItem(crane);
  TNavoTank& well = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, kD, mu);
  TNavoLoadCaseItem* hopper = b.Case->NewItem(ltHopperOpen);
  hopper->AddItem(&well);
  well.SetDescription("Hopper well");
  b.Solve();
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);

  const std::string html = StabilityReportHtml(*b.Case);
  std::ofstream(std::filesystem::path(NAVO_BINARY_DIR) / "hopper_report.html") << html;
  const auto rows = ReportRowsOf(html);
  ASSERT_EQ(rows.count("open tables 0"), 1u);
  const auto number = [&rows](const std::string& First, size_t Column) {
    const auto at = rows.find(First);
    if (at == rows.end() || Column >= at->second.size()) {
      ADD_FAILURE() << "no cell " << Column << " in the row " << First;
      return 0.0;
    }
    return std::stod(at->second[Column]);
  };
  // Loading table: the light ship of the filter and the crane's own weight at its centre.
  EXPECT_EQ(rows.count("Calculation of lightship"), 1u);
  // The bare light ship is the weight items alone; with the crane's own weight beside it
  // the parts add up to the light ship of the case, the crane counted once.
  EXPECT_NEAR(number("Bare lightship weight", 3), 3000, 1e-3);
  EXPECT_NEAR(number("Bare lightship weight", 4), 5, 1e-3);
  craneItem->CalculateCraneProperties();
  const TNavoCraneProperties& own = craneItem->CraneProperties();
  EXPECT_NEAR(number("Deck crane", 3), 30, 1e-6);
  EXPECT_NEAR(number("Bare lightship weight", 3) + number("Deck crane", 3), b.Case->LightShipWeight(), 1e-3);
  EXPECT_NEAR(number("Lightship", 1), 3030, 1e-3);
  EXPECT_NEAR(number("Deck crane", 4), own.CraneCOG.Z, 1e-3);  // VCG, LCG, TCG
  EXPECT_NEAR(number("Deck crane", 5), own.CraneCOG.X, 1e-3);
  // Hoppers open to the sea (coordinates in the report's VCG, LCG, TCG order).
  const double T = s.Draft;
  EXPECT_NEAR(T, b.Case->Weight() / (kRho * (kL * kB - mu * l * bt)), 0.005);
  EXPECT_NEAR(number("Hopper well", 1), mu * l * bt * T, 0.01 * T);
  EXPECT_NEAR(number("Hopper well", 2), T / 2, 0.002);
  EXPECT_NEAR(number("Hopper well", 3), kL / 2, 0.002);
  EXPECT_NEAR(number("Hopper well", 5), kRho * mu * l * bt * bt * bt / 12, 0.5);
  EXPECT_NEAR(number("Total", 1), number("Hopper well", 1), 1e-9);
  EXPECT_NE(html.find("Hoppers open to the sea"), std::string::npos);
  // No open tank in the case: no table of cargo and spill.
  EXPECT_EQ(html.find("Load case particulars"), std::string::npos);
}

// A hopper open to the sea on the listing barge: the sea's surface in it lies level, a
// section b/cosφ wide across the box, so its moment is ρμl(b/cosφ)³/12.
TEST(RealReport, TheSeaInAHopperOfAListingShipLiesLevel) {
  constexpr float mu = 0.95f, l = 20, bt = 10;
  TRealBarge b;
  TNavoTank& well = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, kD, mu);
  b.Case->NewItem(ltHopperOpen)->AddItem(&well);
  well.SetDescription("Hopper well");
  b.AddWeight(8200, 6, 0, 1.0f);
  b.Solve();
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  ASSERT_GT(std::fabs(s.AngleOfHeel), 8.0f);
  const double c = std::cos(s.AngleOfHeel * 3.14159265358979323846 / 180);
  const double level = kRho * mu * l * bt * bt * bt / 12 / (c * c * c);
  // Whichever position the report's calculator holds when the table is written.
  for (const bool hydrostaticsFirst : {true, false}) {
    SCOPED_TRACE(hydrostaticsFirst);
    TNavoStabilityReportSettings settings;
    settings.Items = {{lrHopperDetails, true}};
    if (hydrostaticsFirst) settings.Items.insert(settings.Items.begin(), {lrHydrostatics, true});
    const auto rows = ReportRowsOf(StabilityReportHtml(*b.Case, settings));
    ASSERT_EQ(rows.count("Hopper well"), 1u);
    EXPECT_NEAR(std::stod(rows.at("Hopper well")[5]), level, 0.002 * level);
    EXPECT_NEAR(std::stod(rows.at("Hopper well")[1]), mu * l * bt * s.Draft, 0.01 * s.Draft);
  }
  // The case's calculator is back where the report found it.
  EXPECT_NEAR(b.Case->Hydrostatics().HeelingAngle(), s.AngleOfHeel, 1e-6);
}

// Upright at T 4 on the barge, the waterline turns about the centre line while the sides
// are straight: a point at y 10, 2 above the water, goes under at tanφ = 2/10 (11.3°); a
// weathertight point is not listed, a point that never goes under shows "-".
TEST(RealReport, CriticalPointsWithTheirDistanceAndSubmersionAngle) {
  TRealBarge b;
  b.AddWeight(8200, 6);
  struct TPointRow {
    const char* Name;
    T3DCoordinate At;
    TNavoCriticalPointType Type;
  };
  const TPointRow points[] = {{"Vent", {kL / 2, 10, 6}, ctDownFlooding},
                              {"Hatch", {kL / 2, 0, 9}, ctWeatherTight},
                              {"Mast top", {kL / 2, 0, 30}, ctMarker}};
  for (const TPointRow& p : points) {
    TNavoCriticalPoint* point = b.Ship.AddCriticalPoint();
    point->SetDescription(p.Name);
    point->SetPoint(p.At);
    point->SetPointType(p.Type);
  }
  b.Solve();
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  TNavoStabilityReportSettings settings;
  settings.Items = {{lrCriticalPoints, true}};
  const auto rows = ReportRowsOf(StabilityReportHtml(*b.Case, settings));
  ASSERT_EQ(rows.count("open tables 0"), 1u);
  ASSERT_EQ(rows.count("Vent"), 1u);
  const std::vector<std::string>& vent = rows.at("Vent");
  ASSERT_EQ(vent.size(), 4u);
  EXPECT_EQ(vent[1], GetCriticalPointTypeName(ctDownFlooding));
  EXPECT_NEAR(std::stod(vent[2]), 2, 0.003);
  EXPECT_NEAR(std::stod(vent[3]), std::atan(0.2) * 180 / 3.14159265358979323846, 0.05);
  ASSERT_EQ(rows.count("Mast top"), 1u);
  EXPECT_NEAR(std::stod(rows.at("Mast top")[2]), 26, 0.003);
  EXPECT_EQ(rows.at("Mast top")[3], "-");
  EXPECT_EQ(rows.count("Hatch"), 0u);
  // In a summary the table is left out.
  THTMLStringArray summary;
  StabilityReportHtml(*b.Case, settings, true, &summary);
  EXPECT_EQ(summary.size(), 1u);
}

}  // namespace
}  // namespace navo::test

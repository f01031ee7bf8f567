// The strength report of the model's load case, from the case through its strength
// solution: the midships block on the barge against the sea envelopes. Python's
// html.parser reads the tables back against beam formulas; the picture is written to the
// build folder to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loading/lightship_filter.h"
#include "loading/load_case_strength_report.h"
#include "loading/strength_load_case.h"
#include "loading/weight_item.h"
#include "loading_solver/real_case.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "model/weight_group.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"

namespace navo::test {
namespace {

constexpr double kGravityForEnvelopes = 9.81;

void AddSeaEnvelope(TNavoProjectSettings& Project, TNavoEnvelopeType Type,
                    const std::vector<std::pair<float, float>>& Points) {
  auto envelope = std::make_unique<TNavoEnvelope>(nullptr);
  envelope->SetEnvelopeType(Type);
  for (const auto& [x, y] : Points) envelope->Add(x, y);
  Project.AddEnvelope(std::move(envelope));
}

// A 2000 t light ship of one weight item spread over the barge's length, Block t over
// 45..55 with its centre at (50, 0, 6), the sea envelopes in kN·m and kN, readout points
// at 12.5, 50 and 87.5 and a calculation step of 5.
struct TStrengthReportedBarge {
  explicit TStrengthReportedBarge(float Block) {
    TNavoLoadCaseList& list = Barge.List();
    TNavoWeightGroup* steel = Barge.Ship.AddWeightGroup();
    steel->MakeDefault("Steel", true);
    TNavoWeightItem* hull = list.NewWeightItem();
    hull->SetWeightGroup(steel);
    hull->SetDescription("Hull steel");
    hull->SetWeight(2000.0f);
    hull->SetCoordinate({kL / 2, 0.0f, 4.0f});
    hull->SetAftLocation(0.0f);
    hull->SetForwLocation(kL);
    Barge.Case->GetItem(0)->SetLightshipFilter(list.AddLightShipFilter());
    TNavoLoadCaseItem& block = *Barge.Case->NewItem(ltFixed);
    block.SetDescription("Block");
    block.SetWeight(Block);
    block.SetData({50.0f, 0.0f, 6.0f}, 45.0f, 55.0f);
    Barge.Case->SetDescription("Midships block");

    TNavoProjectSettings& project = Barge.Ship.ProjectSettings();
    project.FCalculationStep = 5.0f;
    project.FUseReadOutPoints = true;
    project.FReadoutPoints = {12.5f, 50.0f, 87.5f};
    const std::vector<std::pair<float, float>> moments{{0, 5000}, {20, 30000}, {50, 60000}, {80, 30000}, {100, 5000}};
    AddSeaEnvelope(project, etSaggingSea, moments);
    AddSeaEnvelope(project, etHoggingSea, moments);
    AddSeaEnvelope(project, etShearSea, {{0, 1000}, {40, 2400}, {60, 2500}, {100, 1000}});
  }
  std::string Html(std::vector<TBitmap>& Images, bool Summary = false) {
    THTMLStringArray lines;
    CreateReport_BendingMoment(*Barge.Case, {}, lines, Images, Summary);
    return ReportLinesText(lines);
  }
  TRealBarge Barge;
};

// Sagging at X of the sea envelope, in t·m (the curve's value over 9.81).
double AllowedSagging(double X) {
  const double points[][2] = {{0, 5000}, {20, 30000}, {50, 60000}, {80, 30000}, {100, 5000}};
  for (size_t i = 0; i + 1 < std::size(points); ++i)
    if (X <= points[i + 1][0]) {
      const double t = (X - points[i][0]) / (points[i + 1][0] - points[i][0]);
      return (points[i][1] + t * (points[i + 1][1] - points[i][1])) / kGravityForEnvelopes;
    }
  return 0.0;
}

TEST(RealStrengthReport, TablesFromTheCaseAndItsStrengthSolution) {
  test::QtCanvasScope qt;
  TStrengthReportedBarge r(500.0f);
  TRealBarge& b = r.Barge;
  ASSERT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  std::vector<TBitmap> images;
  const std::string html = r.Html(images);
  const auto rows = ReportRowsOf(html);
  ASSERT_EQ(rows.count("open tables 0"), 1u) << html;
  const auto cell = [&rows](const std::string& First, size_t Column) {
    const auto at = rows.find(First);
    return at != rows.end() && Column < at->second.size() ? at->second[Column] : std::string("(none)");
  };
  const auto number = [&cell](const std::string& First, size_t Column) {
    const std::string text = cell(First, Column);
    return text == "(none)" ? 1e30 : std::stod(text);
  };

  EXPECT_NE(html.find("<h3>Loadcase: Midships block</h3>"), std::string::npos);
  // Summary: T = Δ/(ρLB) level; the beam's extremes SF ∓ W(L − a)/(2L)·... = ∓225 at 45
  // and 55, BM(50) = −W(L − a)/8 = −5625 t·m; nothing hogs.
  constexpr double W = 500, L = kL, a = 10;
  EXPECT_NEAR(number("Mean draught", 1), 2500 / (kRho * kL * kB), 0.002);
  EXPECT_NEAR(number("Mean draught", 5), 0.0, 0.002);
  EXPECT_EQ(cell("Displacement", 1), "2500.000");
  EXPECT_EQ(cell("Displacement", 5), ReportNumber(s.GM_0, 3));
  EXPECT_NEAR(number("Minimum shearforce", 1), -W / 2 * (1 - a / L), 0.5);
  EXPECT_NEAR(number("Minimum shearforce", 5), 45.0, 0.001);
  EXPECT_NEAR(number("Maximum shearforce", 1), W / 2 * (1 - a / L), 0.5);
  EXPECT_NEAR(number("Maximum shearforce", 5), 55.0, 0.001);
  EXPECT_NEAR(number("Maximum sagging moment", 1), -W * (L - a) / 8, 1.0);
  EXPECT_NEAR(number("Maximum sagging moment", 5), 50.0, 0.001);
  EXPECT_EQ(number("Maximum hogging moment", 1), 0.0);
  // Both ratios below 1 (0.9197 and 0.9102): the case complies, in green.
  EXPECT_EQ(rows.count("The condition complies with the longitudinal strength criteria"), 1u);
  EXPECT_NE(html.find("<font color=#008000>The condition complies"), std::string::npos);
  EXPECT_NEAR(s.LongStrengthData.MaxBMAllowedCheck, 5625 / (60000 / kGravityForEnvelopes), 2e-4);
  EXPECT_NEAR(s.LongStrengthData.MaxSFAllowedCheck, 225 / (2425 / kGravityForEnvelopes), 2e-4);

  // Weight table: the light ship as one row (its details hidden), the block's record.
  const std::string lightShip = b.Case->GetItem(0)->Description();
  EXPECT_EQ(cell(lightShip, 1), "2000.000");
  EXPECT_EQ(cell(lightShip, 2), "4.000");
  EXPECT_EQ(cell(lightShip, 3), "50.000");
  EXPECT_EQ(cell(lightShip, 4), "0.000 (CL)");
  EXPECT_EQ(cell(lightShip, 5), "0.000");
  EXPECT_EQ(cell(lightShip, 6), "100.000");
  EXPECT_EQ(rows.count("Hull steel"), 0u);
  EXPECT_EQ(cell("Block", 1), "500.000");
  EXPECT_EQ(cell("Block", 2), "6.000");
  EXPECT_EQ(cell("Block", 3), "50.000");
  EXPECT_EQ(cell("Block", 5), "45.000");
  EXPECT_EQ(cell("Block", 6), "55.000");

  // Distribution at the readout points: the light ship's 20 t/m, the block's 50 t/m,
  // buoyancy 2500/100; the beam's shear and moment; the ratio to the sagging envelope.
  struct TPointRow {
    const char* Location;
    double Weight, Shear, Moment;
  };
  const TPointRow points[] = {{"12.500", 20, -5 * 12.5, -5 * 12.5 * 12.5 / 2},
                              {"50.000", 70, 0, -5625},
                              {"87.500", 20, 5 * 12.5, -5 * 12.5 * 12.5 / 2}};
  for (const TPointRow& p : points) {
    SCOPED_TRACE(p.Location);
    const double x = std::stod(p.Location);
    EXPECT_NEAR(number(p.Location, 1), p.Weight, 0.002);
    EXPECT_NEAR(number(p.Location, 2), 25.0, 0.01);
    EXPECT_NEAR(number(p.Location, 3), p.Weight - 25.0, 0.01);
    EXPECT_NEAR(number(p.Location, 4), p.Shear, 0.5);
    EXPECT_NEAR(number(p.Location, 5), p.Moment, 1.0);
    EXPECT_EQ(cell(p.Location, 6), ReportNumber(100 * std::fabs(p.Moment) / AllowedSagging(x), 1));
  }
  EXPECT_EQ(cell("50.000", 6), "92.0");

  // The graph with its envelopes, half size in the page.
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1300);
  EXPECT_EQ(images[0].Height(), 712);
  EXPECT_NE(html.find("width=\"650\" height=\"356\""), std::string::npos);
  const QImage picture = BitmapImage(images[0]);
  int32_t red = 0, blue = 0;
  for (int32_t y = 0; y < picture.height(); ++y)
    for (int32_t x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 ? 1 : 0;
      blue += qRed(c) < 40 && qGreen(c) < 80 && qBlue(c) > 200 ? 1 : 0;
    }
  EXPECT_GT(red, 500);   // the two moment envelopes
  EXPECT_GT(blue, 300);  // the bending moment
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "strength_report_graph.png").string()), "PNG"));

  // With the light ship's details shown its weight item is listed instead.
  b.Case->HideLightshipDetails = false;
  std::vector<TBitmap> more;
  const auto detailed = ReportRowsOf(r.Html(more));
  EXPECT_EQ(detailed.count(lightShip), 0u);
  ASSERT_EQ(detailed.count("Hull steel"), 1u);
  EXPECT_EQ(detailed.at("Hull steel")[1], "2000.000");
}

// 600 t over the middle sags 6750 t·m against 6116 allowed: the case does not comply, in
// red, and the ratio at 50 is shown bold and red.
TEST(RealStrengthReport, AnOverloadedCaseDoesNotComply) {
  test::QtCanvasScope qt;
  TStrengthReportedBarge r(600.0f);
  ASSERT_EQ(r.Barge.Case->SolveBendingMoment(r.Barge.Messages), TNavoStrengthStatus::Solved);
  std::vector<TBitmap> images;
  const std::string html = r.Html(images);
  const auto rows = ReportRowsOf(html);
  EXPECT_EQ(rows.count("The condition does NOT comply with the longitudinal strength criteria"), 1u);
  const double ratio = 600 * 90 / 8.0 / AllowedSagging(50);
  ASSERT_EQ(rows.count("50.000"), 1u);
  EXPECT_EQ(rows.at("50.000")[6], ReportNumber(100 * ratio, 1));
  EXPECT_NE(html.find("<b><font color=#FF0000>" + ReportNumber(100 * ratio, 1)), std::string::npos);
}

// The page of its own computes the strength a solved case lacks; an unsolved case gets no
// page and no graph.
TEST(RealStrengthReport, PageAndGraphOfTheCase) {
  test::QtCanvasScope qt;
  TStrengthReportedBarge r(500.0f);
  TRealBarge& b = r.Barge;
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  EXPECT_FALSE(BendingMomentReportPage(*b.Case, b.Messages, {}, "Arial", lines, images));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(DrawBendingMomentGraph(*b.Case, 400, 300, clWhite, bgMoment).has_value());
  b.Solve();
  ASSERT_EQ(b.Solution().LongStrengthData.NData(), 0);
  ASSERT_TRUE(BendingMomentReportPage(*b.Case, b.Messages, {}, "Arial", lines, images));
  EXPECT_GT(b.Solution().LongStrengthData.NData(), 0);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "<html>");
  EXPECT_EQ(lines.back(), "</html>");
  EXPECT_EQ(images.size(), 1u);
  const std::optional<TBitmap> graph = DrawBendingMomentGraph(*b.Case, 400, 300, clWhite, bgMoment | bgShearForce);
  ASSERT_TRUE(graph.has_value());
  EXPECT_EQ(graph->Width(), 400);
  EXPECT_EQ(graph->Height(), 300);
  EXPECT_TRUE(ConstBitmapImage(*graph).save(
      QString::fromStdString((std::filesystem::path(NAVO_BINARY_DIR) / "strength_case_graph.png").string()), "PNG"));
}

}  // namespace
}  // namespace navo::test

// The stability curve in a graph: the curve beyond the downflooding angle in red with
// its label, the whole curve without one, angle marks; and two pictures for a person to
// look at (a GZ graph and a result table), painted offscreen with Qt.
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <filesystem>

#include "graph/graph.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"
#include "stability_fixture.h"

namespace navo::test {
namespace {

using test::QtCanvasScope;

// Gives 17 rows, 0° to 80° in steps of 5°, with p in radians. GZ stays positive after 0° (about
// 0.11 m at 80°), so the curve does not cross zero again inside the table.
TNavoCriteriaInput Curve80() {
  return TableOf([](double p) { return 0.5 * std::sin(2 * p) + 0.1 * std::sin(4 * p); }, 0, 80, 5);
}

// With the downflooding angle inside the table, the curve is split in two at that angle and
// followed by a label series and one cross per row.
TEST(StabilityCurve, RedBeyondTheDownfloodingAngle) {
  TNavoCriteriaInput in = Curve80();
  in.DownfloodingAngle = 40.0f;
  TNavoGraph graph;
  TNavoCriterionSection section(nullptr);
  section.DrawStabilityCurve(graph, in, true);
  EXPECT_EQ(graph.Options().Title(), "Stability curve");
  EXPECT_EQ(graph.XAxis(0)->Title(), "Heeling angle (&deg;)");
  EXPECT_EQ(graph.YAxis(0)->Title(), "Righting lever (m)");
  // With 17 rows this is 20 series: the curve up to 40°, the curve beyond it, the label, then the
  // crosses. The indices used below rely on that order.
  ASSERT_EQ(graph.Count(), 3 + in.NoAngles);
  const TNavoGraphSeries* before = graph.Series(0);
  const TNavoGraphSeries* beyond = graph.Series(1);
  const TNavoGraphSeries* label = graph.Series(2);
  EXPECT_EQ(before->Color(), 0x3C3C3C);
  // Both parts hold a point at 40°, so the red part starts where the grey one stops and no gap
  // shows.
  EXPECT_NEAR(before->Point(before->NumberOfPoints() - 1).X, 40.0, 1e-3);
  for (int32_t i = 0; i < before->NumberOfPoints(); ++i) EXPECT_LE(before->Point(i).X, 40.001f);
  EXPECT_EQ(beyond->Color(), clRed);
  EXPECT_NEAR(beyond->Point(0).X, 40.0, 1e-3);
  EXPECT_NEAR(beyond->Point(beyond->NumberOfPoints() - 1).X, 80.0, 1e-3);
  ASSERT_EQ(label->NumberOfPoints(), 1);
  EXPECT_EQ(label->Point(0).PointLabel, "Downflooding angle=40.0\u00BA");
  EXPECT_EQ(label->PointType(), ptDiamond);
  // A cross on every tabulated angle.
  const TNavoGraphSeries* cross = graph.Series(3 + 8);
  // Index 11 skips the three leading series and lands on row 8 of the table: 8 × 5° = 40°.
  EXPECT_EQ(cross->PointType(), ptCross);
  EXPECT_EQ(cross->Point(0).X, 40.0f);
}

TEST(StabilityCurve, WholeCurveWithoutADownfloodingAngleOnIt) {
  // 80° is the table's last angle and 95° lies past it. Neither leaves any curve to paint red, so
  // one curve series remains and there is no label.
  for (float angle : {80.0f, 95.0f}) {
    TNavoCriteriaInput in = Curve80();
    in.DownfloodingAngle = angle;
    TNavoGraph graph;
    TNavoCriterionSection section(nullptr);
    section.DrawStabilityCurve(graph, in, false);
    ASSERT_EQ(graph.Count(), 1 + in.NoAngles) << angle;
    EXPECT_EQ(graph.Series(0)->NumberOfPoints(), in.NoAngles) << angle;
  }
  // An opening under water from upright: the whole curve is red, labelled at 0°.
  TNavoCriteriaInput flooded = Curve80();
  // 0° still counts as an angle on the curve, so the split is made: the first series keeps a
  // single point and the red one runs on to 80°.
  flooded.DownfloodingAngle = 0.0f;
  TNavoGraph floodedGraph;
  TNavoCriterionSection floodedSection(nullptr);
  floodedSection.DrawStabilityCurve(floodedGraph, flooded, false);
  ASSERT_EQ(floodedGraph.Count(), 3 + flooded.NoAngles);
  EXPECT_EQ(floodedGraph.Series(0)->NumberOfPoints(), 1);
  EXPECT_NEAR(floodedGraph.Series(1)->Point(floodedGraph.Series(1)->NumberOfPoints() - 1).X, 80.0, 1e-3);
  EXPECT_EQ(floodedGraph.Series(2)->Point(0).PointLabel, "Downflooding angle=0.0\u00BA");
  // The limit curves come as two named grey series.
  TNavoCriteriaInput limits = BoxInput(1.0, 4.0, 3.0, 2.0);
  limits.DrawStabilityLimits = true;
  // 60° is the last angle of this table, so no red part or label is added and the limit curves
  // follow directly as series 1 and 2.
  limits.DownfloodingAngle = 60.0f;
  TNavoGraph graph;
  TNavoCriterionSection section(nullptr);
  section.DrawStabilityCurve(graph, limits, false);
  EXPECT_EQ(graph.Series(1)->Name(), "No FSC");
  EXPECT_EQ(graph.Series(2)->Name(), "Constant FSC");
}

TEST(StabilityCurve, AngleMarks) {
  TNavoCriteriaInput in = Curve80();
  // No section is evaluated here, so the test builds the curve for the marks itself.
  in.GZCurve = BuildGZCurve(in);
  TNavoGraph graph;
  TNavoCriterionbase::DrawAngleMark(graph, in, "", 30.0f);
  ASSERT_EQ(graph.Count(), 1);
  // Point 1 of the mark lies on the curve: 0.433 + 0.087 = 0.520 m at 30°.
  EXPECT_NEAR(graph.Series(0)->Point(1).Y, 0.5 * std::sin(60 * kRad) + 0.1 * std::sin(120 * kRad), 2e-4);
  // A mark with text adds two series, the mark and its label, where an empty text added one.
  TNavoCriterionbase::DrawAngleMark(graph, in, "30", 30.0f);
  ASSERT_EQ(graph.Count(), 3);
  EXPECT_EQ(graph.Series(2)->Point(0).PointLabel, "30");
  // 120° is beyond the 80° table, so nothing is added, not even the label.
  TNavoCriterionbase::DrawAngleMark(graph, in, "far", 120.0f);
  EXPECT_EQ(graph.Count(), 3);
}

TEST(Pictures, GZGraphAndResultTable) {
  // Declared first so that it outlives every painter and document below.
  QtCanvasScope qt;
  TNavoShip ship;
  PlaneHydrostatics hydrostatics(&ship, 20.0f, 10.0f);
  TNavoCriticalPoint* vent = ship.AddCriticalPoint();
  vent->FPointType = ctDownFlooding;
  vent->FDescription = "Vent";
  // Goes under at 40°: atan((z − T) / y) with T = 3.
  vent->FPoint = MakePoint(10, 4, static_cast<float>(3 + 4 * std::tan(40 * kRad)));
  // KM is 1.5 + 2.78 = 4.28 m, so a VCG of 3.9 m leaves a GM of 0.38 m.
  TNavoCriteriaInput in = BoxInput(1.5, 2.78, 3.9, 3.0);
  in.Navoship = &ship;
  in.Hydrostatics = &hydrostatics;
  TNavoCriterionSection section(nullptr);
  section.SetDescription("Intact stability, general criteria");
  section.SetValidFor("Test box 20 x 10 x 5 m");
  section.Add(AreaBetween(0, 30, 0.055f))->SetDescription("Area 0&deg; to 30&deg;");
  section.Add(AreaBetween(0, 40, 0.09f))->SetDescription("Area 0&deg; to 40&deg;");
  section.Add(AreaBetween(30, 40, 0.03f))->SetDescription("Area 30&deg; to 40&deg;");
  // Upper belongs to AreaCriterion while Add returns a base pointer, hence the cast. The section
  // owns the criterion.
  auto* df = static_cast<AreaCriterion*>(section.Add(AreaBetween(0, 60, 0.09f)));
  df->Upper.UseDownFloodingAngle = true;
  df->SetDescription("Area 0&deg; to the downflooding angle");

  // Evaluation writes derived values such as the downflooding angle into its input, so it works on
  // a copy and DrawGZCurve below gets the original.
  TNavoCriteriaInput evaluated = in;
  THTMLStringArray html;
  section.EvaluateStability(evaluated, &html);
  EXPECT_NEAR(evaluated.DownfloodingAngle, 40.0, 0.05);
  std::string all;
  for (const std::string& line : html) all += line + "\n";
  EXPECT_NE(all.find("Evaluation of criteria"), std::string::npos);
  EXPECT_NE(all.find(section.Complies() ? "The condition complies" : "does NOT comply"), std::string::npos);

  TBitmap picture = section.DrawGZCurve(in, 1300, 950, nullptr, false);
  ASSERT_EQ(picture.Width(), 1300);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  ASSERT_TRUE(BitmapImage(picture).save(QString::fromStdString((folder / "stability_gz_curve.png").string()), "PNG"));

  QTextDocument document;
  document.setHtml(QString::fromStdString("<html><body>" + all + "</body></html>"));
  document.setTextWidth(900);
  // The document's height depends on the text width set above. The cast drops the fraction, and
  // the extra pixel keeps the last line whole.
  QImage table(900, static_cast<int>(document.size().height()) + 1, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  table.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&table);
    document.drawContents(&painter);
  }
  ASSERT_TRUE(table.save(QString::fromStdString((folder / "stability_result_table.png").string()), "PNG"));
}

}  // namespace
}  // namespace navo::test

// The strength report of the midships-block case (2000 t light ship over 0..100 and
// 500 t over 45..55 on a 20 m wide box): its tables read back with Python's html.parser,
// its picture rendered and looked at, and the parts a summary leaves out.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "loading/strength_report.h"
#include "loading/strength_solve.h"
#include "model/wind_silhouette.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "platform/qt/qt_canvas.h"
#include "support/hostile_translation.h"
#include "support/python_judge.h"
#include "support/qt_canvas_scope.h"
#include "support/report_lines.h"

namespace navo {
namespace {

constexpr double kGravity = 9.81;

// The midships block, with the sea envelopes of the strength tests when Envelopes.
struct TReportedStrength {
  explicit TReportedStrength(bool Envelopes) {
    AddWeight(Data, "Light ship", wtLightShip, {50.0f, 0.0f, 4.0f}, 0.0f, 100.0f, 0.0f, 2000.0f);
    AddWeight(Data, "Block", wtFixed, {50.0f, -2.0f, 6.0f}, 0.0f, 55.0f, 45.0f, 500.0f);
    TNavoStrengthInput input;
    input.SubMin = 0.0;
    input.SubMax = 100.0;
    input.Buoyancy = [](double) { return 20.0; };
    input.CalculationStep = 5.0;
    if (Envelopes) {
      for (const auto& [x, y] : {std::pair{0.0f, 5000.0}, {20.0f, 30000.0}, {50.0f, 60000.0}, {80.0f, 30000.0},
                                 {100.0f, 5000.0}}) {
        input.Allowed.Hogging.push_back({x, static_cast<float>(y / kGravity)});
        input.Allowed.Sagging.push_back({x, static_cast<float>(-y / kGravity)});
      }
      for (const auto& [x, y] : {std::pair{0.0f, 1000.0}, {40.0f, 2400.0}, {60.0f, 2500.0}, {100.0f, 1000.0}}) {
        input.Allowed.ShearMax.push_back({x, static_cast<float>(y / kGravity)});
        input.Allowed.ShearMin.push_back({x, static_cast<float>(-y / kGravity)});
      }
    }
    IntegrateLongitudinalStrength(input, Data);
    Input.Description = "Block midships";
    Input.Draft = 1.22f;
    Input.Displacement = 2500.0f;
    Input.GM = 25.0f;
    Input.Data = &Data;
    Input.Allowed = input.Allowed;
  }
  std::string Html(bool Summary, std::vector<TBitmap>& Images) const {
    THTMLStringArray lines;
    CreateReport_BendingMoment(Input, lines, Images, Summary);
    return test::ReportLinesText(lines);
  }
  TNavoLongitudinalStrengthData Data;
  TNavoStrengthReportInput Input;
};

// Python's reading of a report: whether every table closed, the row count of each table
// and the texts of the summary rows and of the compliance line.
const char* const kReportReader = R"(
import sys
from html.parser import HTMLParser
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(); self.depth = 0; self.tables = []; self.rows = []; self.cell = None; self.red = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.depth += 1; self.tables.append(0)
        if tag == 'tr': self.tables[-1] += 1; self.rows.append([])
        if tag == 'td': self.cell = ''
        if tag == 'font' and ('color', '#FF0000') in attrs: self.red += 1
    def handle_endtag(self, tag):
        if tag == 'table': self.depth -= 1
        if tag == 'td': self.rows[-1].append(self.cell.strip()); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
r = Reader(); r.feed(open(sys.argv[1], encoding='latin-1').read())
print(r.depth, r.tables, r.red)
for row in r.rows[:7]: print('|'.join(row))
)";

TEST(StrengthReport, TablesReadBackWithPython) {
  const TReportedStrength s(true);
  std::vector<TBitmap> images;
  const std::string html = s.Html(false, images);
  EXPECT_EQ(html.rfind("<H2 style=\"page-break-before:auto;\">Bending moment and shearforce calculation.</h2>", 0), 0u);
  EXPECT_NE(html.find("<h3>Loadcase: Block midships</h3>"), std::string::npos);
  std::string output;
  ASSERT_TRUE(test::RunPython(kReportReader, html, output));
  // Summary (6 rows and the compliance line), weights (title, titles, units, 2 rows),
  // distribution (3 head rows and 21 output positions); no ratio above 1, so no red.
  EXPECT_EQ(output,
            "0 [7, 5, 24] 0\n"
            "Mean draught|1.220|(m)||Trim|0.000|(m)\n"
            "Displacement|2500.000|(tonnes)||GM|25.000|(m)\n"
            "Minimum shearforce|-225.00|(tonnes)||Distance from app|45.000|(m)\n"
            "Maximum shearforce|225.00|(tonnes)||Distance from app|55.000|(m)\n"
            "Maximum sagging moment|-5625.00|(t*m)||Distance from app|50.000|(m)\n"
            "Maximum hogging moment|0.00|(t*m)||Distance from app|0.000|(m)\n"
            "The condition complies with the longitudinal strength criteria\n");
  // The weight rows: vertical, longitudinal, transverse with its side.
  EXPECT_NE(html.find("<td align=\"left\">Block</td><td align=\"right\">500.000</td><td align=\"right\">6.000</td>"
                      "<td align=\"right\">50.000</td><td align=\"right\">2.000 (SB)</td>"),
            std::string::npos);
  // The distribution's ratio column at midships: 0.9197 as a percentage.
  EXPECT_NE(html.find("<td align=\"right\">-5625.0</td><td align=\"right\">92.0</td>"), std::string::npos);
}

TEST(StrengthReport, SummaryLeavesOutHeadingAndLongTables) {
  const TReportedStrength s(false);
  std::vector<TBitmap> images;
  const std::string html = s.Html(true, images);
  EXPECT_EQ(html.find("<H2"), std::string::npos);
  EXPECT_EQ(html.find("Weightlist"), std::string::npos);
  EXPECT_EQ(html.find(HTMLPageBreak()), std::string::npos);
  // Without envelopes or project limits there is no compliance line.
  EXPECT_EQ(html.find("longitudinal strength criteria"), std::string::npos);
  EXPECT_EQ(images.size(), 1u);
}

TEST(StrengthReport, OverstressedPointIsRedAndTheConditionFails) {
  TReportedStrength s(true);
  for (TNavoReadoutData& r : s.Data.Data) r.Momentperc *= 1.3f;
  s.Data.MaxBMAllowedCheck *= 1.3f;
  std::vector<TBitmap> images;
  const std::string html = s.Html(false, images);
  EXPECT_NE(html.find("The condition does NOT comply with the longitudinal strength criteria"), std::string::npos);
  EXPECT_NE(html.find("119.6"), std::string::npos);
}

int CountPixels(const QImage& Picture, const std::function<bool(QRgb)>& Wanted) {
  int n = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x) n += Wanted(Picture.pixel(x, y));
  return n;
}

TEST(StrengthReport, PictureShowsCurvesAndEnvelopes) {
  const test::QtCanvasScope qt;
  const TReportedStrength s(true);
  std::vector<TBitmap> images;
  const std::string html = s.Html(false, images);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1300);
  EXPECT_EQ(images[0].Height(), 712);
  EXPECT_NE(html.find("width=\"650\" height=\"356\""), std::string::npos);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  QImage picture = BitmapImage(images[0]);
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "strength_report.png").string()), "PNG"));
  // The red envelopes, the blue moment and the green shear force are all drawn.
  EXPECT_GT(CountPixels(picture, [](QRgb p) { return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0; }), 500);
  EXPECT_GT(CountPixels(picture, [](QRgb p) { return qRed(p) == 0 && qGreen(p) == 35 && qBlue(p) == 235; }), 300);
  EXPECT_GT(CountPixels(picture, [](QRgb p) { return qRed(p) == 0 && qGreen(p) == 192 && qBlue(p) == 0; }), 300);
  // The picture of chosen curves: moment only, and weight only (no curve, no title).
  TBitmap moment = DrawBendingMomentGraph(s.Input, 640, 400, clWhite, bgMoment);
  EXPECT_EQ(moment.Width(), 640);
  EXPECT_TRUE(BitmapImage(moment).save(QString::fromStdString((folder / "strength_moment.png").string()), "PNG"));
  TBitmap nothing = DrawBendingMomentGraph(s.Input, 320, 200, clWhite, bgWeight);
  EXPECT_EQ(nothing.Height(), 200);
}

// ---- The wind silhouette behind the curves ----

constexpr TColor kSilhouetteColour = RGBColor(255, 220, 0);

// One contour of straight sides through (x, z) corners, in a yellow that no curve uses.
void AddSilhouetteContour(TNavoWindSilhouette& Silhouette, const std::vector<std::pair<float, float>>& XZ) {
  TNavoWindSilhouetteItem* item = Silhouette.AddItem();
  item->SetColor(kSilhouetteColour);
  for (size_t i = 0; i < XZ.size(); ++i) {
    item->Curve().Add(T3DCoordinate{XZ[i].first, 0.0f, XZ[i].second});
    item->Curve().SetKnuckle(static_cast<int32_t>(i), true);
  }
}

// Pixels of the silhouette's colour as it shows through (alpha 175 over white).
int SilhouettePixels(const QImage& Picture) {
  return CountPixels(Picture,
                     [](QRgb p) { return qRed(p) > 240 && qGreen(p) > 200 && qGreen(p) < 240 && qBlue(p) < 120; });
}

TEST(StrengthReportSilhouette, GraphHeightFollowsTheSilhouettesProportions) {
  struct THeightCase {
    const char* Name;
    std::vector<std::pair<float, float>> Contour;
    int32_t Height;
  };
  const std::vector<THeightCase> cases = {
      {"low: held at 0.2", {{0, 0}, {100, 0}, {100, 10}, {0, 10}}, 650},
      {"tall: held at 0.5", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, 1625},
      {"between", {{0, 0}, {100, 0}, {100, 30}, {0, 30}}, 975},
      {"no length", {{5, 0}, {5, 10}, {5, 20}}, 712},
      {"no contour", {}, 712},
  };
  for (const THeightCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoWindSilhouette silhouette(nullptr);
    if (!c.Contour.empty()) AddSilhouetteContour(silhouette, c.Contour);
    EXPECT_EQ(StrengthGraphHeight(silhouette, 1300, 712), c.Height);
  }
}

TEST(StrengthReportSilhouette, DrawnBehindTheCurvesInBothPictures) {
  const test::QtCanvasScope qt;
  TReportedStrength s(true);
  TNavoWindSilhouette silhouette(nullptr);
  AddSilhouetteContour(silhouette, {{0, 0}, {100, 0}, {100, 8}, {80, 8}, {80, 16}, {60, 16}, {60, 8}, {0, 8}});
  TBitmap plainGraph = DrawBendingMomentGraph(s.Input, 640, 400, clWhite, bgShearForce | bgMoment);
  s.Input.WindSilhouette = &silhouette;
  s.Input.WaterlinePlane = T3DPlane{0.0f, 0.0f, 1.0f, -1.2f};
  std::vector<TBitmap> images;
  const std::string html = s.Html(false, images);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1300);
  EXPECT_EQ(images[0].Height(), 650);
  EXPECT_NE(html.find("width=\"650\" height=\"325\""), std::string::npos);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  const QImage report = BitmapImage(images[0]);
  EXPECT_TRUE(report.save(QString::fromStdString((folder / "strength_report_silhouette.png").string()), "PNG"));
  EXPECT_GT(SilhouettePixels(report), 5000);
  // The chosen curves keep their size, with the silhouette behind them.
  TBitmap graph = DrawBendingMomentGraph(s.Input, 640, 400, clWhite, bgShearForce | bgMoment);
  EXPECT_EQ(graph.Width(), 640);
  EXPECT_EQ(graph.Height(), 400);
  const QImage picture = BitmapImage(graph);
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "strength_curves_silhouette.png").string()), "PNG"));
  EXPECT_GT(SilhouettePixels(picture), 1000);
  EXPECT_EQ(SilhouettePixels(BitmapImage(plainGraph)), 0);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A light ship typed without its extent (Aft and Forward 0) over a 60 m box: the
// message names the missing extent and where to type it, and every form of the report
// says its figures take the light ship as a point load.
TEST(StrengthReportPointLoad, ALightShipWithoutExtentIsNamedAndItsFiguresMarked) {
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Light ship", wtLightShip, {27.0f, 0.0f, 4.0f}, 0.0f, 0.0f, 0.0f, 600.0f);
  AddWeight(data, "Cargo", wtFixed, {30.0f, 0.0f, 3.0f}, 0.0f, 50.0f, 10.0f, 200.0f);
  TNavoStrengthInput input;
  input.SubMin = 0.0;
  input.SubMax = 60.0;
  input.Buoyancy = [](double) { return 10.0; };
  const TNavoStrengthProblems problems = IntegrateLongitudinalStrength(input, data);
  const std::string expected =
      "Light ship: its Aft and Forward extent are the same and its centre x 27.000 lies outside them, so its "
      "weight stands as a point load at x 27.000; type its Aft and Forward in the weight list (Edit weight list "
      "in the load-case editor)";
  ASSERT_EQ(problems.Lines.size(), 1u);
  EXPECT_EQ(problems.Text(), "Errors found in:\n1: " + expected);
  EXPECT_EQ(WeightRecordProblems(data.Weights), std::vector<std::string>{expected});

  test::QtCanvasScope qt;
  TNavoStrengthReportInput report;
  report.Description = "Departure";
  report.Data = &data;
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary);
    THTMLStringArray lines;
    std::vector<TBitmap> images;
    CreateReport_BendingMoment(report, lines, images, summary);
    const std::string html = test::ReportLinesText(lines);
    const size_t mark = html.find("The shear forces and bending moments below take these weights as they stand:");
    ASSERT_NE(mark, std::string::npos) << html;
    EXPECT_NE(html.find(EscapeHTML(expected)), std::string::npos) << html;
    // Said above every figure.
    EXPECT_LT(mark, html.find("Minimum shearforce"));
  }

  // A light ship with its extent is spread as typed and marks nothing.
  TNavoLongitudinalStrengthData spread;
  AddWeight(spread, "Light ship", wtLightShip, {27.0f, 0.0f, 4.0f}, 0.0f, 54.0f, 0.0f, 600.0f);
  EXPECT_TRUE(IntegrateLongitudinalStrength(input, spread).Empty());
  EXPECT_TRUE(WeightRecordProblems(spread.Weights).empty());
}

// Written in a language whose every text is markup, the report has the elements of the
// English one, its verdict and sides as text.
TEST(StrengthReport, WritesTranslationsAsText) {
  test::QtCanvasScope qt;
  const TReportedStrength r(true);
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary);
    test::ExpectTranslationsStayText([&] {
      THTMLStringArray lines;
      std::vector<TBitmap> images;
      CreateReport_BendingMoment(r.Input, lines, images, summary);
      return lines;
    });
  }
}

}  // namespace
}  // namespace navo

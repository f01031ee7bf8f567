// The limiting-VCG report: the legend once, one graph and one table per trim and
// silhouette, the trim row and the caption, the empty row after every fifth draft and
// the note of a draft without values; the pictures written for a person to look at.
#include "stability/limiting_vcg_report.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/qt/qt_canvas.h"
#include "ship/ship.h"
#include "support/hostile_translation.h"
#include "support/qt_canvas_scope.h"
#include "stability_fixture.h"

namespace navo::test {
namespace {

using test::QtCanvasScope;

size_t Occurrences(const THTMLStringArray& Lines, const std::string& Text) {
  size_t n = 0;
  for (const std::string& l : Lines)
    for (size_t at = l.find(Text); at != std::string::npos; at = l.find(Text, at + 1)) ++n;
  return n;
}

TMaxVCGData Record(float Trim, TNavoWindSilhouette* Silhouette) {
  TMaxVCGData r;
  r.Trim = Trim;
  r.Silhouette = Silhouette;
  r.NoCriteria = 2;
  r.Criteria = {"Area 0-30", "Initial GM <&>"};
  for (int d = 0; d < 7; ++d) {
    const float draft = 3.0f + 0.5f * static_cast<float>(d);
    r.Drafts.push_back(draft);
    const float area = 3.2f + 0.15f * static_cast<float>(d), gm = 3.6f + 0.1f * static_cast<float>(d);
    r.MaxVCGData.push_back({area, gm, std::min(area, gm), 0.3f});
    r.Notes.emplace_back(d == 6 ? "no equilibrium at 60.0\u00B0" : "");
  }
  r.MaxVCGData[3].clear();
  r.Notes[3] = "the hull does not float at this draft";
  r.NoDrafts = 7;
  return r;
}

TEST(LimitingVCGReport, TwoSilhouettesGiveTwoGraphsAndTablesAndOneLegend) {
  QtCanvasScope canvas;
  TNavoShip ship;
  TNavoWindSilhouette* first = ship.AddWindSilhouette();
  first->SetDescription("Loaded");
  TNavoWindSilhouette* second = ship.AddWindSilhouette();
  second->SetDescription("Ballast");
  const TVCGCalculation results{Record(0.0f, first), Record(0.0f, second)};
  TNavoLimitingVCGReportOptions options;
  options.SectionDescription = "Six <general> criteria";
  options.Starboard = true;
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport(results, options, lines, images);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  {
    std::ofstream html(folder / "limiting_vcg_report.html");
    for (const std::string& l : lines) html << l << "\n";
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(lines.front(), "<html>");
  EXPECT_EQ(lines.back(), "</html>");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Starboard side"), lines.end());
  EXPECT_EQ(Occurrences(lines, "<img"), 2u);
  EXPECT_EQ(Occurrences(lines, "Crit1</td>"), 1u);           // the legend's body, once
  EXPECT_EQ(Occurrences(lines, "Six &lt;general&gt; criteria"), 1u);
  EXPECT_EQ(Occurrences(lines, "Initial GM &lt;&amp;&gt;"), 1u);
  EXPECT_EQ(Occurrences(lines, "Level trim"), 2u);            // the table's trim row
  // The picture's name (its alternative text and title) and the table's title: one entry
  // each in the report's bookmarks.
  EXPECT_EQ(Occurrences(lines, "alt=\"Graph, Loaded, Initial trim: 0.000\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Graph, Loaded, Initial trim: 0.000\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Table, Loaded, Initial trim: 0.000\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Graph, Ballast, Initial trim: 0.000\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Table, Ballast, Initial trim: 0.000\""), 1u);
  EXPECT_EQ(Occurrences(lines, "the hull does not float at this draft"), 2u);
  EXPECT_EQ(Occurrences(lines, "no equilibrium at 60.0\u00B0"), 2u);
  EXPECT_EQ(Occurrences(lines, "colspan=5>&nbsp"), 2u);  // after the fifth of seven drafts, per table
  EXPECT_EQ(Occurrences(lines, "Max VCG'"), 2u);
  EXPECT_EQ(Occurrences(lines, "Min GM'"), 2u);

  ASSERT_TRUE(BitmapImage(images[0]).save(QString::fromStdString((folder / "limiting_vcg_graph.png").string()), "PNG"));
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  QTextDocument document;
  document.setHtml(QString::fromStdString(all));
  document.setTextWidth(900);
  QImage page(900, static_cast<int>(document.size().height()) + 1, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    document.drawContents(&painter);
  }
  ASSERT_TRUE(page.save(QString::fromStdString((folder / "limiting_vcg_report.png").string()), "PNG"));
}

// A criterion without a limit (the model has no deck line): its column is dashes with the
// reason under the table, and the set's limit follows the criterion that gives one. The
// graph is written to look at: no curve along 0, the areas hatched over the limit drawn.
TEST(LimitingVCGReport, ACriterionWithoutALimitIsADashWithItsReason) {
  QtCanvasScope canvas;
  TMaxVCGData r = Record(0.0f, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto& row : r.MaxVCGData)
    if (!row.empty()) row = {row[0], nan, row[0], 0.3f};
  r.MissingLimits = {"", "The model has no deck line.", "The lowest limit of the criteria that give one."};
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport({r}, TNavoLimitingVCGReportOptions{}, lines, images);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_EQ(Occurrences(lines, "<td align=\"right\">-</td>"), 6u);  // the six drafts that float
  EXPECT_EQ(Occurrences(lines, "nan"), 0u);
  EXPECT_NE(all.find("Crit2</b></td><td align=\"left\" colspan=4><i>The model has no deck line.</i>"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("The lowest limit of the criteria that give one."), std::string::npos);
  ASSERT_EQ(images.size(), 1u);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  const std::string picture = (folder / "limiting_vcg_no_limit.png").string();
  ASSERT_TRUE(BitmapImage(images[0]).save(QString::fromStdString(picture), "PNG"));
}

// The bookmarks of the report read as the names were typed, the trim as a number; a
// silhouette without a description is named by its place in the model.
TEST(LimitingVCGReport, CaptionsNameTheSilhouetteAndTheTrim) {
  QtCanvasScope canvas;
  TNavoShip ship;
  ship.AddWindSilhouette()->SetDescription("WB Loaded");
  TNavoWindSilhouette* nameless = ship.AddWindSilhouette();
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport({Record(-0.25f, ship.GetWindSilhouette(0)), Record(1.5f, nameless)},
                         TNavoLimitingVCGReportOptions{}, lines, images);
  EXPECT_EQ(Occurrences(lines, "Title=\"Graph, WB Loaded, Initial trim: -0.250\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Table, WB Loaded, Initial trim: -0.250\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Graph, Silhouette 2, Initial trim: 1.500\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Table, Silhouette 2, Initial trim: 1.500\""), 1u);
  EXPECT_EQ(Occurrences(lines, ">Silhouette 2</font>"), 1u);  // the table's silhouette row
  EXPECT_EQ(Occurrences(lines, "trim0"), 0u);
}

TEST(LimitingVCGReport, ATrimShowsItsValueAndNoCriteriaMeansNoLegend) {
  TMaxVCGData r = Record(0.5f, nullptr);
  r.NoCriteria = 0;
  r.Criteria.clear();
  for (auto& row : r.MaxVCGData)
    if (!row.empty()) row = {0.0f, 4.1667f};
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport({r}, TNavoLimitingVCGReportOptions{}, lines, images);
  EXPECT_EQ(Occurrences(lines, "Crit"), 0u);
  EXPECT_EQ(Occurrences(lines, "0.500(m)"), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Graph, Initial trim: 0.500\""), 1u);
  EXPECT_EQ(Occurrences(lines, "Title=\"Table, Initial trim: 0.500\""), 1u);
  EXPECT_EQ(Occurrences(lines, "alt=\"Graph, Initial trim: 0.500\""), 1u);
}

// The legend's heads, the criteria's short names and the kinds that begin the bookmarks
// are the language's words; English stays where the language has none.
std::string GermanHeads(int32_t Number) {
  switch (Number) {
    case 507: return "Kriterium";
    case 790: return "Grafik";
    case 7004: return "Beschreibung";
    case 7005: return "Krit";
    case 7006: return "Tabelle";
    default: return "";
  }
}

TEST(LimitingVCGReport, HeadsAndBookmarksAreInTheLanguage) {
  QtCanvasScope canvas;
  const TScopedTranslation language(GermanHeads);
  TMaxVCGData r = Record(0.0f, nullptr);
  r.MissingLimits = {"", "The model has no deck line.", ""};
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport({r}, TNavoLimitingVCGReportOptions{}, lines, images);
  const struct {
    const char* Text;
    size_t Count;
  } cases[] = {{">Kriterium</td>", 1},  {">Beschreibung</td>", 1},         {">Krit1</td>", 1},
               {"<b>Krit1</b>", 1},     {"<b>Krit2</b>", 2},               {"Title=\"Grafik, Initial trim", 1},
               {"Title=\"Tabelle, Initial trim", 1}, {"Crit", 0},         {"Criterion", 0},
               {"Graph,", 0},           {"Table,", 0}};
  for (const auto& c : cases) EXPECT_EQ(Occurrences(lines, c.Text), c.Count) << c.Text;
}

}  // namespace
}  // namespace navo::test

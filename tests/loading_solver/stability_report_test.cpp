// The stability report of a solved barge case: its tables hold the solution's numbers,
// Python's own HTML parser reads it, and the GZ picture of its criteria section is drawn
// (written to the build folder to be looked at).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "loading_solver/box_case.h"
#include "platform/qt/qt_canvas.h"
#include "report/html_entities.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "support/hostile_translation.h"
#include "support/python_judge.h"
#include "support/qt_canvas_scope.h"

namespace navo::test {
namespace {

std::string Joined(const THTMLStringArray& Lines) {
  std::string all;
  for (const std::string& l : Lines) all += l + "\n";
  return all;
}

// A barge listing 3.9° to port, judged by one section.
struct TReportedCase {
  TBoxCase Case;
  TNavoCriterionSection Section{nullptr};
  TReportedCase() {
    Section.SetDescription("Barge");
    auto equilibrium = std::make_unique<TNavoEquilibriumAngle>(nullptr);
    equilibrium->Requiredvalue = 12;
    equilibrium->SetDescription("Equilibrium");
    Section.Add(std::move(equilibrium));
    for (int32_t i = 0; i < Section.Count(); ++i) Section.Items(i)->SetDrawInStabilityCurve(true);
    Case.Sections = {&Section};
    AddWeight(Case, 2000, 6.5f, 0, 0);
    AddWeight(Case, 6200, 6, 0, 0.4f);  // brings the whole to TCG 0.3 m, KG 6.12
    Case.Solve();
  }
};

TEST(StabilityReport, UnsolvedWritesNothing) {
  TBoxCase c;
  AddWeight(c, 8200, 6);
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(c, {}, lines, images, false);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(images.empty());
}

// A case the hull cannot float: solved, but with no position; its report (and its short
// form) names why and shows no table of figures, nor a summary that reads as a result.
TEST(StabilityReport, AnUnsolvableCaseSaysWhyAndShowsNoFigures) {
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary);
    TBoxCase c;
    AddWeight(c, 30000, 6);
    c.Solve();
    ASSERT_FALSE(c.Solution().Unsolved.empty());
    THTMLStringArray lines;
    std::vector<TBitmap> images;
    CreateReport_Stability(c, {}, lines, images, summary);
    const std::string report = Joined(lines);
    EXPECT_NE(report.find("This load case is not solved, so no results are shown."), std::string::npos) << report;
    EXPECT_NE(report.find(c.Solution().Unsolved), std::string::npos) << report;
    EXPECT_EQ(report.find("<table"), std::string::npos) << report;
    EXPECT_EQ(report.find("Righting levers"), std::string::npos) << report;
    EXPECT_TRUE(images.empty());
  }
}

TEST(StabilityReport, HoldsTheSolutionAndItsPicture) {
  test::QtCanvasScope qt;
  TReportedCase r;
  const TNavoLoadCaseSolution& s = r.Case.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(r.Case, {}, lines, images, false);
  const std::string html = Joined(lines);
  EXPECT_EQ(lines.front(), "<h3>Loadcase: Box barge</h3>");
  for (const char* text : {"Hydrostatic particulars", "Righting levers", "Summary", "Lightship", "Deadweight"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  // The numbers the solver tests hold, as the report writes them.
  std::string heel;
  FormatValue(1, heel, s.AngleOfHeel);
  EXPECT_NE(html.find(heel + " (PS)"), std::string::npos);
  EXPECT_NE(html.find("8200.000"), std::string::npos);
  std::string gm;
  FormatValue(3, gm, s.GM_Te);
  EXPECT_NE(html.find(gm), std::string::npos);
  // One picture for the one section, named in the lines.
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1950);
  EXPECT_EQ(images[0].Height(), 1425);
  // Its bookmark names the picture and then the case, as the user wrote it.
  EXPECT_NE(html.find("Title=\"Stability curve: Box barge\""), std::string::npos);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  EXPECT_TRUE(BitmapImage(images[0]).save(QString::fromStdString((folder / "load_case_gz.png").string()), "PNG"));
  {
    std::ofstream file(folder / "load_case_report.html");
    file << html;
  }
  // Python's parser: every table closed, ten heel rows of ten cells in the levers table.
  const std::string script = R"(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.depth = 0; self.rows = []; self.cells = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.depth += 1
        if tag == 'tr': self.cells = 0
        if tag == 'td': self.cells += 1
    def handle_endtag(self, tag):
        if tag == 'table': self.depth -= 1
        if tag == 'tr': self.rows.append(self.cells)
p = P(); p.feed(open(sys.argv[1], encoding='latin-1').read())
print(p.depth, p.rows.count(10))
)";
  std::string output;
  ASSERT_TRUE(test::RunPython(script, html, output));
  // The levers table: its column titles, its units and ten heel rows.
  EXPECT_EQ(output, "0 12\n");
}

// A weight group that holds nothing printed its centre as 0.000 | 0.000 | 0.000 (CL), a
// place no weight stands at: its centre is a dash, and a line under the table says why.
TEST(StabilityReport, AWeightGroupThatHoldsNothingShowsNoCentre) {
  struct TGroupedBox : TBoxCase {
    std::vector<TNavoReportGroup> ReportGroups() override { return Groups; }
    std::vector<TNavoReportGroup> Groups;
  } box;
  AddWeight(box, 2000, 6.5f, 0, 0);
  AddWeight(box, 6200, 6, 0, 0.4f);
  box.Solve();
  TNavoReportGroup cargoGroup, fuelGroup;
  cargoGroup.Description = "Cargo";
  cargoGroup.Weight = 6200;
  cargoGroup.COG = {50, 0.4f, 6};
  fuelGroup.Description = "Fuel";
  cargoGroup.InSummary = fuelGroup.InSummary = true;
  box.Groups = {cargoGroup, fuelGroup};
  TNavoStabilityReportSettings settings;
  settings.Items = {{lrSummary, true}};
  const auto rowOf = [](const THTMLStringArray& Lines, const std::string& Label) {
    for (const std::string& l : Lines)
      if (l.find("<TR") != std::string::npos && l.find(Label) != std::string::npos) return l;
    return std::string();
  };
  const auto dashes = [](const std::string& Row) {
    int32_t n = 0;
    for (size_t at = Row.find(">-</"); at != std::string::npos; at = Row.find(">-</", at + 1)) ++n;
    return n;
  };
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(box, settings, lines, images, false);
  const std::string fuel = rowOf(lines, "Fuel"), cargo = rowOf(lines, "Cargo");
  ASSERT_FALSE(fuel.empty());
  EXPECT_EQ(dashes(fuel), 3) << fuel;
  EXPECT_EQ(fuel.find("(CL)"), std::string::npos) << fuel;
  EXPECT_EQ(dashes(cargo), 0) << cargo;
  EXPECT_NE(cargo.find("6.000"), std::string::npos) << cargo;
  const std::string why = EscapeHTML(GetUserString(7645));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(why) != std::string::npos; }), 1);
  // Every group holding something: no dash and no word.
  box.Groups.pop_back();
  lines.clear();
  CreateReport_Stability(box, settings, lines, images, false);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(why) != std::string::npos; }), 0);
}

TEST(StabilityReport, SummaryLeavesOutPicturesAndPageBreak) {
  TReportedCase r;
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  TNavoStabilityReportSettings settings;
  settings.Items = {{lrStabCriteria, true}, {lrSummary, false}, {lrNumData, true}, {lrGZCurve, true}};
  CreateReport_Stability(r.Case, settings, lines, images, true);
  const std::string html = Joined(lines);
  EXPECT_TRUE(images.empty());
  EXPECT_EQ(html.find(HTMLPageBreak()), std::string::npos);
  EXPECT_EQ(html.find("Summary"), std::string::npos);
  // Criteria moved to the front come before the levers.
  EXPECT_LT(html.find("Equilibrium"), html.find("Righting levers"));
  // The report puts the calculator back where the solve left it.
  EXPECT_NEAR(r.Case.Hydrostatics().HeelingAngle(), r.Case.Solution().AngleOfHeel, 1e-5);
}

// Written in a language whose every text is markup, the whole report and its short form
// have the elements of the English ones: captions, sides, and the descriptions of items
// and groups are text.
TEST(StabilityReport, WritesTranslationsAsText) {
  test::QtCanvasScope qt;
  TReportedCase r;
  ASSERT_TRUE(r.Case.Solution().EquilibriumFound);
  TNavoStabilityReportSettings settings;
  settings.IncludeCalculationSettings = true;
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary);
    test::ExpectTranslationsStayText([&] {
      THTMLStringArray lines;
      std::vector<TBitmap> images;
      CreateReport_Stability(r.Case, settings, lines, images, summary);
      return lines;
    });
  }
}

}  // namespace
}  // namespace navo::test

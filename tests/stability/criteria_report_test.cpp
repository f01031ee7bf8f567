// The criteria result report of a box hull, end to end: the section's table for the
// hull balanced by the engine is parsed by our parser and by Python's html.parser alike,
// laid out, printed to a PDF through the system's printer object and read back by
// pdftotext with its words in order; its page is written as PNGs at two zoom levels.
#include <QImage>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/box_hull.h"
#include "criteria_makers.h"
#include "geometry/units.h"
#include "model/project_settings.h"
#include "platform/qt/qt_canvas.h"
#include "report/report_document.h"
#include "report/report_print.h"
#include "stability/engine_stability_hydrostatics.h"
#include "support/html_judge.h"
#include "support/qt_canvas_scope.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"

namespace navo::test {
namespace {

constexpr float kReportBoxL = 20, kReportBoxB = 10, kReportBoxD = 5, kReportBoxT = 3;

// The box at KG 3.9 m from upright to 60°, judged by five intact criteria; the report
// as the preview gets it.
THTMLStringArray BoxCriteriaReport(TNavoShip& Ship) {
  test::BuildCreasedBoxBarge(Ship, kReportBoxL, kReportBoxB, kReportBoxD);
  TNavoEngineStabilityHydrostatics engine(Ship);
  TNavoCriteriaInput in;
  std::vector<float> heels;
  for (int32_t a = 0; a <= 60; a += 5) heels.push_back(static_cast<float>(a));
  EXPECT_TRUE(StabilityTableFromHydrostatics(engine, 1.025f * kReportBoxL * kReportBoxB * kReportBoxT,
                                             MakePoint(kReportBoxL / 2, 0, 3.9f), heels, in));
  in.Navoship = &Ship;
  TNavoCriterionSection set(nullptr);
  set.SetDescription("Box 20 x 10 x 5 m, KG 3.90 m");
  set.SetValidFor("Cargo ships & barges");
  set.Add(A30())->SetDescription("Area 0-30");
  set.Add(A3040())->SetDescription("Area 30-40");
  set.Add(GZ30())->SetDescription("Max. GZ at 30 or greater");
  set.Add(AMGZ(25))->SetDescription("Angle of max GZ");
  set.Add(GMAtLeast(0.15f))->SetDescription("GM at least 0.15 m");
  set.SetNavoship(&Ship);  // criteria write their rows in the model's units
  THTMLStringArray report{"<html>", "<body>"};
  set.EvaluateStability(in, &report);
  Ship.AddHTMLFooter(report);
  report.push_back("</body>");
  report.push_back("</html>");
  return report;
}

// The words of every text of the tree, in document order; a no-break space separates
// words as a space does (the PDF's text has plain spaces there).
void TreeWords(const TNavoHTMLObject& Element, std::vector<std::string>& Words) {
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    const TNavoHTMLObject& child = *Element.Child(i);
    if (const auto* text = dynamic_cast<const TNavoHTML_TEXT*>(&child)) {
      for (std::string word : text->FWords) {
        for (size_t at = word.find("\u00A0"); at != std::string::npos; at = word.find("\u00A0", at))
          word.replace(at, 2, " ");
        std::istringstream pieces(word);
        for (std::string piece; pieces >> piece;) Words.push_back(piece);
      }
    }
    TreeWords(child, Words);
  }
}

TEST(CriteriaReport, BoxHullReportParsesPrintsAndReadsBackInOrder) {
  test::QtCanvasScope qt;
  TNavoShip ship;
  const THTMLStringArray report = BoxCriteriaReport(ship);
  ASSERT_GT(report.size(), 10u);
  test::ExpectSameAsPython(report, "box_criteria");

  test::ScratchFolder folder("criteria_pdf");
  TNavoHTMLViewer viewer;
  viewer.Parse("Stability criteria", "Box hull", "Footer text", "13-12-2026", report, nullptr);
  test::PrintedPdf printed;
  ASSERT_NO_FATAL_FAILURE(
      test::PrintToPdf(viewer, "Stability criteria", (folder.Path() / "criteria.pdf").string(), printed));
  const TPrinterPage& paper = printed.Paper;
  const std::vector<std::unique_ptr<TReportPage>>& pages = printed.Pages;

  // Header, every word of the report, footer: each found after the one before.
  std::vector<std::string> words{"Stability", "criteria", "Box", "hull"};
  TreeWords(viewer.Document(), words);
  std::string all;
  for (const std::string& word : words) all += word + " ";
  for (const char* criterion : {"Area 0-30", "Area 30-40", "Max. GZ at 30 or greater", "Angle of max GZ",
                                "GM at least 0.15 m"})
    EXPECT_NE(all.find(criterion), std::string::npos) << criterion;  // one row each
  for (const char* word : {"Footer", "text", "13-12-2026", "Page", "1"}) words.push_back(word);
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(printed.Text, words));

  // The page as the preview shows it at 100 % and at 50 % (96 and 48 screen pixels per inch).
  for (const auto& [percent, scale] : {std::pair{100, 96.0 / paper.HorResolution},
                                       std::pair{50, 48.0 / paper.HorResolution}}) {
    TBitmap image(static_cast<int32_t>(pages[0]->Width() * scale) + 1,
                  static_cast<int32_t>(pages[0]->Height() * scale) + 1);
    {
      TQtCanvas canvas(image);
      pages[0]->Replay(canvas, scale);
    }
    const std::string png = std::string(NAVO_BINARY_DIR) + "/criteria_report_" + std::to_string(percent) + ".png";
    EXPECT_TRUE(BitmapImage(image).save(QString::fromStdString(png), "PNG"));
  }
}

// The short form of a criterion's result (a damage case's final stage lists it) gives its
// figure in the model's units and says so: the box in feet reads feet and feet-radians.
TEST(CriteriaReport, ShortResultsAreLabelledInTheModelsUnits) {
  for (const TNavoUnitType units : {fuMetric_M, fuImperial_FT}) {
    SCOPED_TRACE(units);
    TNavoShip ship;
    test::BuildCreasedBoxBarge(ship, kReportBoxL, kReportBoxB, kReportBoxD);
    ship.ProjectSettings().SetProjectUnits(units);
    const float scale = units == fuImperial_FT ? 1.0f / 0.304801f : 1.0f;
    TNavoEngineStabilityHydrostatics engine(ship);
    TNavoCriteriaInput in;
    std::vector<float> heels;
    for (int32_t a = 0; a <= 60; a += 5) heels.push_back(static_cast<float>(a));
    const float displacement = ConvertWeight(fuMetric_M, units, 1.025f * kReportBoxL * kReportBoxB * kReportBoxT);
    ASSERT_TRUE(StabilityTableFromHydrostatics(engine, displacement, MakePoint(kReportBoxL / 2 * scale, 0, 3.9f * scale),
                                               heels, in));
    in.Navoship = &ship;
    auto gz = GZ30();
    auto area = A30();
    gz->SetNavoship(&ship);
    area->SetNavoship(&ship);
    gz->Calculate(in, nullptr);
    area->Calculate(in, nullptr);
    std::string name, value, unit;
    gz->ShortOutput(name, value, unit);
    EXPECT_EQ(unit, units == fuImperial_FT ? "(ft)" : "(m)");
    area->ShortOutput(name, value, unit);
    EXPECT_EQ(unit, units == fuImperial_FT ? "(ftrad)" : "(mrad)");
  }
}

}  // namespace
}  // namespace navo::test

// The stability report of a load case whose input is missing or wrong (no items, a tank
// in error holding all its weight, more weight than the hull floats, no deck line, no
// wind silhouette): each names what is missing, in its full and its short form, and
// prints no figure that was not computed, no NaN.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/user_strings.h"
#include "loading_solver/real_case.h"
#include "model/wind_silhouette.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "report/report_font.h"
#include "loading/load_case_solving.h"
#include "loading/solver/stability_report.h"
#include "model/critical_point.h"
#include "support/report_picture_judge.h"
#include "stability/criterion_base.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "stability/weather_criterion.h"
#include "tanks/box_compartment.h"

namespace navo::test {
namespace {

// The weather criterion with its static heel and deck immersion checks, and a GM
// criterion, as the project's set.
void GiveWeatherSet(TRealBarge& B) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Code 2008");
  auto weather = std::make_unique<TNavoWindMoment>(nullptr);
  weather->SetDescription("Severe wind and rolling");
  weather->UseMaxAllowedStaticAngle = true;
  weather->MaxAllowedStaticAngle = 16;
  weather->UseDeckImmersionRatio = true;
  weather->MaxAllowedAngleRatioDeckImmersion = 0.8f;
  section->Add(std::move(weather));
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(0.15f);
  gm->SetDescription("Initial metacentric height");
  section->Add(std::move(gm));
  section->SetNavoship(&B.Ship);
  B.Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
}

// The barge's side above the water as the case's wind silhouette.
void GiveSilhouette(TRealBarge& B) {
  TNavoWindSilhouette* side = B.Ship.AddWindSilhouette();
  side->SetDescription("Side");
  TNavoWindSilhouetteItem* outline = side->AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 10.0f}, {0.0f, 10.0f}}) {
    outline->Curve().Add(MakePoint(x, 0, z));
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }
  B.Case->SetWindSilhouette(0);
}

struct TBadReport {
  const char* Name;
  std::function<void(TRealBarge&)> Build;
  std::vector<std::string> Said;  // what the report must say
  bool Solvable;
};

TEST(BadInputReports, EachNamesWhatIsMissingAndPrintsNoFigureItDidNotCompute) {
  const TBadReport cases[] = {
      {"no items", [](TRealBarge&) {}, {"This load case is not solved", "its weight is 0.000"}, false},
      {"a tank in error holds all the weight",
       [](TRealBarge& b) {
         TNavoTank& peak = b.AddTank(110, 120, -5, 5, 0, 4);
         peak.SetDescription("Aft peak");
         static_cast<TNavoTankBoxCompartment*>(peak.Compartment(0))->SetClipShell(true);
         b.AddContent(peak, 50);
       },
       {"The tank &quot;Aft peak&quot; is in error", "This load case is not solved"}, false},
      {"more weight than the hull floats", [](TRealBarge& b) { b.AddWeight(80000, 6); },
       {"This load case is not solved", "the hull does not float its 80000.000"}, false},
      {"no deck line",
       [](TRealBarge& b) {
         b.AddWeight(8000, 6);
         GiveWeatherSet(b);
         GiveSilhouette(b);
       },
       {EscapeHTML(NoDeckLineText()), "1 of 2 criteria judged: met; 1 not assessed", "Initial metacentric height"},
       true},
      {"no wind silhouette",
       [](TRealBarge& b) {
         b.AddWeight(8000, 6);
         GiveWeatherSet(b);
       },
       {GetUserString(447), "Load cases &gt; Windsilhouette...", "1 of 2 criteria judged: met; 1 not assessed"},
       true},
  };
  for (const TBadReport& c : cases) {
    SCOPED_TRACE(c.Name);
    TRealBarge b;
    c.Build(b);
    b.Solve();
    ASSERT_TRUE(b.Solution().Solved);
    EXPECT_EQ(b.Solution().EquilibriumFound, c.Solvable);
    for (const bool summary : {false, true}) {
      SCOPED_TRACE(summary);
      const std::string html = StabilityReportHtml(*b.Case, {}, summary);
      for (const std::string& said : c.Said) EXPECT_NE(html.find(said), std::string::npos) << said << "\n" << html;
      for (const char* word : {"nan", "NaN", "inf<", "INF"}) EXPECT_EQ(html.find(word), std::string::npos) << word;
      if (!c.Solvable) {
        EXPECT_EQ(html.find("<table"), std::string::npos) << html;
      }
      // A criterion that could not be worked out shows no figure and no verdict on one.
      EXPECT_EQ(html.find("COULD NOT"), std::string::npos) << html;
      EXPECT_EQ(html.find(GetUserString(715)), std::string::npos) << html;
    }
  }
}

// The weather criterion without a deck line reads "Not assessed": its stability curve
// shows no areas, angles or levers of it. Every text of the curve prints on A4 no
// smaller than the report's own smallest type, where a deck line lets it be judged too.
TEST(BadInputReports, TheCurveOfAWeatherCriterionNotAssessedShowsNothingOfItAndReadsOnPaper) {
  for (const bool deckLine : {false, true}) {
    SCOPED_TRACE(deckLine ? "a deck line" : "no deck line");
    TRealBarge b;
    b.AddWeight(8000, 6);
    GiveWeatherSet(b);
    GiveSilhouette(b);
    if (deckLine) {
      // The deck edge at the barge's depth along its whole length.
      TNavoCriticalPoint* edge = b.Ship.AddCriticalPoint();
      edge->SetDescription("Deck edge");
      edge->SetPoint(MakePoint(50, 10, 10));
      edge->SetSymmetric(true);
      edge->SetPointType(ctDeckLine);
    }
    b.Solve();
    ASSERT_TRUE(b.Solution().EquilibriumFound);
    TKeptPictureTexts kept;
    TNavoLoadCaseSolverView view(*b.Case);
    // Framed as the load-case window frames it.
    THTMLStringArray lines{"<html>", "<body>", HTMLFontFace(ReportFontName())};
    std::vector<TBitmap> images;
    CreateReport_Stability(view, {}, lines, images, false);
    lines.insert(lines.end(), {"</font>", "</body>", "</html>"});
    // The silhouette's picture, then the curve's.
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(kept.Pictures.size(), 2u);
    std::vector<std::string> weather;
    for (const TPictureText& t : kept.Pictures.back().Texts)
      for (const std::string& word : {std::string("Area A="), std::string("Area B="), GetUserString(254),
                                      GetUserString(560), GetUserString(558), GetUserString(559)})
        if (t.Text.rfind(word, 0) == 0) weather.push_back(t.Text);
    if (deckLine) {
      EXPECT_GE(weather.size(), 6u);
    } else {
      EXPECT_EQ(weather, std::vector<std::string>{});
    }
    const TLaidOutReport laidOut(lines, images);
    EXPECT_EQ(TextsPrintedBelow(kept.Pictures, PlacedPictures(laidOut), SmallestReportType(lines, 8)),
              std::vector<std::string>{});
    if (deckLine) {
      for (size_t i = 0; i < laidOut.Pages.size(); ++i)
        SavePagePicture(laidOut, i, 0.94 * kActualSizeScale,
                        std::string(NAVO_BINARY_DIR) + "/load_case_report_page_" + std::to_string(i + 1) + ".png");
    }
  }
}

}  // namespace
}  // namespace navo::test

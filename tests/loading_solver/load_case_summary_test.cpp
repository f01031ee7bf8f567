// Several cases of the creased box barge reported at once: the summary tables (particulars,
// compliance and strength per case, read back by Python's html.parser), the full reports
// one after another, the loading computer's short form, and what the dialog, an abort and
// cases that cannot float or were never ticked lead to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loading/load_case_summary.h"
#include "loading_solver/real_case.h"
#include "loading_solver/scripted_summary.h"
#include "model/project_settings.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"

namespace navo::test {
namespace {

// Three cases of 8200 t at KG 6: upright, 3 m forward, 0.3 m to port; the set "GM" asks
// for GM 1 (every case complies).
struct TThreeCases {
  TThreeCases() {
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->SetDescription("GM");
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetRequiredGM(1.0f);
    section->Add(std::move(gm));
    b.Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
    const struct {
      const char* Name;
      float LCG, TCG;
    } cases[] = {{"Upright", 0, 0}, {"Trimmed", 3, 0}, {"Listed", 0, 0.3f}};
    for (const auto& c : cases) {
      TNavoLoadCase* lc = Cases.empty() ? b.Case : b.List().NewLoadCase();
      lc->SetDescription(c.Name);
      TNavoLoadCaseItem& item = *lc->NewItem(ltFixed);
      item.SetWeight(8200);
      item.SetCentreOfGravity({kL / 2 + c.LCG, c.TCG, 6});
      Cases.push_back(lc);
    }
  }
  TRealBarge b;
  std::vector<TNavoLoadCase*> Cases;
};

TEST(LoadCaseSummary, TablesShowEachCasesParticularsAndCompliance) {
  TThreeCases s;
  TScriptedSummary host;
  host.Ticked = {0, 1, 2};
  host.Answer = {false, true};
  ASSERT_TRUE(s.b.List().Summary(host));
  EXPECT_EQ(host.ShownTitle, "Intact stability");
  const std::map<std::string, std::vector<std::string>> rows = ReportRowsOf(host.Html);
  const std::vector<std::string> upright = rows.at("Upright");
  ASSERT_EQ(upright.size(), 8u);
  EXPECT_EQ(upright[1], "4.000");
  EXPECT_EQ(upright[4], "8200.000");
  EXPECT_EQ(upright[6], "4.333");
  EXPECT_EQ(upright[7], "YES");
  EXPECT_EQ(rows.at("Trimmed")[2], "1.468");
  EXPECT_EQ(rows.at("Listed")[3], "3.9 (PS)");
  EXPECT_EQ(rows.count("open tables 0"), 1u);
  // No strength table without the bending moment, and the report ends without a break.
  EXPECT_EQ(host.Html.find("Summary of bending moments"), std::string::npos);
  EXPECT_NE(host.Shown.back().find("</html>"), std::string::npos);
  EXPECT_EQ(std::count(host.Shown.begin(), host.Shown.end(), HTMLPageBreak()), 0);
  for (TNavoLoadCase* lc : s.Cases) EXPECT_TRUE(lc->Solved());
  EXPECT_EQ(host.Steps, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(LoadCaseSummary, ACaseThatCannotFloatOrHasNoCriteriaDoesNotComply) {
  TRealBarge b;
  b.Case->SetDescription("Sunk");
  b.AddWeight(80000, 6);
  TNavoLoadCase* plain = b.List().NewLoadCase();
  plain->SetDescription("No criteria");
  TNavoLoadCaseItem& item = *plain->NewItem(ltFixed);
  item.SetWeight(8200);
  item.SetCentreOfGravity({kL / 2, 0, 6});
  TScriptedSummary host;
  host.Ticked = {0, 1};
  host.Answer = {false, true};
  ASSERT_TRUE(b.List().Summary(host));
  const auto rows = ReportRowsOf(host.Html);
  // It found no upright floating position at all: not solved, rather than a heel not found.
  EXPECT_EQ(rows.at("Sunk")[1], b.Case->Solution().Unsolved);
  EXPECT_EQ(rows.at("Sunk")[1].rfind("Loadcase could not be solved: the hull does not float", 0), 0u);
  // No figure of a floating position it does not have: the reason stands over their columns.
  EXPECT_EQ(rows.at("Sunk").size(), 3u);
  EXPECT_EQ(rows.at("Sunk").back(), "NO");
  EXPECT_EQ(rows.at("No criteria").back(), "NO");
}

TEST(LoadCaseSummary, StrengthRowsForCasesWithMoreThanOnePoint) {
  TRealBarge b;
  b.Case->SetDescription("Blocks");
  for (const auto& [w, aft, fwd] : {std::tuple{2000.0f, 0.0f, 100.0f}, std::tuple{500.0f, 45.0f, 55.0f}}) {
    TNavoLoadCaseItem& block = *b.Case->NewItem(ltFixed);
    block.SetWeight(w);
    block.SetData({(aft + fwd) / 2, 0.0f, 5.0f}, aft, fwd);
  }
  b.Ship.ProjectSettings().FCalculationStep = 5.0f;
  TScriptedSummary host;
  host.Ticked = {0};
  host.Answer = {true, true};
  ASSERT_TRUE(b.List().Summary(host));
  const auto rows = ReportRowsOf(host.Html);
  // The first cell of both tables is the description: the strength row is the second.
  ASSERT_NE(host.Html.find("Summary of bending moments and shear forces"), std::string::npos);
  const TNavoLongitudinalStrengthData& d = b.Solution().LongStrengthData;
  EXPECT_GT(d.NData(), 1);
  EXPECT_NEAR(d.MinMoment, -5625.0, 1.0);
  EXPECT_NEAR(d.MaxShearForce, 225.0, 1.0);
  EXPECT_NEAR(d.MinShearForce, -225.0, 1.0);
  EXPECT_NE(host.Html.find(ReportNumber(d.MinMoment, 3)), std::string::npos);
  EXPECT_NE(host.Html.find(ReportNumber(d.MaxShearForce, 3)), std::string::npos);
}

TEST(LoadCaseSummary, FullReportsAndTheShortFormEndAsTheyShould) {
  TThreeCases s;
  TScriptedSummary host;
  host.Ticked = {0, 2};
  host.Answer = {false, false};
  ASSERT_TRUE(s.b.List().Summary(host));
  // Two reports, a break between them, none at the end.
  const auto breaksBeforeEnd = [&] {
    auto last = std::find_if(host.Shown.rbegin(), host.Shown.rend(), [](const std::string& l) {
      return l != "</font>" && l != "</body>" && l != "</html>";
    });
    return last != host.Shown.rend() && *last == HTMLPageBreak();
  };
  EXPECT_FALSE(breaksBeforeEnd());
  EXPECT_NE(host.Html.find("Upright"), std::string::npos);
  EXPECT_NE(host.Html.find("Listed"), std::string::npos);
  EXPECT_EQ(host.Html.find("Trimmed"), std::string::npos);
  EXPECT_FALSE(s.Cases[1]->Solved());

  ASSERT_TRUE(s.b.List().KelvanoidSummary(host));
  EXPECT_TRUE(breaksBeforeEnd());
  EXPECT_EQ(host.Reports, 2);
}

TEST(LoadCaseSummary, NothingTickedCancelledOrAbortedShowsNoReport) {
  TThreeCases s;
  TScriptedSummary host;
  host.Ticked = {};
  EXPECT_FALSE(s.b.List().Summary(host));
  EXPECT_FALSE(s.b.List().KelvanoidSummary(host));
  host.Confirm = false;
  EXPECT_FALSE(s.b.List().Summary(host));
  host.Confirm = true;
  host.Ticked = {0, 1, 2};
  host.AbortAt = 2;
  EXPECT_FALSE(s.b.List().Summary(host));
  EXPECT_EQ(host.Reports, 0);
  // The cases solved before the abort stay solved.
  EXPECT_TRUE(s.Cases[0]->Solved());
  EXPECT_TRUE(s.Cases[1]->Solved());
  EXPECT_FALSE(s.Cases[2]->Solved());
}

TEST(LoadCaseSummary, GZCurveOnlyForASolvedCaseWithItsFirstSetsPicture) {
  TThreeCases s;
  TNavoLoadCase& lc = *s.Cases[0];
  EXPECT_FALSE(lc.DrawGZCurve(300, 200).has_value());
  lc.SolveLoadCase(s.b.Messages);
  ASSERT_TRUE(lc.Solved());
  const std::optional<TBitmap> picture = lc.DrawGZCurve(300, 200);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 300);
  EXPECT_EQ(picture->Height(), 200);
  // Drawing judged the set.
  EXPECT_TRUE(lc.Criteria().front()->Complies());
  EXPECT_EQ(lc.Solution().CriteriaInput.Hydrostatics, nullptr);
  // A case without sets gives no picture.
  TRealBarge plain;
  plain.AddWeight(8200, 6);
  plain.Solve();
  EXPECT_FALSE(plain.Case->DrawGZCurve(300, 200).has_value());
}

TEST(LoadCaseSummary, LongDescriptionsAreShortenedByCharacters) {
  const std::string fortySix(46, 'a');
  // 51 characters, the 47th a blank: 46 characters and the dots.
  EXPECT_EQ(SummaryDescription(fortySix + " bcde"), fortySix + "...");
  EXPECT_EQ(SummaryDescription(std::string(50, 'x')), std::string(50, 'x'));
  EXPECT_EQ(SummaryDescription("  " + std::string(60, 'y')), std::string(45, 'y') + "...");
  // Characters, not bytes: 60 'ä' keep 47 whole ones.
  std::string umlauts;
  for (int i = 0; i < 60; ++i) umlauts += "\xC3\xA4";
  std::string kept;
  for (int i = 0; i < 47; ++i) kept += "\xC3\xA4";
  EXPECT_EQ(SummaryDescription(umlauts), kept + "...");
  // A character of two UTF-16 units straddling the cut goes whole.
  const std::string clef = "\xF0\x9D\x84\x9E";
  EXPECT_EQ(SummaryDescription(std::string(46, 'c') + clef + std::string(10, 'd')), std::string(46, 'c') + "...");
}

}  // namespace
}  // namespace navo::test

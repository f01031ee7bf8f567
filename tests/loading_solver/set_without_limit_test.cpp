// The limiting VCG of a load case whose criteria set holds a criterion that gives no limit
// (here the weather criterion, the model having no wind silhouette): the set is met only
// where every criterion is, so it has no limit, and the solution, the report's
// hydrostatic particulars and the window say which criterion gives none and why.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "loading_solver/real_case.h"
#include "report/html_entities.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "stability/weather_criterion.h"

namespace navo::test {
namespace {

std::unique_ptr<TNavoCriterionbase> GMAtLeast(float Required) {
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(Required);
  gm->SetDescription("GM");
  return gm;
}

std::unique_ptr<TNavoCriterionbase> Weather() {
  auto weather = std::make_unique<TNavoWindMoment>(nullptr);
  weather->SetDescription("Weather");
  return weather;
}

void AddSet(TRealBarge& B, const std::string& Name, std::vector<std::unique_ptr<TNavoCriterionbase>> Criteria) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription(Name);
  for (auto& c : Criteria) section->Add(std::move(c));
  B.Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
}

std::vector<std::unique_ptr<TNavoCriterionbase>> Of(std::unique_ptr<TNavoCriterionbase> A,
                                                     std::unique_ptr<TNavoCriterionbase> B = nullptr) {
  std::vector<std::unique_ptr<TNavoCriterionbase>> list;
  list.push_back(std::move(A));
  if (B != nullptr) list.push_back(std::move(B));
  return list;
}

// Upright, 8200 t at KG 6 on the box barge (100 x 20, T 4): KM = T/2 + B^2/12T = 10.333,
// so GM at least 4.0 alone allows a VCG' up to 6.333.
constexpr float kUprightKM = 2.0f + 400.0f / 48.0f;

TEST(SetWithoutLimit, ACriterionWithoutLimitLeavesTheSetAndTheCaseWithout) {
  const std::string noSilhouette = FormatUserString(1078, {GetUserString(447)});
  struct TRow {
    const char* Name;
    bool WithWeather;
    bool SecondSet;  // a second set whose GM criterion gives a limit
    bool Empty;      // a set with no criteria
    bool Found;
    std::string Why;  // a part of the reason the case gives
  };
  const TRow rows[] = {
      {"the GM criterion alone", false, false, false, true, ""},
      {"GM and weather", true, false, false, false, "these criteria give no limit: Weather (" + noSilhouette},
      {"a second set with a limit", true, true, false, false, "Barge (The set gives no limiting VCG"},
      {"a set with no criteria", false, false, true, false, GetUserString(1079)},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    if (row.Empty)
      AddSet(b, "Barge", {});
    else
      AddSet(b, "Barge", Of(GMAtLeast(4.0f), row.WithWeather ? Weather() : nullptr));
    b.Case->SetDefaultCriteria(0);
    if (row.SecondSet) {
      auto other = std::make_unique<TNavoCriterionSection>(nullptr);
      other->SetDescription("Other");
      other->Add(GMAtLeast(0.15f));
      b.Ship.ProjectSettings().FAdditionalCriteria = std::make_unique<TNavoModelCriterionSection>(std::move(other));
      b.Case->FUseAdditionalCriteria = true;
    }
    b.AddWeight(8200, 6);
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_EQ(MaxVCGFound(s), row.Found);
    const std::string html = StabilityReportHtml(*b.Case);
    const std::vector<std::string> trim = ReportRowsOf(html).at("Trim");
    ASSERT_GE(trim.size(), 6u);
    if (row.Found) {
      EXPECT_NEAR(s.MaxVCG, kUprightKM - 4.0f, 0.005f);
      EXPECT_TRUE(s.MaxVCGMissing.empty());
      EXPECT_EQ(trim[5], "6.333");
      continue;
    }
    // Never the GM criterion's 6.333 (nor the other set's 10.183) as the case's limit.
    EXPECT_EQ(trim[5], "-");
    EXPECT_EQ(html.find("6.333"), std::string::npos);
    EXPECT_NE(s.MaxVCGMissing.find(row.Why), std::string::npos) << s.MaxVCGMissing;
    EXPECT_NE(html.find(EscapeHTML(s.MaxVCGMissing)), std::string::npos) << "the reason under the particulars";
    EXPECT_EQ(html.find(">nan<"), std::string::npos);
  }
}

}  // namespace
}  // namespace navo::test

// A stability table that stops short of the heels asked for (the balance found no floating
// position past its last heel): a criterion that reads the curve beyond its end is not
// assessed, says so in the report and gives no limiting VCG; one that reads only the part
// there is judged as ever.
#include <gtest/gtest.h>

#include <string>

#include "criteria_templates.h"
#include "stability/criterion_section.h"

namespace navo::test {
namespace {

// The box's table up to Last degrees, cut short there.
TNavoCriteriaInput CutInput(float Last) {
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 3.0, 2.0);  // GM 2
  while (!in.Data.empty() && in.Data.back().Angle > Last) in.Data.pop_back();
  in.NoAngles = static_cast<int32_t>(in.Data.size());
  in.CurveCutShort = true;
  in.CurveEnd = Last;
  return in;
}

struct TCutSet {
  TNavoCriterionSection Section{nullptr};
  TNavoCriterionbase* Area30 = nullptr;
  TNavoCriterionbase* Area10 = nullptr;
  TNavoCriterionbase* Gm = nullptr;
  TCutSet() {
    Section.SetDescription("Cut");
    Area30 = Section.Add(A30());
    Area30->SetDescription("Area 0-30");
    auto area10 = AreaCriterionOf(0, 10, false, 0.001f);
    area10->UpperIntegrationAngle().UseVanishingStabilityAngle = false;
    Area10 = Section.Add(std::move(area10));
    Area10->SetDescription("Area 0-10");
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetRequiredGM(0.15f);
    gm->SetDescription("GM");
    Gm = Section.Add(std::move(gm));
  }
};

TEST(CurveEnd, CriteriaPastTheEndAreNotAssessedAndTheOthersJudged) {
  TCutSet set;
  TNavoCriteriaInput in = CutInput(10);
  THTMLStringArray html;
  set.Section.EvaluateStability(in, &html);
  EXPECT_TRUE(set.Area30->NotAssessed());
  EXPECT_FALSE(set.Area30->Complies());
  EXPECT_FALSE(set.Area10->NotAssessed());
  EXPECT_TRUE(set.Area10->Complies());
  EXPECT_FALSE(set.Gm->NotAssessed());
  EXPECT_TRUE(set.Gm->Complies());
  EXPECT_TRUE(set.Section.NotAssessed());
  std::string report;
  for (const std::string& l : html) report += l + "\n";
  EXPECT_NE(report.find("Not assessed"), std::string::npos) << report;
  EXPECT_NE(report.find("The stability curve ends at 10.0"), std::string::npos) << report;
  EXPECT_EQ(report.find("does NOT comply"), std::string::npos) << "every criterion judged is met";
  EXPECT_NE(report.find("2 of 3 criteria judged: met; 1 not assessed"), std::string::npos) << report;
  // The row of the area to 30 degrees shows no figure and no NO.
  const size_t row = report.find("Area 0-30");
  ASSERT_NE(row, std::string::npos);
  const std::string line = report.substr(row, report.find('\n', row) - row);
  EXPECT_EQ(line.find(YesNoText(false)), std::string::npos) << line;
  EXPECT_EQ(line.find("0.0"), std::string::npos) << line;

  // A criterion that is judged and fails still makes the condition fail.
  auto strict = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  strict->SetRequiredGM(5.0f);
  set.Section.Add(std::move(strict));
  THTMLStringArray failed;
  set.Section.EvaluateStability(in, &failed);
  std::string failedReport;
  for (const std::string& l : failed) failedReport += l + "\n";
  EXPECT_NE(failedReport.find("does NOT comply"), std::string::npos);
}

TEST(CurveEnd, AWholeCurveIsJudgedAsBefore) {
  TCutSet set;
  TNavoCriteriaInput in = CutInput(10);
  in.CurveCutShort = false;  // the table asked for only reaches 10 degrees
  set.Section.EvaluateStability(in, nullptr);
  EXPECT_FALSE(set.Area30->NotAssessed());
  EXPECT_FALSE(set.Section.NotAssessed());
}

// The criteria the short curve can judge keep their own limits, but the set is met only
// where every criterion is: with one that gives none, the set gives none either.
TEST(CurveEnd, ASetWithACriterionTheCurveCannotJudgeHasNoLimit) {
  TCutSet set;
  TNavoCriteriaInput cut = CutInput(10);
  TFloatArray limits;
  std::vector<std::string> reasons;
  const float limit = set.Section.CalculateMaxVCG(cut, limits, nullptr, nullptr, &reasons);
  ASSERT_EQ(limits.size(), 4u);
  EXPECT_LT(limits[0], 0.0f) << "the area to 30 degrees gives none";
  EXPECT_NEAR(limits[2], 5.0f - 0.15f, 0.002f) << "KM less the required GM";
  EXPECT_EQ(limit, kNoMaxVCG);
  const std::string why = set.Section.MaxVCGMissingText(limits, reasons);
  EXPECT_NE(why.find(set.Area30->Description()), std::string::npos) << why;
  EXPECT_NE(why.find(reasons[0]), std::string::npos) << why;
}

}  // namespace
}  // namespace navo::test

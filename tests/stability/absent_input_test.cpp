// A model without a deck line: the criteria that read it are not assessed and say where
// to add it, print a dash for what they could not find and never judge it; the verdict
// counts what was judged; the limiting VCG takes no limit from them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "weather_box.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"

namespace navo::test {
namespace {

std::string Joined(const THTMLStringArray& Lines) {
  std::string text;
  for (const std::string& l : Lines) text += l + "\n";
  return text;
}

// The line of Report that holds Label.
std::string LineWith(const std::string& Report, const std::string& Label) {
  const size_t at = Report.find(Label);
  if (at == std::string::npos) return {};
  const size_t start = Report.rfind('\n', at) + 1;
  return Report.substr(start, Report.find('\n', at) - start);
}

// The weather criterion with the static heel and deck immersion checks, a GM criterion
// and the deck immersion angle, in a set.
struct TDeckSet {
  TNavoCriterionSection Section{nullptr};
  TNavoWindMoment* Weather = nullptr;
  TNavoCriterionbase* Gm = nullptr;
  TNavoCriterionbase* Deck = nullptr;
  explicit TDeckSet(TNavoModelOwner& Ship) {
    Section.SetDescription("Code 2008");
    auto weather = std::make_unique<TNavoWindMoment>(nullptr);
    weather->SetDescription("Severe wind and rolling");
    weather->Area1ToUseHeel = true;
    weather->Area1MaxHeelAngle = 50;
    weather->UseMaxAllowedStaticAngle = true;
    weather->MaxAllowedStaticAngle = 16;
    weather->UseDeckImmersionRatio = true;
    weather->MaxAllowedAngleRatioDeckImmersion = 0.8f;
    Weather = static_cast<TNavoWindMoment*>(Section.Add(std::move(weather)));
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetDescription("Initial metacentric height");
    gm->SetRequiredGM(0.15f);
    Gm = Section.Add(std::move(gm));
    auto deck = std::make_unique<TNavoDeckImmersionAngle>(nullptr);
    deck->SetDescription("Deck immersion");
    deck->Requiredvalue = 5;
    Deck = Section.Add(std::move(deck));
    Section.SetNavoship(&Ship);
  }
};

TEST(AbsentDeckLine, CriteriaThatReadItAreNotAssessedAndSayWhereToAddIt) {
  TWeatherBox box(100, 20, 12, 6, 8);  // the model has no critical points at all
  TDeckSet set(box.ship);
  THTMLStringArray html;
  set.Section.EvaluateStability(box.Input, &html);
  const std::string report = Joined(html);
  EXPECT_FALSE(box.Input.DecklinePresent);
  EXPECT_TRUE(set.Weather->NotAssessed());
  EXPECT_TRUE(set.Deck->NotAssessed());
  EXPECT_FALSE(set.Gm->NotAssessed());
  EXPECT_TRUE(set.Gm->Complies());
  // Every criterion is named; the reason names where to add the deck line.
  for (const char* name : {"Severe wind and rolling", "Initial metacentric height", "Deck immersion"})
    EXPECT_NE(report.find(name), std::string::npos) << name << "\n" << report;
  EXPECT_NE(report.find(EscapeHTML(NoDeckLineText())), std::string::npos) << report;
  EXPECT_NE(report.find("View &gt; Critical points"), std::string::npos) << report;
  EXPECT_EQ(report.find("COULD NOT"), std::string::npos) << report;
  // No ratio of 0.000 judged against 0.800, no deck immersion angle of 0.
  const std::string ratio = LineWith(report, GetUserString(562));
  ASSERT_FALSE(ratio.empty()) << report;
  EXPECT_EQ(ratio.find("0.000"), std::string::npos) << ratio;
  EXPECT_EQ(ratio.find(YesNoText(false)), std::string::npos) << ratio;
  EXPECT_NE(ratio.find(NotAssessedText()), std::string::npos) << ratio;
  const std::string heading = LineWith(report, "Severe wind and rolling");
  EXPECT_EQ(heading.find(YesNoText(false)), std::string::npos) << heading;
  const std::string deck = LineWith(report, "Deck immersion<");
  EXPECT_EQ(deck.find("0.0"), std::string::npos) << deck;
  EXPECT_EQ(deck.find(YesNoText(false)), std::string::npos) << deck;
  // The closing line counts: it never reads as compliance.
  EXPECT_EQ(report.find(GetUserString(714)), std::string::npos);
  EXPECT_EQ(report.find(GetUserString(715)), std::string::npos);
  EXPECT_NE(report.find("1 of 3 criteria judged: met; 2 not assessed"), std::string::npos) << report;
}

TEST(AbsentDeckLine, ACheckThatRanAndFailedStillFails) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TDeckSet set(box.ship);
  set.Weather->MaxAllowedStaticAngle = 0.01f;  // the static heel fails, whatever the deck
  THTMLStringArray html;
  set.Section.EvaluateStability(box.Input, &html);
  EXPECT_FALSE(set.Weather->NotAssessed());
  EXPECT_FALSE(set.Weather->Complies());
  const std::string report = Joined(html);
  EXPECT_NE(report.find(GetUserString(715)), std::string::npos) << report;
  // The ratio it could not work out is still a dash.
  const std::string ratio = LineWith(report, GetUserString(562));
  EXPECT_EQ(ratio.find("0.000"), std::string::npos) << ratio;
}

TEST(AbsentDeckLine, WithTheDeckLineTheSameCriterionIsJudged) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TDeckSet set(box.ship);
  set.Weather->Silhouette = &box.Silhouette;
  set.Weather->Calculate(box.Input, nullptr);  // the box's own deck immersion angle
  EXPECT_TRUE(set.Weather->Complies()) << set.Weather->Result().Reason;
  EXPECT_TRUE(set.Weather->AbsentInput(box.Input).empty());
}

TEST(AbsentDeckLine, TheLimitingVCGTakesNoLimitFromCriteriaThatReadIt) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TDeckSet set(box.ship);
  TFloatArray limits;
  std::vector<std::string> reasons;
  const float limit = set.Section.CalculateMaxVCG(box.Input, limits, nullptr, nullptr, &reasons);
  ASSERT_EQ(reasons.size() + 1, limits.size());
  size_t weather = 0;
  for (int32_t i = 0; i < set.Section.Count(); ++i) {
    if (set.Section.Items(i) == set.Weather) break;
    if (set.Section.Items(i)->IncludeInMaxVCG()) ++weather;
  }
  ASSERT_LT(weather, reasons.size());
  EXPECT_LT(limits[weather], 0.0f);
  EXPECT_EQ(reasons[weather], NoDeckLineText());
  // The GM criterion alone would allow KM less the required GM, but the set is met only
  // where the weather criterion is too: the set gives no limit, and says which gives none.
  EXPECT_EQ(limit, kNoMaxVCG);
  EXPECT_EQ(limits.back(), kNoMaxVCG);
  const std::string why = set.Section.MaxVCGMissingText(limits, reasons);
  EXPECT_NE(why.find(set.Weather->Description() + " (" + NoDeckLineText()), std::string::npos) << why;
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// A wind heeling criterion that checks the freeboard, without a deck line: not assessed,
// it prints dashes for the heel, the moment and the freeboard it did not compute.
TEST(AbsentDeckLine, AWindCriterionNotAssessedPrintsNoFigureItDidNotCompute) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TNavoCriterionSection section(nullptr);
  auto wind = std::make_unique<TNavoInlandWindMoment>(nullptr);
  wind->SetDescription("Wind heel");
  wind->DragCoefficient = 1;
  wind->WindSpeed = 50;
  wind->CheckFreeboard = true;
  wind->RequiredFreeboard = 0.5f;
  wind->Requiredvalue = 12;
  auto* criterion = section.Add(std::move(wind));
  section.SetNavoship(&box.ship);
  THTMLStringArray html;
  section.EvaluateStability(box.Input, &html);
  ASSERT_TRUE(criterion->NotAssessed());
  const std::string report = Joined(html);
  const std::string heading = LineWith(report, "Wind heel");
  EXPECT_EQ(heading.find("0.0"), std::string::npos) << heading;
  EXPECT_NE(heading.find(NotAssessedText()), std::string::npos) << heading;
  const std::string moment = LineWith(report, GetUserString(1010));
  ASSERT_FALSE(moment.empty()) << report;
  EXPECT_EQ(moment.find("0.00"), std::string::npos) << moment;
  const std::string freeboard = LineWith(report, GetUserString(660));
  ASSERT_FALSE(freeboard.empty()) << report;
  EXPECT_EQ(freeboard.find("0.000"), std::string::npos) << freeboard;
}

}  // namespace
}  // namespace navo::test

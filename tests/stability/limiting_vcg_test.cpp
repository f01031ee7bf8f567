// The limiting VCG of a creased box L 100 × B 10 × D 10 at T 5 in water of 1.025, which
// is wall-sided to 45° (Δ 5125 t, KB 2.5, BM 1.6667, KM 4.1667): each criterion alone
// against its closed form, the six criteria of the 2008 Code's general part together,
// the heel angles in any order, any thread count, and the requests that are refused.
#include "stability/limiting_vcg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "criteria_templates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"
#include "stability/limiting_vcg_report.h"
#include "support/qt_canvas_scope.h"
#include "weather_box.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/weather_criterion.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"

namespace navo::test {
namespace {

constexpr double kKM = 2.5 + 100.0 / 60.0, kBM = 100.0 / 60.0;

// The area under the wall-sided curve from 0 to Theta degrees for KG.
double Area(double KG, double Theta) {
  const double t = Theta * kRad;
  return (kKM - KG) * (1 - std::cos(t)) + 0.5 * kBM * (1 / std::cos(t) + std::cos(t) - 2);
}
// The KG at which the area from From to To degrees is Required.
double KGForArea(double From, double To, double Required) {
  const double shape = 0.5 * kBM * ((1 / std::cos(To * kRad) + std::cos(To * kRad)) -
                                    (1 / std::cos(From * kRad) + std::cos(From * kRad)));
  return kKM - (Required - shape) / (std::cos(From * kRad) - std::cos(To * kRad));
}

std::vector<float> EveryDegreeTo60() {
  std::vector<float> angles;
  for (int a = 0; a <= 60; ++a) angles.push_back(static_cast<float>(a));
  return angles;
}

class LimitingVCGBox : public ::testing::Test {
 protected:
  LimitingVCGBox() : engine(ship) { test::BuildCreasedBoxBarge(ship, 100, 10, 10); }
  TNavoLimitingVCGRequest Request(TNavoCriterionSection& Section) {
    TNavoLimitingVCGRequest r;
    r.Navoship = &ship;
    r.Hydrostatics = &engine;
    r.Section = &Section;
    r.Drafts = {5.0f};
    r.Trims = {0.0f};
    r.Angles = EveryDegreeTo60();
    return r;
  }
  TVCGCalculation Run(const TNavoLimitingVCGRequest& R) {
    EXPECT_EQ(LimitingVCGProblem(R), "");
    TVCGCalculation results;
    EXPECT_TRUE(CalculateLimitingVCG(R, results, [](uint32_t) { return true; }));
    return results;
  }
  TNavoShip ship;
  TNavoEngineStabilityHydrostatics engine;
};

TEST_F(LimitingVCGBox, EachCriterionAloneMeetsItsClosedForm) {
  auto gz = GZ30();
  gz->Angle2 = 30;  // the maximum GZ between 30° and 30°: the lever at 30°
  struct Case {
    const char* name;
    std::unique_ptr<TNavoCriterionbase> criterion;
    double expected, closedForm, tolerance;
  };
  Case cases[] = {
      {"GM >= 0.15", GMAtLeast(0.15f), 4.0167, kKM - 0.15, 0.001},
      {"GZ >= 0.20 at 30", std::move(gz), 4.0444, kKM - (0.2 / 0.5 - 0.5 * kBM * std::pow(std::tan(30 * kRad), 2)),
       0.001},
      {"area 0-30 >= 0.055", A30(), 3.8851, KGForArea(0, 30, 0.055), 0.003},
      {"area 0-40 >= 0.090", A40(), 4.0365, KGForArea(0, 40, 0.090), 0.003},
      {"area 30-40 >= 0.030", A3040(), 4.2894, KGForArea(30, 40, 0.030), 0.003},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.closedForm, c.expected, 0.0001);  // the figures are the closed forms
    TNavoCriterionSection section(nullptr);
    section.Add(std::move(c.criterion));
    const TVCGCalculation results = Run(Request(section));
    ASSERT_EQ(results.size(), 1u);
    const TMaxVCGData& r = results[0];
    EXPECT_EQ(r.NoCriteria, 1);
    ASSERT_EQ(r.NoDrafts, 1);
    ASSERT_EQ(r.MaxVCGData[0].size(), 3u);
    EXPECT_NEAR(r.MaxVCGData[0][0], c.expected, c.tolerance);
    EXPECT_EQ(r.MaxVCGData[0][1], r.MaxVCGData[0][0]);
    EXPECT_NEAR(r.MaxVCGData[0][2], kKM - r.MaxVCGData[0][1], 0.001);
    EXPECT_EQ(r.Notes[0], "");
  }
  EXPECT_NEAR(Area(KGForArea(0, 30, 0.055), 30), 0.055, 1e-12);
}

// The six criteria of the general part: the area to 30° governs.
TEST_F(LimitingVCGBox, TheSixGeneralCriteriaTogether) {
  TNavoCriterionSection section(nullptr);
  section.Add(A30());
  section.Add(A40());
  section.Add(A3040());
  section.Add(GZ30());
  section.Add(AMGZ(25));
  section.Add(GMAtLeast(0.15f));
  const TVCGCalculation results = Run(Request(section));
  ASSERT_EQ(results.size(), 1u);
  const TMaxVCGData& r = results[0];
  const std::vector<float>& row = r.MaxVCGData[0];
  ASSERT_EQ(row.size(), static_cast<size_t>(r.NoCriteria + 2));
  EXPECT_NEAR(row[static_cast<size_t>(r.NoCriteria)], 3.885, 0.003);
  EXPECT_NEAR(row[0], row[static_cast<size_t>(r.NoCriteria)], 1e-6);  // the area to 30°
  EXPECT_NEAR(row.back(), 0.282, 0.003);
}

// Displacement, KM and the centre of gravity are the upright ones whatever order the
// angles come in; duplicates and signs count once; any thread count gives the same bits.
TEST_F(LimitingVCGBox, AngleOrderAndThreadsDoNotMoveTheResult) {
  TNavoCriterionSection section(nullptr);
  section.Add(A30());
  section.Add(GMAtLeast(0.15f));
  TNavoLimitingVCGRequest sorted = Request(section);
  sorted.Drafts = {4.0f, 5.0f};
  sorted.Trims = {0.0f, 0.5f};
  sorted.Threads = 1;
  const TVCGCalculation reference = Run(sorted);
  TNavoLimitingVCGRequest shuffled = sorted;
  std::mt19937 random(7);
  std::shuffle(shuffled.Angles.begin(), shuffled.Angles.end(), random);
  shuffled.Angles.push_back(-30.0f);
  shuffled.Angles.push_back(12.0f);
  ASSERT_NE(shuffled.Angles.front(), 0.0f);
  shuffled.Threads = 4;
  const TVCGCalculation again = Run(shuffled);
  ASSERT_EQ(again.size(), reference.size());
  for (size_t i = 0; i < reference.size(); ++i) {
    EXPECT_EQ(again[i].Drafts, reference[i].Drafts);
    EXPECT_EQ(again[i].MaxVCGData, reference[i].MaxVCGData);
  }
  // A trim of 0.5 m hardly changes a long box's stability.
  ASSERT_EQ(reference.size(), 2u);
  EXPECT_EQ(reference[1].Trim, 0.5f);
  for (size_t d = 0; d < 2; ++d)
    EXPECT_NEAR(reference[1].MaxVCGData[d][1], reference[0].MaxVCGData[d][1], 0.01) << d;
}

// A draft the hull cannot float at gets a note and no limits; above the depth the box is
// wholly under water: its limits are those of the body as it is, and the row says that no
// waterplane is left. The ordinary draft beside either keeps its limits and no note.
TEST_F(LimitingVCGBox, ADraftBelowTheKeelOrAboveTheDepthGetsANoteAndNoInfiniteLimit) {
  struct TOddDraft {
    std::vector<float> Drafts;
    size_t At;  // the odd one's place among them; the other is ordinary
    const char* Note;
    bool HasLimits;
  };
  const TOddDraft odd[] = {
      {{-1.0f, 5.0f}, 0, "the hull does not float at this draft", false},
      {{5.0f, 12.0f}, 1, "the hull lies wholly under water at this draft: it has no waterplane", true},
  };
  TNavoCriterionSection section(nullptr);
  section.Add(GMAtLeast(0.15f));
  for (const TOddDraft& o : odd) {
    SCOPED_TRACE(o.Drafts[o.At]);
    TNavoLimitingVCGRequest r = Request(section);
    r.Drafts = o.Drafts;
    const size_t ordinary = 1 - o.At;
    const TVCGCalculation results = Run(r);
    ASSERT_EQ(results[0].NoDrafts, 2);
    EXPECT_EQ(results[0].Notes[o.At], o.Note);
    EXPECT_EQ(results[0].MaxVCGData[o.At].empty(), !o.HasLimits);
    for (float v : results[0].MaxVCGData[o.At]) EXPECT_FALSE(std::isinf(v));
    EXPECT_EQ(results[0].Notes[ordinary], "");
    ASSERT_EQ(results[0].MaxVCGData[ordinary].size(), 3u);
    for (float v : results[0].MaxVCGData[ordinary]) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(LimitingVCGBox, AnAbortStopsBetweenStepsAndChangesNothing) {
  TNavoCriterionSection section(nullptr);
  section.Add(GMAtLeast(0.15f));
  TNavoLimitingVCGRequest r = Request(section);
  r.Drafts = {4.0f, 5.0f, 6.0f};
  EXPECT_EQ(LimitingVCGSteps(r), 3u * 62u);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  int calls = 0;
  TVCGCalculation results;
  EXPECT_FALSE(CalculateLimitingVCG(r, results, [&](uint32_t) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].NoDrafts, 1);
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(LimitingVCGBox, RequestsThatCannotRunAreRefusedWithTheirCount) {
  TNavoCriterionSection section(nullptr);
  section.Add(GMAtLeast(0.15f));
  TNavoCriterionSection windy(nullptr);
  windy.Add(std::make_unique<TNavoWindMoment>(nullptr));
  TNavoCriterionSection empty(nullptr);
  TNavoCriterionSection apart(nullptr);
  apart.Add(GMAtLeast(0.15f));
  apart.Items(0)->SetIncludeInMaxVCG(false);
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(TNavoLimitingVCGRequest&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"no section", [](TNavoLimitingVCGRequest& r) { r.Section = nullptr; }, "No stability criteria selected"},
      {"no angles", [](TNavoLimitingVCGRequest& r) { r.Angles.clear(); },
       "At least two different heel angles are needed in the calculation options"},
      {"one angle twice", [](TNavoLimitingVCGRequest& r) { r.Angles = {10.0f, -10.0f, nan}; },
       "At least two different heel angles are needed in the calculation options"},
      {"1001 drafts", [](TNavoLimitingVCGRequest& r) { r.Drafts.assign(1001, 5.0f); },
       "Too many drafts: 1001 (at most 1000)"},
      {"101 trims", [](TNavoLimitingVCGRequest& r) { r.Trims.assign(101, 0.0f); }, "Too many trims: 101 (at most 100)"},
      {"not a number", [](TNavoLimitingVCGRequest& r) { r.Drafts = {5.0f, nan}; },
       "The drafts and trims must be finite numbers"},
      {"wind without silhouette", [&](TNavoLimitingVCGRequest& r) { r.Section = &windy; },
       "The selected stability criteria requires at least one wind silhouette: add one with Load cases > "
       "Windsilhouette..."},
      {"a set with no criteria", [&](TNavoLimitingVCGRequest& r) { r.Section = &empty; },
       "No criterion of the set takes part in the limiting VCG."},
      {"a set whose criterion takes no part", [&](TNavoLimitingVCGRequest& r) { r.Section = &apart; },
       "No criterion of the set takes part in the limiting VCG."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNavoLimitingVCGRequest r = Request(section);
    c.change(r);
    EXPECT_EQ(LimitingVCGProblem(r), c.message);
  }
  EXPECT_TRUE(SectionUsesWind(windy));
  EXPECT_FALSE(SectionUsesWind(section));
}

// The box without a deck line, judged by the weather criterion with its deck immersion
// check: no limit from it, a dash and the reason in the report, never 0.000. The GM
// criterion alone gives KM - 0.15, but the set is met only where both are: its limit
// and minimum GM are dashes, the reason naming the weather criterion.
TEST_F(LimitingVCGBox, ACriterionThatNeedsTheMissingDeckLineGivesNoLimit) {
  TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
  silhouette->SetDescription("Side");
  OutlineBox(*silhouette, 100, 10);
  TNavoCriterionSection section(nullptr);
  auto weather = std::make_unique<TNavoWindMoment>(nullptr);
  weather->UseMaxAllowedStaticAngle = true;
  weather->MaxAllowedStaticAngle = 16;
  weather->UseDeckImmersionRatio = true;
  weather->MaxAllowedAngleRatioDeckImmersion = 0.8f;
  section.Add(std::move(weather));
  section.Add(GMAtLeast(0.15f));
  TNavoLimitingVCGRequest request = Request(section);
  request.Drafts = {4.0f, 5.0f};
  request.Silhouettes = {silhouette};
  const TVCGCalculation results = Run(request);
  ASSERT_EQ(results.size(), 1u);
  const TMaxVCGData& r = results[0];
  ASSERT_EQ(r.NoCriteria, 2);
  ASSERT_EQ(r.MissingLimits.size(), 3u);
  EXPECT_EQ(r.MissingLimits[0], NoDeckLineText());
  EXPECT_TRUE(r.MissingLimits[1].empty());
  EXPECT_NE(r.MissingLimits[2].find("these criteria give no limit: " + section.Items(0)->Description() + " (" +
                                    NoDeckLineText()),
            std::string::npos)
      << r.MissingLimits[2];
  const std::vector<float>& row = r.MaxVCGData[1];
  ASSERT_EQ(row.size(), 4u);
  EXPECT_TRUE(std::isnan(row[0]));
  EXPECT_NEAR(row[1], kKM - 0.15, 0.003) << "the GM criterion's own limit stands in its column";
  EXPECT_TRUE(std::isnan(row[2])) << "never the GM criterion's limit as the set's";
  EXPECT_TRUE(std::isnan(row[3]));

  test::QtCanvasScope canvas;
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  TNavoLimitingVCGReportOptions options;
  WriteLimitingVCGReport(results, options, lines, images);
  std::string report;
  for (const std::string& l : lines) report += l + "\n";
  EXPECT_NE(report.find(EscapeHTML(NoDeckLineText())), std::string::npos) << report;
  EXPECT_EQ(report.find(">0.000<"), std::string::npos) << report;
  EXPECT_EQ(report.find("nan"), std::string::npos) << report;
  EXPECT_NE(report.find(">-<"), std::string::npos) << report;
}

// The weather criterion's limit at a draught where B/d is beyond the roll angle's tables
// (B 10 at T 2.5: 4.0, past the tables' 3.5) says so beside the row; at T 5 (B/d 2) the
// tables hold.
TEST_F(LimitingVCGBox, AWeatherLimitBeyondTheRollAnglesTablesSaysSo) {
  TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
  OutlineBox(*silhouette, 100, 10);
  TNavoCriterionSection section(nullptr);
  section.Add(std::make_unique<TNavoWindMoment>(nullptr));
  TNavoLimitingVCGRequest request = Request(section);
  request.Drafts = {2.5f, 5.0f};
  request.Silhouettes = {silhouette};
  const TVCGCalculation results = Run(request);
  ASSERT_EQ(results.size(), 1u);
  const TMaxVCGData& r = results[0];
  ASSERT_EQ(r.Notes.size(), 2u);
  ASSERT_EQ(r.MaxVCGData[0].size(), 3u);
  EXPECT_GT(r.MaxVCGData[0][0], 0.0f);
  const std::string wide = FormatUserString(1601, {"4.00", "0.80"});
  EXPECT_NE(r.Notes[0].find("Crit1: " + wide), std::string::npos) << r.Notes[0];
  EXPECT_EQ(r.Notes[1].find(GetUserString(1601).substr(0, 8)), std::string::npos) << r.Notes[1];
}

// No criterion gives a limit: the set's limit and minimum GM are dashes, never KM less 0.
TEST_F(LimitingVCGBox, WithoutAnyLimitTheSetHasNone) {
  TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
  OutlineBox(*silhouette, 100, 10);
  TNavoCriterionSection section(nullptr);
  auto weather = std::make_unique<TNavoWindMoment>(nullptr);
  weather->UseMaxAllowedStaticAngle = true;
  weather->UseDeckImmersionRatio = true;
  section.Add(std::move(weather));
  TNavoLimitingVCGRequest request = Request(section);
  request.Silhouettes = {silhouette};
  const TVCGCalculation results = Run(request);
  const std::vector<float>& row = results[0].MaxVCGData[0];
  ASSERT_EQ(row.size(), 3u);
  for (float v : row) EXPECT_TRUE(std::isnan(v));
  EXPECT_FALSE(results[0].MissingLimits.back().empty());
}

// A set that holds no criteria, run even though the request is refused: no crash, the
// set's limit and minimum GM are dashes and the reason is the refusal's text.
TEST_F(LimitingVCGBox, AnEmptySetGivesADashAndItsReason) {
  TNavoCriterionSection empty(nullptr);
  TNavoLimitingVCGRequest request = Request(empty);
  TVCGCalculation results;
  ASSERT_TRUE(CalculateLimitingVCG(request, results, [](uint32_t) { return true; }));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].NoCriteria, 0);
  ASSERT_EQ(results[0].MaxVCGData.size(), 1u);
  const std::vector<float>& row = results[0].MaxVCGData[0];
  ASSERT_EQ(row.size(), 2u);
  for (float v : row) EXPECT_TRUE(std::isnan(v));
  ASSERT_EQ(results[0].MissingLimits.size(), 1u);
  EXPECT_EQ(results[0].MissingLimits[0], GetUserString(1079));
}

}  // namespace
}  // namespace navo::test

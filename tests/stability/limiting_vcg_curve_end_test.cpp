// The limiting VCG of a box open at its deck edge, at a draught where the edge goes under
// between 20° and 30°: no heel past 20° floats, so the curve ends there as a load case's
// does, and an area the curve does not reach gives no limit, saying why in the words the
// load case uses; an area inside it keeps its limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "criteria_templates.h"
#include "foundation/user_string_format.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/limiting_vcg.h"
#include "support/box_hull.h"

namespace navo::test {
namespace {

TEST(LimitingVCGCurveEnd, AnAreaPastTheLastFloatingHeelGivesNoLimitAndSaysWhereTheCurveEnds) {
  TNavoShip ship;
  // Freeboard 2.5 m on a half-beam of 5 m: the open edge goes under at 26.6°.
  BuildCreasedBoxBarge(ship, 100, 10, 10, false);
  TNavoEngineStabilityHydrostatics engine(ship);
  TNavoCriterionSection section(nullptr);
  section.Add(A30())->SetDescription("Area 0-30");
  auto area10 = AreaCriterionOf(0, 10, false, 0.001f);
  area10->UpperIntegrationAngle().UseVanishingStabilityAngle = false;
  section.Add(std::move(area10))->SetDescription("Area 0-10");
  TNavoLimitingVCGRequest r;
  r.Navoship = &ship;
  r.Hydrostatics = &engine;
  r.Section = &section;
  r.Drafts = {7.5f};
  r.Trims = {0.0f};
  r.Angles = {0, 10, 20, 30, 40};
  ASSERT_EQ(LimitingVCGProblem(r), "");
  TVCGCalculation results;
  ASSERT_TRUE(CalculateLimitingVCG(r, results, [](uint32_t) { return true; }));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].MaxVCGData.size(), 1u);
  const std::vector<float>& row = results[0].MaxVCGData[0];
  ASSERT_EQ(row.size(), 4u);  // two criteria, the set, the least GM
  EXPECT_TRUE(std::isnan(row[0])) << "not a limit from the curve's first 20°: " << row[0];
  ASSERT_GE(results[0].MissingLimits.size(), 1u);
  EXPECT_EQ(results[0].MissingLimits[0], FormatUserString(1077, {"20.0\u00B0"}));
  EXPECT_TRUE(std::isfinite(row[1]) && row[1] > 0.0f) << "the area to 10° lies on the curve";
  EXPECT_NE(results[0].Notes[0].find("30"), std::string::npos) << results[0].Notes[0];
}

}  // namespace
}  // namespace navo::test

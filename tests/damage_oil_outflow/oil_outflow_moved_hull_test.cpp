// The regulation's heights (the depth, the waterlines at 0.85 Ds and dB, the bilge turn,
// the tanks' z and the minimum outflow's hw) are counted from the keel: the box ship moved
// up or down as a whole, its draughts and tanks with it, keeps every outflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "ship/model_transform.h"

namespace navo::oiltest {
namespace {

struct TOutflows {
  double SidePort, SideStarboard, Bottom0Port, Bottom0Starboard, Bottom25Port, Bottom25Starboard, Parameter;
};

TOutflows Calculated(TNavoProbOilOutflowType Method, float Lift) {
  TOilModel m;
  m.AddFigureTanks();
  m.Oil().SetProbOilOutflowType(Method);
  if (Lift != 0.0f) TransformModel(m.Ship, "Move", TNavoModelTransform::Moving({0.0f, 0.0f, Lift}), true, true);
  TNavoProbOilOutflow& oil = m.Oil();
  const TNavoOilOutflowReport report = oil.Calculate();
  EXPECT_EQ(report.Error, "");
  return {oil.OutflowSide(true),         oil.OutflowSide(false),        oil.OutflowBottom(true, false),
          oil.OutflowBottom(false, false), oil.OutflowBottom(true, true), oil.OutflowBottom(false, true),
          oil.MeanOutflowParameter()};
}

TEST(OilOutflowMovedHull, HeightsAreCountedFromTheKeel) {
  for (const TNavoProbOilOutflowType method : {poSimplified, poHypSubComp}) {
    const TOutflows atRest = Calculated(method, 0.0f);
    // The ship at rest is the one the judge confirms (oil_outflow_judge_test.cpp).
    if (method == poSimplified) {
      EXPECT_NEAR(atRest.Parameter, 0.113019, 5e-7);
    }
    for (const float lift : {1.0f, -0.5f}) {
      SCOPED_TRACE(std::string(method == poSimplified ? "simplified" : "hypothetical") + ", lift " +
                   std::to_string(lift));
      const TOutflows moved = Calculated(method, lift);
      const auto same = [](double Moved, double AtRest, const char* What) {
        EXPECT_NEAR(Moved, AtRest, 1e-5 * std::max(1.0, std::fabs(AtRest))) << What;
      };
      same(moved.SidePort, atRest.SidePort, "side damage, port");
      same(moved.SideStarboard, atRest.SideStarboard, "side damage, starboard");
      same(moved.Bottom0Port, atRest.Bottom0Port, "bottom damage at tide 0, port");
      same(moved.Bottom0Starboard, atRest.Bottom0Starboard, "bottom damage at tide 0, starboard");
      same(moved.Bottom25Port, atRest.Bottom25Port, "bottom damage at tide -2.5, port");
      same(moved.Bottom25Starboard, atRest.Bottom25Starboard, "bottom damage at tide -2.5, starboard");
      same(moved.Parameter, atRest.Parameter, "mean oil outflow parameter");
    }
  }
}

}  // namespace
}  // namespace navo::oiltest

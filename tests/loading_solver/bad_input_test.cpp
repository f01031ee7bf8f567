// Input the solver cannot balance or find an equilibrium for ends in a clear state (an
// error with its message, or "No equilibrium found"), never NaN, a crash or a hang, and
// every solve ends solved with the temporary state put back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "loading_solver/box_case.h"
#include "loading_solver/box_expectations.h"

namespace navo::test {
namespace {

struct TBadCase {
  const char* Name;
  std::function<void(TBoxCase&)> Build;
  int32_t UserString;  // the message shown: 307 cannot be solved, 338 no equilibrium
  const char* Reason = "";  // what the message of 307 says is wrong
};

TEST(SolveBadInput, EachEndsInAClearState) {
  const TBadCase cases[] = {
      {"no items", [](TBoxCase&) {}, 307, "its weight is 0.000 tonnes"},
      {"zero displacement", [](TBoxCase& c) { AddWeight(c, 0, 6); }, 307, "its weight is 0.000 tonnes"},
      {"negative displacement", [](TBoxCase& c) { AddWeight(c, -500, 6); }, 307, "its weight is -500.000 tonnes"},
      {"not a number", [](TBoxCase& c) { AddWeight(c, std::numeric_limits<float>::quiet_NaN(), 6); }, 307,
       "its weight is not a number"},
      // 1.025 × 100 × 20 × 10 = 20 500 t is all the hull can carry.
      {"cannot float", [](TBoxCase& c) { AddWeight(c, 30000, 6); }, 307,
       "the hull does not float its 30000.000 tonnes at any draught up to its top"},
      // Without free trim the residual counts as 0, but a failed balance is still a failure.
      {"cannot float, trim held",
       [](TBoxCase& c) {
         AddWeight(c, 30000, 6);
         c.Opts.FreeTrim = false;
       },
       307, "the hull does not float its 30000.000 tonnes"},
      {"capsizing TCG", [](TBoxCase& c) { AddWeight(c, 8200, 6, 0, 9); }, 338},
      {"empty angle list",
       [](TBoxCase& c) {
         AddWeight(c, 8200, 6);
         c.Opts.Angles.clear();
       },
       338},
      {"all weight in one empty tank", [](TBoxCase& c) { c.Add(TBoxItem::Tank(10, 90, -9, 9, 0, 9, 0)); }, 307,
       "its weight is 0.000 tonnes"},
  };
  for (const TBadCase& b : cases) {
    SCOPED_TRACE(b.Name);
    TBoxCase c;
    b.Build(c);
    c.Solve();
    const TNavoLoadCaseSolution& s = c.Solution();
    EXPECT_TRUE(s.Solved);
    EXPECT_FALSE(s.EquilibriumFound);
    ASSERT_EQ(c.Messages.Shown.size(), 1u);
    EXPECT_EQ(c.Messages.Shown[0].UserString, b.UserString);
    if (b.UserString == 307) {
      EXPECT_TRUE(s.Error);
      EXPECT_FALSE(s.Errors.Empty());
      EXPECT_EQ(s.NGZData(), 0);
      // The message says why, and the solution keeps it for the report.
      EXPECT_EQ(c.Messages.Shown[0].Text.rfind("Loadcase could not be solved: ", 0), 0u) << c.Messages.Shown[0].Text;
      EXPECT_NE(c.Messages.Shown[0].Text.find(b.Reason), std::string::npos) << c.Messages.Shown[0].Text;
      EXPECT_EQ(s.Unsolved, c.Messages.Shown[0].Text);
      EXPECT_EQ(c.Messages.Shown[0].Kind, TNavoSolverMessageKind::Information);
    } else {
      EXPECT_TRUE(s.Errors.Contains(feNoEqulibrium));
      // The message says why, and the solution keeps it for the reports.
      EXPECT_EQ(c.Messages.Shown[0].Text.rfind("No equilibrium found: ", 0), 0u) << c.Messages.Shown[0].Text;
      EXPECT_EQ(s.NoEquilibrium, c.Messages.Shown[0].Text);
      EXPECT_EQ(c.Messages.Shown[0].Kind, TNavoSolverMessageKind::Error);
    }
    EXPECT_EQ(s.AngleOfHeel, 0.0f);
    EXPECT_EQ(c.Hydrostatics().HeelingAngle(), 0.0f);
    EXPECT_EQ(c.Hydrostatics().Trim(), 0.0f);
    EXPECT_EQ(c.Messages.BusyDepth, 0);
    ExpectSolutionFinite(s);
  }
}

// A case whose balance fails between 3° and 4.5° of heel, around the equilibrium 3.94°.
class TFailingCase : public TBoxCase {
 public:
  float ActualWeight() override {
    const float heel = std::fabs(Hydrostatics().HeelingAngle());
    return heel > 3.0f && heel < 4.5f ? std::numeric_limits<float>::quiet_NaN() : Weight();
  }
};

TEST(SolveBadInput, AFailedBalanceInTheHeelSearchIsNoEquilibrium) {
  TFailingCase c;
  AddWeight(c, 8200, 6, 0, 0.3f);
  c.Solve();
  const TNavoLoadCaseSolution& s = c.Solution();
  EXPECT_FALSE(s.Error);
  EXPECT_EQ(s.NGZData(), 10);
  EXPECT_FALSE(s.EquilibriumFound);
  EXPECT_TRUE(s.Errors.Contains(feNoEqulibrium));
  ASSERT_EQ(c.Messages.Shown.size(), 1u);
  EXPECT_EQ(c.Messages.Shown[0].UserString, 338);
  EXPECT_EQ(s.AngleOfHeel, 0.0f);
}

TEST(SolveBadInput, WithoutWarningsNothingIsShown) {
  TBoxCase c;
  AddWeight(c, 30000, 6);
  c.Solve(false);
  EXPECT_TRUE(c.Solution().Error);
  EXPECT_TRUE(c.Messages.Shown.empty());
}

TEST(SolveBadInput, AngleListsAreTakenAscendingOnceWithTheUprightFirst) {
  struct TAngles {
    std::vector<float> Angles;
    std::vector<float> Solved;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const TAngles& a : {TAngles{{30, 10, 0, 20}, {0, 10, 20, 30}}, TAngles{{10, 10, 0, 0, 5}, {0, 5, 10}},
                           TAngles{{-10, 10, 0, nan, 400}, {0, 10}},
                           // Without 0 the upright case is still solved first.
                           TAngles{{10, 5, 2, 20}, {0, 2, 5, 10, 20}}, TAngles{{}, {0}}}) {
    TBoxCase c;
    AddWeight(c, 8200, 6, 0, 0.3f);
    c.Opts.Angles = a.Angles;
    c.Solve();
    const TNavoLoadCaseSolution& s = c.Solution();
    ASSERT_EQ(s.NGZData(), static_cast<int32_t>(a.Solved.size()));
    for (size_t i = 0; i < a.Solved.size(); ++i) EXPECT_NEAR(s.Stabilitydata[i].Angle, a.Solved[i], 1e-4);
    // KM = T/2 + B²/12T with T = 4; the rolling period 0.8 B / √GM.
    EXPECT_NEAR(s.KM_0, 10.333, 0.001);
    EXPECT_NEAR(s.GM_0, 4.333, 0.001);
    EXPECT_NEAR(s.RollingPeriod, 0.8 * 20 / std::sqrt(s.GM_0), 1e-4);
    // A single upright entry brackets no heel.
    if (a.Solved.size() < 2) continue;
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_NEAR(s.AngleOfHeel, 3.942, 0.03);
  }
}

TEST(SolveBadInput, AllWeightInOneFullTankSolves) {
  TBoxCase c;
  // 80 × 18 × 5.3 × 0.98 × 1.025 = 7668 t, full: no free surface.
  TBoxItem& tank = c.Add(TBoxItem::Tank(10, 90, -9, 9, 0, 5.3f, 1.0f));
  c.Solve();
  const TNavoLoadCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  EXPECT_NEAR(s.Draft, tank.Weight() / (kRho * kL * kB), 0.002);
  EXPECT_NEAR(s.GG_Acc_0, 0, 1e-6);
  EXPECT_NEAR(s.AngleOfHeel, 0, 0.01);
}

}  // namespace
}  // namespace navo::test

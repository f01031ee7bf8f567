// The solver on the box barge L 100 × B 20 × D 10 in water of 1.025: upright particulars,
// the GZ curve against the wall-sided formula and the exact box, trim, heel to either
// side, and the angle of loll.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "loading_solver/box_case.h"
#include "loading_solver/box_expectations.h"
#include "loading_solver/exact_box.h"

namespace navo::test {
namespace {

TEST(SolveBox, UprightParticularsAndTheCurveAreTheBoxFormulas) {
  TBoxCase c;
  AddWeight(c, 8200, 6);
  c.Solve();
  ExpectUprightBarge(c.Solution());
  EXPECT_TRUE(c.Messages.Shown.empty());
  EXPECT_EQ(c.DoneEvents, 1);
  EXPECT_EQ(c.AngleEvents, 10);
  EXPECT_EQ(c.Messages.BusyDepth, 0);
}

TEST(SolveBox, LCGForwardTrimsByTheBow) {
  TBoxCase c;
  AddWeight(c, 8200, 6, 3);
  c.Solve();
  ExpectTrimmedByTheBow(c.Solution());
}

TEST(SolveBox, TransverseCentreHeelsToItsOwnSide) {
  for (const float tcg : {0.3f, -0.3f, 3.0f}) {
    SCOPED_TRACE(tcg);
    TBoxCase c;
    AddWeight(c, 8200, 6, 0, tcg);
    c.Solve();
    ExpectHeeledBy(c.Solution(), tcg);
  }
}

TEST(SolveBox, NegativeGMListsToTheAngleOfLoll) {
  TBoxCase c;
  AddWeight(c, 8200, 10.6f);
  c.Solve();
  ExpectLoll(c.Solution());
}

// With no heel listed between the upright and the loll angle, the first rising pair of
// levers starts at the upright, where the lever is zero at the unstable balance: the
// search must still end at the loll angle, tan φ = √(−2 GM / BM) on the wall-sided box.
TEST(SolveBox, NegativeGMListsToTheAngleOfLollWhenTheRisingPairStartsUpright) {
  constexpr double deg = 3.14159265358979323846 / 180.0;
  const double T = 8200 / (kRho * kL * kB), BM = kB * kB / (12 * T), GM = T / 2 + BM - 10.6;
  const double loll = std::atan(std::sqrt(-2 * GM / BM)) / deg;
  EXPECT_NEAR(loll, 14.20, 0.005);
  struct TCase {
    const char* Name;
    std::vector<float> Angles;
  };
  const TCase cases[] = {
      {"the loll angle inside the first pair", {0, 20, 40, 60}},
      {"the loll angle inside the first pair, past its middle", {0, 25, 50}},
      {"a listed heel below the loll angle", {0, 10, 30, 60}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TBoxCase c;
    AddWeight(c, 8200, 10.6f);
    c.Opts.Angles = k.Angles;
    c.Solve();
    const TNavoLoadCaseSolution& S = c.Solution();
    EXPECT_NEAR(S.GM_0, GM, 0.001);
    ASSERT_TRUE(S.EquilibriumFound);
    // Heeled to the side of the curve, at the loll angle: the search stops on the heel as
    // well as within 1 mm of lever, which the lever's rise of 0.0096 m a degree there
    // would leave 0.11° wide.
    EXPECT_GT(S.AngleOfHeel, 1.0f);
    EXPECT_NEAR(WallSided(S.AngleOfHeel, GM, BM), 0, 0.0011);
    EXPECT_NEAR(S.AngleOfHeel, loll, 0.02);
  }
}

}  // namespace
}  // namespace navo::test

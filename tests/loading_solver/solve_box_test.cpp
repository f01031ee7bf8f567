// The solver on the box barge L 100 × B 20 × D 10 in water of 1.025: upright particulars,
// the GZ curve against the wall-sided formula and the exact box, trim, heel to either
// side, and the angle of loll.
#include <gtest/gtest.h>

#include <cmath>

#include "loading_solver/box_case.h"
#include "loading_solver/exact_box.h"

namespace navo::testing {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

TEST(SolveBox, UprightParticularsAndTheCurveAreTheBoxFormulas) {
  TBoxCase c;
  AddWeight(c, 8200, 6);
  c.Solve();
  const TNavoLoadCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.Solved);
  ASSERT_FALSE(s.Error);
  ASSERT_TRUE(s.EquilibriumFound);
  EXPECT_TRUE(c.Messages.Shown.empty());
  const double T = 8200 / (kRho * kL * kB), KM = T / 2 + kB * kB / (12 * T), BM = kB * kB / (12 * T);
  EXPECT_NEAR(T, 4.0, 1e-9);
  EXPECT_NEAR(s.Draft, T, 0.002);
  EXPECT_NEAR(s.KM_0, KM, 0.002);
  EXPECT_NEAR(s.GM_0, 4.333, 0.001);
  EXPECT_NEAR(s.GG_Acc_0, 0, 1e-6);
  const double mct = 8200 * (T / 2 + kL * kL / (12 * T) - 6) * std::sin(std::atan(0.01 / kL));
  EXPECT_NEAR(s.MomentToChangeTrim, mct, 0.002 * mct);
  EXPECT_NEAR(s.RollingPeriod, 0.8 * kB / std::sqrt(KM - 6), 0.002);
  EXPECT_NEAR(s.TAft, s.TForward, 0.001);
  EXPECT_NEAR(s.TAft, T, 0.002);
  EXPECT_NEAR(s.AngleOfHeel, 0, 0.01);
  // Every default angle, each once, in order.
  ASSERT_EQ(s.NGZData(), 10);
  const double bilge = std::atan(T / (kB / 2)) / kDeg;  // 21.8°
  for (const TNavoLoadCaseData& e : s.Stabilitydata) {
    SCOPED_TRACE(e.Angle);
    const double expected = e.Angle <= bilge ? WallSided(e.Angle, KM - 6, BM)
                                             : ExactBoxGZ(kB, kD, T * kB, e.Angle, 0, 6);
    EXPECT_NEAR(e.GZ, expected, 0.003);
    EXPECT_NEAR(e.KGSinPhi, 6 * std::sin(e.Angle * kDeg), 1e-4);
    EXPECT_NEAR(e.GGSinPhi_Actual, 0, 0.003);
  }
  EXPECT_EQ(c.DoneEvents, 1);
  EXPECT_EQ(c.AngleEvents, 10);
  EXPECT_EQ(c.Messages.BusyDepth, 0);
  // Criteria input: the upright equilibrium and the curve.
  EXPECT_EQ(s.CriteriaInput.NoAngles, 10);
  EXPECT_NEAR(s.CriteriaInput.GMt, 4.333, 0.001);
  EXPECT_NEAR(s.CriteriaInput.Displacement, 8200, 0.01);
  // Area under the curve to 10°: the integral of the wall-sided lever.
  double area = 0;
  for (int i = 0; i < 1000; ++i) area += WallSided((i + 0.5) * 0.01, KM - 6, BM) * 0.01 * kDeg;
  EXPECT_NEAR(s.Stabilitydata[3].AreaUnderCurve, area, 0.001);
}

TEST(SolveBox, LCGForwardTrimsByTheBow) {
  TBoxCase c;
  AddWeight(c, 8200, 6, 3);
  c.Solve();
  const TNavoLoadCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  const double T = 4, BML = kL * kL / (12 * T), GML = T / 2 + BML - 6;
  const double t = WallSidedTan(GML, BML, 3.0);
  const double trim = kL * t;
  EXPECT_NEAR(trim, 1.468, 0.0005);
  EXPECT_NEAR(s.TForward - s.TAft, trim, 0.010);
  EXPECT_NEAR(s.TAft, T - trim / 2, 0.005);
  EXPECT_NEAR(s.TForward, T + trim / 2, 0.005);
  EXPECT_NEAR(s.Stabilitydata.front().GZ, 0, 1e-4);
}

struct THeelCase {
  float TCG;
  TNavoHydrostaticsHeel Side;  // the side the solve decides on
  double Heel;                 // expected, signed: port positive
};

TEST(SolveBox, TransverseCentreHeelsToItsOwnSide) {
  const double T = 4, BM = kB * kB / (12 * T), GM = T / 2 + BM - 6;
  const double small = std::atan(WallSidedTan(GM, BM, 0.3)) / kDeg;
  EXPECT_NEAR(small, 3.942, 0.0005);
  const double large = ExactBoxEquilibrium(kB, kD, T * kB, 3, 6, 22, 60);
  EXPECT_NEAR(large, 32.0, 0.05);
  for (const THeelCase& h : {THeelCase{0.3f, hhPort, small}, THeelCase{-0.3f, hhStarboard, -small},
                             THeelCase{3.0f, hhPort, large}}) {
    SCOPED_TRACE(h.TCG);
    TBoxCase c;
    AddWeight(c, 8200, 6, 0, h.TCG);
    c.Solve();
    const TNavoLoadCaseSolution& s = c.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_NEAR(s.AngleOfHeel, h.Heel, 0.02);
    EXPECT_EQ(s.CriteriaInput.HeelingSide, h.Side);
    // Every entry lies on the side of the list.
    for (const TNavoLoadCaseData& e : s.Stabilitydata) EXPECT_GE(e.Angle * (h.Side == hhPort ? 1 : -1), 0);
    EXPECT_NEAR(s.GM_Te, 4.333, 0.002);
  }
}

TEST(SolveBox, NegativeGMListsToTheAngleOfLoll) {
  TBoxCase c;
  AddWeight(c, 8200, 10.6f);
  c.Solve();
  const TNavoLoadCaseSolution& s = c.Solution();
  const double T = 4, BM = kB * kB / (12 * T), GM = T / 2 + BM - 10.6;
  EXPECT_NEAR(s.GM_0, GM, 0.001);
  EXPECT_NEAR(s.GM_0, -0.267, 0.001);
  ASSERT_TRUE(s.EquilibriumFound);
  const double loll = std::atan(std::sqrt(-2 * GM / BM)) / kDeg;
  EXPECT_NEAR(loll, 14.20, 0.005);
  // The search stops once |GZ| <= 0.001; the lever rises only 0.0096 m a degree there.
  EXPECT_NEAR(WallSided(std::fabs(s.AngleOfHeel), GM, BM), 0, 0.0011);
  EXPECT_NEAR(std::fabs(s.AngleOfHeel), loll, 0.11);
  EXPECT_GT(s.AngleOfHeel, 0);  // to the side the upright balance chose
}

}  // namespace
}  // namespace navo::testing

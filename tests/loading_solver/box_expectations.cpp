#include "loading_solver/box_expectations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loading_solver/box_case.h"
#include "loading_solver/exact_box.h"

namespace navo::test {

namespace {

constexpr double kExpectDeg = 3.14159265358979323846 / 180.0;
constexpr double kT = 4.0, kBMt = kB * kB / (12 * kT), kKMt = kT / 2 + kBMt;

}  // namespace

void ExpectSolutionFinite(const TNavoLoadCaseSolution& S) {
  for (float v : {S.Draft, S.TAft, S.TForward, S.Trim, S.AngleOfHeel, S.KM_0, S.GM_0, S.GMSolid_0, S.GG_Acc_0,
                  S.GM_Te, S.RollingPeriod, S.MomentToChangeTrim, S.FreeSurfaceReduction_GM, S.UprightTrimResidual})
    EXPECT_TRUE(std::isfinite(v));
  for (const TNavoLoadCaseData& e : S.Stabilitydata)
    for (float v : {e.Angle, e.GZ, e.KNSinPhi, e.Draft, e.Trim, e.AreaUnderCurve, e.GGSinPhi_Actual})
      EXPECT_TRUE(std::isfinite(v));
}

void ExpectUprightBarge(const TNavoLoadCaseSolution& S) {
  ASSERT_TRUE(S.Solved);
  ASSERT_FALSE(S.Error);
  ASSERT_TRUE(S.EquilibriumFound);
  EXPECT_NEAR(8200 / (kRho * kL * kB), kT, 1e-9);
  EXPECT_NEAR(S.Draft, kT, 0.002);
  EXPECT_NEAR(S.KM_0, kKMt, 0.002);
  EXPECT_NEAR(S.GM_0, 4.333, 0.001);
  EXPECT_NEAR(S.GG_Acc_0, 0, 1e-6);
  const double mct = 8200 * (kT / 2 + kL * kL / (12 * kT) - 6) * std::sin(std::atan(0.01 / kL));
  EXPECT_NEAR(S.MomentToChangeTrim, mct, 0.002 * mct);
  EXPECT_NEAR(S.RollingPeriod, 0.8 * kB / std::sqrt(kKMt - 6), 0.002);
  EXPECT_NEAR(S.TAft, S.TForward, 0.001);
  EXPECT_NEAR(S.TAft, kT, 0.002);
  EXPECT_NEAR(S.AngleOfHeel, 0, 0.01);
  // Every default angle, each once, in order.
  ASSERT_EQ(S.NGZData(), 10);
  const double bilge = std::atan(kT / (kB / 2)) / kExpectDeg;  // 21.8°
  for (const TNavoLoadCaseData& e : S.Stabilitydata) {
    SCOPED_TRACE(e.Angle);
    const double expected =
        e.Angle <= bilge ? WallSided(e.Angle, kKMt - 6, kBMt) : ExactBoxGZ(kB, kD, kT * kB, e.Angle, 0, 6);
    EXPECT_NEAR(e.GZ, expected, 0.003);
    EXPECT_NEAR(e.KGSinPhi, 6 * std::sin(e.Angle * kExpectDeg), 1e-4);
    EXPECT_NEAR(e.GGSinPhi_Actual, 0, 0.003);
    EXPECT_NEAR(e.Displacement, 8200, 0.5);
  }
  // Criteria input: the upright equilibrium and the curve.
  EXPECT_EQ(S.CriteriaInput.NoAngles, 10);
  EXPECT_NEAR(S.CriteriaInput.GMt, 4.333, 0.001);
  EXPECT_NEAR(S.CriteriaInput.Displacement, 8200, 0.01);
  // Area under the curve to 10°: the integral of the wall-sided lever.
  double area = 0;
  for (int i = 0; i < 1000; ++i) area += WallSided((i + 0.5) * 0.01, kKMt - 6, kBMt) * 0.01 * kExpectDeg;
  EXPECT_NEAR(S.Stabilitydata[3].AreaUnderCurve, area, 0.001);
}

void ExpectTrimmedByTheBow(const TNavoLoadCaseSolution& S) {
  ASSERT_TRUE(S.EquilibriumFound);
  const double BML = kL * kL / (12 * kT), GML = kT / 2 + BML - 6;
  const double trim = kL * WallSidedTan(GML, BML, 3.0);
  EXPECT_NEAR(trim, 1.468, 0.0005);
  EXPECT_NEAR(S.TForward - S.TAft, trim, 0.010);
  EXPECT_NEAR(S.TAft, kT - trim / 2, 0.005);
  EXPECT_NEAR(S.TForward, kT + trim / 2, 0.005);
  EXPECT_NEAR(S.Stabilitydata.front().GZ, 0, 1e-4);
}

void ExpectHeeledBy(const TNavoLoadCaseSolution& S, float TCG) {
  const double small = std::atan(WallSidedTan(kKMt - 6, kBMt, 0.3)) / kExpectDeg;
  EXPECT_NEAR(small, 3.942, 0.0005);
  const double large = ExactBoxEquilibrium(kB, kD, kT * kB, 3, 6, 22, 60);
  EXPECT_NEAR(large, 32.0, 0.05);
  const TNavoHydrostaticsHeel side = TCG > 0 ? hhPort : hhStarboard;
  const double heel = std::fabs(TCG) > 1 ? large : (TCG > 0 ? small : -small);
  ASSERT_TRUE(S.EquilibriumFound);
  EXPECT_NEAR(S.AngleOfHeel, heel, 0.02);
  EXPECT_EQ(S.CriteriaInput.HeelingSide, side);
  // Every entry lies on the side of the list.
  for (const TNavoLoadCaseData& e : S.Stabilitydata) EXPECT_GE(e.Angle * (side == hhPort ? 1 : -1), 0);
  EXPECT_NEAR(S.GM_Te, 4.333, 0.002);
}

void ExpectSlackTankCorrection(const TNavoLoadCaseSolution& S, bool Follow) {
  const double GG = kRho * 0.98 * 20 * 10 * 10 * 10 / 12 / 8200;
  EXPECT_NEAR(GG, 0.2042, 0.00005);
  const double phi = 20 * kExpectDeg, t2 = std::tan(phi) * std::tan(phi);
  // Of GG' sin φ lost at 20°: all of it as a virtual rise, 1 + ½ tan² φ when followed.
  const double factor = Follow ? 1 + 0.5 * t2 : 1.0, gz20 = Follow ? 1.5964 : 1.6010;
  EXPECT_NEAR(WallSided(20, kKMt - 6, kBMt) - GG * std::sin(phi) * factor, gz20, 0.00005);
  ASSERT_TRUE(S.EquilibriumFound);
  EXPECT_NEAR(S.GG_Acc_0, GG, 0.0002);
  EXPECT_NEAR(S.GM_0, 4.129, 0.001);
  EXPECT_NEAR(S.FreeSurfaceReduction_GM, GG, 0.0002);
  // Followed, the liquid's shift is in the centre of gravity: no curve correction.
  EXPECT_NEAR(S.FreeSurfaceReduction_Curve, Follow ? 0 : GG, 0.0002);
  ASSERT_GE(S.NGZData(), 6);
  const TNavoLoadCaseData& e20 = S.Stabilitydata[5];
  ASSERT_NEAR(e20.Angle, 20, 1e-4);
  EXPECT_NEAR(e20.GZ, gz20, 0.003);
  EXPECT_NEAR(e20.GGSinPhi_FSC, GG * std::sin(phi), 0.0002);
  // The lever lost to the liquid, taken from the other components.
  EXPECT_NEAR(e20.GGSinPhi_Actual, GG * std::sin(phi) * factor, 0.003);
}

void ExpectLoll(const TNavoLoadCaseSolution& S) {
  const double GM = kKMt - 10.6;
  EXPECT_NEAR(S.GM_0, GM, 0.001);
  EXPECT_NEAR(S.GM_0, -0.267, 0.001);
  ASSERT_TRUE(S.EquilibriumFound);
  const double loll = std::atan(std::sqrt(-2 * GM / kBMt)) / kExpectDeg;
  EXPECT_NEAR(loll, 14.20, 0.005);
  // The lever rises only 0.0096 m a degree there: the search stops on the heel as well as
  // on the lever, so the heel is the loll angle, not the first within 1 mm of lever.
  EXPECT_NEAR(WallSided(std::fabs(S.AngleOfHeel), GM, kBMt), 0, 0.0002);
  EXPECT_NEAR(std::fabs(S.AngleOfHeel), loll, 0.02);
  EXPECT_GT(S.AngleOfHeel, 0);  // to the side the upright balance chose
}

}  // namespace navo::test

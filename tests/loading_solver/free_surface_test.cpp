// A slack box tank 20 × 10, half full, in the barge at Δ 8200 t and KG 6: the free-surface
// correction as a fixed virtual rise (liquid kept upright) or through the liquid that
// follows the waterline.
#include <gtest/gtest.h>

#include <cmath>

#include "loading_solver/box_case.h"

namespace navo::testing {
namespace {

constexpr double kDegFS = 3.14159265358979323846 / 180.0;
constexpr float kTankL = 20, kTankB = 10, kTankH = 4, kMu = 0.98f;

// The barge with the slack tank amidships on the centre line, and a fixed weight that
// brings the whole to 8200 t with its centre at (50, 0, 6).
void SlackCase(TBoxCase& Case, bool FollowLiquid) {
  Case.Opts.IncludeShiftOfCOG = FollowLiquid;
  TBoxItem& tank = Case.Add(TBoxItem::Tank(kL / 2 - kTankL / 2, kL / 2 + kTankL / 2, -kTankB / 2, kTankB / 2, 0,
                                           kTankH, 0.5f, kRho, kMu));
  const float w = tank.Weight(), rest = 8200 - w;
  const float zLiquid = kTankH / 4;
  Case.Add(TBoxItem::Fixed(rest, {kL / 2, 0, (8200 * 6 - w * zLiquid) / rest}));
}

struct TFreeSurfaceCase {
  bool Follow;
  double Factor;  // of GG' sin φ lost at 20°: 1, or 1 + ½ tan² φ
  double GZ20;
};

TEST(SolveFreeSurface, SlackTankCorrectionInBothModes) {
  const double T = 4, BM = kB * kB / (12 * T), GM = T / 2 + BM - 6;
  const double GG = kRho * kMu * kTankL * kTankB * kTankB * kTankB / 12 / 8200;
  EXPECT_NEAR(GG, 0.2042, 0.00005);
  const double phi = 20 * kDegFS, t2 = std::tan(phi) * std::tan(phi);
  const double wallSided = std::sin(phi) * (GM + 0.5 * BM * t2);
  for (const TFreeSurfaceCase& f :
       {TFreeSurfaceCase{false, 1.0, 1.6010}, TFreeSurfaceCase{true, 1 + 0.5 * t2, 1.5964}}) {
    SCOPED_TRACE(f.Follow);
    EXPECT_NEAR(wallSided - GG * std::sin(phi) * f.Factor, f.GZ20, 0.00005);
    TBoxCase c;
    SlackCase(c, f.Follow);
    c.Solve();
    const TNavoLoadCaseSolution& s = c.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_NEAR(s.GG_Acc_0, GG, 0.0002);
    EXPECT_NEAR(s.GM_0, 4.129, 0.001);
    EXPECT_NEAR(s.FreeSurfaceReduction_GM, GG, 0.0002);
    // Followed, the liquid's shift is in the centre of gravity: no curve correction.
    EXPECT_NEAR(s.FreeSurfaceReduction_Curve, f.Follow ? 0 : GG, 0.0002);
    const TNavoLoadCaseData& e20 = s.Stabilitydata[5];
    ASSERT_NEAR(e20.Angle, 20, 1e-4);
    EXPECT_NEAR(e20.GZ, f.GZ20, 0.003);
    EXPECT_NEAR(e20.GGSinPhi_FSC, GG * std::sin(phi), 0.0002);
    // The lever lost to the liquid, taken from the other components.
    EXPECT_NEAR(e20.GGSinPhi_Actual, GG * std::sin(phi) * f.Factor, 0.003);
  }
}

}  // namespace
}  // namespace navo::testing

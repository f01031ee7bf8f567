// The angle of loll on the box barge L 100 × B 20 × D 10 where the stability curve is
// flat: a small negative GM leaves the lever within a millimetre of zero over degrees of
// heel, so the heel must be found by the heel, not by the lever alone. The wall-sided box
// gives tan φ = √(−2 GM / BM), and with a slack tank whose liquid follows the heel
// tan φ = √(−2 GM / (BM − GG')), GG' = ρ l b³ / 12 / Δ the liquid's virtual rise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loading_solver/box_expectations.h"
#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

constexpr double kLollDeg = 3.14159265358979323846 / 180.0;
constexpr double kDisplacement = 8200, kDraft = 4.0, kBM = kB * kB / (12 * kDraft), kKM = kDraft / 2 + kBM;

TEST(LollAngle, AFlatCurveListsToTheWallSidedAngle) {
  EXPECT_NEAR(kDisplacement / (kRho * kL * kB), kDraft, 1e-9);
  EXPECT_NEAR(std::atan(std::sqrt(0.1 / kBM)) / kLollDeg, 6.252, 0.0005);
  EXPECT_NEAR(std::atan(std::sqrt(0.2 / kBM)) / kLollDeg, 8.806, 0.0005);
  for (const double gm : {-0.05, -0.1, -0.267}) {
    SCOPED_TRACE("GM " + std::to_string(gm));
    TRealBarge b;
    b.AddWeight(static_cast<float>(kDisplacement), static_cast<float>(kKM - gm));
    b.Solve();
    const TNavoLoadCaseSolution& S = b.Solution();
    ExpectSolutionFinite(S);
    EXPECT_NEAR(S.GM_0, gm, 0.001);
    ASSERT_TRUE(S.EquilibriumFound) << S.NoEquilibrium;
    EXPECT_NEAR(std::fabs(S.AngleOfHeel), std::atan(std::sqrt(-2 * gm / kBM)) / kLollDeg, 0.02);
  }
}

TEST(LollAngle, ALiquidFollowingTheHeelListsToTheWallSidedAngleOfTheShipAndTheLiquid) {
  // A full-width tank 30 m long amidships holding Depth of sea water; the rest of the
  // 8200 t where the upright GM, its virtual rise taken off, comes to GM.
  constexpr double l = 30, GG = kRho * l * kB * kB * kB / 12 / kDisplacement;
  EXPECT_NEAR(GG, 2.5, 1e-6);
  struct TCase {
    double GM, Depth, Top, Expected;
  };
  const TCase cases[] = {{-0.05, 2.0, 4.0, 7.459}, {-0.1, 2.5, 5.5, 10.490}};
  for (const TCase& k : cases) {
    SCOPED_TRACE("GM " + std::to_string(k.GM));
    const double phi = std::atan(std::sqrt(-2 * k.GM / (kBM - GG)));
    EXPECT_NEAR(phi / kLollDeg, k.Expected, 0.0005);
    // The liquid's plane stays clear of the tank's floor and top at that heel.
    ASSERT_GT(k.Depth - std::tan(phi) * kB / 2, 0.1);
    ASSERT_LT(k.Depth + std::tan(phi) * kB / 2, k.Top - 0.1);
    TRealBarge b;
    TNavoTank& tank = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -kB / 2, kB / 2, 0, static_cast<float>(k.Top), 1.0f);
    const double liquid = kRho * l * kB * k.Depth, rest = kDisplacement - liquid;
    const double KG = kKM - GG - k.GM;
    b.AddContent(tank, static_cast<float>(liquid));
    b.AddWeight(static_cast<float>(rest), static_cast<float>((kDisplacement * KG - liquid * k.Depth / 2) / rest));
    b.Solve();
    const TNavoLoadCaseSolution& S = b.Solution();
    ExpectSolutionFinite(S);
    EXPECT_NEAR(S.GG_Acc_0, GG, 0.002);
    EXPECT_NEAR(S.GM_0, k.GM, 0.002);
    ASSERT_TRUE(S.EquilibriumFound) << S.NoEquilibrium;
    EXPECT_NEAR(std::fabs(S.AngleOfHeel), phi / kLollDeg, 0.05);
  }
}

// A GM of −1e-6 gives a loll angle of 0.03°: the solve ends, with that heel (to within
// what the heel search resolves) or with the reason it found none.
TEST(LollAngle, AVanishingNegativeGMEndsWithAHeelOrAReason) {
  TRealBarge b;
  b.AddWeight(static_cast<float>(kDisplacement), static_cast<float>(kKM + 1e-6));
  b.Solve();
  const TNavoLoadCaseSolution& S = b.Solution();
  ExpectSolutionFinite(S);
  EXPECT_NEAR(S.GM_0, 0, 0.001);
  if (S.EquilibriumFound) {
    EXPECT_LT(std::fabs(S.AngleOfHeel), 0.1);
  } else {
    EXPECT_FALSE(S.NoEquilibrium.empty());
    EXPECT_FALSE(b.Messages.Shown.empty());
  }
}

}  // namespace
}  // namespace navo::test

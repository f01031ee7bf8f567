// A slack tank whose liquid follows the trim, on the box barge L 100 × B 20 × D 10: the
// ship must float at the trim at which the liquid, levelled at that same trim, balances
// it. Wall-sided in trim, the barge's underwater body and the tank's liquid are both
// trapezoids, so the trim has a closed form solved here by bisection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loading_solver/box_expectations.h"
#include "loading_solver/exact_box.h"
#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

constexpr double kWeight = 4000;

// A full-width tank of Length centred amidships, floor 0 and top Top, holding Depth of
// sea water (permeability 1); the weight of 4000 t at (WeightX, 0, WeightZ).
struct TSlackTrim {
  double Length, Depth, Top, WeightX, WeightZ;
  double Liquid() const { return kRho * kB * Length * Depth; }
};

// The horizontal lever between G and B, along the ship, at the trim slope t (positive by
// the bow): the draft amidships T = V / (L B) and, from the trapezoid,
// x_B = L/2 + t L² / (12 T), z_B = T/2 + t² L² / (24 T); the liquid likewise with its own
// length and mean depth. G lies straight above B when x_G − x_B = −t (z_G − z_B).
double LeverAtSlope(const TSlackTrim& C, double t) {
  const double w = C.Liquid(), total = kWeight + w;
  const double T = total / (kRho * kL * kB);
  const double xB = kL / 2 + t * kL * kL / (12 * T), zB = T / 2 + t * t * kL * kL / (24 * T);
  const double l = C.Length, d = C.Depth;
  const double xl = kL / 2 + t * l * l / (12 * d), zl = d / 2 + t * t * l * l / (24 * d);
  const double xG = (kWeight * C.WeightX + w * xl) / total, zG = (kWeight * C.WeightZ + w * zl) / total;
  return xG - xB + t * (zG - zB);
}

// The slope where the lever vanishes, between slopes of ±0.1: trimmed further by the
// bow, B runs forward of G, so the lever falls as t rises.
double ClosedFormSlope(const TSlackTrim& C) {
  double lo = -0.1, hi = 0.1;
  EXPECT_GT(LeverAtSlope(C, lo), 0);
  EXPECT_LT(LeverAtSlope(C, hi), 0);
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    (LeverAtSlope(C, mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The closed form holds while the liquid's plane meets neither floor nor top of its tank,
// and the waterline neither the barge's bottom nor its deck.
bool TrapezoidsHold(const TSlackTrim& C, double t) {
  const double rise = std::fabs(t) * C.Length / 2, T = (kWeight + C.Liquid()) / (kRho * kL * kB);
  return C.Depth - rise > 0.05 && C.Depth + rise < C.Top - 0.05 && T - std::fabs(t) * kL / 2 > 0.05 &&
         T + std::fabs(t) * kL / 2 < kD - 0.05;
}

void SolveSlackTrim(TRealBarge& B, const TSlackTrim& C) {
  TNavoTank& tank = B.AddTank(kL / 2 - C.Length / 2, kL / 2 + C.Length / 2, -kB / 2, kB / 2, 0, C.Top, 1.0f);
  B.AddContent(tank, static_cast<float>(C.Liquid()));
  B.AddWeight(static_cast<float>(kWeight), static_cast<float>(C.WeightZ), static_cast<float>(C.WeightX - kL / 2));
  B.Solve();
}

// Whether the solution's waterline is an equilibrium of the case: the barge's box below it
// displaces the weight, and the centre of buoyancy lies straight below the centre of
// gravity with the tank's liquid levelled parallel to that waterline. Integrated here by
// columns, apart from the product; the tolerance is the solve's 1 mm of lever.
void ExpectEquilibriumOf(const TNavoLoadCaseSolution& S, const TSlackTrim& C) {
  const T3DPlane& p = S.WaterlinePlane;
  const double norm = std::sqrt(double{p.a} * p.a + double{p.b} * p.b + double{p.c} * p.c);
  ASSERT_GT(norm, 0);
  const double sign = p.c > 0 ? 1.0 : -1.0;
  const TPoint3 n{sign * p.a / norm, sign * p.b / norm, sign * p.c / norm};
  const double k = -sign * p.d / norm;
  TPoint3 b, l;
  const double volume = BoxBelowPlane({0, -kB / 2, 0}, {kL, kB / 2, kD}, n, k, b);
  const double total = kWeight + C.Liquid();
  EXPECT_NEAR(volume * kRho, total, 0.001 * total);
  const TPoint3 tankMin{kL / 2 - C.Length / 2, -kB / 2, 0}, tankMax{kL / 2 + C.Length / 2, kB / 2, C.Top};
  const double liquid = C.Liquid() / kRho;
  BoxBelowPlane(tankMin, tankMax, n, PlaneHolding(tankMin, tankMax, n, liquid, 400), l, 400);
  TPoint3 gb{};
  const TPoint3 weight{C.WeightX, 0, C.WeightZ};
  for (int axis = 0; axis < 3; ++axis)
    gb[axis] = (kWeight * weight[axis] + C.Liquid() * l[axis]) / total - b[axis];
  const double along = gb[0] * n[0] + gb[1] * n[1] + gb[2] * n[2];
  // What is left of G − B across the vertical.
  const double across = std::hypot(gb[0] - along * n[0], gb[1] - along * n[1], gb[2] - along * n[2]);
  EXPECT_LT(across, 0.002);
}

// The weight at z 2 keeps the barge upright; at z 5 the full-width free surface leaves it
// a negative GM from a tank of 82 m on, and it lolls: there the upright balance of the
// curve is compared, and the heeled equilibrium, where the liquid's plane meets the
// tank's floor and the closed form no longer holds, is checked as an equilibrium.
TEST(SlackTankTrim, TheLiquidLevelledAtTheTrimFoundBalancesTheShipThere) {
  // The figures the closed form gives for two of the cases: 1.444 m and 1.776 m by the
  // stern.
  EXPECT_NEAR(kL * ClosedFormSlope({94, 1.0, 6, 49, 5}), -1.444, 0.0005);
  EXPECT_NEAR(kL * ClosedFormSlope({90, 1.0, 6, 48, 5}), -1.776, 0.0005);
  int32_t solved = 0, lolled = 0;
  for (const double z : {2.0, 5.0})
    for (double length = 80; length <= 94; length += 2)
      for (const double top : {6.0, 2.0})
        for (const double depth : {0.8, 1.5})
          for (const double x : {48.0, 49.0, 51.5}) {
            const TSlackTrim c{length, depth, top, x, z};
            const double t = ClosedFormSlope(c);
            if (!TrapezoidsHold(c, t)) continue;
            SCOPED_TRACE("tank " + std::to_string(length) + " m, top " + std::to_string(top) + ", " +
                         std::to_string(depth) + " m of water, weight at x " + std::to_string(x) + ", z " +
                         std::to_string(z));
            TRealBarge b;
            SolveSlackTrim(b, c);
            const TNavoLoadCaseSolution& S = b.Solution();
            ExpectSolutionFinite(S);
            ASSERT_FALSE(S.Stabilitydata.empty());
            // The solve stops within 1 mm of lever; the lever's change with the slope
            // (the longitudinal GM the liquid's shift leaves) turns that into trim.
            const double rise = std::fabs(LeverAtSlope(c, t + 1e-4) - LeverAtSlope(c, t - 1e-4)) / 2e-4;
            const double tolerance = kL * 0.002 / rise + 0.0005;
            const TNavoLoadCaseData& upright = S.Stabilitydata.front();
            ASSERT_NEAR(upright.Angle, 0, 1e-4);
            EXPECT_NEAR(upright.Trim, kL * t, tolerance);
            ASSERT_TRUE(S.EquilibriumFound) << S.NoEquilibrium;
            if (z < 3) {
              EXPECT_NEAR(S.AngleOfHeel, 0, 0.01);
            }
            if (std::fabs(S.AngleOfHeel) < 0.01f) {
              EXPECT_NEAR(S.TForward - S.TAft, kL * t, tolerance);
              EXPECT_NEAR(S.Trim, kL * t, tolerance);
            } else {
              EXPECT_LT(S.GM_0, 0);
              ExpectEquilibriumOf(S, c);
            }
            lolled += std::fabs(S.AngleOfHeel) >= 0.01f ? 1 : 0;
            ++solved;
          }
  // Every length takes part, the long tanks with their steep trims included.
  EXPECT_GE(solved, 140);
  EXPECT_GE(lolled, 40);
}

// A tank whose bounds reach past both ends of the ship (the hull does not cut a box
// tank) has a free surface longer than the ship's waterplane: its liquid shifts further
// than the centre of buoyancy at any small trim, so the trim runs until the liquid piles
// against an end, beyond the hull's. The solve ends, at an equilibrium of the case with
// the tank as it is, or saying why not.
TEST(SlackTankTrim, ATankLongerThanTheShipEndsAtAnEquilibriumOrSaysWhy) {
  for (const double z : {2.0, 5.0}) {
    SCOPED_TRACE(z);
    TRealBarge b;
    TNavoTank& tank = b.AddTank(-10, kL + 10, -kB / 2, kB / 2, 0, 6, 1.0f);
    const TSlackTrim asIs{kL + 20, kL / (kL + 20), 6, 48, z};
    b.AddContent(tank, static_cast<float>(asIs.Liquid()));
    b.AddWeight(static_cast<float>(kWeight), static_cast<float>(z), -2);
    b.Solve();
    const TNavoLoadCaseSolution& S = b.Solution();
    ExpectSolutionFinite(S);
    EXPECT_EQ(b.Messages.BusyDepth, 0);
    if (S.EquilibriumFound) {
      ExpectEquilibriumOf(S, asIs);
    } else {
      EXPECT_FALSE(S.NoEquilibrium.empty() && S.Unsolved.empty());
      EXPECT_FALSE(b.Messages.Shown.empty());
    }
  }
}

}  // namespace
}  // namespace navo::test

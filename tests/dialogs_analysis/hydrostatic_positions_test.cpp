// The floating positions behind the inclined hydrostatics and wave animation windows,
// on the creased box barge L 100 x B 20 x D 10 in water of 1.025: the wall-sided box
// heeled at 10° and 20°, the angles near 90°, and the box in a wave as long as the hull
// passing along it, whose trim follows the wave's slope; the same bits on any thread
// count; the model unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ship/hydrostatics/inclined_hydrostatics.h"
#include "ship/hydrostatics/wave_animation.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

class HydrostaticPositions : public ::testing::Test {
 protected:
  HydrostaticPositions() {
    test::BuildAnalysisBarge(ship, 20);
  }
  TNavoShip ship;
};

TEST_F(HydrostaticPositions, TheHeeledWallSidedBox) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoInclinedHydrostatics inclined(ship);
  EXPECT_NEAR(inclined.DesignDisplacement(), 8200, 0.5);
  ASSERT_TRUE(inclined.Update(10, 8200, 0));
  const TNavoHydrostaticsData& d = inclined.Calc().Data();
  EXPECT_NEAR(inclined.Calc().Draft(), 4.0, 5e-4);
  EXPECT_NEAR(d.KNSinPhi, 1.8169, 2e-3);
  EXPECT_NEAR(d.Waterplanearea, 2030.85, 0.5);
  EXPECT_NEAR(d.WettedSurface, 2960, 1.0);
  EXPECT_NEAR(d.Displacement, 8200, 1.0);
  EXPECT_FALSE(d.SAC.empty());
  EXPECT_NE(inclined.EquilibriumPlane().c, 0.0f);
  ASSERT_TRUE(inclined.Update(20, 8200, 0));
  EXPECT_NEAR(inclined.Calc().Data().KNSinPhi, 3.7230, 2e-3);
  // Beyond what the box can carry: no equilibrium, and no plane.
  EXPECT_FALSE(inclined.Update(10, 30000, 0));
  EXPECT_EQ(inclined.EquilibriumPlane().a, 0.0f);
  EXPECT_EQ(inclined.EquilibriumPlane().c, 0.0f);
  EXPECT_FALSE(inclined.Update(10, std::nanf(""), 0));
  const std::vector<T2DCoordinate> upright = inclined.UprightSAC(8200, 0);
  ASSERT_FALSE(upright.empty());
  for (const T2DCoordinate& p : upright) {
    if (p.X > 1 && p.X < 99) {
      EXPECT_NEAR(p.Y, 80, 0.5) << p.X;
    }
  }
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(HydrostaticPositions, AnglesNearNinety) {
  struct Case {
    float typed, calculated;
  };
  for (const Case c : {Case{90, 90.1f}, Case{89.95f, 89.9f}, Case{-90, -90.1f}, Case{90.05f, 90.1f},
                       Case{89.8f, 89.8f}, Case{45, 45}, Case{std::nanf(""), 0}})
    EXPECT_EQ(InclinedCalculationAngle(c.typed), c.calculated) << c.typed;
}

TEST_F(HydrostaticPositions, TheBoxRidesAWaveAsLongAsItself) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoWaveAnimationInput input;
  input.Displacement = 8200;
  input.WaveLength = 100;
  input.WaveHeight = 2;
  input.LCG = 50;
  input.VCG = 2;
  std::vector<TAnimateRecord> one, many;
  input.Threads = 1;
  ASSERT_TRUE(CalculateWaveAnimation(ship, input, one));
  input.Threads = 4;
  ASSERT_TRUE(CalculateWaveAnimation(ship, input, many));
  ASSERT_EQ(one.size(), 76u);
  ASSERT_EQ(many.size(), 76u);
  double largest = 0, deviation = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(one[i].Draft, 4.0, 5e-3);
    const double trim = -(3 * 2 / M_PI) * std::sin(2 * M_PI * static_cast<double>(i) / 75);
    EXPECT_NEAR(one[i].Trim, trim, 0.01);
    deviation = std::max(deviation, std::fabs(one[i].Trim - trim));
    largest = std::max(largest, std::fabs(static_cast<double>(one[i].Trim)));
    EXPECT_FLOAT_EQ(one[i].WaveTop, 100.0f - static_cast<float>(i) / 75 * 100);
    EXPECT_EQ(std::memcmp(&one[i].Trim, &many[i].Trim, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&one[i].Draft, &many[i].Draft, sizeof(float)), 0);
  }
  // The net has 16 faces a wave length on this box; the waterline follows the wave
  // between its points, so the crests are not flattened.
  EXPECT_NEAR(largest, 1.910, 0.01);
  std::printf("wave positions: largest trim %.4f m, largest deviation from the formula %.4f m\n", largest, deviation);
  EXPECT_EQ(test::ModelBytes(ship), before);
  // Refused input.
  input.WaveLength = 0;
  EXPECT_FALSE(WaveAnimationProblem(input).empty());
  input.WaveLength = 100;
  input.Displacement = std::nanf("");
  EXPECT_FALSE(WaveAnimationProblem(input).empty());
  input.Displacement = 8200;
  EXPECT_TRUE(WaveAnimationProblem(input).empty());
}

}  // namespace
}  // namespace navo

// A tank in the wave a hydrostatics object lends it: the volume below the waterline and
// a cargo level follows the wave, the volume below the waterline alone only where the
// project lets waves into tanks, and the meshes are left without the wave afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hydrostatic_wave_source.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// A wave of length 100 and height 1, its crest at x 50, on the still level z 3; the tank
// spans x 10..20, 8 wide, from z 1 up, with permeability 0.98.
constexpr double kWaveLength = 100, kWaveCrest = 50, kStillLevel = 3;
constexpr double kTankBottom = 1, kTankBreadth = 8, kTankMu = 0.98;

double WaveElevation(double X) { return 0.5 * std::cos(2 * std::numbers::pi * (X - kWaveCrest) / kWaveLength); }

// μ b ∫ (2 + 0.5 cos k (x − 50)) dx over X0..X1.
double WavyVolume(double X0, double X1) {
  const double k = 2 * std::numbers::pi / kWaveLength;
  const double rise = 0.5 / k * (std::sin(k * (X1 - kWaveCrest)) - std::sin(k * (X0 - kWaveCrest)));
  return kTankMu * kTankBreadth * ((kStillLevel - kTankBottom) * (X1 - X0) + rise);
}

// A mesh moves its corners with the wave and keeps its faces flat: a box without points
// between its ends holds the depth at its ends, linearly in between.
double CornerVolume(double X0, double X1) {
  const double depth = kStillLevel - kTankBottom + (WaveElevation(X0) + WaveElevation(X1)) / 2;
  return kTankMu * kTankBreadth * (X1 - X0) * depth;
}

TEST(TankWave, TheWaterAboveTheCargoFollowsTheLentWave) {
  ASSERT_NEAR(WavyVolume(10, 20), 134.136, 5e-4);
  TNavoHydrostaticHull hull;
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 100.0f;
  TNavoHydrostaticCalc calc(hull, settings);
  calc.Wavesettings().FEnabled = true;
  calc.Wavesettings().FWaveTopLocation = static_cast<float>(kWaveCrest);
  calc.Wavesettings().FWaveLength = static_cast<float>(kWaveLength);
  calc.Wavesettings().FWaveHeight = 1.0f;
  TNavoHydrostaticWaveSource wave(calc, {0, 0, 1});
  const T3DPlane water{0, 0, 1, static_cast<float>(-kStillLevel)};
  const T3DPlane aboveCargo{0, 0, -1, 0};  // the cargo level z 0 turned over: all of the tank
  const double still = kTankMu * kTankBreadth * 10 * (kStillLevel - kTankBottom);
  // One box, and ten boxes of 1 m whose corners follow the wave closely.
  const struct {
    int Pieces;
    double Wavy, Tolerance;
  } cases[] = {{1, CornerVolume(10, 20), 1e-3}, {10, WavyVolume(10, 20), 0.015}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Pieces);
    TNavoTank tank(nullptr, nullptr);
    for (int i = 0; i < k.Pieces; ++i) {
      const std::string aft = std::to_string(10 + 10 * i / k.Pieces);
      const std::string forward = std::to_string(10 + 10 * (i + 1) / k.Pieces);
      AddPlainBox(tank, aft.c_str(), forward.c_str(), "0", "4", "1", "5", csCenter, static_cast<float>(kTankMu));
    }
    const float mu = tank.GetPermeability();
    EXPECT_NEAR(tank.CalculateVolume(water, mu).Volume, still, 1e-3);
    {
      const TNavoWaveLoan<TNavoModelTank> loan(tank, &wave);
      EXPECT_NEAR(tank.CalculateVolume(aboveCargo, water, mu).Volume, k.Wavy, k.Tolerance);
      // A tank of no project keeps waves out of its volume below the waterline alone.
      EXPECT_NEAR(tank.CalculateVolume(water, mu).Volume, still, 1e-3);
    }
    EXPECT_NEAR(tank.CalculateVolume(aboveCargo, water, mu).Volume, still, 1e-3);
    for (int32_t c = 0; c < tank.NumberOfCompartments(); ++c) EXPECT_FALSE(tank.Compartment(c)->Surface().UseWave());
  }
}

}  // namespace
}  // namespace navo

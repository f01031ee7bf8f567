// Tanks, tank connections, openings and hoppers in a wave: the hydrostatics object lends
// them its wave for each use and takes it back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hydrostatic_wave_source.h"
#include "model_hydrostatics/box_tank.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

using hulls::Settings;

// Barge 40 × 8 × 5 at draft 2 in a wave of length 40 and height 1 with its crest
// amidships: the level along the hull is 2 + 0.5 cos(2π (x - 20) / 40).
constexpr double L = 40, B = 8, T = 2, H = 1;
constexpr double kPi = std::numbers::pi;

// ∫ of the wave-shifted water depth over X0..X1 times the width: the volume of a full
// height box tank below the wavy waterline.
double WaveVolume(double X0, double X1, double Width) {
  const double k = 2 * kPi / L;
  return Width * (T * (X1 - X0) + H / 2 / k * (std::sin(k * (X1 - 20)) - std::sin(k * (X0 - 20))));
}

void SetWave(TNavoHydrostaticCalc& Calc, bool Enabled) {
  Calc.Wavesettings().FEnabled = Enabled;
  Calc.Wavesettings().FWaveTopLocation = 20;
  Calc.Wavesettings().FWaveLength = static_cast<float>(L);
  Calc.Wavesettings().FWaveHeight = static_cast<float>(H);
}

const T3DPlane kWaterline{0, 0, 1, static_cast<float>(-T)};

TEST(HydrostaticsTankWaves, TankVolumeFollowsTheWaveAndTheHooksAreTakenBack) {
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 40);
  const double hullVolume = L * B * T;  // ∫ of the cosine over a full wave is 0
  const double still = 10 * B * T, wavy = WaveVolume(15, 25, B);
  ASSERT_NEAR(wavy, 196.0127, 1e-4);  // 8 (20 + (20 / π) sin(π / 4))
  struct TCase {
    const char* Name;
    bool Damaged, IncludeIntact, Wave;
    double TankVolume;
  };
  const TCase cases[] = {
      {"damaged tank in the wave", true, false, true, wavy},
      {"damaged tank in still water", true, false, false, still},
      {"intact tank, waves kept out of intact tanks", false, false, true, still},
      {"intact tank, waves let into intact tanks", false, true, true, wavy},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TNavoHydrostaticSettings settings = Settings(L, B);
    settings.IncludeWavesInNonBouyantTanks = k.IncludeIntact;
    TBoxTank tank(15, 25, -B / 2, B / 2, 0, 5);
    const TNavoModelTanks none, tanks = {&tank};
    TNavoHydrostaticCalc calc(hull, settings);
    SetWave(calc, k.Wave);
    calc.CalculateVolume(kWaterline, k.Damaged ? &none : &tanks, k.Damaged ? &tanks : nullptr);
    EXPECT_NEAR(calc.Data().MouldedVolume, hullVolume - k.TankVolume, 2e-3);
    EXPECT_FALSE(tank.UseWave());
    // The next computation without a wave is the still-water one.
    SetWave(calc, false);
    calc.CalculateVolume(kWaterline, k.Damaged ? &none : &tanks, k.Damaged ? &tanks : nullptr);
    EXPECT_NEAR(calc.Data().MouldedVolume, hullVolume - still, 1e-3);
  }
}

TEST(HydrostaticsTankWaves, OpeningsAndConnectionsUnderTheCrestAreSubmerged) {
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 40);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  // 0.3 above the still waterline: under the crest (+0.5) amidships, dry at the ends (-0.5).
  struct TCase {
    const char* Name;
    float X;
    bool Wave;
    bool Floods;
  };
  const TCase cases[] = {
      {"amidships in the wave", 20, true, true},
      {"amidships in still water", 20, false, false},
      {"at the trough in the wave", 0, true, false},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TBoxTank damaged(35, 40, -B / 2, B / 2, 0, 5), byOpening(15, 25, -B / 2, B / 2, 0, 5),
        byConnection(5, 10, -B / 2, B / 2, 0, 5);
    TNavoTankConnection opening;
    opening.Location = {{k.X, 1, static_cast<float>(T + 0.3)}, true, ctDownFlooding};
    opening.ConnectsTank = &byOpening;
    TNavoTankConnection& pipe = damaged.Connect(&byConnection, {k.X, 0, static_cast<float>(T + 0.3)}, false);
    const TNavoConnectionList openings = {&opening};
    const TNavoModelTanks none, damage = {&damaged};
    TNavoHydrostaticCalc calc(hull, settings);
    SetWave(calc, k.Wave);
    TNavoConnectionList reported;
    calc.CalculateVolume(kWaterline, &none, &damage, &openings, &reported);
    const double lost = calc.Wavesettings().UseWave() ? WaveVolume(35, 40, B) : 5 * B * T;
    const double flooded = k.Floods ? (k.Wave ? WaveVolume(15, 25, B) + WaveVolume(5, 10, B) : 0) : 0;
    EXPECT_NEAR(calc.Data().MouldedVolume, L * B * T - lost - flooded, 2e-3);
    ASSERT_EQ(reported.size(), k.Floods ? 1u : 0u);
    if (k.Floods) {
      EXPECT_EQ(reported.front(), &pipe);
    }
    EXPECT_FALSE(byOpening.UseWave());
    EXPECT_FALSE(damaged.UseWave());
  }
}

TEST(HydrostaticsTankWaves, HopperOpeningUnderTheCrestLetsTheWaveIn) {
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 40);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TBoxTank tank(15, 25, -B / 2, B / 2, 0, 5);
  // In still water the opening at the end (2.2) is the lower one and dry; in the wave the
  // one amidships (2.3, under the crest) is lower and under water.
  const T3DCoordinate end{1, 0, 2.2f}, middle{20, 0, 2.3f};
  for (bool wave : {true, false}) {
    SCOPED_TRACE(wave);
    TNavoHopperRecord hopper;
    hopper.Tank = &tank;
    hopper.Openings = {end, middle};
    hopper.NOpenings = 2;
    TNavoHopperData hoppers = {hopper};
    TNavoHydrostaticCalc calc(hull, settings);
    SetWave(calc, wave);
    const TNavoModelTanks none;
    calc.CalculateVolume(kWaterline, &none, nullptr, nullptr, nullptr, &hoppers);
    EXPECT_EQ(hoppers[0].LowestOpening, wave ? middle : end);
    EXPECT_NEAR(calc.Data().WaterInflow, wave ? WaveVolume(15, 25, B) : 0.0, 2e-3);
    EXPECT_FALSE(tank.UseWave());
  }
}

TEST(HydrostaticsTankWaves, TheWaveIsTakenBackWhenATankFails) {
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  TNavoHydrostaticSettings settings = Settings(L, B);
  settings.IncludeWavesInNonBouyantTanks = true;
  TBoxTank tank(15, 25, -B / 2, B / 2, 0, 5);
  tank.ThrowWhenComputing = true;
  const TNavoModelTanks tanks = {&tank};
  TNavoHydrostaticCalc calc(hull, settings);
  SetWave(calc, true);
  EXPECT_THROW(calc.CalculateVolume(kWaterline, &tanks, nullptr), std::runtime_error);
  EXPECT_FALSE(tank.UseWave());
  EXPECT_THROW(calc.CalculateVolume(kWaterline, nullptr, &tanks), std::runtime_error);
  EXPECT_FALSE(tank.UseWave());
}

TEST(HydrostaticsTankWaves, ConnectionDistanceFollowsTheGivenWave) {
  TNavoHydrostaticSettings settings = Settings(L, B);
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  TNavoHydrostaticCalc calc(hull, settings);
  SetWave(calc, true);
  TNavoTankConnection point;
  // Symmetric, at the crest: the shift is -0.5 along the normal on both sides.
  point.Location = {{20, 3, 2.3f}, true, ctWeatherTight};
  const T3DPlane heeled{0, 0.6f, 0.8f, -1.6f};
  const double still = std::min(0.6 * 3 + 0.8 * 2.3 - 1.6, -0.6 * 3 + 0.8 * 2.3 - 1.6);
  EXPECT_NEAR(point.DistanceToWlPlane(heeled), still, 1e-5);
  TNavoHydrostaticWaveSource wave(calc, {0, 0.6, 0.8});
  EXPECT_NEAR(point.DistanceToWlPlane(heeled, &wave), still - 0.5, 1e-5);
  EXPECT_NEAR(point.DistanceToWlPlane(heeled), still, 1e-5);
  // A wave that is not enabled moves nothing.
  SetWave(calc, false);
  EXPECT_NEAR(point.DistanceToWlPlane(heeled, &wave), still, 1e-5);
}

// Damage cases run on worker threads over the same model: each calculation tests a
// connection in its own wave, whatever another calculation does with it meanwhile.
TEST(HydrostaticsTankWaves, TwoThreadsTestOneConnectionEachInItsOwnWave) {
  const TNavoHydrostaticSettings settings = Settings(L, B);
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  TNavoHydrostaticCalc wavy(hull, settings), calm(hull, settings);
  SetWave(wavy, true);
  SetWave(calm, false);
  TNavoHydrostaticWaveSource wave(wavy, {0, 0, 1}), still(calm, {0, 0, 1});
  // 0.3 above the still water under the crest: 0.2 below the wave there.
  TNavoTankConnection shared;
  shared.Location = {{20, 0, static_cast<float>(T + 0.3)}, false, ctWeatherTight};
  const TNavoTankConnection& point = shared;
  int wrongInWave = 0, wrongInStill = 0;
  std::thread inWave([&] {
    for (int i = 0; i < 2000; ++i)
      if (!point.Submerged(kWaterline, &wave)) ++wrongInWave;
  });
  std::thread inStill([&] {
    for (int i = 0; i < 2000; ++i)
      if (point.Submerged(kWaterline, &still) || point.Submerged(kWaterline)) ++wrongInStill;
  });
  inWave.join();
  inStill.join();
  EXPECT_EQ(wrongInWave, 0);
  EXPECT_EQ(wrongInStill, 0);
}

}  // namespace
}  // namespace navo

// Real tanks in the hydrostatics: a hopper of box compartments floods through its
// openings on top of its cargo (the water inflow), non-buoyant tanks are taken off the
// buoyancy, and the cuts of a tank, its hole added back, come off a station's area at
// the tank's permeability.
#include <gtest/gtest.h>

#include "model/hydrostatics/hopper_record.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/intersection.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

constexpr double kBargeL = 40, kBargeB = 8, kDraft = 2;

TNavoHydrostaticSettings BargeSettings() {
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = static_cast<float>(kBargeL);
  settings.ProjectBeam = static_cast<float>(kBargeB);
  settings.ProjectMainframeLocation = static_cast<float>(kBargeL / 2);
  return settings;
}

// A port box of the hold 5..15 × 0..3 × 0.5..4.5 with permeability 0.9, and optionally a
// negative box 8..10 × 1..2 × 0.5..4.5 inside it.
std::unique_ptr<TNavoTank> Hold(bool WithHole) {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  AddPlainBox(*tank, "5", "15", "0", "3", "0.5", "4.5", csPort, 0.9f);
  if (WithHole) AddPlainBox(*tank, "8", "10", "1", "2", "0.5", "4.5", csPort, 0.9f)->SetSign(csNegative);
  return tank;
}

TEST(TankHydrostatics, HopperInflowOfARealTank) {
  const TNavoHydrostaticHull hull = BoxHull(kBargeL, kBargeB / 2, 5, 8);
  const TNavoHydrostaticSettings settings = BargeSettings();
  auto tank = Hold(false);
  // Per metre of water in the hold: 10 × 3 × 0.9.
  const double plan = 10 * 3 * 0.9;
  const T3DCoordinate dry{10, 1, 3}, wet{6, 2, 1.5f};
  const struct {
    const char* Name;
    TNavoCoordinateArray Openings;
    bool Damaged, Loaded;
    float Cargo;
    double Inflow;
  } cases[] = {
      {"dry openings", {dry}, false, false, 0, 0},
      {"a submerged opening", {dry, wet}, false, false, 0, plan * 1.5},
      {"damaged", {}, true, false, 0, plan * 1.5},
      {"cargo up to 1 m", {wet}, false, true, 1.0f, plan * 1.0},
      {"cargo above the water", {wet}, false, true, 2.5f, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TNavoHopperData hoppers(1);
    hoppers[0].Tank = tank.get();
    hoppers[0].Openings = k.Openings;
    hoppers[0].NOpenings = static_cast<int32_t>(k.Openings.size());
    hoppers[0].Damaged = k.Damaged;
    hoppers[0].Loaded = k.Loaded;
    hoppers[0].CargoLevel = {0, 0, 1, -k.Cargo};
    TNavoHydrostaticCalc calc(hull, settings);
    const TNavoModelTanks none;
    calc.CalculateVolume({0, 0, 1, static_cast<float>(-kDraft)}, &none, nullptr, nullptr, nullptr, &hoppers);
    EXPECT_NEAR(calc.Data().WaterInflow, k.Inflow, 1e-4);
    EXPECT_NEAR(calc.Data().MouldedVolume, kBargeL * kBargeB * kDraft - k.Inflow, 1e-3);
  }
}

TEST(TankHydrostatics, NonBuoyantTanksComeOffTheBuoyancy) {
  const TNavoHydrostaticHull hull = BoxHull(kBargeL, kBargeB / 2, 5, 8);
  const TNavoHydrostaticSettings settings = BargeSettings();
  auto tank = Hold(true);
  TNavoHydrostaticCalc calc(hull, settings);
  const TNavoModelTanks tanks = {tank.get()};
  calc.CalculateVolume({0, 0, 1, static_cast<float>(-kDraft)}, &tanks, nullptr);
  // The hold below the water, less its hole: 0.9 × 1.5 × (10 × 3 − 2 × 1).
  const double taken = 0.9 * 1.5 * (30 - 2);
  EXPECT_NEAR(calc.Data().MouldedVolume, kBargeL * kBargeB * kDraft - taken, 1e-3);
}

TEST(TankHydrostatics, StationAreaLosesTheTankCutAndGainsItsHole) {
  auto tank = Hold(true);
  const TNavoModelTanks tanks = {tank.get()};
  const T3DPlane water{0, 0, 1, static_cast<float>(-kDraft)};
  const struct {
    float X;
    double Area, Y;
  } cases[] = {{6, 3 * 1.5, 1.5}, {9, (3 - 1) * 1.5, 1.5}, {20, 0, 0}};  // the hole is centred in y
  for (const auto& k : cases) {
    SCOPED_TRACE(k.X);
    const TPolygonMoments m = TankSectionMoments(tanks, {1, 0, 0, -k.X}, water, fiStation, nullptr);
    // Only the permeable part of the cut is lost, as of the volume.
    EXPECT_NEAR(std::fabs(m.A), 0.9 * k.Area, 1e-5);
    // The cut lies between the bottom 0.5 and the water 2: its centre at z = 1.25.
    if (k.Area > 0) {
      EXPECT_NEAR(std::fabs(m.Su / m.A), k.Y, 1e-5);
      EXPECT_NEAR(m.Sv / m.A, 1.25, 1e-5);
    }
  }
}

}  // namespace
}  // namespace navo

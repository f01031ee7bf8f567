// A wave lent to a tank of the model reaches its volume below the waterline alone only
// when the project lets waves into tanks.
#include <gtest/gtest.h>

#include <string>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hydrostatic_wave_source.h"
#include "model/model_fixture.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

TEST(ShipTankWaves, TheProjectLetsTheLentWaveIntoTheVolumeBelowTheWaterline) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTank* tank = ship.TankList().AddNewTank();
  // Ten boxes of 1 m from x 10 to 20, 8 wide, from z 1 up.
  for (int x = 10; x < 20; ++x)
    tanktest::AddPlainBox(*tank, std::to_string(x).c_str(), std::to_string(x + 1).c_str(), "0", "4", "1", "5",
                          csCenter, 0.98f);
  TNavoHydrostaticHull hull;
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 100.0f;
  TNavoHydrostaticCalc calc(hull, settings);
  calc.Wavesettings().FEnabled = true;
  calc.Wavesettings().FWaveTopLocation = 50.0f;
  calc.Wavesettings().FWaveLength = 100.0f;
  calc.Wavesettings().FWaveHeight = 1.0f;
  TNavoHydrostaticWaveSource wave(calc, {0, 0, 1});
  const T3DPlane water{0, 0, 1, -3};
  // 0.98 × 8 × ∫ (2 + 0.5 cos 2π (x − 50) / 100) dx over 10..20, and the still depth 2.
  const double wavy = 134.136, still = 156.8;
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    ship.ProjectSettings().FIncludeWavesInNonBouyantTanks = allowed;
    const TNavoWaveLoan<TNavoModelTank> loan(*tank, &wave);
    EXPECT_NEAR(tank->CalculateVolume(water, tank->GetPermeability()).Volume, allowed ? wavy : still, 0.015);
  }
  EXPECT_NEAR(tank->CalculateVolume(water, tank->GetPermeability()).Volume, still, 1e-3);
}

}  // namespace
}  // namespace navo

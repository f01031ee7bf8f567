/*
 * Builds the box barge as a ship, adds box tanks to it and hands out one hydrostatics calculation,
 * made on first request and kept until the next tank is added.
 */
#include "damage/damaged_barge.h"

#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

TDamagedBarge::TDamagedBarge() {
  test::BuildCreasedBoxBarge(Ship, kL, kB, kD);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(kRho);
  Ship.Loading().HydrostaticsChanged();
}

TNavoTank& TDamagedBarge::AddTank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Mu) {
  TNavoTank& tank = *Ship.TankList().AddNewTank();
  const auto text = [](float V) { return std::to_string(V); };
  const bool centre = Y0 < 0.0f && Y1 > 0.0f;
  const bool starboard = Y1 <= 0.0f;
  // Distances off the centre line: starboard -10..-6 becomes 6..10. Across the centre line only Y1
  // sets the breadth, -6..6 giving 0..6, so Y0 has to mirror it.
  const float inside = centre ? 0.0f : starboard ? -Y1 : Y0, outside = starboard ? -Y0 : Y1;
  tanktest::AddPlainBox(tank, text(X0).c_str(), text(X1).c_str(), text(inside).c_str(), text(outside).c_str(),
                        text(Z0).c_str(), text(Z1).c_str(),
                        centre      ? csCenter
                        : starboard ? csStarboard
                                    : csPort,
                        Mu);
  tank.SetDamagePermeability(Mu);
  tank.SetDescription("Tank " + std::to_string(Ship.TankList().NumberOfTanks()));
  Ship.Loading().HydrostaticsChanged();
  // Destroys the calculation made before this tank; a reference from an earlier Hydrostatics()
  // call dangles from here on.
  FCalc.reset();
  return tank;
}

TNavoHydrostaticCalc& TDamagedBarge::Hydrostatics() {
  if (!FCalc) {
    Ship.Loading().RefreshHydrostatics();
    FCalc =
        std::make_unique<TNavoHydrostaticCalc>(Ship.Loading().HydrostaticHull(), Ship.Loading().HydrostaticSettings());
  }
  return *FCalc;
}

}  // namespace navo::test

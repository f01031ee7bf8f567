// The creased box barge L 100 × B 20 × D 10 in water of 1.025 as a real ship with box
// tanks, seen by the damage stability through the ship's own host, and a hydrostatics
// calculation on its hull for the damaged solves.
#pragma once

#include <memory>
#include <string>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "ship/ship.h"
#include "ship/ship_damage_host.h"
#include "tanks/tank.h"

namespace navo::test {

constexpr float kL = 100, kB = 20, kD = 10, kRho = 1.025f;

class TDamagedBarge {
 public:
  TDamagedBarge();
  // A box tank x0..x1 × y0..y1 × z0..z1 (port when Y0 >= 0, starboard when Y1 <= 0,
  // across the centre line otherwise) with permeability and damage permeability Mu.
  TNavoTank& AddTank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Mu = 0.95f);
  // The wing tanks x 40–60 outside the longitudinal bulkheads at y ±6.
  TNavoTank& PortWing() { return AddTank(40, 60, 6, 10, 0, 10); }
  TNavoTank& StarboardWing() { return AddTank(40, 60, -10, -6, 0, 10); }
  // A calculation on the hull as it is now (after the tanks were added).
  TNavoHydrostaticCalc& Hydrostatics();

  TNavoShip Ship;
  TNavoShipDamageHost Host{Ship};

 private:
  std::unique_ptr<TNavoHydrostaticCalc> FCalc;
};

}  // namespace navo::test

// The hull floating at a given heel, displacement and fixed trim: the equilibrium, its
// hydrostatics at the official draught with the sectional areas, and the upright
// sectional areas at the same displacement to compare. Nothing here shows anything or
// changes the model.
#pragma once

#include <memory>
#include <vector>

#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

class TNavoShip;

// The heel a typed angle is calculated at: within 0.1 of ±90 it is ±90.1 (at or beyond
// 90) or ±89.9 (short of it); a heel that is not finite is 0.
float InclinedCalculationAngle(float Angle);

class TNavoInclinedHydrostatics {
 public:
  // The hull, settings, project wave and non-buoyant tanks of Ship, taken now.
  explicit TNavoInclinedHydrostatics(TNavoShip& Ship);
  ~TNavoInclinedHydrostatics();

  // The displacement upright at the project draught without trim.
  float DesignDisplacement() const { return FDesignDisplacement; }
  // Balances at the heel (InclinedCalculationAngle), Displacement and Trim; when found,
  // calculates at the official draught. False when no equilibrium was found.
  bool Update(float Heel, float Displacement, float Trim);
  bool Found() const { return FFound; }
  TNavoHydrostaticCalc& Calc() { return *FCalc; }
  const TNavoHydrostaticCalc& Calc() const { return *FCalc; }
  // The equilibrium's waterline plane; all zero when none was found.
  const T3DPlane& EquilibriumPlane() const { return FPlane; }
  // The upright sectional-area curve at Displacement and Trim; empty when the hull does
  // not float there. The calculation's own state is kept.
  std::vector<T2DCoordinate> UprightSAC(float Displacement, float Trim) const;

 private:
  TNavoHydrostaticHull FHull;
  TNavoHydrostaticSettings FSettings;
  TNavoModelTanks FNonBuoyant;
  std::unique_ptr<TNavoHydrostaticCalc> FCalc;
  float FDesignDisplacement = 0;
  bool FFound = false;
  T3DPlane FPlane{0, 0, 0, 0};
};

}  // namespace navo

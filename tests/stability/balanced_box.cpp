/*
 * Balances a box hull at each heel angle in turn, with a new calculation per angle but the same
 * displacement and centre of gravity.
 */
#include "balanced_box.h"

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo::test {

std::vector<TBalancedPosition> BalancedBox(double L, double B, double D, double T, double KG, int Step, int Last) {
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  const float displacement = static_cast<float>(settings.ProjectWaterRelativeDensity * L * B * T);
  const T3DCoordinate cg{static_cast<float>(L / 2), 0.0f, static_cast<float>(KG)};
  std::vector<TBalancedPosition> positions;
  // Step must be positive for the loop to end; Step 20 with Last 50 gives 0, 20 and 40.
  for (int a = 0; a <= Last; a += Step) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(static_cast<float>(a));
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    // One failure drops the positions already gathered, so a partial list is never returned.
    if (!calc.Balance(displacement, cg, true, true, heelTo, out)) return {};
    positions.push_back({out.Angle, out.GZ, out.KNSinPhi, out.WaterlinePlane});
  }
  return positions;
}

}  // namespace navo::test

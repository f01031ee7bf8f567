/*
 * Turns a speed in knots into resistance, power, thrust and efficiencies. ConvertedSpeed feeds the
 * friction and Froude formulas, TotalResistance feeds Pe, Pe feeds Thrust, Thrust loads the
 * propeller in OpenWaterEfficiency, and Pd divides Pe by the product of the efficiencies. A
 * derived method alters this chain by overriding virtual parts such as the residual, wake or
 * thrust deduction. Results are not cached, so the speed and the shared inputs must be set before
 * a getter is called.
 */
#include "stability/resistance/resistance_base.h"

#include <cmath>
#include <numbers>

namespace navo {

void TNavoResistanceBase::Clear() {
  FSpeed = 0.0;
  FCompare = true;
  FCorrectionFactor_Pe = 1.0f;
}

void TNavoResistanceBase::SetCorrectionFactor_Pe(float Value) {
  // This runs before the rule, so NaN, 0 and negative factors become 1 instead of being refused.
  if (!std::isfinite(Value) || !(Value > 0.0f)) Value = 1.0f;
  RefuseUnlessAccepted(kPeCorrectionFactorRule, Value);
  FCorrectionFactor_Pe = Value;
}

double TNavoResistanceBase::TotalResistance() const {
  if (!ValidSpeed()) return 0.0;
  const double total = FrictionalResistance() + ResidualResistance();
  return std::isfinite(total) ? total : 0.0;
}

double TNavoResistanceBase::ConvertedSpeed() const {
  // 10 knots give 5.144 m/s.
  const double v = FSpeed * 1852.0 / 3600.0;
  return std::isfinite(v) ? v : 0.0;
}

double TNavoResistanceBase::DynamicPressure() const {
  const double v = ConvertedSpeed();
  return 0.5 * FInput.WaterDensity() * v * v;
}

double TNavoResistanceBase::FrictionCoeff() const {
  // Always on the waterline length, also for methods whose Froude length differs.
  const double rn = GuardedRatio(ConvertedSpeed() * FInput.Metres(FInput.FLwl), FInput.WaterViscosity());
  if (!(rn > 0.0)) return 0.0;
  // A Reynolds number of 1e8 gives d = 6 and a coefficient of 0.00208; at exactly 100, d is 0 and
  // GuardedRatio returns 0.
  const double d = std::log10(rn) - 2.0;
  return GuardedRatio(0.075, d * d);
}

double TNavoResistanceBase::FrictionalResistance() const {
  return DynamicPressure() * FInput.SquareMetres(FInput.FWettedSurface) * FrictionCoeff();
}

double TNavoResistanceBase::FroudeLength() const { return FInput.Metres(FInput.FLwl); }

double TNavoResistanceBase::FroudeNumber() const {
  const double length = FroudeLength();
  // The small floor instead of 0 lets a method divide by the Froude number.
  if (!(length > 0.0)) return 1e-6;
  const double fn = ConvertedSpeed() / std::sqrt(9.81 * length);
  return std::isfinite(fn) && fn > 1e-6 ? fn : 1e-6;
}

double TNavoResistanceBase::HullEfficiency() const {
  return GuardedRatio(1.0 - ThrustDeductionFactor(), 1.0 - WakeFactor());
}

double TNavoResistanceBase::RotationalEfficiency() const {
  const double cp = FInput.Cplwl(), lcb = FInput.LCB_app();
  // Several propellers use the pitch ratio, one or none the blade area ratio.
  if (FInput.FNProps > 1) return 0.9737 + 0.111 * (cp - 0.0225 * lcb) - 0.06325 * FInput.FP_D;
  return 0.9922 - 0.05908 * FInput.FAeA0 + 0.07424 * (cp - 0.0225 * lcb);
}

double TNavoResistanceBase::Pe() const {
  // The correction factor enters here, so Thrust and Pd carry it too, while TotalResistance does
  // not.
  const double pe = ConvertedSpeed() * TotalResistance() * FCorrectionFactor_Pe;
  return std::isfinite(pe) ? pe : 0.0;
}

double TNavoResistanceBase::Thrust() const {
  const double v = ConvertedSpeed();
  if (FInput.FNProps <= 0 || v < 1e-10) return 0.0;
  // 500 kW at 5 m/s is 100 kN; with two propellers and a deduction of 0.1 each delivers 100 / 1.8
  // = 55.6 kN.
  return GuardedRatio(Pe() / v, (1.0 - ThrustDeductionFactor()) * FInput.FNProps);
}

double TNavoResistanceBase::OpenWaterEfficiency() const {
  const double va = ConvertedSpeed() * (1.0 - WakeFactor());
  const double d = FInput.Metres(FInput.FPropDiam);
  double ct = 0.0;
  if (va > 1e-10 && d > 1e-10)
    ct = GuardedRatio(Thrust(), 0.5 * FInput.WaterDensity() * va * va * std::numbers::pi * d * d / 4.0);
  // A thrust loading below -1 has no root; such a propeller is taken as unloaded.
  if (!(ct > -1.0)) ct = 0.0;
  // An unloaded propeller (ct = 0) gives 0.825, a loading of 3 gives 0.492.
  return 2.0 / (1.0 + std::sqrt(1.0 + ct)) - 0.175;
}

double TNavoResistanceBase::Pd() const {
  const double etaD = RotationalEfficiency() * HullEfficiency() * OpenWaterEfficiency();
  if (!(etaD > 1e-10)) return 0.0;
  return GuardedRatio(Pe(), etaD);
}

}  // namespace navo

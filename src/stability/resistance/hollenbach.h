// Resistance after Hollenbach's regression of the mean residual resistance, with
// separate coefficient sets for single-screw and twin-screw ships; total = ITTC-1957
// friction + residual, within a Froude number range set by the block coefficient. The
// wake fraction is the Holtrop and Mennen one without stern shape and bulb; thrust
// deduction and relative rotative efficiency are the regression's constants.
#pragma once

#include "stability/resistance/resistance_base.h"

namespace navo {

class TNavoResistanceHollenBach : public TNavoResistanceBase {
 public:
  using TNavoResistanceBase::TNavoResistanceBase;

  std::string Description() const override;
  double FroudeLength() const override;
  double ResidualResistance() const override;
  double RotationalEfficiency() const override;
  double ThrustDeductionFactor() const override;
  double WakeFactor() const override;
  bool ValidSpeed() const override;

  bool TwinScrew() const { return Input().FNProps > 1; }
  double MaximumFroudeNumber() const;
  double CriticalFroudeNumber() const;
};

}  // namespace navo

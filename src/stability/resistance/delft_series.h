// Upright calm-water resistance after the 1998 regression of the Delft systematic yacht
// hull series: ITTC-1957 friction on the waterline length plus a residual resistance from
// a polynomial in the form parameters whose nine coefficients depend on the Froude
// number (on the waterline length, as the regression was fitted).
#pragma once

#include "stability/resistance/resistance_base.h"

namespace navo {

class TNavoResistanceDelftSeries98 : public TNavoResistanceBase {
 public:
  using TNavoResistanceBase::TNavoResistanceBase;

  std::string Description() const override;
  double ResidualResistance() const override;
  bool ValidSpeed() const override;
  std::string Note() const override;

  // Row (0 .. 8) of the coefficient table at Fn, for Fn from 0.10; above 0.60 the 0.60
  // column.
  static double InterpolateCoefficient(int Row, double Fn);
  // The residual at Fn from 0.10 upwards.
  double ResidualAt(double Fn) const;
};

}  // namespace navo

// Resistance after van Oortmerssen's regression for small ships: ITTC-1957 friction plus
// a residual resistance per unit displacement of four exponentially damped terms in the
// Froude number, whose coefficients are polynomials in the form parameters. Every speed
// is valid: the damping makes the terms vanish at low speed.
#pragma once

#include "stability/resistance/resistance_base.h"

namespace navo {

class TNavoResistanceOortmerssen : public TNavoResistanceBase {
 public:
  using TNavoResistanceBase::TNavoResistanceBase;

  std::string Description() const override;
  double ResidualResistance() const override;

  // d1 .. d4 of the hull (Row 0 .. 3).
  double Coefficient(int Row) const;
};

}  // namespace navo

// Resistance after the KAPER regression, which works in imperial units: ITTC-1957
// friction plus a residual resistance from a displacement-speed term and two hull-shape
// terms, multiplied by factors read from tables of prismatic coefficient, speed-length
// ratio, displacement-length ratio and transom immersion. Every lookup stays inside its
// table: beyond an edge the edge value holds.
#pragma once

#include "stability/resistance/resistance_base.h"

namespace navo {

class TNavoResistanceKaper : public TNavoResistanceBase {
 public:
  using TNavoResistanceBase::TNavoResistanceBase;

  std::string Description() const override;
  double ResidualResistance() const override;
  // Speed-length ratio up to 1.4 (plus 0.01 kn), for a hull whose prismatic coefficient
  // the tables hold.
  bool ValidSpeed() const override;
  std::string Note() const override;

  double At_Ax() const;
  double SpeedLengthRatio() const;
  // Whether the residual tables hold a row for the hull's prismatic coefficient.
  bool PrismaticInTables() const;

  // The table factors at the current speed, for checking.
  double PrismaticFactor() const;
  double TransomFactor() const;
  double SpeedFactor() const;
};

}  // namespace navo

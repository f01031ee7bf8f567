// Resistance and propulsion factors after the statistical method of Holtrop and Mennen:
// viscous resistance with a form factor, appendages, bow thrusters, bulb, immersed
// transom, wave resistance and the model-ship correlation allowance, with the wake
// fraction and thrust deduction of the same method. The form factor and the wave
// resistance's decay term are the later (1984) forms; the 1982 forms can be put in by a
// derived class.
#pragma once

#include "stability/resistance/resistance_base.h"

namespace navo {

// Pieces of the method that the Hollenbach method reuses.
namespace holtrop {

// Cstern of a stern type: -25, -10, 0, 10.
double SternShapeParameter(int32_t SternType);
// 1 + k1 with c14 = 1 + 0.011 Cstern; 0 for a hull without length, volume or run, or
// with Cp of 1 or more.
double FormFactor(const TNavoSharedInputData& Input, double Cstern);
// The correlation allowance CA with B (m) in the bulb coefficient and the guard.
double CorrelationAllowance(const TNavoSharedInputData& Input, double B, double ABT, double hB);
// c3 and c2 of the bulb with breadth B (m).
double BulbC3(const TNavoSharedInputData& Input, double B, double ABT, double hB);
// The wake fraction at friction coefficient Cf (single or twin screw by NProps).
double WakeFraction(const TNavoSharedInputData& Input, double K1, double Cf, double Cstern, double ABT, double hB);

}  // namespace holtrop

class TNavoResistanceHoltropMennen : public TNavoResistanceBase {
 public:
  using TNavoResistanceBase::TNavoResistanceBase;

  double AppendageResistance() const override;
  double CorrelationResistance() const override;
  std::string Description() const override;
  double ResidualResistance() const override { return 0.0; }
  double ThrustDeductionFactor() const override;
  double TotalResistance() const override;
  double ViscousResistance() const override;
  double WakeFactor() const override;
  double WaveResistance() const override;
  // No values where the estimated entrance angle lies outside its formula's range: the
  // wave resistance would grow without bound there.
  bool ValidSpeed() const override;
  std::string Note() const override;

  virtual double K1() const;  // 1 + k1
  double AppendageK2() const;
  double SternShapeParameter() const;
  double BulbResistance() const;
  double BowThrusterResistance() const;
  double TransomResistance() const;

  // Intermediate values, shown for checking against published examples.
  double BulbHeight() const;  // hB, m
  double C1() const;
  double C2() const;
  double C3() const;
  double C5() const;
  double M1() const;
  double Lambda() const;
  double CorrelationAllowance() const;

 protected:
  // The factor of cos(λ Fn⁻²) in the wave resistance's exponent.
  virtual double M4(double Fn) const;
  double C15() const;

 private:
  double BulbArea() const;
  double WaveTerm(double Fn, bool LowSpeed) const;
};

}  // namespace navo

// The common ground of the resistance methods: the speed a method evaluates at, its
// comparison flag and power factor, and the formulas every method shares (the ITTC-1957
// friction line, the Froude number, effective and delivered power, thrust, hull and
// default relative rotative efficiency). Every getter evaluates afresh at Speed().
// Resistances are in kN, powers in kW, speeds in knots.
#pragma once

#include <string>
#include <vector>

#include "stability/resistance/resistance_inputs.h"

namespace navo {

class TNavoResistanceBase {
 public:
  explicit TNavoResistanceBase(const TNavoSharedInputData& Input) : FInput(Input) {}
  virtual ~TNavoResistanceBase() = default;
  TNavoResistanceBase(const TNavoResistanceBase&) = delete;
  TNavoResistanceBase& operator=(const TNavoResistanceBase&) = delete;

  virtual double AppendageResistance() const { return 0.0; }
  virtual double CorrelationResistance() const { return 0.0; }
  virtual std::string Description() const { return {}; }
  virtual double FrictionCoeff() const;
  virtual double FrictionalResistance() const;
  virtual double FroudeLength() const;  // m
  virtual double HullEfficiency() const;
  virtual double ResidualResistance() const { return 0.0; }
  virtual double RotationalEfficiency() const;
  virtual double ThrustDeductionFactor() const { return 0.0; }
  // Friction plus residual at a valid speed, 0 otherwise or where the sum is no number.
  virtual double TotalResistance() const;
  virtual double ViscousResistance() const { return 0.0; }
  virtual double WakeFactor() const { return 0.0; }
  virtual double WaveResistance() const { return 0.0; }
  virtual bool ValidSpeed() const { return true; }
  // Why the method gives no values for this hull, or empty when it does.
  virtual std::string Note() const { return {}; }

  virtual void Clear();

  double Speed() const { return FSpeed; }
  void SetSpeed(double Value) { FSpeed = Value; }
  bool Compare() const { return FCompare; }
  void SetCompare(bool Value) { FCompare = Value; }
  float CorrectionFactor_Pe() const { return FCorrectionFactor_Pe; }
  // A factor that is not finite or not above 0 is taken as 1; one beyond
  // kPeCorrectionFactorRule is refused (TNavoRefusedValueError), the factor unchanged.
  void SetCorrectionFactor_Pe(float Value);

  double ConvertedSpeed() const;  // m/s
  double FroudeNumber() const;
  double Pe() const;      // kW
  double Thrust() const;  // kN per propeller
  double Pd() const;      // kW
  double OpenWaterEfficiency() const;

  const TNavoSharedInputData& Input() const { return FInput; }

 protected:
  // 0.5 ρ v² in kN/m² per unit coefficient and area.
  double DynamicPressure() const;

 private:
  const TNavoSharedInputData& FInput;
  double FSpeed = 0.0;
  bool FCompare = true;
  float FCorrectionFactor_Pe = 1.0f;
};

}  // namespace navo

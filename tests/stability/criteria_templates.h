// The criteria of the stability tests made from code, as a regulation set makes them:
// areas 0–30°, 0–40°, 30–40° and 0–30° graded by the angle of maximum GZ, the maximum
// GZ from 30°, the angle of maximum GZ and the initial GM; and an input made ready for
// one criterion at a time, with its vanishing and downflooding angles.
#pragma once

#include <memory>

#include "stability/area_criteria.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability_fixture.h"

namespace navo::test {

inline std::unique_ptr<TNavoAreaUnderGZCurve> AreaCriterionOf(float From, float To, bool Flooding, float Required) {
  auto c = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  c->LowerIntegrationAngle().UserDefinedValue = From;
  c->UpperIntegrationAngle().UserDefinedValue = To;
  c->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  c->UpperIntegrationAngle().UseDownFloodingAngle = Flooding;
  c->SetRequiredAreaLowerAngle(Required);
  return c;
}
inline std::unique_ptr<TNavoAreaUnderGZCurve> A30() { return AreaCriterionOf(0, 30, false, 0.055f); }
inline std::unique_ptr<TNavoAreaUnderGZCurve> A40() { return AreaCriterionOf(0, 40, true, 0.09f); }
inline std::unique_ptr<TNavoAreaUnderGZCurve> A3040() { return AreaCriterionOf(30, 40, true, 0.03f); }
// Required area Low at a maximum at or below LowAngle, 0.055 at or above 30°.
inline std::unique_ptr<TNavoAreaUnderGZCurve> A30M(float LowAngle, float Low) {
  auto c = AreaCriterionOf(0, 30, false, Low);
  c->UpperIntegrationAngle().UseMaxGZAngle = true;
  c->SetConstantRequiredValue(false);
  c->SetLowerLimit(LowAngle);
  c->SetUpperLimit(30);
  c->SetRequiredAreaUpperAngle(0.055f);
  return c;
}
inline std::unique_ptr<TNavoValueOfMaxGZ> GZ30() {
  auto c = std::make_unique<TNavoValueOfMaxGZ>(nullptr);
  c->Angle1 = 30;
  c->Angle2 = 90;
  c->Constant1 = 0.2f;
  return c;
}
inline std::unique_ptr<TNavoAngleOfMaxGZ> AMGZ(float Required) {
  auto c = std::make_unique<TNavoAngleOfMaxGZ>(nullptr);
  c->Requiredvalue = Required;
  c->CompareType = ctGreaterOrEqual;
  return c;
}
inline std::unique_ptr<TNavoValueOfGMtAt> GMAtLeast(float Required) {
  auto c = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  c->SetRequiredGM(Required);
  return c;
}

// The input with its curve, vanishing angle and a downflooding angle (the table's end
// when Flooding is 0).
inline TNavoCriteriaInput Prepared(TNavoCriteriaInput Input, float Flooding = 0.0f) {
  Input.GZCurve = BuildGZCurve(Input);
  Input.VanishingStabAngle = CalculateVanishingAngle(Input);
  Input.DownfloodingAngle = Flooding > 0.0f ? Flooding : (Input.Data.empty() ? 0.0f : Input.Data.back().Angle);
  Input.Displacement = 1000.0f;
  return Input;
}

// a·sin 2φ + b·sin 4φ and its area from 0 to φ.
inline double SinesGZ(double Phi, double A, double B) { return A * std::sin(2 * Phi) + B * std::sin(4 * Phi); }
inline double SinesArea(double Phi, double A, double B) {
  return A * (1 - std::cos(2 * Phi)) / 2 + B * (1 - std::cos(4 * Phi)) / 4;
}
// The a of a·sin 2φ + b·sin 4φ whose maximum lies at PeakDegrees.
inline double SinesAForPeak(double PeakDegrees, double B) {
  const double x = std::cos(2 * PeakDegrees * kRad);
  return -2 * B * (2 * x * x - 1) / x;
}

}  // namespace navo::test

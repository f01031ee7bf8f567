// One integration bound of an area criterion: the largest (lower bound) or smallest
// (upper bound) of the angles the user chose, among a fixed angle, the equilibrium heel,
// heeling-arm crossings, the vanishing, downflooding, first-peak and maximum-GZ angles.
#pragma once

#include "foundation/field_transfer.h"
#include "stability/criterion_base.h"

namespace navo {

// The choices of one bound: what Assign copies, and what Clear returns to.
struct TNavoAngleTypeSettings {
  bool UseUserDefinedAngle = false;
  float UserDefinedValue = 0.0f;
  bool UseEquilibriumAngle = false;
  bool UseFirstHeelingArmIntersection = false;
  bool UseSecondHeelingArmIntersection = false;
  bool UseDownFloodingAngle = false;
  bool UseVanishingStabilityAngle = false;
  bool UseFirstPeakInCurve = false;
  bool UseMaxGZAngle = false;
  bool UseMaxResidualGZAngle = false;
  bool AddConstantAngleToResult = false;
  float AddAngle = 0.0f;
  bool AddFirstHeelingArmIntToUserAngle = false;
};

class TNavoAngleType : public TNavoAngleTypeSettings {
 public:
  TNavoAngleType(TNavoAngleCalculationType CalcType, TNavoCriterionbase* Owner);

  void Clear();
  void Assign(const TNavoAngleType& Angle);
  // The bound for one input; Heelingarm and Cosinus are the owning criterion's heeling
  // arm and its cos power (0 and 0 without one).
  void Calculate(TNavoCriteriaInput& Inputdata, float Heelingarm, float Cosinus);
  // The bound's choices in its criterion's record; loading clears it first.
  void Transfer(TNavoFieldTransfer& t);

  // Writing false clears the results and the error; writing true does nothing.
  void SetCalculated(bool Value);
  float CalculatedAngle() const { return FCalculatedAngle; }
  bool Error() const { return FError; }
  TNavoCriterionbase* Owner() const { return FOwner; }
  TNavoAngleCalculationType CalculationType() const { return FCalculationType; }

  float FFirstHeelingArmIntersectionAngle = 0.0f;
  float FSecondHeelingArmIntersectionAngle = 0.0f;
  float FVanishingStabilityAngle = 0.0f;
  float FFirstPeakAngle = 0.0f;
  float FMaxGZAngle = 0.0f;
  float FMaxResidualGZAngle = 0.0f;

 private:
  void Offer(float Candidate);

  TNavoAngleCalculationType FCalculationType;
  TNavoCriterionbase* FOwner;
  float FCalculatedAngle = 0.0f;
  bool FError = false;
};

}  // namespace navo

/*
 * Picks one integration bound by passing each chosen angle through the same filter, which keeps
 * the largest or the smallest. Calculate clears the last results, sets a starting bound and hands
 * the candidates to Offer one after the other, so order matters where a step builds on the bound
 * so far. The single angles stay in fields of their own beside the result. A curve that the input
 * lacks is built here and left in the input for later use.
 */
#include "stability/angle_type.h"

#include "stability/criterion_fields.h"
#include "stability/gz_curve.h"

namespace navo {

TNavoAngleType::TNavoAngleType(TNavoAngleCalculationType CalcType, TNavoCriterionbase* Owner)
    : FCalculationType(CalcType), FOwner(Owner) {}

// The results stay: Clear and Assign touch only the choices.
void TNavoAngleType::Clear() { static_cast<TNavoAngleTypeSettings&>(*this) = TNavoAngleTypeSettings{}; }

void TNavoAngleType::Assign(const TNavoAngleType& Angle) {
  if (&Angle == this) return;
  static_cast<TNavoAngleTypeSettings&>(*this) = static_cast<const TNavoAngleTypeSettings&>(Angle);
}

void TNavoAngleType::SetCalculated(bool Value) {
  if (Value) return;
  FFirstHeelingArmIntersectionAngle = FSecondHeelingArmIntersectionAngle = 0.0f;
  FVanishingStabilityAngle = FFirstPeakAngle = FMaxGZAngle = FMaxResidualGZAngle = 0.0f;
  FCalculatedAngle = 0.0f;
  FError = false;
}

void TNavoAngleType::Offer(float Candidate) {
  // A NaN candidate fails both comparisons and leaves the bound as it was.
  if (FCalculationType == acGreater ? Candidate >= FCalculatedAngle : Candidate <= FCalculatedAngle)
    FCalculatedAngle = Candidate;
}

void TNavoAngleType::Calculate(TNavoCriteriaInput& Inputdata, float Heelingarm, float Cosinus) {
  SetCalculated(false);
  // The start value is also a limit: a lower bound cannot fall below 0, nor an upper one exceed
  // the last angle of the data. With data up to 60, choices of 40 and 70 give an upper bound of
  // 40, and 70 alone gives 60.
  if (FCalculationType == acGreater)
    FCalculatedAngle = 0.0f;
  else
    FCalculatedAngle = Inputdata.Data.empty() ? 180.0f : Inputdata.Data.back().Angle;
  if (Inputdata.GZCurve == nullptr) Inputdata.GZCurve = BuildGZCurve(Inputdata);
  TNavoSpline& spline = *Inputdata.GZCurve;

  int32_t count = 0;
  TNavo2DCoordinateArray crossings;
  auto findCrossings = [&]() {
    if (!HeelingArmIntersections(spline, count, crossings, 0.0f, 1.0f, Heelingarm, Cosinus, 0.0f, 0.0f))
      FError = true;
    return count > 0;
  };

  if (UseUserDefinedAngle) {
    // With the crossing added, a user angle of 10 and a first crossing at 6 offer 16; without a
    // crossing nothing is offered.
    if (!AddFirstHeelingArmIntToUserAngle)
      Offer(UserDefinedValue);
    else if (findCrossings())
      Offer(UserDefinedValue + crossings[0].X);
  }
  if (UseEquilibriumAngle) Offer(Inputdata.HeelingAngle);
  if (UseFirstHeelingArmIntersection || UseSecondHeelingArmIntersection) {
    findCrossings();
    if (count >= 1) {
      FFirstHeelingArmIntersectionAngle = crossings[0].X;
      if (UseFirstHeelingArmIntersection) Offer(FFirstHeelingArmIntersectionAngle);
    }
    if (count >= 2) {
      FSecondHeelingArmIntersectionAngle = crossings[1].X;
      if (UseSecondHeelingArmIntersection) Offer(FSecondHeelingArmIntersectionAngle);
    }
  }
  if (UseMaxResidualGZAngle) {
    float max = 0.0f;
    MaxResidualLever(spline, max, FMaxResidualGZAngle, 0.0f, 1.0f, Heelingarm, Cosinus);
    Offer(FMaxResidualGZAngle);
  }
  if (UseVanishingStabilityAngle) {
    FVanishingStabilityAngle = Inputdata.VanishingStabAngle;
    Offer(FVanishingStabilityAngle);
  }
  if (UseFirstPeakInCurve) {
    float gz = 0.0f;
    if (FindFirstGZPeak(spline, gz, FFirstPeakAngle, 0.0f, 1.0f)) Offer(FFirstPeakAngle);
  }
  if (UseMaxGZAngle) {
    float max = 0.0f;
    FindMaxGZ(spline, max, FMaxGZAngle, 0.0f, 1.0f);
    Offer(FMaxGZAngle);
  }
  // The sum is offered like any other candidate, so it moves a bound only in its own direction: 30
  // with 5 added makes a lower bound 35 but leaves an upper one at 30. The downflooding angle
  // follows and is not shifted.
  if (AddConstantAngleToResult) Offer(FCalculatedAngle + AddAngle);
  if (UseDownFloodingAngle) Offer(Inputdata.DownfloodingAngle);
}

void TNavoAngleType::Transfer(TNavoFieldTransfer& t) {
  // Choices that an older record does not hold keep their defaults this way.
  if (t.Loading()) Clear();
  t.Field(UseUserDefinedAngle);
  t.Number(UserDefinedValue, fkAngle, kFiniteNumber);
  for (bool* flag : {&UseEquilibriumAngle, &UseFirstHeelingArmIntersection, &UseSecondHeelingArmIntersection,
                     &UseDownFloodingAngle, &UseVanishingStabilityAngle, &UseFirstPeakInCurve, &UseMaxGZAngle})
    t.Field(*flag);
  t.Since(fv435, [&] {
    t.Field(AddConstantAngleToResult);
    t.Number(AddAngle, fkAngle, kFiniteNumber);
    t.Field(AddFirstHeelingArmIntToUserAngle);
  });
  t.Since(fv438, UseMaxResidualGZAngle);
}

}  // namespace navo

// A ship lifting a load with a crane and heeled back by ballast: when the load drops,
// the ballast moment alone rolls the ship to the other side. The area of the GZ curve
// beyond the ballast equilibrium must exceed the area that drives the roll, with an
// optional reserve range of stability.
#pragma once

#include "stability/criterion_copy_assign.h"
#include "stability/heeling_moment_criterion.h"

namespace navo {

// What Assign copies from another TNavoLossOfCargoDuringLifting.
struct TNavoLossOfCargoDuringLiftingSettings {
  TNavoCompareType CompareType = ctGreaterOrEqual;
  float RequiredRatio = 1.0f;
  bool LimitedByDownFloodingAngle = true;
  float ReserveRangeOfStability = 20.0f;  // degrees; 0 or less: no check
  float RollbackAngle_Phi_1 = 0.0f;       // degrees, used as −|φ1|
};

class TNavoLossOfCargoDuringLifting
    : public TNavoCriterionClass<TNavoLossOfCargoDuringLifting, TNavoCriterionbase,
                                 TNavoLossOfCargoDuringLiftingSettings> {
 public:
  explicit TNavoLossOfCargoDuringLifting(TNavoCriteriaList* Owner);

  TNavoCriterionHeelingMoment* BallastHeelingMoment() const { return FBallastHeelingMoment; }
  void SetBallastHeelingMoment(TNavoCriterionHeelingMoment* Value) { FBallastHeelingMoment = Value; }

  // Results: the ratio area 2 / area 1, both areas (length × radians), the equilibrium
  // and end angles, φ3 and the reserve range (degrees).
  float CalculatedValue() const { return FCalculatedValue; }
  float Area1() const { return FArea1; }
  float Area2() const { return FArea2; }
  float EquilibriumAngle() const { return FPhiE; }
  float Phi2() const { return FPhi2; }
  float Phi3() const { return FPhi3; }
  float ReserveRange() const { return FReserveRange; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv355; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
  void ResolveReferences() override;
  void RemoveReference(const TNavoCriterionbase* Removed) override;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoLossOfCargoDuringLifting& Source);

  TNavoCriterionHeelingMoment* FBallastHeelingMoment = nullptr;
  int32_t FBallastHMIndex = -1;
  float FCalculatedValue = 0.0f;
  float FArea1 = 0.0f;
  float FArea2 = 0.0f;
  float FPhiE = 0.0f;
  float FPhi2 = 0.0f;
  float FPhi3 = 0.0f;
  float FReserveRange = 0.0f;
  bool FConverged = false;
};

}  // namespace navo

// The base of the criteria that heel the ship by a moment (wind, crowding passengers, a
// turn, a towing force, shifting grain, a crane load, a fixed lever): the lever curve
// Arm·cos^n φ, plus the lever of another such criterion when one is added, meets the GZ
// curve at the equilibrium heel, which is judged against a limit, optionally with the
// reserve range, the deck-immersion angle, a freeboard and the righting lever there.
// Subclasses supply only the lever.
#pragma once

#include <string>

#include "stability/criterion_copy_assign.h"

namespace navo {

// What Assign copies from another TNavoCriterionHeelingMoment.
struct TNavoCriterionHeelingMomentSettings {
  float CosPower = 0.0f;
  TNavoCompareType CompareType = ctLessThan;
  float Requiredvalue = 0.0f;  // the largest heel, degrees
  bool SmallerThanDeckImmersionAngle = false;
  bool CheckFreeboard = false;
  TNavoFreeboardType EquilibriumFreeboardType = ftAverageMidships;
  TNavoFreeboardType HeeledFreeboardType = ftMinimumMidships;
  bool UseFreeboardPercentage = false;
  float RequiredFreeboard = 0.0f;  // project length units, or percent
  float ReserveRangeOfStability = 0.0f;  // degrees; 0: no check
  bool CheckGZ = false;
  bool UseGZPercentage = false;
  float RequiredGZ = 0.0f;  // criterion length units, or percent
  TNavoCompareType GZCompareType = ctGreaterOrEqual;
};

class TNavoCriterionHeelingMoment
    : public TNavoCriterionSettings<TNavoCriterionHeelingMoment, TNavoCriterionbase,
                                    TNavoCriterionHeelingMomentSettings> {
 public:
  explicit TNavoCriterionHeelingMoment(TNavoCriteriaList* Owner);

  TNavoCriterionHeelingMoment* AdditionalMoment() const { return FAdditionalHeelingMoment; }
  void SetAdditionalMoment(TNavoCriterionHeelingMoment* Value) { FAdditionalHeelingMoment = Value; }
  std::string HeelingArmDescription() const { return FGetHeelingArmDescription(); }

  // Results of the last evaluation. Moments in project units, angles in degrees.
  float Moment() const { return FMoment; }
  float TotalHeelingMoment() const { return FTotalHeelingMoment; }
  float CalculatedValue() const { return FCalculatedValue; }
  float SecondIntersection() const { return FSecondIntersection; }
  float CalculatedReserveRange() const { return FCalculatedReserveRange; }
  float CalculatedGZ() const { return FCalculatedGZ; }
  float CalculatedGZResult() const { return FCalculatedGZResult; }
  float CalculatedFreeboard() const { return FCalculatedFreeboard; }
  float EquilibriumFreeboard() const { return FEqFreeboard; }
  float HeeledFreeboard() const { return FHeeledFreeboard; }
  float MaxGZ() const { return FMaxGZ; }
  // Why the lever could not be worked out (empty when it could); such a criterion does
  // not comply.
  const std::string& LeverProblem() const { return FLeverProblem; }

  // Arm·cos^CosPower at Angle (degrees).
  float HeelingArmAt(float Angle, float Arm) const;
  // The lever in project length units for the input; 0 in this class.
  virtual float CalculateHeelingArm(TNavoCriteriaInput& Inputdata);
  virtual std::string FGetHeelingArmDescription() const { return {}; }
  // Whether the criterion was given something that heels the ship (passengers, a speed,
  // a force, a weight); without it the report row says so.
  virtual bool LoadGiven() const { return true; }

  bool HeelingArm(TNavoCriteriaInput& Inputdata, float& Arm, float& Power) override;
  bool AppliesHeelingMoment() const override { return true; }
  // The freeboard and deck-immersion checks read the deck line.
  std::string AbsentInput(const TNavoCriteriaInput& Inputdata) const override;
  bool ChecksRunAreMet() const override { return FChecksRunMet; }
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) override;
  void Transfer(TNavoFieldTransfer& t) override;
  void ResolveReferences() override;
  void RemoveReference(const TNavoCriterionbase* Removed) override;

 protected:
  bool TrialComplies(TNavoCriteriaInput& Trial, bool& Record) override;
  // The displacement of the input as a weight in the criterion's units.
  float DisplacementInCriterionUnits(const TNavoCriteriaInput& Inputdata) const;
  // A lever in the criterion's length units as project units.
  float LeverToProject(const TNavoCriteriaInput& Inputdata, float Lever) const;
  // The rows after the heading: moments, reserve range, freeboard, lever, deck immersion.
  void CheckRows(bool ShowSummary, THTMLStringArray& Body) const;

  TNavoCriterionHeelingMoment* FAdditionalHeelingMoment = nullptr;
  int32_t FAdditionalHeelingMomentIndex = -1;
  std::string FLeverProblem;
  float FMoment = 0.0f;
  float FCalculatedFreeboard = 0.0f;
  float FEqFreeboard = 0.0f;
  float FHeeledFreeboard = 0.0f;
  float FTotalHeelingMoment = 0.0f;
  bool FDeckLinePresent = false;
  // Every check that could run was met (the deck-line checks left out without one).
  bool FChecksRunMet = false;
  float FDeckImmersionAngle = 0.0f;
  float FCalculatedValue = 0.0f;
  float FSecondIntersection = 0.0f;
  float FCalculatedReserveRange = 0.0f;
  float FCalculatedGZ = 0.0f;
  float FCalculatedGZResult = 0.0f;
  float FMaxGZ = 0.0f;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoCriterionHeelingMoment& Source);
};

}  // namespace navo

// Criteria on the shape of the GZ curve: the largest residual lever over an angle range,
// the angle of the largest lever, and the widest range of positive stability.
#pragma once

#include "stability/criterion_copy_assign.h"

namespace navo {

class TNavoSpline;

// What Assign copies from another TNavoValueOfMaxGZ.
struct TNavoValueOfMaxGZSettings {
  float Angle1 = 0.0f;
  float Angle2 = 0.0f;
  bool UseEquilibriumAngle = false;
  bool LimitedByEquilibriumAngle = false;
  bool LimitedByDownFloodingAngle = false;
  bool LimitedByFirstPeak = false;
  float RangeFromEquilibrium = 0.0f;
  float Constant1 = 0.0f;
  float Constant2 = 0.0f;
  float MinAngleVanStab = 0.0f;
  float MaxAngleVanStab = 180.0f;
  TNavoCompareType CompareType = ctGreaterOrEqual;
  float HeelingLeverPercentage = 1.0f;
  float DeltaGZToHeelinglever = 0.0f;
  float MinimumValue = 0.0f;
};

class TNavoValueOfMaxGZ
    : public TNavoCriterionClass<TNavoValueOfMaxGZ, TNavoValueCriterion, TNavoValueOfMaxGZSettings> {
 public:
  explicit TNavoValueOfMaxGZ(TNavoCriteriaList* Owner);

  bool UsePercentageHeelingLever() const { return FUsePercentageHeelingLever; }
  void SetUsePercentageHeelingLever(bool Value) { FUsePercentageHeelingLever = Value; }

  TNavoCriterionbase* HeelingMoment() const { return FHeelingMoment; }
  // Setting none also clears UsePercentageHeelingLever.
  void SetHeelingMoment(TNavoCriterionbase* Value);

  // Results: the largest residual lever (project units) and its angle, the required
  // value (criterion units), the vanishing angle used and the bounds used (degrees).
  float CalculatedValue() const { return FCalculatedvalue; }
  float AngleOfCalculatedValue() const { return FAngleOfMax; }
  float RequiredValue() const { return FRequiredValue; }
  float AngleOfVanishingStability() const { return FAngleOfVanishingStability; }
  float LowerCalc() const { return FLowerCalc; }
  float UpperCalc() const { return FUpperCalc; }
  // The required value at a vanishing angle X (criterion units, never below 0).
  float RequiredAt(float X) const;

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) override;
  bool MaxGZResult(float& Value) const override;
  void Transfer(TNavoFieldTransfer& t) override;
  void ResolveReferences() override;
  void RemoveReference(const TNavoCriterionbase* Removed) override;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoValueOfMaxGZ& Source);

  bool FUsePercentageHeelingLever = false;
  TNavoCriterionbase* FHeelingMoment = nullptr;
  int32_t FHeelingMomentIndex = -1;
  float FAngleOfMax = 0.0f;
  float FRequiredValue = 0.0f;
  float FAngleOfVanishingStability = 0.0f;
  float FLowerCalc = 0.0f;
  float FUpperCalc = 0.0f;
  // The largest lever lies at the end of a curve still rising there, short of the range
  // asked for: the value is a least one.
  bool FOpenEnded = false;
};

// What Assign copies from another TNavoAngleOfMaxGZ.
struct TNavoAngleOfMaxGZSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctLessThan;
  bool LimitedByFirstGZPeak = false;
  bool LimitedByDownfloodingAngle = false;
};

class TNavoAngleOfMaxGZ
    : public TNavoCriterionClass<TNavoAngleOfMaxGZ, TNavoValueCriterion, TNavoAngleOfMaxGZSettings> {
 public:
  explicit TNavoAngleOfMaxGZ(TNavoCriteriaList* Owner);

  // Results: the angle (degrees) and the largest GZ (project units).
  float MaxGZ() const { return FMaxGZ; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  float FMaxGZ = 0.0f;
  // The top of the curve lies beyond its last heel: the angle is a least one.
  bool FOpenEnded = false;
};

// What Assign copies from another TNavoRangeOfStability.
struct TNavoRangeOfStabilitySettings {
  float Requiredvalue = 20.0f;
  bool LimitedByDownFloodingAngle = true;
  TNavoCompareType CompareType = ctGreaterOrEqual;
};

class TNavoRangeOfStability
    : public TNavoCriterionClass<TNavoRangeOfStability, TNavoValueCriterion, TNavoRangeOfStabilitySettings> {
 public:
  explicit TNavoRangeOfStability(TNavoCriteriaList* Owner);

  // Result: the widest range of positive stability (degrees).

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv355; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  // The widest range ends where the computed curve ends, the lever still positive.
  bool FOpenEnded = false;
};

}  // namespace navo

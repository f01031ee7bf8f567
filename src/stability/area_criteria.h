// Criteria that compare an area with a required area: under the GZ curve, between the GZ
// curve and a heeling lever, or under a heeling lever alone, each between two bounds; and
// the ratio of two such areas. Areas are lever lengths times radians.
#pragma once

#include <memory>

#include "stability/angle_type.h"
#include "stability/criterion_copy_assign.h"

namespace navo {

// What Assign copies from another TNavoAreaBaseCriterion.
struct TNavoAreaBaseCriterionSettings {
 protected:
  float FRequiredArea = 0.0f;
  float FCalculatedArea = 0.0f;
  TNavoCompareType FCompareType = ctGreaterOrEqual;
};

class TNavoAreaBaseCriterion
    : public TNavoCriterionSettings<TNavoAreaBaseCriterion, TNavoCriterionbase, TNavoAreaBaseCriterionSettings> {
 public:
  explicit TNavoAreaBaseCriterion(TNavoCriteriaList* Owner);
  ~TNavoAreaBaseCriterion() override;

  TNavoAngleType& LowerIntegrationAngle() { return *FLowerIntegrationAngle; }
  TNavoAngleType& UpperIntegrationAngle() { return *FUpperIntegrationAngle; }
  const TNavoAngleType& LowerIntegrationAngle() const { return *FLowerIntegrationAngle; }
  const TNavoAngleType& UpperIntegrationAngle() const { return *FUpperIntegrationAngle; }
  // Project units, from the last evaluation.
  float CalculatedArea() const { return FCalculatedArea; }
  // Criterion units.
  float RequiredArea() const { return FRequiredArea; }
  void SetRequiredArea(float Value) { FRequiredArea = Value; }
  TNavoCompareType CompareType() const { return FCompareType; }
  void SetCompareType(TNavoCompareType Value) { FCompareType = Value; }
  TNavoCriterionbase* HeelingMoment() const { return FheelingMoment; }
  void SetHeelingMoment(TNavoCriterionbase* Value) { FheelingMoment = Value; }
  // The bounds the last evaluation integrated between (degrees); both 0 when the range
  // was empty or a bound could not be found.
  float LowerAngleUsed() const { return FLowerUsed; }
  float UpperAngleUsed() const { return FUpperUsed; }

  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) override;
  void Transfer(TNavoFieldTransfer& t) override;
  void ResolveReferences() override;
  void RemoveReference(const TNavoCriterionbase* Removed) override;
  void UpdateComplies(const TNavoCriteriaInput& Inputdata);
  // Up to the upper bound of the last evaluation; the whole curve where that bound is the
  // angle of the largest lever, or a crossing, peak or vanishing angle at the curve's end.
  float CurveReach(const TNavoCriteriaInput& Inputdata) const override;
  // Whether the area cannot be measured without a heeling moment.
  virtual bool NeedsHeelingMoment() const { return false; }

 protected:
  // Both bounds for the input with the heeling lever (Arm, Power); false when a bound
  // has an error. Lower and Upper receive the angles.
  bool CalculateBounds(TNavoCriteriaInput& Inputdata, float Arm, float Power, float& Lower, float& Upper);
  // The required area as the file stores it.
  virtual float StoredRequiredArea() const { return FRequiredArea; }

  std::unique_ptr<TNavoAngleType> FLowerIntegrationAngle;
  std::unique_ptr<TNavoAngleType> FUpperIntegrationAngle;
  TNavoCriterionbase* FheelingMoment = nullptr;
  int32_t FHeelingMomentIndex = -1;
  float FLowerUsed = 0.0f;
  float FUpperUsed = 0.0f;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoAreaBaseCriterion& Source);
};

// What Assign copies from another TNavoAreaUnderGZCurve.
struct TNavoAreaUnderGZCurveSettings {
 protected:
  float FLowerAngle = 0.0f;
  float FRequiredAreaLowerAngle = 0.0f;
  float FUpperAngle = 0.0f;
  float FRequiredAreaUpperAngle = 0.0f;
  bool FConstantRequiredValue = true;
  TColor FFillColor = 0;
};

class TNavoAreaUnderGZCurve
    : public TNavoCriterionClass<TNavoAreaUnderGZCurve, TNavoAreaBaseCriterion, TNavoAreaUnderGZCurveSettings> {
 public:
  explicit TNavoAreaUnderGZCurve(TNavoCriteriaList* Owner);

  float LowerLimit() const { return FLowerAngle; }
  void SetLowerLimit(float Value) { FLowerAngle = Value; }
  float RequiredAreaLowerAngle() const { return FRequiredAreaLowerAngle; }
  void SetRequiredAreaLowerAngle(float Value) { FRequiredAreaLowerAngle = Value; }
  float UpperLimit() const { return FUpperAngle; }
  void SetUpperLimit(float Value) { FUpperAngle = Value; }
  float RequiredAreaUpperAngle() const { return FRequiredAreaUpperAngle; }
  void SetRequiredAreaUpperAngle(float Value) { FRequiredAreaUpperAngle = Value; }
  bool ConstantRequiredValue() const { return FConstantRequiredValue; }
  void SetConstantRequiredValue(bool Value) { FConstantRequiredValue = Value; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  // The angle of maximum GZ the graded requirement was read at (degrees).
  float MaxGZAngleUsed() const { return FMaxGZAngle; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void Transfer(TNavoFieldTransfer& t) override;

 protected:
  // A requirement graded by the angle of maximum GZ reads the whole curve.
  float CurveReach(const TNavoCriteriaInput& Inputdata) const override;
  // The required area (criterion units) for the curve from parameter T0 on.
  float RequiredAreaFor(TNavoSpline& Spline, float T0);
  float StoredRequiredArea() const override { return 0.0f; }

  float FMaxGZAngle = 0.0f;
};

// What Assign copies from another TNavoAreaBetweenGZCurveAndHeelingArm.
struct TNavoAreaBetweenGZCurveAndHeelingArmSettings {
 protected:
  float FRequiredRatio = 1.0f;
};

class TNavoAreaBetweenGZCurveAndHeelingArm
    : public TNavoCriterionClass<TNavoAreaBetweenGZCurveAndHeelingArm, TNavoAreaUnderGZCurve,
                                 TNavoAreaBetweenGZCurveAndHeelingArmSettings> {
 public:
  explicit TNavoAreaBetweenGZCurveAndHeelingArm(TNavoCriteriaList* Owner);

  float RequiredRatio() const { return FRequiredRatio; }
  void SetRequiredRatio(float Value) { FRequiredRatio = Value; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv349; }
  bool NeedsHeelingMoment() const override { return true; }
  void Transfer(TNavoFieldTransfer& t) override;
};

class TNavoAreaUnderHeelingArm : public TNavoCriterionCopy<TNavoAreaUnderHeelingArm, TNavoAreaBaseCriterion> {
 public:
  explicit TNavoAreaUnderHeelingArm(TNavoCriteriaList* Owner);

  std::string FGetName() const override;
  bool FGetIncludeInMaxVCG() const override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv432; }
  bool NeedsHeelingMoment() const override { return true; }
};

// What Assign copies from another TNavoAreaRatio.
struct TNavoAreaRatioSettings {
 protected:
  float FRequiredRatio = 1.0f;
  float FCalculatedRatio = 0.0f;
  TNavoCompareType FCompareType = ctGreaterOrEqual;
};

class TNavoAreaRatio : public TNavoCriterionClass<TNavoAreaRatio, TNavoCriterionbase, TNavoAreaRatioSettings> {
 public:
  explicit TNavoAreaRatio(TNavoCriteriaList* Owner);

  float CalculatedRatio() const { return FCalculatedRatio; }
  float RequiredRatio() const { return FRequiredRatio; }
  void SetRequiredRatio(float Value) { FRequiredRatio = Value; }
  TNavoCompareType CompareType() const { return FCompareType; }
  void SetCompareType(TNavoCompareType Value) { FCompareType = Value; }
  TNavoAreaBaseCriterion* Criterion1() const { return FCriterion1; }
  void SetCriterion1(TNavoAreaBaseCriterion* Value) { FCriterion1 = Value; }
  TNavoAreaBaseCriterion* Criterion2() const { return FCriterion2; }
  void SetCriterion2(TNavoAreaBaseCriterion* Value) { FCriterion2 = Value; }

  std::string FGetName() const override;
  bool FGetIncludeInMaxVCG() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version > fv431; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
  void ResolveReferences() override;
  void RemoveReference(const TNavoCriterionbase* Removed) override;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoAreaRatio& Source);

  TNavoAreaBaseCriterion* FCriterion1 = nullptr;
  TNavoAreaBaseCriterion* FCriterion2 = nullptr;
  int32_t FIndex1 = -1;
  int32_t FIndex2 = -1;
};

// The heeling lever and cos power of Criterion for the input; 0 and 0 without one.
void GetCriterionHeelingArm(TNavoCriterionbase* Criterion, TNavoCriteriaInput& Inputdata, float& Arm, float& Power);

}  // namespace navo

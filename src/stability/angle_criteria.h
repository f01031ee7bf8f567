// Criteria on one value of the floating position: the equilibrium heel, the combined
// heel and trim, the downflooding and deck-immersion angles, the freeboard (at the deck
// line or at one point), the margin-line immersion and the draught amidships. Angles in
// degrees; lengths required in the criterion's units, calculated in the project's.
#pragma once

#include <string>
#include <vector>

#include "stability/criterion_copy_assign.h"

namespace navo {

// What Assign copies from another TNavoEquilibriumAngle.
struct TNavoEquilibriumAngleSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctLessOrEqual;
};

class TNavoEquilibriumAngle
    : public TNavoCriterionClass<TNavoEquilibriumAngle, TNavoValueCriterion, TNavoEquilibriumAngleSettings> {
 public:
  explicit TNavoEquilibriumAngle(TNavoCriteriaList* Owner);

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv321; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) override;
  bool EquilibriumAngleResult(float& Angle) const override;
  // Up to the heel found: 180 when the curve never rises through zero.
  float CurveReach(const TNavoCriteriaInput&) const override { return FCalculatedvalue; }
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  T3DPlane FWaterlineplane{};
};

// What Assign copies from another TNavoCombinedHeelTrimAngle.
struct TNavoCombinedHeelTrimAngleSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctLessOrEqual;
};

// The heel and trim angles added; a model whose length is not above zero gives no trim
// angle, and the criterion says so and does not comply.
class TNavoCombinedHeelTrimAngle
    : public TNavoCriterionClass<TNavoCombinedHeelTrimAngle, TNavoValueCriterion, TNavoCombinedHeelTrimAngleSettings> {
 public:
  explicit TNavoCombinedHeelTrimAngle(TNavoCriteriaList* Owner);
  const std::string& Problem() const { return FProblem; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv321; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  std::string FProblem;
};

// What Assign copies from another TNavoOpeningAngleCriterion.
struct TNavoOpeningAngleCriterionSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctGreaterOrEqual;
};

// The downflooding angle (Immersion false) or the deck-immersion angle (true) of the input.
class TNavoOpeningAngleCriterion
    : public TNavoCriterionSettings<TNavoOpeningAngleCriterion, TNavoValueCriterion,
                                    TNavoOpeningAngleCriterionSettings> {
 public:
  TNavoOpeningAngleCriterion(TNavoCriteriaList* Owner, bool DeckImmersion);
  bool DeckLinePresent() const { return FDeckLinePresent; }

  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  // The deck-immersion angle reads the deck line.
  std::string AbsentInput(const TNavoCriteriaInput& Inputdata) const override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  bool FDeckImmersion;
  bool FDeckLinePresent = false;
};

class TNavoDownfloodingAngle : public TNavoCriterionCopy<TNavoDownfloodingAngle, TNavoOpeningAngleCriterion> {
 public:
  explicit TNavoDownfloodingAngle(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner, false) {}
  std::string FGetName() const override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv337; }
};

class TNavoDeckImmersionAngle : public TNavoCriterionCopy<TNavoDeckImmersionAngle, TNavoOpeningAngleCriterion> {
 public:
  explicit TNavoDeckImmersionAngle(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner, true) {}
  std::string FGetName() const override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv340; }
};

// What Assign copies from another TNavoFreeboard.
struct TNavoFreeboardSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctGreaterOrEqual;
  bool UseCriticalPoints = true;
  T3DCoordinate Coordinate{};  // criterion units
  TNavoFreeboardType FreeboardType = ftAverageMidships;
};

class TNavoFreeboard : public TNavoCriterionClass<TNavoFreeboard, TNavoValueCriterion, TNavoFreeboardSettings> {
 public:
  explicit TNavoFreeboard(TNavoCriteriaList* Owner);

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv321; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
};

// What Assign copies from another TNavoMarginLine.
struct TNavoMarginLineSettings {
  float Requiredvalue = 0.0f;
  TNavoCompareType CompareType = ctGreaterOrEqual;
};

class TNavoMarginLine : public TNavoCriterionClass<TNavoMarginLine, TNavoValueCriterion, TNavoMarginLineSettings> {
 public:
  explicit TNavoMarginLine(TNavoCriteriaList* Owner);
  bool MarginLinePresent() const { return FMarginLinePresent; }
  const TNavoCriticalPoint* Lowest() const { return FLowest; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv382; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  bool FMarginLinePresent = false;
  const TNavoCriticalPoint* FLowest = nullptr;
};

struct TNavoDraughtSetting {
  std::string Description;
  float Draught = 0.0f;
};

// The entry a draught list starts with: user string 1055 ("Summer draught"), draught 0.
TNavoDraughtSetting SummerDraught();

// What Assign copies from another TNavoDraftCriterion.
struct TNavoDraftCriterionSettings {
  float KeelThickness = 0.0f;  // criterion units
  TNavoCompareType CompareType = ctLessOrEqual;
  std::vector<TNavoDraughtSetting> FDraughts{SummerDraught()};
  int32_t DraughtIndex = 0;
};

class TNavoDraftCriterion
    : public TNavoCriterionClass<TNavoDraftCriterion, TNavoValueCriterion, TNavoDraftCriterionSettings> {
 public:
  explicit TNavoDraftCriterion(TNavoCriteriaList* Owner);
  int32_t NumberOfDraughts() const { return static_cast<int32_t>(FDraughts.size()); }
  // The draught of the selected entry (a "Summer draught" entry is made when none exists).
  float Requiredvalue();
  void SetRequiredvalue(float Value);
  // The draught list dialog (criterion_table_editors.h); on OK the list is replaced and
  // the selected index kept within it.
  bool Edit();

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv351; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  TNavoDraughtSetting& Selected();
};

}  // namespace navo

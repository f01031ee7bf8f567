// Criteria on the transverse metacentric height: against a fixed value, or against a
// value read from a table of required GM by trim and draught.
#pragma once

#include <vector>

#include "stability/criterion_copy_assign.h"

namespace navo {

// What Assign copies from another TNavoValueOfGMBase.
struct TNavoValueOfGMBaseSettings {
  TNavoCompareType CompareType = ctGreaterOrEqual;
  float HeelingAngle = 0.0f;  // stored, no effect on the evaluation
  bool UseEquilibriumAngle = false;  // only moves the drawn line
};

class TNavoValueOfGMBase
    : public TNavoCriterionClass<TNavoValueOfGMBase, TNavoValueCriterion, TNavoValueOfGMBaseSettings> {
 public:
  explicit TNavoValueOfGMBase(TNavoCriteriaList* Owner);

  // Results: GMt (project units) and the required value (criterion units).
  float Requiredvalue() const { return FGetRequiredvalue(); }
  virtual float FGetRequiredvalue() const { return 0.0f; }

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  // GM is the upright ship's: no heel of the curve is read.
  float CurveReach(const TNavoCriteriaInput&) const override { return 0.0f; }
  void Transfer(TNavoFieldTransfer& t) override;

 protected:
  // The GM base's own fields, which a fixed GM of old records stores after its required
  // value.
  void TransferGMBase(TNavoFieldTransfer& t);
};

// What Assign copies from another TNavoValueOfGMtAt.
struct TNavoValueOfGMtAtSettings {
 protected:
  float FRequiredvalue = 0.0f;
};

class TNavoValueOfGMtAt : public TNavoCriterionClass<TNavoValueOfGMtAt, TNavoValueOfGMBase, TNavoValueOfGMtAtSettings> {
 public:
  explicit TNavoValueOfGMtAt(TNavoCriteriaList* Owner);

  float RequiredGM() const { return FRequiredvalue; }
  void SetRequiredGM(float Value) { FRequiredvalue = Value; }
  float FGetRequiredvalue() const override { return FRequiredvalue; }

  void Clear() override;
  void Transfer(TNavoFieldTransfer& t) override;
};

struct TNavoDamagedData {
  float Draft = 0.0f;
  float RequiredGM = 0.0f;
};

struct TNavoDamagedTrimArray {
  float Trim = 0.0f;
  std::vector<TNavoDamagedData> Data;
  int32_t NDrafts() const { return static_cast<int32_t>(Data.size()); }
};

// What Assign copies from another TNavoValueOfGMDamaged.
struct TNavoValueOfGMDamagedSettings {
 protected:
  // One trim with three empty draught rows, for the user to fill in.
  std::vector<TNavoDamagedTrimArray> FData{TNavoDamagedTrimArray{0.0f, std::vector<TNavoDamagedData>(3)}};
};

class TNavoValueOfGMDamaged
    : public TNavoCriterionClass<TNavoValueOfGMDamaged, TNavoValueOfGMBase, TNavoValueOfGMDamagedSettings> {
 public:
  explicit TNavoValueOfGMDamaged(TNavoCriteriaList* Owner);

  int32_t Count() const { return static_cast<int32_t>(FData.size()); }
  // A copy of entry Index; an empty entry outside the table.
  TNavoDamagedTrimArray Entry(int32_t Index) const;
  void SetEntry(int32_t Index, const TNavoDamagedTrimArray& Value);
  void AddEntry(const TNavoDamagedTrimArray& Value) { FData.push_back(Value); }
  void ClearEntries() { FData.clear(); }
  float FGetRequiredvalue() const override { return FCalculatedReqVal; }

  // Ascending trims, and within each entry ascending draughts.
  void SortData();
  // The GM of Entry at Draft, linear between pairs and constant beyond them; 0 without pairs.
  static float CalculateGM(const TNavoDamagedTrimArray& Entry, float Draft);
  // The entry at Trim, interpolated between the neighbouring entries.
  void BuildTrimCurve(TNavoDamagedTrimArray& Entry, float Trim) const;
  // The pairs of entry Index in the GM values dialog (criterion_table_editors.h); true
  // when they were confirmed and replaced.
  bool EditTrim(int32_t Index);

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv324; }
  void Transfer(TNavoFieldTransfer& t) override;
  // A mirror turns the trims or the draughts over: the lookup reads them rising.
  void Walked() override { SortData(); }

 private:
  float FCalculatedReqVal = 0.0f;
};

}  // namespace navo

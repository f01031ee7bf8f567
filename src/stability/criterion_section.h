// A named set of criteria: one regulation, or a folder of further sets. A condition is
// judged against all its criteria at once, with a result table for the report, a
// picture of the GZ curve with every criterion's marks and the limiting VCG. A set may
// carry downflooding openings of its own, which count for its criteria beside the
// model's critical points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stability/criterion_copy_assign.h"

namespace navo {

// What Assign copies from another TNavoCriterionSection, as Clear leaves it: a cleared
// section counts as intact, a new one (the constructor) as neither intact nor damaged.
struct TNavoCriterionSectionSettings {
 protected:
  std::string FValidFor;
  bool FIntact = true;
  bool FDamage = false;
};

// The limiting VCG of a criterion or set that gives none.
inline constexpr float kNoMaxVCG = -1.0f;

class TNavoCriterionSection
    : public TNavoCriterionClass<TNavoCriterionSection, TNavoCriterionbase, TNavoCriterionSectionSettings> {
 public:
  explicit TNavoCriterionSection(TNavoCriteriaList* Owner);
  ~TNavoCriterionSection() override;

  const std::string& ValidFor() const { return FValidFor; }
  void SetValidFor(const std::string& Value) { FValidFor = Value; }
  const std::string& Identifier() const { return FIdentifier; }
  void SetIdentifier(const std::string& Value) { FIdentifier = Value; }
  const std::string& Createdby() const { return FCreatedby; }
  void SetCreatedby(const std::string& Value) { FCreatedby = Value; }
  bool Intact() const { return FIntact; }
  void SetIntact(bool Value) { FIntact = Value; }
  bool Damage() const { return FDamage; }
  void SetDamage(bool Value) { FDamage = Value; }
  int32_t NumberOfPoints() const { return static_cast<int32_t>(FDownfloodingPoints.size()); }
  TNavoCriticalPoint* DownfloodingPoint(int32_t Index) const {
    return FDownfloodingPoints.at(static_cast<size_t>(Index)).get();
  }
  // At least one child and no child a section: a set that can be judged as a regulation.
  bool ValidCriterion() const;

  std::string FGetName() const override;
  void Clear() override;
  // Each child takes the siblings it refers to by position.
  void ResolveReferences() override;
  // Identifier, validity, author, intact and damage flags and, from fv424 on, the set's
  // own downflooding points.
  void Transfer(TNavoFieldTransfer& t) override;

  TNavoCriticalPoint* AddDownfloodingPoint(const std::string& Name, const T3DCoordinate& Point);
  void DeleteDownfloodingPoints();

  // Judges the input against every criterion and fills its derived values; with a
  // destination, writes the result table. Raises TNavoStabilityError for a table that
  // cannot be judged (not a number, angles not ascending).
  void EvaluateStability(TNavoCriteriaInput& InputData, bool ShowSummary,
                         const std::vector<const TNavoCriticalPoint*>* SkipOpenings, THTMLStringArray* HTMLDestination);
  void EvaluateStability(TNavoCriteriaInput& InputData, THTMLStringArray* HTMLDestination) {
    EvaluateStability(InputData, false, nullptr, HTMLDestination);
  }
  // The lowest limiting VCG of the participating criteria; Data receives each one's limit
  // and then the set's. The limits are fluid KG values. Where any participating criterion
  // gives no limit (its value kNoMaxVCG), neither does the set: kNoMaxVCG.
  // Every entry point hands the input's grain and wind silhouette to the criteria for the
  // call and takes the silhouette back at its end: it is the model's and may be gone by
  // the next call.
  // Reasons, when given, gets one text per participating criterion: why it gives no
  // limit (its value below 0), else empty. A criterion that misses an input gives none.
  float CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, TFloatArray& Data, THTMLStringArray* HTMLDestination,
                        std::vector<TBitmap>* Images, std::vector<std::string>* Reasons = nullptr);
  float CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, THTMLStringArray* Dest,
                        std::vector<TBitmap>* ImageList) override;
  float CalculateMaxVCG(const TNavoCriteriaInput& Inputdata);
  // Why the set gives no limiting VCG: the criteria that give none and why, or those no
  // VCG above 0 meets; empty when the set has a limit. Data and Reasons as the first
  // CalculateMaxVCG filled them.
  std::string MaxVCGMissingText(const TFloatArray& Data, const std::vector<std::string>& Reasons) const;
  // A picture of the GZ curve with every criterion's marks; the input is not changed.
  // SmallestTextHeight: the lowest text in pixels (a window's font), 0 for a report's.
  TBitmap DrawGZCurve(const TNavoCriteriaInput& Inputdata, int32_t Width, int32_t Height,
                      const std::vector<const TNavoCriticalPoint*>* SkipOpenings, bool UseGZScale,
                      int32_t SmallestTextHeight = 0);

  // The header and column rows of the result table.
  void HTMLHeaderRows(bool ShowSummary, bool InCombinedTable, THTMLStringArray& Rows) const;

 private:
  friend TNavoCriterionSettings;
  // The references to siblings (and owned parts) of Source, taken into this tree.
  void AssignReferences(const TNavoCriterionSection& Source);
  void SavePoints(TNavoFileBuffer& Destination) const;
  void LoadPoints(TNavoFileBuffer& Source);

  std::string FIdentifier;
  std::string FCreatedby;
  std::vector<std::unique_ptr<TNavoCriticalPoint>> FDownfloodingPoints;
};

// Evaluates every section against one input and writes one combined table.
void EvaluateCriteriaSections(const std::vector<TNavoCriterionSection*>& List, TNavoCriteriaInput& Inputdata,
                              bool ShowSummary, THTMLStringArray* Dest,
                              const std::vector<const TNavoCriticalPoint*>* SkipOpenings);

// The criteria (leaves) of a judged set by their verdict.
struct TCriteriaTally {
  int32_t Met = 0, Failed = 0, NotAssessed = 0;
  // Every criterion judged is met and some could not be judged: the verdict is open.
  bool Undecided() const { return NotAssessed > 0 && Failed == 0; }
  TCriteriaTally& operator+=(const TCriteriaTally& Other);
};
TCriteriaTally CountCriteria(const TNavoCriterionbase& Judged);

// Every criterion of Judged that was judged complies, and at least one was not assessed:
// the verdict of the condition is open.
bool CriteriaUndecided(const TNavoCriterionbase& Judged);

// "1 of 7 criteria judged: met; 6 not assessed. ...": an open verdict in counts, so that
// it never reads as compliance.
std::string UndecidedVerdictText(const TCriteriaTally& Tally);
// The row that states the verdict of a condition; an undecided tally (every criterion
// judged is met and some could not be judged) gives the counts.
std::string ComplianceVerdictRow(bool Complies, const TCriteriaTally& Tally = {});

// The report type, in points, of the model the input is of (8 points without a model);
// the criteria's tables are set a point smaller.
int32_t CriteriaReportType(const TNavoCriteriaInput& Inputdata);

}  // namespace navo

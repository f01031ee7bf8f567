// The base of every stability criterion. Criteria form a tree: a section groups the
// criteria of one regulation and sections may hold further sections; compliance rolls
// up as a logical AND. A criterion is judged against one stability input, and the same
// machinery searches the highest centre of gravity at which it still complies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "geometry/units.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"
#include "stability/criteria_input.h"

namespace navo {

class TNavoModelOwner;
class TNavoGraph;
class TNavoCriteriaList;
class TNavoCriterionSection;

enum TNavoCompareType : uint8_t { ctLessThan, ctLessOrEqual, ctEqual, ctGreaterOrEqual, ctGreater };
enum TNavoAngleCalculationType : uint8_t { acGreater, acLesser };
enum TNavoFreeboardType : uint8_t { ftMinimum, ftAverage, ftMinimumMidships, ftAverageMidships };
enum TNavoRollbackAngleType : uint8_t { raIMORollbackAngle, raUserDefinedRollbackAngle, raFixedRollbackToAngle };

// Tolerances of CompareValues: areas compare within kAreaTolerance, the other values
// within kValueTolerance; equality always within kValueTolerance.
inline constexpr float kAreaTolerance = 0.00005f;
inline constexpr float kValueTolerance = 0.0004f;

// The values every criterion holds of its own: what Clear returns to.
struct TNavoCriterionbaseSettings {
  TNavoFileVersion FFileVersion = CurrentFileVersion;
  std::string FCriterionDescription = "<>";
  bool FLocked = false;
  bool FComplies = false;
  bool FDrawInStabilityCurve = false;
  bool FEditable = true;
  TNavoUnitType FCriterionUnits = fuMetric_M;
  TNavoUnitType FOutputUnits = fuMetric_M;
  bool FIncludeInMaxVCG = true;
};

class TNavoCriterionbase : protected TNavoCriterionbaseSettings {
 public:
  explicit TNavoCriterionbase(TNavoCriteriaList* Owner);
  virtual ~TNavoCriterionbase();
  TNavoCriterionbase(const TNavoCriterionbase&) = delete;
  TNavoCriterionbase& operator=(const TNavoCriterionbase&) = delete;

  // ---- Properties ----
  // Without children the own result; with children the AND of theirs.
  bool Complies() const;
  bool ContainsNonEditableItems() const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoCriterionbase* Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  const std::string& Description() const { return FCriterionDescription; }
  void SetDescription(const std::string& Value) { FCriterionDescription = Value; }
  bool DrawInStabilityCurve() const { return FDrawInStabilityCurve; }
  void SetDrawInStabilityCurve(bool Value) { FDrawInStabilityCurve = Value; }
  TNavoUnitType Units() const { return FCriterionUnits; }
  void SetUnits(TNavoUnitType Value) { FCriterionUnits = Value; }
  bool Editable() const { return FEditable; }
  void SetEditable(bool Value);
  TNavoFileVersion FileVersion() const { return FFileVersion; }
  void SetFileVersion(TNavoFileVersion Value);
  TNavoModelOwner* Navoship() const { return FNavoship; }
  void SetNavoship(TNavoModelOwner* Value);
  TNavoUnitType OutputUnits() const { return FOutputUnits; }
  void SetOutputUnits(TNavoUnitType Value);
  bool IncludeInMaxVCG() const { return FGetIncludeInMaxVCG(); }
  void SetIncludeInMaxVCG(bool Value) { FIncludeInMaxVCG = Value; }
  // The own flag or, under a locked parent, always true.
  bool Locked() const;
  void SetLocked(bool Value);
  std::string Name() const { return FGetName(); }
  TNavoCriteriaList* Owner() const { return FOwner; }
  TNavoCriterionbase* Parent() const { return FParent; }
  // The nearest section among the criterion itself and its ancestors.
  TNavoCriterionSection* ParentSection() const;

  // ---- Virtual operations ----
  virtual std::string FGetName() const;
  // The GZ curve, the axes and the downflooding mark of the input into Graph.
  virtual void DrawStabilityCurve(TNavoGraph& Graph, TNavoCriteriaInput& Inputdata, bool UseScale);
  virtual bool FGetIncludeInMaxVCG() const { return FIncludeInMaxVCG; }
  // Appends the criterion's report rows to Body.
  virtual void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body,
                          THTMLStringArray& Footer);
  virtual void Assign(const TNavoCriterionbase& Base);
  // The highest VCG at which the criterion complies; 0 when it never does.
  virtual float CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, THTMLStringArray* Dest,
                                std::vector<TBitmap>* ImageList);
  // Judges the input; with a graph also adds the criterion's marks to it.
  virtual void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph);
  virtual void Clear();
  // A new, cleared criterion of the same class and owner.
  virtual std::unique_ptr<TNavoCriterionbase> Copy() const = 0;
  virtual void ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units);
  virtual bool ValidFileVersion(TNavoFileVersion Version) const { return Version > fv314; }
  // The fields of the concrete class, each class's after its parent's, as the record
  // holds them at the transfer's version (the criterion's FileVersion). Each number says
  // what it is, in the criterion's units: the required values are a regulation's and
  // follow nothing, the places, lengths and weights of the ship follow it.
  virtual void Transfer(TNavoFieldTransfer& t) {}
  // After a whole-model change stored the numbers of Transfer: what the criterion keeps
  // in an order of its own (a table by rising draught) is put back in that order.
  virtual void Walked() {}
  // The heel of the equilibrium this criterion found, for criteria that find one; the
  // section reports the last such child's value as the heel of the condition.
  virtual bool EquilibriumAngleResult(float& Angle) const;
  // The largest GZ this criterion found, for criteria that measure it.
  virtual bool MaxGZResult(float& Value) const;
  // The heeling lever (project length units) and its cos power for the input, for
  // criteria that apply a heeling moment; false, 0 and 0, for the others.
  virtual bool HeelingArm(TNavoCriteriaInput& Inputdata, float& Arm, float& Power);
  // The largest heel (degrees) the judgement reads of the GZ curve: the whole curve
  // unless a class knows less (0 for a criterion of the upright ship alone).
  virtual float CurveReach(const TNavoCriteriaInput& Inputdata) const;
  // What the criterion reads that the model of the input lacks (a deck line), as the
  // text that says where to add it; empty when it has what it needs.
  virtual std::string AbsentInput(const TNavoCriteriaInput& Inputdata) const;
  // After Calculate: every check the criterion could run is met. A criterion missing an
  // input is then not assessed; one that failed a check it ran stays failed.
  virtual bool ChecksRunAreMet() const { return true; }
  // Not judged at the last evaluation: the input's curve stops short of what it reads,
  // or the model lacks an input it needs. A criterion with children is not assessed when
  // one of them is not.
  bool NotAssessed() const;
  // Not assessed because the curve stops short of what it reads.
  bool BeyondCurve() const { return FBeyondCurve; }
  // After Calculate: each criterion whose reach lies beyond the end of a curve cut short,
  // or that misses an input with every check it ran met, is not assessed, and so does
  // not comply.
  void MarkAssessment(const TNavoCriteriaInput& Inputdata);
  // Whether other criteria may take this one as their heeling moment.
  virtual bool AppliesHeelingMoment() const { return false; }
  // The fields of the concrete class (Transfer) at FileVersion. Reading clears the
  // criterion first and keeps its FileVersion.
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source);
  // After the children of a section are read: turns the positions read into references
  // to siblings.
  virtual void ResolveReferences() {}

  // ---- The tree ----
  // Appends Criterion and makes this its parent; returns it.
  TNavoCriterionbase* Add(std::unique_ptr<TNavoCriterionbase> Criterion);
  // Takes a child out of the list, handing it to the caller (null when not a child).
  std::unique_ptr<TNavoCriterionbase> Extract(TNavoCriterionbase* Child);
  // Moves the criterion under NewParent (not null); under a section a criterion takes the
  // section's output units.
  void MoveTo(TNavoCriterionbase* NewParent);
  // The children of the section this criterion is or belongs to (other than itself) that
  // pass each test, test by test: a child passing two tests is listed twice.
  void AssembleObjects(const std::vector<std::function<bool(const TNavoCriterionbase&)>>& Classes,
                       std::vector<TNavoCriterionbase*>& List) const;
  // Takes the criterion out of a live tree and releases it: siblings first drop their
  // references to it, its children go last first. Nothing for a criterion without parent.
  void Delete();
  // Forgets a reference to Removed (a heeling moment, an area of a ratio, ...).
  virtual void RemoveReference(const TNavoCriterionbase* Removed);

  // ---- Openings and freeboard ----
  // Downflooding, weathertight and deck-immersion angles, deck-line presence and the
  // freeboard of the input; openings in SkipOpenings are ignored.
  void CalculateDownfloodingAngles(TNavoCriteriaInput& Inputdata,
                                   const std::vector<const TNavoCriticalPoint*>* SkipOpenings) const;
  // The freeboard of the model's deck line to Plane in the given way.
  float CalculateFreeboard(const T3DPlane& Plane, TNavoFreeboardType FreeboardType, bool& NoDeckLine) const;

  // A vertical line from the axis to the curve at Angle, with an optional label.
  static void DrawAngleMark(TNavoGraph& Graph, TNavoCriteriaInput& Inputdata, const std::string& Label, float Angle);

 protected:
  // Writes and reads the whole record: the fields every criterion shares, the children
  // and then the class's own fields.
  friend struct TNavoCriterionRecord;

  // The trial input of the limiting-VCG search at one VCG.
  static void ApplyVCG(const TNavoCriteriaInput& Inputdata, TNavoCriteriaInput& Trial, float VCG,
                       const TNavoCriterionbase& Criterion);
  // Whether a trial at one VCG complies, and whether it counts as the result.
  virtual bool TrialComplies(TNavoCriteriaInput& Trial, bool& Record);

  TNavoCriteriaList* FOwner;
  TNavoCriterionbase* FParent = nullptr;
  bool FNotAssessed = false;
  bool FBeyondCurve = false;
  TNavoModelOwner* FNavoship = nullptr;
  std::vector<std::unique_ptr<TNavoCriterionbase>> FItems;
};

// A criterion that judges one figure it computes: a heel or a range (degrees), a GZ, a GM,
// a freeboard or a draught (project length units). The figure of the last evaluation.
class TNavoValueCriterion : public TNavoCriterionbase {
 public:
  using TNavoCriterionbase::TNavoCriterionbase;
  float Calculatedvalue() const { return FCalculatedvalue; }

 protected:
  float FCalculatedvalue = 0.0f;
};

// The highest VCG the table allows: the largest (KN sin φ − |cos φ · TCG|) / sin φ over
// the entries at non-zero heel, at least 0.001.
float MaxVCGUpperBound(const TNavoCriteriaInput& Inputdata);

bool CompareValues(TNavoCompareType CompareType, float Calculated, float Required, float Tolerance);
std::string YesNoText(bool Value);
std::string ComplianceToHTML(bool Complies);
// The verdict of a criterion that could not be judged, where YES or NO stand otherwise.
std::string NotAssessedText();
std::string NotAssessedHTML();
// Said where a criterion needs the deck line and the model has none.
std::string NoDeckLineText();
std::string CompareTypeToHTML(TNavoCompareType CompareType);
std::string CompareTypeToString(TNavoCompareType CompareType);
std::string FreeboardTypeToString(TNavoFreeboardType FreeboardType);
std::string RollbackAngleTypeToString(TNavoRollbackAngleType RollbackAngleType);
std::string HydrostaticCoeffToString(TNavoHydrostaticCoeff Coefficients);

}  // namespace navo

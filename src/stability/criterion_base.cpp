/*
 * Holds the shared behaviour of a tree of criteria: settings made on a parent are pushed down to
 * its children, while verdicts are gathered upward from the leaves. Calculate runs first and
 * MarkAssessment second, because the second step can overturn the verdict the first one stored.
 * The limiting-VCG search builds a trial input for each VCG, judges it with the same Calculate and
 * halves its bracket by the outcome. Ownership runs from parent to child through FItems, with
 * FParent as the plain pointer back. The free functions turn verdicts and enum values into report
 * text.
 */
#include "stability/criterion_base.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "graph/graph.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {
constexpr TColor kComplianceGreen = RGBColor(0, 128, 0);
}  // namespace

TNavoCriterionbase::TNavoCriterionbase(TNavoCriteriaList* Owner) : FOwner(Owner) {}

TNavoCriterionbase::~TNavoCriterionbase() = default;

std::string TNavoCriterionbase::FGetName() const { return GetUserString(507); }

void TNavoCriterionbase::Clear() {
  // Assigning through the settings base resets just that part: FOwner, FParent, FNavoship and the
  // two assessment flags keep their values.
  static_cast<TNavoCriterionbaseSettings&>(*this) = TNavoCriterionbaseSettings{};
  FItems.clear();
}

bool TNavoCriterionbase::Complies() const {
  // A section without children lands here too and answers with its own FComplies, false after
  // Clear; all_of over an empty list would have said true.
  if (FItems.empty()) return FComplies;
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& c) { return c->Complies(); });
}

bool TNavoCriterionbase::ContainsNonEditableItems() const {
  if (!FEditable) return true;
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& c) { return c->ContainsNonEditableItems(); });
}

void TNavoCriterionbase::SetEditable(bool Value) {
  FEditable = Value;
  // Withdrawing editability also locks, but granting it again does not unlock. The lock is set
  // before the children are visited, so their own SetLocked calls find a locked parent and leave
  // their FLocked flags as they were.
  if (!Value) SetLocked(true);
  for (auto& c : FItems) c->SetEditable(Value);
}

void TNavoCriterionbase::SetFileVersion(TNavoFileVersion Value) {
  FFileVersion = Value;
  for (auto& c : FItems) c->SetFileVersion(Value);
}

// Add sets no more than the parent pointer, so a child added after this call does not receive the
// model until the setter runs again.
void TNavoCriterionbase::SetNavoship(TNavoModelOwner* Value) {
  FNavoship = Value;
  for (auto& c : FItems) c->SetNavoship(Value);
}

void TNavoCriterionbase::SetOutputUnits(TNavoUnitType Value) {
  FOutputUnits = Value;
  for (auto& c : FItems) c->SetOutputUnits(Value);
}

bool TNavoCriterionbase::Locked() const { return FLocked || (FParent != nullptr && FParent->Locked()); }

void TNavoCriterionbase::SetLocked(bool Value) {
  // Under a locked parent the request is dropped without notice. The criterion's own flag keeps
  // its old value and counts again once the parent is unlocked.
  if (FParent == nullptr || !FParent->Locked()) FLocked = Value;
}

TNavoCriterionSection* TNavoCriterionbase::ParentSection() const {
  for (const TNavoCriterionbase* c = this; c != nullptr; c = c->FParent)
    if (auto* section = dynamic_cast<const TNavoCriterionSection*>(c)) return const_cast<TNavoCriterionSection*>(section);
  return nullptr;
}

void TNavoCriterionbase::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray&, THTMLStringArray&) {}

void TNavoCriterionbase::Assign(const TNavoCriterionbase& Base) {
  // Without this test, Clear would wipe the source before anything was copied from it.
  if (&Base == this) return;
  // The verdict is not among the fields copied below, so the copy stands at not complying until it
  // is calculated itself.
  Clear();
  FFileVersion = Base.FFileVersion;
  FCriterionDescription = Base.FCriterionDescription;
  FLocked = Base.FLocked;
  FEditable = Base.FEditable;
  FDrawInStabilityCurve = Base.FDrawInStabilityCurve;
  FOutputUnits = Base.FOutputUnits;
  FIncludeInMaxVCG = Base.FIncludeInMaxVCG;
  // All children exist before any is assigned, so references between siblings resolve.
  for (const auto& child : Base.FItems) Add(child->Copy());
  // Pairing by index relies on the list having been emptied by Clear and refilled in the order of
  // the source.
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->Assign(*Base.FItems[i]);
  FCriterionUnits = Base.FCriterionUnits;
}

void TNavoCriterionbase::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  for (auto& c : FItems) c->Calculate(Inputdata, Graph);
}

void TNavoCriterionbase::ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) {
  Description.clear();
  CalculatedValue.clear();
  Units.clear();
}

float TNavoCriterionbase::CurveReach(const TNavoCriteriaInput&) const { return std::numeric_limits<float>::infinity(); }

bool TNavoCriterionbase::NotAssessed() const {
  if (FItems.empty()) return FNotAssessed;
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& c) { return c->NotAssessed(); });
}

std::string TNavoCriterionbase::AbsentInput(const TNavoCriteriaInput&) const { return {}; }

void TNavoCriterionbase::MarkAssessment(const TNavoCriteriaInput& Inputdata) {
  // Must follow Calculate, whose result both decides the missing-input case and is overwritten at
  // the end. Children are marked first; a criterion that has children gets both of its own flags
  // cleared, and NotAssessed asks the children instead.
  for (auto& c : FItems) c->MarkAssessment(Inputdata);
  FBeyondCurve = FItems.empty() && BeyondCurveEnd(Inputdata, CurveReach(Inputdata));
  // A short curve always wins, but a missing input counts only when the checks that did run were
  // met. A leaf that lacks a deck line and also failed another check therefore remains a plain
  // failure.
  FNotAssessed = FBeyondCurve || (FItems.empty() && !AbsentInput(Inputdata).empty() && ChecksRunAreMet());
  // Clearing the verdict makes every ancestor fail as well, since Complies ANDs the leaves.
  if (FNotAssessed) FComplies = false;
}

// Angle is left untouched here, so a caller must test the return value before using it;
// HeelingArm, in contrast, zeroes its outputs.
bool TNavoCriterionbase::EquilibriumAngleResult(float&) const { return false; }
bool TNavoCriterionbase::MaxGZResult(float&) const { return false; }

bool TNavoCriterionbase::HeelingArm(TNavoCriteriaInput&, float& Arm, float& Power) {
  Arm = 0.0f;
  Power = 0.0f;
  return false;
}

void TNavoCriterionbase::SaveBinary(TNavoFileBuffer& Destination) const {
  // The same Transfer serves saving and loading, which keeps the field order of both directions
  // identical.
  TNavoFieldTransfer t(Destination, trSave, FFileVersion);
  // Saving only reads the fields.
  const_cast<TNavoCriterionbase*>(this)->Transfer(t);
}

void TNavoCriterionbase::LoadBinary(TNavoFileBuffer& Source) {
  // Clear resets FFileVersion to the current version, so the version is kept aside and restored
  // before the transfer is built. Otherwise an older record would be read with the current layout.
  const TNavoFileVersion version = FFileVersion;
  Clear();
  FFileVersion = version;
  TNavoFieldTransfer t(Source, trLoad, FFileVersion);
  Transfer(t);
}

TNavoCriterionbase* TNavoCriterionbase::Add(std::unique_ptr<TNavoCriterionbase> Criterion) {
  if (Criterion == nullptr) return nullptr;
  Criterion->FParent = this;
  FItems.push_back(std::move(Criterion));
  return FItems.back().get();
}

std::unique_ptr<TNavoCriterionbase> TNavoCriterionbase::Extract(TNavoCriterionbase* Child) {
  std::unique_ptr<TNavoCriterionbase> taken = OwnedExtract(FItems, Child);
  // Cutting the link stops Locked and ParentSection from still consulting the former parent.
  if (taken != nullptr) taken->FParent = nullptr;
  return taken;
}

void TNavoCriterionbase::MoveTo(TNavoCriterionbase* NewParent) {
  // A criterion without a parent cannot be moved: no FItems list holds it, so there is no
  // ownership to hand over.
  if (NewParent == nullptr || FParent == nullptr || NewParent == FParent) return;
  // Walks up from the target. Moving a criterion below itself would leave a ring that owns itself
  // and hangs from no tree.
  for (const TNavoCriterionbase* c = NewParent; c != nullptr; c = c->FParent)
    if (c == this) return;  // not under itself
  std::unique_ptr<TNavoCriterionbase> self = FParent->Extract(this);
  TNavoCriterionbase* moved = NewParent->Add(std::move(self));
  // Only a plain criterion adopts the section's output units; a section moved under another keeps
  // its own.
  if (dynamic_cast<TNavoCriterionSection*>(NewParent) != nullptr && dynamic_cast<TNavoCriterionSection*>(moved) == nullptr)
    moved->SetOutputUnits(NewParent->OutputUnits());
}

void TNavoCriterionbase::AssembleObjects(const std::vector<std::function<bool(const TNavoCriterionbase&)>>& Classes,
                                         std::vector<TNavoCriterionbase*>& List) const {
  // Looks no further than the criterion itself and its direct parent, unlike ParentSection. With
  // neither a section, List is left as it came; otherwise results are appended to whatever it
  // holds.
  const TNavoCriterionbase* section = nullptr;
  if (dynamic_cast<const TNavoCriterionSection*>(this) != nullptr)
    section = this;
  else if (dynamic_cast<const TNavoCriterionSection*>(FParent) != nullptr)
    section = FParent;
  if (section == nullptr) return;
  for (const auto& isClass : Classes)
    for (const auto& child : section->FItems)
      if (child.get() != this && isClass(*child)) List.push_back(child.get());
}

void TNavoCriterionbase::RemoveReference(const TNavoCriterionbase*) {}

void TNavoCriterionbase::Delete() {
  if (FParent == nullptr) return;
  // Has to happen before Extract, which clears FParent and takes the criterion out of the list.
  // The loop reaches this criterion too, as it is still among its parent's items.
  if (dynamic_cast<TNavoCriterionSection*>(FParent) != nullptr)
    for (auto& sibling : FParent->FItems) sibling->RemoveReference(this);
  while (!FItems.empty()) FItems.back()->Delete();
  std::unique_ptr<TNavoCriterionbase> self = FParent->Extract(this);
  // self releases the criterion here; nothing of it is touched afterwards.
}

// ---- Limiting VCG ----

float MaxVCGUpperBound(const TNavoCriteriaInput& Inputdata) {
  // Solves GZ = 0 for VCG at each heel and keeps the largest answer. With KNSinPhi 2.5 at 30
  // degrees and COG.Y 0, that is 2.5 / 0.5 = 5; a higher VCG leaves no positive GZ at that heel.
  float upper = 0.0f;
  bool any = false;
  for (const TNavoCriteriaRecord& r : Inputdata.Data) {
    if (r.Angle == 0.0f) continue;
    const double phi = r.Angle * kRadiansPerDegree;
    const double s = std::sin(phi);
    if (s == 0.0) continue;
    const auto v = static_cast<float>((r.KNSinPhi - std::fabs(std::cos(phi) * Inputdata.COG.Y)) / s);
    // The flag lets the first entry replace the initial 0 even when its value is negative.
    if (!any || v > upper) upper = v;
    any = true;
  }
  // The floor equals the lower bound the search starts from, so the bracket cannot begin inverted.
  // A table without usable entries also ends up here.
  return std::max(upper, 0.001f);
}

void TNavoCriterionbase::ApplyVCG(const TNavoCriteriaInput& Inputdata, TNavoCriteriaInput& Trial, float VCG,
                                  const TNavoCriterionbase& Criterion) {
  const size_t n = Inputdata.Data.size();
  Trial.NoAngles = static_cast<int32_t>(n);
  Trial.Data.assign(n, TNavoCriteriaRecord{});
  // The curve is created once and then cleared and refilled, so successive trials share one spline
  // object.
  if (Trial.GZCurve == nullptr) Trial.GZCurve = std::make_shared<TNavoSpline>();
  Trial.GZCurve->Clear();
  Trial.GZCurve->SetCapacity(static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const TNavoCriteriaRecord& source = Inputdata.Data[i];
    TNavoCriteriaRecord& r = Trial.Data[i];
    r.Angle = source.Angle;
    r.KNSinPhi = source.KNSinPhi;
    r.Plane = source.Plane;
    const double phi = r.Angle * kRadiansPerDegree;
    // A fluid KG: the trial curve carries no free-surface correction.
    r.GZ = static_cast<float>(r.KNSinPhi - std::sin(phi) * VCG - std::fabs(std::cos(phi) * Inputdata.COG.Y));
    Trial.GZCurve->Add(MakePoint(r.Angle, r.GZ, 0.0f));
  }
  // Comes after the loop because it works on the trial's freshly computed GZ values.
  Trial.VanishingStabAngle = CalculateVanishingAngle(Trial);
  Trial.Navoship = Inputdata.Navoship;
  Trial.Hydrostatics = Inputdata.Hydrostatics;
  Trial.Draft = Inputdata.Draft;
  Trial.Trim = Inputdata.Trim;
  Trial.Lwl = Inputdata.Lwl;
  Trial.Displacement = Inputdata.Displacement;
  Trial.WaterlinePlane = Inputdata.WaterlinePlane;
  // Follows the trial VCG rather than the input's GM: KM 6.2 with VCG 5 gives 1.2.
  Trial.GMt = Inputdata.KM - VCG;
  // Null means that no opening is skipped.
  Criterion.CalculateDownfloodingAngles(Trial, nullptr);
  Trial.WindSilhouette = Inputdata.WindSilhouette;
  Trial.COG.X = Inputdata.COG.X;
  Trial.COG.Y = Inputdata.COG.Y;
  Trial.COG.Z = VCG;
  Trial.HeelingAngle = 0.0f;
  Trial.CurveCutShort = Inputdata.CurveCutShort;
  Trial.CurveEnd = Inputdata.CurveEnd;
}

bool TNavoCriterionbase::TrialComplies(TNavoCriteriaInput& Trial, bool& Record) {
  Record = true;
  // Calculate is skipped when no GZ exceeds 0.001; a leaf then has to report failure and not the
  // verdict of the previous trial.
  FComplies = false;
  if (std::any_of(Trial.Data.begin(), Trial.Data.end(), [](const TNavoCriteriaRecord& r) { return r.GZ > 0.001f; }))
    Calculate(Trial, nullptr);
  return Complies();
}

// Bisection, which assumes that compliance is lost as VCG rises. Trials are calculated on this
// criterion itself, so its verdict afterwards belongs to a trial and the real input must be judged
// again.
float TNavoCriterionbase::CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, THTMLStringArray* Dest,
                                          std::vector<TBitmap>* ImageList) {
  float upper = MaxVCGUpperBound(Inputdata);
  float lower = 0.001f;
  float result = 0.0f;
  const float km = std::isfinite(Inputdata.KM) ? Inputdata.KM : 0.0f;
  // Tries KM first if it lies within the bound, otherwise the middle: KM 8 with an upper bound of
  // 5 starts near 2.5. A KM that is not finite was replaced by 0.
  float vcg = km > upper ? (lower + upper) / 2.0f : km;
  TNavoCriteriaInput trial;
  ClearCriteriaInput(trial);
  for (int32_t trials = 1;; ++trials) {
    ApplyVCG(Inputdata, trial, vcg, *this);
    bool record = true;
    if (TrialComplies(trial, record)) {
      lower = vcg;
      // A trial can comply and move the bracket without counting as the answer, when an override
      // of TrialComplies clears record. With no recorded trial the result stays 0.
      if (record) result = vcg;
    } else {
      upper = vcg;
    }
    // A bracket 8 wide shrinks below 0.001 after 13 halvings; the trial limit ends the loop should
    // the bracket fail to close.
    if (std::fabs(upper - lower) <= 0.001f || trials > 100) break;
    vcg = (lower + upper) / 2.0f;
  }
  if (ImageList != nullptr) {
    // Drawn at three times the size it is shown at, its texts no smaller than the report's text.
    constexpr int32_t width = 1950, height = 1425, shown = 3;
    TNavoGraph graph;
    DrawStabilityCurve(graph, trial, false);
    graph.SetBounds(width, height);
    graph.SetSmallestTextHeight(
        ReportPictureTextHeight(width, width / shown, height / shown, CriteriaReportType(Inputdata)));
    graph.Options().SetTitle(FCriterionDescription);
    // The last trial is calculated once more, this time with the graph, so that the criterion adds
    // its marks to the curve.
    Calculate(trial, &graph);
    ImageList->push_back(graph.DrawToBitmap());
    if (Dest != nullptr) Dest->push_back(HTMLImage(width / shown, height / shown, FCriterionDescription, ""));
  }
  trial.GZCurve = nullptr;
  return result;
}

// ---- Comparison and texts ----

bool CompareValues(TNavoCompareType CompareType, float Calculated, float Required, float Tolerance) {
  // The tolerance helps only the inclusive comparisons: 0.1997 against a required 0.2 differs by
  // 0.0003 and passes ctGreaterOrEqual at 0.0004, but fails ctGreater. A NaN fails every case, as
  // its comparisons are all false.
  const float difference = std::fabs(Calculated - Required);
  switch (CompareType) {
    case ctLessThan: return Calculated < Required;
    case ctLessOrEqual: return Calculated <= Required || difference < Tolerance;
    case ctEqual: return difference < kValueTolerance;
    case ctGreaterOrEqual: return Calculated >= Required || difference < Tolerance;
    case ctGreater: return Calculated > Required;
  }
  return false;
}

std::string YesNoText(bool Value) {
  std::string text = GetUserString(Value ? 517 : 518);
  // The cast to unsigned char is required because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ComplianceToHTML(bool Complies) {
  // The text is escaped before the markup is wrapped around it; the other way round the tags
  // themselves would be escaped.
  return HTMLFont("", Complies ? kComplianceGreen : clRed, HTMLBold(EscapeHTML(YesNoText(Complies))));
}

std::string NotAssessedText() { return GetUserString(1075); }

std::string NotAssessedHTML() { return HTMLFont("", clGray, HTMLBold(EscapeHTML(NotAssessedText()))); }

std::string NoDeckLineText() { return GetUserString(1076); }

std::string CompareTypeToHTML(TNavoCompareType CompareType) {
  // Indexed by the enum value, so the order must match TNavoCompareType. The signs are already
  // escaped for HTML.
  static const char* const kSigns[] = {"&lt;", "&lt;=", "=", "&gt;=", "&gt;"};
  const std::string sign = CompareType <= ctGreater ? kSigns[CompareType] : "";
  return "<i>" + sign + "</i>";
}

std::string CompareTypeToString(TNavoCompareType CompareType) {
  // The five string numbers run in enum order, so ctEqual, value 2, takes 589. Reordering the enum
  // would change the texts.
  return CompareType <= ctGreater ? GetUserString(587 + CompareType) : std::string();
}

std::string FreeboardTypeToString(TNavoFreeboardType FreeboardType) {
  switch (FreeboardType) {
    case ftMinimum: return GetUserString(984);
    case ftAverage: return GetUserString(985);
    case ftMinimumMidships: return GetUserString(990);
    case ftAverageMidships: return GetUserString(986);
  }
  // Reached only by a value outside the enum, which yields empty text; the two functions below do
  // the same.
  return {};
}

std::string RollbackAngleTypeToString(TNavoRollbackAngleType RollbackAngleType) {
  switch (RollbackAngleType) {
    case raIMORollbackAngle: return GetUserString(134);
    case raUserDefinedRollbackAngle: return GetUserString(768);
    case raFixedRollbackToAngle: return GetUserString(766);
  }
  return {};
}

std::string HydrostaticCoeffToString(TNavoHydrostaticCoeff Coefficients) {
  switch (Coefficients) {
    case fcProjectSettings: return GetUserString(891);
    case fcActualData: return GetUserString(17);
  }
  return {};
}

}  // namespace navo

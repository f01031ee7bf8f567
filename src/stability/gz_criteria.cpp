/*
 * Judges a ship's righting-lever curve by the largest residual lever in a heel range, the angle of
 * the largest lever and the widest stretch of positive lever. Each Calculate first resets its
 * results, so a criterion that finds no usable curve stays non-compliant. It then measures with
 * the routines of gz_curve.h and stores the figures, the verdict and FOpenEnded in the object. The
 * output methods format those stored figures, so Calculate has to run before them. A link to a
 * heeling-moment criterion travels as an index in Transfer and becomes a pointer in
 * ResolveReferences.
 */
#include "stability/gz_criteria.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "report/html_entities.h"
#include "stability/area_criteria.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {

// The text is escaped before the bold markup goes round it; the other way round the markup itself
// would be escaped.
std::string ReportName(const std::string& Description) { return HTMLBold(EscapeHTML(Description)); }

// A figure the curve gives as a least value, its true one lying beyond the last heel.
std::string AtLeast(bool OpenEnded, const std::string& Figure) {
  // A figure of 45.0 from a curve that stops too early is shown with a greater-or-equal sign
  // before it.
  return OpenEnded ? CompareTypeToHTML(ctGreaterOrEqual) + " " + Figure : Figure;
}

}  // namespace

// ---- Value of maximum GZ ----

TNavoValueOfMaxGZ::TNavoValueOfMaxGZ(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoValueOfMaxGZ::Clear();
}

std::string TNavoValueOfMaxGZ::FGetName() const { return GetUserString(858); }

void TNavoValueOfMaxGZ::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  // The heeling-moment link and its flag are not part of TNavoValueOfMaxGZSettings, so they are
  // reset here one by one.
  FUsePercentageHeelingLever = false;
  FHeelingMoment = nullptr;
  FHeelingMomentIndex = -1;
  FCalculatedvalue = FAngleOfMax = FRequiredValue = FAngleOfVanishingStability = FLowerCalc = FUpperCalc = 0.0f;
  FDrawInStabilityCurve = true;
}

// Stores a pointer to another criterion without taking ownership of it. Dropping the link drops
// the percentage flag too, since a percentage of a lever needs a lever.
void TNavoValueOfMaxGZ::SetHeelingMoment(TNavoCriterionbase* Value) {
  FHeelingMoment = Value;
  if (Value == nullptr) FUsePercentageHeelingLever = false;
}

// The link must be set before the flag is copied, because the flag is kept only if a matching
// criterion was found for this tree.
void TNavoValueOfMaxGZ::AssignReferences(const TNavoValueOfMaxGZ& Source) {
  SetHeelingMoment(RelinkReference(Source, Source.FHeelingMoment, *this));
  FUsePercentageHeelingLever = FHeelingMoment != nullptr && Source.FUsePercentageHeelingLever;
}

// The required lever falls linearly with the angle, whose radian value is multiplied by Constant2.
// With Constant1 0.5, Constant2 0.2 and X 60 inside the limits, 60° is 1.047 rad and the result is
// 0.5 - 0.209 = 0.291.
float TNavoValueOfMaxGZ::RequiredAt(float X) const {
  if (std::fabs(Constant2) < 1e-5f) return std::max(0.0f, Constant1);
  // std::clamp needs its lower bound not above its upper one, hence the inner min. If the minimum
  // angle is set above the maximum, each X becomes the maximum.
  const float clamped = std::clamp(X, std::min(MinAngleVanStab, MaxAngleVanStab), MaxAngleVanStab);
  return std::max(0.0f, static_cast<float>(Constant1 - Constant2 * clamped * kRadiansPerDegree));
}

// Narrows the heel range by the limits switched on, finds the largest residual lever in it, then
// works out the requirement and compares. An early return leaves value and requirement at zero and
// the criterion not met.
void TNavoValueOfMaxGZ::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FCalculatedvalue = FRequiredValue = FAngleOfVanishingStability = FAngleOfMax = 0.0f;
  FLowerCalc = FUpperCalc = 0.0f;
  FOpenEnded = false;
  FComplies = false;
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) return;
  float arm = 0.0f, power = 0.0f;
  // With an arm of zero the residual lever is GZ itself.
  GetCriterionHeelingArm(FHeelingMoment, Inputdata, arm, power);
  const bool dependsOnVanishing = std::fabs(Constant2) >= 1e-5f;
  if (dependsOnVanishing) FAngleOfVanishingStability = CalculateVanishingAngle(Inputdata);

  // The lower bound is either the equilibrium heel or Angle1, and the second test can only raise
  // it. With Angle1 0 and a heel of 5 it becomes 5 when LimitedByEquilibriumAngle is set.
  float lower = UseEquilibriumAngle ? Inputdata.HeelingAngle : Angle1;
  if (LimitedByEquilibriumAngle && Inputdata.HeelingAngle > lower) lower = Inputdata.HeelingAngle;
  float upper = Angle2;
  // A flooding angle of practically zero counts as none given, so it does not shrink the range to
  // nothing.
  if (LimitedByDownFloodingAngle && Inputdata.DownfloodingAngle > 1e-5f)
    upper = std::min(upper, Inputdata.DownfloodingAngle);
  // The range is measured from the size of the heel, whichever side it is on: a heel of -5 and a
  // range of 25 both give an upper bound of at most 30.
  if (std::fabs(RangeFromEquilibrium) >= 0.01f)
    upper = std::min(upper, std::fabs(Inputdata.HeelingAngle) + RangeFromEquilibrium);
  // The peak is looked for on the whole curve, not just from the lower bound, so it may lie below
  // that bound and leave an empty range.
  if (LimitedByFirstPeak) {
    float gz = 0.0f, peak = 0.0f;
    if (FindFirstGZPeak(*spline, gz, peak, 0.0f, 1.0f)) upper = std::min(upper, peak);
  }
  // Stored before the range is tested, so the report shows the bounds even when no lever was found
  // between them.
  FLowerCalc = lower;
  FUpperCalc = upper;
  float t0 = 0.0f, t1 = 0.0f;
  // A range that starts beyond the curve or not below its end holds no lever: a table
  // that stops short of the range is not judged on the levers before it.
  if (!GZCurveRange(*spline, lower, upper, t0, t1)) {
    // A range of one angle ("from 30° to 30°") is the lever at that angle.
    if (!(lower == upper && AngleToParameter(*spline, t0, lower))) return;
    // Both ends on one parameter make all samples equal, and MaxResidualLever then returns its
    // first sample without narrowing.
    t1 = t0;
  }
  MaxResidualLever(*spline, FCalculatedvalue, FAngleOfMax, t0, t1, arm, power);
  // All three conditions are needed. For a curve ending at 60° and a range of 30° to 90°, a lever
  // still rising at 60° may grow within the range asked for. For a range ending at 60° the same
  // lever is the exact answer.
  FOpenEnded = t1 >= 1.0f - 1e-6f && upper > spline->Value(1.0L).X + 0.001f && MaxAtRisingEnd(*spline, FAngleOfMax);
  // This angle also places the mark in the graph: the vanishing angle when the requirement depends
  // on it, otherwise the angle of the largest lever.
  const float at = dependsOnVanishing ? FAngleOfVanishingStability : FAngleOfMax;
  FRequiredValue = RequiredAt(at);
  // Replaces the requirement from RequiredAt. The arm is converted to criterion units first,
  // because MinimumValue is in those units: a factor of 0.5, an arm of 0.4 and a minimum of 0.1
  // require 0.2. Both the link and the flag are tested, as the flag's setter does not check the
  // link.
  if (FHeelingMoment != nullptr && FUsePercentageHeelingLever)
    FRequiredValue = std::max(MinimumValue, HeelingLeverPercentage * ConvertLength(ProjectUnitsOf(*this, &Inputdata),
                                                                                   FCriterionUnits, arm));
  // FRequiredValue stays in criterion units; it is converted for the comparison because the
  // measured lever is in project units.
  FComplies = CompareValues(CompareType, FCalculatedvalue,
                            ConvertLength(FCriterionUnits, ProjectUnitsOf(*this, &Inputdata), FRequiredValue),
                            kValueTolerance);
  if (Graph != nullptr && FDrawInStabilityCurve) {
    std::string value;
    FormatValue(DecimalsForValue(FCalculatedvalue), value, FCalculatedvalue);
    DrawAngleMark(*Graph, Inputdata, FCriterionDescription + "=" + value, at);
  }
}

// Hands out the residual lever, after the heeling arm is taken off, and returns true even when
// Calculate found no lever and left 0.
bool TNavoValueOfMaxGZ::MaxGZResult(float& Value) const {
  Value = FCalculatedvalue;
  return true;
}

// Measured and required levers are held in different units, so each is converted to the output
// units from its own.
void TNavoValueOfMaxGZ::HTMLOutput(bool ShowSummary, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  if (FNavoship == nullptr) return;
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const std::string length = LengthLabelHTML(FOutputUnits);
  const std::string angle = AngleLabelHTML(FOutputUnits);
  Body.push_back(CheckRow(true, ReportName(FCriterionDescription),
                          AtLeast(FOpenEnded, DecimalText(ConvertLength(project, FOutputUnits, FCalculatedvalue), 3)),
                          length,
                          CompareTypeToHTML(CompareType),
                          DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, FRequiredValue), 3), length,
                          ComplianceToHTML(FComplies)));
  if (ShowSummary) return;
  Body.push_back(ValueRow(HTMLUserString(538), DecimalText(FLowerCalc, 1), angle));
  Body.push_back(ValueRow(HTMLUserString(539), DecimalText(FUpperCalc, 1), angle));
  if (std::fabs(Constant2) < 1e-5f) return;
  // Shows the requirement at both ends of the permitted vanishing angles, without a verdict. With
  // Constant1 0.5, Constant2 0.2 and limits 0 and 180 the rows give 0.500 and 0.000, the latter
  // because RequiredAt stops at zero.
  for (const auto& [label, limit] : {std::pair{684, MinAngleVanStab}, std::pair{685, MaxAngleVanStab}})
    Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(label), DecimalText(limit, 1), angle,
                            CompareTypeToHTML(CompareType),
                            DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, RequiredAt(limit)), 3), length,
                            ""));
}

void TNavoValueOfMaxGZ::ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) {
  Description = FCriterionDescription;
  // The figure is the model's, in its units.
  CalculatedValue = DecimalText(FCalculatedvalue, 3);
  LengthUnitLabel(ProjectUnitsOf(*this), Units);
}

// The angles bound the stretch searched; the required lever and its parts are the rule's.
void TNavoValueOfMaxGZ::Transfer(TNavoFieldTransfer& t) {
  // The index is read inside a version guard, so a file older than fv322 would otherwise leave the
  // index of an earlier load in place.
  if (t.Loading()) FHeelingMomentIndex = -1;
  t.Number(Angle1, fkAngle, kFiniteNumber);
  t.Number(Angle2, fkAngle, kFiniteNumber);
  t.Field(UseEquilibriumAngle);
  t.Field(LimitedByEquilibriumAngle);
  t.Number(Constant1, fkFixed, kFiniteNumber);
  // One routine serves loading and saving. Fields added in a later version stay inside their Since
  // guard and in this order, so that older files can still be read.
  t.Since(fv322, [&] {
    t.Number(Constant2, fkFixed, kFiniteNumber);
    t.Number(MinAngleVanStab, fkAngle, kFiniteNumber);
    t.Number(MaxAngleVanStab, fkAngle, kFiniteNumber);
    TransferReference(t, *this, FHeelingMoment, FHeelingMomentIndex);
  });
  t.Since(fv366, [&] { t.Number(RangeFromEquilibrium, fkAngle, kFiniteNumber); });
  TransferCompareType(t, CompareType, ctGreaterOrEqual);
  t.Field(LimitedByDownFloodingAngle);
  t.Field(LimitedByFirstPeak);
  t.Since(fv412, [&] {
    t.Field(FUsePercentageHeelingLever);
    t.Number(HeelingLeverPercentage, fkRatio, kFiniteNumber);
    t.Number(DeltaGZToHeelinglever, fkFixed, kFiniteNumber);
    t.Number(MinimumValue, fkFixed, kFiniteNumber);
  });
}

// Runs after Transfer, once the sibling criteria exist. A sibling that applies no heeling moment
// is refused, and the loaded percentage flag is then dropped with it.
void TNavoValueOfMaxGZ::ResolveReferences() {
  TNavoCriterionbase* sibling = SiblingAt(*this, FHeelingMomentIndex);
  const bool percentage = FUsePercentageHeelingLever;
  SetHeelingMoment(sibling != nullptr && sibling->AppliesHeelingMoment() ? sibling : nullptr);
  FUsePercentageHeelingLever = FHeelingMoment != nullptr && percentage;
}

void TNavoValueOfMaxGZ::RemoveReference(const TNavoCriterionbase* Removed) {
  // Without this the pointer would outlive the criterion it refers to, and the next Calculate
  // would use it.
  if (FHeelingMoment == Removed) SetHeelingMoment(nullptr);
}

// ---- Angle of maximum GZ ----

TNavoAngleOfMaxGZ::TNavoAngleOfMaxGZ(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoAngleOfMaxGZ::Clear();
}

std::string TNavoAngleOfMaxGZ::FGetName() const { return GetUserString(547); }

void TNavoAngleOfMaxGZ::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = FMaxGZ = 0.0f;
  FDrawInStabilityCurve = true;
}

// Takes the angle of the highest lever on the whole curve, then lowers it to the flooding angle or
// first peak if those limits are on and come earlier. FMaxGZ keeps the curve's largest lever even
// when the angle is lowered.
void TNavoAngleOfMaxGZ::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FCalculatedvalue = FMaxGZ = 0.0f;
  FOpenEnded = false;
  FComplies = false;
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) return;
  FindMaxGZ(*spline, FMaxGZ, FCalculatedvalue, 0.0f, 1.0f);
  FOpenEnded = MaxAtRisingEnd(*spline, FCalculatedvalue);
  if (LimitedByDownfloodingAngle && Inputdata.DownfloodingAngle < FCalculatedvalue) {
    FCalculatedvalue = Inputdata.DownfloodingAngle;
    // The angle now comes from a known limit, not from the end of an unfinished curve, so it is
    // exact again.
    FOpenEnded = false;
  }
  float peakGZ = 0.0f, peak = 0.0f;
  // Matters for a curve with two humps: with peaks at 35° and a higher one at 60°, the result is
  // 35.
  if (LimitedByFirstGZPeak && FindFirstGZPeak(*spline, peakGZ, peak, 0.0f, 1.0f) && peak < FCalculatedvalue) {
    FCalculatedvalue = peak;
    FOpenEnded = false;
  }
  FComplies = CompareValues(CompareType, FCalculatedvalue, Requiredvalue, kValueTolerance);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* mark = Graph->AddNewSeries();
  mark->SetSeriesType(stPoint);
  mark->SetPointType(ptDiamond);
  mark->SetShowPoints(true);
  mark->SetColor(kCriterionMarkGreen);
  mark->Add(FCalculatedvalue, FMaxGZ, FCriterionDescription + "=" + DecimalText(FCalculatedvalue, 1) + "\u00BA", paAuto);
}

void TNavoAngleOfMaxGZ::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  const std::string angle = AngleLabelHTML(FOutputUnits);
  Body.push_back(CheckRow(true, ReportName(FCriterionDescription), AtLeast(FOpenEnded, DecimalText(FCalculatedvalue, 1)),
                          angle, CompareTypeToHTML(CompareType), DecimalText(Requiredvalue, 1), angle,
                          ComplianceToHTML(FComplies)));
}

void TNavoAngleOfMaxGZ::Transfer(TNavoFieldTransfer& t) {
  t.Number(Requiredvalue, fkAngle, kFiniteNumber);
  TransferCompareType(t, CompareType, ctLessThan);
  t.Field(LimitedByFirstGZPeak);
  t.Field(LimitedByDownfloodingAngle);
}

// ---- Range of stability ----

TNavoRangeOfStability::TNavoRangeOfStability(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoRangeOfStability::Clear();
}

std::string TNavoRangeOfStability::FGetName() const { return GetUserString(861); }

void TNavoRangeOfStability::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
}

namespace {
// Ascending, with parameters closer than 1e-5 taken as one.
void SortParameters(std::vector<float>& Parameters) {
  std::sort(Parameters.begin(), Parameters.end());
  std::vector<float> merged;
  // Each value is compared with the last one kept, so the lowest of a cluster stays: 0, 0.000004,
  // 0.5, 1 becomes 0, 0.5, 1.
  for (float t : Parameters)
    if (merged.empty() || t - merged.back() >= 1e-5f) merged.push_back(t);
  Parameters = std::move(merged);
}
}  // namespace

// Cuts the curve at its zero crossings and, if asked, at the flooding angle, then takes the widest
// piece that has positive lever and starts at an acceptable angle.
void TNavoRangeOfStability::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FCalculatedvalue = 0.0f;
  FComplies = false;
  FOpenEnded = false;
  // The range needs only the curve; the openings that may end it come with the input.
  if (UsableGZCurve(Inputdata) == nullptr) return;
  // This changes the spline held by the input, so later users of the same input see the added
  // negative heels. With an angle of 0, points are added only while the first point lies above
  // zero.
  MirrorGZCurve(Inputdata, 0.0f);
  TNavoSpline& spline = *Inputdata.GZCurve;
  float highest = 0.0f, highestAngle = 0.0f;
  FindMaxGZ(spline, highest, highestAngle, 0.0f, 1.0f);
  if (!(highest > 0.0f)) return;

  // The curve's ends are cut points too, so that the stretches before the first and after the last
  // crossing are examined as well.
  std::vector<float> parameters{0.0f, 1.0f};
  TNavoIntersectionData crossings;
  spline.IntersectPlane(MakePlane(0.0f, 1.0f, 0.0f, 0.0f), crossings);
  // The starting value holds when there is no crossing at all. Otherwise the first listed crossing
  // at or above upright is taken, with a small tolerance for one at zero.
  float equilibrium = spline.Points(spline.NumberOfPoints() - 1).X;
  bool found = false;
  for (int32_t i = 0; i < crossings.NumberOfIntersections; ++i) {
    const float t = crossings.Parameters[static_cast<size_t>(i)];
    parameters.push_back(t);
    const float angle = spline.Value(t).X;
    if (!found && angle >= -1e-5f) {
      equilibrium = angle;
      found = true;
    }
  }
  if (!found && crossings.NumberOfIntersections > 0)
    equilibrium = spline.Value(crossings.Parameters[static_cast<size_t>(crossings.NumberOfIntersections - 1)]).X;
  SortParameters(parameters);
  float flooding = 0.0f;
  // The parameter lookup comes last, so a flooding angle beyond the curve cuts nothing. With cuts
  // at 0, 0.1, 0.9, 1 and flooding at 0.6, the pieces end as 0 to 0.1 and 0.1 to 0.6.
  if (LimitedByDownFloodingAngle && Inputdata.DownfloodingAngle > 1e-5f &&
      AngleToParameter(spline, flooding, Inputdata.DownfloodingAngle)) {
    parameters.push_back(flooding);
    SortParameters(parameters);
    while (!parameters.empty() && parameters.back() > flooding + 0.001f) parameters.pop_back();
  }
  for (size_t i = 1; i < parameters.size(); ++i) {
    const float ta = parameters[i - 1], tb = parameters[i];
    const float a = spline.Value(ta).X, b = spline.Value(tb).X;
    // Keeps out pieces on the far side of upright. With equilibrium at 10°, a piece starting at 10
    // counts and so does one starting at 0, as 0 is below 9, but one starting at -10 does not.
    const bool counts = a >= equilibrium || std::fabs(a - equilibrium) < 1e-5f ||
                        std::fabs(a) < 0.9f * std::fabs(equilibrium);
    if (!counts) continue;
    const float area = IntegrateGZCurve(spline, ta, tb);
    // Between two crossings the lever keeps its sign, so the middle sample tells it. The area test
    // drops negligible levers: a piece 40° wide needs 0.02, a mean lever of about 0.029. Of
    // equally wide pieces the first stays.
    if (spline.Value((ta + tb) / 2.0f).Y > 1e-4f && area >= 0.0005f * (b - a) && b - a > FCalculatedvalue) {
      FCalculatedvalue = b - a;
      // A range that runs to the last computed heel with the lever still positive goes on
      // beyond it: the curve was not followed to its end.
      FOpenEnded = tb >= 1.0f - 1e-6f && spline.Value(1.0f).Y > 1e-4f;
    }
  }
  FComplies = CompareValues(CompareType, FCalculatedvalue, Requiredvalue, kValueTolerance);
}

void TNavoRangeOfStability::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  const std::string angle = AngleLabelHTML(FOutputUnits);
  const std::string range = DecimalText(FCalculatedvalue, 1);
  Body.push_back(CheckRow(true, ReportName(FCriterionDescription),
                          AtLeast(FOpenEnded, range), angle,
                          CompareTypeToHTML(CompareType), DecimalText(Requiredvalue, 1), angle,
                          ComplianceToHTML(FComplies)));
}

// No field needs a version guard, because ValidFileVersion keeps this criterion out of files older
// than fv355.
void TNavoRangeOfStability::Transfer(TNavoFieldTransfer& t) {
  t.Number(Requiredvalue, fkAngle, kFiniteNumber);
  t.Field(LimitedByDownFloodingAngle);
  TransferCompareType(t, CompareType, ctGreaterOrEqual);
}

}  // namespace navo

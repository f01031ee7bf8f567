/*
 * Measures areas along the GZ curve or under a heeling lever, between two bounds in degrees, and
 * compares them with a required area or with each other as a ratio. An area calculation resets the
 * results, takes the arm from the linked heeling criterion, has both bounds computed, then
 * integrates, judges compliance and shades the area when a graph is given. An early return
 * therefore leaves a zero result that does not comply. Links to other criteria are plain pointers:
 * records hold them as list indexes, ResolveReferences turns these back into pointers, and
 * RemoveReference clears them.
 */
#include "stability/area_criteria.h"

#include <cmath>
#include <limits>

#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/curves/spline.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "report/html_entities.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {

// Number of steps for both the numerical integration and the drawn lever line.
constexpr int32_t kAreaPoints = 100;

// The heeling lever at a heel in degrees: an arm of 0.2 with power 1 gives 0.1 at 60 degrees.
double LeverAt(float Angle, float Arm, float Power) {
  return Arm * SignedPower(std::cos(Angle * kRadiansPerDegree), Power);
}

// The caller adds the points in order around the area, since they form the outline of the filled
// polygon.
TNavoGraphSeries* AreaSeries(TNavoGraph& Graph, TColor Color, uint8_t Alpha) {
  TNavoGraphSeries* series = Graph.AddNewSeries();
  series->SetSeriesType(stPolygon);
  series->SetColor(Color);
  series->SetPolygonAlpha(Alpha);
  series->SetShowPoints(false);
  series->SetWidth(1);
  return series;
}

// The text hangs on a series of a single point, so it can be placed anywhere in the graph.
void AreaLabel(TNavoGraph& Graph, float X, float Y, const std::string& Text) {
  TNavoGraphSeries* label = Graph.AddNewSeries();
  label->SetSeriesType(stPoint);
  label->SetColor(kCriterionMarkGreen);
  label->SetPointType(ptDiamond);
  label->SetShowPoints(true);
  label->Add(X, Y, Text, paAuto);
}

}  // namespace

// Both outputs are zeroed first, so a caller without a heeling criterion gets arm 0 and power 0,
// which the bounds take as no lever.
void GetCriterionHeelingArm(TNavoCriterionbase* Criterion, TNavoCriteriaInput& Inputdata, float& Arm, float& Power) {
  Arm = 0.0f;
  Power = 0.0f;
  if (Criterion != nullptr) Criterion->HeelingArm(Inputdata, Arm, Power);
}

// ---- The area base ----

TNavoAreaBaseCriterion::TNavoAreaBaseCriterion(TNavoCriteriaList* Owner)
    : TNavoCriterionSettings(Owner),
      FLowerIntegrationAngle(std::make_unique<TNavoAngleType>(acGreater, this)),
      FUpperIntegrationAngle(std::make_unique<TNavoAngleType>(acLesser, this)) {
  // The qualified name shows that no override in a derived class can run from here. Clear uses
  // both bounds, so they must already exist.
  TNavoAreaBaseCriterion::Clear();
}

TNavoAreaBaseCriterion::~TNavoAreaBaseCriterion() = default;

void TNavoAreaBaseCriterion::Clear() {
  TNavoCriterionbase::Clear();
  FLowerIntegrationAngle->Clear();
  FUpperIntegrationAngle->Clear();
  // The bounds are objects outside the settings, which is why they are cleared separately above.
  ResetSettings();
  FheelingMoment = nullptr;
  FHeelingMomentIndex = -1;
  FLowerUsed = FUpperUsed = 0.0f;
}

// Each criterion owns its bounds, so their choices are copied and not the pointers. The heeling
// criterion is relinked with both owners given, because the source may belong to another list.
void TNavoAreaBaseCriterion::AssignReferences(const TNavoAreaBaseCriterion& Source) {
  FLowerIntegrationAngle->Assign(*Source.FLowerIntegrationAngle);
  FUpperIntegrationAngle->Assign(*Source.FUpperIntegrationAngle);
  FheelingMoment = RelinkReference(Source, Source.FheelingMoment, *this);
}

// Derived calculations call this before their first return, so figures of an earlier input cannot
// survive. The required area is left alone here.
void TNavoAreaBaseCriterion::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  TNavoCriterionbase::Calculate(Inputdata, Graph);
  FComplies = false;
  FCalculatedArea = 0.0f;
  FLowerUsed = FUpperUsed = 0.0f;
}

// Both bounds get the same arm and power, so their crossings refer to the same lever. False means
// that a crossing search failed or a bound is not finite; the callers then stop before
// integrating. Whether lower lies below upper is not tested here.
bool TNavoAreaBaseCriterion::CalculateBounds(TNavoCriteriaInput& Inputdata, float Arm, float Power, float& Lower,
                                             float& Upper) {
  FLowerIntegrationAngle->Calculate(Inputdata, Arm, Power);
  FUpperIntegrationAngle->Calculate(Inputdata, Arm, Power);
  Lower = FLowerIntegrationAngle->CalculatedAngle();
  Upper = FUpperIntegrationAngle->CalculatedAngle();
  return !FLowerIntegrationAngle->Error() && !FUpperIntegrationAngle->Error() && std::isfinite(Lower) &&
         std::isfinite(Upper);
}

// Tells how far the curve has to be known for this result to hold; infinity asks for the whole
// curve. It reads the upper bound as last calculated, so Calculate must have run for the same
// input.
float TNavoAreaBaseCriterion::CurveReach(const TNavoCriteriaInput& Inputdata) const {
  constexpr float kWhole = std::numeric_limits<float>::infinity();
  const TNavoAngleType& upper = *FUpperIntegrationAngle;
  // The largest lever may lie on the part of the curve that is missing.
  if (upper.Error() || upper.UseMaxGZAngle || upper.UseMaxResidualGZAngle) return kWhole;
  const float reach = upper.CalculatedAngle();
  // A crossing, a peak or a vanishing angle found inside the curve is found; at its end
  // it is only where the numbers stop.
  const bool onCurve = upper.UseFirstHeelingArmIntersection || upper.UseSecondHeelingArmIntersection ||
                       upper.UseVanishingStabilityAngle || upper.UseFirstPeakInCurve;
  // On a curve cut short at 40, a crossing at 35 returns 35, but one at 40 returns infinity. The
  // negated comparison also sends a NaN reach to infinity.
  if (onCurve && Inputdata.CurveCutShort && !(reach < Inputdata.CurveEnd - 0.001f)) return kWhole;
  return reach;
}

void TNavoAreaBaseCriterion::UpdateComplies(const TNavoCriteriaInput& Inputdata) {
  // An area here is a length times radians, so converting the length alone converts the area. The
  // calculated area is already in project units.
  const float required = ConvertLength(FCriterionUnits, ProjectUnitsOf(*this, &Inputdata), FRequiredArea);
  FComplies = CompareValues(FCompareType, FCalculatedArea, required, kAreaTolerance);
}

void TNavoAreaBaseCriterion::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  if (FNavoship == nullptr) return;
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const std::string unit = AreaLabelHTML(FOutputUnits);
  // The two figures start from different units: the calculated area from the project's, the
  // required one from the criterion's. Both are shown in the output units.
  Body.push_back(CheckRow(true, HTMLBold(EscapeHTML(FCriterionDescription)),
                          DecimalText(ConvertLength(project, FOutputUnits, FCalculatedArea), 4), unit,
                          CompareTypeToHTML(FCompareType),
                          DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, FRequiredArea), 4), unit,
                          ComplianceToHTML(FComplies)));
  if (NeedsHeelingMoment() && FheelingMoment == nullptr)
    Body.push_back(NoteRow(HTMLBold(EscapeHTML(GetUserString(1169))), ""));
}

void TNavoAreaBaseCriterion::ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) {
  Description = FCriterionDescription;
  // The figure is the model's, in its units.
  CalculatedValue = DecimalText(FCalculatedArea, 4);
  LengthRadiansUnitLabel(ProjectUnitsOf(*this), Units);
}

// The bounds are angles and the required area the rule's: none follows the model.
void TNavoAreaBaseCriterion::Transfer(TNavoFieldTransfer& t) {
  // Older records keep the bounds and the comparison in a layout that the derived classes read and
  // write themselves.
  if (t.Before(fv432)) return;
  FLowerIntegrationAngle->Transfer(t);
  FUpperIntegrationAngle->Transfer(t);
  // Saving goes through a local copy, so the value supplied by StoredRequiredArea does not replace
  // the one in memory.
  float required = t.Saving() ? StoredRequiredArea() : FRequiredArea;
  t.Number(required, fkFixed, kFiniteNumber);
  if (!t.Saving()) FRequiredArea = required;
  TransferCompareType(t, FCompareType, ctGreaterOrEqual);
  // Loading yields only an index, as the criterion it points to may not have been read yet.
  // ResolveReferences makes the pointer later.
  TransferReference(t, *this, FheelingMoment, FHeelingMomentIndex);
}

void TNavoAreaBaseCriterion::ResolveReferences() {
  TNavoCriterionbase* sibling = SiblingAt(*this, FHeelingMomentIndex);
  // A sibling that applies no heeling moment is refused, so a wrong index ends as no link.
  FheelingMoment = sibling != nullptr && sibling->AppliesHeelingMoment() ? sibling : nullptr;
}

void TNavoAreaBaseCriterion::RemoveReference(const TNavoCriterionbase* Removed) {
  // Without this the pointer would outlive the criterion it refers to.
  if (FheelingMoment == Removed) FheelingMoment = nullptr;
}

// ---- Area under the GZ curve ----

TNavoAreaUnderGZCurve::TNavoAreaUnderGZCurve(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoAreaUnderGZCurve::Clear();
}

std::string TNavoAreaUnderGZCurve::FGetName() const { return GetUserString(857); }

void TNavoAreaUnderGZCurve::Clear() {
  TNavoAreaBaseCriterion::Clear();
  // The base Clear has just switched off every choice of both bounds, so these two must be set
  // after it.
  FLowerIntegrationAngle->UseUserDefinedAngle = true;
  FUpperIntegrationAngle->UseUserDefinedAngle = true;
  ResetSettings();
  // Each new area gets a colour of its own in the stability graph.
  FFillColor = RandomColor();
  FMaxGZAngle = 0.0f;
}

float TNavoAreaUnderGZCurve::CurveReach(const TNavoCriteriaInput& Inputdata) const {
  // A required area that varies depends on where the largest lever lies, and that can be anywhere
  // on the curve, so the whole of it is needed.
  if (!FConstantRequiredValue) return std::numeric_limits<float>::infinity();
  return TNavoAreaBaseCriterion::CurveReach(Inputdata);
}

// Gives the required area, in criterion units, and records the angle of maximum GZ as a side
// effect. The search starts at T0, so a peak before the lower bound does not count. With a
// constant requirement the search is skipped and the angle stays 0.
float TNavoAreaUnderGZCurve::RequiredAreaFor(TNavoSpline& Spline, float T0) {
  FMaxGZAngle = 0.0f;
  if (FConstantRequiredValue) return FRequiredAreaLowerAngle;
  float max = 0.0f;
  FindMaxGZ(Spline, max, FMaxGZAngle, T0, 1.0f);
  if (FMaxGZAngle <= FLowerAngle) return FRequiredAreaLowerAngle;
  if (FMaxGZAngle >= FUpperAngle) return FRequiredAreaUpperAngle;
  // Linear between the two angles. With 0.08 required at 10 degrees and 0.04 at 30, a peak at 15
  // gives f = 0.25 and a required area of 0.07. The two tests above leave only peaks strictly
  // between the angles, so the divisor is above zero even when the angles were entered equal or
  // reversed.
  const float f = (FMaxGZAngle - FLowerAngle) / (FUpperAngle - FLowerAngle);
  return FRequiredAreaLowerAngle + f * (FRequiredAreaUpperAngle - FRequiredAreaLowerAngle);
}

void TNavoAreaUnderGZCurve::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  TNavoAreaBaseCriterion::Calculate(Inputdata, Graph);
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) return;
  float arm = 0.0f, power = 0.0f;
  // The lever serves only to find the bounds here; the area itself is measured down to the zero
  // line.
  GetCriterionHeelingArm(FheelingMoment, Inputdata, arm, power);
  float lower = 0.0f, upper = 0.0f;
  if (!CalculateBounds(Inputdata, arm, power, lower, upper)) return;
  float t0 = 0.0f, t1 = 0.0f;
  const bool range = GZCurveRange(*spline, lower, upper, t0, t1);
  // Set before the range is tested, so the report shows the right requirement even when no area
  // can be measured. This overwrites FRequiredArea on each run; the lasting inputs are the two
  // required areas and their angles.
  FRequiredArea = RequiredAreaFor(*spline, t0);
  // A range that is empty (the lower bound beyond the curve or not below the upper one)
  // measures nothing, and nothing cannot meet a requirement.
  if (!range) return;
  FLowerUsed = lower;
  FUpperUsed = upper;
  FCalculatedArea = IntegrateGZCurve(*spline, t0, t1);
  UpdateComplies(Inputdata);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* fill = AreaSeries(*Graph, FFillColor, 125);
  const T3DCoordinate first = spline->Value(t0);
  const T3DCoordinate last = spline->Value(t1);
  // Starting and ending on the zero line closes the polygon along the axis.
  fill->Add(first.X, 0.0f);
  AddGZCurveSeries(*spline, *fill, t0, t1);
  fill->Add(last.X, 0.0f);
  float t = 0.0f;
  // The curve runs on a parameter that is not the angle, so the middle angle must be looked up
  // first. If it is not found, only the label is left out.
  if (AngleToParameter(*spline, t, (first.X + last.X) / 2.0f)) {
    const T3DCoordinate middle = spline->Value(t);
    AreaLabel(*Graph, middle.X, middle.Y / 2.0f, FCriterionDescription + "=" + DecimalText(FCalculatedArea, 3));
  }
}

void TNavoAreaUnderGZCurve::Transfer(TNavoFieldTransfer& t) {
  TNavoAreaBaseCriterion::Transfer(t);
  // The base has transferred nothing for these versions, so the fields here take the place of its
  // record. Their order is the file layout and must not change.
  if (t.Before(fv432)) {
    // The bounds and the comparison of the records before the bounds had records of
    // their own; the required area is written as 0.
    TNavoAngleType& lower = *FLowerIntegrationAngle;
    TNavoAngleType& upper = *FUpperIntegrationAngle;
    t.Number(lower.UserDefinedValue, fkAngle, kFiniteNumber);
    t.Number(upper.UserDefinedValue, fkAngle, kFiniteNumber);
    t.Field(lower.UseUserDefinedAngle);
    t.Field(lower.UseEquilibriumAngle);
    float required = t.Saving() ? 0.0f : FRequiredArea;
    t.Number(required, fkFixed, kFiniteNumber);
    if (t.Loading()) FRequiredArea = required;
    TransferCompareType(t, FCompareType, ctGreaterOrEqual);
    for (bool* flag : {&upper.UseDownFloodingAngle, &upper.UseVanishingStabilityAngle, &upper.UseFirstPeakInCurve,
                       &upper.UseMaxGZAngle})
      t.Field(*flag);
  }
  t.Number(FLowerAngle, fkAngle, kFiniteNumber);
  t.Number(FRequiredAreaLowerAngle, fkFixed, kFiniteNumber);
  t.Number(FUpperAngle, fkAngle, kFiniteNumber);
  t.Number(FRequiredAreaUpperAngle, fkFixed, kFiniteNumber);
  t.Field(FConstantRequiredValue);
  t.Color(FFillColor);
}

// ---- Area between the GZ curve and a heeling lever ----

TNavoAreaBetweenGZCurveAndHeelingArm::TNavoAreaBetweenGZCurveAndHeelingArm(TNavoCriteriaList* Owner)
    : TNavoCriterionCopy(Owner) {
  TNavoAreaBetweenGZCurveAndHeelingArm::Clear();
}

std::string TNavoAreaBetweenGZCurveAndHeelingArm::FGetName() const { return GetUserString(865); }

// The order counts: the parent's Clear resets the bounds and the drawing choice comes after
// ResetSettings, so the defaults that differ are set last.
void TNavoAreaBetweenGZCurveAndHeelingArm::Clear() {
  TNavoAreaUnderGZCurve::Clear();
  ResetSettings();
  FDrawInStabilityCurve = true;
  FUpperIntegrationAngle->UseSecondHeelingArmIntersection = true;
}

void TNavoAreaBetweenGZCurveAndHeelingArm::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  // Calls the area base directly, because the parent's Calculate would measure down to the zero
  // line and draw that area too.
  TNavoAreaBaseCriterion::Calculate(Inputdata, Graph);
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr || FheelingMoment == nullptr) return;
  float arm = 0.0f, power = 0.0f;
  GetCriterionHeelingArm(FheelingMoment, Inputdata, arm, power);
  // Without a noticeable lever there is no area between two curves, and the result stays zero.
  // Written this way the test also stops a NaN arm.
  if (!(arm > 1e-5f)) return;
  float lower = 0.0f, upper = 0.0f;
  if (!CalculateBounds(Inputdata, arm, power, lower, upper)) return;
  float t0 = 0.0f, t1 = 0.0f;
  const bool range = GZCurveRange(*spline, lower, upper, t0, t1);
  FRequiredArea = RequiredAreaFor(*spline, t0);
  if (!range) return;
  FLowerUsed = lower;
  FUpperUsed = upper;
  double area = 0.0;
  T3DCoordinate previous = spline->Value(t0);
  // Trapezoids between points at equal steps of the curve parameter. Their widths in degrees
  // differ, so each is taken from the points themselves. Residual levers of 0.10 and 0.20 over 2
  // degrees add 0.5 * 0.30 * 2 * pi / 180, about 0.0052. Parts where the heeling lever exceeds GZ
  // count as negative.
  for (int32_t i = 1; i <= kAreaPoints; ++i) {
    const T3DCoordinate p = spline->Value(t0 + (t1 - t0) * static_cast<float>(i) / kAreaPoints);
    const double r0 = previous.Y - LeverAt(previous.X, arm, power);
    const double r1 = p.Y - LeverAt(p.X, arm, power);
    area += 0.5 * (r0 + r1) * (static_cast<double>(p.X) - previous.X) * kRadiansPerDegree;
    previous = p;
  }
  FCalculatedArea = static_cast<float>(area);
  UpdateComplies(Inputdata);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* fill = AreaSeries(*Graph, RGBColor(255, 128, 0), 110);
  AddGZCurveSeries(*spline, *fill, t0, t1);
  const float from = spline->Value(t0).X, to = spline->Value(t1).X;
  // The lever is added from the upper angle back to the lower one, so the outline runs out along
  // GZ and home along the lever without crossing itself.
  for (int32_t k = kAreaPoints; k >= 0; --k) {
    const float angle = from + (to - from) * static_cast<float>(k) / kAreaPoints;
    fill->Add(angle, static_cast<float>(LeverAt(angle, arm, power)));
  }
  float t = 0.0f;
  if (AngleToParameter(*spline, t, (from + to) / 2.0f)) {
    const T3DCoordinate middle = spline->Value(t);
    // Halfway between the two curves, so that the label lies inside the shaded area.
    AreaLabel(*Graph, middle.X, static_cast<float>((middle.Y + LeverAt(middle.X, arm, power)) / 2.0),
              FCriterionDescription + "=" + DecimalText(FCalculatedArea, 3));
  }
}

void TNavoAreaBetweenGZCurveAndHeelingArm::Transfer(TNavoFieldTransfer& t) {
  TNavoAreaUnderGZCurve::Transfer(t);
  // In older records the crossing flag comes before the ratio and the link after it; newer ones
  // hold both in the base's part. The two tests must stay on either side of the ratio.
  if (t.Before(fv432)) t.Field(FUpperIntegrationAngle->UseSecondHeelingArmIntersection);
  t.Number(FRequiredRatio, fkRatio, kFiniteNumber);
  if (t.Before(fv432)) TransferReference(t, *this, FheelingMoment, FHeelingMomentIndex);
}

// ---- Area under a heeling lever ----

TNavoAreaUnderHeelingArm::TNavoAreaUnderHeelingArm(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {}

std::string TNavoAreaUnderHeelingArm::FGetName() const { return GetUserString(1045); }

// Its own flag is not enough: the linked heeling criterion must take part in the maximum VCG as
// well.
bool TNavoAreaUnderHeelingArm::FGetIncludeInMaxVCG() const {
  return FIncludeInMaxVCG && FheelingMoment != nullptr && FheelingMoment->IncludeInMaxVCG();
}

void TNavoAreaUnderHeelingArm::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  TNavoAreaBaseCriterion::Calculate(Inputdata, Graph);
  // The area needs only the lever, but the bounds may depend on the GZ curve, so a usable curve is
  // still required.
  if (FheelingMoment == nullptr || UsableGZCurve(Inputdata) == nullptr) return;
  float arm = 0.0f, power = 0.0f;
  GetCriterionHeelingArm(FheelingMoment, Inputdata, arm, power);
  if (!(arm > 1e-5f)) return;
  float lower = 0.0f, upper = 0.0f;
  // No curve range is worked out here to reject reversed or equal bounds, so they are tested
  // directly.
  if (!CalculateBounds(Inputdata, arm, power, lower, upper) || !(lower < upper)) return;
  FLowerUsed = lower;
  FUpperUsed = upper;
  // The required area is not derived from the peak in this class; FRequiredArea is used as it was
  // entered or loaded.
  FCalculatedArea = IntegrateHeelingArm(power, arm, lower, upper);
  UpdateComplies(Inputdata);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* fill = AreaSeries(*Graph, RGBColor(0, 0, 120), 110);
  fill->Add(lower, 0.0f);
  AddHeelingArmSeries(*fill, power, arm, lower, upper);
  fill->Add(upper, 0.0f);
  const float middle = (lower + upper) / 2.0f;
  AreaLabel(*Graph, middle, static_cast<float>(LeverAt(middle, arm, power) / 2.0),
            FCriterionDescription + "=" + DecimalText(FCalculatedArea, 3));
}

// ---- Ratio of two areas ----

TNavoAreaRatio::TNavoAreaRatio(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) { TNavoAreaRatio::Clear(); }

std::string TNavoAreaRatio::FGetName() const { return GetUserString(864); }

// One participant is enough: the ratio counts when its own flag is set or when either of its two
// areas takes part.
bool TNavoAreaRatio::FGetIncludeInMaxVCG() const {
  if (FIncludeInMaxVCG) return true;
  if (FCriterion1 != nullptr && FCriterion1->IncludeInMaxVCG()) return true;
  return FCriterion2 != nullptr && FCriterion2->IncludeInMaxVCG();
}

void TNavoAreaRatio::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCriterion1 = FCriterion2 = nullptr;
  FIndex1 = FIndex2 = -1;
}

void TNavoAreaRatio::AssignReferences(const TNavoAreaRatio& Source) {
  // The pointers are set directly below, so indexes left from an earlier load are dropped.
  FIndex1 = FIndex2 = -1;
  // The cast gives null when the relinked criterion is not an area criterion, and Calculate then
  // stops at once.
  FCriterion1 = dynamic_cast<TNavoAreaBaseCriterion*>(RelinkReference(Source, Source.FCriterion1, *this));
  FCriterion2 = dynamic_cast<TNavoAreaBaseCriterion*>(RelinkReference(Source, Source.FCriterion2, *this));
}

void TNavoAreaRatio::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FCalculatedRatio = 0.0f;
  FComplies = false;
  if (FCriterion1 == nullptr || FCriterion2 == nullptr) return;
  // Both areas are calculated afresh, so the ratio does not depend on the order of the list. This
  // replaces the results held by those two criteria; the null graph keeps them from being drawn
  // again.
  FCriterion1->Calculate(Inputdata, nullptr);
  FCriterion2->Calculate(Inputdata, nullptr);
  const float denominator = FCriterion2->CalculatedArea();
  // An area criterion that stopped early reports exactly 0, so this also covers a second area that
  // could not be measured. The ratio then stays 0 and does not comply.
  if (denominator == 0.0f) return;
  // Both areas are in project units, so the ratio needs no conversion: 0.14 over 0.10 gives 1.4.
  FCalculatedRatio = FCriterion1->CalculatedArea() / denominator;
  FComplies = CompareValues(FCompareType, FCalculatedRatio, FRequiredRatio, kAreaTolerance);
}

void TNavoAreaRatio::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(CheckRow(true, HTMLBold(EscapeHTML(FCriterionDescription)), DecimalText(FCalculatedRatio, 4), "",
                          CompareTypeToHTML(FCompareType), DecimalText(FRequiredRatio, 4), "",
                          ComplianceToHTML(FComplies)));
}

void TNavoAreaRatio::Transfer(TNavoFieldTransfer& t) {
  t.Number(FRequiredRatio, fkRatio, kFiniteNumber);
  TransferCompareType(t, FCompareType, ctGreaterOrEqual);
  // The order of the two links is part of the record: the first is the numerator, the second the
  // denominator.
  TransferReference(t, *this, FCriterion1, FIndex1);
  TransferReference(t, *this, FCriterion2, FIndex2);
}

void TNavoAreaRatio::ResolveReferences() {
  // An index to a criterion of another kind becomes null through the cast, just as in
  // AssignReferences.
  FCriterion1 = dynamic_cast<TNavoAreaBaseCriterion*>(SiblingAt(*this, FIndex1));
  FCriterion2 = dynamic_cast<TNavoAreaBaseCriterion*>(SiblingAt(*this, FIndex2));
}

void TNavoAreaRatio::RemoveReference(const TNavoCriterionbase* Removed) {
  // Both are tested separately, since the same criterion may serve as numerator and denominator.
  if (FCriterion1 == Removed) FCriterion1 = nullptr;
  if (FCriterion2 == Removed) FCriterion2 = nullptr;
}

}  // namespace navo

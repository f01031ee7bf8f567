/*
 * Judges the heel at which a heeling lever meets the righting lever curve, together with optional
 * checks on reserve range, deck immersion, freeboard and GZ. Calculate asks the virtual
 * CalculateHeelingArm for the upright lever, adds that of a second criterion if one is referred
 * to, looks for the crossings and stores its figures in members. HTMLOutput and CheckRows print
 * from those members, so they need a Calculate before them. TrialComplies serves the search for a
 * limiting centre of gravity. The second criterion is a plain pointer into the same list: it is
 * transferred as an index, and ResolveReferences, AssignReferences and RemoveReference keep it
 * valid.
 */
#include "stability/heeling_moment_criterion.h"

#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "report/html_entities.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"

namespace navo {

TNavoCriterionHeelingMoment::TNavoCriterionHeelingMoment(TNavoCriteriaList* Owner) : TNavoCriterionSettings(Owner) {
  TNavoCriterionHeelingMoment::Clear();
}

// The base and the settings are reset first, then the reference and every stored result. The
// pointer and its index are cleared together, so a later ResolveReferences cannot bring back an
// old link.
void TNavoCriterionHeelingMoment::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FAdditionalHeelingMoment = nullptr;
  FAdditionalHeelingMomentIndex = -1;
  FLeverProblem.clear();
  FMoment = FCalculatedFreeboard = FEqFreeboard = FHeeledFreeboard = FTotalHeelingMoment = 0.0f;
  FDeckLinePresent = false;
  FDeckImmersionAngle = FCalculatedValue = FSecondIntersection = FCalculatedReserveRange = 0.0f;
  FCalculatedGZ = FCalculatedGZResult = FMaxGZ = 0.0f;
  FDrawInStabilityCurve = true;
}

// A copy may belong to another list, so the source's pointer is not taken over as it is but
// relinked with this criterion as the target. A result that is not a heeling moment becomes null
// through the cast.
void TNavoCriterionHeelingMoment::AssignReferences(const TNavoCriterionHeelingMoment& Source) {
  FAdditionalHeelingMoment = dynamic_cast<TNavoCriterionHeelingMoment*>(
      RelinkReference(Source, Source.FAdditionalHeelingMoment, *this));
}

// The lever at a heel in degrees: the upright lever times a power of the cosine. An upright lever
// of 0.2 is 0.1 at 60 degrees with the power 1 and 0.05 with the power 2.
float TNavoCriterionHeelingMoment::HeelingArmAt(float Angle, float Arm) const {
  return static_cast<float>(Arm * SignedPower(std::cos(Angle * kRadiansPerDegree), CosPower));
}

// The base has no load of its own. An override has to clear FLeverProblem as well, because
// Calculate reads it straight afterwards and an old text would go on blocking the verdict.
float TNavoCriterionHeelingMoment::CalculateHeelingArm(TNavoCriteriaInput&) {
  FLeverProblem.clear();
  return 0.0f;
}

// Hands out this criterion's own lever and cosine power only; the lever of the referred criterion
// is not included.
bool TNavoCriterionHeelingMoment::HeelingArm(TNavoCriteriaInput& Inputdata, float& Arm, float& Power) {
  Arm = CalculateHeelingArm(Inputdata);
  Power = CosPower;
  return true;
}

// Brings the displacement from project units to criterion units, so that it can divide a moment
// built from the settings.
float TNavoCriterionHeelingMoment::DisplacementInCriterionUnits(const TNavoCriteriaInput& Inputdata) const {
  return ConvertWeight(ProjectUnitsOf(*this, &Inputdata), FCriterionUnits, Inputdata.Displacement);
}

// The way back: a lever worked out in criterion units becomes a project length, the unit of the GZ
// curve it is set against.
float TNavoCriterionHeelingMoment::LeverToProject(const TNavoCriteriaInput& Inputdata, float Lever) const {
  return ConvertLength(FCriterionUnits, ProjectUnitsOf(*this, &Inputdata), Lever);
}

// Stores the result in members and leaves FComplies false on each early return, so a case that
// cannot be judged never passes. The checks are joined by "and": the heel itself decides first,
// and each optional check can only turn the verdict down.
void TNavoCriterionHeelingMoment::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FCalculatedValue = 0.0f;
  // Every result starts afresh, so nothing of an earlier load case is judged again.
  FCalculatedGZ = FCalculatedGZResult = FMaxGZ = 0.0f;
  FEqFreeboard = FHeeledFreeboard = FTotalHeelingMoment = 0.0f;
  FDeckLinePresent = Inputdata.DecklinePresent;
  FChecksRunMet = false;
  FDeckImmersionAngle = Inputdata.DeckImmersionAngle;
  // Has to come before the test of FLeverProblem below, since this call is what sets or clears
  // that text.
  const float arm = CalculateHeelingArm(Inputdata);
  float addArm = 0.0f, addPower = 1.0f;
  FMoment = FCalculatedFreeboard = FSecondIntersection = FCalculatedReserveRange = 0.0f;
  FComplies = false;
  if (!(Inputdata.Displacement > 0.0f) || !FLeverProblem.empty()) return;
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) return;
  MirrorGZCurve(Inputdata, 0.0f);
  FMoment = Inputdata.Displacement * arm;
  // A criterion referring to itself would count its lever twice. The other criterion's lever is
  // recalculated for this input, which also overwrites the results it keeps.
  if (FAdditionalHeelingMoment != nullptr && FAdditionalHeelingMoment != this) {
    addArm = FAdditionalHeelingMoment->CalculateHeelingArm(Inputdata);
    addPower = FAdditionalHeelingMoment->CosPower;
  }
  // With levers of 0.10 and 0.05 at a displacement of 1000, FMoment is 100 and the total is 150.
  FTotalHeelingMoment = (arm + addArm) * Inputdata.Displacement;
  const T3DCoordinate end = spline->Value(1.0f);
  // The end of the curve stands in for the second crossing until one is found, so the reserve
  // range then runs to the last known angle.
  FSecondIntersection = end.X;

  // With practically no heeling lever there is no crossing worth looking for; the ship stays at
  // the heel the input already has, and FCalculatedGZ stays 0.
  if (arm + addArm <= 0.00001f) {
    FCalculatedValue = Inputdata.HeelingAngle;
  } else {
    int32_t count = 0;
    TNavo2DCoordinateArray crossings;
    if (HeelingArmIntersections(*spline, count, crossings, 0.0f, 1.0f, arm, CosPower, addArm, addPower)) {
      // The first crossing is the heel the ship settles at, the second is where the righting lever
      // drops below the heeling lever again. Crossings at 8 and 55 degrees on a curve ending at 60
      // give a heel of 8 and a reserve range of 47.
      FCalculatedValue = crossings[0].X;
      FCalculatedGZ = crossings[0].Y;
      if (count > 1 && crossings[1].X < FSecondIntersection) FSecondIntersection = crossings[1].X;
    } else {
      // Without a crossing the heel is taken at the end of the curve. The second intersection is
      // that same angle, so the reserve range is 0. A negative GZ there is reported as 0.
      FCalculatedValue = end.X;
      FCalculatedGZ = end.Y > 0.0f ? end.Y : 0.0f;
    }
  }
  bool complies = CompareValues(CompareType, FCalculatedValue, Requiredvalue, kValueTolerance);
  FCalculatedReserveRange = FSecondIntersection - FCalculatedValue;
  // A required range of zero switches this check off.
  if (std::fabs(ReserveRangeOfStability) > 0.00001f)
    complies = complies && std::fabs(ReserveRangeOfStability) <= FCalculatedReserveRange;
  // Without a deck line its checks cannot run: they leave the verdict open, not met.
  if (SmallerThanDeckImmersionAngle && Inputdata.DecklinePresent)
    complies = complies && FCalculatedValue < Inputdata.DeckImmersionAngle;
  if (CheckFreeboard) {
    if (Inputdata.DecklinePresent) {
      bool noDeck = false;
      // The upright freeboard is needed in both branches: as the attained value itself, or as the
      // base of the percentage.
      FEqFreeboard = CalculateFreeboard(Inputdata.WaterlinePlane, EquilibriumFreeboardType, noDeck);
      if (!UseFreeboardPercentage) {
        FCalculatedFreeboard = FEqFreeboard;
        // The requirement is kept in the criterion's units, the freeboard in the project's.
        complies = complies &&
                   FCalculatedFreeboard >= ConvertLength(FCriterionUnits, ProjectUnitsOf(*this, &Inputdata), RequiredFreeboard);
      } else {
        T3DPlane plane{};
        // The percentage needs the waterline at the heel just found, so this block has to follow
        // the crossing search. If no such plane can be found the check fails.
        if (WaterlinePlaneAtAngle(Inputdata, plane, FCalculatedValue)) {
          FHeeledFreeboard = CalculateFreeboard(plane, HeeledFreeboardType, noDeck);
          // A freeboard of 1.2 upright and 0.9 heeled gives 75, which is compared with
          // RequiredFreeboard as a percentage and so needs no unit conversion. The test for zero
          // guards the division.
          FCalculatedFreeboard = FEqFreeboard != 0.0f ? 100.0f * FHeeledFreeboard / FEqFreeboard : 0.0f;
          // A deck already awash upright has no freeboard to keep a share of.
          complies = complies && FEqFreeboard > 0.0f && FCalculatedFreeboard >= RequiredFreeboard;
        } else {
          complies = false;
        }
      }
    }
  }
  if (CheckGZ) {
    FCalculatedGZResult = 0.0f;
    if (UseGZPercentage) {
      float t0 = 0.0f, t1 = 1.0f, t = 0.0f;
      // Limits the search for the largest GZ to the part of the curve from upright to its end, so
      // that a stretch at negative angles does not count. Where an angle cannot be turned into a
      // parameter the bound stays at 0 or 1.
      if (AngleToParameter(*spline, t, 0.0f) && t > 0.0f) t0 = t;
      if (AngleToParameter(*spline, t, end.X) && t < 1.0f) t1 = t;
      if (t1 < t0) t1 = t0;
      float angle = 0.0f;
      FindMaxGZ(*spline, FMaxGZ, angle, t0, t1);
      // A GZ of 0.12 at the heel and a maximum of 0.40 give 30 percent. A curve that never rises
      // above zero has no maximum to take a share of, and the check fails.
      if (FMaxGZ > 0.0f) {
        FCalculatedGZResult = 100.0f * FCalculatedGZ / FMaxGZ;
        complies = complies && CompareValues(GZCompareType, FCalculatedGZResult, RequiredGZ, kValueTolerance);
      } else {
        complies = false;
      }
    } else {
      FCalculatedGZResult = FCalculatedGZ;
      // An absolute requirement is a length in criterion units, so it is converted before it meets
      // the GZ, which is in project units.
      complies = complies && CompareValues(GZCompareType, FCalculatedGZ, LeverToProject(Inputdata, RequiredGZ),
                                           kValueTolerance);
    }
  }
  // FChecksRunMet keeps the outcome of the checks that could run, while FComplies also demands
  // that no input was absent. With a freeboard check and no deck line the first can be true and
  // the second is false.
  FChecksRunMet = complies;
  FComplies = complies && AbsentInput(Inputdata).empty();
  // Drawing comes last, so the stored results are the same with or without a graph, and a case
  // that returned early draws nothing.
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* curve = Graph->AddNewSeries();
  curve->SetSeriesType(stSpline);
  curve->SetShowPoints(false);
  curve->SetColor(clBlack);
  curve->SetShowName(true);
  std::string name = HeelingArmDescription();
  if (FAdditionalHeelingMoment != nullptr) name += " & " + FAdditionalHeelingMoment->HeelingArmDescription();
  curve->SetName(name);
  // Takes 51 points at equal steps of the curve's parameter and uses their X as the heel, so the
  // heeling lever spans the same angles as the righting lever. Each lever is reduced with its own
  // cosine power before they are added.
  for (int32_t i = 0; i <= 50; ++i) {
    const T3DCoordinate p = spline->Value(static_cast<float>(i) / 50.0f);
    float lever = HeelingArmAt(p.X, arm);
    if (FAdditionalHeelingMoment != nullptr) lever += FAdditionalHeelingMoment->HeelingArmAt(p.X, addArm);
    curve->Add(p.X, lever);
  }
  std::string label = DecimalText(FCalculatedValue, 1) + "\u00BA";
  if (CheckGZ) label += " GZ=" + DecimalText(FCalculatedGZ, 3);
  DrawAngleMark(*Graph, Inputdata, label, FCalculatedValue);
}

// Only a trial with a positive total lever goes through the usual judgement of the base class. The
// sum is formed in the same way as in Calculate, including the guard against a criterion that
// refers to itself.
bool TNavoCriterionHeelingMoment::TrialComplies(TNavoCriteriaInput& Trial, bool& Record) {
  float arm = CalculateHeelingArm(Trial);
  if (FAdditionalHeelingMoment != nullptr && FAdditionalHeelingMoment != this)
    arm += FAdditionalHeelingMoment->CalculateHeelingArm(Trial);
  if (arm > 0.0f) return TNavoCriterionbase::TrialComplies(Trial, Record);
  // Nothing heels the ship at this centre of gravity: the search may go higher, but
  // this trial is no limit.
  Record = false;
  return true;
}

void TNavoCriterionHeelingMoment::ShortOutput(std::string& Description, std::string& CalculatedValue,
                                              std::string& Units) {
  Description = FCriterionDescription;
  CalculatedValue = DecimalText(FCalculatedValue, 1);
  AngleUnitLabel(FOutputUnits, Units);
}

// An empty text means that nothing is absent, and Calculate relies on that for FComplies. Only the
// two checks that need a deck line can ask for one.
std::string TNavoCriterionHeelingMoment::AbsentInput(const TNavoCriteriaInput& Inputdata) const {
  return (CheckFreeboard || SmallerThanDeckImmersionAngle) && !Inputdata.DecklinePresent ? NoDeckLineText()
                                                                                         : std::string();
}

void TNavoCriterionHeelingMoment::HTMLOutput(bool ShowSummary, THTMLStringArray&, THTMLStringArray& Body,
                                             THTMLStringArray&) {
  const std::string angle = AngleLabelHTML(FOutputUnits);
  // A criterion not assessed computed no angle: a dash beside its verdict.
  Body.push_back(CheckRow(true, HTMLBold(EscapeHTML(FCriterionDescription)),
                          NotAssessed() ? "-" : DecimalText(FCalculatedValue, 1), angle,
                          CompareTypeToHTML(CompareType), DecimalText(Requiredvalue, 1), angle,
                          NotAssessed() ? NotAssessedHTML() : ComplianceToHTML(FComplies)));
  // The same condition as in AbsentInput, but read from FDeckLinePresent, because the input is no
  // longer at hand when the report is written.
  if ((CheckFreeboard || SmallerThanDeckImmersionAngle) && !FDeckLinePresent)
    Body.push_back(NoteRow(NotAssessedText() + ":", HTMLBold(EscapeHTML(NoDeckLineText()))));
  CheckRows(ShowSummary, Body);
}

// The verdicts of the single rows are worked out again here from the stored figures; Calculate
// keeps only the overall outcome. A change to one of the checks therefore has to be made in both
// places.
void TNavoCriterionHeelingMoment::CheckRows(bool, THTMLStringArray& Body) const {
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const std::string angle = AngleLabelHTML(FOutputUnits);
  const std::string length = LengthLabelHTML(FOutputUnits);
  if (!FLeverProblem.empty()) Body.push_back(NoteRow(HTMLBold(EscapeHTML(FLeverProblem)), ""));
  if (!LoadGiven()) Body.push_back(NoteRow(HTMLItalic(HTMLUserString(7204)), ""));
  // Figures a criterion not assessed did not compute are dashes.
  const bool computed = !NotAssessed();
  const auto figure = [computed](const std::string& Text) { return computed ? Text : std::string("-"); };
  // Moments are stored in project units and converted only for output, so a change of output units
  // needs no new calculation.
  auto momentText = [&](float Value) { return figure(DecimalText(ConvertMoment(project, FOutputUnits, Value), 2)); };
  Body.push_back(ValueRow(HTMLUserString(1010), momentText(FMoment), MomentLabelHTML(FOutputUnits)));
  if (FAdditionalHeelingMoment != nullptr) {
    Body.push_back(NoteRow(HTMLUserString(900) + ":", EscapeHTML(FAdditionalHeelingMoment->Description())));
    Body.push_back(ValueRow(HTMLUserString(896), momentText(FTotalHeelingMoment), MomentLabelHTML(FOutputUnits)));
  }
  if (std::fabs(ReserveRangeOfStability) > 0.00001f)
    Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(871), figure(DecimalText(FCalculatedReserveRange, 1)), angle,
                            CompareTypeToHTML(ctGreaterOrEqual), DecimalText(ReserveRangeOfStability, 1), angle,
                            ComplianceToHTML(CompareValues(ctGreaterOrEqual, FCalculatedReserveRange,
                                                           ReserveRangeOfStability, kValueTolerance))));
  if (CheckFreeboard) {
    // A percentage is used as it stands, while a length is converted to project units to match
    // FCalculatedFreeboard.
    const float required = UseFreeboardPercentage ? RequiredFreeboard : ConvertLength(FCriterionUnits, project, RequiredFreeboard);
    // The second condition repeats the rule of Calculate that a ship without upright freeboard
    // fails the percentage check.
    const bool met = CompareValues(ctGreaterOrEqual, FCalculatedFreeboard, required, kValueTolerance) &&
                     (!UseFreeboardPercentage || FEqFreeboard > 0.0f);
    std::string attained = "-";
    if (FDeckLinePresent && computed)
      attained = UseFreeboardPercentage ? DecimalText(FCalculatedFreeboard, 1)
                                        : DecimalText(ConvertLength(project, FOutputUnits, FCalculatedFreeboard), 3);
    const std::string verdict = FDeckLinePresent ? ComplianceToHTML(met) : NotAssessedHTML();
    const std::string label = kCriterionIndent + HTMLUserString(660);
    if (UseFreeboardPercentage) {
      Body.push_back(CheckRow(false, label, attained, "%", CompareTypeToHTML(ctGreaterOrEqual),
                              DecimalText(RequiredFreeboard, 1), "% " + HTMLUserString(980), verdict));
      // The second row shows the same check as lengths: 70 percent of an upright freeboard of 1.2
      // is printed as a requirement of 0.84. It carries the verdict of the row above.
      Body.push_back(CheckRow(false, label, figure(DecimalText(ConvertLength(project, FOutputUnits, FHeeledFreeboard), 3)),
                              length, CompareTypeToHTML(ctGreaterOrEqual),
                              DecimalText(ConvertLength(project, FOutputUnits, RequiredFreeboard / 100.0f * FEqFreeboard), 3),
                              length, verdict));
    } else {
      Body.push_back(CheckRow(false, label, attained, length, CompareTypeToHTML(ctGreaterOrEqual),
                              DecimalText(ConvertLength(project, FOutputUnits, required), 3), length, verdict));
    }
  }
  if (CheckGZ) {
    const std::string label = kCriterionIndent + HTMLUserString(960);
    const std::string gz = figure(DecimalText(ConvertLength(project, FOutputUnits, FCalculatedGZ), 3));
    if (UseGZPercentage) {
      Body.push_back(ValueRow(HTMLUserString(960), gz, length));
      Body.push_back(CheckRow(false, label, figure(DecimalText(FCalculatedGZResult, 1)), "%", CompareTypeToHTML(GZCompareType),
                              DecimalText(RequiredGZ, 1), "%",
                              ComplianceToHTML(CompareValues(GZCompareType, FCalculatedGZResult, RequiredGZ,
                                                             kValueTolerance))));
    } else {
      // The requirement is converted twice: to project units for the comparison with the stored
      // GZ, and to output units for the printed figure.
      const float required = ConvertLength(FCriterionUnits, project, RequiredGZ);
      Body.push_back(CheckRow(false, label, gz, length, CompareTypeToHTML(GZCompareType),
                              DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, RequiredGZ), 3), length,
                              ComplianceToHTML(CompareValues(GZCompareType, FCalculatedGZ, required, kValueTolerance))));
    }
  }
  // Without a deck line there is no immersion angle to compare with, so the limit is a dash and
  // the row is marked as not assessed.
  if (SmallerThanDeckImmersionAngle)
    Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(789), figure(DecimalText(FCalculatedValue, 1)), angle,
                            CompareTypeToHTML(ctLessThan), FDeckLinePresent ? DecimalText(FDeckImmersionAngle, 1) : "-",
                            angle,
                            FDeckLinePresent ? ComplianceToHTML(CompareValues(ctLessThan, FCalculatedValue,
                                                                              FDeckImmersionAngle, kValueTolerance))
                                             : NotAssessedHTML()));
}

// The heel, the reserve range and the required freeboard and lever are the rule's.
void TNavoCriterionHeelingMoment::Transfer(TNavoFieldTransfer& t) {
  // Older records hold the cos power as a whole number.
  t.Since(
      fv382, [&] { t.Number(CosPower, fkRatio, kFiniteNumber); },
      [&] {
        // An older record can hold only a whole power, so 1.3 is saved as 1. A value that is not
        // finite is replaced by 0 first, because converting it to an integer would be undefined.
        t.As<int32_t>(
            CosPower, [](float Power) { return static_cast<int32_t>(std::nearbyint(std::isfinite(Power) ? Power : 0.0f)); },
            [](int32_t Power) { return static_cast<float>(Power); });
      });
  TransferCompareType(t, CompareType, ctLessThan);
  t.Number(Requiredvalue, fkAngle, kFiniteNumber);
  t.Since(fv349, SmallerThanDeckImmersionAngle);
  // The reference travels as an index into the list, as a pointer means nothing in a file. While
  // loading, the sibling may not exist yet, so the pointer is set later by ResolveReferences.
  t.Since(fv368, [&] { TransferReference(t, *this, FAdditionalHeelingMoment, FAdditionalHeelingMomentIndex); });
  t.Since(fv371, [&] {
    t.Field(CheckFreeboard);
    t.Number(RequiredFreeboard, fkFixed, kFiniteNumber);
  });
  t.Since(fv401, UseFreeboardPercentage);
  // Each Since block holds fields that came with one file version. A new field needs a block of
  // its own; put into an existing one, it would be expected in records that lack it.
  t.Since(fv405, [&] {
    t.Field(CheckGZ);
    t.Field(UseGZPercentage);
    t.Number(RequiredGZ, fkFixed, kFiniteNumber);
    TransferCompareType(t, GZCompareType, ctGreaterOrEqual);
  });
  t.Since(fv413, [&] { t.Number(ReserveRangeOfStability, fkAngle, kFiniteNumber); });
  t.Since(fv420, [&] {
    TransferFreeboardType(t, EquilibriumFreeboardType, ftAverageMidships);
    TransferFreeboardType(t, HeeledFreeboardType, ftMinimumMidships);
  });
}

// Has to run once the whole list is loaded, when the index can be looked up. A sibling that is not
// a heeling moment, or this criterion itself, leaves no reference.
void TNavoCriterionHeelingMoment::ResolveReferences() {
  auto* sibling = dynamic_cast<TNavoCriterionHeelingMoment*>(SiblingAt(*this, FAdditionalHeelingMomentIndex));
  FAdditionalHeelingMoment = sibling != this ? sibling : nullptr;
}

// The pointer does not own its target, so it has to be dropped when that criterion leaves the
// list; otherwise the next Calculate would use a dangling pointer.
void TNavoCriterionHeelingMoment::RemoveReference(const TNavoCriterionbase* Removed) {
  if (FAdditionalHeelingMoment == Removed) FAdditionalHeelingMoment = nullptr;
}

}  // namespace navo

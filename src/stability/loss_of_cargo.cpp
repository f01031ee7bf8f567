/*
 * Weighs the area between a ballast heeling arm and the GZ curve that drives a roll against the
 * area that stops it, and optionally checks the range left over. Calculate fills the result fields
 * that HTMLOutput prints, so it has to run first. The ballast moment is a sibling criterion held
 * by a plain pointer that this class does not own. Transfer handles it as an index,
 * ResolveReferences turns the index into the pointer, and RemoveReference drops the pointer when
 * the sibling goes.
 */
#include "stability/loss_of_cargo.h"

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

// Naming the class fixes the call to this version of Clear; an override in a derived class could
// not run from this constructor anyway.
TNavoLossOfCargoDuringLifting::TNavoLossOfCargoDuringLifting(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoLossOfCargoDuringLifting::Clear();
}

std::string TNavoLossOfCargoDuringLifting::FGetName() const { return GetUserString(867); }

void TNavoLossOfCargoDuringLifting::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FBallastHeelingMoment = nullptr;
  FBallastHMIndex = -1;
  FCalculatedValue = FArea1 = FArea2 = FPhiE = FPhi2 = FPhi3 = FReserveRange = 0.0f;
  FConverged = false;
}

// The cast gives null when the relinked sibling is not a heeling moment, and the criterion then
// counts as having no ballast moment.
void TNavoLossOfCargoDuringLifting::AssignReferences(const TNavoLossOfCargoDuringLifting& Source) {
  FBallastHeelingMoment = dynamic_cast<TNavoCriterionHeelingMoment*>(
      RelinkReference(Source, Source.FBallastHeelingMoment, *this));
}

// Finds the equilibrium φe and the end angle φ2, then area 1 from φ1 to φe, area 2 from φe to φ2
// and, if a reserve is asked for, φ3. Results are cleared first, so each early return leaves zeros
// and a criterion that does not comply.
void TNavoLossOfCargoDuringLifting::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FComplies = false;
  FConverged = false;
  FCalculatedValue = FArea1 = FArea2 = FPhiE = FPhi2 = FPhi3 = FReserveRange = 0.0f;
  if (FBallastHeelingMoment == nullptr || UsableGZCurve(Inputdata) == nullptr) return;
  // The sign of the setting does not matter: 15 and -15 both start the roll at -15 degrees.
  const float phi1 = -std::fabs(RollbackAngle_Phi_1);
  // Area 1 starts at a negative angle, so the curve is mirrored before any area is taken and
  // before the reference to it is formed.
  MirrorGZCurve(Inputdata, phi1);
  TNavoSpline& spline = *Inputdata.GZCurve;
  const float arm = FBallastHeelingMoment->CalculateHeelingArm(Inputdata);
  const float power = FBallastHeelingMoment->CosPower;
  float phie2 = 0.0f;
  // Written as a negation so that an arm that is not a number lands here too, along with zero,
  // tiny and negative arms.
  if (!(arm > 1e-5f)) {
    FPhiE = Inputdata.HeelingAngle;
  } else {
    int32_t count = 0;
    TNavo2DCoordinateArray crossings;
    if (!HeelingArmIntersections(spline, count, crossings, 0.0f, 1.0f, arm, power, 0.0f, 0.0f)) return;
    FPhiE = crossings[0].X;
    // The second crossing ends the range, or the end of the curve if there is none. Crossings at 8
    // and 55 degrees give φe = 8 and an end of 55.
    phie2 = count > 1 ? crossings[1].X : spline.Value(1.0f).X;
  }
  FPhi2 = phie2;
  // Downflooding can only shorten the range: an end of 55 degrees with downflooding at 40 becomes
  // 40.
  if (LimitedByDownFloodingAngle && Inputdata.DownfloodingAngle < FPhi2) FPhi2 = Inputdata.DownfloodingAngle;
  auto parameter = [&](float angle, float fallback) {
    float t = fallback;
    // The fallback is set again because a failed search may have changed t.
    if (!AngleToParameter(spline, t, angle)) t = fallback;
    return t;
  };
  auto gzArea = [&](float from, float to) {
    // An angle not found on the curve falls back to the curve's start for the lower bound and to
    // its end for the upper one.
    return IntegrateGZCurve(spline, parameter(from, 0.0f), parameter(to, 1.0f));
  };
  // Area 1 is the heeling arm's area less the GZ area, area 2 the reverse, because the arm exceeds
  // GZ before the equilibrium and GZ exceeds the arm after it.
  FArea1 = IntegrateHeelingArm(power, arm, phi1, FPhiE) - gzArea(phi1, FPhiE);
  // An end below the equilibrium leaves no area to stop the roll.
  FArea2 = FPhi2 > FPhiE ? gzArea(FPhiE, FPhi2) - IntegrateHeelingArm(power, arm, FPhiE, FPhi2) : 0.0f;
  FCalculatedValue = FArea1 != 0.0f ? FArea2 / FArea1 : 0.0f;
  // The angle test is needed besides the ratio: without a range the ratio is 0, which would pass a
  // required ratio of 0.
  FComplies = FPhi2 > FPhiE && CompareValues(CompareType, FCalculatedValue, RequiredRatio, kValueTolerance);
  if (ReserveRangeOfStability > 0.0f) {
    // The net area is 0 at φe and area 2 at φ2, so with area 2 above area 1 the angle where it
    // equals area 1 lies between them and halving can find it.
    if (FArea2 > FArea1) {
      float low = FPhiE, high = FPhi2;
      // With φe = 10 and φ2 = 50 the first try is 30; if its area is too large the next is 20.
      // Should no try come within the tolerance, the last midpoint stays and FConverged remains
      // false.
      for (int32_t step = 0; step <= 100; ++step) {
        FPhi3 = (low + high) / 2.0f;
        const float g = gzArea(FPhiE, FPhi3) - IntegrateHeelingArm(power, arm, FPhiE, FPhi3);
        if (std::fabs(g - FArea1) < 1e-5f) {
          FConverged = true;
          break;
        }
        if (g > FArea1)
          high = FPhi3;
        else
          low = FPhi3;
      }
      FPhi3 = std::min(FPhi3, 30.0f);
      FReserveRange = FPhi2 - FPhi3;
    } else {
      // The roll is not stopped before φ2: nothing is left in reserve.
      FPhi3 = FPhi2;
      FReserveRange = 0.0f;
    }
    FComplies = FComplies && FReserveRange >= ReserveRangeOfStability;
  }
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  // Runs along the GZ curve from one angle to the other and back along the heeling arm, hence the
  // swapped angles in the second call. Both runs in the same direction would make the outline
  // cross itself.
  auto hatch = [&](float from, float to, TColor color, TBrushStyle style) {
    TNavoGraphSeries* series = Graph->AddNewSeries();
    series->SetSeriesType(stPolygon);
    series->SetShowPoints(false);
    series->SetWidth(1);
    series->SetColor(color);
    series->SetPolygonBrushStyle(style);
    AddGZCurveSeries(spline, *series, parameter(from, 0.0f), parameter(to, 1.0f));
    AddHeelingArmSeries(*series, power, arm, to, from);
  };
  hatch(phi1, FPhiE, clRed, bsBDiagonal);
  hatch(FPhiE, FPhi2, kCriterionMarkGreen, bsFDiagonal);
  // φ3 is hatched only when the search met its tolerance, which also implies that a reserve range
  // was asked for.
  if (FConverged) hatch(FPhiE, FPhi3, clBlack, bsBDiagonal);
  if (ReserveRangeOfStability > 0.0f) {
    DrawAngleMark(*Graph, Inputdata, "\u03A6_1 = " + DecimalText(phi1, 1) + "\u00BA", phi1);
    DrawAngleMark(*Graph, Inputdata, "\u03A6_3 = " + DecimalText(FPhi3, 1) + "\u00BA", FPhi3);
    DrawAngleMark(*Graph, Inputdata, DecimalText(FPhi2, 1) + "\u00BA", FPhi2);
  }
}

void TNavoLossOfCargoDuringLifting::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  // The heading gives the verdict of the whole criterion, while the check rows below judge ratio
  // and reserve separately. The ratio row can therefore pass under a heading that fails.
  Body.push_back(HTMLTableRow(kHeadingBackground, {HTMLBold(EscapeHTML(FCriterionDescription)), ComplianceToHTML(FComplies)},
                              {7, 1}, {"left", "right"}));
  if (FBallastHeelingMoment == nullptr) {
    Body.push_back(NoteRow(HTMLUserString(1010) + ":", HTMLUserString(683)));
    return;
  }
  const std::string angle = AngleLabelHTML(FOutputUnits);
  const std::string area = AreaLabelHTML(FOutputUnits);
  Body.push_back(NoteRow(HTMLUserString(869) + ":", EscapeHTML(FBallastHeelingMoment->Description())));
  // Shows the angle as entered, not the negative value the calculation uses.
  Body.push_back(ValueRow(HTMLUserString(135) + " &#934;_1", DecimalText(RollbackAngle_Phi_1, 1), angle));
  Body.push_back(ValueRow("&#934;_3", DecimalText(FPhi3, 3), angle));
  Body.push_back(ValueRow(HTMLUserString(897), DecimalText(FArea1, 4), area));
  Body.push_back(ValueRow(HTMLUserString(898), DecimalText(FArea2, 4), area));
  Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(592), DecimalText(FCalculatedValue, 3), "",
                          CompareTypeToHTML(CompareType), DecimalText(RequiredRatio, 3), "",
                          ComplianceToHTML(CompareValues(CompareType, FCalculatedValue, RequiredRatio, kValueTolerance))));
  if (ReserveRangeOfStability > 1e-5f)
    Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(871), DecimalText(FReserveRange, 1), angle,
                            CompareTypeToHTML(ctGreaterOrEqual), DecimalText(ReserveRangeOfStability, 1), angle,
                            ComplianceToHTML(CompareValues(ctGreaterOrEqual, FReserveRange, ReserveRangeOfStability,
                                                           kValueTolerance))));
}

// The order of these calls is the order of the fields in the record; moving one would make
// existing files unreadable.
void TNavoLossOfCargoDuringLifting::Transfer(TNavoFieldTransfer& t) {
  TransferCompareType(t, CompareType, ctGreaterOrEqual);
  t.Number(RequiredRatio, fkRatio, kFiniteNumber);
  t.Field(LimitedByDownFloodingAngle);
  t.Number(ReserveRangeOfStability, fkAngle, kFiniteNumber);
  // Older records hold an Int32 in the roll-back angle's place, written as -1.
  t.Since(fv367, [&] { t.Number(RollbackAngle_Phi_1, fkAngle, kFiniteNumber); }, [&] { t.Reserved(int32_t{-1}); });
  TransferReference(t, *this, FBallastHeelingMoment, FBallastHMIndex);
}

// Must run once the siblings are in place, since the index means nothing before. An index that
// leads to another kind of criterion gives null.
void TNavoLossOfCargoDuringLifting::ResolveReferences() {
  FBallastHeelingMoment = dynamic_cast<TNavoCriterionHeelingMoment*>(SiblingAt(*this, FBallastHMIndex));
}

// Without this the pointer would outlive the removed criterion, and the next Calculate would
// follow it.
void TNavoLossOfCargoDuringLifting::RemoveReference(const TNavoCriterionbase* Removed) {
  if (FBallastHeelingMoment == Removed) FBallastHeelingMoment = nullptr;
}

}  // namespace navo

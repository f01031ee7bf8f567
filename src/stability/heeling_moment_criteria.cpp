/*
 * Works out the heeling lever for several kinds of load: wind, a weight moved sideways, grain, a
 * fixed lever, crowded passengers, a towing force and a fast turn. The base's Calculate calls
 * CalculateHeelingArm, which returns a length in project units, and then sets that lever against
 * the righting lever curve. Settings are kept in criterion units, so most levers are computed
 * there and converted at the end by LeverToProject. Each CalculateHeelingArm first empties
 * FLeverProblem; a text put there afterwards makes the base stop before it judges the heel.
 * Results kept in members, such as the wind area or the derived lever, belong to the last lever
 * calculated and are read later by the reports.
 */
#include "stability/heeling_moment_criteria.h"

#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "report/html_entities.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"
#include "stability/wind_lever.h"

namespace navo {

namespace {
// Kept as a double, so the turning lever is worked out in double precision and narrowed only at
// the end.
constexpr double kG = 9.81;

// A lever of the criterion's units divided by a displacement, as a magnitude; 0 without
// displacement.
float LeverOf(float Moment, float Displacement) {
  // The negated comparison also turns away a NaN displacement, which a plain "<= 0" would let
  // through to the division. A moment of -50 at a displacement of 200 gives 0.25: the side the
  // moment acts to is dropped.
  if (!(Displacement > 0.0f) || !std::isfinite(Moment)) return 0.0f;
  return std::fabs(Moment / Displacement);
}
}  // namespace

// ---- Inland wind ----

TNavoInlandWindMoment::TNavoInlandWindMoment(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoInlandWindMoment::Clear();
}

std::string TNavoInlandWindMoment::FGetName() const { return GetUserString(899); }
std::string TNavoInlandWindMoment::FGetHeelingArmDescription() const { return GetUserString(424); }

// The silhouette is only borrowed, so clearing drops the pointer and frees nothing. The
// description goes with it, after which LoadGiven reports no load until the next Calculate with a
// silhouette.
void TNavoInlandWindMoment::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
  Silhouette = nullptr;
  FSilhouetteDescription.reset();
  FWindArea = FVariableWindSpeed = FVariableWindHeight = 0.0f;
}

// With the variable wind speed this reads FVariableWindSpeed, a result of CalculateHeelingArm and
// not a setting. It is therefore meaningful only after the table has been read for the current
// waterline; after Clear that speed is 0.
float TNavoInlandWindMoment::WindPressure() const {
  return WindPressureOf(UseVariableWindSpeed ? FVariableWindSpeed : WindSpeed, FAirDensity, DragCoefficient);
}

float TNavoInlandWindMoment::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  FWindArea = 0.0f;
  FVariableWindHeight = 0.0f;
  // The table speed has to be stored before SteadyWindLever is called below, because
  // WindPressure() in its arguments reads it. With a fixed wind speed it is set to 0, so no speed
  // of an earlier load case lingers in the results.
  FVariableWindSpeed =
      UseVariableWindSpeed ? TableWindSpeed(FUserSpeeds, Silhouette, Inputdata.WaterlinePlane,
                                            ProjectUnitsOf(*this, &Inputdata), FCriterionUnits, FVariableWindHeight)
                           : 0.0f;
  // A missing silhouette gives a zero lever without a problem text; Calculate below deals with
  // that case itself.
  if (Silhouette == nullptr) return 0.0f;
  const TNavoSteadyWindLever lever =
      SteadyWindLever(*Silhouette, Inputdata, ProjectUnitsOf(*this, &Inputdata), FCriterionUnits, WindPressure());
  FWindArea = lever.WindArea;
  // A silhouette without area above the waterline would give a zero lever and could pass as "no
  // wind heel". The text makes the base's Calculate return with FComplies still false.
  if (!(lever.WindArea > 0.0f)) FLeverProblem = GetUserString(2544);
  return lever.Lever;
}

// The silhouette pointer is set only for the length of a call, so its name is copied here for
// HTMLOutput and LoadGiven, which run later. Without a silhouette the base still runs to refresh
// its results, but gets no graph, so no curve with a zero lever is drawn.
void TNavoInlandWindMoment::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FSilhouetteDescription =
      Silhouette != nullptr ? std::optional<std::string>(Silhouette->ShownName()) : std::nullopt;
  if (Silhouette == nullptr) {
    TNavoCriterionHeelingMoment::Calculate(Inputdata, nullptr);
    // With a zero lever the base compares the input's own heeling angle and may find it
    // acceptable, so the verdict has to be overruled after the base call, not before it.
    FComplies = false;
    return;
  }
  TNavoCriterionHeelingMoment::Calculate(Inputdata, Graph);
}

void TNavoInlandWindMoment::HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body,
                                       THTMLStringArray& Footer) {
  TNavoCriterionHeelingMoment::HTMLOutput(ShowSummary, Header, Body, Footer);
  Body.push_back(SilhouetteRow(FSilhouetteDescription));
}

// The wind and its table are the rule's.
void TNavoInlandWindMoment::Transfer(TNavoFieldTransfer& t) {
  // The base's fields go first, then the wind's own. One sequence of calls serves both loading and
  // saving, so the order of these calls is the order in which the fields are transferred.
  TNavoCriterionHeelingMoment::Transfer(t);
  if (t.Loading()) UseVariableWindSpeed = false;
  t.Number(DragCoefficient, fkRatio, kFiniteNumber);
  t.Number(FAirDensity, fkFixed, kFiniteNumber);
  t.Number(WindSpeed, fkFixed, kFiniteNumber);
  t.Field(UseHalfDraftLateralCE);
  t.Field(UseVariableWindSpeed);
  TransferWindSpeeds(t, FUserSpeeds);
}

// ---- A weight moved sideways ----

TNavoAdditionalHeelingMoment::TNavoAdditionalHeelingMoment(TNavoCriteriaList* Owner)
    : TNavoCriterionCopy(Owner) {
  TNavoAdditionalHeelingMoment::Clear();
}

std::string TNavoAdditionalHeelingMoment::FGetName() const { return GetUserString(681); }

// CosPower is a base setting, so it has to be set after the base's Clear, which resets it. With
// the power 1 the lever falls off with the cosine of the heel, as a weight moved across a deck
// does.
void TNavoAdditionalHeelingMoment::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
  CosPower = 1.0f;
}

float TNavoAdditionalHeelingMoment::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  // Weight, Location and displacement are all in criterion units here, so the quotient is a length
  // in criterion units. For example, 10 t moved 3 m at 600 t gives 30 / 600 = 0.05 m, which is
  // then converted to project units. A negative Location gives the same lever.
  return LeverToProject(Inputdata, LeverOf(Weight * Location, DisplacementInCriterionUnits(Inputdata)));
}

void TNavoAdditionalHeelingMoment::HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body,
                                              THTMLStringArray& Footer) {
  TNavoCriterionHeelingMoment::HTMLOutput(ShowSummary, Header, Body, Footer);
  // The summary keeps only the base's rows; the weight and its position are left to the full
  // report.
  if (ShowSummary) return;
  std::string weightUnit, lengthUnit;
  WeightUnitLabelHTML(FCriterionUnits, weightUnit);
  LengthUnitLabelHTML(FCriterionUnits, lengthUnit);
  Body.push_back(ValueRow(HTMLUserString(36), DecimalText(Weight, 2), weightUnit));
  Body.push_back(ValueRow(HTMLUserString(682), DecimalText(Location, 3), lengthUnit));
}

void TNavoAdditionalHeelingMoment::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Number(Weight, fkWeight, kFiniteNumber);
  t.Number(Location, fkPlaceY, kFiniteNumber);
}

// ---- Shifting grain ----

TNavoGrainHeelingMoment::TNavoGrainHeelingMoment(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoGrainHeelingMoment::Clear();
}

std::string TNavoGrainHeelingMoment::FGetName() const { return GetUserString(787); }
std::string TNavoGrainHeelingMoment::FGetHeelingArmDescription() const { return GetUserString(787); }

// The limit of 12 degrees replaces the base's value, so it is set after the inherited Clear. The
// inherited Clear also leaves CosPower at 1.
void TNavoGrainHeelingMoment::Clear() {
  TNavoAdditionalHeelingMoment::Clear();
  Requiredvalue = 12.0f;
  FIncludeInMaxVCG = false;
}

// Turns the grain's weight and moment into the Weight and Location pair that the inherited
// CalculateHeelingArm multiplies again. A weight of 200 with a moment of 50 gives a Location of
// 0.25, and 200 * 0.25 returns the 50. It has to run before the lever is calculated, as that reads
// only Weight and Location.
void TNavoGrainHeelingMoment::TakeGrain(const TNavoCriteriaInput& Inputdata) {
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  Weight = ConvertWeight(project, FCriterionUnits, Inputdata.GrainWeight);
  // A weight near zero would make the division blow up, so the position becomes 0. LoadGiven then
  // finds no load, and the lever is 0 whatever moment the input holds.
  Location = std::fabs(Inputdata.GrainWeight) < 0.00001f
                 ? 0.0f
                 : ConvertLength(project, FCriterionUnits, Inputdata.GrainHeelingMoment / Inputdata.GrainWeight);
}

void TNavoGrainHeelingMoment::HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body,
                                         THTMLStringArray& Footer) {
  TNavoAdditionalHeelingMoment::HTMLOutput(ShowSummary, Header, Body, Footer);
  std::string unit;
  MomentUnitLabelHTML(FCriterionUnits, unit);
  // Printed in the summary as well: the early return in the inherited HTMLOutput leaves only that
  // method.
  Body.push_back(ValueRow(HTMLUserString(787), DecimalText(Weight * Location, 2), unit));
}

// ---- A fixed lever ----

TNavoHeelingLever::TNavoHeelingLever(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoHeelingLever::Clear();
}

std::string TNavoHeelingLever::FGetName() const { return GetUserString(933); }

void TNavoHeelingLever::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
  CosPower = 1.0f;
}

// The lever is given directly, so nothing is divided by the displacement, which is checked only to
// be positive. Unlike the levers that go through LeverOf, this one keeps its sign; the base treats
// a sum of levers that is not above 0.00001 as no heeling at all.
float TNavoHeelingLever::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  if (!(Inputdata.Displacement > 0.0f) || !std::isfinite(Lever)) return 0.0f;
  return LeverToProject(Inputdata, Lever);
}

// The lever is the ship's heeling moment over its displacement: a length across it.
void TNavoHeelingLever::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Number(Lever, fkLengthY, kFiniteNumber);
}

// ---- Wind lever derived from the righting lever ----

TNavoDerivedWindHeelingLever::TNavoDerivedWindHeelingLever(TNavoCriteriaList* Owner)
    : TNavoCriterionCopy(Owner) {
  TNavoDerivedWindHeelingLever::Clear();
}

std::string TNavoDerivedWindHeelingLever::FGetName() const { return GetUserString(950); }

// The comparison and its limit are turned round for this criterion: the heel must reach at least
// 15 degrees. Both are base settings and so are set after the base's Clear.
void TNavoDerivedWindHeelingLever::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
  CompareType = ctGreaterOrEqual;
  Requiredvalue = 15.0f;
  FCalculationAngle = FGZ_DownfloodingAngle = FCalculatedLever = 0.0f;
}

// Takes half the righting lever at the flooding angle and divides it by a power of that angle's
// cosine, giving the upright lever that HeelingArmAt later reduces with heel. Flooding at 40
// degrees with a maximum of 60 is read at 40; with a GZ of 0.50 there and the power 1.3 the lever
// is 0.25 / 0.707 = 0.354. The curve is already in project units, so no conversion follows.
float TNavoDerivedWindHeelingLever::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  // Cleared before the early returns, so a case without a usable curve reports zeros and not the
  // figures of the case before.
  FCalculationAngle = FGZ_DownfloodingAngle = FCalculatedLever = 0.0f;
  // The maximum caps a late flooding angle, and a negative angle becomes 0.
  FCalculationAngle = std::max(0.0f, std::min(Inputdata.DownfloodingAngle, MaxDownfloodingAngle));
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) return 0.0f;
  TNavoIntersectionData crossings;
  // The plane stands upright at X = FCalculationAngle, X being the heel in degrees and Y the
  // righting lever. A curve that ends before this angle has no crossing, and the lever stays 0.
  if (!spline->IntersectPlane(MakePlane(1.0f, 0.0f, 0.0f, -FCalculationAngle), crossings) ||
      crossings.NumberOfIntersections < 1)
    return 0.0f;
  FGZ_DownfloodingAngle = crossings.Points[0].Y;
  const double power = SignedPower(std::cos(FCalculationAngle * kRadiansPerDegree), CosDownFloodingAngle);
  // At 90 degrees the cosine can vanish; the test keeps the division from producing an infinite
  // lever.
  if (power != 0.0) FCalculatedLever = static_cast<float>(0.5 * FGZ_DownfloodingAngle / power);
  return FCalculatedLever;
}

void TNavoDerivedWindHeelingLever::HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body,
                                              THTMLStringArray& Footer) {
  TNavoCriterionHeelingMoment::HTMLOutput(ShowSummary, Header, Body, Footer);
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const std::string length = LengthLabelHTML(FOutputUnits);
  Body.push_back(ValueRow(HTMLUserString(1), DecimalText(FCalculationAngle, 1), AngleLabelHTML(FOutputUnits)));
  Body.push_back(ValueRow(HTMLUserString(952), DecimalText(ConvertLength(project, FOutputUnits, FGZ_DownfloodingAngle), 3),
                          length));
  Body.push_back(ValueRow(HTMLUserString(950), DecimalText(ConvertLength(project, FOutputUnits, FCalculatedLever), 3),
                          length));
}

void TNavoDerivedWindHeelingLever::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Number(MaxDownfloodingAngle, fkAngle, kFiniteNumber);
  t.Number(CosDownFloodingAngle, fkRatio, kFiniteNumber);
}

// ---- Crowding passengers ----

TNavoPassengerCrowdingHeelingAngle::TNavoPassengerCrowdingHeelingAngle(TNavoCriteriaList* Owner)
    : TNavoCriterionCopy(Owner) {
  TNavoPassengerCrowdingHeelingAngle::Clear();
}

std::string TNavoPassengerCrowdingHeelingAngle::FGetName() const { return GetUserString(566); }
std::string TNavoPassengerCrowdingHeelingAngle::FGetHeelingArmDescription() const { return GetUserString(566); }

void TNavoPassengerCrowdingHeelingAngle::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
}

// Gives the crowd's position for display or editing. It knows only the criterion's own ship, while
// CalculateHeelingArm can also fall back on the ship of the input. Without a ship the stored
// position is returned even when UseHalfBeam is set.
float TNavoPassengerCrowdingHeelingAngle::PassengerTrvLocation() const {
  if (!UseHalfBeam || FNavoship == nullptr) return FPassTrvLocation;
  const TNavoProjectSettings& settings = FNavoship->ProjectSettings();
  return ConvertLength(settings.ProjectUnits(), FCriterionUnits, settings.ProjectBeam() / 2.0f);
}

float TNavoPassengerCrowdingHeelingAngle::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  float y = FPassTrvLocation;
  const TNavoModelOwner* ship = FNavoship != nullptr ? FNavoship : Inputdata.Navoship;
  if (UseHalfBeam && ship != nullptr)
    y = ConvertLength(ship->ProjectSettings().ProjectUnits(), FCriterionUnits, ship->ProjectSettings().ProjectBeam() / 2.0f);
  // A passenger's mass is in kilograms whatever the criterion's units: the crowd's weight
  // in tonnes, then in the unit of the displacement it heels.
  const float crowd = ConvertWeight(fuMetric_M, FCriterionUnits,
                                    static_cast<float>(NumberOfPassengers) * PassengerWeight * 0.001f);
  // For example, 100 passengers of 75 kg are 7.5 t; standing 4 m off the centreline at a
  // displacement of 500 t they give 30 / 500 = 0.06 m.
  return LeverToProject(Inputdata, LeverOf(crowd * y, DisplacementInCriterionUnits(Inputdata)));
}

// A passenger's mass, the rule's figure in kilograms, and where the crowd stands across
// the ship.
void TNavoPassengerCrowdingHeelingAngle::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Field(NumberOfPassengers);
  t.Number(PassengerWeight, fkFixed, kFiniteNumber);
  t.Number(FPassTrvLocation, fkPlaceY, kFiniteNumber);
  t.Field(UseHalfBeam);
}

// ---- Escort tug ----

TNavoEscortTugCriterion::TNavoEscortTugCriterion(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoEscortTugCriterion::Clear();
}

std::string TNavoEscortTugCriterion::FGetName() const { return GetUserString(1044); }

void TNavoEscortTugCriterion::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
}

float TNavoEscortTugCriterion::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  // Only the heights of the two points count. The force is a weight in criterion units, so
  // dividing by the displacement leaves a length: points at 6 and 2 with a force of 50 give a
  // moment of 200, and at a displacement of 1000 a lever of 0.2. LeverOf takes the magnitude, so
  // either point may be the higher one.
  const float moment = (TowingPoint.Z - LateralPoint.Z) * TowingForce;
  return LeverToProject(Inputdata, LeverOf(moment, DisplacementInCriterionUnits(Inputdata)));
}

void TNavoEscortTugCriterion::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Point(LateralPoint, pkPlace, kFiniteNumber);
  t.Point(TowingPoint, pkPlace, kFiniteNumber);
  t.Number(TowingForce, fkWeight, kFiniteNumber);
}

// ---- High-speed turn ----

TNavoHighSpeedTurningHeelingAngle::TNavoHighSpeedTurningHeelingAngle(TNavoCriteriaList* Owner)
    : TNavoCriterionCopy(Owner) {
  TNavoHighSpeedTurningHeelingAngle::Clear();
}

std::string TNavoHighSpeedTurningHeelingAngle::FGetName() const { return GetUserString(568); }
std::string TNavoHighSpeedTurningHeelingAngle::FGetHeelingArmDescription() const { return GetUserString(568); }

void TNavoHighSpeedTurningHeelingAngle::Clear() {
  TNavoCriterionHeelingMoment::Clear();
  ResetSettings();
}

float TNavoHighSpeedTurningHeelingAngle::CalculateHeelingArm(TNavoCriteriaInput& Inputdata) {
  FLeverProblem.clear();
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  const double v = ServiceSpeed * kKnot;
  // PercOfLength is a plain multiple, not a percentage: 4 with a waterline length of 50 gives a
  // radius of 200.
  const float radius =
      UsePercOfLengthAsRadius ? PercOfLength * ConvertLength(project, FCriterionUnits, Inputdata.Lwl) : RadiusOfTurn;
  // The centre of gravity above half the draught: KG - T / 2, both counted from the keel.
  const float keel = UseKGToHalfDraftAsLever ? KeelHeightOf(*this, Inputdata) : 0.0f;
  // The keel height is taken off because the centre of gravity is measured from the model's
  // origin, which need not lie on the keel. A centre at 5 with the keel at 0 and a draught of 4
  // gives an arm of 3.
  const float arm = UseKGToHalfDraftAsLever
                        ? ConvertLength(project, FCriterionUnits,
                                        Inputdata.COG.Z - keel - DraughtAboveKeel(*this, Inputdata, keel) / 2.0f)
                        : Lever;
  // This also guards the division below. At zero speed a missing radius is no problem: the lever
  // is simply 0 and the base goes on to judge.
  if (!(radius > 0.0f)) {
    // A ship under way cannot turn on the spot: without a radius the turn is not judged.
    if (v > 0.0) FLeverProblem = GetUserString(2545);
    return 0.0f;
  }
  // With v = 10, a radius of 200, an arm of 2 and the multiplier 1 this is 100 / 1962 * 2 = 0.102.
  // Speed enters squared, so doubling it gives four times the lever.
  const double lever = v * v * ConstMultiplier / (radius * kG) * arm;
  return std::isfinite(lever) ? LeverToProject(Inputdata, static_cast<float>(lever)) : 0.0f;
}

// The speed is the rule's; the radius of the turn and the lever (from the centre of
// gravity to half the draught) are lengths of the ship.
void TNavoHighSpeedTurningHeelingAngle::Transfer(TNavoFieldTransfer& t) {
  TNavoCriterionHeelingMoment::Transfer(t);
  t.Number(ConstMultiplier, fkRatio, kFiniteNumber);
  t.Number(ServiceSpeed, fkFixed, kFiniteNumber);
  t.Number(RadiusOfTurn, fkLength, kFiniteNumber);
  t.Field(UsePercOfLengthAsRadius);
  t.Number(PercOfLength, fkRatio, kFiniteNumber);
  t.Number(Lever, fkLengthZ, kFiniteNumber);
  t.Field(UseKGToHalfDraftAsLever);
}

}  // namespace navo

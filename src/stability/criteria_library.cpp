// The built-in library: the regulation sets that ship with the program, built in code
// and locked. Two figures differ from the texts they were taken from, on purpose:
// - the turning lever of the passenger set is the 2008 Code's 0.200·V²·(KG − d/2)/(g·L),
//   a turning radius of 5 waterline lengths (5.0968 gave the 1993 coefficient 0.02·g,
//   1.9 % low);
// - the crane criterion's required freeboard is 0.1 m, stored in the criterion's own
//   (metric) units and converted for imperial projects (100 read as metres could never
//   be met).
#include <memory>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criteria_list.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

// The user string naming the library as the author of its sets.
constexpr int32_t kAuthor = 6039;

// Cuts the fraction off rather than rounding, so 12.9 would read 12. The result goes into
// descriptions, not into any bound.
std::string Angle(float Value) { return std::to_string(static_cast<int>(Value)); }

// An area under the GZ curve from Lower to Upper, ending at the vanishing angle.
std::unique_ptr<TNavoAreaUnderGZCurve> AreaCriterion(float Lower, float Upper, bool Flooding, float Required) {
  // Built without an owner list: the unique_ptr holds the criterion until a section's Add takes it
  // over. The concrete type is returned so that A30M can still change the settings made here.
  auto c = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  c->SetDescription(FormatUserString(6036, {Angle(Lower), Angle(Upper)}));
  c->LowerIntegrationAngle().UseUserDefinedAngle = true;
  c->LowerIntegrationAngle().UserDefinedValue = Lower;
  c->UpperIntegrationAngle().UseUserDefinedAngle = true;
  c->UpperIntegrationAngle().UserDefinedValue = Upper;
  c->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  c->UpperIntegrationAngle().UseDownFloodingAngle = Flooding;
  c->SetConstantRequiredValue(true);
  // A constant requirement is carried in the lower-angle field, and no upper figure is set here.
  // A30M fills in the upper one when it switches to a graded requirement.
  c->SetRequiredAreaLowerAngle(Required);
  return c;
}

// The general intact criteria of the 2008 Intact Stability Code (IMO MSC.267(85)), in
// metre-radians: at least 0.055 up to 30°, 0.09 up to 40° (or the flooding angle) and
// 0.03 between the two.
std::unique_ptr<TNavoCriterionbase> A30() { return AreaCriterion(0, 30, false, 0.055f); }
// The two areas that reach 40° let the flooding angle end them; A30 passes false and leaves that
// bound out.
std::unique_ptr<TNavoCriterionbase> A40() { return AreaCriterion(0, 40, true, 0.09f); }
std::unique_ptr<TNavoCriterionbase> A3040() { return AreaCriterion(30, 40, true, 0.03f); }

// The area up to 30° for ships whose GZ peaks early (the offshore-supply and yacht sets):
// RequiredLow when the maximum lies at Low degrees, 0.055 at 30°, interpolated between.
std::unique_ptr<TNavoCriterionbase> A30M(float Low, float RequiredLow) {
  // Starts from the plain area up to 30° and then overrides its description and its constant
  // requirement, so these setters have to follow the call. With Low 15 and RequiredLow 0.07 the
  // requirement falls by 0.015 over 15 degrees; on a straight line, a maximum at 20° asks for
  // 0.065.
  auto c = AreaCriterion(0, 30, false, RequiredLow);
  c->SetDescription(GetUserString(6037));
  c->UpperIntegrationAngle().UseMaxGZAngle = true;
  c->SetConstantRequiredValue(false);
  // These limits are angles of the maximum GZ at which the requirement is graded. They are not the
  // bounds of the integration, which AreaCriterion has already set to 0 and 30.
  c->SetLowerLimit(Low);
  c->SetUpperLimit(30);
  c->SetRequiredAreaUpperAngle(0.055f);
  return c;
}

// Returns the concrete type instead of the base, because BuildROSR still has to set a description
// and a heeling moment on one of the results.
std::unique_ptr<TNavoValueOfMaxGZ> MaxGZ(float A1, float A2, float C1, float C2, float VMin, float VMax, bool Peak,
                                         bool Flooding) {
  auto c = std::make_unique<TNavoValueOfMaxGZ>(nullptr);
  // The text names A1 alone, so two criteria with the same A1 but different upper angles or
  // constants start out with the same description.
  c->SetDescription(FormatUserString(6038, {Angle(A1)}));
  c->Angle1 = A1;
  c->Angle2 = A2;
  c->Constant1 = C1;
  c->Constant2 = C2;
  c->MinAngleVanStab = VMin;
  c->MaxAngleVanStab = VMax;
  c->LimitedByFirstPeak = Peak;
  c->LimitedByDownFloodingAngle = Flooding;
  // Both equilibrium switches are turned off explicitly, so the range from A1 to A2 does not hang
  // on the class's defaults. The dump and damage sets need them on and therefore build their
  // criterion directly.
  c->UseEquilibriumAngle = false;
  c->LimitedByEquilibriumAngle = false;
  return c;
}

// The 2008 Code's GZ of at least 0.20 m at 30° or beyond.
std::unique_ptr<TNavoCriterionbase> GZ30() { return MaxGZ(30, 90, 0.2f, 0, 0, 180, false, false); }

std::unique_ptr<TNavoCriterionbase> AMGZ(float Required) {
  auto c = std::make_unique<TNavoAngleOfMaxGZ>(nullptr);
  c->SetDescription(GetUserString(547));
  c->Requiredvalue = Required;
  c->CompareType = ctGreaterOrEqual;
  c->LimitedByFirstGZPeak = false;
  c->LimitedByDownfloodingAngle = false;
  return c;
}

// Heel 0 with the equilibrium angle switched off asks for the GM of the upright ship, wherever the
// ship actually comes to rest.
std::unique_ptr<TNavoCriterionbase> GM(float Required) {
  auto c = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  c->SetDescription(GetUserString(944));
  c->HeelingAngle = 0;
  c->UseEquilibriumAngle = false;
  c->SetRequiredGM(Required);
  return c;
}

// The 2008 Code's severe wind and rolling criterion: a beam wind of 26 m/s (50.54 knots)
// on a drag coefficient of 1.22, a gust lever of 1.5 times the steady one, area b at
// least area a with b ending at 50° (or the flooding or vanishing angle, when smaller),
// and a steady heel of at most 16° or 80 % of the deck-immersion angle, whichever is less.
std::unique_ptr<TNavoWindMoment> Weather() {
  // Every call builds a new criterion, so a set can alter its own without touching the others;
  // BuildDredgers relies on this and on getting the concrete type back.
  auto c = std::make_unique<TNavoWindMoment>(nullptr);
  c->SetDescription(GetUserString(6040));
  c->DragCoefficient = 1.22f;
  c->WindSpeed = 50.53996f;
  c->CosPower = 0;
  c->WindGustMultiplier = 1.5f;
  c->UseHalfDraftLateralCE = false;
  c->Area1ToUseHeel = true;
  c->Area1MaxHeelAngle = 50;
  c->LimitedByDownFloodingAngle = true;
  c->LimitedByVanishingStabilityAngle = true;
  c->LimitedByFirstPeak = false;
  c->LimitedByMaxGZAngle = false;
  c->RollbackAngle = 0;
  c->RollbackAngleType = raIMORollbackAngle;
  c->RequiredAreaRatio = 1.0f;
  // Area b at least area a is the same as a/b at most 1, hence less-or-equal with a ratio of 1: a
  // of 0.08 against b of 0.10 gives 0.8, which is met.
  c->AreaCompareType = ctLessOrEqual;
  // Both caps on the steady heel are on, and they meet at a deck-immersion angle of 20°, where 0.8
  // · 20 = 16. With the deck under at 18° the cap is 14.4°; above 20° the fixed 16° governs.
  c->UseMaxAllowedStaticAngle = true;
  c->MaxAllowedStaticAngle = 16;
  c->UseDeckImmersionRatio = true;
  c->MaxAllowedAngleRatioDeckImmersion = 0.8f;
  return c;
}

std::unique_ptr<TNavoCriterionbase> Range(float Required, bool Flooding) {
  auto c = std::make_unique<TNavoRangeOfStability>(nullptr);
  c->SetDescription(GetUserString(861));
  c->Requiredvalue = Required;
  c->LimitedByDownFloodingAngle = Flooding;
  return c;
}

// The cos power shapes the lever over the heel: with 0 it stays constant, as cos to the power 0 is
// 1, and with 1 it falls with the cosine, to half at 60°. BuildABS asks for 1, BuildDNV for 0.
std::unique_ptr<TNavoEscortTugCriterion> Escort(float Required, float CosPower) {
  auto c = std::make_unique<TNavoEscortTugCriterion>(nullptr);
  c->SetDescription(GetUserString(1047));
  c->CosPower = CosPower;
  c->Requiredvalue = Required;
  return c;
}

// Sets what the two users of this wind criterion have in common; the cos power, the freeboard
// check and the required value are left to the caller, who gets the concrete type for that.
std::unique_ptr<TNavoInlandWindMoment> Inland(float Cd, float Knots) {
  auto c = std::make_unique<TNavoInlandWindMoment>(nullptr);
  c->SetDescription(GetUserString(945));
  c->DragCoefficient = Cd;
  c->WindSpeed = Knots;
  return c;
}

// A set: locked, intact, by the library's author.
TNavoCriterionSection* NewSet(TNavoCriteriaList& List, TNavoCriterionbase* Parent, const std::string& Identifier,
                              const std::string& Description, const std::string& ValidFor) {
  // The section belongs to the tree once NewSection returns, so the plain pointer is for filling
  // it in. The set is locked here, before the builders put criteria into it, so Add has to keep
  // working on a locked section.
  TNavoCriterionSection* s = List.NewSection(Parent);
  s->SetIdentifier(Identifier);
  s->SetDescription(Description);
  s->SetValidFor(ValidFor);
  s->SetCreatedby(GetUserString(kAuthor));
  s->SetIntact(true);
  s->SetDamage(false);
  s->SetLocked(true);
  return s;
}

// A folder merely groups sets: it gets a description but no identifier, author or lock, and its
// intact and damage flags stay as NewSection leaves them.
TNavoCriterionSection* NewFolder(TNavoCriteriaList& List, TNavoCriterionbase* Parent, const std::string& Description) {
  TNavoCriterionSection* s = List.NewSection(Parent);
  s->SetDescription(Description);
  return s;
}

// Adds a criterion and hands back a typed pointer to it, for the cases where a later criterion has
// to refer to it. The set owns the criterion, so the pointer must not be deleted or outlive the
// set.
template <class T>
T* Put(TNavoCriterionSection* Set, std::unique_ptr<T> Criterion) {
  // The cast is unchecked and relies on Add returning the very criterion it was given.
  return static_cast<T*>(Set->Add(std::move(Criterion)));
}

// The 2008 Code's general criteria; the maximum GZ at 25° or beyond and an initial GM of
// at least 0.15 m complete the areas and the GZ at 30°.
void AddIntactBasics(TNavoCriterionSection* s) {
  // The list holds function pointers, so each set gets criteria of its own. All four makers must
  // share one signature, or the type of the list could not be deduced; AMGZ and GM take an
  // argument and are added separately.
  for (auto* make : {A30, A40, A3040, GZ30}) s->Add(make());
  s->Add(AMGZ(25));
  s->Add(GM(0.15f));
}

// The offshore-supply variant of the general criteria: the maximum GZ may lie at 15°,
// with 0.070 m·rad up to it.
void AddOffshoreCriteria(TNavoCriterionSection* s) {
  // Beyond the graded first area and the lower angle of maximum GZ, this differs from
  // AddIntactBasics in leaving out the area from 0 to 40°.
  s->Add(A30M(15, 0.07f));
  s->Add(A3040());
  s->Add(GZ30());
  s->Add(AMGZ(15));
  s->Add(GM(0.15f));
}

// Shared by the IMO and the Belgian pontoon sets, so a change here alters both. The criteria do
// not refer to one another, and their order is simply the order within the set.
void AddPontoonCriteria(TNavoCriterionSection* s) {
  auto area = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  area->SetDescription(GetUserString(857));
  area->LowerIntegrationAngle().UseUserDefinedAngle = true;
  area->UpperIntegrationAngle().UseUserDefinedAngle = true;
  area->UpperIntegrationAngle().UserDefinedValue = 90;
  area->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  area->UpperIntegrationAngle().UseDownFloodingAngle = true;
  // The area is meant to run to the first peak of the curve; the vanishing angle, the flooding
  // angle and 90° are set as further bounds.
  area->UpperIntegrationAngle().UseFirstPeakInCurve = true;
  area->SetConstantRequiredValue(true);
  area->SetRequiredAreaLowerAngle(0.08f);
  area->SetDrawInStabilityCurve(true);
  s->Add(std::move(area));
  // The wind speed is in knots: 58.31533 knots is 30 m/s. The description that Inland sets is
  // replaced in the next line.
  auto wind = Inland(0.9819967f, 58.31533f);
  wind->SetDescription(GetUserString(6041));
  wind->CosPower = 0;
  wind->UseHalfDraftLateralCE = true;
  wind->CheckFreeboard = true;
  wind->UseFreeboardPercentage = true;
  wind->EquilibriumFreeboardType = ftAverageMidships;
  // With UseFreeboardPercentage on, this 50 is a percentage and not a length; switching that off
  // without changing the figure would turn it into a length of 50.
  wind->RequiredFreeboard = 50;
  wind->HeeledFreeboardType = ftMinimumMidships;
  wind->Requiredvalue = 90;
  s->Add(std::move(wind));
  // Add returns the criterion it took over, which allows the drawing switch to be set after the
  // move.
  s->Add(Range(20, true))->SetDrawInStabilityCurve(true);
}

// The area between the GZ curve and a heeling arm up to 40°.
std::unique_ptr<TNavoAreaBetweenGZCurveAndHeelingArm> AreaTo40(TNavoCriterionbase* Moment, float Required) {
  auto c = std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr);
  c->SetDescription(GetUserString(865));
  // The area keeps a plain pointer to the moment and does not own it, so callers put the moment
  // into the tree first and pass the pointer they get back.
  c->SetHeelingMoment(Moment);
  c->LowerIntegrationAngle().UseUserDefinedAngle = true;
  c->UpperIntegrationAngle().UseUserDefinedAngle = true;
  c->UpperIntegrationAngle().UserDefinedValue = 40;
  c->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  c->UpperIntegrationAngle().UseDownFloodingAngle = true;
  c->SetConstantRequiredValue(true);
  c->SetRequiredAreaLowerAngle(Required);
  return c;
}

void BuildABS(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  // The chapter 8 set is nested in the part 5 set, which is a full set with its own identifier and
  // lock but gets no criteria of its own here.
  TNavoCriterionSection* part5 = NewSet(L, Folder, "ABS_PART5", GetUserString(6042), GetUserString(6043));
  TNavoCriterionSection* s = NewSet(L, part5, "ABS_PT5_CHAPTER8", GetUserString(6044), GetUserString(6045));
  AddIntactBasics(s);
  // The escort criterion goes in first because the residual area below takes its heeling lever
  // from it.
  TNavoEscortTugCriterion* escort = Put(s, Escort(90, 1));
  auto residual = std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr);
  residual->SetDescription(GetUserString(1052));
  residual->SetHeelingMoment(escort);
  residual->LowerIntegrationAngle().UseEquilibriumAngle = true;
  residual->LowerIntegrationAngle().UseUserDefinedAngle = true;
  residual->LowerIntegrationAngle().UseFirstHeelingArmIntersection = true;
  residual->UpperIntegrationAngle().UseUserDefinedAngle = true;
  residual->UpperIntegrationAngle().UserDefinedValue = 40;
  // Asks for the 40° to be counted from the first crossing of the lever instead of from upright:
  // with a crossing at 8° the bound would be 48°.
  residual->UpperIntegrationAngle().AddFirstHeelingArmIntToUserAngle = true;
  residual->UpperIntegrationAngle().UseSecondHeelingArmIntersection = true;
  residual->UpperIntegrationAngle().UseDownFloodingAngle = true;
  residual->SetConstantRequiredValue(true);
  residual->SetRequiredAreaLowerAngle(0.09f);
  residual->SetDrawInStabilityCurve(true);
  s->Add(std::move(residual));
}

void BuildDNV(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  TNavoCriterionSection* s = NewSet(L, Folder, "DNVSECTION13_ESCORTVESSELS", GetUserString(6046), GetUserString(6047));
  // One escort criterion supplies the heeling lever for all four areas of this set, so changing
  // its lever moves both ratios.
  TNavoEscortTugCriterion* escort = Put(s, Escort(15, 0));
  auto d201 = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  d201->SetDescription("D201, " + GetUserString(857));
  d201->SetHeelingMoment(escort);
  d201->LowerIntegrationAngle().UseUserDefinedAngle = true;
  d201->LowerIntegrationAngle().UseFirstHeelingArmIntersection = true;
  d201->UpperIntegrationAngle().UseUserDefinedAngle = true;
  d201->UpperIntegrationAngle().UserDefinedValue = 20;
  d201->UpperIntegrationAngle().UseSecondHeelingArmIntersection = true;
  d201->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  d201->SetConstantRequiredValue(true);
  // The area carries no demand of its own: 0 leaves the judgement to the ratio, which takes this
  // area as its first term.
  d201->SetRequiredAreaLowerAngle(0);
  TNavoAreaUnderGZCurve* area201 = Put(s, std::move(d201));
  auto arm201 = std::make_unique<TNavoAreaUnderHeelingArm>(nullptr);
  arm201->SetDescription("D201, " + GetUserString(1045));
  arm201->SetHeelingMoment(escort);
  // The pointer has moved into the set, so the bounds are read through area201. Both areas must
  // span the same heels for their ratio to mean anything; a later change to one criterion's bounds
  // has to be made to the other as well.
  arm201->LowerIntegrationAngle().Assign(area201->LowerIntegrationAngle());
  arm201->UpperIntegrationAngle().Assign(area201->UpperIntegrationAngle());
  TNavoAreaUnderHeelingArm* armArea201 = Put(s, std::move(arm201));
  auto ratio201 = std::make_unique<TNavoAreaRatio>(nullptr);
  ratio201->SetDescription(GetUserString(6048));
  // The area under the GZ curve is the first term and the area under the lever the second: 0.12
  // against 0.08 gives 1.5, which meets 1.25. Swapped, the same ship would give 0.67.
  ratio201->SetCriterion1(area201);
  ratio201->SetCriterion2(armArea201);
  ratio201->SetCompareType(ctGreaterOrEqual);
  ratio201->SetRequiredRatio(1.25f);
  s->Add(std::move(ratio201));
  auto d203 = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  d203->SetDescription(GetUserString(6049));
  d203->SetHeelingMoment(escort);
  // Unlike the first pair, the lower bound does not use the first crossing, so these areas also
  // take in the heel below it, where the lever exceeds GZ. The upper bound reaches 40° instead of
  // 20° and adds the flooding angle.
  d203->LowerIntegrationAngle().UseUserDefinedAngle = true;
  d203->UpperIntegrationAngle().UseUserDefinedAngle = true;
  d203->UpperIntegrationAngle().UserDefinedValue = 40;
  d203->UpperIntegrationAngle().UseSecondHeelingArmIntersection = true;
  d203->UpperIntegrationAngle().UseVanishingStabilityAngle = true;
  d203->UpperIntegrationAngle().UseDownFloodingAngle = true;
  d203->SetConstantRequiredValue(true);
  d203->SetRequiredAreaLowerAngle(0);
  d203->SetDrawInStabilityCurve(true);
  d203->SetFillColor(RGBColor(0, 128, 0));
  TNavoAreaUnderGZCurve* areaAB = Put(s, std::move(d203));
  auto bc = std::make_unique<TNavoAreaUnderHeelingArm>(nullptr);
  bc->SetDescription(GetUserString(6050));
  bc->SetHeelingMoment(escort);
  // Copied after the last change to areaAB's bounds, since Assign takes the settings as they are
  // at that moment and later changes would not follow.
  bc->LowerIntegrationAngle().Assign(areaAB->LowerIntegrationAngle());
  bc->UpperIntegrationAngle().Assign(areaAB->UpperIntegrationAngle());
  bc->SetDrawInStabilityCurve(true);
  TNavoAreaUnderHeelingArm* areaBC = Put(s, std::move(bc));
  auto ratio203 = std::make_unique<TNavoAreaRatio>(nullptr);
  ratio203->SetDescription(GetUserString(6051));
  ratio203->SetCriterion1(areaAB);
  ratio203->SetCriterion2(areaBC);
  ratio203->SetCompareType(ctGreaterOrEqual);
  ratio203->SetRequiredRatio(1.4f);
  s->Add(std::move(ratio203));
}

void BuildIMO(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  TNavoCriterionSection* all = NewSet(L, Folder, "IMO MSC.267(85)ALLSHIPS", GetUserString(6052), GetUserString(6053));
  AddIntactBasics(all);
  all->Add(Weather());
  TNavoCriterionSection* passenger =
      NewSet(L, Folder, "IMO MSC.267(85)PASSENGER", GetUserString(6054), GetUserString(6054));
  AddIntactBasics(passenger);
  passenger->Add(Weather());
  // The Code's passenger-ship heel limits: crowding (75 kg a person) and turning each at
  // most 10°.
  auto crowding = std::make_unique<TNavoPassengerCrowdingHeelingAngle>(nullptr);
  crowding->SetDescription(GetUserString(6055));
  crowding->CosPower = 0;
  // A figure of the ship and not of the Code, so the library leaves it at 0, as it does with the
  // service speed below.
  crowding->NumberOfPassengers = 0;
  crowding->PassengerWeight = 75;
  crowding->UseHalfBeam = true;
  crowding->Requiredvalue = 10;
  passenger->Add(std::move(crowding));
  auto turning = std::make_unique<TNavoHighSpeedTurningHeelingAngle>(nullptr);
  turning->SetDescription(GetUserString(6056));
  turning->CosPower = 0;
  turning->ServiceSpeed = 0;
  turning->UsePercOfLengthAsRadius = true;
  // A radius R gives a lever of V²·(KG − d/2)/(g·R), and R = 5·L turns 1/5 into the 0.200. At 8
  // m/s, with L 80 m and KG − d/2 of 4 m, the lever is 0.2 · 64 · 4 / (9.81 · 80) = 0.065 m.
  turning->PercOfLength = 5.0f;  // 0.200·V²/(g·L): the 2008 Code
  turning->UseKGToHalfDraftAsLever = true;
  turning->Requiredvalue = 10;
  passenger->Add(std::move(turning));
  TNavoCriterionSection* pontoons =
      NewSet(L, Folder, "IMO MSC.267(85) PONTOONS", GetUserString(6057), GetUserString(6058));
  AddPontoonCriteria(pontoons);
  pontoons->SetEditable(false);
  TNavoCriterionSection* offshore = NewSet(L, Folder, "IMO MSC.267(85) OFFSHORE SUPPLY", GetUserString(6059),
                                           GetUserString(6060));
  AddOffshoreCriteria(offshore);
  offshore->Add(Weather());
  TNavoCriterionSection* grain = NewSet(L, Folder, "IMO MSC.23(59) GRAINCRITERIA1991", GetUserString(6061),
                                        GetUserString(6062));
  // The grain criteria of MSC.23(59): a heel from the shifting grain of at most 12° (or
  // the deck-immersion angle), a residual area of 0.075 m·rad up to 40°, the flooding
  // angle or the angle of the largest residual lever, and an initial GM of 0.30 m.
  auto moment = std::make_unique<TNavoGrainHeelingMoment>(nullptr);
  moment->SetDescription(GetUserString(6063));
  moment->CosPower = 1;
  moment->SmallerThanDeckImmersionAngle = true;
  moment->Requiredvalue = 12;
  TNavoGrainHeelingMoment* grainMoment = Put(grain, std::move(moment));
  // AreaTo40 starts the area at a user-defined angle; the next lines add the first crossing, from
  // which GZ exceeds the grain lever, and the further upper bound that the grain rules name.
  auto area = AreaTo40(grainMoment, 0.075f);
  area->LowerIntegrationAngle().UseFirstHeelingArmIntersection = true;
  area->UpperIntegrationAngle().UseMaxResidualGZAngle = true;
  grain->Add(std::move(area));
  grain->Add(GM(0.3f));
}

void BuildMCA(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  // The tree is a folder for the code, below it one folder each for motor and sailing vessels, and
  // the locked sets inside those.
  TNavoCriterionSection* ly2 = NewFolder(L, Folder, GetUserString(6064));
  TNavoCriterionSection* motor = NewFolder(L, ly2, GetUserString(6065));
  AddIntactBasics(NewSet(L, motor, "MCALY2MOTORMONOHULL", GetUserString(6066), GetUserString(6067)));
  AddOffshoreCriteria(NewSet(L, motor, "MCALY2MOTORMONOHULLSHORTRANGE", GetUserString(6068), GetUserString(6069)));
  TNavoCriterionSection* multi = NewSet(L, motor, "MCALY2MOTORMULTIHULL", GetUserString(6070), GetUserString(6071));
  // The multihull grading is steeper than the offshore one: from 0.075 at 20° to 0.055 at 30° it
  // loses 0.002 a degree, against 0.001 there. A maximum at 25° would ask for 0.065 on a straight
  // line.
  multi->Add(A30M(20, 0.075f));
  multi->Add(A3040());
  multi->Add(MaxGZ(0, 90, 0.2f, 0, 0, 180, true, false));
  multi->Add(AMGZ(20));
  multi->Add(GM(0.15f));
  TNavoCriterionSection* sailing = NewFolder(L, ly2, GetUserString(6072));
  TNavoCriterionSection* mono = NewSet(L, sailing, "MCALY2SAILINGMONOHULL", GetUserString(6066), GetUserString(6073));
  mono->Add(Range(90, true));
  auto derived = std::make_unique<TNavoDerivedWindHeelingLever>(nullptr);
  derived->SetDescription(GetUserString(950));
  derived->Requiredvalue = 15;
  // At the 60° cap on the flooding angle set below, cos 60° to the power 1.3 is about 0.41.
  derived->CosPower = 1.3f;
  derived->CosDownFloodingAngle = 1.3f;
  derived->MaxDownfloodingAngle = 60;
  // The 15° is a least angle and not a cap, hence greater-or-equal, unlike the heel limits
  // elsewhere in the library.
  derived->CompareType = ctGreaterOrEqual;
  mono->Add(std::move(derived));
}

void BuildROSR(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  TNavoCriterionSection* s = NewSet(L, Folder, "ROSRSHIPS", GetUserString(6074), GetUserString(6075));
  s->Add(GM(0.15f));
  auto heelTrim = std::make_unique<TNavoCombinedHeelTrimAngle>(nullptr);
  heelTrim->SetDescription(GetUserString(859));
  heelTrim->Requiredvalue = 10;
  heelTrim->CompareType = ctLessOrEqual;
  s->Add(std::move(heelTrim));
  auto wind = Inland(1.6f, 38.944f);
  wind->CosPower = 0;
  wind->UseHalfDraftLateralCE = true;
  wind->CheckFreeboard = true;
  wind->RequiredFreeboard = 0.05f;
  wind->Requiredvalue = 10;
  // The three moment-related criteria form a chain: the additional moment refers to this wind, and
  // the last GZ criterion refers to the additional moment. Each must be in the set before the next
  // one takes its pointer.
  TNavoInlandWindMoment* rosrWind = Put(s, std::move(wind));
  s->Add(MaxGZ(0, 30, 0.3f, 0.28f, 20, 30, false, true));
  auto additional = std::make_unique<TNavoAdditionalHeelingMoment>(nullptr);
  additional->SetDescription(GetUserString(900));
  additional->Requiredvalue = 10;
  additional->CosPower = 1;
  additional->SetAdditionalMoment(rosrWind);
  TNavoAdditionalHeelingMoment* rosrAdditional = Put(s, std::move(additional));
  auto residual = MaxGZ(0, 30, 0.2f, 0.23f, 0, 30, false, true);
  // Replaces the text from MaxGZ, which names the lower angle alone and would read the same as
  // that of the criterion added above, since both start at 0.
  residual->SetDescription(GetUserString(6076));
  residual->SetHeelingMoment(rosrAdditional);
  s->Add(std::move(residual));
}

void BuildDredgers(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  TNavoCriterionSection* international =
      NewSet(L, Folder, "DREDGERSINTERNATIONALMARK", GetUserString(6077), GetUserString(6078));
  AddOffshoreCriteria(international);
  TNavoWindMoment* weather = Put(international, Weather());
  // Leaves the fixed 16° as the cap on the steady heel for this set.
  weather->UseDeckImmersionRatio = false;
  international->SetEditable(false);
  // A copy of the international-mark set with a lower wind.
  auto dredging = international->Copy();
  // Copy by itself gives an empty section, so Assign has to bring over the settings and the
  // criteria. The identifier and description are set afterwards, or Assign could put the source's
  // back.
  dredging->Assign(*international);
  auto* dredgingSet = static_cast<TNavoCriterionSection*>(L.Add(Folder, std::move(dredging)));
  dredgingSet->SetIdentifier("DREDGERSDREDGINGMARK");
  dredgingSet->SetDescription(GetUserString(6079));
  dredgingSet->SetCreatedby(GetUserString(kAuthor));
  // The copied criteria are new objects, and the weather pointer above still refers to the one in
  // the international set; the copy is therefore found by its type.
  for (int32_t i = 0; i < dredgingSet->Count(); ++i)
    if (auto* w = dynamic_cast<TNavoWindMoment*>(dredgingSet->Items(i))) {
      w->UseDeckImmersionRatio = false;
      w->WindSpeed = 36.995f;
    }
  dredgingSet->SetEditable(false);
  // Made with Copy alone: a new empty section, neither intact nor damage.
  auto dump = dredgingSet->Copy();
  auto* dumpSet = static_cast<TNavoCriterionSection*>(L.Add(Folder, std::move(dump)));
  dumpSet->SetIdentifier("DREDGERSDREDGINGMARKASYMMDUMP2");
  dumpSet->SetDescription(GetUserString(6080));
  dumpSet->SetValidFor(GetUserString(6081));
  dumpSet->SetCreatedby(GetUserString(kAuthor));
  auto equilibrium = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  equilibrium->SetDescription(GetUserString(545));
  equilibrium->Requiredvalue = 25;
  equilibrium->CompareType = ctLessOrEqual;
  dumpSet->Add(std::move(equilibrium));
  auto minimum = std::make_unique<TNavoValueOfMaxGZ>(nullptr);
  minimum->SetDescription(GetUserString(895));
  minimum->Angle1 = 0;
  minimum->Angle2 = 90;
  minimum->UseEquilibriumAngle = true;
  minimum->LimitedByEquilibriumAngle = true;
  minimum->RangeFromEquilibrium = 30;
  minimum->LimitedByDownFloodingAngle = true;
  minimum->Constant1 = 0.1f;
  dumpSet->Add(std::move(minimum));
  dumpSet->Add(Range(30, false));
  // This section did not come from NewSet, so its lock has to be set by hand; here that happens
  // after the criteria are in.
  dumpSet->SetLocked(true);
  dumpSet->SetEditable(false);
}

void BuildBelgian(TNavoCriteriaList& L, TNavoCriterionbase* Folder) {
  TNavoCriterionSection* pontoons = NewFolder(L, Folder, GetUserString(6057));
  TNavoCriterionSection* bmi = NewSet(L, pontoons, "BMIPONTOONS1", GetUserString(6057), GetUserString(6058));
  AddPontoonCriteria(bmi);
  bmi->SetEditable(false);
  // Added after the set was made non-editable, so that switch must not keep code from adding
  // criteria.
  bmi->Add(GM(0.15f));
  TNavoCriterionSection* working = NewFolder(L, pontoons, GetUserString(6082));
  working->SetValidFor(GetUserString(6083));
  auto crane = std::make_unique<TNavoAdditionalHeelingMoment>(nullptr);
  crane->SetDescription(GetUserString(978));
  crane->CosPower = 1;
  crane->Requiredvalue = 10;
  crane->ReserveRangeOfStability = 20;
  crane->CheckFreeboard = true;
  crane->RequiredFreeboard = 0.1f;  // metres, the criterion's units
  crane->SmallerThanDeckImmersionAngle = true;
  TNavoAdditionalHeelingMoment* craneMoment = Put(working, std::move(crane));
  // The area refers to the crane moment put in just before, so the two belong together: the moment
  // gives the lever, and 0.01 m·rad is the least area above it.
  working->Add(AreaTo40(craneMoment, 0.01f));
}

}  // namespace

void TNavoCriteriaList::CreateAllCriteria() {
  // Clearing first keeps a second call from adding the whole library twice.
  Clear();
  TNavoCriterionSection* intact = NewFolder(*this, nullptr, GetUserString(6084));
  intact->SetValidFor(GetUserString(6084));
  // Each builder fills its folder before the folder is made non-editable. All builders share one
  // signature because they are passed as plain function pointers, and the order of the calls below
  // is the order of the folders.
  const auto folder = [&](const std::string& Description, void (*Build)(TNavoCriteriaList&, TNavoCriterionbase*)) {
    TNavoCriterionSection* f = NewFolder(*this, intact, Description);
    Build(*this, f);
    f->SetEditable(false);
  };
  folder(GetUserString(6085), BuildABS);
  folder(GetUserString(6086), BuildDNV);
  folder(GetUserString(6087), BuildIMO);
  folder(GetUserString(6088), BuildMCA);
  folder(GetUserString(6089), BuildROSR);
  folder(GetUserString(6090), BuildDredgers);
  folder(GetUserString(6091), BuildBelgian);
  // The damage folder is created without any criteria; the harmonized cargo section is built by
  // its own function and is not added here.
  TNavoCriterionSection* damage = NewFolder(*this, nullptr, GetUserString(6092));
  damage->SetValidFor(GetUserString(6092));
  // Runs last, so that the items added above are in FItems when they are given their file version.
  for (const auto& item : FItems) item->SetFileVersion(fv438);
}

// The caller owns the returned section and decides where it goes; nothing is added to Owner here.
// Unlike the library's helpers, it passes Owner to the criteria as it creates them.
std::unique_ptr<TNavoCriterionSection> CreateSolasHarmonizedCargoSection(TNavoCriteriaList* Owner) {
  auto s = std::make_unique<TNavoCriterionSection>(Owner);
  s->SetIdentifier("SOLASHARMONIZEDGARGO");
  s->SetDescription(GetUserString(6093));
  s->SetValidFor(GetUserString(6094));
  s->SetCreatedby(GetUserString(kAuthor));
  s->SetIntact(false);
  s->SetDamage(true);
  auto equilibrium = std::make_unique<TNavoEquilibriumAngle>(Owner);
  equilibrium->SetDescription(GetUserString(545));
  equilibrium->Requiredvalue = 30;
  equilibrium->CompareType = ctLessOrEqual;
  s->Add(std::move(equilibrium));
  auto gz = std::make_unique<TNavoValueOfMaxGZ>(Owner);
  gz->SetDescription(GetUserString(6095));
  gz->Angle1 = 0;
  gz->Angle2 = 90;
  gz->UseEquilibriumAngle = true;
  gz->LimitedByEquilibriumAngle = true;
  gz->LimitedByDownFloodingAngle = true;
  gz->LimitedByFirstPeak = false;
  gz->Constant1 = 0;
  gz->Constant2 = 0;
  // Strictly greater, because the constants are 0: a ship whose largest lever within the range is
  // exactly 0 would satisfy greater-or-equal without having any righting lever.
  gz->CompareType = ctGreater;
  s->Add(std::move(gz));
  s->SetLocked(true);
  return s;
}

}  // namespace navo

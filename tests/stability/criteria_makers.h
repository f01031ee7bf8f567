// Every criterion class, each made with settings other than its defaults, so a record
// that loses a field or a test that passes on defaults shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "criteria_templates.h"
#include "stability/angle_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"

namespace navo::test {

// Builds named factories for the stability criteria and hands them out as lists, so a test can
// loop over the classes without knowing them. A call of Make constructs a criterion, changes its
// settings and passes ownership to the caller through a base-class pointer. EveryCriterionMaker
// joins the three partial lists, and the record tests take a new object from each maker to save,
// load, clear or assign it. The makers set no links between criteria, because each object is made
// alone, outside a section. A new class is covered by those tests once it has an entry in one of
// the partial lists.
struct CriterionMaker {
  std::string Name;
  // Called many times, once per file version in the round-trip test, so it must build a new object
  // on each call and keep no state between calls. Both std::function and the braced lists below
  // copy the callable, so it may capture only copyable values.
  std::function<std::unique_ptr<TNavoCriterionbase>()> Make;
};

// Shared by the three area criteria that integrate between two angles. The lower and upper
// settings differ on purpose: if loading put 5 where 35 belongs, the second save would give other
// bytes than the first.
inline void SetAngleBounds(TNavoAreaBaseCriterion& c) {
  c.LowerIntegrationAngle().UserDefinedValue = 5;
  c.LowerIntegrationAngle().UseEquilibriumAngle = true;
  c.UpperIntegrationAngle().UserDefinedValue = 35;
  c.UpperIntegrationAngle().UseDownFloodingAngle = true;
  c.UpperIntegrationAngle().UseFirstPeakInCurve = true;
  c.SetRequiredArea(0.0123f);
  c.SetCompareType(ctGreater);
}

// The order matters: SettingsSurviveTheNewestRecord takes entry 4, counted from zero, and reads
// its record into a TNavoValueOfMaxGZ. A new entry placed before "value of max GZ" would break
// that test, so add new ones at the end.
inline std::vector<CriterionMaker> AreaAndShapeMakers() {
  return {
      {"area under GZ",
       [] {
         // A30M asks for 0.08 at or below 12° and 0.055 at or above 30°, which puts the graded
         // requirement into the record as well.
         auto c = A30M(12, 0.08f);
         // Replaces the 0 and 30 set by A30M with 5 and 35. The vanishing-angle and maximum-GZ
         // flags that A30M turned on stay on beside the flags set here.
         SetAngleBounds(*c);
         c->SetFillColor(0x123456);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area between GZ and arm",
       [] {
         auto c = std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr);
         SetAngleBounds(*c);
         c->SetRequiredRatio(1.7f);
         c->SetRequiredAreaLowerAngle(0.075f);
         c->SetFillColor(0x654321);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area under arm",
       [] {
         auto c = std::make_unique<TNavoAreaUnderHeelingArm>(nullptr);
         SetAngleBounds(*c);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area ratio",
       [] {
         // The two areas the ratio compares are left unset, since they must be siblings in a
         // section. ReferencesAsPositionsInTheSection covers them.
         auto c = std::make_unique<TNavoAreaRatio>(nullptr);
         c->SetRequiredRatio(1.4f);
         c->SetCompareType(ctGreater);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"value of max GZ",
       [] {
         // GZ30 supplies Angle1 = 30 and Angle2 = 90. SettingsSurviveTheNewestRecord expects these
         // two and several of the values below as literals, among them Constant2,
         // RangeFromEquilibrium and MinimumValue, so change both places together.
         auto c = GZ30();
         c->Constant2 = 0.1f;
         c->MinAngleVanStab = 15;
         c->MaxAngleVanStab = 30;
         c->RangeFromEquilibrium = 20;
         c->LimitedByDownFloodingAngle = c->LimitedByFirstPeak = c->UseEquilibriumAngle = true;
         c->CompareType = ctGreater;
         // Only the numbers for the heeling lever are set. The link to a lever and the flag that
         // uses a share of it need a sibling, and AddReferringCriteria sets them.
         c->HeelingLeverPercentage = 0.5f;
         c->DeltaGZToHeelinglever = 0.25f;
         c->MinimumValue = 0.04f;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"angle of max GZ",
       [] {
         auto c = AMGZ(25);
         c->LimitedByFirstGZPeak = c->LimitedByDownfloodingAngle = true;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"range of stability",
       [] {
         auto c = std::make_unique<TNavoRangeOfStability>(nullptr);
         c->Requiredvalue = 30;
         c->LimitedByDownFloodingAngle = false;
         c->CompareType = ctGreater;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"GM at",
       [] {
         auto c = GMAtLeast(0.35f);
         c->HeelingAngle = 3;
         c->UseEquilibriumAngle = true;
         c->CompareType = ctGreater;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"GM damaged",
       [] {
         auto c = std::make_unique<TNavoValueOfGMDamaged>(nullptr);
         // Removes whatever entries a new criterion holds, so the table consists of just the two
         // added below.
         c->ClearEntries();
         // The entries have different lengths, three pairs and then two. A reader that took the
         // first entry's length for both would run out of step with the bytes.
         c->AddEntry({0.0f, {{4.0f, 1.0f}, {6.0f, 1.4f}, {8.0f, 1.5f}}});
         c->AddEntry({2.0f, {{5.0f, 1.2f}, {7.0f, 1.6f}}});
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
  };
}

// The settings of the heeling-moment base, all away from their defaults.
inline void SetHeelingChecks(TNavoCriterionHeelingMoment& c) {
  // HeelingMaker applies these before a class's own settings. A field that loading reads but does
  // not store shows in the round trip: RequiredFreeboard would go out as 0.4 and come back as the
  // new object's default, so the second record would differ.
  c.CosPower = 1.3f;
  c.CompareType = ctLessOrEqual;
  c.Requiredvalue = 12;
  c.SmallerThanDeckImmersionAngle = true;
  c.CheckFreeboard = true;
  c.RequiredFreeboard = 0.4f;
  c.UseFreeboardPercentage = true;
  c.CheckGZ = true;
  c.UseGZPercentage = true;
  c.RequiredGZ = 0.05f;
  c.GZCompareType = ctGreater;
  c.ReserveRangeOfStability = 20;
  // Two fields of the same type get different values, so an exchange of the two on loading changes
  // the second record.
  c.EquilibriumFreeboardType = ftMinimum;
  c.HeeledFreeboardType = ftAverage;
}

// T is named by the caller and must derive from TNavoCriterionHeelingMoment and accept nullptr in
// its constructor; F is deduced from the lambda.
template <class T, class F>
CriterionMaker HeelingMaker(const std::string& Name, F Settings) {
  // Captures by value because Make runs long after this call has returned, when a reference to
  // Settings would dangle. The copy is const inside the lambda, so Settings must be callable as
  // const, which a mutable lambda is not.
  return {Name, [=] {
            auto c = std::make_unique<T>(nullptr);
            SetHeelingChecks(*c);
            // Runs last, so a class can override a value from SetHeelingChecks.
            Settings(*c);
            return std::unique_ptr<TNavoCriterionbase>(std::move(c));
          }};
}

// The first eight entries go through HeelingMaker and get the shared heeling checks. The other
// eight build their object directly and set only the fields listed.
inline std::vector<CriterionMaker> HeelingAndValueMakers() {
  return {
      HeelingMaker<TNavoInlandWindMoment>("inland wind",
                                          [](TNavoInlandWindMoment& c) {
                                            c.DragCoefficient = 1.6f;
                                            c.WindSpeed = 38.9f;
                                            c.UseVariableWindSpeed = true;
                                            c.UseHalfDraftLateralCE = false;
                                            c.FUserSpeeds = {{2, 20}, {8, 26}};
                                          }),
      HeelingMaker<TNavoAdditionalHeelingMoment>("additional moment",
                                                 [](TNavoAdditionalHeelingMoment& c) {
                                                   c.Weight = 50;
                                                   c.Location = 4;
                                                 }),
      HeelingMaker<TNavoGrainHeelingMoment>("grain", [](TNavoGrainHeelingMoment& c) { c.Weight = 80; }),
      HeelingMaker<TNavoHeelingLever>("heeling lever", [](TNavoHeelingLever& c) { c.Lever = 0.3f; }),
      HeelingMaker<TNavoDerivedWindHeelingLever>("derived wind",
                                                 [](TNavoDerivedWindHeelingLever& c) {
                                                   c.MaxDownfloodingAngle = 50;
                                                   c.CosDownFloodingAngle = 1.1f;
                                                 }),
      HeelingMaker<TNavoPassengerCrowdingHeelingAngle>("passengers",
                                                       [](TNavoPassengerCrowdingHeelingAngle& c) {
                                                         c.NumberOfPassengers = 200;
                                                         c.PassengerWeight = 75;
                                                         c.SetPassengerTrvLocation(5);
                                                         c.UseHalfBeam = false;
                                                       }),
      HeelingMaker<TNavoEscortTugCriterion>("escort",
                                            [](TNavoEscortTugCriterion& c) {
                                              // The two points differ in their first and third
                                              // coordinates, so points exchanged on loading show.
                                              c.LateralPoint = MakePoint(30, 0, 2);
                                              c.TowingPoint = MakePoint(5, 0, 6);
                                              c.TowingForce = 50;
                                            }),
      HeelingMaker<TNavoHighSpeedTurningHeelingAngle>("turning",
                                                      [](TNavoHighSpeedTurningHeelingAngle& c) {
                                                        c.ConstMultiplier = 1.1f;
                                                        c.ServiceSpeed = 30;
                                                        c.RadiusOfTurn = 300;
                                                        c.UsePercOfLengthAsRadius = true;
                                                        c.PercOfLength = 5.0968f;
                                                        c.Lever = 2;
                                                        c.UseKGToHalfDraftAsLever = true;
                                                      }),
      {"loss of cargo",
       [] {
         auto c = std::make_unique<TNavoLossOfCargoDuringLifting>(nullptr);
         c->CompareType = ctGreater;
         c->RequiredRatio = 1.4f;
         c->LimitedByDownFloodingAngle = false;
         c->ReserveRangeOfStability = 15;
         c->RollbackAngle_Phi_1 = 12;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"equilibrium angle",
       [] {
         auto c = std::make_unique<TNavoEquilibriumAngle>(nullptr);
         c->Requiredvalue = 25;
         c->CompareType = ctLessThan;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"heel and trim",
       [] {
         auto c = std::make_unique<TNavoCombinedHeelTrimAngle>(nullptr);
         // The heel-and-trim angle keeps this value through Clear, and the clearing test expects
         // exactly 10, so change both together.
         c->Requiredvalue = 10;
         c->CompareType = ctLessThan;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"downflooding angle",
       [] {
         auto c = std::make_unique<TNavoDownfloodingAngle>(nullptr);
         c->Requiredvalue = 30;
         c->CompareType = ctGreater;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"deck immersion angle",
       [] {
         auto c = std::make_unique<TNavoDeckImmersionAngle>(nullptr);
         c->Requiredvalue = 12;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"freeboard",
       [] {
         auto c = std::make_unique<TNavoFreeboard>(nullptr);
         c->Requiredvalue = 0.5f;
         c->UseCriticalPoints = false;
         // Three different coordinates, so axes mixed up on loading show.
         c->Coordinate = MakePoint(10, 5, 6);
         c->FreeboardType = ftMinimum;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"margin line",
       [] {
         auto c = std::make_unique<TNavoMarginLine>(nullptr);
         c->Requiredvalue = 0.076f;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"draught",
       [] {
         auto c = std::make_unique<TNavoDraftCriterion>(nullptr);
         c->KeelThickness = 0.02f;
         // Entries of text and number give the record a list of variable length beside its plain
         // fields.
         c->FDraughts = {{"Summer", 5.2f}, {"Winter", 5.0f}};
         c->DraughtIndex = 1;
         c->CompareType = ctLessThan;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
  };
}

// The weather criterion's settings other than its defaults.
inline void SetWeatherSettings(TNavoWindMoment& c) {
  // Takes the base type so that the fishing-vessel criterion, which derives from it, gets the same
  // settings.
  c.DragCoefficient = 1.3f;
  c.FAirDensity = 1.25f;
  c.WindSpeed = 40.0f;
  c.UseVariableWindSpeed = true;
  c.FUserSpeeds = {{2, 20}, {8, 28}};
  c.CosPower = 2;
  c.WindGustMultiplier = 1.4f;
  c.UseHalfDraftLateralCE = true;
  c.Area1ToUseHeel = true;
  c.Area1MaxHeelAngle = 45;
  c.LimitedByDownFloodingAngle = false;
  c.LimitedByVanishingStabilityAngle = true;
  c.LimitedByFirstPeak = true;
  c.LimitedByMaxGZAngle = true;
  c.RollbackAngle = 12;
  c.RollbackAngleType = raFixedRollbackToAngle;
  c.IMORollbackLWL = fcProjectSettings;
  c.UseMaxAllowedStaticAngle = true;
  c.MaxAllowedStaticAngle = 14;
  c.UseDeckImmersionRatio = true;
  c.MaxAllowedAngleRatioDeckImmersion = 0.7f;
  c.AreaCompareType = ctLessThan;
  c.RequiredAreaRatio = 0.9f;
  c.InvertRatioCheck = true;
}

inline std::vector<CriterionMaker> WeatherMakers() {
  return {
      {"weather",
       [] {
         auto c = std::make_unique<TNavoWindMoment>(nullptr);
         SetWeatherSettings(*c);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"weather for fishing vessels",
       [] {
         auto c = std::make_unique<TNavoWindMomentFishing>(nullptr);
         // The shared weather settings come first, then the three fields set only for this class,
         // each with a different number.
         SetWeatherSettings(*c);
         c->NominalDrumForce = 12;
         c->HorizontalCableDeparture = 3.5f;
         c->VerticalCableDeparture = 7.25f;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
  };
}

// Every criterion class.
inline std::vector<CriterionMaker> EveryCriterionMaker() {
  // Keeps the order of the partial lists: 9 area and shape makers, 16 heeling and value makers and
  // 2 weather makers, 27 in all.
  std::vector<CriterionMaker> all = AreaAndShapeMakers();
  // The loop keeps the temporary list alive until it ends. The reference is not const, so
  // std::move can take each name and callable over instead of copying them.
  for (CriterionMaker& m : HeelingAndValueMakers()) all.push_back(std::move(m));
  for (CriterionMaker& m : WeatherMakers()) all.push_back(std::move(m));
  return all;
}

}  // namespace navo::test

#include "every_kind_heeling.h"

#include <memory>

#include "stability/criterion_section.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"

namespace navo::test {

namespace {

template <class T>
T* AddCriterion(TNavoCriterionSection& Section, const char* Description) {
  auto* c = static_cast<T*>(Section.Add(std::make_unique<T>(nullptr)));
  c->SetDescription(Description);
  return c;
}

}  // namespace

void AddHeelingCriteria(TNavoCriterionSection& Section) {
  // The crane's counter-ballast, which heels the ship back when the load drops.
  auto* ballast = AddCriterion<TNavoHeelingLever>(Section, "Counter-ballast lever");
  ballast->Lever = 0.15f;
  ballast->Requiredvalue = 10;
  auto* drop = AddCriterion<TNavoLossOfCargoDuringLifting>(Section, "Load dropped from the hook");
  drop->SetBallastHeelingMoment(ballast);
  drop->RollbackAngle_Phi_1 = 5;
  drop->ReserveRangeOfStability = 10;

  AddCriterion<TNavoDerivedWindHeelingLever>(Section, "Derived wind lever");

  auto* inland = AddCriterion<TNavoInlandWindMoment>(Section, "Inland wind");
  inland->WindSpeed = 40;
  inland->Requiredvalue = 12;

  auto* crowd = AddCriterion<TNavoPassengerCrowdingHeelingAngle>(Section, "Passengers crowding to port");
  crowd->NumberOfPassengers = 120;
  crowd->PassengerWeight = 75;
  crowd->UseHalfBeam = false;
  crowd->SetPassengerTrvLocation(4.5f);
  crowd->Requiredvalue = 10;

  // A passenger ship's turn at 12 knots: 0.02 V^2 / L times the height of the centre of
  // gravity above half the draught.
  auto* turn = AddCriterion<TNavoHighSpeedTurningHeelingAngle>(Section, "Turning at service speed");
  turn->ServiceSpeed = 12;
  turn->UsePercOfLengthAsRadius = true;
  turn->PercOfLength = 5.0968f;
  turn->UseKGToHalfDraftAsLever = true;
  turn->Requiredvalue = 10;

  AddCriterion<TNavoWindMoment>(Section, "Severe wind and rolling");
  // A trawler's winch pulling 30 t on a warp leaving 4 m off the centre line, 9 m up.
  auto* trawl = AddCriterion<TNavoWindMomentFishing>(Section, "Wind and trawl warp");
  trawl->NominalDrumForce = 30;
  trawl->HorizontalCableDeparture = 4;
  trawl->VerticalCableDeparture = 9;
}

}  // namespace navo::test

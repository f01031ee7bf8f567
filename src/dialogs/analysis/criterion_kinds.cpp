/*
 * Holds the fixed list that pairs each addable kind of criterion with its menu texts and a
 * function that creates it. A caller walks the list for the menu, then calls the chosen entry's
 * Make with the owning list to get a new criterion.
 */
#include "dialogs/analysis/criterion_kinds.h"

#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

// One instance per class gives every entry a plain function of the same signature, whatever the
// concrete type. The result is handed over as a pointer to the base, so the caller owns the new
// criterion; Owner is just passed to the constructor.
template <class T>
std::unique_ptr<TNavoCriterionbase> Make(TNavoCriteriaList* Owner) {
  return std::make_unique<T>(Owner);
}

}  // namespace

const std::vector<TNavoCriterionKind>& CriterionKinds() {
  // Built on the first call and kept until the program ends, so references to it stay valid.
  // Entries of one sub-menu stand next to each other, as with the three under 295; keep a new kind
  // inside its group, because the order here is the menu order.
  static const std::vector<TNavoCriterionKind> kinds = {
      {295, 545, "EquilibriumAngle", Make<TNavoEquilibriumAngle>},
      {295, 1, "DownfloodingAngle", Make<TNavoDownfloodingAngle>},
      {295, 4224, "DeckImmersion", Make<TNavoDeckImmersionAngle>},
      {34, 4225, "AddAreaUnderCurve", Make<TNavoAreaUnderGZCurve>},
      {34, 4226, "AreaUnderHeelingArm", Make<TNavoAreaUnderHeelingArm>},
      {34, 4227, "AreaBetweenGZAndHM", Make<TNavoAreaBetweenGZCurveAndHeelingArm>},
      {34, 864, "RatioOfAreas", Make<TNavoAreaRatio>},
      {34, 867, "LossOfcargoDuringLifting", Make<TNavoLossOfCargoDuringLifting>},
      {4228, 858, "ValOfMaxGZ", Make<TNavoValueOfMaxGZ>},
      {4228, 4229, "AngleMaxGZ", Make<TNavoAngleOfMaxGZ>},
      {4228, 861, "RangeOfStability", Make<TNavoRangeOfStability>},
      {4230, 4230, "InitialGM", Make<TNavoValueOfGMtAt>},
      {4230, 4231, "GMDamaged", Make<TNavoValueOfGMDamaged>},
      {4232, 4233, "AddHighSpeedTurning", Make<TNavoHighSpeedTurningHeelingAngle>},
      {4232, 787, "GrainHeelingMoment", Make<TNavoGrainHeelingMoment>},
      {4232, 933, "HeelingLever", Make<TNavoHeelingLever>},
      {4232, 950, "DerivedWindHeelingLever", Make<TNavoDerivedWindHeelingLever>},
      {4232, 4234, "AdditionalHeelingMoment", Make<TNavoAdditionalHeelingMoment>},
      {4232, 4235, "AddPassengerCrowding", Make<TNavoPassengerCrowdingHeelingAngle>},
      {4232, 1044, "EscortTug", Make<TNavoEscortTugCriterion>},
      {4236, 4237, "AddWindmoment", Make<TNavoWindMoment>},
      {4236, 4238, "WindmomentFishing", Make<TNavoWindMomentFishing>},
      {4236, 945, "InlandWindmoment", Make<TNavoInlandWindMoment>},
      {531, 4239, "DraftCriterion", Make<TNavoDraftCriterion>},
      {531, 860, "Freeboard", Make<TNavoFreeboard>},
      {531, 859, "CombinedHeelTrim", Make<TNavoCombinedHeelTrimAngle>},
      {4240, 334, "MarginLine", Make<TNavoMarginLine>},
  };
  return kinds;
}

}  // namespace navo

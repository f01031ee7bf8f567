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

template <class T>
std::unique_ptr<TNavoCriterionbase> Make(TNavoCriteriaList* Owner) {
  return std::make_unique<T>(Owner);
}

}  // namespace

const std::vector<TNavoCriterionKind>& CriterionKinds() {
  static const std::vector<TNavoCriterionKind> kinds = {
      {"Heeling angle", "Equilibrium angle", "EquilibriumAngle", Make<TNavoEquilibriumAngle>},
      {"Heeling angle", "Downflooding angle", "DownfloodingAngle", Make<TNavoDownfloodingAngle>},
      {"Heeling angle", "Deck immersion", "DeckImmersion", Make<TNavoDeckImmersionAngle>},
      {"Area", "Area under GZ curve", "AddAreaUnderCurve", Make<TNavoAreaUnderGZCurve>},
      {"Area", "Area under heeling arm", "AreaUnderHeelingArm", Make<TNavoAreaUnderHeelingArm>},
      {"Area", "Area between GZ curve and heeling arm", "AreaBetweenGZAndHM",
       Make<TNavoAreaBetweenGZCurveAndHeelingArm>},
      {"Area", "Ratio of areas", "RatioOfAreas", Make<TNavoAreaRatio>},
      {"Area", "Loss of cargo during lifting", "LossOfcargoDuringLifting", Make<TNavoLossOfCargoDuringLifting>},
      {"Righting arm", "Value of max. GZ", "ValOfMaxGZ", Make<TNavoValueOfMaxGZ>},
      {"Righting arm", "Angle of max. GZ", "AngleMaxGZ", Make<TNavoAngleOfMaxGZ>},
      {"Righting arm", "Range of stability", "RangeOfStability", Make<TNavoRangeOfStability>},
      {"Metacentric height", "Metacentric height", "InitialGM", Make<TNavoValueOfGMtAt>},
      {"Metacentric height", "GM in damaged condition", "GMDamaged", Make<TNavoValueOfGMDamaged>},
      {"Heeling moments", "High speed turning angle", "AddHighSpeedTurning",
       Make<TNavoHighSpeedTurningHeelingAngle>},
      {"Heeling moments", "Grain heeling moment", "GrainHeelingMoment", Make<TNavoGrainHeelingMoment>},
      {"Heeling moments", "Heeling lever", "HeelingLever", Make<TNavoHeelingLever>},
      {"Heeling moments", "MCA derived wind heeling lever", "DerivedWindHeelingLever",
       Make<TNavoDerivedWindHeelingLever>},
      {"Heeling moments", "Heeling moment", "AdditionalHeelingMoment", Make<TNavoAdditionalHeelingMoment>},
      {"Heeling moments", "Passenger crowding angle", "AddPassengerCrowding",
       Make<TNavoPassengerCrowdingHeelingAngle>},
      {"Heeling moments", "Escort tug", "EscortTug", Make<TNavoEscortTugCriterion>},
      {"Wind criteria", "Wind heeling criterion", "AddWindmoment", Make<TNavoWindMoment>},
      {"Wind criteria", "Wind criterion for fishing vessels", "WindmomentFishing", Make<TNavoWindMomentFishing>},
      {"Wind criteria", "Inland wind criterion", "InlandWindmoment", Make<TNavoInlandWindMoment>},
      {"Miscellaneous", "Draft", "DraftCriterion", Make<TNavoDraftCriterion>},
      {"Miscellaneous", "Freeboard", "Freeboard", Make<TNavoFreeboard>},
      {"Miscellaneous", "Combined heel and trim angle", "CombinedHeelTrim", Make<TNavoCombinedHeelTrimAngle>},
      {"Damage", "Margin line", "MarginLine", Make<TNavoMarginLine>},
  };
  return kinds;
}

}  // namespace navo

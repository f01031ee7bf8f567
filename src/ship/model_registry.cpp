#include "ship/model_registry.h"

namespace navo {

const std::vector<TNavoRecordKinds>& ModelRecordRegistry() {
  static const std::vector<TNavoRecordKinds> registry = {
      // ---- Kinds whose places, lengths and draughts follow the hull ----
      {{"TNavoSubdivisionControlPoint", "TNavoSubdivisionSurfaceFiles"}, nullptr, nullptr, WalkControlPoints},
      // The main dimensions and the midship location the user set.
      {{"TNavoProjectSettings"}, nullptr, nullptr, WalkProjectSettings},
      {{"TNavoWaveSettings"}, nullptr, nullptr, WalkProjectWave},
      {{"TNavoDraftMark"}, nullptr, nullptr, WalkDraftMarks},
      {{"TNavoMarker", "TNavoSpline"}, nullptr, nullptr, WalkMarkers},
      {{"TNavoIntersection"}, nullptr, nullptr, WalkCuts},
      {{"TNavoCriticalPoint"}, nullptr, nullptr, WalkCriticalPoints},
      // A compartment's volume, centre and mesh are built again from its bounds; a wrapped
      // geometry keeps its own frame, placed by its box.
      {{"TNavoTank", "TNavoTankCompartment", "TNavoTankBoxCompartment", "TNavoTankExtrusionCompartment",
        "TNavoTankExtrusionCurve", "TNavoSoundingPipe", "TNavoTankOverflow", "TNavoTankExternal", "TNavoPolyMeshPoint"},
       nullptr, nullptr, WalkTanks},
      {{"TNavoLoadCase", "TNavoLoadCaseItem", "TNavoGeneralCargoObject", "TNavoLoadCaseListOptions"}, nullptr,
       nullptr, WalkLoadCases},
      // A case's own wave.
      {{"TNavoLoadCase"}, nullptr, nullptr, WalkLoadCaseWaves},
      {{"TNavoWeightItem"}, nullptr, nullptr, WalkWeightItems},
      {{"TNavoLoadCrane", "TNavoLoadAFrame", "TNavoLoadCraneBase"}, nullptr, nullptr, WalkDevices},
      {{"TNavoMoveableObjectList", "TNavoMoveableObject", "TNavoMoveableObjectPosition"}, nullptr, nullptr,
       WalkMoveableObjects},
      {{"TNavoWindSilhouette", "TNavoWindSilhouetteItem"}, nullptr, nullptr, WalkWindSilhouettes},
      {{"TNavoFramework", "TNavoPlaneReference"}, nullptr, nullptr, WalkFramework},
      {{"TNavoEnvelope"}, nullptr, nullptr, WalkEnvelopes},
      // The loading computer's drawings of the ship.
      {{"TNavoLoadicatorView"}, nullptr, nullptr, WalkLoadicatorViews},
      {{"TNavo2DGeneralCargoArrangement"}, nullptr, nullptr, WalkHatchHeight},
      {{"TNavo2DContainerArrangement", "TNavo2DContainerArrangementBay", "TNavo2DContainerArrangementRow",
        "TNavoContainer", "TNavoContainerList"},
       nullptr, nullptr, WalkContainerBays},
      {{"TNavoDamageStabilityPreferences", "TNavoDetDamageCase"}, nullptr, nullptr, WalkDeterministicDamage},
      // A case's stored solutions are solved again on the changed hull.
      {{"TNavoProbDamageDraftSettings", "TNavoProbDamagePreferences", "TNavoDamStabHopperRecord",
        "TNavoProbDamageStability", "TNavoProbDamageZone", "TNavoProbDamageCase", "TNavoDamageCaseSolution",
        "TNavoProbDamageCaseSolution"},
       nullptr, nullptr, WalkProbabilisticDamage},
      {{"TNavoProbOilOutflow"}, nullptr, nullptr, WalkOilOutflow},
      {{"TNavoProbDamageMinorDamageSet"}, nullptr, nullptr, WalkMinorDamageSets},
      // Every criterion's field list, in the criterion's units: its points, lengths and
      // weights of the ship follow, the rule's required values follow nothing.
      {{"TNavoEquilibriumAngle", "TNavoCombinedHeelTrimAngle", "TNavoOpeningAngleCriterion", "TNavoFreeboard",
        "TNavoMarginLine", "TNavoDraftCriterion", "TNavoAngleType", "TNavoAreaBaseCriterion", "TNavoAreaUnderGZCurve",
        "TNavoAreaBetweenGZCurveAndHeelingArm", "TNavoAreaRatio", "TNavoValueOfGMBase", "TNavoValueOfGMtAt",
        "TNavoValueOfGMDamaged", "TNavoValueOfMaxGZ", "TNavoAngleOfMaxGZ", "TNavoRangeOfStability",
        "TNavoLossOfCargoDuringLifting", "TNavoCriterionHeelingMoment", "TNavoInlandWindMoment", "TNavoHeelingLever",
        "TNavoAdditionalHeelingMoment", "TNavoDerivedWindHeelingLever", "TNavoPassengerCrowdingHeelingAngle",
        "TNavoEscortTugCriterion", "TNavoHighSpeedTurningHeelingAngle", "TNavoWindMoment", "TNavoWindMomentFishing"},
       nullptr, nullptr, WalkCriteria},
      {{"TNavoCFDMesh"}, nullptr, nullptr, WalkCFDMeshes},
      {{"TNavoFlowline"}, nullptr, nullptr, WalkFlowLines},
      {{"TNavo2DArrangementView"}, nullptr, nullptr, WalkTankArrangement},
      // A picture's place and pixel size, worked out from its origin and scales.
      {{"TNavoBackgroundImageData"}, nullptr, nullptr, WalkBackgroundPictures},
      {{}, nullptr, nullptr, WalkHydrostaticCalculations},
      // ---- Kinds whose numbers only the unit switch converts ----
      {{"TNavoSubdivisionLayer"}, nullptr, nullptr, WalkLayers},
      {{"TNavoResistanceModule", "TNavoSharedInputData"}, nullptr, nullptr, WalkResistanceInputs},
      // ---- Kinds whose numbers are no place, length, draught or weight of the model:
      // permeabilities, angles, view settings ----
      {{"TNavoWeightGroup"}, nullptr, nullptr, WalkWeightGroups},
      {{"TNavoDisplay"}, nullptr, nullptr, WalkDisplay},
  };
  return registry;
}

}  // namespace navo

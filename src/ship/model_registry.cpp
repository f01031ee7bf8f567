#include "ship/model_registry.h"

namespace navo {

const std::vector<TNavoRecordKinds>& ModelRecordRegistry() {
  static const std::vector<TNavoRecordKinds> registry = {
      // ---- Kinds whose places, lengths and draughts follow the hull ----
      {{"TNavoSubdivisionControlPoint", "TNavoSubdivisionSurfaceFiles"}, WalkControlPoints},
      // The main dimensions and the midship location the user set.
      {{"TNavoProjectSettings"}, WalkProjectSettings},
      {{"TNavoWaveSettings"}, WalkProjectWave},
      {{"TNavoDraftMark"}, WalkDraftMarks},
      {{"TNavoMarker", "TNavoSpline"}, WalkMarkers},
      {{"TNavoIntersection"}, WalkCuts},
      {{"TNavoCriticalPoint"}, WalkCriticalPoints},
      // A compartment's volume, centre and mesh are built again from its bounds; a wrapped
      // geometry keeps its own frame, placed by its box.
      {{"TNavoTank", "TNavoTankCompartment", "TNavoTankBoxCompartment", "TNavoTankExtrusionCompartment",
        "TNavoTankExtrusionCurve", "TNavoSoundingPipe", "TNavoTankOverflow", "TNavoTankExternal", "TNavoPolyMeshPoint"}, WalkTanks},
      {{"TNavoLoadCase", "TNavoLoadCaseItem", "TNavoGeneralCargoObject", "TNavoLoadCaseListOptions"}, WalkLoadCases},
      // A case's own wave.
      {{"TNavoLoadCase"}, WalkLoadCaseWaves},
      {{"TNavoWeightItem"}, WalkWeightItems},
      {{"TNavoLoadCrane", "TNavoLoadAFrame", "TNavoLoadCraneBase"}, WalkDevices},
      {{"TNavoMoveableObjectList", "TNavoMoveableObject", "TNavoMoveableObjectPosition"}, WalkMoveableObjects},
      {{"TNavoWindSilhouette", "TNavoWindSilhouetteItem"}, WalkWindSilhouettes},
      {{"TNavoFramework", "TNavoPlaneReference"}, WalkFramework},
      {{"TNavoEnvelope"}, WalkEnvelopes},
      // The loading computer's drawings of the ship.
      {{"TNavoLoadicatorView"}, WalkLoadicatorViews},
      {{"TNavo2DGeneralCargoArrangement"}, WalkHatchHeight},
      {{"TNavo2DContainerArrangement", "TNavo2DContainerArrangementBay", "TNavo2DContainerArrangementRow",
        "TNavoContainer", "TNavoContainerList"}, WalkContainerBays},
      {{"TNavoDamageStabilityPreferences", "TNavoDetDamageCase"}, WalkDeterministicDamage},
      // A case's stored solutions are solved again on the changed hull.
      {{"TNavoProbDamageDraftSettings", "TNavoProbDamagePreferences", "TNavoDamStabHopperRecord",
        "TNavoProbDamageStability", "TNavoProbDamageZone", "TNavoProbDamageCase", "TNavoDamageCaseSolution",
        "TNavoProbDamageCaseSolution"}, WalkProbabilisticDamage},
      {{"TNavoProbOilOutflow"}, WalkOilOutflow},
      {{"TNavoProbDamageMinorDamageSet"}, WalkMinorDamageSets},
      // Every criterion's field list, in the criterion's units: its points, lengths and
      // weights of the ship follow, the rule's required values follow nothing.
      {{"TNavoEquilibriumAngle", "TNavoCombinedHeelTrimAngle", "TNavoOpeningAngleCriterion", "TNavoFreeboard",
        "TNavoMarginLine", "TNavoDraftCriterion", "TNavoAngleType", "TNavoAreaBaseCriterion", "TNavoAreaUnderGZCurve",
        "TNavoAreaBetweenGZCurveAndHeelingArm", "TNavoAreaRatio", "TNavoValueOfGMBase", "TNavoValueOfGMtAt",
        "TNavoValueOfGMDamaged", "TNavoValueOfMaxGZ", "TNavoAngleOfMaxGZ", "TNavoRangeOfStability",
        "TNavoLossOfCargoDuringLifting", "TNavoCriterionHeelingMoment", "TNavoInlandWindMoment", "TNavoHeelingLever",
        "TNavoAdditionalHeelingMoment", "TNavoDerivedWindHeelingLever", "TNavoPassengerCrowdingHeelingAngle",
        "TNavoEscortTugCriterion", "TNavoHighSpeedTurningHeelingAngle", "TNavoWindMoment", "TNavoWindMomentFishing"}, WalkCriteria},
      {{"TNavoCFDMesh"}, WalkCFDMeshes},
      {{"TNavoFlowline"}, WalkFlowLines},
      {{"TNavo2DArrangementView"}, WalkTankArrangement},
      // A picture's edges and pixel size; a mirror turns its pixels over.
      {{"TNavoBackgroundImageData"}, WalkBackgroundPictures},
      {{}, WalkHydrostaticCalculations},
      // ---- Kinds whose numbers only the unit switch converts ----
      {{"TNavoSubdivisionLayer"}, WalkLayers},
      {{"TNavoResistanceModule", "TNavoSharedInputData"}, WalkResistanceInputs},
      // ---- Kinds whose numbers are no place, length, draught or weight of the model:
      // permeabilities, angles, view settings ----
      {{"TNavoWeightGroup"}, WalkWeightGroups},
      {{"TNavoDisplay"}, WalkDisplay},
  };
  return registry;
}

}  // namespace navo

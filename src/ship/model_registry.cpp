#include "ship/model_registry.h"

namespace navo {

const std::vector<TNavoRecordKinds>& ModelRecordRegistry() {
  static const std::vector<TNavoRecordKinds> registry = {
      // ---- Kinds whose places, lengths and draughts follow the hull ----
      {{"TNavoSubdivisionControlPoint", "TNavoSubdivisionSurfaceFiles"}, FollowControlPoints},
      {{"TNavoProjectSettings"}, FollowProjectSettings},
      {{"TNavoWaveSettings"}, nullptr, nullptr, WalkProjectWave},
      {{"TNavoDraftMark"}, nullptr, nullptr, WalkDraftMarks},
      // The midship location the user set, after the project settings and once.
      {{"TNavoProjectSettings"}, FollowMidship},
      {{"TNavoMarker", "TNavoSpline"}, FollowMarkers},
      {{"TNavoIntersection"}, FollowCuts},
      {{"TNavoCriticalPoint"}, nullptr, nullptr, WalkCriticalPoints},
      // A compartment's volume, centre and mesh are built again from its bounds; a wrapped
      // geometry keeps its own frame, placed by its box.
      {{"TNavoTank", "TNavoTankCompartment", "TNavoTankBoxCompartment", "TNavoTankExtrusionCompartment",
        "TNavoTankExtrusionCurve", "TNavoSoundingPipe", "TNavoTankOverflow", "TNavoTankExternal", "TNavoPolyMeshPoint"},
       nullptr, nullptr, WalkTanks},
      {{"TNavoLoadCase", "TNavoLoadCaseItem", "TNavoGeneralCargoObject"}, FollowLoadCases, ConvertLoadCaseWeights},
      {{"TNavoGeneralCargoObject"}, nullptr, ConvertCargoObjects},
      // A case's own wave.
      {{"TNavoLoadCase"}, nullptr, nullptr, WalkLoadCaseWaves},
      {{"TNavoWeightItem"}, FollowWeightItems, ConvertWeightItems},
      {{"TNavoLoadCrane", "TNavoLoadAFrame", "TNavoLoadCraneBase"}, FollowDevices, ConvertDevices},
      {{"TNavoMoveableObjectList", "TNavoMoveableObject", "TNavoMoveableObjectPosition"}, FollowMoveableObjects,
       ConvertMoveableObjects},
      {{"TNavoWindSilhouette", "TNavoWindSilhouetteItem"}, FollowWindSilhouettes, ConvertWindSilhouettes},
      {{"TNavoFramework", "TNavoPlaneReference"}, FollowFramework},
      {{"TNavoEnvelope"}, FollowEnvelopes},
      {{"TNavo2DGeneralCargoArrangement"}, FollowHatchHeight},
      {{"TNavo2DContainerArrangement", "TNavo2DContainerArrangementBay", "TNavo2DContainerArrangementRow",
        "TNavoContainer", "TNavoContainerList"},
       FollowContainerBays, ConvertContainerBays},
      {{"TNavoDamageStabilityPreferences", "TNavoDetDamageCase"}, FollowDeterministicDamage},
      // The user's zone limits and the hopper records are written by helpers of their own.
      {{"TNavoProbDamageDraftSettings", "TNavoProbDamagePreferences", "TNavoProbDamageStability",
        "TNavoProbDamageZone", "TNavoProbDamageCase", "AddFloats", "TransferHopperRecord"},
       FollowProbabilisticDamage, ConvertProbabilisticDamage},
      {{"TNavoProbOilOutflow"}, FollowOilOutflow},
      {{"TNavoProbDamageMinorDamageSet"}, nullptr, nullptr, WalkMinorDamageSets},
      // The criteria's own points and weights, in the criteria's units.
      {{"TNavoFreeboard", "TNavoEscortTugCriterion", "TNavoAdditionalHeelingMoment"}, nullptr, nullptr, WalkCriteria},
      {{"TNavoCFDMesh"}, nullptr, nullptr, WalkCFDMeshes},
      {{"TNavoFlowline"}, nullptr, nullptr, WalkFlowLines},
      {{"TNavo2DArrangementView"}, nullptr, nullptr, WalkTankArrangement},
      // A picture's place and pixel size, worked out from its origin and scales.
      {{"TNavoBackgroundImageData"}, nullptr, nullptr, WalkBackgroundPictures},
      {{}, FollowHydrostaticCalculations},
      // ---- Kinds whose numbers only the unit switch converts ----
      {{"TNavoSubdivisionLayer"}, nullptr, ConvertLayers},
      {{"TNavoResistanceModule", "TNavoSharedInputData"}, nullptr, ConvertResistanceInputs},
      // ---- Kinds whose numbers are no place, length, draught or weight of the model:
      // permeabilities, angles, view settings ----
      {{"TNavoWeightGroup", "TNavoLoadCaseListOptions", "TNavoDisplay"}},
  };
  return registry;
}

}  // namespace navo

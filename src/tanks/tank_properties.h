// The state of a tank in one floating position, as load-case items keep it; the filling
// search fills the extreme points and the openings.
#pragma once

#include "platform/value_types.h"

namespace navo {

struct TNavoTankProperties {
  float Weight = 0.0f;
  float FillPercentage = 0.0f;
  T3DCoordinate COG;
  T3DCoordinate LowestPoint;
  T3DCoordinate HighestPoint;
  T3DPlane MinPlane{};
  T3DPlane Fluidplane{};
  float MaxDraft = 0.0f;
  bool Calculated = false;
  T2DCoordinate WaterlineMomInertia;
  float FSM_GM = 0.0f;
  float FSM_Curve = 0.0f;
  float AftBoundary = 0.0f;
  float ForwardBoundary = 0.0f;
  float Sounding = 0.0f;
  float Ullage = 0.0f;
  bool ContainsOpenings = false;
  T3DCoordinate LowestSpillingPoint;
  T3DPlane MaxPlaneWithoutSpilling{};
  float SpillOutWeight = 0.0f;
  float SpillOutVolume = 0.0f;
  T3DCoordinate SpillOutCOG;
  float WaterVolume = 0.0f;
  float WaterWeight = 0.0f;
  T3DCoordinate WaterCOG;
  float GrainHeelingMoment = 0.0f;
  T3DCoordinate GrainCOG;
  float GrainVolume = 0.0f;
};

// What a filling search did besides finding the plane.
struct TNavoFillingReport {
  int32_t Passes = 0;   // volume computations of the iteration (0 when capped at once)
  bool Capped = false;  // the lowest opening stopped the fill below the target
};

}  // namespace navo

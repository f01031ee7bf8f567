// What the criteria need of the hydrostatics engine, declared here so that the criteria
// stand below it: the heel, draft and trim of a waterline plane, the heel at which each
// critical point goes under water in a series of waterline planes (handed over in the
// engine's own record, with the point's object), and the ship balanced at a heel. The
// engine serves it through TNavoEngineStabilityHydrostatics; a stability input without it
// judges no openings and finds no equilibrium of its own.
#pragma once

#include <vector>

#include "geometry/coordinates.h"
#include "model/hydrostatics/critical_point_immersion.h"
#include "model/background_image_data.h"
#include "model/critical_point.h"
#include "model/model_reading.h"
#include "model/wind_silhouette.h"
#include "stability/criteria_input.h"

namespace navo {

// The ship balanced at one heel, free to trim: the table entry of that heel and the
// position's drafts, metacentre height above the base and waterline length.
struct TNavoHeeledBalance {
  float Angle = 0.0f;
  float GZ = 0.0f;
  float KNSinPhi = 0.0f;
  T3DPlane Plane{};
  float Draft = 0.0f;
  float Trim = 0.0f;
  float KM = 0.0f;
  float Lwl = 0.0f;
};

class TNavoStabilityHydrostatics {
 public:
  virtual ~TNavoStabilityHydrostatics() = default;
  // Heel (degrees), draft at the main frame and trim (forward minus aft) of a plane, with
  // the project's length and main frame location.
  virtual void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& Draft, float& Trim) = 0;
  // The model's critical points followed by AdditionalPoints, tested against Planes (in
  // the order of increasing heel): one entry per crossing into the water, sorted by
  // ascending absolute heel, each with its Object set and no Point.
  virtual std::vector<TNavoCriticalpointData> ProcessCriticalpoints(
      const std::vector<T3DPlane>& Planes, bool HeelBothSides,
      const std::vector<TNavoCriticalPoint*>& AdditionalPoints) = 0;
  // The ship of Displacement with its centre of gravity at COG balanced at Heel (degrees),
  // free to trim; false when it cannot float so (and for hydrostatics that do not balance).
  virtual bool BalanceAtHeel(float Heel, float Displacement, const T3DCoordinate& COG, TNavoHeeledBalance& Output);
};

// The stability table of a loading condition at Angles (ascending degrees), balanced by
// Hydrostatics: each entry's GZ, KN sin φ, KG sin φ and plane, and the upright position's
// draft, trim, plane, KM, GM and waterline length. False, the input cleared, when a heel
// cannot be balanced.
bool StabilityTableFromHydrostatics(TNavoStabilityHydrostatics& Hydrostatics, float Displacement,
                                    const T3DCoordinate& COG, const std::vector<float>& Angles,
                                    TNavoCriteriaInput& Inputdata);

}  // namespace navo

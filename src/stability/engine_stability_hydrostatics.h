// The hydrostatics engine serving the stability criteria of one model: drafts and heel of
// a waterline plane with the model's project length and main frame, the heel at which
// the model's critical points (and any further points) go under water, and the hull
// balanced at a heel, free to trim.
#pragma once

#include <memory>
#include <vector>

#include "stability/stability_hydrostatics.h"

namespace navo {

class TNavoModelOwner;
struct TNavoHydrostaticHull;

class TNavoEngineStabilityHydrostatics : public TNavoStabilityHydrostatics {
 public:
  // The model is read at every call, so later changes to its points and settings count;
  // it must outlive this object.
  explicit TNavoEngineStabilityHydrostatics(const TNavoModelOwner& Ship);
  ~TNavoEngineStabilityHydrostatics() override;

  void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& Draft, float& Trim) override;
  // Null entries of AdditionalPoints are passed over.
  std::vector<TNavoCriticalpointData> ProcessCriticalpoints(
      const std::vector<T3DPlane>& Planes, bool HeelBothSides,
      const std::vector<TNavoCriticalPoint*>& AdditionalPoints) override;
  // The model's hull, taken from its subdivision surface at the first call, balanced by
  // the engine with the model's project settings, the centre of gravity heeling with the
  // ship.
  bool BalanceAtHeel(float Heel, float Displacement, const T3DCoordinate& COG, TNavoHeeledBalance& Output) override;

 private:
  const TNavoModelOwner& FShip;
  std::unique_ptr<TNavoHydrostaticHull> FHull;
};

}  // namespace navo

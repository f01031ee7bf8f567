// The hydrostatics engine serving the stability criteria of one model: drafts and heel of
// a waterline plane with the model's project length and main frame, and the heel at which
// the model's critical points (and any further points) go under water.
#pragma once

#include <vector>

#include "stability/stability_hydrostatics.h"

namespace navo {

class TNavoModelOwner;

class TNavoEngineStabilityHydrostatics : public TNavoStabilityHydrostatics {
 public:
  // The model is read at every call, so later changes to its points and settings count;
  // it must outlive this object.
  explicit TNavoEngineStabilityHydrostatics(const TNavoModelOwner& Ship) : FShip(Ship) {}

  void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& Draft, float& Trim) override;
  // Null entries of AdditionalPoints are passed over.
  std::vector<TNavoImmersedCriticalPoint> ProcessCriticalpoints(
      const std::vector<T3DPlane>& Planes, bool HeelBothSides,
      const std::vector<TNavoCriticalPoint*>& AdditionalPoints) override;

 private:
  const TNavoModelOwner& FShip;
};

}  // namespace navo

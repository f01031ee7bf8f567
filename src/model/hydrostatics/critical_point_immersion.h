// Which critical points (openings, deck and margin line points, tank connections) lie
// under a waterline, and at which heel each goes under along a series of waterlines.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "model/critical_point_type.h"

namespace navo {

class TNavoCriticalPoint;

// One point measured against a waterline, or going under along a series of them. Point is
// the location measured, valid while the caller's list lives; a caller that measured the
// model's points sets Object to the point's object, which is how the entry travels on
// (the stability criteria classify and skip openings by their objects).
struct TNavoCriticalpointData {
  const TNavoCriticalPointLocation* Point = nullptr;
  float Value = 0.0f;
  T3DPlane WLPlane;
  TNavoCriticalPoint* Object = nullptr;
};

struct TNavoCriticalpointDataSorted {
  int32_t NData = 0;
  std::vector<TNavoCriticalpointData> Data;
};

// Every point (Points, then AdditionalPoints when given) with its smallest signed distance
// to Plane, most submerged first. HeelBothSides also measures against the plane mirrored
// in the centre plane (not for markers). With no points at all Data is left as it was.
void ProcessCriticalpoints(TNavoCriticalpointDataSorted& Data, const T3DPlane& Plane, bool HeelBothSides,
                           const std::vector<TNavoCriticalPointLocation>& Points,
                           const std::vector<TNavoCriticalPointLocation>* AdditionalPoints);

// Planes in the order of increasing heel: one entry per crossing of a point from above to
// below, with the plane interpolated through the point and Value its heel angle (degrees),
// sorted by ascending absolute heel. A point under the first plane gets that plane.
void ProcessCriticalpoints(TNavoCriticalpointDataSorted& Data, const std::vector<T3DPlane>& Planes,
                           bool HeelBothSides, const std::vector<TNavoCriticalPointLocation>& Points,
                           const std::vector<TNavoCriticalPointLocation>* AdditionalPoints, float ProjectLength,
                           float ProjectMainframeLocation);

}  // namespace navo

// What a critical point of the model stands for.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/value_types.h"

namespace navo {

enum TNavoCriticalPointType : int32_t {
  ctMarker = 0, ctDownFlooding, ctWeatherTight, ctDeckLine, ctMarginline, ctTankConnection
};

// Where a point is measured from: the point itself, or where the wave has moved it.
using TNavoPointDisplacement = std::function<T3DCoordinate(const T3DCoordinate&)>;

// The tank at the other end of a connection from ConnectsTank to ConnectedTo (nil: the
// sea) seen from OrgTank; the reverse way only when two-way, else nil.
template <typename Tank>
Tank* ConnectedTankOf(const Tank* OrgTank, Tank* ConnectsTank, Tank* ConnectedTo, bool TwoWayConnection) {
  if (OrgTank == ConnectsTank) return ConnectedTo;
  if (TwoWayConnection && OrgTank == ConnectedTo) return ConnectsTank;
  return nullptr;
}

// A critical point as immersion computations read it.
struct TNavoCriticalPointLocation {
  T3DCoordinate FPoint;
  bool FSymmetric = false;  // exists at (x, -y, z) too
  TNavoCriticalPointType FPointType = ctMarker;

  // Signed distance to the waterline plane (negative: under water); a symmetric point
  // answers for the nearer of itself and its mirror image. Displace, when set, moves the
  // point and its image before they are measured.
  float DistanceToWlPlane(const T3DPlane& WlPlane, const TNavoPointDisplacement& Displace = {}) const;
  bool Submerged(const T3DPlane& WlPlane, const TNavoPointDisplacement& Displace = {}) const {
    return DistanceToWlPlane(WlPlane, Displace) < 1e-5f;
  }
};

}  // namespace navo

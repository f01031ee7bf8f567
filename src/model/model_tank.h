// The one tank of the model as the core and the engines see it: the cut of its
// compartments with a plane (the sections of a cut), the volume of its space below a
// waterline with its permeabilities (hydrostatics), and the openings and pipes that join
// it to other tanks or to the sea (critical points, flooding). The tanks implement it.
#pragma once

#include <vector>

#include "foundation/faster_list.h"
#include "platform/value_types.h"
#include "geometry/mesh_properties.h"
#include "model/critical_point_type.h"
#include "model/ship_base.h"

namespace navo {

class TNavoModelTank;

// A tank connection or an opening of a tank (a critical point with its tanks).
struct TNavoTankConnection {
  TNavoCriticalPointLocation Location;
  TNavoModelTank* ConnectsTank = nullptr;
  TNavoModelTank* ConnectedTo = nullptr;  // nil: the sea
  bool TwoWayConnection = false;

  // The tank at the other end seen from OrgTank; the reverse way only when two-way.
  TNavoModelTank* GetConnectedTank(const TNavoModelTank* OrgTank) const {
    return ConnectedTankOf(OrgTank, ConnectsTank, ConnectedTo, TwoWayConnection);
  }
  // The signed distance to the waterline, of the point shifted by Wave when one is given
  // (nil or a still sea: none); a symmetric point answers for the nearer-to-submerged of
  // its two sides. The wave belongs to the calculation that asks, so calculations on
  // other threads may test the same connection at once.
  float DistanceToWlPlane(const T3DPlane& WlPlane, TNavoWaveSource* Wave = nullptr) const;
  // Under the waterline (a symmetric point on either side).
  bool Submerged(const T3DPlane& WlPlane, TNavoWaveSource* Wave = nullptr) const;
};

class TNavoModelTank {
 public:
  virtual ~TNavoModelTank() = default;
  // The cut of each compartment with Plane as polylines (TNavoPolyLine, owned by the
  // caller): those of compartments that hold the tank's space are appended to Pos,
  // those of compartments taken out of it to Neg when given. True when any polyline was
  // produced. A tank that cannot be cut yields nothing.
  virtual bool IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) { return false; }
  virtual float Permeability() const = 0;
  virtual float DamagePermeability() const = 0;
  // Volume (times Permeability) and centroid of the tank's space below the waterline.
  virtual TNavoMeshProperties CalculateVolume(const T3DPlane& WaterlinePlane, float Permeability) = 0;
  // The same for the part of the space on the negative side of both planes (a hopper's
  // water above its cargo: Plane1 the cargo level turned over, Plane2 the waterline).
  virtual TNavoMeshProperties CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) = 0;
  // Binds the tank's wave hooks to the computation's wave, which then shifts the tank's own
  // points against the waterline; nil or a still sea clears them. Lent for one use only.
  virtual void SetWaveData(TNavoWaveSource* Hydrostatics) = 0;
  // The tank's connections to other tanks or the sea, in their order.
  virtual std::vector<const TNavoTankConnection*> AssembleConnections() const = 0;
};

// Tanks a computation or a cut looks at; refers only.
using TNavoModelTanks = std::vector<TNavoModelTank*>;

// Appends every tank reachable from a listed tank through its connections, transitively.
void AssembleConnectedTanks(TNavoModelTanks& Tanks);

}  // namespace navo

// What hydrostatics needs of a tank and of its connections: the volume of its space below
// a waterline, its permeabilities, and the openings and pipes that join it to other tanks
// or to the sea. The tank arrangement implements it.
#pragma once

#include <vector>

#include "model/hydrostatics/critical_point_immersion.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/section_services.h"

namespace navo {

class TNavoHydrostaticTank;

// A tank connection or an opening of a tank (a critical point with its tanks).
struct TNavoTankConnection {
  TNavoCriticalPointLocation Location;
  TNavoHydrostaticTank* ConnectsTank = nullptr;
  TNavoHydrostaticTank* ConnectedTo = nullptr;  // nil: the sea
  bool TwoWayConnection = false;

  // The tank at the other end seen from OrgTank; the reverse way only when two-way.
  TNavoHydrostaticTank* GetConnectedTank(const TNavoHydrostaticTank* OrgTank) const {
    if (OrgTank == ConnectsTank) return ConnectedTo;
    if (TwoWayConnection && OrgTank == ConnectedTo) return ConnectsTank;
    return nullptr;
  }
  // Under the waterline (a symmetric point on either side).
  bool Submerged(const T3DPlane& WlPlane) const;
};

class TNavoHydrostaticTank : public TNavoSectionTank {
 public:
  virtual ~TNavoHydrostaticTank() = default;
  virtual float Permeability() const = 0;
  virtual float DamagePermeability() const = 0;
  // Volume (times Permeability) and centroid of the tank's space below the waterline.
  virtual TNavoMeshProperties CalculateVolume(const T3DPlane& WaterlinePlane, float Permeability) = 0;
  // The tank's connections to other tanks or the sea, in their order.
  virtual std::vector<const TNavoTankConnection*> AssembleConnections() const = 0;
};

using TNavoTankList = std::vector<TNavoHydrostaticTank*>;

// Appends every tank reachable from a listed tank through its connections, transitively.
void AssembleConnectedTanks(TNavoTankList& Tanks);

}  // namespace navo

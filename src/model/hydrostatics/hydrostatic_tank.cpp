#include "model/hydrostatics/hydrostatic_tank.h"

#include <algorithm>

#include "geometry/coordinates.h"

namespace navo {

float TNavoTankConnection::DistanceToWlPlane(const T3DPlane& WlPlane) const {
  if (FWaveData == nullptr) return Location.DistanceToWlPlane(WlPlane);
  return Location.DistanceToWlPlane(WlPlane, [this](const T3DCoordinate& P) {
    const T3DCoordinate shift = FWaveData->TransformWaveVector(P);
    return T3DCoordinate{P.X + shift.X, P.Y + shift.Y, P.Z + shift.Z};
  });
}

bool TNavoTankConnection::Submerged(const T3DPlane& WlPlane) const { return DistanceToWlPlane(WlPlane) < 1e-5f; }

void AssembleConnectedTanks(TNavoTankList& Tanks) {
  for (size_t i = 0; i < Tanks.size(); ++i) {
    TNavoHydrostaticTank* tank = Tanks[i];
    for (const TNavoTankConnection* c : tank->AssembleConnections()) {
      TNavoHydrostaticTank* other = c->GetConnectedTank(tank);
      if (other != nullptr && std::find(Tanks.begin(), Tanks.end(), other) == Tanks.end()) Tanks.push_back(other);
    }
  }
}

}  // namespace navo

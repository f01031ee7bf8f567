#include "model/hydrostatics/hydrostatic_tank.h"

#include <algorithm>

#include "geometry/coordinates.h"

namespace navo {

float TNavoTankConnection::DistanceToWlPlane(const T3DPlane& WlPlane) const {
  auto distance = [&](const T3DCoordinate& P) {
    T3DCoordinate q = P;
    if (FWaveData != nullptr) {
      const T3DCoordinate shift = FWaveData->TransformWaveVector(P);
      q = {P.X + shift.X, P.Y + shift.Y, P.Z + shift.Z};
    }
    return SignedDistance(q, WlPlane);
  };
  const T3DCoordinate& p = Location.FPoint;
  long double d = distance(p);
  if (Location.FSymmetric) d = std::min(d, distance({p.X, -p.Y, p.Z}));
  return static_cast<float>(d);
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

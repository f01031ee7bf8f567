#include "model/hydrostatics/hydrostatic_tank.h"

#include <algorithm>

namespace navo {

bool TNavoTankConnection::Submerged(const T3DPlane& WlPlane) const {
  auto distance = [&](float Y) {
    return static_cast<double>(WlPlane.a) * Location.FPoint.X + static_cast<double>(WlPlane.b) * Y +
           static_cast<double>(WlPlane.c) * Location.FPoint.Z + WlPlane.d;
  };
  double d = distance(Location.FPoint.Y);
  if (Location.FSymmetric) d = std::min(d, distance(-Location.FPoint.Y));
  return d < 1e-5;
}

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

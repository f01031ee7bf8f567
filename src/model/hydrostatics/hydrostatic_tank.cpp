#include "model/hydrostatics/hydrostatic_tank.h"

#include <algorithm>

namespace navo {

bool TNavoTankConnection::Submerged(const T3DPlane& WlPlane) const { return Location.Submerged(WlPlane); }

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

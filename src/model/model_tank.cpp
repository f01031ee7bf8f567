/*
 * Tests a tank's openings against a waterline, optionally shifted by a wave, and widens a list of
 * tanks to those connected with it.
 */
#include "model/model_tank.h"

#include <algorithm>

#include "geometry/coordinates.h"

namespace navo {

float TNavoTankConnection::DistanceToWlPlane(const T3DPlane& WlPlane, TNavoWaveSource* Wave) const {
  if (Wave == nullptr || !Wave->WaveEnabled()) return Location.DistanceToWlPlane(WlPlane);
  return Location.DistanceToWlPlane(
      WlPlane, [Wave](const T3DCoordinate& P) { return VectorSum(P, Wave->TransformWaveVector(P)); });
}

bool TNavoTankConnection::Submerged(const T3DPlane& WlPlane, TNavoWaveSource* Wave) const {
  // The small tolerance counts a point lying on the waterline as submerged.
  return DistanceToWlPlane(WlPlane, Wave) < 1e-5f;
}

void AssembleConnectedTanks(TNavoModelTanks& Tanks) {
  // Tanks grows inside the loop, so it is indexed and its size read anew; the search before
  // appending ends cycles.
  for (size_t i = 0; i < Tanks.size(); ++i) {
    TNavoModelTank* tank = Tanks[i];
    if (tank == nullptr) continue;
    for (const TNavoTankConnection* c : tank->AssembleConnections()) {
      if (c == nullptr) continue;
      TNavoModelTank* other = c->GetConnectedTank(tank);
      if (other != nullptr && std::find(Tanks.begin(), Tanks.end(), other) == Tanks.end()) Tanks.push_back(other);
    }
  }
}

}  // namespace navo

/*
 * Forwards what the damage stability asks of its host to the ship it was made for. It holds a
 * plain reference and no copies, so answers follow the ship's present state and the ship must
 * outlive it.
 */
#include "ship/ship_damage_host.h"

#include "ship/ship.h"

namespace navo {

TNavoLoadingHost& TNavoShipDamageHost::LoadingHost() const { return FShip.Loading(); }
TNavoModelOwner& TNavoShipDamageHost::ModelOwner() const { return FShip; }
TNavoLoadCaseList* TNavoShipDamageHost::LoadCaseList() const { return &FShip.LoadCases(); }
TNavoPrecisionType TNavoShipDamageHost::Precision() const { return FShip.Precision(); }

void TNavoShipDamageHost::HydrostaticsExtents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  FShip.HydrostaticsExtents(Min, Max);
}
void TNavoShipDamageHost::PrepareTanksForWorkers() { FShip.TankList().PrepareForWorkers(); }

}  // namespace navo

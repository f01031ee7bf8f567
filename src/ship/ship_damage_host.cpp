#include "ship/ship_damage_host.h"

#include "ship/ship.h"

namespace navo {

TNavoLoadingHost& TNavoShipDamageHost::LoadingHost() const { return FShip.Loading(); }
TNavoModelOwner& TNavoShipDamageHost::ModelOwner() const { return FShip; }
TNavoLoadCaseList* TNavoShipDamageHost::LoadCaseList() const { return &FShip.LoadCases(); }

}  // namespace navo

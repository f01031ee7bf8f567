// What the ship gives its damage stability: its load cases' view of the model, itself as
// the model owner and its load-case list.
#pragma once

#include "damage/damage_host.h"

namespace navo {

class TNavoShip;

class TNavoShipDamageHost : public TNavoDamageHost {
 public:
  explicit TNavoShipDamageHost(TNavoShip& Ship) : FShip(Ship) {}
  TNavoLoadingHost& LoadingHost() const override;
  TNavoModelOwner& ModelOwner() const override;
  TNavoLoadCaseList* LoadCaseList() const override;
  void HydrostaticsExtents(T3DCoordinate& Min, T3DCoordinate& Max) const override;

 private:
  TNavoShip& FShip;
};

}  // namespace navo

// What the ship gives its damage stability: its load cases' view of the model, itself as
// the model owner and its load-case list.
#pragma once

#include <memory>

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
  void PrepareTanksForWorkers() override;
  TNavoPrecisionType Precision() const override;

 private:
  TNavoShip& FShip;
};

// Holds a host made before the object that is given it (a base listed first).
struct TNavoShipDamageHostHolder {
  explicit TNavoShipDamageHostHolder(TNavoShip& Ship) : FHost(std::make_unique<TNavoShipDamageHost>(Ship)) {}
  std::unique_ptr<TNavoShipDamageHost> FHost;
};

}  // namespace navo

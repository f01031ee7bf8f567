// What the oil outflow calculation is given of the ship: its tanks, report decimals and
// the tank arrangement picture.
#pragma once

#include "damage/oil_outflow/oil_outflow_host.h"

namespace navo {

class TNavoShip;

class TNavoShipOilOutflowHost : public TNavoOilOutflowHost {
 public:
  explicit TNavoShipOilOutflowHost(TNavoShip& Ship) : FShip(Ship) {}
  int32_t NumberOfTanks() const override;
  TNavoTank* GetTank(int32_t Index) const override;
  int32_t WeightDecimals() const override;
  TBitmap TankArrangementPicture(const std::vector<TNavoTank*>& Tanks, int32_t Width, int32_t Height) override;

 private:
  TNavoShip& FShip;
};

}  // namespace navo

// What the oil outflow calculation is given of the ship: its tanks, report decimals, the
// tank arrangement picture, and the progress window the command lends it for a run.
#pragma once

#include "damage/damage_progress.h"
#include "damage/oil_outflow/oil_outflow_host.h"

namespace navo {

class TNavoShip;

class TNavoShipOilOutflowHost : public TNavoOilOutflowHost {
 public:
  explicit TNavoShipOilOutflowHost(TNavoShip& Ship) : FShip(Ship) {}
  int32_t NumberOfTanks() const override;
  TNavoTank* GetTank(int32_t Index) const override;
  int32_t WeightDecimals() const override;
  TBitmap TankArrangementPicture(const std::vector<TNavoTank*>& Tanks, int32_t Width, int32_t Height,
                                 int32_t SmallestTextHeight) override;
  // The window a run reports to; null for none. Not owned.
  void SetProgress(TNavoDamageProgress* Progress) { FProgress = Progress; }
  void ResetProgress(int32_t Max) override;
  void StepProgress() override;
  bool Aborted() override;

 private:
  TNavoShip& FShip;
  TNavoDamageProgress* FProgress = nullptr;
};

}  // namespace navo

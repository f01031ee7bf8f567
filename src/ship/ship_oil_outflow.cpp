/*
 * Answers each request of the oil outflow calculation straight from the ship's current tank list
 * and settings, and passes progress on to the lent window; without a window, stepping does nothing
 * and a run never counts as aborted.
 */
#include "ship/ship_oil_outflow.h"

#include "ship/ship.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

int32_t TNavoShipOilOutflowHost::NumberOfTanks() const { return FShip.TankList().NumberOfTanks(); }

TNavoTank* TNavoShipOilOutflowHost::GetTank(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FShip.TankList().Tank(Index) : nullptr;
}

int32_t TNavoShipOilOutflowHost::WeightDecimals() const { return FShip.WeightDecimals(); }

// The oil fuel tanks shown by their outlines and names, without a filling level.
TBitmap TNavoShipOilOutflowHost::TankArrangementPicture(const std::vector<TNavoTank*>& Tanks, int32_t Width,
                                                        int32_t Height, int32_t SmallestTextHeight) {
  TNavo2DTankArrangement& arrangement = FShip.TankList().TankArrangement();
  if (arrangement.NumberOfViews() == 0 || Tanks.empty()) return {};
  std::vector<TNavoFilledTank> filled;
  for (TNavoTank* tank : Tanks) {
    TNavoFilledTank item;
    item.Tank = tank;
    // The plane is Z = lowest point - 1: a tank whose bottom is at 2.5 gets a last term of -1.5, a
    // level at 1.5, so the plane lies wholly below the tank.
    item.FluidPlane = {0.0f, 0.0f, 1.0f, -(tank->GetMin().Z - 1.0f)};
    filled.push_back(item);
  }
  return arrangement.DrawToBitmap(Width, Height, filled, SmallestTextHeight);
}

void TNavoShipOilOutflowHost::ResetProgress(int32_t Max) {
  if (FProgress != nullptr && Max > 0) FProgress->SetMaximum(Max);
}

void TNavoShipOilOutflowHost::StepProgress() {
  if (FProgress != nullptr) FProgress->Step();
}

bool TNavoShipOilOutflowHost::Aborted() { return FProgress != nullptr && FProgress->Cancelled(); }

}  // namespace navo

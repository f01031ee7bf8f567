// The tank list drawn into a viewport with the ship, and the box of what it draws.
#include "geometry/viewport_interface.h"
#include "model/weight_group.h"
#include "ship/framework.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

bool TNavoTankList::TankShown(const TNavoTank& Tank) const {
  if (!Tank.GetVisible()) return false;
  const TNavoWeightGroup* group = FOwner != nullptr ? FOwner->WeightGroups()[Tank.WeightGroupIndex()] : nullptr;
  return group == nullptr || group->TanksVisible();
}

void TNavoTankList::DrawToViewport(TNavoViewportInterface& Viewport, TNavoTextOptimizer* Labels) {
  if (FDisplay.FShowTanks && !FSuppressRebuild)
    for (const auto& tank : FItems)
      if (TankShown(*tank)) tank->Draw(Viewport, false, false, Labels);
  if (FOwner != nullptr) FOwner->Framework().Draw(Viewport);
}

TNavoTank* TNavoTankList::TankUnderCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport,
                                          int32_t Tolerance) {
  if (!FDisplay.FShowTanks || FSuppressRebuild) return nullptr;
  for (const auto& tank : FItems)
    if (TankShown(*tank) && tank->DistanceToCursor(X, Y, Viewport) <= Tolerance) return tank.get();
  return nullptr;
}

void TNavoTankList::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  if (!FDisplay.FShowTanks || FSuppressRebuild) return;
  for (const auto& tank : FItems)
    if (TankShown(*tank)) tank->Extents(Min, Max);
}

TNavoSelectionList* TNavoTankList::SelectedTanks() const {
  return FOwner != nullptr ? &FOwner->SelectedTanks() : nullptr;
}

}  // namespace navo

// The container arrangement the loading windows' tests stand on the barge: two bays with
// their aft ends at 20 m and 30 m, each with two hold rows of two tiers from the tank top
// at 1 m and two deck rows of three tiers from the deck at 10 m.
#pragma once

#include <vector>

#include "loading/containers_arrangement.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo::test {

inline std::vector<TNavo2DContainerArrangementBay*> AddTwoContainerBays(TNavoShip& Ship) {
  std::vector<TNavo2DContainerArrangementBay*> bays;
  for (float x : {20.0f, 30.0f}) {
    TNavo2DContainerArrangementBay* bay = Ship.Loading().FContainerArrangement.NewBay();
    bay->FAftLocationHold = bay->FAftLocationDeck = x;
    bay->SetTankTopHeight(1.0f);
    bay->SetDeckHeight(10.0f);
    bay->SetNumberOfRowsHold(2);
    bay->SetNumberOfRowsDeck(2);
    for (const auto& row : bay->RowsHold()) row->SetCount(2);
    for (const auto& row : bay->RowsDeck()) row->SetCount(3);
    bays.push_back(bay);
  }
  return bays;
}

}  // namespace navo::test

// The container bays follow the hull through a whole-model change: where each bay
// begins in the hold and on deck, its tank-top and deck heights, and the height each row
// starts at. The containers' own sizes are no place of the model and stay.
#include <string>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "loading/container_arrangement_rules.h"
#include "loading/containers_arrangement.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

// The bay's numbers are checked by the rules its setters keep and set through them; the
// height setters take the rows standing on them along, and every row then gets the height
// worked out for it. A mirror along x puts each bay's aft end forward: the bay begins at
// its other end.
void FollowBay(TNavo2DContainerArrangementBay& Bay, TNavoModelStep& Step) {
  const auto name = [&] { return FormatUserString(7330, {Bay.Description()}); };
  float aftHold = Bay.FAftLocationHold, aftDeck = Bay.FAftLocationDeck;
  Step.Coordinate(aftHold, 0, kBayAftLocationHoldRule, name);
  Step.Coordinate(aftDeck, 0, kBayAftLocationDeckRule, name);
  float tankTop = Bay.TankTopHeight(), deck = Bay.DeckHeight();
  Step.Coordinate(tankTop, 2, kBayTankTopHeightRule, name);
  Step.Coordinate(deck, 2, kBayDeckHeightRule, name);
  std::vector<float> starts;
  for (const TNavoContainerRows* rows : {&Bay.RowsHold(), &Bay.RowsDeck()})
    for (const auto& row : *rows) {
      starts.push_back(row->FStartHeight);
      Step.Coordinate(starts.back(), 2, kContainerRowStartHeightRule, name);
    }
  if (Step.Checking()) return;
  const float shift = Step.Transform().Mirrors(0) ? Bay.FLength : 0.0f;
  Bay.SetAftLocationHold(aftHold - shift);
  Bay.SetAftLocationDeck(aftDeck - shift);
  Bay.SetTankTopHeight(tankTop);
  Bay.SetDeckHeight(deck);
  size_t i = 0;
  for (const TNavoContainerRows* rows : {&Bay.RowsHold(), &Bay.RowsDeck()})
    for (const auto& row : *rows) row->SetStartHeight(starts[i++]);
}

}  // namespace

void FollowContainerBays(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavo2DContainerArrangement& bays = Ship.Loading().FContainerArrangement;
  for (int32_t i = 0; i < bays.NumberOfBays(); ++i) FollowBay(*bays.GetBay(i), Step);
}

}  // namespace navo

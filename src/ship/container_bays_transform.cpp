// The container bays follow the hull through a whole-model change: where each bay
// begins in the hold and on deck, its tank-top and deck heights, and the height each row
// starts at. The containers' own sizes are no place of the model and stay.
#include <string>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "loading/containers_arrangement.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

constexpr TNavoValueRule kBayAftLocationRule = LengthRule(7331 /* aft location of a container bay */);
constexpr TNavoValueRule kTankTopHeightRule = LengthFromZeroRule(7332 /* tank top height */);
constexpr TNavoValueRule kDeckHeightRule = LengthFromZeroRule(7333 /* deck height */);
constexpr TNavoValueRule kRowHeightRule = LengthFromZeroRule(7334 /* height of a container row */);

// The heights are set by the bay's setters, which take the rows standing on them along;
// every row then gets the height worked out for it.
void FollowBay(TNavo2DContainerArrangementBay& Bay, TNavoModelStep& Step) {
  const auto name = [&] { return FormatUserString(7330, {Bay.Description()}); };
  Step.Coordinate(Bay.FAftLocationHold, 0, kBayAftLocationRule, name);
  Step.Coordinate(Bay.FAftLocationDeck, 0, kBayAftLocationRule, name);
  float tankTop = Bay.TankTopHeight(), deck = Bay.DeckHeight();
  Step.Coordinate(tankTop, 2, kTankTopHeightRule, name);
  Step.Coordinate(deck, 2, kDeckHeightRule, name);
  std::vector<float> starts;
  for (const TNavoContainerRows* rows : {&Bay.RowsHold(), &Bay.RowsDeck()})
    for (const auto& row : *rows) {
      starts.push_back(row->FStartHeight);
      Step.Coordinate(starts.back(), 2, kRowHeightRule, name);
    }
  if (Step.Checking()) return;
  Bay.SetTankTopHeight(tankTop);
  Bay.SetDeckHeight(deck);
  size_t i = 0;
  for (const TNavoContainerRows* rows : {&Bay.RowsHold(), &Bay.RowsDeck()})
    for (const auto& row : *rows) row->FStartHeight = starts[i++];
}

}  // namespace

void FollowContainerBays(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavo2DContainerArrangement& bays = Ship.Loading().FContainerArrangement;
  for (int32_t i = 0; i < bays.NumberOfBays(); ++i) FollowBay(*bays.GetBay(i), Step);
  // A mirror along x puts each bay's aft end forward: a bay begins at its other end.
  if (Step.Checking() || !Step.Transform().Mirrors(0)) return;
  for (int32_t i = 0; i < bays.NumberOfBays(); ++i) {
    TNavo2DContainerArrangementBay& bay = *bays.GetBay(i);
    bay.FAftLocationHold -= bay.FLength;
    bay.FAftLocationDeck -= bay.FLength;
  }
}

}  // namespace navo

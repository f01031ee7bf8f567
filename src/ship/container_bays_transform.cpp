// The container bays follow the hull through a whole-model change: where each bay
// begins in the hold and on deck, its tank-top and deck heights, and the height each row
// starts at. The containers' own sizes are no place of the model and stay, but the unit
// switch gives them, the slots they fill and the containers' weights in the new units.
#include <functional>
#include <string>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/container_arrangement_rules.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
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

namespace {

// A length of the arrangement in the new units, checked by the rule its setter keeps and
// stored through that setter.
void ConvertArrangementLength(TNavoUnitStep& Step, float Value, const TNavoValueRule& Rule,
                              const std::function<void(float)>& Set, const TNavoHolderName& Holder) {
  const float converted = ConvertLength(Step.From(), Step.To(), Value);
  Step.Refuse([&](const std::string& Operation) {
    return Rule.Accepts(converted) ? std::string()
                                   : RefusalText(Rule, converted, FormatUserString(1559, {Operation, Holder()}));
  });
  Step.Then([&] { Set(converted); });
}

}  // namespace

// A slot is as long and as wide as the containers it was made for, and the gaps between
// them are what they were: the bays' lengths, the rows' widths and the spacings convert
// with the containers' own sizes, so that the bays' items the window builds again weigh
// and stand as before. The containers' weights are masses the user entered.
void ConvertContainerBays(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavo2DContainerArrangement& arrangement = Ship.Loading().FContainerArrangement;
  const auto arrangementName = [] { return GetUserString(7337); };
  for (int32_t k = 0; k < 4; ++k)
    ConvertArrangementLength(Step, arrangement.Spacing(k), kContainerSpacingRules[k],
                             [&, k](float V) { arrangement.SetSpacing(k, V); }, arrangementName);
  for (int32_t i = 0; i < arrangement.NumberOfBays(); ++i) {
    TNavo2DContainerArrangementBay& bay = *arrangement.GetBay(i);
    const auto name = [&] { return FormatUserString(7330, {bay.Description()}); };
    ConvertArrangementLength(Step, bay.FLength, kBayLengthRule, [&](float V) { bay.SetLength(V); }, name);
    for (const TNavoContainerRows* rows : {&bay.RowsHold(), &bay.RowsDeck()})
      for (const auto& row : *rows) {
        TNavo2DContainerArrangementRow& r = *row;
        ConvertArrangementLength(Step, r.FWidth, kContainerRowWidthRule, [&](float V) { r.SetWidth(V); }, name);
      }
  }
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(c);
    TNavoContainerList& containers = loadCase.Containers();
    for (int32_t i = 0; i < containers.Count(); ++i) {
      TNavoContainer& container = *containers.GetContainer(i);
      Step.Weight(container.Weight(), [&](float W) { container.SetWeight(W); },
                  [&] { return FormatUserString(7336, {container.Description(), loadCase.Description()}); });
    }
  }
}

}  // namespace navo

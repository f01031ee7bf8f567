// The cargo holds of a load case re-divided at the objects that stand between them (hatch
// covers, movable bulkheads): each stretch between two dividing objects holds the largest
// tank of the holds' group that lies within it, and the case keeps one tank item per hold.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/coordinates.h"
#include "loading/cargo_holds.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Division positions closer than this are one.
constexpr float kSameDivision = 0.00001f;
// Margin of the holds' box, so that a hold ending at the box lies strictly within it.
constexpr float kHoldBoxMargin = 0.01f;
// A single hold part ending farther than this from the holds' box is no division.
constexpr float kWholeHoldTolerance = 0.5f;

// The X of every object that divides the holds: placed by its own list's position, with
// the holds updated there, and on board.
std::vector<float> DividingObjects(const std::vector<std::unique_ptr<TNavoLoadCaseItem>>& Items) {
  std::vector<float> result;
  for (const auto& item : Items) {
    if (item->LoadItemType() != ltFixed) continue;
    const TNavoMoveableObject* object = item->MoveableObject();
    const TNavoMoveableObjectPosition* position = item->MoveableObjectPosition();
    if (object == nullptr || position == nullptr || object->Owner() != position->Owner()) continue;
    if (!position->UpdateHolds() || position->Discharged()) continue;
    result.push_back(item->UprightCOG().X);
  }
  return result;
}

}  // namespace

void TNavoLoadCase::RedivideHolds() {
  TNavoCargoHolds* arrangement = FOwner != nullptr ? FOwner->Parts().CargoHolds() : nullptr;
  if (arrangement == nullptr || arrangement->Holds().empty() || Locked()) return;
  TNavoWeightGroup* group = arrangement->FHoldsWeightGroup;
  // Without the holds' group no tank can be a hold part, and the tank items without a
  // group (which are no holds) must not be taken for hold items.
  if (group == nullptr) return;
  const TNavoLoadingHost& host = Host();

  // The box of all holds.
  const std::vector<TNavoTank*>& holds = arrangement->Holds();
  T3DCoordinate boxMin = holds.front()->GetMin(), boxMax = holds.front()->GetMax();
  for (size_t i = 1; i < holds.size(); ++i) holds[i]->Extents(boxMin, boxMax);

  // Where the holds are divided, aft to forward.
  std::vector<float> divisions = DividingObjects(FItems);
  divisions.push_back(boxMin.X - kHoldBoxMargin);
  divisions.push_back(boxMax.X + kHoldBoxMargin);
  std::sort(divisions.begin(), divisions.end());
  divisions.erase(std::unique(divisions.begin(), divisions.end(),
                              [](float A, float B) { return B - A < kSameDivision; }),
                  divisions.end());

  // In each stretch the largest tank of the group lying strictly within it.
  std::vector<TNavoTank*> candidates;
  for (int32_t t = 0; t < host.NumberOfTanks(); ++t) {
    TNavoTank* tank = host.GetTank(t);
    if (tank != nullptr && host.TankWeightGroup(tank) == group) candidates.push_back(tank);
  }
  std::vector<TNavoTank*> parts;
  for (size_t d = 0; d + 1 < divisions.size(); ++d) {
    TNavoTank* largest = nullptr;
    float largestVolume = 0.0f;
    for (TNavoTank* tank : candidates) {
      if (std::find(parts.begin(), parts.end(), tank) != parts.end()) continue;
      if (!(tank->GetMin().X > divisions[d] && tank->GetMax().X < divisions[d + 1])) continue;
      const float volume = tank->GetMaxVolume();
      if (largest == nullptr || volume > largestVolume) {
        largest = tank;
        largestVolume = volume;
      }
    }
    if (largest != nullptr) parts.push_back(largest);
  }
  // A lone part that does not span the holds divides nothing.
  if (parts.size() == 1 && (std::fabs(parts.front()->GetMin().X - divisions.front()) > kWholeHoldTolerance ||
                            std::fabs(parts.front()->GetMax().X - divisions.back()) > kWholeHoldTolerance))
    parts.clear();
  if (parts.empty()) parts = holds;

  // One item per part: the case's item of the group whose first tank it is, or a new one.
  std::vector<TNavoLoadCaseItem*> collected, kept;
  for (const auto& item : FItems)
    if (IsTankKind(item->LoadItemType()) && item->WeightGroup() == group) collected.push_back(item.get());
  for (TNavoTank* part : parts) {
    const auto own = std::find_if(collected.begin(), collected.end(), [part](TNavoLoadCaseItem* Item) {
      return Item->NumberOfTanks() > 0 && Item->GetTank(0) == part;
    });
    if (own != collected.end()) {
      kept.push_back(*own);
      continue;
    }
    TNavoLoadCaseItem* item = NewItem(group);
    item->SetLoadItemType(ltFixedTank);
    item->AddItem(part);
    kept.push_back(item);
  }
  for (TNavoLoadCaseItem* item : collected)
    if (std::find(kept.begin(), kept.end(), item) == kept.end()) Delete(item);
  arrangement->SetInitialized(false);
}

}  // namespace navo

// What a load-case solve changes on its case for its own use, and puts back on every way
// out.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "loading/solver/solver_load_case.h"

namespace navo {

// The item kinds, the non-buoyant flags of open hoppers, the weights replaced for spoil
// above overflows and the spoil flag are the solve's own: put back on every way out. The
// weights change and return quietly: what the user typed comes back as typed, and the case
// just solved stays solved and the model unchanged.
class TNavoSolveTemporaryState {
 public:
  explicit TNavoSolveTemporaryState(TNavoSolverLoadCase& Case)
      : FCase(Case), FAllowSpoil(Case.AllowSpoilAboveOverflow()) {}
  ~TNavoSolveTemporaryState() { Restore(); }
  TNavoSolveTemporaryState(const TNavoSolveTemporaryState&) = delete;
  TNavoSolveTemporaryState& operator=(const TNavoSolveTemporaryState&) = delete;

  void SaveKinds() {
    for (int32_t i = 0; i < FCase.Count(); ++i) FKinds.push_back({i, FCase.Item(i).Kind()});
  }
  void MakeNonBuoyant(int32_t Index) {
    TNavoSolverItem& item = FCase.Item(Index);
    FNonBuoyant.push_back({Index, item.TankNonBuoyant()});
    item.SetTankNonBuoyant(true);
  }
  void ReplaceWeight(int32_t Index, float Value) {
    TNavoSolverItem& item = FCase.Item(Index);
    FWeights.push_back({Index, item.WantedWeight()});
    item.HoldWantedWeight(Value);
  }
  bool AllowSpoilAtStart() const { return FAllowSpoil; }
  // The weight the user asked of the item before the solve replaced it.
  float SavedWeight(int32_t Index) const {
    for (const auto& w : FWeights)
      if (w.first == Index) return w.second;
    return FCase.Item(Index).WantedWeight();
  }

  void Restore() {
    for (const auto& [index, weight] : FWeights)
      if (index < FCase.Count()) FCase.Item(index).RestoreWantedWeight(weight);
    FWeights.clear();
    if (!FAllowSpoil && FCase.AllowSpoilAboveOverflow()) FCase.SetAllowSpoilAboveOverflow(false);
    for (const auto& [index, flag] : FNonBuoyant)
      if (index < FCase.Count()) FCase.Item(index).SetTankNonBuoyant(flag);
    FNonBuoyant.clear();
    for (const auto& [index, kind] : FKinds)
      if (index < FCase.Count() && FCase.Item(index).Kind() != kind) FCase.Item(index).SetKind(kind);
    FKinds.clear();
  }

 private:
  TNavoSolverLoadCase& FCase;
  bool FAllowSpoil;
  std::vector<std::pair<int32_t, TNavoLoadCaseItemType>> FKinds;
  std::vector<std::pair<int32_t, bool>> FNonBuoyant;
  std::vector<std::pair<int32_t, float>> FWeights;
};

}  // namespace navo

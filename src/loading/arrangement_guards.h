// What the cargo arrangements share: what drawing a load case sets on shared objects and
// what putting cargo into a load case holds back, each put back when the work ends, also
// on failure; the group their items go to; and the growing of a view's box.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "geometry/coordinates.h"
#include "model/model_owner.h"
#include "model/weight_group.h"
#include "model/ship_base.h"
#include "tanks/tank.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadingHost;

// The model's first group of cargo type Type; made when there is none, described by
// user string Description.
TNavoWeightGroup* CargoTypeGroup(TNavoLoadingHost& Host, TNavoWeightGroupCargoType Type, int32_t Description);

// Lo .. Hi widens Min .. Max; the first box (Empty) sets it.
inline void WidenBox(T3DCoordinate& Min, T3DCoordinate& Max, bool& Empty, const T3DCoordinate& Lo,
                     const T3DCoordinate& Hi) {
  if (Empty) {
    Min = Lo;
    Max = Hi;
    Empty = false;
    return;
  }
  GrowExtents(Lo, Min, Max);
  GrowExtents(Hi, Min, Max);
}

// Tanks made active for a drawing get their flags back, in reverse order; tanks given a
// transformation handler lose it; and the model's changed mark is as it was, since
// making a tank active marks the model changed.
class TNavoKeptTankStates {
 public:
  explicit TNavoKeptTankStates(TNavoModelOwner* Owner)
      : FOwner(Owner), FChanged(Owner != nullptr && Owner->FileChanged()) {}
  ~TNavoKeptTankStates() {
    for (TNavoTank* tank : FHandled) tank->OnRequestTransformation = nullptr;
    for (auto it = FFlags.rbegin(); it != FFlags.rend(); ++it) it->first->SetActive(it->second);
    if (FOwner != nullptr) FOwner->SetFileChanged(FChanged);
  }
  TNavoKeptTankStates(const TNavoKeptTankStates&) = delete;
  TNavoKeptTankStates& operator=(const TNavoKeptTankStates&) = delete;

  // Whether the tank was not active before.
  bool Activate(TNavoTank* Tank) {
    FFlags.emplace_back(Tank, Tank->Active());
    Tank->SetActive(true);
    return !FFlags.back().second;
  }
  void SetHandler(TNavoTank* Tank, TOnModelRequestTransformation Handler) {
    Tank->OnRequestTransformation = std::move(Handler);
    FHandled.push_back(Tank);
  }

 private:
  TNavoModelOwner* FOwner;
  bool FChanged;
  std::vector<std::pair<TNavoTank*, bool>> FFlags;
  std::vector<TNavoTank*> FHandled;
};

// The list's solve event is held back while the items of a case are replaced; it runs
// once at the end with (Case, true).
class TNavoHeldSolveEvent {
 public:
  explicit TNavoHeldSolveEvent(TNavoLoadCase* Case);
  ~TNavoHeldSolveEvent();
  TNavoHeldSolveEvent(const TNavoHeldSolveEvent&) = delete;
  TNavoHeldSolveEvent& operator=(const TNavoHeldSolveEvent&) = delete;

 private:
  TNavoLoadCase* FCase;
  std::function<void(TNavoLoadCase*, bool)> FEvent;
};

}  // namespace navo

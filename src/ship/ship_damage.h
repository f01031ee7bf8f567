// The probabilistic damage stability as the model holds it: the engine with the tank
// arrangement of its record. Each writes its real block.
#pragma once

#include <cstdint>
#include <vector>

#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "ship/ship_damage_host.h"
#include "geometry/coordinates.h"
#include "model/model_owner.h"
#include "ship/block_transfer.h"
#include "ship/legacy_block_tags.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavoShip;

// The probabilistic damage stability of the ship with the tank arrangement its record
// carries between the settings and the zones.
class TNavoShipProbDamageStability : private TNavoShipDamageHostHolder, public TNavoProbDamageStability {
 public:
  explicit TNavoShipProbDamageStability(TNavoShip* Ship)
      : TNavoShipDamageHostHolder(*Ship), TNavoProbDamageStability(FHost.get()) {}

  void Clear() {
    TNavoProbDamageStability::Clear();
    FTankArrangement.Clear();
  }
  void SetNeedsRebuild(bool Value) { NeedsRebuild = Value; }

  void SaveBinary(TNavoFileBuffer& Destination) const {
    SaveHead(Destination);
    WriteBlock(TArrangement{const_cast<TNavo2DTankArrangement&>(FTankArrangement)}, Destination);
    SaveTail(Destination, FHost->ModelOwner().LoadicatorFile());
  }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (SkipLegacyBlockTag(Source, "stand-in probabilistic damage")) return;
    LoadHead(Source);
    TArrangement arrangement{FTankArrangement};
    ReadBlock(arrangement, Source);
    LoadTail(Source);
  }

  TNavo2DTankArrangement FTankArrangement;

 private:
  struct TArrangement {
    TNavo2DTankArrangement& Item;
    void Transfer(TNavoBlockTransfer& T) { Item.Transfer(T); }
  };
};

}  // namespace navo

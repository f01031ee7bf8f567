// The tank list and the framework of reference planes as the model holds them until
// tanks land: no tanks, no external tanks, no planes; the tank display settings and the
// tank arrangement's settings. Both write their real block.
#pragma once

#include <cstdint>

#include "ship/stand_ins/arrangement_blocks.h"
#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;
class TNavoModelTank;

class TNavoTankListDisplay {
 public:
  void Clear() { FShowTanks = FShowSoundingPipes = FShowTransparent = FShowTanknames = true; }
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FShowTanks);
    T.Field(FShowSoundingPipes);
    T.Field(FShowTransparent);
    T.Field(FShowTanknames);
  }

  bool FShowTanks = true;
  bool FShowSoundingPipes = true;
  bool FShowTransparent = true;
  bool FShowTanknames = true;
};

class TNavoTankList {
 public:
  explicit TNavoTankList(TNavoShip*) {}

  void Clear() {
    FDisplay.Clear();
    FTankArrangement.Clear();
  }
  int32_t NumberOfTanks() const { return 0; }
  // The tank at Index; nil outside the list.
  TNavoModelTank* Tank(int32_t Index) const { return nullptr; }
  // Position of Tank in the list; -1 when it is not listed.
  int32_t IndexOf(const TNavoModelTank* Tank) const { return -1; }
  void SortTanks() {}
  void SetBuild(bool) {}

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in tank list")) ReadBlock(*this, Source);
  }

  void Transfer(TNavoBlockTransfer& T) {
    FDisplay.Transfer(T);
    if (T.Until(fv313)) T.NoItems("weight groups of the tank list");
    if (T.Since(fv333)) T.NoItems("external tanks");
    T.NoItems("tanks");
    if (T.Version() < fv321) return;
    if (T.Until(fv325)) TransferOldConnections(T);
    FTankArrangement.Transfer(T);
  }

  TNavoTankListDisplay FDisplay;
  TNavo2DTankArrangement FTankArrangement;

 private:
  // Connections between two tanks; without tanks there are none to write, and a stored
  // one can only be a record without a tank (index -1), which is skipped.
  static void TransferOldConnections(TNavoBlockTransfer& T) {
    int32_t n = 0;
    if (T.Saving()) {
      T.Field(n);
      return;
    }
    n = LoadCount(T.Buffer(), 4);
    for (int32_t i = 0; i < n && !T.Buffer().Error(); ++i) {
      int32_t tank = -1;
      T.Field(tank);
      if (tank != -1 && !T.Buffer().Error()) TNavoBlockTransfer::Refuse("tank connections");
    }
  }
};

// The reference planes that bound the compartments.
class TNavoShipFramework {
 public:
  explicit TNavoShipFramework(TNavoShip*) {}
  void Clear() {}
  int32_t Count() const { return 0; }

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in framework")) ReadBlock(*this, Source);
  }
  void Transfer(TNavoBlockTransfer& T) { T.NoItems("reference planes"); }
};

}  // namespace navo

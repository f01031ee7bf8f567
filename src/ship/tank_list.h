// The model's tanks: it owns them, is the host they are cut from and report their
// changes to, keeps the display settings of tanks and the model's tank arrangement, and
// writes them all as the tank list's block of the model file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"
#include "model/model_tank.h"
#include "ship/stand_ins/arrangement_blocks.h"
#include "ship/stand_ins/block_transfer.h"
#include "tanks/tank.h"
#include "tanks/tank_host.h"

namespace navo {

class TNavoShip;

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

class TNavoTankList : public TNavoTankHost {
 public:
  explicit TNavoTankList(TNavoShip* Owner);
  ~TNavoTankList() override;
  TNavoTankList(const TNavoTankList&) = delete;
  TNavoTankList& operator=(const TNavoTankList&) = delete;

  // Frees every tank, resets the display settings, ends any suppression of rebuilding and
  // clears the tank arrangement.
  void Clear();
  int32_t NumberOfTanks() const { return static_cast<int32_t>(FItems.size()); }
  // The tank at Index; nil outside the list.
  TNavoTank* Tank(int32_t Index) const;
  // Position of Tank in the list; -1 when it is not listed.
  int32_t IndexOf(const TNavoModelTank* Tank) const;
  // A new, empty tank of this model in a colour of its own, appended to the list.
  TNavoTank* AddNewTank();
  // Appends Tank (a copy, an import); nil for none.
  TNavoTank* Add(std::unique_ptr<TNavoTank> Tank);
  // Takes Tank out of the list; nil when it is not listed.
  std::unique_ptr<TNavoTank> Remove(TNavoTank* Tank);

  // Long edits: while suppressed, ordinary tanks are neither rebuilt nor marked unbuilt.
  void BeginUpdate() { FSuppressRebuild = true; }
  void EndUpdate() { FSuppressRebuild = false; }
  // False: the hull changed; every compartment is marked unbuilt unless suppressed.
  void SetBuild(bool Value);
  // By weight group in the model's order, then by upper-cased description; tanks without
  // a group of the model follow the grouped ones.
  void SortTanks();
  // Active tanks that count as buoyant space, and the active non-buoyant ones.
  void AssembleActiveTanks(TNavoModelTanks& Dest) const;
  void AssembleNonBuoyantTanks(TNavoModelTanks& Dest) const;
  // Builds every compartment, raises every overflow and takes every tank's connections
  // anew: the tanks are then only read by the calculations that worker threads run.
  void PrepareForWorkers();
  // Every tank takes its connections anew from the model's critical points.
  void RefreshConnections();

  // ---- The host of the tanks ----
  const TNavoHydrostaticHull* Hull() override;
  bool RebuildSuppressed() const override { return FSuppressRebuild; }
  // 0.0005 × the cube root of the hull box's volume, at least 0.001.
  float MaxTankDeviation() const override;
  void Notify(TNavoTankNotice Notice, TNavoTank* Tank) override;

  // ---- The model file ----
  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source);
  void Transfer(TNavoBlockTransfer& T);

  TNavoTankListDisplay FDisplay;
  TNavo2DTankArrangement FTankArrangement;

 private:
  void TransferTanks(TNavoBlockTransfer& T);
  void TransferOldConnections(TNavoBlockTransfer& T);

  TNavoShip* FOwner;
  std::vector<std::unique_ptr<TNavoTank>> FItems;
  bool FSuppressRebuild = false;
  // The hull the compartments are cut from, taken from the surface once per hull change.
  std::unique_ptr<TNavoHydrostaticHull> FHull;
};

}  // namespace navo

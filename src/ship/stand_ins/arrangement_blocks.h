// The settings of the 2D arrangement drawings that the load cases keep, without their
// views: the block of each arrangement in the model file, with no views. The tank
// arrangement (tank list, damage stability) and the container arrangement (loading/)
// are the real ones.
#pragma once

#include <cstdint>

#include "loading/cargo_holds.h"
#include "ship/stand_ins/block_transfer.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

// The block every arrangement starts with.
class TNavo2DArrangementSettings {
 public:
  enum TNavoArrangementLayoutType : int32_t { ltDefault = 0, ltHorizontal = 1, ltVertical = 2 };

  explicit TNavo2DArrangementSettings(bool ShowLegend = true) : FDefaultShowLegend(ShowLegend) { Clear(); }

  void Clear() {
    FShowGrayscale = false;
    FShowHull = true;
    FOptimizeText = true;
    FLayoutType = ltDefault;
    FShowLegend = FDefaultShowLegend;
    FShowDashedLines = true;
  }

  // Dashed lines belong to the tank arrangement: up to 322 inside this block.
  void Transfer(TNavoBlockTransfer& T, bool TankArrangement) {
    T.Field(FShowGrayscale);
    T.Field(FShowHull);
    if (T.Since(fv341)) T.Field(FOptimizeText);
    if (T.Since(fv342)) {
      // Versions up to 375 have no vertical layout.
      int32_t layout = T.Saving() && T.Until(fv375) && FLayoutType == ltVertical ? ltDefault : FLayoutType;
      T.LowByte(layout);
      FLayoutType = layout;
    }
    if (T.Since(fv351)) T.Field(FShowLegend);
    if (TankArrangement && T.Until(fv322)) T.Field(FShowDashedLines);
    T.NoItems("arrangement views");
  }

  bool FShowGrayscale;
  bool FShowHull;
  bool FOptimizeText;
  int32_t FLayoutType;
  bool FShowLegend;
  bool FShowDashedLines;

 private:
  bool FDefaultShowLegend;
};

class TNavo2DCraneArrangement : public TNavo2DArrangementSettings {
 public:
  void Transfer(TNavoBlockTransfer& T) { TNavo2DArrangementSettings::Transfer(T, false); }
};

// Its cargo holds are real: the load cases re-divide them.
class TNavo2DGeneralCargoArrangement : public TNavo2DArrangementSettings, public TNavoCargoHolds {
 public:
  TNavo2DGeneralCargoArrangement() : TNavo2DArrangementSettings(false) { Clear(); }

  void Clear() {
    TNavo2DArrangementSettings::Clear();
    TNavoCargoHolds::Clear();
    FHeightHatches = 7.86f;
  }

  // Host resolves the holds' group and tanks (both are read before the load cases);
  // Notices takes what a read sets right.
  void Transfer(TNavoBlockTransfer& T, const TNavoLoadingHost& Host, TNavoNotices* Notices) {
    TNavo2DArrangementSettings::Transfer(T, false);
    if (T.Version() == fv350) {
      TFloatArray obsolete;
      T.Field(obsolete);
    }
    if (T.Since(fv351)) {
      T.Field(FHeightHatches);
      TransferWeightGroup(T, Host, Notices);
    }
    if (T.Until(fv351)) T.NoItems("general cargo objects");
    TransferHolds(T, Host, Notices);
  }

  float FHeightHatches;
};

}  // namespace navo

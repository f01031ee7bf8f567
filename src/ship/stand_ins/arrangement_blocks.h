// The settings of the 2D arrangement drawings that the load cases keep, without their
// views: the block of each arrangement in the model file, with no views. The tank,
// container, crane and general-cargo arrangements are the real ones.
#pragma once

#include <cstdint>

#include "loading/crane_arrangement.h"
#include "loading/general_cargo_arrangement.h"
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

}  // namespace navo

// The load-case list and the loading-computer data as the model holds them until load
// cases land: their display settings, calculation options and arrangement settings,
// and no load cases, weight items, cranes, object lists, cargo models, views or ports.
// Both write their real block.
#pragma once

#include <cstdint>

#include "ship/stand_ins/arrangement_blocks.h"
#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;

class TNavoLoadCaseListDisplay {
 public:
  void Clear() {
    FShowFixedLabels = FShowTankLabels = FShowCriticalPoints = FShowEmptyTanks = FShowHull = true;
    FShowContainers = FShowGeneralCargo = FShowTanks = FShowTransparent = true;
  }
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FShowFixedLabels);
    T.Field(FShowTankLabels);
    T.Field(FShowCriticalPoints);
    T.Field(FShowEmptyTanks);
    T.Field(FShowHull);
    if (T.Since(fv323)) {
      T.Field(FShowContainers);
      T.Field(FShowTanks);
      T.Field(FShowGeneralCargo);
    }
    if (T.Since(fv384)) T.Field(FShowTransparent);
  }

  bool FShowFixedLabels, FShowTankLabels, FShowCriticalPoints, FShowEmptyTanks, FShowHull;
  bool FShowContainers, FShowGeneralCargo, FShowTanks, FShowTransparent;
};

// Calculation options shared by every load case.
class TNavoLoadCaseListOptions {
 public:
  void Clear() {
    FAngles = {0.0f, 2.0f, 5.0f, 10.0f, 15.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f};
    FIncludeShiftOfCOG = true;
    FShowStabilityLimits = false;
    FFreeTrim = true;
    FHydrostaticsHeel = 0;    // hhAuto
    FHopperStability = 1;     // dsAddedWeight
    FLoadCaseHopperCalc = 0;  // fhDR67
  }
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FAngles);
    T.Field(FIncludeShiftOfCOG);
    if (T.Since(fv336)) T.Reserved(false);
    if (T.Since(fv343)) T.Field(FShowStabilityLimits);
    if (T.Since(fv347)) {
      T.Field(FHopperStability);
      if (T.Until(fv402)) T.Reserved(int32_t{1});
    }
    T.Field(FHydrostaticsHeel);
    if (T.Until(fv418)) T.Reserved(int32_t{0});
    if (T.Since(fv419)) T.Field(FFreeTrim);
    if (T.Since(fv425)) T.Field(FLoadCaseHopperCalc);
  }

  TFloatArray FAngles;
  bool FIncludeShiftOfCOG, FShowStabilityLimits, FFreeTrim;
  int32_t FHydrostaticsHeel, FHopperStability, FLoadCaseHopperCalc;
};

class TNavoLoadCaseList {
 public:
  explicit TNavoLoadCaseList(TNavoShip*) { Clear(); }

  void Clear() {
    FDisplay.Clear();
    FCalculationOptions.Clear();
    FContainerArrangement.Clear();
    FGeneralCargoArrangement.Clear();
    FCraneArrangement.Clear();
  }
  int32_t NumberOfLoadCases() const { return 0; }
  // Marks every solved load case unsolved; there are none yet.
  void UpdateLoadCases() {}

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in load cases")) ReadBlock(*this, Source);
  }

  void Transfer(TNavoBlockTransfer& T) {
    FDisplay.Transfer(T);
    FCalculationOptions.Transfer(T);
    if (T.Since(fv311)) {
      if (T.Since(fv323)) {
        FContainerArrangement.Transfer(T);
        FGeneralCargoArrangement.Transfer(T);
      }
      if (T.Since(fv334)) {
        T.NoItems("cranes");
        if (T.Since(fv401)) T.NoItems("A-frames");
        FCraneArrangement.Transfer(T);
      }
      // No filter stored keeps the default light-ship definition, and stored default
      // cargo shapes give way to the built-in ones: writing none of either loses nothing.
      if (T.Since(fv346)) T.NoItems("light-ship definitions");
      if (T.Since(fv351)) T.NoItems("lists of moveable objects");
      if (T.Since(fv379)) T.NoItems("a loading-computer profile view");
      if (T.Since(fv380)) T.NoItems("general cargo models");
      T.NoItems("weight items");
    }
    T.NoItems("load cases");
  }

  TNavoLoadCaseListDisplay FDisplay;
  TNavoLoadCaseListOptions FCalculationOptions;
  TNavo2DContainerArrangement FContainerArrangement;
  TNavo2DGeneralCargoArrangement FGeneralCargoArrangement;
  TNavo2DCraneArrangement FCraneArrangement;
};

// The loading computer's profile and body-plan views and its ports.
class TNavoLoadicatorData {
 public:
  explicit TNavoLoadicatorData(TNavoShip*) {}
  void Clear() {}

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in loading-computer data")) ReadBlock(*this, Source);
  }

  void Transfer(TNavoBlockTransfer& T) {
    T.NoItems("a loading-computer profile view");
    T.NoItems("a loading-computer body plan");
    if (T.Since(fv351)) T.NoItems("ports");
  }
};

}  // namespace navo

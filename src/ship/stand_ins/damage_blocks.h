// The deterministic and probabilistic damage stability as the model
// holds them until damage stability lands: their settings and tank arrangements, with
// no damage cases, zones, minor damage sets, criteria, hoppers or selections. Each
// writes its real block.
#pragma once

#include <cstdint>
#include <vector>

#include "damage/damage_stability.h"
#include "geometry/coordinates.h"
#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavoShip;

// The deterministic damage stability is the real one.

// ---- Probabilistic damage stability ----

// One hopper density of a dredger.
struct TNavoDamStabHopperRecord {
  float HopperDensity = 0.0f;
  float CalculationGM = 0.0f;
  bool Calculate = false;
  bool Initialized = false;
  float HopperWeight = 0.0f;
  T3DCoordinate HopperCOG{};
  float TotalDispl = 0.0f;
  T3DCoordinate TotalCOG{};
  float GM = 0.0f;
  float HopperFSM = 0.0f;
  float GM_acc = 0.0f;
  float Draft = 0.0f;

  void Transfer(TNavoBlockTransfer& T) {
    T.Field(HopperDensity);
    // Stored in versions above 435; an older file gives 1.0, not the 0.0 a new record starts with.
    if (T.Version() > fv435)
      T.Field(CalculationGM);
    else if (!T.Saving())
      CalculationGM = 1.0f;
    T.Field(Calculate);
    T.Field(HopperWeight);
    T.Field(HopperCOG);
    T.Field(TotalDispl);
    T.Field(TotalCOG);
    T.Field(GM);
    if (T.Since(fv384)) {
      T.Field(HopperFSM);
      T.Field(GM_acc);
      T.Field(Initialized);
      if (T.Version() > fv400) T.Field(Draft);
    }
    // Versions 384 to 400 do store the flag, and it must be read to keep the position, but they
    // have no Draft, so the record counts as not initialized.
    if (!T.Saving() && T.Until(fv400)) Initialized = false;
  }
};

class TNavoProbDamagePreferences {
 public:
  // The values go into the model file as Int32 and index kOld below, so their order is fixed; a
  // new kind belongs at the end, with kOld and its range check extended.
  enum TNavoProbDamZoneGeneration : int32_t {
    fzCompartment = 0, fzCompartmentCoarse, fzTank, fzTankCoarse, fzUser, fzMinorDamagesOnly
  };

  void Clear() {
    FCalculationType = 1;  // fcSOLAS2009
    FZoneGenerationType = fzCompartmentCoarse;
    FIncludeMinorDamages = true;
    FUserZones.clear();
    FZoneGenerationNoZones = 10;
    FMaxDamagedZones = 1000;
    FUseTransverseSubdivision = FUseVerticalSubdivision = FShowUniqueCasesOnly = true;
    FAngles = {0.0f, 5.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
    FShowSummaryOfZones = true;
    FDecimals = 5;
    FReportSide = 1;       // hhPort
    FOverflowMethod = 2;   // foMaxLevel
    FHopperWeight = 0.0f;
    FHopperDensities.assign(7, TNavoDamStabHopperRecord());
    // Seven densities in steps of 0.2, from 1.0 to 2.2, all switched on for calculation.
    for (size_t i = 0; i < FHopperDensities.size(); ++i) {
      FHopperDensities[i].HopperDensity = 1.0f + 0.2f * static_cast<float>(i);
      FHopperDensities[i].Calculate = true;
    }
    FHopperStability = 1;  // dsAddedWeight
    FDisplExlHopper = 0.0f;
    FCOGExclHopper = T3DCoordinate{};
    FUseHyperThreading = true;
    FCPULoad = 0;  // fcDefault
    FN_1 = 60;
    FN_2 = 0;
    FMomentSurvivalCraft = 0.0f;
  }

  // The gates nest through early returns: below 325 the block ends after FDecimals, below 355
  // after FReportSide, below 363 after the hopper values, below 377 after the hopper contents.
  // Reading leaves later fields as they were, which is why the owner clears first. A new field
  // must follow the last one, behind its own gate, or older files are read out of step.
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FCalculationType);
    TransferZoneGeneration(T);
    if (T.Version() > fv430) T.Field(FIncludeMinorDamages);
    T.Field(FUserZones);
    T.Field(FZoneGenerationNoZones);
    T.Field(FMaxDamagedZones);
    T.Field(FUseTransverseSubdivision);
    T.Field(FUseVerticalSubdivision);
    T.Field(FShowUniqueCasesOnly);
    T.Field(FAngles);
    T.Field(FShowSummaryOfZones);
    T.Field(FDecimals);
    if (T.Version() < fv325) return;
    T.Field(FReportSide);
    if (T.Version() < fv355) return;
    T.Field(FOverflowMethod);
    T.Field(FHopperWeight);
    TransferHopperDensities(T);
    if (T.Version() > fv355) {
      T.Field(FHopperStability);
      T.Field(FDisplExlHopper);
      T.Field(FCOGExclHopper);
      if (T.Version() > fv400) T.Reserved(0.0f);
    }
    if (T.Version() < fv363) return;
    T.Field(FUseHyperThreading);
    if (T.Version() > fv401) T.Field(FCPULoad);
    T.NoItems("hopper contents");
    if (T.Version() < fv377) return;
    T.Field(FN_1);
    T.Field(FN_2);
    T.NoReference("a wind silhouette of the damage moment");
    T.Field(FMomentSurvivalCraft);
  }

  // The plain members have no initial values: Clear must run before they are read, which the
  // constructor of TNavoProbDamageStability sees to.
  int32_t FCalculationType;
  int32_t FZoneGenerationType;
  bool FIncludeMinorDamages;
  TFloatArray FUserZones;
  int32_t FZoneGenerationNoZones, FMaxDamagedZones;
  bool FUseTransverseSubdivision, FUseVerticalSubdivision, FShowUniqueCasesOnly;
  TFloatArray FAngles;
  bool FShowSummaryOfZones;
  int32_t FDecimals;
  int32_t FReportSide;
  int32_t FOverflowMethod;
  float FHopperWeight;
  std::vector<TNavoDamStabHopperRecord> FHopperDensities;
  int32_t FHopperStability;
  float FDisplExlHopper;
  T3DCoordinate FCOGExclHopper;
  bool FUseHyperThreading;
  int32_t FCPULoad;
  int32_t FN_1, FN_2;
  float FMomentSurvivalCraft;

 private:
  // Files before 331 number the kinds of generation otherwise; up to 430 there is no
  // generation of minor damages only.
  void TransferZoneGeneration(TNavoBlockTransfer& T) {
    if (T.Saving()) {
      // A copy is converted, so saving to an older version leaves the choice in the open model
      // alone.
      int32_t stored = FZoneGenerationType;
      if (T.Version() < fv331) {
        // Coarse kinds share the code of the plain ones: fzCompartmentCoarse (1) is stored as 0
        // and reads back as fzCompartment. fzUser (4) is stored as 3, which kNew turns back into
        // fzUser; fzMinorDamagesOnly goes out as 3 too.
        static constexpr int32_t kOld[] = {0, 0, 1, 1, 3, 3};
        stored = FZoneGenerationType >= 0 && FZoneGenerationType <= fzMinorDamagesOnly ? kOld[FZoneGenerationType] : 0;
      } else if (T.Until(fv430) && stored == fzMinorDamagesOnly) {
        stored = fzUser;
      }
      T.Field(stored);
      return;
    }
    T.Field(FZoneGenerationType);
    if (T.Version() < fv331) {
      static constexpr int32_t kNew[] = {fzCompartment, fzTank, fzTankCoarse, fzUser};
      // The check keeps a stored number outside 0 to 3 from indexing past the table; it falls back
      // to fzCompartment.
      FZoneGenerationType = FZoneGenerationType >= 0 && FZoneGenerationType <= 3 ? kNew[FZoneGenerationType]
                                                                                 : fzCompartment;
    }
  }

  // From 358 a counted list of records; 355 to 357 hold one density, calculated.
  void TransferHopperDensities(TNavoBlockTransfer& T) {
    if (T.Version() > fv357) {
      int32_t n = static_cast<int32_t>(FHopperDensities.size());
      if (T.Saving()) {
        T.Field(n);
      } else {
        n = LoadCount(T.Buffer(), 41);
        // Fresh records replace the seven defaults, so what the file's version does not store
        // starts from the record's own initial values.
        FHopperDensities.assign(static_cast<size_t>(n), TNavoDamStabHopperRecord());
      }
      for (TNavoDamStabHopperRecord& record : FHopperDensities) record.Transfer(T);
      return;
    }
    if (T.Saving()) {
      // The first density marked for calculation stands for the whole list: with 1.0 and 1.2
      // switched off, 1.4 is stored; with none marked, 1.0.
      float density = 1.0f;
      for (const TNavoDamStabHopperRecord& record : FHopperDensities)
        if (record.Calculate) {
          density = record.HopperDensity;
          break;
        }
      T.Field(density);
      return;
    }
    TNavoDamStabHopperRecord single;
    T.Field(single.HopperDensity);
    single.Calculate = true;
    FHopperDensities.assign(1, single);
  }
};

// Draft, trim and GM of one subdivision draft and the condition derived from them.
struct TNavoProbDamageDraftSettings {
  float FDraft = 0.0f, FTrim = 0.0f, FVCG = 0.0f, FGM = 0.0f;
  bool FInitialized = false, FCalculate = true, FDraftSet = false;
  float FInitialDisplacement = 0.0f;
  T3DCoordinate FInitialCOG{};
  float FTotalDisplacement = 0.0f;
  T3DCoordinate FTotalCOG{};

  // The GM stays as it is.
  void Clear() {
    const float gm = FGM;
    *this = TNavoProbDamageDraftSettings();
    FGM = gm;
  }

  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FDraft);
    T.Field(FTrim);
    T.Field(FVCG);
    T.Field(FGM);
    T.Field(FInitialized);
    T.Field(FCalculate);
    T.Field(FDraftSet);
    T.Field(FInitialDisplacement);
    T.Field(FInitialCOG);
    // Up to 355 the totals are not in the file, so on reading the flag is dropped rather than left
    // to vouch for totals that were not read. Saving to such a version leaves the flag in memory
    // untouched.
    if (T.Version() > fv355) {
      T.Field(FTotalDisplacement);
      T.Field(FTotalCOG);
    } else if (!T.Saving()) {
      FInitialized = false;
    }
  }
};

class TNavoProbDamageStability {
 public:
  explicit TNavoProbDamageStability(TNavoShip*) { Clear(); }

  void Clear() {
    FPreferences.Clear();
    FAftTerminal = FForwardTerminal = FSubdivisionBreadth = 0.0f;
    FVesselType = 0;  // fvCargo
    for (TNavoProbDamageDraftSettings* draft : {&FLightServiceDraft, &FPartialDraft, &FSummerDraft}) draft->Clear();
    FNeedsRebuild = false;
    FNeedsRecalculate = false;
    FTankArrangement.Clear();
  }
  void SetNeedsRebuild(bool Value) { FNeedsRebuild = Value; }

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    // Clearing first gives fields behind a version gate their defaults: a file before 325 leaves
    // FNeedsRecalculate false. When SkipOldStandInRecord returns true, no block is read at all.
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in probabilistic damage")) ReadBlock(*this, Source);
  }

  // The call order is the layout of the block, nested blocks included, in both directions;
  // swapping two calls breaks the reading of existing files or silently exchanges values.
  void Transfer(TNavoBlockTransfer& T) {
    FPreferences.Transfer(T);
    T.Field(FAftTerminal);
    T.Field(FForwardTerminal);
    T.Field(FSubdivisionBreadth);
    T.LowByte(FDamageSide);
    FLightServiceDraft.Transfer(T);
    FPartialDraft.Transfer(T);
    FSummerDraft.Transfer(T);
    TransferVesselType(T);
    T.Field(FNeedsRebuild);
    if (T.Since(fv325)) T.Field(FNeedsRecalculate);
    if (T.Since(fv331)) T.Field(FTotalTankVol);
    FTankArrangement.Transfer(T);
    // Each call moves a count of its own, so the repeated names stand for four separate counts;
    // dropping one would shift all that follows.
    T.NoItems("damage zones");
    T.NoItems("damage zones");
    T.NoItems("damage cases");
    T.NoItems("damage cases");
    if (T.Since(fv431)) T.NoItems("minor damage sets");
  }

  TNavoProbDamagePreferences FPreferences;
  float FAftTerminal = 0.0f, FForwardTerminal = 0.0f, FSubdivisionBreadth = 0.0f;
  int32_t FDamageSide = 0;  // hhAuto: both sides
  TNavoProbDamageDraftSettings FLightServiceDraft, FPartialDraft, FSummerDraft;
  int32_t FVesselType = 0;
  bool FNeedsRebuild = false;
  bool FNeedsRecalculate = false;
  float FTotalTankVol = 0.0f;
  TNavo2DTankArrangement FTankArrangement;

 private:
  // Versions that do not know a vessel type get a cargo vessel; the object keeps its own.
  void TransferVesselType(TNavoBlockTransfer& T) {
    if (!T.Saving()) {
      T.LowByte(FVesselType);
      return;
    }
    const bool passengerOrSpecial = FVesselType == 1 || FVesselType == 3;
    // Above version 353 type 2 is stored as it is, while 1 and 3 need 377: type 3 becomes 0 at 376
    // and stays 3 at 377. Up to 353 every type is stored as 0.
    int32_t stored = T.Until(fv353) || (T.Version() < fv377 && passengerOrSpecial) ? 0 : FVesselType;
    T.Field(stored);
  }
};

}  // namespace navo

// The resistance module as the model holds it until the resistance methods land: the
// speed range, the display settings, the shared hull, appendage and propeller inputs
// and each method's comparison flag and power factor, kept and written as the real
// block.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/units.h"
#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;

// The inputs the methods share, in project units.
struct TNavoSharedInputData {
  bool FExtractFromHull = true;
  float FWatertemperature = 15.0f;
  float FDraft = 0.0f, FTrim = 0.0f, FLengthOverSurface = 0.0f, FLpp = 0.0f, FLwl = 0.0f, FBeam = 0.0f, FBwl = 0.0f;
  float FDisplacement = 0.0f, FAm = 0.0f, FLCF = 0.0f, FAwp = 0.0f, FLongitudinalCOB = 0.0f, FWettedSurface = 0.0f;
  // Held as int32_t because LowByte moves it as an Int32 and keeps the low byte on reading: a
  // stored 0x0102 is read as 2.
  int32_t FSternType = 2;  // stNormal
  bool FEstimateEntranceAngle = true;
  float FEntranceAngle = 15.0f;
  float FTransomArea = 0.0f, FTransomLocation = 0.0f;
  bool FExtractTransomarea = false;
  int32_t FNSkegs = 0;
  float FSkegArea = 0.0f;
  int32_t FNProps = 0;
  float FPropDiam = 0.0f, FAeA0 = 0.5f, FP_D = 1.27f;
  int32_t FNBlades = 4;
  float FShaftArea = 0.0f;
  int32_t FNRudders = 1;
  float FRudderArea = 0.0f;
  int32_t FRudderType = 0;  // rtBehindSkeg
  float FBilgeKeelArea = 0.0f;
  int32_t FNBrackets = 0;
  float FShaftBracketsArea = 0.0f;
  int32_t FNBossings = 0;
  float FStrutBossingsArea = 0.0f, FHullBossingsArea = 0.0f;
  int32_t FNThrusters = 0;
  float FBowThrusterDiam = 0.0f, FStabilizerFinArea = 0.0f, FDomeArea = 0.0f;
  float FTransverseBulbArea = 0.0f, FCentreOfBulbArea = 0.0f, FBulbLocation = 0.0f;
  bool FExtractBulbArea = false;

  // There are no version gates here, so these inputs have the same layout in every file version; a
  // new one would need a gate of its own.
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FExtractFromHull);
    // The list order is the file order. All thirteen are Singles, so a swapped pair would load
    // without an error and exchange two inputs.
    for (float* value : {&FWatertemperature, &FDraft, &FTrim, &FLengthOverSurface, &FLpp, &FLwl, &FBeam, &FBwl,
                         &FDisplacement, &FAm, &FAwp, &FLongitudinalCOB, &FWettedSurface})
      T.Field(*value);
    T.LowByte(FSternType);
    T.Field(FEstimateEntranceAngle);
    T.Field(FEntranceAngle);
    T.Field(FTransomArea);
    T.Field(FTransomLocation);
    T.Field(FExtractTransomarea);
    T.Field(FNSkegs);
    T.Field(FSkegArea);
    T.Field(FNProps);
    T.Field(FPropDiam);
    T.Field(FAeA0);
    T.Field(FP_D);
    T.Field(FNBlades);
    T.Field(FShaftArea);
    T.Field(FNRudders);
    T.Field(FRudderArea);
    T.LowByte(FRudderType);
    T.Field(FBilgeKeelArea);
    T.Field(FNBrackets);
    T.Field(FShaftBracketsArea);
    T.Field(FNBossings);
    T.Field(FStrutBossingsArea);
    T.Field(FHullBossingsArea);
    T.Field(FNThrusters);
    for (float* value : {&FBowThrusterDiam, &FStabilizerFinArea, &FDomeArea, &FTransverseBulbArea, &FCentreOfBulbArea,
                         &FBulbLocation})
      T.Field(*value);
    T.Field(FExtractBulbArea);
  }

  // Lengths, areas and the weight each need their own conversion: from metres to feet a draft of
  // 10 becomes about 32.8, an area of 10 about 107.6. Counts, flags, FAeA0, FP_D and
  // FWatertemperature are not converted. A new input with a dimension must join the matching list.
  void ChangeProjectUnits(TNavoUnitType OldUnit, TNavoUnitType NewUnit) {
    // FCentreOfBulbArea is scaled as a length here, whatever its name suggests.
    for (float* length : {&FDraft, &FTrim, &FLengthOverSurface, &FLpp, &FBeam, &FLwl, &FBwl, &FLongitudinalCOB, &FLCF,
                          &FTransomLocation, &FPropDiam, &FBowThrusterDiam, &FCentreOfBulbArea, &FBulbLocation})
      *length = ConvertLength(OldUnit, NewUnit, *length);
    for (float* area : {&FAm, &FAwp, &FWettedSurface, &FTransomArea, &FShaftArea, &FRudderArea, &FBilgeKeelArea,
                        &FSkegArea, &FShaftBracketsArea, &FStrutBossingsArea, &FHullBossingsArea,
                        &FStabilizerFinArea, &FDomeArea, &FTransverseBulbArea})
      *area = ConvertArea(OldUnit, NewUnit, *area);
    FDisplacement = ConvertWeight(OldUnit, NewUnit, FDisplacement);
    FEntranceAngle = 15.0f;
  }
};

// What the module keeps of each method.
struct TNavoResistanceMethodSettings {
  bool FCompare = true;
  float FCorrectionFactor_Pe = 1.0f;
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FCompare);
    T.Field(FCorrectionFactor_Pe);
  }
};

class TNavoResistanceModule {
 public:
  explicit TNavoResistanceModule(TNavoShip*) {}

  // The draft input starts at the project's draft.
  void Clear(float ProjectDraft) {
    FSpeedStart = 0.0f;
    FSpeedEnd = 20.0f;
    FSpeedStep = 1.0f;
    FDisplayMode = 0;        // rdResistance
    FShowDataPoints = true;
    FOutputType = 1;         // frLBS
    FInputData = TNavoSharedInputData();
    // Must follow the reset of FInputData, which would set the draft back to 0.
    FInputData.FDraft = ProjectDraft;
    // Each method gets its comparison flag on and a factor of 1.0, from the initializers of the
    // struct.
    FMethods = {};
  }
  void ChangeProjectUnits(TNavoUnitType OldUnit, TNavoUnitType NewUnit) {
    FInputData.ChangeProjectUnits(OldUnit, NewUnit);
  }

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  // Reads into the cleared module: what an older file lacks keeps its default.
  void LoadBinary(TNavoFileBuffer& Source) {
    // Nothing is cleared here, so the caller has to run Clear beforehand; otherwise earlier values
    // survive where the file has none, as the display settings do below 313.
    if (!SkipOldStandInRecord(Source, "stand-in resistance")) ReadBlock(*this, Source);
  }

  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FSpeedStart);
    T.Field(FSpeedEnd);
    T.Field(FSpeedStep);
    // Older files go straight from the speed range to the shared inputs.
    if (T.Since(fv313)) {
      T.LowByte(FDisplayMode);
      T.Field(FShowDataPoints);
      T.LowByte(FOutputType);
    }
    FInputData.Transfer(T);
    // The sequence of these calls fixes the file order. Below 313 the frKP settings follow those
    // of frOM directly, and the frDS98 entry keeps what it had.
    FMethods[frHM].Transfer(T);
    FMethods[frHB].Transfer(T);
    FMethods[frOM].Transfer(T);
    if (T.Since(fv313)) FMethods[frDS98].Transfer(T);
    FMethods[frKP].Transfer(T);
  }

  // The values index FMethods, so a new method also needs a longer array and its own gated
  // Transfer call.
  enum TNavoResistanceMethod : int32_t { frHM = 0, frHB, frOM, frDS98, frKP };

  float FSpeedStart = 0.0f, FSpeedEnd = 20.0f, FSpeedStep = 1.0f;
  int32_t FDisplayMode = 0;
  bool FShowDataPoints = true;
  int32_t FOutputType = 1;
  TNavoSharedInputData FInputData;
  std::array<TNavoResistanceMethodSettings, 5> FMethods{};
};

}  // namespace navo

// The settings of the probabilistic calculation (zone generation, rule set, heel
// angles, threads, a dredger's hopper data, the persons, wind and survival-craft moment
// of the heeling moment, report options) and the settings of one subdivision draft
// (draft, trim, GM and the intact condition derived from them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "damage/probabilistic/prob_types.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "foundation/value_rules.h"
#include "model/project_settings_rules.h"
#include "geometry/coordinates.h"
#include "model/hydrostatics/hopper_record.h"
#include "platform/value_types.h"

namespace navo {

class TNavoTank;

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
  void Transfer(TNavoFieldTransfer& t);
};

// A hopper tank and the weight of its contents.
struct TNavoHopperContents {
  TNavoTank* Tank = nullptr;
  float Contents = 0.0f;
};

// The heel angles every damaged curve is solved at, whatever a file stored.
const std::vector<float>& ProbabilisticSolveAngles();

// A hopper density: a positive one (the reader puts one that is not right), no heavier
// than any matter.
inline constexpr TNavoValueRule kHopperDensityRule = PositiveRule(3038 /* hopper density */, kLargestRelativeDensity);

inline constexpr TNavoValueRule kDisplExclHopperRule = LoadRule(3039 /* displacement excluding hoppers */);
inline constexpr TNavoValueRule kLCGExclHopperRule = LengthRule(3040 /* LCG excluding hoppers */);
inline constexpr TNavoValueRule kTCGExclHopperRule = LengthRule(3041 /* TCG excluding hoppers */);
inline constexpr TNavoValueRule kVCGExclHopperRule = LengthRule(3042 /* VCG excluding hoppers */);
inline constexpr TNavoValueRule kSurvivalCraftMomentRule =
    LoadRule(3043 /* heeling moment of launching survival craft */);
inline constexpr TNavoValueRule kHopperCalculationGMRule = LengthRule(3044 /* hopper calculation GM */);
inline constexpr TNavoValueRule kHopperContentsRule = LoadRule(3045 /* hopper contents */);

// The user's own zone limits: places along the ship.
inline constexpr TNavoValueRule kUserZoneRule = LengthRule(3030 /* user damage zone limit */);

class TNavoProbDamagePreferences;
// The settings' checked numbers as the model file's reader keeps them, each list one
// field (its first number that breaks the rule): a number that is none, or beyond any
// ship, refuses the file.
const std::vector<TNavoCheckedField<TNavoProbDamagePreferences>>& ProbDamageSettingsFields();

class TNavoProbDamagePreferences {
 public:
  TNavoProbDamagePreferences() { Clear(); }
  void Clear();

  // N1 + 2·N2 for passenger and special-purpose ships, 0 otherwise.
  int32_t NumberOfPersons(TNavoVesselType Vessel) const;
  bool AllowSpecialDBDamages(TNavoVesselType Vessel) const { return Vessel != fvDredger; }
  // Removes every hopper entry of the tank; true when there was one.
  bool DeleteHopper(const TNavoTank* Tank);

  // Versions as the model's; Tanks the model's tank list for the hopper entries.
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version, const std::vector<TNavoTank*>& Tanks) const;
  // Enumerations and counts out of range are put right and reported in Warnings; a
  // number that breaks its rule refuses the record with TNavoModelReadError naming it.
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version, const std::vector<TNavoTank*>& Tanks,
                  int32_t WindSilhouettes, std::vector<std::string>& Warnings);
  // The record's fields, each number saying what it is (the user's zone limits places
  // along the ship, a dredger's weights without its hoppers weights, ...). Loading puts
  // enumerations and counts right, saying so in Warnings.
  void Transfer(TNavoFieldTransfer& t, const std::vector<TNavoTank*>& Tanks, int32_t WindSilhouettes,
                std::vector<std::string>& Warnings);

  TNavoProbDamCalculationType CalculationType = fcSOLAS2009;
  TNavoProbDamZoneGeneration ZoneGenerationType = fzCompartmentCoarse;
  int32_t ZoneGenerationNoZones = 10;
  int32_t MaxDamagedZones = 1000;
  bool UseTransverseSubdivision = true, UseVerticalSubdivision = true;
  TFloatArray UserZones;
  // The limits within kUserZoneRule, sorted; a number outside refuses
  // (TNavoRefusedValueError, nothing changed).
  void SetUserZones(TFloatArray Value);
  bool IncludeMinorDamages = true;
  // The angles as stored: written back unchanged; solving takes ProbabilisticSolveAngles.
  TFloatArray Angles;
  bool UseHyperThreading = true;
  int32_t CPULoad = 0;  // fcDefault
  bool PutComputerToSleep = false;
  bool CalculateMinorDamages = true;
  int32_t OverflowMethod = 2;   // foMaxLevel
  int32_t HopperStability = 1;  // dsAddedWeight
  float DisplExlHopper = 0.0f;
  T3DCoordinate COGExclHopper{};
  float HopperWeight = 0.0f;
  std::vector<TNavoDamStabHopperRecord> HopperDensities;
  std::vector<TNavoHopperContents> HopperContents;
  int32_t N1 = 60, N2 = 0;
  int32_t WindSilhouette = -1;  // position in the model's wind silhouettes
  float MomentSurvivalCraft = 0.0f;
  TNavoHydrostaticsHeel ReportSide = hhPort;
  bool ShowSummaryOfZones = true, ShowUniqueCasesOnly = true;
  int32_t Decimals = 5;

 private:
  struct TBare {};
  explicit TNavoProbDamagePreferences(TBare) {}
};

// A subdivision draught is a height on the hull, never below its keel (the base line it
// is measured from); its trim, GM and the height of the centre of gravity lie within the
// model space.
inline constexpr TNavoValueRule kSubdivisionDraftRule = LengthFromZeroRule(7310 /* subdivision draught */);
inline constexpr TNavoValueRule kSubdivisionTrimRule = LengthRule(7311 /* subdivision trim */);
inline constexpr TNavoValueRule kSubdivisionGMRule = LengthRule(7312 /* subdivision GM */);
inline constexpr TNavoValueRule kSubdivisionVCGRule = LengthRule(3033 /* subdivision draft VCG */);

class TNavoProbDamageDraftSettings {
 public:
  // The GM stays as it is.
  void Clear();
  // Each stores a number within its rule (kSubdivision...Rule) and marks the intact
  // condition to be derived again, or refuses it (TNavoRefusedValueError, nothing
  // changed). Whether the draught counts as set stays the caller's.
  void SetDraft(float Value);
  void SetTrim(float Value);
  void SetGM(float Value);
  void SetVCG(float Value);
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const;
  // The record's fields: the draught and the centres are places on the hull, the trim a
  // difference of draughts, the displacements weights.
  void Transfer(TNavoFieldTransfer& t);
  // A draft, trim or GM that is no number or beyond any ship, or a centre of gravity
  // beyond any ship, is put right (the condition worked out again); a displacement that
  // is not finite refuses the record with TNavoModelReadError naming it, and one beyond
  // any ship is worked out again too.
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version, std::vector<std::string>& Warnings);

  float Draft = 0.0f, Trim = 0.0f, VCG = 0.0f, GM = 0.0f;
  bool Initialized = false, Calculate = true, DraftSet = false;
  float InitialDisplacement = 0.0f;
  T3DCoordinate InitialCOG{};
  float TotalDisplacement = 0.0f;
  T3DCoordinate TotalCOG{};
  // A dredger's hopper loading at the partial and deepest drafts (not stored): the GM it
  // is to reach, the cargo and its centre, the loaded hoppers, the free-surface moment
  // after the density reduction and the rise of G it gives.
  float HopperDesiredGM = 0.0f;
  float HopperWeight = 0.0f;
  T3DCoordinate HopperCOG{};
  TNavoHopperData Hoppers;
  float HopperFSM = 0.0f;
  float HopperGG_acc = 0.0f;
};

}  // namespace navo

// The probabilistic damage stability of a model: settings, the three subdivision
// drafts, the damage zones and cases of both sides, the subdivision extents, and the
// bookkeeping of results (asking before results are discarded, clearing, the reaction
// to deleted tanks), the attained index of a side and draft and the removal of
// insignificant cases. Questions go through one injected interface, so the engine runs
// headless and commands show the outcomes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_settings.h"
#include "damage/probabilistic/subdivision_index.h"
#include "damage/probabilistic/zone_span.h"

namespace navo {

class TNavoHydrostaticCalc;
class TNavoIntersection;
class TNavoTankCompartment;
class TNavoWeightGroup;

// The lines of a b-value (for its drawing): the end distances of the best plane from the
// shell and the half-breadths of the subdivision waterline at the zone ends and middle,
// negated on starboard.
struct TNavoBValueLines {
  float b1 = 0.0f, b2 = 0.0f, BwlX1 = 0.0f, BwlMid = 0.0f, BwlX2 = 0.0f;
};

// What the calculation asks its user.
class TNavoProbDamageQuestions {
 public:
  virtual ~TNavoProbDamageQuestions() = default;
  // "Changing this setting will remove the associated calculated results. Are you sure
  // you want to continue?": true for Yes.
  virtual bool ConfirmRemoveResults() = 0;
  // The threshold of RemoveCases, prefilled with Default; none when cancelled, NaN for
  // a text that is not a number.
  virtual std::optional<double> RemovalThreshold(double Default) = 0;
  // "Do you want to keep the regular damage cases?" before only the minor damages are
  // generated again: true for Yes.
  virtual bool KeepRegularCases() { return true; }
  // "Due to a change in geometry or settings the damage cases must be regenerated. Do you
  // want to regenerate damage cases now?" with "Do not ask me again": true for Yes, the
  // box's state in DoNotAskAgain.
  virtual bool RegenerateCases(bool& DoNotAskAgain) {
    DoNotAskAgain = false;
    return false;
  }
};

// The answers when no one is there to ask: before a command or window hands the
// calculation its own questions, and in headless runs. Results may go, the threshold is
// the default, the regular cases stay, and cases are not generated again.
class TNavoUnattendedProbDamageQuestions : public TNavoProbDamageQuestions {
 public:
  bool ConfirmRemoveResults() override { return true; }
  std::optional<double> RemovalThreshold(double Default) override { return Default; }
};

// A set of drafts for the result bookkeeping.
enum TNavoProbDraftSet : uint8_t { dsLight = 1, dsPartial = 2, dsSummer = 4, dsAllDrafts = 7 };

// What RemoveCases did, for the command to show ("Deleted N of M unique damage cases":
// N and M count unique cases; identical cases go with theirs).
struct TNavoRemoveCasesOutcome {
  bool Asked = false, Cancelled = false, InvalidValue = false;
  int32_t Deleted = 0, Unique = 0;
};

// What a generation did, for the command to show: when Refused is not empty nothing was
// changed and it says why (Faulty lists the tanks in error).
struct TNavoGenerationOutcome {
  std::string Refused;
  std::vector<TNavoTank*> Faulty;
  int32_t PortCases = 0, StarboardCases = 0, MinorCases = 0;
  bool Generated() const { return Refused.empty(); }
};

// The ends of the subdivision length are places along the ship; its breadth is a
// breadth, never below 0.
inline constexpr TNavoValueRule kTerminalRule = LengthRule(7313 /* subdivision terminal */);
inline constexpr TNavoValueRule kSubdivisionBreadthRule = LengthFromZeroRule(7314 /* subdivision breadth */);
// The tanks' total volume, worked out by the generation: within any ship.
inline constexpr TNavoValueRule kTotalTankVolumeRule = LoadRule(7790 /* total tank volume */);

class TNavoProbDamageStability {
 public:
  TNavoProbDamageStability(TNavoDamageHost* Owner, TNavoProbDamageQuestions* Questions = nullptr);
  ~TNavoProbDamageStability();
  TNavoProbDamageStability(const TNavoProbDamageStability&) = delete;
  TNavoProbDamageStability& operator=(const TNavoProbDamageStability&) = delete;

  TNavoDamageHost* Owner() const { return FOwner; }
  // None: the unattended answers.
  void SetQuestions(TNavoProbDamageQuestions* Questions) {
    FQuestions = Questions != nullptr ? Questions : &FDefaultQuestions;
  }
  void Clear();
  void ClearZones();
  void ClearDamageCases();

  // ---- settings and geometry ----
  TNavoProbDamagePreferences& Preferences() { return FPreferences; }
  const TNavoProbDamagePreferences& Preferences() const { return FPreferences; }
  TNavoProbDamageDraftSettings& DraftSettings(TNavoProbDamDraftType Draft);
  const TNavoProbDamageDraftSettings& DraftSettings(TNavoProbDamDraftType Draft) const;
  TNavoVesselType VesselType() const { return FVesselType; }
  // Asks before results of every draft go; true when the type was stored.
  bool SetVesselType(TNavoVesselType Value);
  // Setters that would make results wrong ask first (this draft's results only, or
  // every draft's for the rule set and the persons of passenger and special-purpose
  // ships); a declined or unchanged value changes nothing. True when stored.
  bool SetDraft(TNavoProbDamDraftType Draft, float Value);
  bool SetTrim(TNavoProbDamDraftType Draft, float Value);
  bool SetGM(TNavoProbDamDraftType Draft, float Value);
  bool SetCalculationType(TNavoProbDamCalculationType Value);
  bool SetPersons(int32_t N1, int32_t N2);
  // A setting that the results of Drafts (a TNavoProbDraftSet, 0 none) depend on: asks
  // before those results go, then applies Change and marks the model changed; false
  // (nothing changed) when declined.
  bool ChangeSetting(uint8_t Drafts, const std::function<void()>& Change);
  // A dredger's hopper densities: a new one at Index (0 to the count), its deepest-draft
  // results slot with it; deleting asks before that density's results go and never
  // removes the last one.
  bool InsertDensity(int32_t Index);
  bool DeleteDensity(int32_t Index);
  // The hopper contents of the tanks that are hoppers now, in tank order, keeping the
  // contents of those listed before.
  void BuildHopperList();
  float AftTerminal = 0.0f, ForwardTerminal = 0.0f, SubdivisionBreadth = 0.0f;
  // The terminals within kTerminalRule and the breadth within kSubdivisionBreadthRule;
  // a number outside refuses (TNavoRefusedValueError, nothing changed).
  void SetTerminals(float Aft, float Forward);
  void SetSubdivisionBreadth(float Value);
  float TotalTankVol = 0.0f;
  // The hopper density (position in the preferences' list) a dredger's partial and
  // deepest drafts are loaded at.
  int32_t CurrentDensity = 0;
  TNavoHydrostaticsHeel DamageSide = hhAuto;  // the side chosen for the run; hhAuto both
  bool NeedsRebuild = false;
  bool NeedsRecalculate = false;
  // A generation that would make more cases on a side is refused. A real ship has some
  // tens of thousands; a case costs about half a kilobyte, so the bound holds a side's
  // cases to some hundred megabytes and seconds.
  size_t MaxCasesPerSide = 250000;
  // Raised on the thread that runs a solve after each case it sees finished: clearing
  // Continue stops the run there, keeping every case finished. Unset: the run goes on.
  std::function<void(const TNavoProbDamageCase* Case, bool& Continue)> OnSolveDamagecase;
  // The rule formulas with this model's extents, drafts, persons and units.
  TNavoSubdivisionRules Rules() const;
  bool Coarse() const;

  // Derives the intact condition of a draft: upright at its draft and trim, the centre
  // of gravity on the vertical through the centre of buoyancy at KM − GM. False, with
  // the reason, when the hull gives no condition there (the settings stay not
  // initialised). A dredger's hoppers count as non-buoyant at the light-service draft
  // only; their flags are put back on every way out. With UseDensity a dredger's partial
  // and deepest drafts are loaded with hopper cargo at the current density and floated
  // at the GM that density asks for; the hoppers' densities and overflow heights are put
  // back as well.
  bool Initialize(TNavoProbDamDraftType Draft, bool UseDensity, std::string* Error = nullptr);

  // ---- measuring the ship and its tanks ----
  // B from the upright hull at the deepest draft, the terminals from the hull below the
  // maximum damage height. False, with the reason and the extents 0, when the hull gives
  // no length or breadth there.
  bool CalculateSubdivisionExtents(std::string* Error = nullptr);
  // The waterline of the hydrostatic surfaces at the deepest draft, upright.
  void BuildSubdivisionWaterline();
  // That waterline; null while it is not built.
  TNavoIntersection* SubdivisionWaterline() const { return FSubdivisionWaterline.get(); }
  // Lets that waterline go once the hull it was cut from has changed; it is cut again
  // from the changed hull when next needed.
  void ForgetSubdivisionWaterline();
  // Whether a positive compartment reaches into X1..X2 (touching a limit is not enough);
  // under the old rules it must also reach the damaged side.
  bool CompartmentInZone(TNavoTankCompartment& Compartment, float X1, float X2, TNavoHydrostaticsHeel Side) const;
  bool TankInZone(const TNavoTank& Tank, float X1, float X2, TNavoHydrostaticsHeel Side) const;
  // The mean distance from the shell at the subdivision waterline of the most
  // favourable vertical plane touching the tank's part in X1..X2 from outboard.
  float CalculateBFactor(const TNavoTank& Tank, float X1, float X2, TNavoHydrostaticsHeel Side,
                         TNavoBValueLines* Lines = nullptr);
  // The lowest point of the tank in X1..X2 on the damaged side, at least 0; HMax its
  // highest point. 0 when no point lies there.
  float CalculateHFactor(const TNavoTank& Tank, float X1, float X2, TNavoHydrostaticsHeel Side, float& HMax) const;
  // Measures every tank of the zone again (0 for a subdivision switched off).
  void CalculateSubdivisionFactors(TNavoProbDamageZone& Zone);

  // ---- zones and cases ----
  TNavoProbDamageZoneList& Zones(TNavoHydrostaticsHeel Side);
  const TNavoProbDamageZoneList& Zones(TNavoHydrostaticsHeel Side) const;
  TNavoProbCaseList& Cases(TNavoHydrostaticsHeel Side);
  const TNavoProbCaseList& Cases(TNavoHydrostaticsHeel Side) const;
  TNavoProbDamageZone& AddZone(TNavoHydrostaticsHeel Side, float X1, float X2);
  TNavoProbDamageCase& AddCase(TNavoHydrostaticsHeel Side);
  // Puts the zones and cases of each side in the other side's lists (a mirror in y, whose
  // walk has traded their own sides).
  void TradeSides();
  // Puts each side's zones in order from aft again after a mirror along the ship, whose walk
  // has turned their limits, and numbers each case's zones in the new order.
  void TurnEndForEnd();
  bool AssembleBValues(TNavoHydrostaticsHeel Side, int32_t FirstZone, int32_t NZones, TFloatArray& Values) const;
  bool AssembleHValues(TNavoHydrostaticsHeel Side, int32_t FirstZone, int32_t NZones, TFloatArray& Values,
                       float& HMax) const;
  double PiFactor(TNavoHydrostaticsHeel Side, int32_t AftZone, int32_t AdjacentZones, int32_t PenetrationIndex,
                  const TFloatArray& BValues, bool& Valid) const;

  // ---- generation ----
  // True when no active tank has geometry errors; Faulty lists those that have.
  bool CheckTanks(std::vector<TNavoTank*>& Faulty) const;
  // The buoyant active tanks reaching below the maximum damage height, in list order,
  // their compartments built.
  void AssembleTanks(std::vector<TNavoTank*>& Dest) const;
  // The active tanks with an overflow or an open top, in list order, built.
  void AssembleHoppers(std::vector<TNavoTank*>& Dest) const;
  // Removes from Source every case that takes its results from a parent.
  static void AssembleUniqueCases(std::vector<TNavoProbDamageCase*>& Source);
  // Rebuilds the zones of both sides from the tanks (or the user's limits) and measures
  // them; false, with the reason and nothing changed, when the ship gives no extents.
  bool ExtractZones(std::string* Error = nullptr);
  // The cases of one side over every span of up to MaxZones adjacent zones, identical
  // cases under the first with the same tanks; false, stopped there, when the side would
  // have more cases than a generation makes.
  bool GenerateZoneCases(TNavoHydrostaticsHeel Side, int32_t MaxZones);
  // Zones and cases from the settings as they stand (the command has taken the dialog's
  // values): one question through the questions interface when only the minor damages
  // are to be generated again. Bad settings or tanks change nothing.
  TNavoGenerationOutcome BuildDamageCases();
  // Offers to generate the outdated cases again; true when they were.
  bool ShowRecalculateWarning();
  // DamagePermeability of the group at Draft under this calculation's rules.
  float DamagePermeability(TNavoProbDamDraftType Draft, const TNavoWeightGroup* Group) const;
  // The summer draft loaded at hopper density DensityIndex into Output (its Initialized
  // says whether it was); the current density is put back afterwards.
  void InitializeHopperLoading(int32_t DensityIndex, TNavoDamStabHopperRecord& Output);
  // Passes of a draft: a dredger's summer draft once per density marked for
  // calculation (possibly none), every other draft once.
  int32_t NumberOfDensityPasses(TNavoProbDamDraftType Draft) const;

  // ---- minor damage sets ----
  using TNavoMinorDamageSets = std::vector<std::unique_ptr<TNavoProbDamageMinorDamageSet>>;
  const TNavoMinorDamageSets& MinorDamages() const { return FMinorDamages; }
  // A new set at the end of the list, described "Zone N" (N the new count).
  TNavoProbDamageMinorDamageSet& NewMinorDamageSet();
  // Removes the set from the list and releases it; false when it is not in the list.
  bool DeleteMinorDamageSet(const TNavoProbDamageMinorDamageSet* Set);
  // Whether every minor damage set with damages complies; Judged when any has damages.
  bool MinorDamagesComply(bool& Judged) const;
  // The user's answer to "remove the calculated results?" (Yes without a question).
  bool ConfirmRemoveResults() { return FQuestions->ConfirmRemoveResults(); }

  // ---- results ----
  void ClearResults(TNavoProbDamDraftType Draft, int32_t Index);
  void ClearAllResults();
  bool ContainsResults(TNavoProbDamDraftType Draft, int32_t Index) const;
  bool ContainsAnyResults() const;
  // False only when results of Drafts exist and the user declines their removal; the
  // drafts concerned are no longer initialised either way.
  bool OK_ToRemoveResults(uint8_t Drafts, int32_t Index);
  void InsertSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index);
  float CalculateAttainedIndex(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft, int32_t Index) const;
  // The verdict of an ordinary ship from the solved cases at solution 0.
  TNavoVerdict Verdict(double* TotalIndex = nullptr) const;
  // Deletes the unique cases of least weight while their sum stays below the threshold.
  TNavoRemoveCasesOutcome RemoveCases();
  TNavoRemoveCasesOutcome RemoveCases(double Threshold);

  // The (draft, GM) pairs a damaged-GM criterion takes from this calculation, computed
  // before anything is changed: dl (SOLAS 2009 only), dp and ds, each initialised first
  // when needed; for a dredger dl when its results exist, then each density marked for
  // calculation whose loading is derived. Fewer than two pairs: the caller changes
  // nothing and reports "Unable to update criteria".
  std::vector<std::pair<float, float>> CriteriaPairs();
  // Writes the pairs into the first damaged-GM criterion of the project's first
  // criteria set (made, in an unlocked editable set, when there is none); with fewer
  // than two pairs nothing is changed. The outcome is for the command to show.
  enum TNavoCriteriaTransfer { ctUpdated, ctNoTarget, ctTooFewPairs, ctNoDensity };
  TNavoCriteriaTransfer SendResultsToCriteria();

  // ---- the model changed ----
  // Every case, zone and setting lets go of the tank; true when something used it.
  bool DeleteTank(const TNavoTank* Tank);
  bool DeleteCriticalPoint(const TNavoCriticalPoint* Point);
  // A changed tank used by a case makes the cases outdated.
  void UpdateTank(const TNavoTank* Tank);

  // ---- record ----
  // Items of the object's record around the tank arrangement, which its holder writes.
  void SaveHead(TNavoFileBuffer& Destination) const;
  void SaveTail(TNavoFileBuffer& Destination, bool LoadingComputerFile) const;
  void LoadHead(TNavoFileBuffer& Source);
  void LoadTail(TNavoFileBuffer& Source);
  // The head's own fields: the subdivision length's ends (places along the ship), its
  // breadth and the tanks' total volume; the settings and the draughts are records of
  // their own within it.
  void TransferHead(TNavoFieldTransfer& t);
  // What the reader dropped or clamped, for the command to show.
  const std::vector<std::string>& Warnings() const { return FWarnings; }
  void AddWarning(const std::string& Text) { FWarnings.push_back(Text); }

 private:
  TNavoFileVersion Version() const;
  std::vector<TNavoTank*> ModelTanks() const;
  // The X limits of a side's zones, sorted, the terminals first and last: the user's limits
  // or the ends of the candidate tanks (and of their compartments on that side).
  std::vector<float> ZoneBoundaries(const std::vector<TNavoTank*>& Tanks, TNavoHydrostaticsHeel Side) const;
  void MarkChanged();
  void SaveCases(TNavoFileBuffer& Destination, const TNavoProbCaseList& Cases) const;
  void LoadCases(TNavoFileBuffer& Source, TNavoHydrostaticsHeel Side);
  void LoadZones(TNavoFileBuffer& Source, TNavoHydrostaticsHeel Side);
  void LoadMinorDamageSets(TNavoFileBuffer& Source);
  bool InitializeHopperLoading(TNavoProbDamageDraftSettings& Settings, TNavoHydrostaticCalc& Calc, std::string* Error);

  TNavoDamageHost* FOwner;
  TNavoProbDamageQuestions* FQuestions;
  TNavoUnattendedProbDamageQuestions FDefaultQuestions;
  TNavoProbDamagePreferences FPreferences;
  TNavoProbDamageDraftSettings FLightServiceDraft, FPartialDraft, FSummerDraft;
  TNavoVesselType FVesselType = fvCargo;
  TNavoProbDamageZoneList FPortZones, FStarboardZones;
  TNavoProbCaseList FPortCases, FStarboardCases;
  std::vector<std::string> FWarnings;
  std::unique_ptr<TNavoIntersection> FSubdivisionWaterline;  // null while unbuilt
  TNavoMinorDamageSets FMinorDamages;
};

}  // namespace navo

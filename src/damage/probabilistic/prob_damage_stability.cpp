/*
 * Keeps the zones, damage cases, minor damage sets, draft settings and flags of a probabilistic
 * damage calculation consistent with one another, and turns solved cases into an attained index
 * and a verdict. Changes that would make results wrong ask first through the questions interface,
 * then drop the results and mark the model changed. Port and starboard have separate lists; a case
 * may have a parent, whose solution it shares. NeedsRebuild says that zones and cases are
 * outdated, NeedsRecalculate is reset whenever the cases or all results go. A record is read head
 * first, because reading the head clears the object, and then the tail.
 */
#include "damage/probabilistic/prob_damage_stability.h"

#include <algorithm>
#include <cmath>

#include "foundation/model_space.h"
#include "loading/loading_host.h"
#include "foundation/user_strings.h"
#include "model/intersection.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "tanks/tank.h"

namespace navo {

// With no interface given, FQuestions points at the object's own FDefaultQuestions, so it is never
// null. That member is constructed after FQuestions, which does no harm as only its address is
// taken here.
TNavoProbDamageStability::TNavoProbDamageStability(TNavoDamageHost* Owner, TNavoProbDamageQuestions* Questions)
    : FOwner(Owner), FQuestions(Questions != nullptr ? Questions : &FDefaultQuestions) {
  Clear();
}

// Defined here and not in the header, where TNavoIntersection is only declared: the unique_ptr to
// the waterline needs the complete type to destroy it.
TNavoProbDamageStability::~TNavoProbDamageStability() = default;

// Puts the stored settings, zones, cases and flags back to their defaults without asking and
// without marking the model changed. CurrentDensity, MaxCasesPerSide and the solve callback keep
// their values.
void TNavoProbDamageStability::Clear() {
  FPreferences.Clear();
  ClearZones();
  FVesselType = fvCargo;
  ClearDamageCases();
  FMinorDamages.clear();
  for (TNavoProbDamageDraftSettings* d : {&FLightServiceDraft, &FPartialDraft, &FSummerDraft}) d->Clear();
  NeedsRebuild = false;
  NeedsRecalculate = false;
  TotalTankVol = 0.0f;
  DamageSide = hhAuto;
  FWarnings.clear();
}

// The extents and the waterline go with the zones, since they describe the same measured hull.
// Cases are left alone, although their zone numbers refer to these lists.
void TNavoProbDamageStability::ClearZones() {
  FPortZones.clear();
  FStarboardZones.clear();
  AftTerminal = ForwardTerminal = SubdivisionBreadth = 0.0f;
  FSubdivisionWaterline.reset();
}

// Minor damage sets stay in the list and lose only their cases. With no case left nothing can be
// out of date, so NeedsRecalculate falls; NeedsRebuild is left as it is.
void TNavoProbDamageStability::ClearDamageCases() {
  FPortCases.clear();
  FStarboardCases.clear();
  for (const auto& set : FMinorDamages) set->ClearDamageCases();
  NeedsRecalculate = false;
}

// Any value other than light service and partial gives the summer draft.
TNavoProbDamageDraftSettings& TNavoProbDamageStability::DraftSettings(TNavoProbDamDraftType Draft) {
  return Draft == fdLightService ? FLightServiceDraft : Draft == fdPartial ? FPartialDraft : FSummerDraft;
}

const TNavoProbDamageDraftSettings& TNavoProbDamageStability::DraftSettings(TNavoProbDamDraftType Draft) const {
  return Draft == fdLightService ? FLightServiceDraft : Draft == fdPartial ? FPartialDraft : FSummerDraft;
}

// The range check comes before the question, so an unchanged or unknown type never bothers the
// user. Once agreed, all three drafts have lost their Initialized flag, and the cases must be
// generated again.
bool TNavoProbDamageStability::SetVesselType(TNavoVesselType Value) {
  if (Value == FVesselType || Value < fvCargo || Value > fvSPS) return false;
  if (!OK_ToRemoveResults(dsAllDrafts, -1)) return false;
  FVesselType = Value;
  MarkChanged();
  NeedsRebuild = true;
  return true;
}

// Built anew on each call, so it follows the settings as they stand; a copy kept by a caller does
// not. Without an owner or project settings the project length and units keep the defaults of
// TNavoSubdivisionRules.
TNavoSubdivisionRules TNavoProbDamageStability::Rules() const {
  TNavoSubdivisionRules r;
  r.Calculation = FPreferences.CalculationType;
  r.Vessel = FVesselType;
  r.AftTerminal = AftTerminal;
  r.ForwardTerminal = ForwardTerminal;
  r.Breadth = SubdivisionBreadth;
  r.LightDraft = FLightServiceDraft.Draft;
  r.PartialDraft = FPartialDraft.Draft;
  r.SummerDraft = FSummerDraft.Draft;
  r.N1 = FPreferences.N1;
  r.N2 = FPreferences.N2;
  if (FOwner != nullptr)
    if (const TNavoProjectSettings* project = FOwner->LoadingHost().ProjectSettings()) {
      r.ProjectLength = project->ProjectLength();
      r.SetUnits(project->ProjectUnits());
    }
  return r;
}

bool TNavoProbDamageStability::Coarse() const {
  return FPreferences.ZoneGenerationType == fzCompartmentCoarse || FPreferences.ZoneGenerationType == fzTankCoarse;
}

// Anything but starboard gives the port list, hhAuto included. Callers for which hhAuto must mean
// no zones have to test for it themselves, as AssembleBValues does.
TNavoProbDamageZoneList& TNavoProbDamageStability::Zones(TNavoHydrostaticsHeel Side) {
  return Side == hhStarboard ? FStarboardZones : FPortZones;
}
const TNavoProbDamageZoneList& TNavoProbDamageStability::Zones(TNavoHydrostaticsHeel Side) const {
  return Side == hhStarboard ? FStarboardZones : FPortZones;
}
TNavoProbCaseList& TNavoProbDamageStability::Cases(TNavoHydrostaticsHeel Side) {
  return Side == hhStarboard ? FStarboardCases : FPortCases;
}
const TNavoProbCaseList& TNavoProbDamageStability::Cases(TNavoHydrostaticsHeel Side) const {
  return Side == hhStarboard ? FStarboardCases : FPortCases;
}

// Appends without sorting: zone numbers follow the order of the calls, so zones are to be added
// from aft. The reference stays valid when the list grows, because the list holds pointers.
TNavoProbDamageZone& TNavoProbDamageStability::AddZone(TNavoHydrostaticsHeel Side, float X1, float X2) {
  auto zone = std::make_unique<TNavoProbDamageZone>();
  zone->X1 = X1;
  zone->X2 = X2;
  zone->DamageSide = Side;
  Zones(Side).push_back(std::move(zone));
  return *Zones(Side).back();
}

// The case is given the list it stands in and its side before the caller sees it, so code that
// fills it, such as LoadCases, can rely on both.
TNavoProbDamageCase& TNavoProbDamageStability::AddCase(TNavoHydrostaticsHeel Side) {
  TNavoProbCaseList& list = Cases(Side);
  list.push_back(std::make_unique<TNavoProbDamageCase>(FOwner, this));
  list.back()->SetHome(&list);
  list.back()->SetDamageSide(Side);
  return *list.back();
}

// Zones can simply be swapped, but a case remembers the address of its list from SetHome. Swapping
// the case lists alone would leave each case pointing at the other side's list, hence the separate
// function.
void TNavoProbDamageStability::TradeSides() {
  std::swap(FPortZones, FStarboardZones);
  navo::TradeSides(FPortCases, FStarboardCases);
}

// Needs zones whose X limits have been turned already; only their order and the spans of the cases
// change here. Both sides are handled independently, each with its own zone count.
void TNavoProbDamageStability::TurnEndForEnd() {
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    TNavoProbDamageZoneList& zones = Zones(side);
    std::reverse(zones.begin(), zones.end());
    // The span of zones j .. j + n - 1 of N is now zones N - j - n + 2 onward.
    const auto count = static_cast<int32_t>(zones.size());
    // Zones count from 1. With 10 zones, a case over zones 3 and 4 (first 3, number 2) gets 10 + 2
    // - 3 - 2 = 7, so it covers 7 and 8. Cases that are not regular or have no first zone keep
    // their span, and the penetration indices do not change.
    for (const auto& c : Cases(side))
      if (c->DamageType() == dtRegular && c->FirstZone() >= 1)
        c->SetSpan(count + 2 - c->FirstZone() - c->NoZones(), c->NoZones(), c->TrvPenetrationIndex(),
                   c->VertPenetrationIndex());
  }
}

namespace {

// Zones of hhAuto: none.
const TNavoProbDamageZoneList kNoZones;

}  // namespace

// In the coarse modes a tank counts only when its volume is strictly above 0.3 % of the total:
// with a total of 10000, a tank of 30 does not count and one of 31 does. Otherwise the predicate
// stays empty. Half the subdivision breadth is passed on as the limit of the b-values.
bool TNavoProbDamageStability::AssembleBValues(TNavoHydrostaticsHeel Side, int32_t FirstZone, int32_t NZones,
                                               TFloatArray& Values) const {
  TNavoProbDamageZone::TCounts counts;
  if (Coarse()) {
    // Depends on TotalTankVol being up to date; while it is 0, every tank with a volume above 0
    // counts.
    const double limit = 0.003 * TotalTankVol;
    counts = [limit](const TNavoTank* t) { return const_cast<TNavoTank*>(t)->GetMaxVolume() > limit; };
  }
  const TNavoProbDamageZoneList& zones = Side == hhAuto ? kNoZones : Zones(Side);
  return navo::AssembleBValues(zones, FirstZone, NZones, SubdivisionBreadth / 2.0, counts, Values);
}

// Uses the same coarse filter as AssembleBValues, so both directions of subdivision consider the
// same tanks.
bool TNavoProbDamageStability::AssembleHValues(TNavoHydrostaticsHeel Side, int32_t FirstZone, int32_t NZones,
                                               TFloatArray& Values, float& HMax) const {
  TNavoProbDamageZone::TCounts counts;
  if (Coarse()) {
    const double limit = 0.003 * TotalTankVol;
    counts = [limit](const TNavoTank* t) { return const_cast<TNavoTank*>(t)->GetMaxVolume() > limit; };
  }
  const TNavoSubdivisionRules rules = Rules();
  // The lowest draft differs by rule set: the old rules start from the partial draft, the others
  // from the light-service draft.
  const double dmin = FPreferences.CalculationType == fcOldRules ? FPartialDraft.Draft : FLightServiceDraft.Draft;
  const TNavoProbDamageZoneList& zones = Side == hhAuto ? kNoZones : Zones(Side);
  return navo::AssembleHValues(zones, FirstZone, NZones, counts, rules.MaxDamageHeight(), dmin, Values, HMax);
}

// hhAuto is turned into an empty zone list here too, since Zones() would answer with the port
// side.
double TNavoProbDamageStability::PiFactor(TNavoHydrostaticsHeel Side, int32_t AftZone, int32_t AdjacentZones,
                                          int32_t PenetrationIndex, const TFloatArray& BValues, bool& Valid) const {
  const TNavoProbDamageZoneList& zones = Side == hhAuto ? kNoZones : Zones(Side);
  return navo::PiFactor(Rules(), zones, AftZone, AdjacentZones, PenetrationIndex, BValues, Valid);
}

// Index is a solution within the draft; callers here pass -1 to mean all of them. The cases
// themselves remain.
void TNavoProbDamageStability::ClearResults(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) c->ClearSolution(Draft, Index);
  for (const auto& set : FMinorDamages) set->ClearSolution(Draft, Index);
}

void TNavoProbDamageStability::ClearAllResults() {
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) ClearResults(d, -1);
  NeedsRecalculate = false;
}

// Cases with a parent are skipped because they take their solution from it: looking at the parents
// finds every result once.
bool TNavoProbDamageStability::ContainsResults(TNavoProbDamDraftType Draft, int32_t Index) const {
  for (const TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list)
      if (c->ParentCase() == nullptr && c->SolutionSet(Draft)->ContainsSolution(Index)) return true;
  for (const auto& set : FMinorDamages)
    if (set->ContainsResults(Draft, Index)) return true;
  return false;
}

bool TNavoProbDamageStability::ContainsAnyResults() const {
  return ContainsResults(fdLightService, -1) || ContainsResults(fdPartial, -1) || ContainsResults(fdSummer, -1);
}

// Bit d of Drafts stands for draft d, so the draft enum must run 0, 1, 2 to match dsLight,
// dsPartial and dsSummer: 5 means light service and summer. The user is asked at most once,
// however many drafts have results. Declining returns before anything is touched.
bool TNavoProbDamageStability::OK_ToRemoveResults(uint8_t Drafts, int32_t Index) {
  static constexpr TNavoProbDamDraftType kDrafts[] = {fdLightService, fdPartial, fdSummer};
  bool results = false;
  for (TNavoProbDamDraftType d : kDrafts)
    if ((Drafts & (1u << d)) != 0 && ContainsResults(d, Index)) results = true;
  if (results && !FQuestions->ConfirmRemoveResults()) return false;
  for (TNavoProbDamDraftType d : kDrafts)
    if ((Drafts & (1u << d)) != 0) {
      // Happens even when there were no results to remove: the setting about to change also
      // outdates the intact condition derived for the draft.
      DraftSettings(d).Initialized = false;
      if (results) ClearResults(d, Index);
    }
  return true;
}

// Goes through all cases and sets, with or without results, so that an index keeps meaning the
// same solution everywhere. DeleteSolution must keep the same rule.
void TNavoProbDamageStability::InsertSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) c->InsertSolution(Draft, Index);
  for (const auto& set : FMinorDamages) set->InsertSolution(Draft, Index);
  MarkChanged();
}

void TNavoProbDamageStability::DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) c->DeleteSolution(Draft, Index);
  for (const auto& set : FMinorDamages) set->DeleteSolution(Draft, Index);
  MarkChanged();
}

// Sums over all cases of a side. An identical case brings its own P and V factors but takes the S
// factor from its parent's solution. An unsolved case adds nothing, so a partly solved side gives
// a lower index. hhAuto gives 0.
float TNavoProbDamageStability::CalculateAttainedIndex(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft,
                                                       int32_t Index) const {
  if (Side != hhPort && Side != hhStarboard) return 0.0f;
  std::vector<TNavoIndexTerm> terms;
  for (const auto& c : Cases(Side)) {
    const TNavoProbDamageCase& source = c->ParentCase() != nullptr ? *c->ParentCase() : *c;
    const TNavoProbDamageCaseSolution* solution = source.GetSolution(Draft, Index);
    if (solution == nullptr || !solution->Solved()) continue;
    terms.push_back({c->P_Factor(), c->V_Factor(Draft), solution->SFactor()});
  }
  return AttainedIndex(terms);
}

// Judges from solution 0 of each draft, so results at further indices, such as other hopper
// densities, play no part.
TNavoVerdict TNavoProbDamageStability::Verdict(double* TotalIndex) const {
  const TNavoSubdivisionRules rules = Rules();
  TNavoComplianceInput in;
  in.Calculation = FPreferences.CalculationType;
  in.Required = rules.RequiredIndex();
  in.RequiredPartial = rules.RequiredPartialIndex();
  in.AnyCases = !FPortCases.empty() || !FStarboardCases.empty();
  const auto side = [this](TNavoHydrostaticsHeel s) {
    return TNavoSideIndices{CalculateAttainedIndex(s, fdLightService, 0), CalculateAttainedIndex(s, fdPartial, 0),
                            CalculateAttainedIndex(s, fdSummer, 0)};
  };
  in.Port = side(hhPort);
  in.Starboard = side(hhStarboard);
  bool judged = false;
  // Must run before the next line, which reads the flag it sets. Minor damages count as judged
  // only when some set has damages and the preference asks for them.
  in.MinorDamagesComply = MinorDamagesComply(judged);
  in.MinorDamagesJudged = judged && FPreferences.CalculateMinorDamages;
  return Compliance(in, TotalIndex);
}

// Asks for the threshold and passes it on. No answer means cancelled; NaN or an infinite number
// means invalid, and in both cases nothing is deleted.
TNavoRemoveCasesOutcome TNavoProbDamageStability::RemoveCases() {
  TNavoRemoveCasesOutcome outcome;
  outcome.Asked = true;
  const std::optional<double> value = FQuestions->RemovalThreshold(0.005);
  if (!value) {
    outcome.Cancelled = true;
    return outcome;
  }
  if (!std::isfinite(*value)) {
    outcome.InvalidValue = true;
    return outcome;
  }
  // The other overload starts from a fresh outcome, so Asked has to be set again on what it
  // returns.
  TNavoRemoveCasesOutcome done = RemoveCases(*value);
  done.Asked = true;
  return done;
}

// The threshold is held to 0..1 and applies to each side separately, as the sum starts again for
// the second list. At 0 nothing of zero or positive weight is deleted.
TNavoRemoveCasesOutcome TNavoProbDamageStability::RemoveCases(double Threshold) {
  TNavoRemoveCasesOutcome outcome;
  Threshold = std::clamp(Threshold, 0.0, 1.0);
  const bool now = FPreferences.CalculationType == fcSOLAS2009;
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases}) {
    struct TWeighed {
      TNavoProbDamageCase* Case;
      double P;
    };
    // The candidates are collected before any deletion, because Delete() changes the list being
    // walked. Only cases without a parent are taken: an identical case could already have gone
    // with its parent by the time it was reached.
    std::vector<TWeighed> unique;
    for (const auto& c : *list)
      if (c->ParentCase() == nullptr) unique.push_back({c.get(), c->Accumulated_PFactor()});
    outcome.Unique += static_cast<int32_t>(unique.size());
    // Order is by P alone, not by the weight used below. Equal values keep their list order, so
    // repeated runs delete the same cases.
    std::stable_sort(unique.begin(), unique.end(), [](const TWeighed& a, const TWeighed& b) { return a.P < b.P; });
    double sum = 0.0;
    for (const TWeighed& u : unique) {
      // w becomes the largest V factor over the drafts, with light service taking part only under
      // SOLAS 2009. Once it reaches 1 the remaining drafts are not evaluated.
      double w = 0.0;
      if (now) w = std::max(u.Case->V_Factor(fdLightService), 0.0);
      if (w < 1.0) w = std::max(w, u.Case->V_Factor(fdPartial));
      if (w < 1.0) w = std::max(w, u.Case->V_Factor(fdSummer));
      const double weight = u.P * w;
      // Stops at the first case that would bring the sum to the threshold. With 0.005 and weights
      // 0.001, 0.003 and 0.004 the sums are 0.001, 0.004 and 0.008: two cases go and the third
      // stays.
      if (!(sum + weight < Threshold)) break;
      sum += weight;
      ++outcome.Deleted;  // a unique case, its identical cases going with it
      u.Case->Delete();
    }
  }
  if (outcome.Deleted > 0) MarkChanged();
  return outcome;
}

// Lets go of the tank everywhere and returns whether a case, zone or minor damage set used it. A
// case left without tanks is deleted, one with tanks left loses its results and stays.
bool TNavoProbDamageStability::DeleteTank(const TNavoTank* Tank) {
  bool changed = false;
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases}) {
    size_t i = 0;
    while (i < list->size()) {
      TNavoProbDamageCase* c = (*list)[i].get();
      if (!c->DeleteTank(Tank)) {
        ++i;
        continue;
      }
      changed = true;
      // A case that lost a tank no longer holds the results it was solved for.
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) c->ClearSolution(d, -1);
      if (c->NumberOfTanks() > 0) {
        ++i;
        continue;
      }
      // its identical cases go with it, wherever they stand: walk the list again
      c->Delete();
      // Delete() may remove several entries before or after this one, so no index survives it and
      // c is gone. Each restart follows a removal, so the walk ends.
      i = 0;
    }
  }
  bool zones = false;
  // The call stands before the ||, here and for the sets below: the other way round, the first hit
  // would keep the remaining objects from letting go of the tank.
  for (TNavoProbDamageZoneList* list : {&FPortZones, &FStarboardZones})
    for (const auto& z : *list) zones = z->DeleteTank(Tank) || zones;
  for (const auto& set : FMinorDamages) changed = set->DeleteTank(Tank) || changed;
  if (changed || zones) {
    MarkChanged();
    NeedsRebuild = true;
  }
  // Done whether or not a case or zone used the tank; it has no influence on the result returned.
  FPreferences.DeleteHopper(Tank);
  return changed || zones;
}

// Unlike a deleted tank, a deleted point leaves the zones and cases valid, so no rebuild is asked
// for.
bool TNavoProbDamageStability::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  bool changed = false;
  for (TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) changed = c->DeleteCriticalPoint(Point) || changed;
  for (const auto& set : FMinorDamages) changed = set->DeleteCriticalPoint(Point) || changed;
  if (changed) MarkChanged();
  return changed;
}

// One case that uses the tank is enough, so the walk ends as soon as the flag is set, or at once
// when it was set before.
void TNavoProbDamageStability::UpdateTank(const TNavoTank* Tank) {
  for (const TNavoProbCaseList* list : {&FPortCases, &FStarboardCases})
    for (const auto& c : *list) {
      if (NeedsRebuild) return;
      if (c->IndexOfTank(Tank) >= 0) NeedsRebuild = true;
    }
}

// Serves both saving and loading: the order of the calls is the layout of the record, so a field
// can be added only behind a version test. Values that cannot be used are replaced and a warning
// is recorded.
void TNavoProbDamageStability::TransferHead(TNavoFieldTransfer& t) {
  const auto v = static_cast<TNavoFileVersion>(t.Version());
  const std::vector<TNavoTank*> tanks = ModelTanks();
  t.Custom([&](TNavoFileBuffer& d) { FPreferences.SaveBinary(d, v, tanks); },
           [&](TNavoFileBuffer& s) {
             const int32_t silhouettes = FOwner != nullptr ? FOwner->LoadingHost().NumberOfWindSilhouettes() : 0;
             FPreferences.LoadBinary(s, v, tanks, silhouettes, FWarnings);
           });
  t.Bounds(AftTerminal, ForwardTerminal, 0, &kTerminalRule, &kTerminalRule);
  t.Number(SubdivisionBreadth, fkLengthY, kSubdivisionBreadthRule);
  t.As<int32_t>(DamageSide, [&](int32_t Stored) {
    // Only the lowest byte carries the side; the upper bytes are ignored. A value beyond starboard
    // becomes hhAuto, with a warning.
    const int32_t low = Stored & 0xFF;
    if (low <= hhStarboard) return static_cast<TNavoHydrostaticsHeel>(low);
    FWarnings.push_back(GetUserString(2508));
    return hhAuto;
  });
  t.Custom(
      [&](TNavoFileBuffer& d) {
        for (const TNavoProbDamageDraftSettings* s : {&FLightServiceDraft, &FPartialDraft, &FSummerDraft})
          s->SaveBinary(d, v);
      },
      [&](TNavoFileBuffer& s) {
        for (TNavoProbDamageDraftSettings* d : {&FLightServiceDraft, &FPartialDraft, &FSummerDraft})
          d->LoadBinary(s, v, FWarnings);
      });
  // A version that does not know the vessel type gets a cargo ship; the object keeps its own.
  t.As<int32_t>(
      FVesselType,
      [&](TNavoVesselType Type) {
        const bool passenger = Type == fvPassenger || Type == fvSPS;
        // Files up to fv353 know no type, and those before fv377 know neither passenger nor
        // special-purpose ships. A passenger ship saved in between is written as cargo, a cargo
        // ship as itself.
        const bool known = v > fv353 && (v >= fv377 || !passenger);
        return static_cast<int32_t>(known ? Type : fvCargo);
      },
      [&](int32_t Stored) {
        const int32_t vessel = Stored & 0xFF;
        if (vessel <= fvSPS) return static_cast<TNavoVesselType>(vessel);
        FWarnings.push_back(GetUserString(2509));
        return fvCargo;
      });
  t.Field(NeedsRebuild);
  // For an older file this field and the volume below are not in the record and keep what Clear()
  // set before loading.
  t.Since(fv325, NeedsRecalculate);
  t.Since(fv331, [&] { t.Number(TotalTankVol, fkVolume, kTotalTankVolumeRule); });
}

// The cast is needed because the shared transfer function is not const; in save mode the fields
// are only written out.
void TNavoProbDamageStability::SaveHead(TNavoFileBuffer& d) const {
  TNavoFieldTransfer t(d, trSave, Version());
  const_cast<TNavoProbDamageStability*>(this)->TransferHead(t);
}

// Writes port before starboard throughout, in the order LoadTail reads.
void TNavoProbDamageStability::SaveTail(TNavoFileBuffer& d, bool LoadingComputerFile) const {
  const TNavoFileVersion v = Version();
  const std::vector<TNavoTank*> tanks = ModelTanks();
  for (const TNavoProbDamageZoneList* zones : {&FPortZones, &FStarboardZones}) {
    d.Add(static_cast<int32_t>(zones->size()));
    for (const auto& z : *zones) z->SaveBinary(d, v, tanks);
  }
  if (LoadingComputerFile) {
    // Zero counts stand in for the two case lists, so LoadTail reads the same layout and finds no
    // cases. The zones are written in full either way.
    d.Add(int32_t{0});
    d.Add(int32_t{0});
  } else {
    SaveCases(d, FPortCases);
    SaveCases(d, FStarboardCases);
  }
  if (v >= fv431) {
    d.Add(static_cast<int32_t>(LoadingComputerFile ? 0 : FMinorDamages.size()));
    if (!LoadingComputerFile)
      for (const auto& set : FMinorDamages) set->SaveBinary(d, v);
  }
}

void TNavoProbDamageStability::SaveCases(TNavoFileBuffer& d, const TNavoProbCaseList& Cases) const {
  // All positions are set before the first case is written, so while one case is saved the
  // TmpIndex of any other in the list, earlier or later, is already right.
  for (size_t i = 0; i < Cases.size(); ++i) Cases[i]->TmpIndex = static_cast<int32_t>(i);
  d.Add(static_cast<int32_t>(Cases.size()));
  for (const auto& c : Cases) c->SaveBinary(d);
}

// Clear() comes first so that fields absent from an old record have defaults and earlier warnings
// are gone.
void TNavoProbDamageStability::LoadHead(TNavoFileBuffer& s) {
  Clear();
  TNavoFieldTransfer t(s, trLoad, Version());
  TransferHead(t);
  // Comparisons with NaN are false, so the order test below could miss it. Turned into 0 it is
  // caught: aft 5 with a NaN forward end becomes 5 and 0, out of order, and all extents are
  // dropped.
  for (float* f : {&AftTerminal, &ForwardTerminal, &SubdivisionBreadth})
    if (!std::isfinite(*f)) *f = 0.0f;
  // The tanks' total volume is worked out by the generation: one that is no number or
  // beyond any ship is taken as none until then.
  if (!kTotalTankVolumeRule.Accepts(TotalTankVol)) {
    FWarnings.push_back(GetUserString(2510));
    TotalTankVol = 0.0f;
    // Set after the transfer, which has just overwritten the flag with the stored one.
    NeedsRebuild = true;
  }
  // Terminals out of order or beyond any ship would give factors of any size: the
  // extents are taken as none, to be generated again.
  if (!InModelSpace(AftTerminal) || !InModelSpace(ForwardTerminal) || !InModelSpace(SubdivisionBreadth) ||
      ForwardTerminal < AftTerminal || SubdivisionBreadth < 0.0f) {
    FWarnings.push_back(GetUserString(2511));
    AftTerminal = ForwardTerminal = SubdivisionBreadth = 0.0f;
    NeedsRebuild = true;
  }
}

// Appends to the lists and does not empty them, so LoadHead must have run before. The order is
// that of SaveTail.
void TNavoProbDamageStability::LoadTail(TNavoFileBuffer& s) {
  LoadZones(s, hhPort);
  LoadZones(s, hhStarboard);
  LoadCases(s, hhPort);
  LoadCases(s, hhStarboard);
  if (Version() >= fv431) LoadMinorDamageSets(s);
}

void TNavoProbDamageStability::LoadZones(TNavoFileBuffer& s, TNavoHydrostaticsHeel Side) {
  const int32_t n = LoadCount(s, 14);
  const std::vector<TNavoTank*> tanks = ModelTanks();
  for (int32_t i = 0; i < n && !s.Error(); ++i) {
    auto zone = std::make_unique<TNavoProbDamageZone>();
    zone->LoadBinary(s, Version(), tanks, FWarnings);
    // Set after reading, so the list a zone stands in decides its side.
    zone->DamageSide = Side;
    Zones(Side).push_back(std::move(zone));
  }
}

void TNavoProbDamageStability::LoadMinorDamageSets(TNavoFileBuffer& s) {
  const int32_t n = LoadCount(s, 21);  // the smallest set record
  for (int32_t i = 0; i < n && !s.Error(); ++i) {
    FMinorDamages.push_back(std::make_unique<TNavoProbDamageMinorDamageSet>(this));
    FMinorDamages.back()->LoadBinary(s, Version());
  }
}

// The number is taken after the set was added, so the first set gets 1.
TNavoProbDamageMinorDamageSet& TNavoProbDamageStability::NewMinorDamageSet() {
  FMinorDamages.push_back(std::make_unique<TNavoProbDamageMinorDamageSet>(this));
  FMinorDamages.back()->SetDescription(GetUserString(620) + " " + std::to_string(FMinorDamages.size()));
  return *FMinorDamages.back();
}

// Compares addresses only. Once it returns true the set has been destroyed and the caller's
// pointer must not be used.
bool TNavoProbDamageStability::DeleteMinorDamageSet(const TNavoProbDamageMinorDamageSet* Set) {
  const auto it = std::find_if(FMinorDamages.begin(), FMinorDamages.end(),
                               [Set](const auto& s) { return s.get() == Set; });
  if (it == FMinorDamages.end()) return false;
  FMinorDamages.erase(it);
  MarkChanged();
  return true;
}

// Sets without damages are passed over. If none has damages the answer is true with Judged false,
// so callers must look at both. After a first failure Complies() is no longer called.
bool TNavoProbDamageStability::MinorDamagesComply(bool& Judged) const {
  Judged = false;
  bool comply = true;
  for (const auto& set : FMinorDamages) {
    if (set->NumberOfPortDamages() + set->NumberOfStarboardDamages() == 0) continue;
    Judged = true;
    comply = comply && set->Complies();
  }
  return comply;
}

void TNavoProbDamageStability::LoadCases(TNavoFileBuffer& s, TNavoHydrostaticsHeel Side) {
  const int32_t n = LoadCount(s, 16);
  for (int32_t i = 0; i < n && !s.Error(); ++i) AddCase(Side).LoadBinary(s);
}

// The host's file version governs both reading and writing; without an owner the current one
// applies.
TNavoFileVersion TNavoProbDamageStability::Version() const {
  return FOwner != nullptr ? FOwner->LoadingHost().FileVersion() : CurrentFileVersion;
}

// Built anew on each call in the host's index order, and empty without an owner.
std::vector<TNavoTank*> TNavoProbDamageStability::ModelTanks() const {
  std::vector<TNavoTank*> tanks;
  if (FOwner == nullptr) return tanks;
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) tanks.push_back(host.GetTank(i));
  return tanks;
}

void TNavoProbDamageStability::MarkChanged() {
  if (FOwner != nullptr) FOwner->LoadingHost().SetFileChanged(true);
}

}  // namespace navo

// The settings whose change would make stored results wrong: each asks before the
// results go and changes nothing when declined.
#include <algorithm>
#include <cmath>

#include "damage/probabilistic/prob_damage_stability.h"
#include "model/intersection.h"

namespace navo {

namespace {

// Turns a draft into its one-bit mask for OK_ToRemoveResults: ordinal 2 gives 1 << 2 = 4. The cast
// to eight bits needs ordinals below 8.
uint8_t DraftBit(TNavoProbDamDraftType Draft) { return static_cast<uint8_t>(1u << Draft); }

}  // namespace

bool TNavoProbDamageStability::SetDraft(TNavoProbDamDraftType Draft, float Value) {
  if (!std::isfinite(Value)) return false;
  // A draught typed below the keel is stored as 0; one beyond the model space is refused
  // before anything is asked.
  Value = std::max(Value, 0.0f);
  RefuseUnlessAccepted(kSubdivisionDraftRule, Value);
  TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
  // Compared after the raise to 0, so typing -1 over a stored 0 counts as no change and asks
  // nothing.
  if (std::fabs(Value - s.Draft) <= 1e-4f) return false;
  if (!OK_ToRemoveResults(DraftBit(Draft), -1)) return false;
  // The light-service and deepest drafts bound the zones and the h-values.
  if (Draft != fdPartial) {
    NeedsRebuild = true;
    FSubdivisionWaterline.reset();
  }
  // Stored only once the removal is agreed. The settings' own SetDraft also clears Initialized, so
  // the derived intact condition no longer counts as current.
  s.SetDraft(Value);
  s.DraftSet = true;
  MarkChanged();
  return true;
}

// Unlike a new draught, a new trim leaves the zones standing: only this draft's results go, and no
// rebuild is requested.
bool TNavoProbDamageStability::SetTrim(TNavoProbDamDraftType Draft, float Value) {
  TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
  if (!std::isfinite(Value) || std::fabs(Value - s.Trim) <= 1e-4f) return false;
  RefuseUnlessAccepted(kSubdivisionTrimRule, Value);
  if (!OK_ToRemoveResults(DraftBit(Draft), -1)) return false;
  s.SetTrim(Value);
  MarkChanged();
  return true;
}

bool TNavoProbDamageStability::SetGM(TNavoProbDamDraftType Draft, float Value) {
  TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
  // The tolerance is ten times finer than for draught and trim: a step of 0.00005 is taken here
  // but ignored there.
  if (!std::isfinite(Value) || std::fabs(Value - s.GM) <= 1e-5f) return false;
  RefuseUnlessAccepted(kSubdivisionGMRule, Value);
  if (!OK_ToRemoveResults(DraftBit(Draft), -1)) return false;
  s.SetGM(Value);
  MarkChanged();
  return true;
}

void TNavoProbDamageStability::SetTerminals(float Aft, float Forward) {
  // Both ends are checked before either is stored, so a refused Forward leaves the old Aft in
  // place too.
  RefuseUnlessAccepted(kTerminalRule, Aft);
  RefuseUnlessAccepted(kTerminalRule, Forward);
  AftTerminal = Aft;
  ForwardTerminal = Forward;
}

void TNavoProbDamageStability::SetSubdivisionBreadth(float Value) {
  RefuseUnlessAccepted(kSubdivisionBreadthRule, Value);
  SubdivisionBreadth = Value;
}

bool TNavoProbDamageStability::SetCalculationType(TNavoProbDamCalculationType Value) {
  if (Value == FPreferences.CalculationType || (Value != fcOldRules && Value != fcSOLAS2009)) return false;
  if (!OK_ToRemoveResults(dsAllDrafts, -1)) return false;
  FPreferences.CalculationType = Value;
  NeedsRebuild = true;
  MarkChanged();
  return true;
}

bool TNavoProbDamageStability::SetPersons(int32_t N1, int32_t N2) {
  if (N1 < 0 || N2 < 0 || (N1 == FPreferences.N1 && N2 == FPreferences.N2)) return false;
  // NumberOfPersons counts N1 + 2·N2 for these two vessel types and gives 0 for others, whose
  // results can therefore stay without a question.
  const bool judged = FVesselType == fvPassenger || FVesselType == fvSPS;
  if (judged && !OK_ToRemoveResults(dsAllDrafts, -1)) return false;
  FPreferences.N1 = N1;
  FPreferences.N2 = N2;
  MarkChanged();
  return true;
}

// Drafts is the mask of drafts whose results the change spoils; 0 skips the question. Change runs
// only after consent, so it must hold the whole modification.
bool TNavoProbDamageStability::ChangeSetting(uint8_t Drafts, const std::function<void()>& Change) {
  if (Drafts != 0 && !OK_ToRemoveResults(Drafts, -1)) return false;
  Change();
  MarkChanged();
  return true;
}

bool TNavoProbDamageStability::InsertDensity(int32_t Index) {
  auto& densities = FPreferences.HopperDensities;
  Index = std::clamp(Index, 0, static_cast<int32_t>(densities.size()));
  TNavoDamStabHopperRecord record;
  record.Calculate = true;
  densities.insert(densities.begin() + Index, record);
  // The solutions are shifted at the same index as the densities, because both are addressed by
  // that index. An Index equal to the size appends.
  InsertSolution(fdSummer, Index);
  return true;
}

bool TNavoProbDamageStability::DeleteDensity(int32_t Index) {
  auto& densities = FPreferences.HopperDensities;
  // The last remaining density cannot be deleted, which also keeps the clamp of CurrentDensity
  // below from reaching -1.
  if (densities.size() <= 1 || Index < 0 || Index >= static_cast<int32_t>(densities.size())) return false;
  if (!OK_ToRemoveResults(dsSummer, Index)) return false;
  densities.erase(densities.begin() + Index);
  DeleteSolution(fdSummer, Index);
  // With seven densities and the last current (6), a deletion leaves min(6, 5) = 5.
  CurrentDensity = std::min(CurrentDensity, static_cast<int32_t>(densities.size()) - 1);
  return true;
}

// Rebuilds the list from the hoppers found now: known tanks keep their contents, new ones start at
// 0, and tanks no longer found drop out. The old list is read throughout, so it is replaced only
// at the end.
void TNavoProbDamageStability::BuildHopperList() {
  std::vector<TNavoTank*> hoppers;
  AssembleHoppers(hoppers);
  std::vector<TNavoHopperContents> list;
  for (TNavoTank* t : hoppers) {
    TNavoHopperContents entry{t, 0.0f};
    for (const TNavoHopperContents& old : FPreferences.HopperContents)
      if (old.Tank == t) entry.Contents = old.Contents;
    list.push_back(entry);
  }
  FPreferences.HopperContents = std::move(list);
}

// Collects the draught and GM pairs in use. It can initialise drafts on the way, and one that
// fails to initialise is left out, so callers may get fewer pairs or none.
std::vector<std::pair<float, float>> TNavoProbDamageStability::CriteriaPairs() {
  std::vector<std::pair<float, float>> pairs;
  const auto add = [this, &pairs](TNavoProbDamDraftType Draft) {
    TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
    if (s.Initialized || Initialize(Draft, false)) pairs.push_back({s.Draft, s.GM});
  };
  if (FVesselType != fvDredger) {
    if (FPreferences.CalculationType == fcSOLAS2009) add(fdLightService);
    add(fdPartial);
    add(fdSummer);
    return pairs;
  }
  if (ContainsResults(fdLightService, -1)) add(fdLightService);
  // A dredger has one pair per calculated density instead of a single summer pair, taking GM_acc
  // rather than GM.
  for (const TNavoDamStabHopperRecord& r : FPreferences.HopperDensities)
    if (r.Calculate && r.Initialized) pairs.push_back({r.Draft, r.GM_acc});
  return pairs;
}

}  // namespace navo

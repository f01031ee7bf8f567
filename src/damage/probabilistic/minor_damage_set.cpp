/*
 * Keeps one box of the ship together with the port and starboard damage cases found inside it. A
 * change of the box or its side empties both lists, because the cases belong to the old box; those
 * setters may first ask the user and then mark the file as changed. Calls about solutions, tanks
 * and critical points are passed on to the cases of both lists. Saving and loading share one
 * routine for the box, and loading starts from the defaults, so a field that an older record lacks
 * still has a value.
 */
#include "damage/probabilistic/minor_damage_set.h"

#include <algorithm>
#include <cmath>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/model_space.h"
#include "foundation/user_strings.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "model/put_within_rule.h"

namespace navo {

// Owner may be null: the methods here test it before use, and then nobody is asked or warned and
// no file is marked as changed.
TNavoProbDamageMinorDamageSet::TNavoProbDamageMinorDamageSet(TNavoProbDamageStability* Owner) : FOwner(Owner) {
  Clear();
}

TNavoProbDamageMinorDamageSet::~TNavoProbDamageMinorDamageSet() = default;

// Does not mark the file as changed, so construction and loading can both start with it.
void TNavoProbDamageMinorDamageSet::Clear() {
  FDescription.clear();
  FDamageType = dtSingleBottom;
  FAftBoundary = 0.0f;
  FForwardBoundary = 1.0f;
  FInnerBoundary = 0.0f;
  FOuterBoundary = 10000.0f;
  FSide = csCenter;
  ClearDamageCases();
}

std::string TNavoProbDamageMinorDamageSet::Title() const {
  return FDamageType == dtSingleBottom ? GetUserString(1022) : std::string();
}

void TNavoProbDamageMinorDamageSet::Changed() {
  if (FOwner != nullptr && FOwner->Owner() != nullptr) FOwner->Owner()->LoadingHost().SetFileChanged(true);
}

void TNavoProbDamageMinorDamageSet::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
}

// The user is asked only when a damage holds a solution, since solved is tested first. Without an
// owner there is nobody to ask and the change goes through.
bool TNavoProbDamageMinorDamageSet::MayChange() {
  bool solved = false;
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) solved = solved || ContainsResults(d, -1);
  return !solved || FOwner == nullptr || FOwner->ConfirmRemoveResults();
}

// A boundary that moved by more than 1e-4 is stored, the damages of the old box going.
bool TNavoProbDamageMinorDamageSet::StoreBoundary(float& Field, float Value) {
  // MayChange can put a question to the user, so it runs last, after the values that would change
  // nothing. NaN needs its own test because its comparison with the tolerance is false and would
  // let it through. From 12.0, a value of 12.00005 is ignored and 12.001 is stored.
  if (!std::isfinite(Value) || std::fabs(Value - Field) <= 1e-4f || !MayChange()) return false;
  Field = Value;
  ClearDamageCases();
  Changed();
  return true;
}

bool TNavoProbDamageMinorDamageSet::SetAftBoundary(float Value) { return StoreBoundary(FAftBoundary, Value); }
bool TNavoProbDamageMinorDamageSet::SetForwardBoundary(float Value) { return StoreBoundary(FForwardBoundary, Value); }
bool TNavoProbDamageMinorDamageSet::SetInnerBoundary(float Value) { return StoreBoundary(FInnerBoundary, Value); }
bool TNavoProbDamageMinorDamageSet::SetOuterBoundary(float Value) { return StoreBoundary(FOuterBoundary, Value); }

bool TNavoProbDamageMinorDamageSet::SetSide(TNavoCompartmentSide Value) {
  // The range test relies on csPort being the lowest side and csCenter the highest. False covers
  // an equal value, one out of range and a refusal by the user alike.
  if (Value == FSide || Value < csPort || Value > csCenter || !MayChange()) return false;
  FSide = Value;
  ClearDamageCases();
  Changed();
  return true;
}

void TNavoProbDamageMinorDamageSet::DamageExtents(float Location, float& Longitudinal, float& Transverse,
                                                  float& Vertical) const {
  // Set before the early return, so that the caller gets zeros and not leftovers.
  Longitudinal = Transverse = Vertical = 0.0f;
  if (FDamageType != dtSingleBottom || FOwner == nullptr) return;
  const TNavoSubdivisionRules rules = FOwner->Rules();
  double l = 0.0, t = 0.0, v = 0.0;
  MinorDamageExtents(rules.ProjectLength, FOwner->SubdivisionBreadth, Location, rules.MetresPerUnit, l, t, v);
  Longitudinal = static_cast<float>(l);
  Transverse = static_cast<float>(t);
  Vertical = static_cast<float>(v);
}

void TNavoProbDamageMinorDamageSet::ClearDamageCases() {
  FPortDamages.clear();
  FStarboardDamages.clear();
}

// The reference stays good while the list grows, since the list holds pointers to the cases; it
// ends when the case is erased. The kind is copied from the set at this moment, so FDamageType
// must be set beforehand.
TNavoProbDamageCase& TNavoProbDamageMinorDamageSet::AddDamage(TNavoHydrostaticsHeel Side) {
  TNavoProbCaseList& list = Damages(Side);
  list.push_back(std::make_unique<TNavoProbDamageCase>(FOwner != nullptr ? FOwner->Owner() : nullptr, FOwner));
  TNavoProbDamageCase& c = *list.back();
  c.SetHome(&list);
  c.SetMinorDamageSet(this);
  c.SetDamageType(FDamageType);
  c.SetDamageSide(Side);
  return c;
}

bool TNavoProbDamageMinorDamageSet::Complies() const {
  // Without this test an empty set would run through both loops and comply.
  if (FPortDamages.empty() && FStarboardDamages.empty()) return false;
  const auto survives = [](const TNavoProbDamageCase& c, TNavoProbDamDraftType Draft, int32_t Index) {
    // The margin absorbs rounding: 0.999995 counts as 1, 0.9999 does not.
    return c.S_Factor(Draft, Index) > 0.99999f;
  };
  const bool dredger = FOwner != nullptr && FOwner->VesselType() == fvDredger;
  for (const TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list) {
      if (!survives(*c, fdLightService, 0)) return false;
      if (dredger) {
        const auto& densities = FOwner->Preferences().HopperDensities;
        // The place in the list is also the solution's index, so densities not calculated are
        // skipped without renumbering: with the first and third marked, indexes 0 and 2 are
        // tested.
        for (size_t i = 0; i < densities.size(); ++i)
          if (densities[i].Calculate && !survives(*c, fdSummer, static_cast<int32_t>(i))) return false;
      } else if (!survives(*c, fdPartial, 0) || !survives(*c, fdSummer, 0)) {
        return false;
      }
    }
  return true;
}

void TNavoProbDamageMinorDamageSet::ClearSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list) c->ClearSolution(Draft, Index);
}

// Goes to the cases of both sides, so that one index keeps the same meaning in all of them, as
// Complies needs.
void TNavoProbDamageMinorDamageSet::DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list) c->DeleteSolution(Draft, Index);
}

void TNavoProbDamageMinorDamageSet::InsertSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list) c->InsertSolution(Draft, Index);
}

bool TNavoProbDamageMinorDamageSet::ContainsResults(TNavoProbDamDraftType Draft, int32_t Index) const {
  for (const TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list)
      if (c->SolutionSet(Draft)->ContainsSolution(Index)) return true;
  return false;
}

// The call stands before "|| changed" on purpose: the other way round, the first hit would stop
// the later cases from dropping the point.
bool TNavoProbDamageMinorDamageSet::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  bool changed = false;
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    for (const auto& c : *list) changed = c->DeleteCriticalPoint(Point) || changed;
  return changed;
}

bool TNavoProbDamageMinorDamageSet::DeleteTank(const TNavoTank* Tank) {
  bool changed = false;
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages}) {
    for (const auto& c : *list)
      if (c->DeleteTank(Tank)) {
        changed = true;
        // The results were found with the tank in the group, so they go at all three drafts.
        for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) c->ClearSolution(d, -1);
      }
    // Erased after the walk, because erasing inside the loop would invalidate its iterator.
    std::erase_if(*list, [](const auto& c) { return c->NumberOfTanks() == 0; });
  }
  return changed;
}

void TNavoProbDamageMinorDamageSet::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const {
  Destination.Add(FDescription);
  Destination.Add(static_cast<uint8_t>(FDamageType));
  TNavoFieldTransfer t(Destination, trSave, Version);
  // TransferBox serves both directions and so cannot be const; the cast lets saving use it.
  // LoadBinary must read in the order written here: description, kind, box, then count and cases
  // for port and for starboard.
  const_cast<TNavoProbDamageMinorDamageSet*>(this)->TransferBox(t);
  for (const TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages}) {
    Destination.Add(static_cast<int32_t>(list->size()));
    for (const auto& c : *list) c->SaveBinary(Destination);
  }
}

void TNavoProbDamageMinorDamageSet::TransferBox(TNavoFieldTransfer& t) {
  t.Bounds(FAftBoundary, FForwardBoundary, 0);
  // Newer than fv433.
  t.Since(fv434, [&] {
    t.Number(FInnerBoundary, fkLengthY);
    t.Number(FOuterBoundary, fkLengthY);
    t.Side(FSide, csPort, csStarboard, csCenter, [&](int32_t S) {
      const bool known = S >= csPort && S <= csCenter;
      if (!known && FOwner != nullptr) FOwner->AddWarning(GetUserString(2505));
      return known;
    });
  });
}

void TNavoProbDamageMinorDamageSet::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version) {
  Clear();
  const auto warn = [this](int32_t Text) {
    if (FOwner != nullptr) FOwner->AddWarning(GetUserString(Text));
  };
  Source.Load(FDescription);
  uint8_t kind = 0;
  // Read even though one kind is kept, so that the fields after it stay in place. Another kind
  // gives a warning and is loaded as dtSingleBottom.
  Source.Load(kind);
  if (kind != dtSingleBottom) warn(2504);
  FDamageType = dtSingleBottom;
  TNavoFieldTransfer t(Source, trLoad, Version);
  TransferBox(t);
  // A boundary beyond any ship bounds as the model space's edge does: the damages
  // found inside the box stay.
  for (float* f : {&FAftBoundary, &FForwardBoundary, &FInnerBoundary, &FOuterBoundary})
    if (!std::isfinite(*f)) {
      warn(2506);
      *f = 0.0f;
    } else if (!InModelSpace(*f)) {
      warn(2507);
      PutWithinRule(LengthRule(3021 /* minor damage boundary */), *f, nullptr);
    }
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    const int32_t n = LoadCount(Source, 16);
    // A read error ends the loop, so a damaged record does not go on adding cases up to its count.
    for (int32_t i = 0; i < n && !Source.Error(); ++i) AddDamage(side).LoadBinary(Source);
  }
}

}  // namespace navo

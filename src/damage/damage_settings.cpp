/*
 * Holds the settings of the deterministic damage run and carries them to and from the file. The
 * setters store a value and mark the file as changed through the owner, most of them after finding
 * that it differs from the old one. A change of a damage extent also raises FNeedsRegenerate,
 * which is itself stored. Transfer describes the file layout once for both directions, and
 * SaveBinary and LoadBinary run it.
 */
#include "damage/damage_settings.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "damage/damage_stability.h"
#include "foundation/model_space.h"
#include "foundation/user_strings.h"
#include "loading/loading_host.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "stability/criteria_record.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

const TFloatArray kDefaultAngles{0, 5, 10, 15, 20, 25, 30, 35, 40, 50};

// Stores, accommodation, machinery, void, liquids, dry cargo, container spaces, ro-ro
// spaces, cargo liquids and water ballast; user-defined groups carry their own.
const std::vector<TNavoDamagePermeability> kDefaultPermeabilities{
    {pdStores, 0.75f},       {pdAccomodation, 0.95f}, {pdMachinery, 0.85f},       {pdVoid, 0.95f},
    {pdLiquids, 0.95f},      {pdDryCargo, 0.95f},     {pdContainerSpaces, 0.95f}, {pdRoRoSpaces, 0.95f},
    {pdCargoLiquids, 0.95f}, {pdWaterBallast, 0.95f}};

// A Boolean whether a section follows, then the section's tagged record.
void SaveSection(TNavoFileBuffer& Destination, const TNavoCriterionSection* Section, TNavoFileVersion Version) {
  Destination.Add(Section != nullptr);
  if (Section == nullptr) return;
  const_cast<TNavoCriterionSection*>(Section)->SetFileVersion(Version);
  TNavoCriterionRecord::Save(Destination, *Section);
}

// Returns null when the flag says there is no section or the flag could not be read. A record of
// another criterion type refuses the file, and a criteria file error is turned into a model read
// error, the kind the rest of the load throws.
std::unique_ptr<TNavoCriterionSection> LoadSection(TNavoFileBuffer& Source) {
  bool present = false;
  Source.Load(present);
  if (!present || Source.Error()) return nullptr;
  try {
    std::unique_ptr<TNavoCriterionbase> read = TNavoCriterionRecord::LoadTagged(Source, nullptr);
    auto* section = dynamic_cast<TNavoCriterionSection*>(read.get());
    if (section == nullptr) throw TNavoModelReadError(GetUserString(2642));
    // Ownership passes over only after the cast has succeeded; until then read still frees the
    // object when the throw above is taken.
    read.release();
    return std::unique_ptr<TNavoCriterionSection>(section);
  } catch (const TNavoCriteriaFileError& e) {
    throw TNavoModelReadError(e.what());
  }
}

template <class Owner>
using TFields = std::vector<TNavoCheckedField<Owner>>;

}  // namespace

// Pairs each rule with a function that fetches the value to test, so a check can run over the
// settings without naming the fields. The table is built once and holds no object's values, so all
// preferences share it.
const TFields<TNavoDamageStabilityPreferences>& TNavoDamageStabilityPreferences::CheckedFields() {
  using TPrefs = TNavoDamageStabilityPreferences;
  static const TFields<TPrefs> fields = {
      {kBulkheadPositionRule, [](const TPrefs& P) { return FirstRefusedOf(kBulkheadPositionRule, P.FBulkheads); }},
      {kDamageHeelingAngleRule, [](const TPrefs& P) { return FirstRefusedOf(kDamageHeelingAngleRule, P.FAngles); }},
      {kDamagePermeabilityRule,
       [](const TPrefs& P) {
         TFloatArray values;
         for (const TNavoDamagePermeability& p : P.FDamagePermeabilities) values.push_back(p.Permeability);
         return FirstRefusedOf(kDamagePermeabilityRule, values);
       }},
      {kDamageLengthRule, [](const TPrefs& P) { return static_cast<double>(P.FDamageLength); }},
      {kDamagePenetrationRule, [](const TPrefs& P) { return static_cast<double>(P.FDamagePenetration); }},
      {kDamageHeightRule, [](const TPrefs& P) { return static_cast<double>(P.FDamageHeight); }},
  };
  return fields;
}

TNavoDamageStabilityPreferences::TNavoDamageStabilityPreferences(TNavoDamageStability* Owner) : FOwner(Owner) {
  Clear();
}

TNavoDamageStabilityPreferences::~TNavoDamageStabilityPreferences() = default;

// Sets the fields directly and not through the setters, so building or loading preferences does
// not mark the file as changed.
void TNavoDamageStabilityPreferences::Clear() {
  FStabilityCriteria.reset();
  FIntermediateCriteria.reset();
  FShowDetailedCriteriaData = false;
  FBulkheads.clear();
  FAngles = kDefaultAngles;
  FDamagePermeabilities = kDefaultPermeabilities;
  FUseSymmetricDamages = false;
  FUseBulkheadForDamageLength = false;
  FDamageLength = FDamagePenetration = FDamageHeight = 1000;
  FNeedsRegenerate = false;
  FPenetrateBulkheads = false;
  FNoDamagedZones = 1;
}

// Preferences without an owner, or whose owner has none itself, have no file to mark.
void TNavoDamageStabilityPreferences::Changed() {
  if (FOwner != nullptr && FOwner->Owner() != nullptr) FOwner->Owner()->LoadingHost().SetFileChanged(true);
}

// Takes ownership of Section and destroys the one held before; null removes the criteria. The new
// section is tied to the owner's model, and the file counts as changed even if the content is the
// same.
void TNavoDamageStabilityPreferences::SetCriteria(std::unique_ptr<TNavoCriterionSection> Section) {
  FStabilityCriteria = std::move(Section);
  if (FStabilityCriteria && FOwner != nullptr && FOwner->Owner() != nullptr)
    FStabilityCriteria->SetNavoship(&FOwner->Owner()->ModelOwner());
  Changed();
}

void TNavoDamageStabilityPreferences::SetIntermediateCriteria(std::unique_ptr<TNavoCriterionSection> Section) {
  FIntermediateCriteria = std::move(Section);
  if (FIntermediateCriteria && FOwner != nullptr && FOwner->Owner() != nullptr)
    FIntermediateCriteria->SetNavoship(&FOwner->Owner()->ModelOwner());
  Changed();
}

void TNavoDamageStabilityPreferences::SetBulkheads(const TFloatArray& Value) {
  // All values are checked before any is stored, so a refused one leaves the old list as it was.
  for (float v : Value) RefuseUnlessAccepted(kBulkheadPositionRule, v);
  TFloatArray sorted = Value;
  // Sorting comes first because unique compares neighbours: 20, 10, 10.000005 becomes 10,
  // 10.000005, 20 and then 10, 20. The stored list is thus ascending, and giving the same
  // positions in another order is no change.
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end(), [](float A, float B) { return std::fabs(A - B) <= 1e-5f; }),
               sorted.end());
  if (sorted == FBulkheads) return;
  FBulkheads = sorted;
  Changed();
}

void TNavoDamageStabilityPreferences::SetAngles(const TFloatArray& Value) {
  for (float v : Value) RefuseUnlessAccepted(kDamageHeelingAngleRule, v);
  if (Value == FAngles) return;
  FAngles = Value;
  Changed();
}

void TNavoDamageStabilityPreferences::SetShowDetailedCriteriaData(bool Value) {
  if (Value == FShowDetailedCriteriaData) return;
  FShowDetailedCriteriaData = Value;
  Changed();
}

void TNavoDamageStabilityPreferences::SetCalcIntermediateStages(bool Value) {
  if (Value == FCalcIntermediateStages) return;
  FCalcIntermediateStages = Value;
  Changed();
}

TNavoDamagePermeability TNavoDamageStabilityPreferences::GetDamagePermeability(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfPermeabilities()) return {};
  return FDamagePermeabilities[static_cast<size_t>(Index)];
}

void TNavoDamageStabilityPreferences::SetDamagePermeability(int32_t Index, const TNavoDamagePermeability& Value) {
  if (Index < 0 || Index >= NumberOfPermeabilities()) return;
  RefuseUnlessAccepted(kDamagePermeabilityRule, Value.Permeability);
  const TNavoDamagePermeability record = Value;
  TNavoDamagePermeability& stored = FDamagePermeabilities[static_cast<size_t>(Index)];
  // A difference of up to 0.00001 in the same kind of space counts as no change: from 0.95 to
  // 0.950001 nothing is stored and the file stays unmarked.
  if (stored.WeightGroup == record.WeightGroup && std::fabs(stored.Permeability - record.Permeability) <= 1e-5f) return;
  stored = record;
  Changed();
}

void TNavoDamageStabilityPreferences::SetUseBulkheadForDamageLength(bool Value) {
  if (Value == FUseBulkheadForDamageLength) return;
  FUseBulkheadForDamageLength = Value;
  Changed();
}

void TNavoDamageStabilityPreferences::SetUseSymmetricDamages(bool Value) {
  if (Value == FUseSymmetricDamages) return;
  FUseSymmetricDamages = Value;
  Changed();
}

void TNavoDamageStabilityPreferences::SetNumberOfDamagedZones(int32_t Value) {
  // At least one zone is kept, so 0 or -3 becomes 1 before the comparison.
  Value = std::max(Value, 1);
  if (Value == FNoDamagedZones) return;
  FNoDamagedZones = Value;
  Changed();
  // Zones matter only when damage lengths follow the bulkheads.
  FNeedsRegenerate = FUseBulkheadForDamageLength;
}

void TNavoDamageStabilityPreferences::SetExtent(float& Field, float Value, const TNavoValueRule& Rule) {
  // The sign is dropped before the rule is applied, so -12.5 is checked and stored as 12.5, and
  // setting it again changes nothing.
  Value = std::fabs(Value);
  RefuseUnlessAccepted(Rule, Value);
  if (Value == Field) return;
  Field = Value;
  Changed();
  FNeedsRegenerate = true;
}

void TNavoDamageStabilityPreferences::SetDamageLength(float Value) {
  SetExtent(FDamageLength, Value, kDamageLengthRule);
}
void TNavoDamageStabilityPreferences::SetDamagePenetration(float Value) {
  SetExtent(FDamagePenetration, Value, kDamagePenetrationRule);
}
void TNavoDamageStabilityPreferences::SetDamageHeight(float Value) {
  SetExtent(FDamageHeight, Value, kDamageHeightRule);
}

void TNavoDamageStabilityPreferences::SetPenetrateBulkheads(bool Value) {
  if (Value == FPenetrateBulkheads) return;
  FPenetrateBulkheads = Value;
  Changed();
}

// The order of the calls is the file layout for both saving and loading, so moving a field here
// breaks the reading of existing files. A new field belongs behind a Since with its own version.
void TNavoDamageStabilityPreferences::Transfer(TNavoFieldTransfer& t) {
  const auto version = static_cast<TNavoFileVersion>(t.Version());
  const auto section = [&](std::unique_ptr<TNavoCriterionSection>& Section) {
    t.Custom([&](TNavoFileBuffer& Destination) { SaveSection(Destination, Section.get(), version); },
             [&](TNavoFileBuffer& Source) { Section = LoadSection(Source); });
  };
  // Each number read that breaks its rule refuses the file, as the setter refuses it.
  const auto refuse = [&](const TNavoValueRule& Rule, float Value) {
    // Checked on loading only; saving writes the numbers without this check.
    if (t.Loading()) RefuseUnlessAccepted<TNavoModelReadError>(Rule, Value);
  };
  section(FStabilityCriteria);
  // The blocks are nested, so an inner one is reached only through those around it: the
  // permeabilities need the fv368, fv372 and fv382 blocks, symmetric damages fv401 as well.
  t.Since(fv368, [&] {
    t.Numbers(FBulkheads, fkPlaceX, kBulkheadPositionRule);
    for (float v : FBulkheads) refuse(kBulkheadPositionRule, v);
    t.Since(fv372, [&] {
      t.Field(FCalcIntermediateStages);
      section(FIntermediateCriteria);
      t.Since(fv382, [&] {
        t.Field(FShowDetailedCriteriaData);
        TransferPermeabilities(t);
        t.Since(fv401, FUseSymmetricDamages);
      });
    });
  });
  t.Field(FNeedsRegenerate);
  t.Numbers(FAngles, fkAngle, kDamageHeelingAngleRule);
  for (float v : FAngles) refuse(kDamageHeelingAngleRule, v);
  // The extents of a damage: its length along the ship, its penetration across and its
  // height.
  for (const auto& [field, kind, rule] : {std::tuple{&FDamageLength, fkLengthX, &kDamageLengthRule},
                                          std::tuple{&FDamagePenetration, fkLengthY, &kDamagePenetrationRule},
                                          std::tuple{&FDamageHeight, fkLengthZ, &kDamageHeightRule}}) {
    t.Number(*field, kind, *rule);
    refuse(*rule, *field);
  }
  t.Field(FPenetrateBulkheads);
  t.Since(fv378, FUseBulkheadForDamageLength);
  // Zero or a negative count becomes 1, the same floor the setter keeps.
  t.Since(fv405, [&] { t.Field(FNoDamagedZones, [](int32_t& N) { N = std::max(N, 1); }); });
}

// Int32 n, then each kind of space with its permeability. A stored value replaces the
// default of its kind; kinds without one are ignored.
void TNavoDamageStabilityPreferences::TransferPermeabilities(TNavoFieldTransfer& t) {
  if (!t.Loading()) {
    auto n = static_cast<int32_t>(FDamagePermeabilities.size());
    t.Field(n);
    for (TNavoDamagePermeability& p : FDamagePermeabilities) {
      t.Field(p.WeightGroup);
      t.Number(p.Permeability, fkRatio, kDamagePermeabilityRule);
    }
    return;
  }
  const int32_t n = LoadCount(t.Buffer(), 8);
  // A buffer error ends the loop, so a short file does not run on to the stored count.
  for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) {
    TNavoDamagePermeability stored;
    t.Field(stored.WeightGroup);
    t.Number(stored.Permeability, fkRatio, kDamagePermeabilityRule);
    // A share beyond none or all refuses the file, as the setter refuses it.
    RefuseUnlessAccepted<TNavoModelReadError>(kDamagePermeabilityRule, stored.Permeability);
    // Just the permeability is taken over: a stored 0.6 for pdVoid replaces 0.95 and the record
    // keeps its place. A kind that occurs twice in the file ends with its last value.
    for (TNavoDamagePermeability& record : FDamagePermeabilities)
      if (record.WeightGroup == stored.WeightGroup) {
        record.Permeability = stored.Permeability;
        break;
      }
  }
}

void TNavoDamageStabilityPreferences::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const {
  TNavoFieldTransfer t(Destination, trSave, Version);
  // The cast is needed because Transfer serves both directions and so cannot be const.
  const_cast<TNavoDamageStabilityPreferences*>(this)->Transfer(t);
}

void TNavoDamageStabilityPreferences::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version) {
  // Clear brings back the default permeabilities that the stored ones are matched against, so
  // those of an earlier load do not linger.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Version);
  Transfer(t);
  // Transfer fills the sections without their setters, so they are tied to the model here, and the
  // load does not mark the file as changed.
  for (TNavoCriterionSection* s : {FStabilityCriteria.get(), FIntermediateCriteria.get()})
    if (s != nullptr && FOwner != nullptr && FOwner->Owner() != nullptr) s->SetNavoship(&FOwner->Owner()->ModelOwner());
}

}  // namespace navo

// The settings of the deterministic damage stability: the criterion sections of the final
// and intermediate stages of flooding, the watertight bulkheads, the heel angles of the
// curve, the damage permeability per kind of space, and the extents and options of the
// generated damages. Setters that change a value mark the model changed; those that make
// the generated cases obsolete also raise the regeneration flag.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "model/project_settings_rules.h"
#include "model/settings_lists.h"
#include "model/weight_group.h"
#include "platform/value_types.h"
#include "tanks/tank_value_rules.h"

namespace navo {

class TNavoCriterionSection;
class TNavoDamageStability;

// The rules of the settings' numbers, as the model file's reader keeps them. The
// bulkhead positions keep kBulkheadPositionRule (model/settings_lists.h).
inline constexpr TNavoValueRule kDamageHeelingAngleRule = AngleRule(3010 /* damage heeling angle */);
// A damage permeability is one rule, whether a tank holds it or the settings do for a
// kind of space.
inline constexpr const TNavoValueRule& kDamagePermeabilityRule = kTankDamagePermeabilityRule;
inline constexpr TNavoValueRule kDamageLengthRule = LengthRule(3012 /* damage length */);
inline constexpr TNavoValueRule kDamagePenetrationRule = LengthRule(3013 /* damage penetration */);
inline constexpr TNavoValueRule kDamageHeightRule = LengthRule(3014 /* damage height */);

struct TNavoDamagePermeability {
  int32_t WeightGroup = pdVoid;  // TNavoWeightGroupType
  float Permeability = 0.95f;
};

class TNavoDamageStabilityPreferences {
 public:
  explicit TNavoDamageStabilityPreferences(TNavoDamageStability* Owner);
  ~TNavoDamageStabilityPreferences();
  TNavoDamageStabilityPreferences(const TNavoDamageStabilityPreferences&) = delete;
  TNavoDamageStabilityPreferences& operator=(const TNavoDamageStabilityPreferences&) = delete;

  TNavoDamageStability* Owner() const { return FOwner; }
  void Clear();

  // The settings' checked numbers, each list one field (its first number that breaks the
  // rule): the reader refuses a record that breaks one, the setters refuse such a value.
  static const std::vector<TNavoCheckedField<TNavoDamageStabilityPreferences>>& CheckedFields();

  TNavoCriterionSection* Criteria() const { return FStabilityCriteria.get(); }
  TNavoCriterionSection* IntermediateCriteria() const { return FIntermediateCriteria.get(); }
  // The section chosen in the criteria editor, bound to the model; marks it changed.
  void SetCriteria(std::unique_ptr<TNavoCriterionSection> Section);
  void SetIntermediateCriteria(std::unique_ptr<TNavoCriterionSection> Section);

  int32_t NumberOfBulkheads() const { return static_cast<int32_t>(FBulkheads.size()); }
  const TFloatArray& Bulkheads() const { return FBulkheads; }
  // Kept ascending, each once. A position that breaks its rule refuses the list
  // (TNavoRefusedValueError), the settings unchanged.
  void SetBulkheads(const TFloatArray& Value);
  const TFloatArray& Angles() const { return FAngles; }
  // An angle that is no number refuses the list (TNavoRefusedValueError).
  void SetAngles(const TFloatArray& Value);
  bool ShowDetailedCriteriaData() const { return FShowDetailedCriteriaData; }
  void SetShowDetailedCriteriaData(bool Value);
  bool CalcIntermediateStages() const { return FCalcIntermediateStages; }
  void SetCalcIntermediateStages(bool Value);

  int32_t NumberOfPermeabilities() const { return static_cast<int32_t>(FDamagePermeabilities.size()); }
  TNavoDamagePermeability GetDamagePermeability(int32_t Index) const;
  // A permeability outside 0 .. 1 is refused (TNavoRefusedValueError), nothing changed.
  void SetDamagePermeability(int32_t Index, const TNavoDamagePermeability& Value);

  bool UseBulkheadForDamageLength() const { return FUseBulkheadForDamageLength; }
  void SetUseBulkheadForDamageLength(bool Value);
  bool UseSymmetricDamages() const { return FUseSymmetricDamages; }
  void SetUseSymmetricDamages(bool Value);
  int32_t NumberOfDamagedZones() const { return FNoDamagedZones; }
  void SetNumberOfDamagedZones(int32_t Value);
  float DamageLength() const { return FDamageLength; }
  float DamagePenetration() const { return FDamagePenetration; }
  float DamageHeight() const { return FDamageHeight; }
  // The absolute value; one that breaks its rule is refused (TNavoRefusedValueError),
  // nothing changed.
  void SetDamageLength(float Value);
  void SetDamagePenetration(float Value);
  void SetDamageHeight(float Value);
  bool PenetrateBulkheads() const { return FPenetrateBulkheads; }
  void SetPenetrateBulkheads(bool Value);
  bool NeedsRegenerate() const { return FNeedsRegenerate; }
  void SetNeedsRegenerate(bool Value) { FNeedsRegenerate = Value; }

  // Read after a Clear; Version is the model's.
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version);
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const;
  // The record's fields, each number saying what it is: the bulkheads are places along
  // the ship, the damage's extents lengths along each axis.
  void Transfer(TNavoFieldTransfer& t);

 private:
  void TransferPermeabilities(TNavoFieldTransfer& t);
  void Changed();
  void SetExtent(float& Field, float Value, const TNavoValueRule& Rule);

  TNavoDamageStability* FOwner;
  std::unique_ptr<TNavoCriterionSection> FStabilityCriteria, FIntermediateCriteria;
  TFloatArray FBulkheads;
  bool FShowDetailedCriteriaData = false;
  TFloatArray FAngles;
  bool FCalcIntermediateStages = false;
  std::vector<TNavoDamagePermeability> FDamagePermeabilities;
  bool FUseBulkheadForDamageLength = false;
  bool FUseSymmetricDamages = false;
  int32_t FNoDamagedZones = 1;
  float FDamageLength = 1000, FDamagePenetration = 1000, FDamageHeight = 1000;
  bool FNeedsRegenerate = false;
  bool FPenetrateBulkheads = false;
};

}  // namespace navo

#include "damage/probabilistic/default_permeability.h"

#include <array>

#include "damage/probabilistic/prob_damage_stability.h"
#include "model/weight_group.h"

namespace navo {

namespace {

// The permeabilities of SOLAS chapter II-1 part B-1 by kind of space. Per weight-group
// type: the old rules' value (all drafts), then the light-service, partial and summer
// values of the 2009 rules, which let cargo spaces fill less the deeper they are loaded.
constexpr std::array<std::array<float, 4>, 11> kPermeabilities = {{
    {0.6f, 0.6f, 0.6f, 0.6f},      // stores
    {0.95f, 0.95f, 0.95f, 0.95f},  // accommodation
    {0.85f, 0.85f, 0.85f, 0.85f},  // machinery
    {0.95f, 0.95f, 0.95f, 0.95f},  // void
    {0.95f, 0.95f, 0.95f, 0.95f},  // liquids
    {0.7f, 0.95f, 0.8f, 0.7f},     // dry cargo
    {0.7f, 0.95f, 0.8f, 0.7f},     // container spaces
    {0.7f, 0.95f, 0.9f, 0.9f},     // ro-ro spaces
    {0.95f, 0.95f, 0.8f, 0.7f},    // cargo liquids
    {0.0f, 0.0f, 0.0f, 0.0f},      // user defined: the group's own value
    {0.95f, 0.95f, 0.95f, 0.95f},  // water ballast
}};

}  // namespace

float DefaultPermeability(TNavoProbDamCalculationType Calculation, TNavoProbDamDraftType Draft, int32_t GroupType) {
  if (GroupType < 0 || GroupType >= static_cast<int32_t>(kPermeabilities.size())) return 0.0f;
  const auto& row = kPermeabilities[static_cast<size_t>(GroupType)];
  if (Calculation == fcOldRules) return row[0];
  if (Calculation != fcSOLAS2009 || Draft < fdLightService || Draft > fdSummer) return 0.0f;
  return row[static_cast<size_t>(Draft) + 1];
}

float DamagePermeability(const TNavoProbDamageStability& Stability, TNavoProbDamDraftType Draft,
                         const TNavoWeightGroup* Group) {
  if (Group == nullptr) return 0.0f;
  if (Group->WeightGroupType() == pdUser) return Group->UserDefinedPermeability();
  return DefaultPermeability(Stability.Preferences().CalculationType, Draft, Group->WeightGroupType());
}

}  // namespace navo

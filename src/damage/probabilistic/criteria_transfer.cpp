// The drafts and GM values of the probabilistic calculation as the limit of a damaged-GM
// criterion of the project.
#include <algorithm>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"

namespace navo {

TNavoProbDamageStability::TNavoCriteriaTransfer TNavoProbDamageStability::SendResultsToCriteria() {
  // Nothing is touched until a target is certain. An empty criteria list, a first entry of another
  // type or an entry without a section all end as ctNoTarget; criteria sets after the first are
  // not looked at.
  if (FOwner == nullptr) return ctNoTarget;
  TNavoModelOwner& model = FOwner->ModelOwner();
  TNavoProjectSettings& project = model.ProjectSettings();
  auto* stored = project.CriteriaCount() > 0 ? dynamic_cast<TNavoModelCriterionSection*>(project.Criteria(0)) : nullptr;
  TNavoCriterionSection* section = stored != nullptr ? stored->Section() : nullptr;
  if (section == nullptr) return ctNoTarget;
  if (FVesselType == fvDredger &&
      std::none_of(FPreferences.HopperDensities.begin(), FPreferences.HopperDensities.end(),
                   [](const TNavoDamStabHopperRecord& r) { return r.Calculate; }))
    return ctNoDensity;
  // The pairs first: a transfer that cannot be made leaves the criteria as they were.
  const std::vector<std::pair<float, float>> pairs = CriteriaPairs();
  if (pairs.size() < 2) return ctTooFewPairs;
  // The first damaged-GM criterion in the section is taken and the loop stops there, so any
  // further one keeps its values.
  TNavoValueOfGMDamaged* criterion = nullptr;
  for (int32_t i = 0; i < section->Count() && criterion == nullptr; ++i)
    criterion = dynamic_cast<TNavoValueOfGMDamaged*>(section->Items(i));
  if (criterion == nullptr) {
    // Only adding a criterion opens the section: it becomes editable and unlocked under a fresh
    // identifier. An existing criterion is overwritten without this step.
    if (!section->Editable()) {
      section->SetEditable(true);
      section->SetLocked(false);
      section->SetIdentifier(UniqueIDString());
    }
    auto made = std::make_unique<TNavoValueOfGMDamaged>(section->Owner());
    made->SetNavoship(&model);
    made->SetDescription(GetUserString(862));
    // The section takes ownership here, so the code goes on with the pointer Add returns.
    criterion = static_cast<TNavoValueOfGMDamaged*>(section->Add(std::move(made)));
  }
  TNavoDamagedTrimArray entry;
  for (const auto& [draft, gm] : pairs) entry.Data.push_back({draft, gm});
  // Earlier entries are dropped first, so the criterion ends with one trim entry holding just
  // these pairs, sorted after they are in.
  criterion->ClearEntries();
  criterion->AddEntry(entry);
  criterion->SortData();
  model.SetFileChanged(true);
  return ctUpdated;
}

}  // namespace navo

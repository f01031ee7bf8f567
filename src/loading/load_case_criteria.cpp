/*
 * Picks the stability criterion sets a load case is judged against. The project's stored sets are
 * narrowed to those that can be evaluated, and the rest drop out as null. The case's default set
 * comes first, then the sets its container and grain items call for, then the additional set when
 * the case uses it. Without project settings the list stays empty.
 */
#include <algorithm>
#include <cmath>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/loading_host.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "stability/model_criterion_section.h"

namespace navo {

TNavoCriterionSection* EvaluableCriteria(TNavoStoredCriterionSection* Stored) {
  // A set kept as its description alone (no criteria in the program) cannot be judged.
  const auto* model = dynamic_cast<TNavoModelCriterionSection*>(Stored);
  return model != nullptr ? model->Section() : nullptr;
}

TNavoCriterionSection* TNavoLoadCase::DefaultCriteria() const {
  const TNavoProjectSettings* settings = Host().ProjectSettings();
  // None stored means the project's first set, whichever that is now.
  const int32_t index = FDefaultCriteria >= 0 ? FDefaultCriteria : 0;
  // An index left over from a longer list of sets gives no default: index 3 with three sets stored
  // returns null.
  if (settings == nullptr || index >= settings->CriteriaCount()) return nullptr;
  return EvaluableCriteria(settings->Criteria(index));
}

std::vector<TNavoCriterionSection*> TNavoLoadCase::Criteria() const {
  std::vector<TNavoCriterionSection*> list;
  const auto addOnce = [&list](TNavoCriterionSection* Section) {
    // Sets are compared by address, so ten grain items still add the grain set once.
    if (Section != nullptr && std::find(list.begin(), list.end(), Section) == list.end()) list.push_back(Section);
  };
  addOnce(DefaultCriteria());
  const TNavoProjectSettings* settings = Host().ProjectSettings();
  if (settings == nullptr) return list;
  for (const auto& item : FItems) {
    // Written as a negated comparison so that a weight that is not a number is skipped along with
    // a near-zero one.
    if (!(std::fabs(item->Weight()) > 0.0001f)) continue;
    if (item->LoadItemType() == ltFixed) {
      const TNavoWeightGroup* group = item->WeightGroup();
      if (group != nullptr && group->FWeightGroupCargoType == wtContainers)
        addOnce(EvaluableCriteria(settings->FContainerCriteria.get()));
    } else if (item->LoadItemType() == ltGrain) {
      addOnce(EvaluableCriteria(settings->FGrainCriteria.get()));
    }
  }
  if (FUseAdditionalCriteria)
    if (TNavoCriterionSection* added = EvaluableCriteria(settings->FAdditionalCriteria.get())) list.push_back(added);
  return list;
}

}  // namespace navo

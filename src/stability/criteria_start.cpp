#include "stability/criteria_start.h"

#include "stability/criteria_list.h"
#include "stability/model_criterion_section.h"

namespace navo {

void StartStabilityCriteria() {
  SetCriterionSectionMaker(TNavoModelCriterionSection::New);
  SetCriteriaFileLoader([](const std::string& FileName) -> std::string {
    try {
      GlobalCriteriaList().LoadFromFile(FileName);
    } catch (const TNavoCriteriaFileError& e) {
      return e.what();
    }
    return {};
  });
  // The built-in library first; the user's own file, when the model reads it, replaces it.
  GlobalCriteriaList().CreateAllCriteria();
}

}  // namespace navo

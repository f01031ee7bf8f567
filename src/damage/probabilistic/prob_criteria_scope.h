// The temporary damaged-stability section a report judges its cases with.
#pragma once

#include <memory>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_reports.h"
#include "model/model_owner.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"

namespace navo {

// Installs the built-in damage section for cargo vessels bound to the model, or (with
// Replace false) only when none is held; puts back the one held before when it ends.
class TNavoProbDamageReports::TCriteriaScope {
 public:
  TCriteriaScope(TNavoProbDamageReports& Reports, bool Replace) : FReports(Reports) {
    if (!Replace && Reports.FCriteria != nullptr) return;
    FInstalled = true;
    FPrevious = std::move(Reports.FCriteria);
    Reports.FCriteria = CreateSolasHarmonizedCargoSection(nullptr);
    Reports.FCriteria->SetNavoship(&Reports.FProb.Owner()->ModelOwner());
  }
  ~TCriteriaScope() {
    if (FInstalled) FReports.FCriteria = std::move(FPrevious);
  }
  TCriteriaScope(const TCriteriaScope&) = delete;
  TCriteriaScope& operator=(const TCriteriaScope&) = delete;

 private:
  TNavoProbDamageReports& FReports;
  std::unique_ptr<TNavoCriterionSection> FPrevious;
  bool FInstalled = false;
};

}  // namespace navo

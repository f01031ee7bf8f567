#include "dialogs/analysis/analysis_windows.h"

#include "dialogs/analysis/criterion_table_dialogs.h"
#include "dialogs/analysis/stability_criteria_dialog.h"

namespace navo {

void InstallAnalysisWindows() {
  InstallStabilityCriteriaDialog();
  InstallCriterionTableDialogs();
}

}  // namespace navo

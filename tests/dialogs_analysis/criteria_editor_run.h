// Runs the criteria editor on a list for a test: the steps once it is shown, then the
// dialog closed with nothing left to ask.
#pragma once

#include <QTimer>

#include <functional>
#include <memory>

#include "dialogs/analysis/stability_criteria_dialog.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"

namespace navo::test {

inline void RunCriteriaEditor(TNavoCriteriaList& List, const std::function<void(TNavoStabilityCriteriaDialog&)>& Steps) {
  TNavoStabilityCriteriaDialog dialog;
  QTimer::singleShot(0, [&] {
    Steps(dialog);
    List.SetChanged(false);
    dialog.OKButton->click();
    if (dialog.isVisible()) dialog.reject();
  });
  std::unique_ptr<TNavoCriterionSection> none;
  dialog.Execute(nullptr, List, none, false);
}

}  // namespace navo::test

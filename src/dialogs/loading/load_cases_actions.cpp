// The editor's load-case commands. Commands run
// from here take no undo step of their own: the editor's step covers them.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

#include "commands/analysis/analysis_commands.h"
#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/calculation_runner.h"
#include "controls/string_grid.h"
#include "dialogs/loading/arrangement_3d_dialog.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/lightship_dialog.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/weight_item_dialog.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/crane.h"
#include "loading/crane_arrangement.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/unused_items.h"
#include "model/ship_units.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

void TNavoLoadCasesDialog::BindAction(const char* Name, std::function<void()> Handler) {
  connect(Action(Name), &QAction::triggered, this, GuardedHandler([this, Handler] {
            if (FNavoship != nullptr && !FRunner->Running()) Handler();
          }));
}

void TNavoLoadCasesDialog::BindActions() {
  BindCaseListActions();
  BindCaseLockActions();
  BindCaseEditActions();
  BindModelListActions();
  BindSolveActions();
  BindCaseControls();
}

// Cases made, removed, copied, ordered, exported and imported, and the deadweight check.
void TNavoLoadCasesDialog::BindCaseListActions() {
  BindAction("NewLoadcase", [this] {
    TNavoLoadCase* lc = FNavoship->LoadCases().NewLoadCase();
    FNavoship->SetFileChanged(true);
    UpdateLoadCases();
    SetActiveLoadcase(lc);
  });
  BindAction("DeleteLoadCase", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    if (FClipboardObject != nullptr && FClipboardObject->Owner() == lc) FClipboardObject = nullptr;
    LoadcaseBox->setCurrentIndex(-1);
    FRows.clear();
    FNavoship->LoadCases().DeleteLoadCase(lc);
    FNavoship->SetFileChanged(true);
    UpdateLoadCases();
    UpdateMenu();
  });
  BindAction("CopyLoadCase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) {
      TNavoLoadCase* copy = lc->Copy();
      UpdateLoadCases();
      SetActiveLoadcase(copy);
    }
  });
  BindAction("OrderLoadCases", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    TNavoEdit::OfShip(*FNavoship).Loading().LoadCases_Order();
    UpdateLoadCases();
    SetActiveLoadcase(lc);
  });
  BindAction("ExportLoadCase", [this] {
    TNavoEdit::OfShip(*FNavoship).Loading().ExportLoadCases(true);
    UpdateMenu();
  });
  BindAction("ImportLoadCase", [this] {
    if (!TNavoEdit::OfShip(*FNavoship).Loading().ImportLoadCases()) return;
    UpdateLoadCases();
    UpdateMenu();
  });
  BindAction("DeadweightCheck", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    // Cancelled, the check puts the model back from its snapshot, which replaces every
    // case and item: the editor lets go of what it held and shows the case found again.
    if (!TNavoEdit::OfShip(*FNavoship).Analysis().Hydrostatics_DeadweightCheck(lc)) {
      FClipboardObject = nullptr;
      FRows.clear();
      FCraneRows.clear();
      UpdateLoadCases();
    }
    SetActiveLoadcase(lc);
  });
}

void TNavoLoadCasesDialog::BindCaseLockActions() {
  BindAction("DefaultLoadCase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) lc->SetDefault(!lc->Default());
    UpdateMenu();
  });
  BindAction("LockLoadcase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) lc->SetLocked(!lc->Locked());
    Grid->viewport()->update();
    CraneGrid->viewport()->update();
    UpdateActiveLoadcase();
    UpdateMenu();
  });
  for (const bool lock : {true, false})
    BindAction(lock ? "LockAll" : "UnlockAll", [this, lock] {
      TNavoLoadCaseList& list = FNavoship->LoadCases();
      for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i) list.GetLoadCase(i)->SetLocked(lock);
      UpdateActiveLoadcase();
      UpdateMenu();
    });
}

// The active case's settings, arrangement, groups and tanks.
void TNavoLoadCasesDialog::BindCaseEditActions() {
  BindAction("EditSettings", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase(); lc != nullptr && lc->EditSettings()) {
      FNavoship->SetFileChanged(true);
      FillRows();
    }
  });
  BindAction("GeneralArrangement", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    {
      // The case is solved once, when the arrangement is done, not after every drag.
      TNavoLoadCaseList& list = FNavoship->LoadCases();
      struct THeld {
        TNavoLoadCaseList& List;
        std::function<void(TNavoLoadCase*, bool)> Solve;
        ~THeld() { List.OnSolveLoadcase = std::move(Solve); }
      } held{list, std::move(list.OnSolveLoadcase)};
      list.OnSolveLoadcase = nullptr;
      // The editor's snapshot covers what the arrangement changes.
      TNavo3DArrangementDialog dialog(this);
      dialog.Execute(*FNavoship, *lc, false);
    }
    TNavo2DGeneralCargoArrangement& arrangement = FNavoship->Loading().FGeneralCargoArrangement;
    arrangement.SetActiveObject(nullptr);
    arrangement.SetActiveLoadCase(nullptr);
    arrangement.UpdateLoadCase(lc);
    lc->SetSolved(false);
    FillRows();
    UpdateMenu();
  });
  BindAction("EditWeightGroups", [this] {
    if (TNavoEdit::OfShip(*FNavoship).Loading().WeightGroups_Edit()) FillRows();
  });
  BindAction("AddUnusedTanks", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase(); lc != nullptr && AddUnusedTanks(*lc)) {
      FillRows();
      UpdateMenu();
      FViewport->ZoomExtents();
    }
  });
}

// The model's light ship, weight list and cranes, edited from inside the editor.
void TNavoLoadCasesDialog::BindModelListActions() {
  BindAction("EditLightShip", [this] {
    TNavoLightshipDialog dialog(this);
    dialog.Execute(*FNavoship);
    SetActiveLoadcase(ActiveLoadcase());
  });
  BindAction("EditWeightList", [this] {
    TNavoWeightItemDialog dialog(this);
    dialog.Execute(*FNavoship);
    FillRows();
    RepaintTotals();
    Refresh();
    UpdateMenu();
  });
  BindAction("ModelCranes", [this] {
    TNavoCraneDialog dialog(this);
    dialog.Execute(*FNavoship);
    Refresh();
    SetActiveLoadcase(ActiveLoadcase());
  });
}

void TNavoLoadCasesDialog::BindSolveActions() {
  for (const bool full : {true, false})
    BindAction(full ? "SolveMultipleCases" : "KelvanoidSummary", [this, full] { RunSummary(full); });
  BindAction("ShowReport", [this] { ShowActiveReport(); });
  BindAction("SolveLoadCase", [this] { SolveActive(false); });
  BindAction("SolveBendingMoment", [this] { SolveActive(true); });
  connect(Action("Abort"), &QAction::triggered, this, [this] { FRunner->Abort(); });

}

// The case chooser, its description, wind silhouette and default criteria.
void TNavoLoadCasesDialog::BindCaseControls() {
  connect(LoadcaseBox, &QComboBox::activated, this, GuardedHandler([this] {
            if (TNavoLoadCase* lc = ActiveLoadcase()) lc->SetActive(true);
            UpdateActiveLoadcase();
            UpdateMenu();
            FViewport->ZoomExtents();
          }));
  connect(Edit1, &QLineEdit::editingFinished, this, GuardedHandler([this] {
            TNavoLoadCase* lc = ActiveLoadcase();
            if (lc == nullptr || Edit1->text().toStdString() == lc->Description()) return;
            lc->SetDescription(Edit1->text().toStdString());
            LoadcaseBox->setItemText(LoadcaseBox->currentIndex(), Edit1->text());
            lc->SetActive(true);
          }));
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            TNavoLoadCase* lc = ActiveLoadcase();
            if (lc == nullptr) return;
            lc->SetWindSilhouette(Index - 1);
            UpdateMenu();
            Refresh();
          }));
  connect(ComboBox2, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            TNavoLoadCase* lc = ActiveLoadcase();
            if (lc == nullptr || lc->Locked()) return;
            lc->SetDefaultCriteria(Index);
            UpdateCriteria();
            OnSolveLoadCase(lc, true);
          }));
}

void TNavoLoadCasesDialog::RunSummary(bool Full) {
  TNavoEditorSummaryHost host(*FNavoship, this, false);
  if (SummaryDialog) host.RunDialog = SummaryDialog;
  // Each case is a step of the runner; an abort stops before the next case and keeps
  // what was solved.
  host.OnProgress = [this](int32_t, int32_t) { return FRunner->Step(); };
  TNavoLoadCase* lc = ActiveLoadcase();
  FRunner->Run(static_cast<uint32_t>(FNavoship->LoadCases().NumberOfLoadCases() + 1), [&] {
    if (Full) TNavoEdit::OfShip(*FNavoship).Loading().LoadCases_Summary(host);
    else FNavoship->LoadCases().KelvanoidSummary(host);
  });
  UpdateMenu();
  OnSolveLoadCase(lc, true);
  Refresh();
}

}  // namespace navo

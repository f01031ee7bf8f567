// The editor's load-case commands and the grid of crane and A-frame items. Commands run
// from here take no undo step of their own: the editor's step covers them.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

#include "commands/edit.h"
#include "controls/calculation_runner.h"
#include "controls/string_grid.h"
#include "dialogs/loading/arrangement_3d_dialog.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/lightship_dialog.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/cell_values.h"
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
  const auto on = [this](const char* Name, std::function<void()> Handler) { BindAction(Name, std::move(Handler)); };
  on("NewLoadcase", [this] {
    TNavoLoadCase* lc = FNavoship->LoadCases().NewLoadCase();
    FNavoship->SetFileChanged(true);
    UpdateLoadCases();
    SetActiveLoadcase(lc);
  });
  on("DeleteLoadCase", [this] {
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
  on("CopyLoadCase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) {
      TNavoLoadCase* copy = lc->Copy();
      UpdateLoadCases();
      SetActiveLoadcase(copy);
    }
  });
  on("OrderLoadCases", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    TNavoEdit::Install(*FNavoship).LoadCases_Order();
    UpdateLoadCases();
    SetActiveLoadcase(lc);
  });
  on("ExportLoadCase", [this] {
    TNavoEdit::Install(*FNavoship).ExportLoadCases(true);
    UpdateMenu();
  });
  on("ImportLoadCase", [this] {
    if (!TNavoEdit::Install(*FNavoship).ImportLoadCases()) return;
    UpdateLoadCases();
    UpdateMenu();
  });
  on("DeadweightCheck", [this] {
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    // Cancelled, the check puts the model back from its snapshot, which replaces every
    // case and item: the editor lets go of what it held and shows the case found again.
    if (!TNavoEdit::Install(*FNavoship).Hydrostatics_DeadweightCheck(lc)) {
      FClipboardObject = nullptr;
      FRows.clear();
      FCraneRows.clear();
      UpdateLoadCases();
    }
    SetActiveLoadcase(lc);
  });
  on("DefaultLoadCase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) lc->SetDefault(!lc->Default());
    UpdateMenu();
  });
  on("LockLoadcase", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase()) lc->SetLocked(!lc->Locked());
    Grid->viewport()->update();
    CraneGrid->viewport()->update();
    UpdateActiveLoadcase();
    UpdateMenu();
  });
  for (const bool lock : {true, false})
    on(lock ? "LockAll" : "UnlockAll", [this, lock] {
      TNavoLoadCaseList& list = FNavoship->LoadCases();
      for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i) list.GetLoadCase(i)->SetLocked(lock);
      UpdateActiveLoadcase();
      UpdateMenu();
    });
  on("EditSettings", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase(); lc != nullptr && lc->EditSettings()) {
      FNavoship->SetFileChanged(true);
      FillRows();
    }
  });
  on("GeneralArrangement", [this] {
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
  on("EditWeightGroups", [this] {
    if (TNavoEdit::Install(*FNavoship).WeightGroups_Edit()) FillRows();
  });
  on("AddUnusedTanks", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase(); lc != nullptr && AddUnusedTanks(*lc)) {
      FillRows();
      UpdateMenu();
      FViewport->ZoomExtents();
    }
  });
  on("EditLightShip", [this] {
    TNavoLightshipDialog dialog(this);
    dialog.Execute(*FNavoship);
    SetActiveLoadcase(ActiveLoadcase());
  });
  on("EditWeightList", [this] {
    TNavoWeightItemDialog dialog(this);
    dialog.Execute(*FNavoship);
    FillRows();
    RepaintTotals();
    Refresh();
    UpdateMenu();
  });
  on("ModelCranes", [this] {
    TNavoCraneDialog dialog(this);
    dialog.Execute(*FNavoship);
    Refresh();
    SetActiveLoadcase(ActiveLoadcase());
  });
  for (const bool full : {true, false})
    on(full ? "SolveMultipleCases" : "KelvanoidSummary", [this, full] { RunSummary(full); });
  on("ShowReport", [this] { ShowActiveReport(); });
  on("SolveLoadCase", [this] { SolveActive(false); });
  on("SolveBendingMoment", [this] { SolveActive(true); });
  connect(Action("Abort"), &QAction::triggered, this, [this] { FRunner->Abort(); });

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
    if (Full) TNavoEdit::Install(*FNavoship).LoadCases_Summary(host);
    else FNavoship->LoadCases().KelvanoidSummary(host);
  });
  UpdateMenu();
  OnSolveLoadCase(lc, true);
  Refresh();
}

void TNavoLoadCasesDialog::FillCraneRows() {
  FCraneRows.clear();
  if (TNavoLoadCase* lc = ActiveLoadcase())
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (IsCraneKind(lc->GetItem(i)->LoadItemType())) FCraneRows.push_back(lc->GetItem(i));
  const TNavoLoadCaseList* list = FNavoship != nullptr ? &FNavoship->LoadCases() : nullptr;
  CraneGrid->setVisible(list != nullptr && list->NumberOfCranes() + list->NumberOfAFrames() > 0);
  CraneGrid->SetRowCount(static_cast<int32_t>(FCraneRows.size()) + 1);
  CraneGrid->viewport()->update();
}

void TNavoLoadCasesDialog::BindCraneGrid() {
  CraneGrid->SetColCount(10);
  CraneGrid->SetRowCount(1);
  CraneGrid->SetColWidthFraction(0, 0.03f);
  CraneGrid->SetColWidthFraction(1, 0.16f);
  for (int32_t c = 2; c < 10; ++c) CraneGrid->SetColWidthFraction(c, 0.07f);
  const auto itemAt = [this](int32_t Row) -> TNavoLoadCaseItem* {
    return Row >= 1 && Row <= static_cast<int32_t>(FCraneRows.size()) ? FCraneRows[static_cast<size_t>(Row - 1)]
                                                                       : nullptr;
  };
  CraneGrid->OnGetCellText = [this, itemAt](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship == nullptr) return;
    const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
    if (Row == 0) {
      static const int32_t headers[7] = {0, 298, 36, 735, 736, 737, 303};
      if (Col >= 7) Value = GetCoordinateColumnCaption(Col - 7, order);
      else if (Col > 0) Value = GetUserString(headers[Col]);
      return;
    }
    TNavoLoadCaseItem* item = itemAt(Row);
    if (item == nullptr) return;
    item->CalculateCraneProperties();
    const bool frame = item->LoadItemType() == ltAFrame;
    switch (Col) {
      case 0: Value = std::to_string(Row); break;
      case 1: Value = item->Description(); break;
      case 2: Value = report_text::Number(item->Weight(), 3); break;
      case 3: Value = report_text::Number(frame ? item->AFrameRotationAngle() : item->SlewingAngle(), 2); break;
      case 4: Value = frame ? report_text::Number(item->AFrameExtension(), 3) : report_text::Number(item->ToppingAngle(), 2); break;
      case 5:
        if (!frame) Value = report_text::Number(item->Reach(), 3);
        break;
      case 7:
      case 8:
      case 9: Value = GetCoordinateColumnText(Col - 7, item->UprightCOG(), order, false); break;
      default: break;
    }
  };
  CraneGrid->OnGetCellType = [itemAt](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                      TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles&) {
    Align = Row == 0 ? taLeftJustify : taRightJustify;
    TNavoLoadCaseItem* item = itemAt(Row);
    if (item != nullptr && Col == 1 && item->LoadItemType() == ltCrane) {
      Align = taLeftJustify;
      Color = Sender->Col() == Col && Sender->Row() == Row ? Sender->HighlightColor() : Sender->Color();
      Kind = item->Locked() ? ctDropDownGrayed : ctDropDown;
    }
  };
  CraneGrid->OnAllowEditEvent = [itemAt](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    TNavoLoadCaseItem* item = itemAt(Row);
    Allow = item != nullptr && !item->Locked() && Col >= 2 && Col <= 5 && item->NumberOfCranes() > 0;
  };
  CraneGrid->OnSetEditText = [this, itemAt](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoLoadCaseItem* item = itemAt(Row);
    float v = 0;
    if (item == nullptr || Text.empty() || !ReadLoadingValue(Text, v)) return;
    const bool frame = item->LoadItemType() == ltAFrame;
    if (Col == 2) item->SetWeight(v);
    else if (Col == 3) frame ? item->SetAFrameRotationAngle(v) : item->SetSlewingAngle(v);
    else if (Col == 4) frame ? item->SetAFrameExtension(v) : item->SetToppingAngle(v);
    else if (Col == 5) item->SetReach(v);
    CraneGrid->UpdateRow(Row);
    RepaintTotals();
    Refresh();
  };
  CraneGrid->OnBeforeShowComboBox = [this, itemAt](TNavoStringGrid*, int32_t, int32_t Row, QComboBox* Combo) {
    const QSignalBlocker block(Combo);
    Combo->clear();
    TNavoLoadCaseItem* item = itemAt(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (item == nullptr || lc == nullptr) return;
    if (item->NumberOfCranes() > 0)
      Combo->addItem(QString::fromStdString(item->GetCrane(0)->Description()),
                     QVariant::fromValue(static_cast<void*>(item->GetCrane(0))));
    for (TNavoLoadCaseItemType kind : {ltCrane, ltAFrame})
      for (void* d : AssembleUnusedItems(*lc, item->WeightGroup(), kind))
        Combo->addItem(QString::fromStdString(static_cast<TNavoLoadCraneBase*>(d)->Description()),
                       QVariant::fromValue(d));
    if (Combo->count() > 0) Combo->setCurrentIndex(0);
  };
  CraneGrid->OnClickComboBox = [this, itemAt](TNavoStringGrid*, int32_t, int32_t Row, QComboBox* Combo) {
    TNavoLoadCaseItem* item = itemAt(Row);
    if (item == nullptr || item->Locked() || Combo->currentIndex() < 0) return;
    item->AddItem(static_cast<TNavoLoadCraneBase*>(Combo->currentData().value<void*>()));
    CraneGrid->UpdateRow(Row);
    Refresh();
  };
  CraneGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) {
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked();
  };
  CraneGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoLoadCase* lc = ActiveLoadcase()) {
      // An item without a group would be given a new one when the model is read back:
      // it joins the case's cranes, else the model's crane group.
      TNavoWeightGroup* group = nullptr;
      for (int32_t i = 0; i < lc->Count() && group == nullptr; ++i)
        if (IsCraneKind(lc->GetItem(i)->LoadItemType())) group = lc->GetItem(i)->WeightGroup();
      if (group == nullptr) group = FNavoship->Loading().FCraneArrangement.GetDefaultWeightGroup();
      TNavoLoadCaseItem* item = lc->NewItem(ltCrane);
      item->SetWeightGroup(group);
      FCraneRows.insert(FCraneRows.begin() + std::clamp<int32_t>(Row - 1, 0, static_cast<int32_t>(FCraneRows.size())),
                        item);
      RepaintTotals();
    }
  };
  CraneGrid->OnAllowDeleteEvent = [this, itemAt](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked() && itemAt(Row) != nullptr;
  };
  CraneGrid->OnDeleteRow = [this, itemAt](TNavoStringGrid*, int32_t Row) {
    TNavoLoadCaseItem* item = itemAt(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (item == nullptr || lc == nullptr || item->LoadItemType() == ltLightShip) return;
    FCraneRows.erase(FCraneRows.begin() + (Row - 1));
    if (FClipboardObject == item) FClipboardObject = nullptr;
    lc->Delete(item);
    RepaintTotals();
    Refresh();
  };
}

}  // namespace navo

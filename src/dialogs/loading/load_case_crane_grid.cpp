// The editor's grid of crane and A-frame items: a drop-down of cranes, typed angles and
// reach, insertion and deletion.
#include <QComboBox>

#include <algorithm>

#include "controls/rule_checked_input.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_case_crane_rows.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "foundation/user_strings.h"
#include "loading/crane.h"
#include "loading/crane_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/unused_items.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

// Collects the active case's crane items in the case's order; grid row r shows FCraneRows[r - 1].
// The vector holds the case's own pointers, so it has to be refilled or adjusted whenever a crane
// item is added to or removed from the case.
void TNavoLoadCasesDialog::FillCraneRows() {
  FCraneRows.clear();
  if (TNavoLoadCase* lc = ActiveLoadcase())
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (IsCraneKind(lc->GetItem(i)->LoadItemType())) FCraneRows.push_back(lc->GetItem(i));
  const TNavoLoadCaseList* list = FNavoship != nullptr ? &FNavoship->LoadCases() : nullptr;
  // Visibility depends on the cranes and A-frames the model has, not on the rows of this case. A
  // case without crane items still shows the grid, so that a first row can be inserted.
  CraneGrid->setVisible(list != nullptr && list->NumberOfCranes() + list->NumberOfAFrames() > 0);
  // A crane works in a case through a row of its own: Insert adds one.
  CraneGrid->SetAllowInsert(ActiveLoadcase() != nullptr);
  CraneGrid->SetRowCount(static_cast<int32_t>(FCraneRows.size()) + 1);
  CraneGrid->viewport()->update();
}

TNavoLoadCaseItem* TNavoLoadCasesDialog::CraneItemAt(int32_t Row) const {
  // With two items, rows 1 and 2 are valid; the header and row 3 give null, which the callbacks
  // test for.
  return Row >= 1 && Row <= static_cast<int32_t>(FCraneRows.size()) ? FCraneRows[static_cast<size_t>(Row - 1)]
                                                                     : nullptr;
}

TNavoGridCell TNavoLoadCasesDialog::CraneCell(int32_t Col, int32_t Row) {
  TNavoGridCell cell;
  const auto col = ColumnAt<TLoadCaseCraneCol>(Col);
  TNavoLoadCaseItem* item = CraneItemAt(Row);
  // Without a ship there is no coordinate order to write texts with; the look below is still
  // applied.
  if (FNavoship != nullptr) {
    const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
    if (Row == 0) cell.Text = LoadCaseCraneHeader(col, order);
    else if (item != nullptr) cell.Text = LoadCaseCraneText(*item, col, Row, order);
  }
  const bool current = CraneGrid->Col() == Col && CraneGrid->Row() == Row;
  LoadCaseCraneLook(item, col, Row, current, PaletteOf(*CraneGrid), cell);
  cell.Editable = item != nullptr && LoadCaseCraneEditable(*item, col);
  return cell;
}

void TNavoLoadCasesDialog::BindCraneGrid() {
  SetGridColumns(*CraneGrid, kLoadCaseCraneColumns);
  CraneGrid->SetRowCount(1);
  CraneGrid->SetEmptyHint(GetUserString(7602));
  BindGridCells(*CraneGrid, [this](int32_t Col, int32_t Row) { return CraneCell(Col, Row); });
  CraneGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoLoadCaseItem* item = CraneItemAt(Row);
    double typed = 0;
    // Empty text, or text that is not a number, leaves the item unchanged and returns before any
    // setter is called.
    if (item == nullptr || Text.empty() || !EnteredNumber(Text, typed)) return;
    // The item's setter keeps the number's rule and says why it refuses one.
    const auto col = ColumnAt<TLoadCaseCraneCol>(Col);
    if (!StoredOrRefusalShown([&] { SetLoadCaseCraneValue(*item, col, static_cast<float>(typed)); }, typed)) return;
    CraneGrid->UpdateRow(Row);
    RepaintTotals();
    Refresh();
  };
  BindCraneGridLists();
  BindCraneGridRows();
}

void TNavoLoadCasesDialog::BindCraneGridLists() {
  CraneGrid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t, int32_t Row, QComboBox* Combo) {
    // Clearing and filling the box would send index changes as if the user had chosen something;
    // signals stay off until this callback returns.
    const QSignalBlocker block(Combo);
    Combo->clear();
    TNavoLoadCaseItem* item = CraneItemAt(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (item == nullptr || lc == nullptr) return;
    // The crane the item already has goes first and is selected at the end, so opening the list
    // shows the present choice.
    if (item->NumberOfCranes() > 0)
      Combo->addItem(QString::fromStdString(item->GetCrane(0)->Description()),
                     QVariant::fromValue(static_cast<void*>(item->GetCrane(0))));
    // Both kinds are offered whatever the item's present kind is, cranes before A-frames. Both are
    // read back as TNavoLoadCraneBase.
    for (TNavoLoadCaseItemType kind : {ltCrane, ltAFrame})
      for (void* d : AssembleUnusedItems(*lc, item->WeightGroup(), kind))
        Combo->addItem(QString::fromStdString(static_cast<TNavoLoadCraneBase*>(d)->Description()),
                       QVariant::fromValue(d));
    if (Combo->count() > 0) Combo->setCurrentIndex(0);
  };
  CraneGrid->OnClickComboBox = [this](TNavoStringGrid*, int32_t, int32_t Row, QComboBox* Combo) {
    TNavoLoadCaseItem* item = CraneItemAt(Row);
    // The index is -1 when nothing is selected, and a locked item keeps its crane.
    if (item == nullptr || item->Locked() || Combo->currentIndex() < 0) return;
    item->AddItem(static_cast<TNavoLoadCraneBase*>(Combo->currentData().value<void*>()));
    CraneGrid->UpdateRow(Row);
    Refresh();
  };
}

void TNavoLoadCasesDialog::BindCraneGridRows() {
  CraneGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) {
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked();
  };
  CraneGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoLoadCase* lc = ActiveLoadcase()) {
      // An item without a group would be given a new one when the model is read back:
      // it joins the case's cranes, else the model's crane group.
      TNavoWeightGroup* group = nullptr;
      // The search goes on past crane items that have no group and stops at the first group found.
      for (int32_t i = 0; i < lc->Count() && group == nullptr; ++i)
        if (IsCraneKind(lc->GetItem(i)->LoadItemType())) group = lc->GetItem(i)->WeightGroup();
      if (group == nullptr) group = FNavoship->Loading().FCraneArrangement.GetDefaultWeightGroup();
      TNavoLoadCaseItem* item = lc->NewItem(ltCrane);
      item->SetWeightGroup(group);
      // The row is placed where the user inserted it, without refilling from the case. With two
      // rows present, row 1 gives position 0, and row 5 is clamped from 4 to 2, the end.
      FCraneRows.insert(FCraneRows.begin() + std::clamp<int32_t>(Row - 1, 0, static_cast<int32_t>(FCraneRows.size())),
                        item);
      RepaintTotals();
    }
  };
  CraneGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked() && CraneItemAt(Row) != nullptr;
  };
  CraneGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoLoadCaseItem* item = CraneItemAt(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (item == nullptr || lc == nullptr || item->LoadItemType() == ltLightShip) return;
    // The row is taken out before the item is deleted, so that no repaint can reach the item
    // through FCraneRows. Row - 1 is in range because CraneItemAt found an item.
    FCraneRows.erase(FCraneRows.begin() + (Row - 1));
    // A later paste would otherwise read an item that has left the case.
    if (FClipboardObject == item) FClipboardObject = nullptr;
    lc->Delete(item);
    RepaintTotals();
    Refresh();
  };
}

}  // namespace navo

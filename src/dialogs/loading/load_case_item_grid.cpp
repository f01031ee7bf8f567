// The editor's item grid and totals: the active case's items under their weight groups,
// with typed values, drop-downs, insertion, deletion, collapsing and copy and paste.
#include <QComboBox>

#include <algorithm>

#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_case_item_rows.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/unused_items.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "tanks/tank.h"

namespace navo {

namespace {

using ItemCol = TLoadCaseItemCol;

// The kinds offered in the type column, in list order. An item of another kind, such as
// ltGeneralCargo, matches none of them when the list is filled.
constexpr TNavoLoadCaseItemType kOfferedTypes[] = {ltFixed,      ltTank,         ltFixedTank, ltWeightList,
                                                   ltGrain,      ltHopperOpen,   ltSolidSpoil};

}  // namespace

// Grid row 1 is FRows[0]; the header and rows past the end give null. The result points into
// FRows, so it must not be used after FRows is refilled or a row is erased.
const TNavoLoadCasesDialog::TGridRow* TNavoLoadCasesDialog::GridRow(int32_t Row) const {
  if (Row < 1 || Row > static_cast<int32_t>(FRows.size())) return nullptr;
  return &FRows[static_cast<size_t>(Row - 1)];
}

// Null also when the current row is the header or a group row.
TNavoLoadCaseItem* TNavoLoadCasesDialog::ActiveLoadItem() const {
  const TGridRow* row = GridRow(Grid->Row());
  return row != nullptr ? row->Item : nullptr;
}

// Finds the grid row of an item or of a group. Item rows carry their group too, so a group is
// matched only on a row without an item: with group A on row 2 and its items on rows 3 and 4,
// asking for A gives 2. An object that is not listed gives -1.
int32_t TNavoLoadCasesDialog::RowOf(const void* Object) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].Item == Object || (FRows[i].Item == nullptr && FRows[i].Group == Object))
      return static_cast<int32_t>(i) + 1;
  return -1;
}

// Flags are kept by the group's index. A null group, or an index past the end of FCollapsed,
// counts as expanded.
bool TNavoLoadCasesDialog::Collapsed(TNavoWeightGroup* Group) const {
  const int32_t index = Group != nullptr ? Group->WeightGroupindex() : -1;
  return index >= 0 && index < static_cast<int32_t>(FCollapsed.size()) && FCollapsed[static_cast<size_t>(index)];
}

void TNavoLoadCasesDialog::ToggleCollapsed(TNavoWeightGroup* Group) {
  const int32_t index = Group != nullptr ? Group->WeightGroupindex() : -1;
  // A group without items has nothing to fold, so its flag stays as it is.
  if (index < 0 || NumberOfItems(Group) == 0) return;
  // A group added while the editor is open starts expanded.
  if (index >= static_cast<int32_t>(FCollapsed.size())) FCollapsed.resize(static_cast<size_t>(index) + 1, false);
  FCollapsed[static_cast<size_t>(index)] = !FCollapsed[static_cast<size_t>(index)];
  FillRows();
}

// Counts from the case, not from FRows, so that a collapsed group still reports its items. Crane
// kinds are left out because they have rows in the crane grid instead.
int32_t TNavoLoadCasesDialog::NumberOfItems(TNavoWeightGroup* Group) const {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < lc->Count(); ++i) {
    TNavoLoadCaseItem* item = lc->GetItem(i);
    if (!IsCraneKind(item->LoadItemType()) && item->WeightGroup() == Group) ++count;
  }
  return count;
}

// Rebuilds all rows from the active case: the light ship first, then each listed group followed by
// its items. Suppose group A has two items and group B, collapsed, has three. The rows are light
// ship 1, A 2, its items 3 and 4, and B 5, which makes six grid rows with the header.
void TNavoLoadCasesDialog::FillRows() {
  FRows.clear();
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc != nullptr) {
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->LoadItemType() == ltLightShip) {
        // The light ship stands above the groups and gets no group in its row. The search stops at
        // the first one.
        FRows.push_back({lc->GetItem(i), nullptr});
        break;
      }
    // One pass over the items sorts them under their groups, in the case's order.
    std::vector<std::vector<TNavoLoadCaseItem*>> byGroup(static_cast<size_t>(FNavoship->NumberOfWeightGroups()));
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      if (item->LoadItemType() == ltLightShip || IsCraneKind(item->LoadItemType())) continue;
      TNavoWeightGroup* itemGroup = item->WeightGroup();
      const int32_t g = itemGroup != nullptr ? itemGroup->WeightGroupindex() : -1;
      // An item without a group, or whose index matches no group of the ship, gets no row.
      if (g >= 0 && g < static_cast<int32_t>(byGroup.size())) byGroup[static_cast<size_t>(g)].push_back(item);
    }
    for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g) {
      TNavoWeightGroup* group = FNavoship->GetWeightGroup(g);
      // Items sorted under a skipped group are not shown either.
      if (group->PartOfLightShip() || !group->IncludeInLoadcases()) continue;
      // The group's row is added even when it is empty or collapsed; without it there would be
      // nothing to click to unfold it or to insert under.
      FRows.push_back({nullptr, group});
      if (Collapsed(group)) continue;
      for (TNavoLoadCaseItem* item : byGroup[static_cast<size_t>(g)]) FRows.push_back({item, group});
    }
  }
  Grid->SetRowCount(static_cast<int32_t>(FRows.size()) + 1);
  Grid->SetFixedRows(1);
  Grid->viewport()->update();
  RepaintTotals();
}

void TNavoLoadCasesDialog::UpdateWeightGroup(TNavoWeightGroup* Group) {
  const int32_t row = RowOf(Group);
  // A group that is not listed gives -1, and there is nothing to repaint.
  if (row > 0) Grid->UpdateRow(row);
}

// The totals are worked out when their cells are drawn, so a repaint is all it takes to bring them
// up to date.
void TNavoLoadCasesDialog::RepaintTotals() { Totals->viewport()->update(); }

// Needs a ship, which ItemCell checks before calling. Value is left as it came when the row or the
// case is missing.
void TNavoLoadCasesDialog::ItemGridText(int32_t Column, int32_t Row, std::string& Value) {
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  const auto col = ColumnAt<ItemCol>(Column);
  if (Row == 0) {
    Value = LoadCaseItemHeader(col, order);
    return;
  }
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  if (row == nullptr || lc == nullptr) return;
  // The number is the one text that depends on the row's position, so it is made here and not by
  // LoadCaseItemText.
  if (row->Item != nullptr && col == ItemCol::Index) Value = std::to_string(ItemNumber(Row));
  else if (row->Item != nullptr) Value = LoadCaseItemText(*lc, *row->Item, col, order);
  else Value = WeightGroupRowText(*lc, *row->Group, col, order, NumberOfItems(row->Group) > 0, Collapsed(row->Group));
}

int32_t TNavoLoadCasesDialog::ItemNumber(int32_t Row) const {
  // Items are numbered from 1 down the rows as shown, group rows not counted.
  int32_t number = 0;
  // Counted afresh from the top for each call. With the light ship on row 1, a group on row 2 and
  // items on rows 3 and 4, row 4 is number 3.
  for (int32_t r = 1; r <= Row && r <= static_cast<int32_t>(FRows.size()); ++r)
    if (FRows[static_cast<size_t>(r - 1)].Item != nullptr) ++number;
  return number;
}

bool TNavoLoadCasesDialog::AllowItemEdit(int32_t Column, int32_t Row) {
  const TGridRow* row = GridRow(Row);
  return row != nullptr && row->Item != nullptr && LoadCaseItemEditable(*row->Item, ColumnAt<ItemCol>(Column));
}

void TNavoLoadCasesDialog::ItemGridSetText(int32_t Column, int32_t Row, const std::string& Value) {
  const TGridRow* row = GridRow(Row);
  // Empty text changes nothing, so a description cannot be cleared from the grid.
  if (row == nullptr || row->Item == nullptr || Value.empty()) return;
  TNavoLoadCaseItem& item = *row->Item;
  const auto col = ColumnAt<ItemCol>(Column);
  if (col == ItemCol::Description) {
    item.SetDescription(Value);
  } else {
    // The item says why it refuses a number.
    double typed = 0;
    bool stored = false;
    if (!EnteredNumber(Value, typed)) return;
    const auto store = [&] {
      stored = SetLoadCaseItemValue(item, col, static_cast<float>(typed), FNavoship->Preferences().FCoordinateOrder);
    };
    // Two conditions must hold before anything is redrawn: no refusal was shown, and
    // SetLoadCaseItemValue reported that it stored the number.
    if (!StoredOrRefusalShown(store, typed) || !stored) return;
  }
  // One typed value shows in three places: the item's row, its group's row and the totals. All
  // three are repainted.
  Grid->UpdateRow(Row);
  UpdateWeightGroup(item.WeightGroup());
  RepaintTotals();
  UpdateMenu();
  Refresh();
}

void TNavoLoadCasesDialog::ItemGridLook(int32_t Column, int32_t Row, TNavoGridCell& Cell) {
  const auto col = ColumnAt<ItemCol>(Column);
  // The column's rule comes first, as the look functions called below may replace it.
  Cell.Align = ColumnRule<ItemCol>(kLoadCaseItemColumns, col).Align;
  if (Row == 0) {
    LoadCaseItemHeaderLook(col, Cell);
    return;
  }
  const TGridRow* row = GridRow(Row);
  if (row == nullptr) return;
  if (row->Item == nullptr) {
    WeightGroupRowLook(col, Cell);
    return;
  }
  const bool current = Grid->Col() == Column && Grid->Row() == Row;
  LoadCaseItemLook(*row->Item, col, current, PaletteOf(*Grid), Cell);
}

TNavoGridCell TNavoLoadCasesDialog::ItemCell(int32_t Col, int32_t Row) {
  TNavoGridCell cell;
  // The text needs the ship's preferences, so without a ship the cell stays empty and read-only
  // but keeps its look.
  if (FNavoship != nullptr) ItemGridText(Col, Row, cell.Text);
  ItemGridLook(Col, Row, cell);
  cell.Editable = FNavoship != nullptr && AllowItemEdit(Col, Row);
  return cell;
}

// Fills the drop-down of a cell. Each entry carries either a pointer or an enum number as its
// data, and ItemComboChosen reads it back by the same column and kind, so the two must be changed
// together.
void TNavoLoadCasesDialog::ItemComboChoices(int32_t Column, int32_t Row, QComboBox* Combo) {
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  // Stops the box from reporting the filling below as a choice by the user.
  const QSignalBlocker block(Combo);
  Combo->clear();
  if (row == nullptr || row->Item == nullptr || lc == nullptr) return;
  TNavoLoadCaseItem& item = *row->Item;
  const TNavoLoadCaseItemType kind = item.LoadItemType();
  const auto col = ColumnAt<ItemCol>(Column);
  if (col == ItemCol::Description && IsTankKind(kind)) {
    // The tank in use is added ahead of the unused ones, so that the last line of the method
    // selects it.
    if (item.NumberOfTanks() > 0)
      Combo->addItem(QString::fromStdString(item.GetTank(0)->GetPreferredDescription()),
                     QVariant::fromValue(static_cast<void*>(item.GetTank(0))));
    // Unused tanks are asked for as ltTank whichever tank kind the item has.
    for (void* t : AssembleUnusedItems(*lc, item.WeightGroup(), ltTank))
      Combo->addItem(QString::fromStdString(static_cast<TNavoTank*>(t)->GetPreferredDescription()),
                     QVariant::fromValue(t));
  } else if (col == ItemCol::Description && kind == ltWeightList) {
    if (item.NumberOfWeights() > 0)
      Combo->addItem(QString::fromStdString(item.GetWeightItem(0)->Description()),
                     QVariant::fromValue(static_cast<void*>(item.GetWeightItem(0))));
    for (void* w : AssembleUnusedItems(*lc, item.WeightGroup(), ltWeightList))
      Combo->addItem(QString::fromStdString(static_cast<TNavoWeightItem*>(w)->Description()), QVariant::fromValue(w));
  } else if (col == ItemCol::Description && kind == ltLightShip) {
    const TNavoLoadCaseList& list = *lc->Owner();
    for (int32_t i = 0; i < list.NumberOfLightshipFilters(); ++i) {
      TNavoLightshipFilter* f = list.GetLightshipFilter(i);
      Combo->addItem(QString::fromStdString(f->Description()), QVariant::fromValue(static_cast<void*>(f)));
      // The box was emptied above and gets one entry per filter, so the filter's index is also the
      // entry's.
      if (f == item.LightshipFilter()) Combo->setCurrentIndex(i);
    }
    // Returning here keeps the selection just made; the last line of the method would put it back
    // to the first entry.
    return;
  } else if (col == ItemCol::Type) {
    for (TNavoLoadCaseItemType t : kOfferedTypes) {
      Combo->addItem(QString::fromStdString(GetLoadCaseItemTypeName(t)), static_cast<int>(t));
      // The entry just added is the last one, hence count less one. If no type matches, Qt leaves
      // the first entry selected.
      if (t == kind) Combo->setCurrentIndex(Combo->count() - 1);
    }
    return;
  } else if (col == ItemCol::FreeSurfaceMoment) {
    for (TNavoLoadCaseFSCMode m : {fmNormal, fmMax, fmMaxAlways}) {
      Combo->addItem(QString::fromStdString(GetFSCModeName(m)), static_cast<int>(m));
      if (m == item.FreeSurfaceMode()) Combo->setCurrentIndex(Combo->count() - 1);
    }
    return;
  }
  // For tanks and weights the first entry is the one in use. If the item has none, it is the first
  // unused one, which is merely shown until the user chooses it.
  if (Combo->count() > 0) Combo->setCurrentIndex(0);
}

void TNavoLoadCasesDialog::ItemChangeType(TNavoLoadCaseItem& Item, TNavoLoadCaseItemType Kind) {
  TNavoLoadCase* lc = ActiveLoadcase();
  // Read before the type changes and set again after it, so that the item stays under its group
  // whatever the new type does to it.
  TNavoWeightGroup* group = Item.WeightGroup();
  Item.SetLoadItemType(Kind);
  Item.SetWeightGroup(group);
  // A tank or weight-list item needs something to refer to, so an item without one takes the first
  // unused entry of its group. If nothing is unused, it keeps the new type and stays empty.
  if ((IsTankKind(Kind) && Item.NumberOfTanks() == 0) || (Kind == ltWeightList && Item.NumberOfWeights() == 0)) {
    const std::vector<void*> unused = AssembleUnusedItems(*lc, group, Kind == ltWeightList ? ltWeightList : ltTank);
    if (!unused.empty()) {
      if (Kind == ltWeightList) Item.AddItem(static_cast<TNavoWeightItem*>(unused.front()));
      else Item.AddItem(static_cast<TNavoTank*>(unused.front()));
      // Set once more because the chosen type has to stand after AddItem: an item switched to
      // ltFixedTank must not end up as another tank kind.
      Item.SetLoadItemType(Kind);
    }
  }
  Item.SetTankCalculated(false);
}

void TNavoLoadCasesDialog::ItemComboChosen(int32_t Column, int32_t Row, QComboBox* Combo) {
  const TGridRow* row = GridRow(Row);
  const int index = Combo->currentIndex();
  // The index is -1 when nothing is selected. An item that takes no edits keeps its value even if
  // its list could be opened.
  if (row == nullptr || row->Item == nullptr || ActiveLoadcase() == nullptr || index < 0 ||
      !LoadCaseItemTakesEdits(*row->Item))
    return;
  TNavoLoadCaseItem& item = *row->Item;
  const QVariant data = Combo->itemData(index);
  const auto col = ColumnAt<ItemCol>(Column);
  if (col == ItemCol::Description) {
    // The pointer's real type follows from the item's kind, so the casts below must match what
    // ItemComboChoices stored for that kind.
    void* chosen = data.value<void*>();
    if (item.LoadItemType() == ltLightShip) item.SetLightshipFilter(static_cast<TNavoLightshipFilter*>(chosen));
    else if (item.LoadItemType() == ltWeightList) item.AddItem(static_cast<TNavoWeightItem*>(chosen));
    else item.AddItem(static_cast<TNavoTank*>(chosen));
  } else if (col == ItemCol::Type) {
    ItemChangeType(item, static_cast<TNavoLoadCaseItemType>(data.toInt()));
  } else if (col == ItemCol::FreeSurfaceMoment) {
    item.SetFreeSurfaceMode(static_cast<TNavoLoadCaseFSCMode>(data.toInt()));
  }
  Grid->UpdateRow(Row);
  UpdateWeightGroup(item.WeightGroup());
  RepaintTotals();
  Refresh();
}

void TNavoLoadCasesDialog::ItemInsertRow(int32_t Row) {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr || lc->Locked()) return;
  // The new item joins the group of the nearest group row above; without one, the first
  // listed group, so that it is never counted without being shown.
  TNavoWeightGroup* group = nullptr;
  // Searches upwards from Row, limited to the last row. With a group on row 2 and its items on
  // rows 3 and 4, an insertion at row 4 passes both items and finds the group on row 2.
  for (int32_t r = std::min(Row, static_cast<int32_t>(FRows.size())); r >= 1 && group == nullptr; --r)
    if (GridRow(r)->Item == nullptr) group = GridRow(r)->Group;
  for (size_t r = 0; r < FRows.size() && group == nullptr; ++r)
    if (FRows[r].Item == nullptr && GroupTakesItemEdits(FRows[r].Group)) group = FRows[r].Group;
  if (group == nullptr) return;
  lc->NewItem(group);
  // The rows are rebuilt from the case, so the new item appears where the case's order puts it,
  // which need not be at Row.
  FillRows();
}

void TNavoLoadCasesDialog::ItemPaste(int32_t Row) {
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  if (row == nullptr || row->Item == nullptr || FClipboardObject == nullptr || lc == nullptr || lc->Locked()) return;
  // Only a fixed item can be pasted, and pasting an item onto itself does nothing.
  if (FClipboardObject == row->Item || FClipboardObject->LoadItemType() != ltFixed) return;
  // Both items must already share a group, so a paste leaves the target under the same group row.
  if (FClipboardObject->WeightGroup() != row->Item->WeightGroup()) return;
  row->Item->Assign(*FClipboardObject);
  // The target's values have been replaced, so the case's earlier solution no longer counts.
  row->Item->Owner()->SetSolved(false);
  Grid->UpdateRow(Row);
  UpdateWeightGroup(row->Item->WeightGroup());
  RepaintTotals();
}

void TNavoLoadCasesDialog::BindItemGrid() {
  SetGridColumns(*Grid, kLoadCaseItemColumns);
  Grid->SetRowCount(1);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) { return ItemCell(Col, Row); });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    ItemGridSetText(Col, Row, Value);
  };
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    ItemComboChoices(Col, Row, Combo);
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    ItemComboChosen(Col, Row, Combo);
  };
  BindItemGridRows();
  BindTotalsGrid();
}

void TNavoLoadCasesDialog::BindItemGridRows() {
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // Allow stays false on every path, because this callback does the insertion itself. On an open
    // group's row it creates the item and has the editor updated, and the grid adds no row of its
    // own.
    Allow = false;
    const TGridRow* row = GridRow(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr || lc->Locked() || row == nullptr || row->Item != nullptr) return;
    // In a collapsed group the new item would not be visible.
    if (Collapsed(row->Group) || !GroupTakesItemEdits(row->Group)) return;
    lc->NewItem(row->Group);
    UpdateActiveLoadcase();
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { ItemInsertRow(Row); };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TGridRow* row = GridRow(Row);
    Allow = false;
    if (row == nullptr || row->Item == nullptr) return;
    // Deleting the light ship is refused with a message; the other refusals below are silent.
    if (row->Item->LoadItemType() == ltLightShip) {
      MessageDialog(GetUserString(449), mtWarning, ButtonSet({mbOK}), 0);
      return;
    }
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked() && !row->Item->Locked() && row->Item->LoadItemType() != ltGeneralCargo;
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { ItemDeleteRow(Row); };
  Grid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    // Keeps a pointer, not a copy: a paste takes the item's values as they are at that moment.
    // Both delete handlers clear it when that item goes.
    if (const TGridRow* row = GridRow(Row); row != nullptr && row->Item != nullptr) FClipboardObject = row->Item;
  };
  Grid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) { ItemPaste(Row); };
  Grid->OnMouseUp = [this](TNavoStringGrid* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    // A click on a group's "[+]"/"[-]" folds or unfolds its items.
    int32_t col = 0, row = 0;
    if (Sender->MouseToCell(X, Y, col, row) && ColumnAt<ItemCol>(col) == ItemCol::Description) {
      const TGridRow* r = GridRow(row);
      const TRect rect = Sender->CellRect(col, row);
      // Only the first 16 pixels of the cell fold the group: with the cell's left edge at 40, X
      // from 41 to 56 counts.
      if (r != nullptr && r->Item == nullptr && X > rect.Left && X <= rect.Left + 16) ToggleCollapsed(r->Group);
    }
    ShowSuggestion();
  };
  Grid->OnKeyUp = [this](TNavoStringGrid* Sender, int, Qt::KeyboardModifiers) {
    // Keys released while a cell is being typed in bring up no suggestion.
    if (!Sender->EditorMode()) ShowSuggestion();
  };
}

void TNavoLoadCasesDialog::ItemDeleteRow(int32_t Row) {
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  if (row == nullptr || row->Item == nullptr || lc == nullptr) return;
  // Taken out first, because row points into FRows and the erase below shifts the rows under it.
  TNavoLoadCaseItem* item = row->Item;
  if (FClipboardObject == item) FClipboardObject = nullptr;
  // Erasing this one entry keeps FRows in step without a refill; Row - 1 is in range because
  // GridRow found the row.
  FRows.erase(FRows.begin() + (Row - 1));
  lc->Delete(item);
  RepaintTotals();
  Refresh();
}

void TNavoLoadCasesDialog::BindTotalsGrid() {
  SetGridColumns(*Totals, kLoadCaseTotalsColumns);
  Totals->SetRowCount(kLoadCaseTotalsRows);
  Totals->SetFixedRows(1);
  // Clears the editing flag alone and leaves the grid's other options as they were.
  Totals->SetOptions(Totals->Options() & ~goEditing);
  // One function serves both the texts and the looks. It asks for the active case on each call, so
  // switching cases needs no new binding.
  const auto cell = [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TLoadCaseTotalsCol>(Col);
    if (FNavoship != nullptr)
      cell.Text = LoadCaseTotalsText(ActiveLoadcase(), col, Row, FNavoship->Preferences().FCoordinateOrder,
                                     FNavoship->WeightDecimals());
    LoadCaseTotalsLook(col, Row, cell);
    return cell;
  };
  BindGridTexts(*Totals, cell);
  BindGridLooks(*Totals, cell);
}

}  // namespace navo

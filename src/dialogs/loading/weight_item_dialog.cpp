/*
 * Lists the weight items of one weight group at a time and edits them in the ship's load case
 * list. The group box selects the group, FillWeightList collects its items into FItems, and grid
 * row r shows FItems[r - 1]. FItems holds plain pointers to items that the load case list creates
 * and deletes, so inserting, deleting and moving a row must change both in step. Edits that can
 * alter the totals end in UpdateWeight, which sums the shown items only. Prepare must run before
 * the modal loop, since it supplies the ship and fills the box, the rows and the totals in that
 * order.
 */
#include "dialogs/loading/weight_item_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/form_translation_qt.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/weight_item_rows.h"
#include "foundation/user_strings.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoWeightItemDialog::TNavoWeightItemDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoWeightItemDialog") {
  SetCaption(GetUserString(4852));
  auto* layout = new QVBoxLayout(Panel2);
  auto* bar = Add<QToolBar>("ToolBar1", Panel2);
  ComboBox2 = Add<QComboBox>("ComboBox2", bar);
  ComboBox2->setMinimumWidth(180);
  bar->addWidget(ComboBox2);
  constexpr auto listed = TNavoActionListing::InForm;
  ImportWeightItems =
      AddFormAction(*this, bar, {"ImportWeightItems", GetUserString(2156), GetUserString(4853)}, listed);
  ExportWeightItems =
      AddFormAction(*this, bar, {"ExportWeightItems", GetUserString(3622), GetUserString(4854)}, listed);
  PrintWeightItems = AddFormAction(*this, bar, {"PrintWeightItems", GetUserString(3689), GetUserString(4855)}, listed);
  bar->addSeparator();
  AddWeightItem = AddFormAction(*this, bar, {"AddWeightItem", GetUserString(3397), GetUserString(4856)}, listed);
  layout->addWidget(bar);
  auto* totals = Add<QFrame>("Panel4", Panel2);
  auto* grid = new QGridLayout(totals);
  const int32_t captions[4] = {36, 301, 302, 303};
  for (int32_t i = 0; i < 4; ++i) {
    TotalCaptions[static_cast<size_t>(i)] = Add<QLabel>("Label" + std::to_string(i + 1), totals);
    TotalCaptions[static_cast<size_t>(i)]->setText(UserText(captions[i]));
    TotalValues[static_cast<size_t>(i)] = Add<QLabel>("Label" + std::to_string(i + 5), totals);
    TotalValues[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Captions and values alternate along one row: the third pair, i = 2, takes columns 4 and 5.
    grid->addWidget(TotalCaptions[static_cast<size_t>(i)], 0, 2 * i);
    grid->addWidget(TotalValues[static_cast<size_t>(i)], 0, 2 * i + 1);
  }
  layout->addWidget(totals);
  WeightGrid = Add<TNavoStringGrid>("WeightGrid", Panel2);
  layout->addWidget(WeightGrid, 1);
  BindGrid();
  // The activated signal comes from a choice by the user, not from setting the index in code, so
  // refilling the box does not start this handler.
  connect(ComboBox2, &QComboBox::activated, this, GuardedHandler([this] {
            UpdateMenu();
            FillWeightList();
          }));
  connect(ImportWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoEdit::OfShip(*FNavoship).Loading().ImportWeightItems();
            // The groups are refilled before the items, because the item list is filtered by the
            // group selected in the box. The refill also replaces the pointers held in FItems.
            FillWeightGroupList(ComboBox2);
            FillWeightList();
            UpdateMenu();
          }));
  connect(ExportWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoEdit::OfShip(*FNavoship).Loading().ExportWeightItems();
            UpdateMenu();
          }));
  connect(AddWeightItem, &QAction::triggered, this, GuardedHandler([this] { WeightGrid->AppendRow(); }));
  connect(PrintWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr) TNavoEdit::OfShip(*FNavoship).Loading().WeightGroup_ReportWeights();
          }));
  resize(900, 480);
}

bool TNavoWeightItemDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoWeightItemDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  // The copied item is only a pointer into a load case list, so it is not carried over from an
  // earlier showing or another ship.
  FCopyItem = nullptr;
  // Sorting comes before filling, because the rows take over the order of the load case list.
  Ship.LoadCases().SortWeightItems();
  TranslateComponent(this);
  const float widths[10] = {0.05f, 0.27f, 0.05f, 0.12f, 0.12f, 0.12f, 0.12f, 0.12f, 0.10f, 0.10f};
  for (int32_t c = 0; c < 10; ++c) WeightGrid->SetColWidthFraction(c, widths[c]);
  FillWeightGroupList(ComboBox2);
  FillWeightList();
  UpdateMenu();
  // The three coordinate captions follow the ship's coordinate order and replace the constructor's
  // texts. The first caption, at index 0, is left alone, hence c + 1.
  for (int32_t c = 0; c < 3; ++c)
    TotalCaptions[static_cast<size_t>(c + 1)]->setText(
        QString::fromStdString(GetCoordinateColumnCaption(c, Ship.Preferences().FCoordinateOrder)));
}

// The selection is kept by position, not by group. With index 4 selected and only three groups
// after the refill, the box falls back to the first; without groups it stays empty and
// SelectedGroup gives null. Each entry carries its group's pointer, so the box has to be refilled
// when groups are added or removed.
void TNavoWeightItemDialog::FillWeightGroupList(QComboBox* Box) {
  const int32_t index = Box->currentIndex();
  {
    const QSignalBlocker block(Box);
    Box->clear();
    for (int32_t g = 0; FNavoship != nullptr && g < FNavoship->NumberOfWeightGroups(); ++g) {
      TNavoWeightGroup* group = FNavoship->GetWeightGroup(g);
      Box->addItem(QString::fromStdString(group->Description()), QVariant::fromValue(static_cast<void*>(group)));
    }
    if (index >= 0 && index < Box->count()) Box->setCurrentIndex(index);
    else if (Box->count() > 0) Box->setCurrentIndex(0);
  }
}

// A non-null result also means there is a ship, as the box is filled only from one. Callers rely
// on this when they use FNavoship after checking the group.
TNavoWeightGroup* TNavoWeightItemDialog::SelectedGroup() const {
  return ComboBox2->currentIndex() < 0 ? nullptr
                                       : static_cast<TNavoWeightGroup*>(ComboBox2->currentData().value<void*>());
}

// Row 1 is the first item. The header and rows past the last item give null, which the callbacks
// use to ignore them.
TNavoWeightItem* TNavoWeightItemDialog::ItemAt(int32_t Row) const {
  return Row >= 1 && Row <= static_cast<int32_t>(FItems.size()) ? FItems[static_cast<size_t>(Row - 1)] : nullptr;
}

// The filter keeps the list's order but not its numbering: items 4, 6 and 7 of the load case list
// become rows 1, 2 and 3. Code that needs the position in the list must therefore ask the item for
// its Index. Without a selected group only the header remains.
void TNavoWeightItemDialog::FillWeightList() {
  FItems.clear();
  if (TNavoWeightGroup* group = SelectedGroup()) {
    const TNavoLoadCaseList& list = FNavoship->LoadCases();
    for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i)
      if (list.GetWeightItem(i)->WeightGroup() == group) FItems.push_back(list.GetWeightItem(i));
  }
  WeightGrid->SetRowCount(static_cast<int32_t>(FItems.size()) + 1);
  WeightGrid->viewport()->update();
  UpdateWeight();
}

// The centre is the sum of weight times coordinate divided by the total weight. Weights of 10 at X
// = 2 and 30 at X = 6 give a moment of 200 over 40, so X = 5. The sums run in double and are
// narrowed to float only for display.
void TNavoWeightItemDialog::UpdateWeight() {
  double w = 0;
  T3DCoordinate cog{};
  double moment[3] = {0, 0, 0};
  for (TNavoWeightItem* item : FItems) {
    const double weight = item->Weight();
    w += weight;
    moment[0] += weight * item->Coordinate().X;
    moment[1] += weight * item->Coordinate().Y;
    moment[2] += weight * item->Coordinate().Z;
  }
  // With a total of zero, as for an empty list, the division is skipped and the centre stays at
  // the origin.
  if (w != 0) cog = {static_cast<float>(moment[0] / w), static_cast<float>(moment[1] / w), static_cast<float>(moment[2] / w)};
  const int32_t decimals = FNavoship != nullptr ? FNavoship->WeightDecimals() : 3;
  const TNavoCoordinateOrder order = FNavoship != nullptr ? FNavoship->Preferences().FCoordinateOrder : TNavoCoordinateOrder{};
  TotalValues[0]->setText(QString::fromStdString(report_text::Number(static_cast<float>(w), decimals)));
  for (int32_t c = 0; c < 3; ++c)
    TotalValues[static_cast<size_t>(c + 1)]->setText(QString::fromStdString(GetCoordinateColumnText(c, cog, order, true)));
}

// Export and print depend on the items of the whole ship, so they stay enabled when the selected
// group is empty. Adding needs a group to put the item in.
void TNavoWeightItemDialog::UpdateMenu() {
  const bool any = FNavoship != nullptr && FNavoship->LoadCases().NumberOfWeightItems() > 0;
  ExportWeightItems->setEnabled(any);
  PrintWeightItems->setEnabled(any);
  AddWeightItem->setEnabled(SelectedGroup() != nullptr);
}

// Value is left as it came when there is no ship or the row has no item.
void TNavoWeightItemDialog::CellText(int32_t Col, int32_t Row, std::string& Value) const {
  if (FNavoship == nullptr) return;
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  const auto col = ColumnAt<TWeightItemCol>(Col);
  if (Row == 0) Value = WeightItemHeader(col, order);
  else if (const TNavoWeightItem* item = ItemAt(Row))
    Value = WeightItemText(*item, col, Row, order, FNavoship->FSMDecimals());
}

void TNavoWeightItemDialog::BindGrid() {
  WeightGrid->SetColCount(ColumnCount<TWeightItemCol>());
  WeightGrid->SetRowCount(1);
  WeightGrid->SetAllowInsert(true);
  WeightGrid->SetOptions(WeightGrid->Options() | goRowMoving);
  WeightGrid->SetEmptyHint(GetUserString(1088));
  BindGridCells(*WeightGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    CellText(Col, Row, cell.Text);
    const TNavoWeightItem* item = ItemAt(Row);
    const auto col = ColumnAt<TWeightItemCol>(Col);
    WeightItemLook(item, col, cell);
    cell.Editable = item != nullptr && WeightItemEditable(*item, col);
    return cell;
  });
  WeightGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    SetEditText(Col, Row, Text);
  };
  WeightGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoWeightItem* item = ItemAt(Row);
    // Light ship items do not have their variable flag switched.
    if (item == nullptr || ColumnAt<TWeightItemCol>(Col) != TWeightItemCol::Variable || item->LightShip()) return;
    item->SetVariableWeight(!item->VariableWeight());
    FNavoship->SetFileChanged(true);
    WeightGrid->UpdateRow(Row);
  };
  WeightGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) {
    Allow = SelectedGroup() != nullptr;
  };
  WeightGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { InsertRow(Row); };
  WeightGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = ItemAt(Row) != nullptr;
  };
  WeightGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeleteRow(Row); };
  WeightGrid->OnRowMoved = [this](TNavoStringGrid*, int32_t FromIndex, int32_t ToIndex) { RowMoved(FromIndex, ToIndex); };
  WeightGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    // Only the pointer is remembered, so a paste takes the item's values at that later moment,
    // including edits made after the copy. Copying on a row without an item keeps the earlier one.
    if (TNavoWeightItem* item = ItemAt(Row)) FCopyItem = item;
  };
  WeightGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) { Paste(Row); };
}

void TNavoWeightItemDialog::SetEditText(int32_t Col, int32_t Row, const std::string& Text) {
  TNavoWeightItem* item = ItemAt(Row);
  if (item == nullptr) return;
  const auto col = ColumnAt<TWeightItemCol>(Col);
  if (col == TWeightItemCol::Description) {
    // Unchanged text returns early, so merely passing through the cell does not mark the file as
    // changed.
    if (Text == item->Description()) return;
    item->SetDescription(Text);
    FNavoship->SetFileChanged(true);
  } else {
    // The item says why it refuses a number.
    double typed = 0;
    if (!EnteredNumber(Text, typed)) return;
    // The coordinate order goes along with the column, as it does for the headers and texts, so
    // that a typed number reaches the axis shown there.
    const auto store = [&] {
      SetWeightItemValue(*item, col, static_cast<float>(typed), FNavoship->Preferences().FCoordinateOrder);
    };
    if (!StoredOrRefusalShown(store, typed)) return;
    // The row is drawn again from the item, which replaces the typed text with the stored value as
    // the grid formats it.
    WeightGrid->UpdateRow(Row);
  }
  UpdateWeight();
}

// Creates the item in the load case list, then gives it a place both in FItems and in that list.
// The group is set first, so that the item already belongs to it when the list is sorted.
void TNavoWeightItemDialog::InsertRow(int32_t Row) {
  TNavoWeightGroup* group = SelectedGroup();
  if (group == nullptr) return;
  TNavoLoadCaseList& list = FNavoship->LoadCases();
  TNavoWeightItem* item = list.NewWeightItem();
  item->SetWeightGroup(group);
  // The position is held between 0 and the number of shown items. With three items, row 2 gives 1,
  // and a row far past the end gives 3, which appends.
  const auto at = static_cast<size_t>(std::clamp<int32_t>(Row - 1, 0, static_cast<int32_t>(FItems.size())));
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), item);
  // A last or only item has no follower to take a position from, so the list's own sort places it.
  // Otherwise it takes the follower's position: with rows for list items 4, 6 and 7, an insert at
  // row 2 has item 6 after it and moves to 6.
  if (FItems.size() == 1 || at + 1 == FItems.size()) list.SortWeightItems();
  else list.MoveWeightItem(item, FItems[at + 1]->Index());
  WeightGrid->viewport()->update();
  UpdateMenu();
  UpdateWeight();
}

void TNavoWeightItemDialog::DeleteRow(int32_t Row) {
  TNavoWeightItem* item = ItemAt(Row);
  if (item == nullptr) return;
  // The copy is forgotten before its item is deleted, or a later paste would read a dangling
  // pointer. For the same reason the item leaves FItems before the list deletes it, as painting
  // and UpdateWeight read FItems.
  if (FCopyItem == item) FCopyItem = nullptr;
  FItems.erase(FItems.begin() + (Row - 1));
  FNavoship->LoadCases().DeleteWeightItem(item);
  FNavoship->SetFileChanged(true);
  UpdateMenu();
  UpdateWeight();
}

void TNavoWeightItemDialog::RowMoved(int32_t FromIndex, int32_t ToIndex) {
  TNavoWeightItem* item = ItemAt(FromIndex);
  if (item == nullptr || ItemAt(ToIndex) == nullptr) return;
  FItems.erase(FItems.begin() + (FromIndex - 1));
  // Erasing first makes the target position right in both directions. Moving row 1 of A B C D to
  // row 3 leaves B C D, and inserting at 2 gives B C A D.
  FItems.insert(FItems.begin() + (ToIndex - 1), item);
  // The item moves in the load case list by as many places as its row did, here by two. This
  // matches the rows only while the group's items stand next to each other in that list.
  FNavoship->LoadCases().MoveWeightItem(item, item->Index() + ToIndex - FromIndex);
  WeightGrid->viewport()->update();
}

// Overwrites the item in Row with the copied one and adds no row. Pasting an item onto itself does
// nothing.
void TNavoWeightItemDialog::Paste(int32_t Row) {
  TNavoWeightItem* item = ItemAt(Row);
  if (FCopyItem == nullptr || item == nullptr || item == FCopyItem) return;
  item->Assign(*FCopyItem);
  FNavoship->SetFileChanged(true);
  // The copy survives a change of group in the box, so it may come from another one. Setting the
  // selected group again keeps the pasted item in the list where it is shown.
  if (TNavoWeightGroup* group = SelectedGroup(); group != nullptr && item->WeightGroup() != group)
    item->SetWeightGroup(group);
  WeightGrid->UpdateRow(Row);
  UpdateMenu();
  UpdateWeight();
}

}  // namespace navo

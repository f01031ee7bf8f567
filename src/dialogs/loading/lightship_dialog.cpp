/*
 * Edits a ship's light-ship filters in a grid, and the weight groups of a single filter in a
 * second dialog with a tick list. The filter grid keeps no copy of the data: its callbacks find
 * the row's filter through FilterAt and write straight to the ship's load case list, so the result
 * of Execute only tells how the dialog was closed. The groups dialog works the other way round:
 * its ticks stay in the list box until Apply hands them to the filter. Prepare has to come first
 * in both, as it sets the ship or filter the later calls work on.
 */
#include "dialogs/loading/lightship_dialog.h"

#include <QVBoxLayout>

#include <algorithm>

#include "controls/check_list_box.h"
#include "controls/form_translation_qt.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/lightship_filter_rows.h"
#include "foundation/user_strings.h"
#include "loading/lightship_filter.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoLightshipDialog::TNavoLightshipDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoLightshipDialog") {
  SetCaption(GetUserString(4805));
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  BindGrid();
  resize(720, 320);
}

bool TNavoLightshipDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoLightshipDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  TranslateComponent(this);
  UpdateGrid();
}

void TNavoLightshipDialog::UpdateGrid() {
  // The header takes a row of its own: three filters give four rows, and without a ship only the
  // header is left.
  Grid->SetRowCount(FNavoship != nullptr ? FNavoship->LoadCases().NumberOfLightshipFilters() + 1 : 1);
  Grid->viewport()->update();
}

TNavoLightshipFilter* TNavoLightshipDialog::FilterAt(int32_t Row) const {
  // Row 1 shows filter 0. Just the lower bound is checked here; a row past the last filter is left
  // to the list.
  return FNavoship != nullptr && Row >= 1 ? FNavoship->LoadCases().GetLightshipFilter(Row - 1) : nullptr;
}

void TNavoLightshipDialog::BindGrid() {
  SetGridColumns(*Grid, kLightshipFilterColumns);
  Grid->SetRowCount(1);
  Grid->SetOptions(Grid->Options() | goRowMoving);
  Grid->SetAllowInsert(true);
  // The ship is looked up when a cell is asked for, not when the grid is bound. That lets the
  // constructor bind the grid while FNavoship is still null.
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TLightshipFilterCol>(Col);
    TNavoLightshipFilter* filter = FilterAt(Row);
    if (FNavoship != nullptr) {
      const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
      if (Row == 0) cell.Text = LightshipFilterHeader(col, order);
      else if (filter != nullptr)
        cell.Text = LightshipFilterText(*filter, col, Row, order, FNavoship->WeightDecimals());
    }
    LightshipFilterLook(filter, col, Row, cell);
    cell.Editable = filter != nullptr && LightshipFilterEditable(col);
    return cell;
  });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoLightshipFilter* filter = FilterAt(Row);
    if (filter != nullptr && LightshipFilterEditable(ColumnAt<TLightshipFilterCol>(Col))) filter->SetDescription(Text);
  };
  BindGridRows();
}

void TNavoLightshipDialog::BindGridRows() {
  Grid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) { ButtonPressed(Col, Row); };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // FilterAt gives null without a ship, so it must stay the first test, before FNavoship is
    // used. With two filters either may go; the one left may not.
    Allow = FilterAt(Row) != nullptr && FNavoship->LoadCases().NumberOfLightshipFilters() > 1;
  };
  // Called before the grid drops the row: the filter is still the row's.
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoLightshipFilter* filter = FilterAt(Row)) FNavoship->LoadCases().DeleteLightshipFilter(filter);
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FNavoship != nullptr; };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoLoadCaseList& list = FNavoship->LoadCases();
    TNavoLightshipFilter* filter = list.AddLightShipFilter();
    // The new filter is created first and then moved to the index of its row: inserted at grid row
    // 3, it goes to index 2. A single filter has nowhere to move.
    if (list.NumberOfLightshipFilters() > 1) list.MoveLightshipFilter(filter, Row - 1);
    list.Changed();
    Grid->viewport()->update();
  };
  Grid->OnRowMoved = [this](TNavoStringGrid*, int32_t FromIndex, int32_t ToIndex) {
    // Both indexes are grid rows and count the header. Dragging row 4 to row 2 takes filter 3 and
    // moves it to index 1.
    if (TNavoLightshipFilter* filter = FilterAt(FromIndex))
      FNavoship->LoadCases().MoveLightshipFilter(filter, ToIndex - 1);
    Grid->viewport()->update();
  };
}

void TNavoLightshipDialog::ButtonPressed(int32_t Col, int32_t Row) {
  TNavoLightshipFilter* filter = FilterAt(Row);
  if (filter == nullptr) return;
  const auto col = ColumnAt<TLightshipFilterCol>(Col);
  if (col == TLightshipFilterCol::AllGroups) {
    filter->SetUseAllGroups(!filter->UseAllGroups());
    // Reset after the flag is switched, so that the filter already has its new choice of groups
    // when its cases are reset.
    filter->ResetLoadCases();
  } else if (col == TLightshipFilterCol::ChooseGroups && !filter->UseAllGroups()) {
    // Opened under the same condition that makes LightshipFilterLook draw the button, so a press
    // elsewhere in this column does nothing.
    TNavoLightshipGroupsDialog dialog(this);
    dialog.Execute(*FNavoship, *filter);
  }
  Grid->viewport()->update();
}

TNavoLightshipGroupsDialog::TNavoLightshipGroupsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLightshipGroupsDialog") {
  SetCaption(GetUserString(4805));
  auto* layout = new QVBoxLayout(Panel2);
  Groups = Add<TNavoCheckListBox>("CheckListBox1", Panel2);
  layout->addWidget(Groups);
  resize(320, 300);
}

void TNavoLightshipGroupsDialog::Prepare(TNavoShip& Ship, TNavoLightshipFilter& Filter) {
  FNavoship = &Ship;
  FFilter = &Filter;
  TranslateComponent(this);
  Groups->clear();
  std::vector<TNavoWeightGroup*> held;
  for (int32_t i = 0; i < Filter.Count(); ++i) held.push_back(Filter.GetWeightGroup(i));
  for (int32_t g = 0; g < Ship.NumberOfWeightGroups(); ++g) {
    TNavoWeightGroup* group = Ship.GetWeightGroup(g);
    // The list holds light-ship groups only, and Apply replaces the filter's groups with the
    // ticked ones, so after OK the filter holds no others.
    if (!group->PartOfLightShip()) continue;
    const bool ticked = std::find(held.begin(), held.end(), group) != held.end();
    // The row carries the group's pointer as void*, and Apply casts it back to the same type. The
    // ship's groups must therefore stay in place while the dialog is open.
    Groups->AddItem(group->Description(), ticked, QVariant::fromValue(static_cast<void*>(group)));
  }
}

bool TNavoLightshipGroupsDialog::Execute(TNavoShip& Ship, TNavoLightshipFilter& Filter) {
  Prepare(Ship, Filter);
  if (ShowModal() != mrOk) return false;
  Apply();
  return true;
}

void TNavoLightshipGroupsDialog::Apply() {
  // No filter is known until Prepare has run.
  if (FFilter == nullptr) return;
  std::vector<TNavoWeightGroup*> chosen;
  for (int32_t i = 0; i < Groups->Count(); ++i)
    if (Groups->Checked(i)) chosen.push_back(static_cast<TNavoWeightGroup*>(Groups->ItemObject(i).value<void*>()));
  FFilter->SetWeightGroups(chosen);  // unsolves the filter's cases
}

}  // namespace navo

/*
 * Shows three small tables in one shared grid dialog and lets the user edit them. Execute copies
 * the caller's table into FData, Run shows the dialog, and the grid's callbacks reach the copy
 * through virtual hooks that each derived dialog supplies. The callbacks translate between grid
 * rows and entries, where row r stands for entry r - 1 because row 0 is the header. Cell texts and
 * the parsing of typed text are left to the row functions, so the classes here hold only storage,
 * bounds and the accept logic. InstallCriterionTableDialogs hands the dialogs out as plain
 * functions.
 */
#include "dialogs/analysis/criterion_table_dialogs.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/analysis/criterion_table_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "stability/criterion_table_editors.h"
#include "stability/wind_lever.h"

namespace navo {

// ---- the family ----

TNavoCriterionTableDialog::TNavoCriterionTableDialog(QWidget* Parent, const std::string& ClassName,
                                                     const std::vector<float>& Widths, bool RightAligned)
    : TNavoStandardDialog(Parent, ClassName) {
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  Grid->SetColCount(static_cast<int32_t>(Widths.size()));
  Grid->SetRowCount(2);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(1);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  for (size_t i = 0; i < Widths.size(); ++i) Grid->SetColWidthFraction(static_cast<int32_t>(i), Widths[i]);
  // The callbacks call pure virtual functions, so none of them may run before the derived
  // constructor has finished. RightAligned is captured by value because the parameter is gone by
  // then, while FReadOnly is read through this at each call and so follows what Run sets.
  BindGridCells(*Grid, [this, RightAligned](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    // With 3 entries, rows 1 to 3 show entries 0 to 2. A row beyond the last entry stays blank,
    // which keeps CellText from indexing past the end of the data.
    if (Row == 0) cell.Text = HeaderText(Col);
    else if (Row - 1 < Entries()) cell.Text = CellText(Col, Row - 1);
    if (RightAligned) cell.Align = taRightJustify;
    cell.Editable = !FReadOnly && Row > 0 && CellEditable(Col);
    return cell;
  });
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = !FReadOnly; };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = !FReadOnly && Row > 0 && Row - 1 < Entries() && CanDelete();
  };
  // DeleteEntry erases without a bounds check of its own, so Row - 1 must be an existing entry,
  // the same condition the allow callback tests.
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeleteEntry(Row - 1); };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    // Header and row numbers are not data; a read-only table takes nothing.
    if (FReadOnly || !CellEditable(Col) || Row < 1 || Row - 1 >= Entries()) return;
    SetCell(Col, Row - 1, Value);
    // The repaint covers the whole grid because one edit can change a second cell: in the wind
    // table speed and pressure come from the same stored number.
    Grid->viewport()->update();
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    // An insert position outside the table is pulled to its nearest end. With 2 entries, row 1
    // inserts at 0 and row 5 gives 4, clamped to 2, which appends.
    InsertEntry(std::clamp(Row - 1, 0, Entries()));
    UpdateData();
  };
  // The row count is taken from the data again after a deletion, so grid and entries agree.
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateData(); };
  resize(420, 320);
}

void TNavoCriterionTableDialog::UpdateData() {
  Grid->SetRowCount(Entries() + 1);
  Grid->viewport()->update();
}

// FData must be filled before this call, since the row count comes from it, and FReadOnly is set
// before the grid is shown because the callbacks consult it.
bool TNavoCriterionTableDialog::Run(bool ReadOnly) {
  FReadOnly = ReadOnly;
  UpdateData();
  return ShowModal() == mrOk;
}

// ---- GM values ----

TNavoCriteriaGMValuesDialog::TNavoCriteriaGMValuesDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaGMValuesDialog", {0.15f, 0.30f, 0.30f}, true) {}

// Returns true only when Data was replaced. Run stands first in the condition so that a read-only
// table is still shown; its result is then false even after OK.
bool TNavoCriteriaGMValuesDialog::Execute(TNavoDamagedTrimArray& Data, bool ReadOnly) {
  FData = Data;
  if (!Run(ReadOnly) || ReadOnly) return false;
  Data = FData;
  return true;
}

std::string TNavoCriteriaGMValuesDialog::HeaderText(int32_t Col) const {
  return GMValueHeaderText(ColumnAt<TNavoGMValueColumn>(Col));
}

std::string TNavoCriteriaGMValuesDialog::CellText(int32_t Col, int32_t Entry) const {
  // Entries count from 0 and the displayed row number from 1, hence Entry + 1.
  return GMValueCellText(ColumnAt<TNavoGMValueColumn>(Col), Entry + 1, FData.Data[static_cast<size_t>(Entry)]);
}

bool TNavoCriteriaGMValuesDialog::CellEditable(int32_t Col) const {
  return CriterionTableCellEditable(ColumnAt<TNavoGMValueColumn>(Col));
}

void TNavoCriteriaGMValuesDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  SetGMValueCell(ColumnAt<TNavoGMValueColumn>(Col), FData.Data[static_cast<size_t>(Entry)], Text);
}

void TNavoCriteriaGMValuesDialog::InsertEntry(int32_t Entry) {
  // The new pair goes in front of Entry, and an Entry equal to the size appends it.
  FData.Data.insert(FData.Data.begin() + Entry, TNavoDamagedData{});
}

void TNavoCriteriaGMValuesDialog::DeleteEntry(int32_t Entry) { FData.Data.erase(FData.Data.begin() + Entry); }

// ---- draught settings ----

TNavoCriteriaDraughtSettingsDialog::TNavoCriteriaDraughtSettingsDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaDraughtSettingsDialog", {0.15f, 0.50f, 0.30f}, true) {}

// Follows the same copy, show and accept sequence as the GM values: on Cancel or when read-only,
// Data stays as it was.
bool TNavoCriteriaDraughtSettingsDialog::Execute(std::vector<TNavoDraughtSetting>& Data, bool ReadOnly) {
  FData = Data;
  if (!Run(ReadOnly) || ReadOnly) return false;
  Data = FData;
  return true;
}

std::string TNavoCriteriaDraughtSettingsDialog::HeaderText(int32_t Col) const {
  return DraughtSettingHeaderText(ColumnAt<TNavoDraughtSettingColumn>(Col));
}

std::string TNavoCriteriaDraughtSettingsDialog::CellText(int32_t Col, int32_t Entry) const {
  return DraughtSettingCellText(ColumnAt<TNavoDraughtSettingColumn>(Col), Entry + 1, FData[static_cast<size_t>(Entry)]);
}

bool TNavoCriteriaDraughtSettingsDialog::CellEditable(int32_t Col) const {
  return CriterionTableCellEditable(ColumnAt<TNavoDraughtSettingColumn>(Col));
}

void TNavoCriteriaDraughtSettingsDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  SetDraughtSettingCell(ColumnAt<TNavoDraughtSettingColumn>(Col), FData[static_cast<size_t>(Entry)], Text);
}

void TNavoCriteriaDraughtSettingsDialog::InsertEntry(int32_t Entry) {
  FData.insert(FData.begin() + Entry, TNavoDraughtSetting{});
}

void TNavoCriteriaDraughtSettingsDialog::DeleteEntry(int32_t Entry) { FData.erase(FData.begin() + Entry); }

// ---- wind speeds ----

TNavoCriteriaWindSpeedDialog::TNavoCriteriaWindSpeedDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaWindSpeedDialog", {0.15f, 0.30f, 0.30f, 0.40f}, false) {
  SetCaption(GetUserString(4245));
}

// FRho and FCd are set before Run because the pressure cells are computed from them as the grid is
// drawn.
bool TNavoCriteriaWindSpeedDialog::Execute(TNavo2DCoordinateArray& Data, float Rho, float Cd, bool ReadOnly) {
  FData = Data;
  FRho = Rho;
  FCd = Cd;
  // Leaving here skips the sort as well, so the caller's order changes only with accepted data.
  // While the dialog is open the rows stay where the user put them.
  if (!Run(ReadOnly) || ReadOnly) return false;
  // The interpolation reads the table by ascending height.
  SortWindSpeeds(FData);
  Data = FData;
  return true;
}

std::string TNavoCriteriaWindSpeedDialog::HeaderText(int32_t Col) const {
  return WindSpeedHeaderText(ColumnAt<TNavoWindSpeedColumn>(Col));
}

std::string TNavoCriteriaWindSpeedDialog::CellText(int32_t Col, int32_t Entry) const {
  return WindSpeedCellText(ColumnAt<TNavoWindSpeedColumn>(Col), Entry + 1, FData[static_cast<size_t>(Entry)], FRho, FCd);
}

bool TNavoCriteriaWindSpeedDialog::CellEditable(int32_t Col) const {
  return CriterionTableCellEditable(ColumnAt<TNavoWindSpeedColumn>(Col));
}

void TNavoCriteriaWindSpeedDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  // A text typed as pressure ends up as a speed in the entry, which is why density and drag are
  // passed along.
  SetWindSpeedCell(ColumnAt<TNavoWindSpeedColumn>(Col), FData[static_cast<size_t>(Entry)], Text, FRho, FCd);
}

void TNavoCriteriaWindSpeedDialog::InsertEntry(int32_t Entry) { FData.insert(FData.begin() + Entry, T2DCoordinate{}); }

// CanDelete is not overridden for this table, so its last entry may go too and Execute can return
// an empty table.
void TNavoCriteriaWindSpeedDialog::DeleteEntry(int32_t Entry) { FData.erase(FData.begin() + Entry); }

// The assignments go through a reference into the shared editor set. Each call of an editor builds
// its own dialog on the stack, so no table or read-only state carries over from one call to the
// next.
void InstallCriterionTableDialogs() {
  TNavoCriterionTableEditors& editors = CriterionTableEditors();
  editors.GMValues = [](TNavoDamagedTrimArray& Data, bool ReadOnly) {
    TNavoCriteriaGMValuesDialog dialog;
    return dialog.Execute(Data, ReadOnly);
  };
  editors.Draughts = [](std::vector<TNavoDraughtSetting>& Data, bool ReadOnly) {
    TNavoCriteriaDraughtSettingsDialog dialog;
    return dialog.Execute(Data, ReadOnly);
  };
  editors.WindSpeeds = [](TNavo2DCoordinateArray& Data, float Rho, float Cd, bool ReadOnly) {
    TNavoCriteriaWindSpeedDialog dialog;
    return dialog.Execute(Data, Rho, Cd, ReadOnly);
  };
}

}  // namespace navo

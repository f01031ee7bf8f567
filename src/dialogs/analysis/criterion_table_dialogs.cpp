#include "dialogs/analysis/criterion_table_dialogs.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/entered_number.h"
#include "controls/string_grid.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "stability/criterion_table_editors.h"
#include "stability/wind_lever.h"

namespace navo {

namespace {

std::string Fixed(float Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

}  // namespace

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
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) Value = Col > 0 && Col <= static_cast<int32_t>(FHeaders.size()) ? FHeaders[Col - 1] : "";
    else if (Col == 0) Value = std::to_string(Row);
    else if (Row - 1 < Entries()) Value = CellText(Col, Row - 1);
  };
  if (RightAligned)
    Grid->OnGetCellType = [](TNavoStringGrid*, int32_t, int32_t, TNavoCellType&, TAlignment& Align, bool&,
                             std::string&, TColor&, TFontStyles&) { Align = taRightJustify; };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Allow && !FReadOnly && Col > 0 && Row > 0;
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = !FReadOnly; };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = !FReadOnly && Row > 0 && Row - 1 < Entries() && CanDelete();
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeleteEntry(Row - 1); };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    // Header and row numbers are not data; a read-only table takes nothing.
    if (FReadOnly || Col < 1 || Row < 1 || Row - 1 >= Entries()) return;
    SetCell(Col, Row - 1, Value);
    Grid->viewport()->update();
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    InsertEntry(std::clamp(Row - 1, 0, Entries()));
    UpdateData();
  };
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateData(); };
  resize(420, 320);
}

void TNavoCriterionTableDialog::UpdateData() {
  Grid->SetRowCount(Entries() + 1);
  Grid->viewport()->update();
}

bool TNavoCriterionTableDialog::Run(bool ReadOnly) {
  FReadOnly = ReadOnly;
  UpdateData();
  return ShowModal() == mrOk;
}

// ---- GM values ----

TNavoCriteriaGMValuesDialog::TNavoCriteriaGMValuesDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaGMValuesDialog", {0.15f, 0.30f, 0.30f}, true) {
  FHeaders = {GetUserString(326), GetUserString(308)};
}

bool TNavoCriteriaGMValuesDialog::Execute(TNavoDamagedTrimArray& Data, bool ReadOnly) {
  FData = Data;
  if (!Run(ReadOnly) || ReadOnly) return false;
  Data = FData;
  return true;
}

std::string TNavoCriteriaGMValuesDialog::CellText(int32_t Col, int32_t Entry) const {
  const TNavoDamagedData& d = FData.Data[static_cast<size_t>(Entry)];
  return Fixed(Col == 1 ? d.Draft : d.RequiredGM, 3);
}

void TNavoCriteriaGMValuesDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  float value = 0.0f;
  if (!EnteredFloat(Text, value)) return;
  TNavoDamagedData& d = FData.Data[static_cast<size_t>(Entry)];
  (Col == 1 ? d.Draft : d.RequiredGM) = value;
}

void TNavoCriteriaGMValuesDialog::InsertEntry(int32_t Entry) {
  FData.Data.insert(FData.Data.begin() + Entry, TNavoDamagedData{});
}

void TNavoCriteriaGMValuesDialog::DeleteEntry(int32_t Entry) { FData.Data.erase(FData.Data.begin() + Entry); }

// ---- draught settings ----

TNavoCriteriaDraughtSettingsDialog::TNavoCriteriaDraughtSettingsDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaDraughtSettingsDialog", {0.15f, 0.50f, 0.30f}, true) {
  FHeaders = {GetUserString(298), GetUserString(326)};
}

bool TNavoCriteriaDraughtSettingsDialog::Execute(std::vector<TNavoDraughtSetting>& Data, bool ReadOnly) {
  FData = Data;
  if (!Run(ReadOnly) || ReadOnly) return false;
  Data = FData;
  return true;
}

std::string TNavoCriteriaDraughtSettingsDialog::CellText(int32_t Col, int32_t Entry) const {
  const TNavoDraughtSetting& d = FData[static_cast<size_t>(Entry)];
  return Col == 1 ? d.Description : Fixed(d.Draught, 3);
}

void TNavoCriteriaDraughtSettingsDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  TNavoDraughtSetting& d = FData[static_cast<size_t>(Entry)];
  if (Col == 1) {
    d.Description = Text;
    return;
  }
  float value = 0.0f;
  if (EnteredFloat(Text, value)) d.Draught = value;
}

void TNavoCriteriaDraughtSettingsDialog::InsertEntry(int32_t Entry) {
  FData.insert(FData.begin() + Entry, TNavoDraughtSetting{});
}

void TNavoCriteriaDraughtSettingsDialog::DeleteEntry(int32_t Entry) { FData.erase(FData.begin() + Entry); }

// ---- wind speeds ----

TNavoCriteriaWindSpeedDialog::TNavoCriteriaWindSpeedDialog(QWidget* Parent)
    : TNavoCriterionTableDialog(Parent, "TNavoCriteriaWindSpeedDialog", {0.15f, 0.30f, 0.30f, 0.40f}, false) {
  SetCaption("Wind speed.");
  FHeaders = {GetUserString(697), GetUserString(273), GetUserString(501)};
}

bool TNavoCriteriaWindSpeedDialog::Execute(TNavo2DCoordinateArray& Data, float Rho, float Cd, bool ReadOnly) {
  FData = Data;
  FRho = Rho;
  FCd = Cd;
  if (!Run(ReadOnly) || ReadOnly) return false;
  // The interpolation reads the table by ascending height.
  SortWindSpeeds(FData);
  Data = FData;
  return true;
}

std::string TNavoCriteriaWindSpeedDialog::CellText(int32_t Col, int32_t Entry) const {
  const T2DCoordinate& p = FData[static_cast<size_t>(Entry)];
  if (Col == 1) return Fixed(p.X, 3);
  if (Col == 2) return Fixed(static_cast<float>(p.Y / kKnot), 3);
  return Fixed(WindPressureOf(static_cast<float>(p.Y / kKnot), FRho, FCd), 2);
}

void TNavoCriteriaWindSpeedDialog::SetCell(int32_t Col, int32_t Entry, const std::string& Text) {
  float value = 0.0f;
  if (!EnteredFloat(Text, value)) return;
  T2DCoordinate& p = FData[static_cast<size_t>(Entry)];
  if (Col == 1) {
    p.X = value;
  } else if (Col == 2) {
    p.Y = static_cast<float>(value * kKnot);
  } else {
    const double factor = static_cast<double>(FRho) * 0.5 * FCd;
    // Without air or drag no speed gives a pressure: refused rather than divided by zero.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
      MessageDialog(GetUserString(222) + ": " + GetUserString(501), mtError, ButtonSet({mbOK}), 0);
      return;
    }
    const double quotient = static_cast<double>(value) * static_cast<double>(kGravity) / factor;
    const double speed = quotient > 0.0 ? std::sqrt(quotient) : 0.0;
    if (speed <= std::numeric_limits<float>::max()) p.Y = static_cast<float>(speed);
  }
}

void TNavoCriteriaWindSpeedDialog::InsertEntry(int32_t Entry) { FData.insert(FData.begin() + Entry, T2DCoordinate{}); }

void TNavoCriteriaWindSpeedDialog::DeleteEntry(int32_t Entry) { FData.erase(FData.begin() + Entry); }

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

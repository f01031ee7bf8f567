#include "dialogs/loading/deadweight_check_dialog.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "controls/dialog_tool_bar.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/deadweight_totals_rows.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "ship/ship.h"

namespace navo {

TNavoDeadweightCheckDialog::TNavoDeadweightCheckDialog(QWidget* Parent)
    : TNavoDraftReadingsDialog(Parent, "TNavoDeadweightCheckDialog") {
  SetCaption(GetUserString(455));
  constexpr auto listed = TNavoActionListing::InForm;
  DraftInput = AddFormAction(*this, nullptr, {"DraftInput", GetUserString(4765), GetUserString(4766), true}, listed);
  DraftInput->setChecked(true);
  AddDeadload = AddFormAction(*this, nullptr, {"AddDeadload", GetUserString(4767), GetUserString(4768)}, listed);
  ToolBar->insertAction(ShowReport, DraftInput);
  ToolBar->insertAction(ShowReport, AddDeadload);
  WeightTotalsGrid = Add<TNavoStringGrid>("WeightTotalsGrid", DraftPage);
  WeightTotalsGrid->setMaximumHeight(140);
  static_cast<QVBoxLayout*>(DraftPage->layout())->insertWidget(1, WeightTotalsGrid);
  connect(AddDeadload, &QAction::triggered, this, GuardedHandler([this] { AddDeadloadExecute(); }));
  connect(DraftInput, &QAction::triggered, this, GuardedHandler([this] { ShowTankPage(false); }));
  TankPage = new QWidget(this);
  auto* tankLayout = new QVBoxLayout(TankPage);
  tankLayout->setContentsMargins(0, 0, 0, 0);
  TankGrid = Add<TNavoStringGrid>("TankGrid", TankPage);
  tankLayout->addWidget(TankGrid);
  Layout->insertWidget(Layout->indexOf(DraftPage) + 1, TankPage, 1);
  TankPage->hide();
  BindTotalsGrid();
  BindTankGrid();
  resize(820, 600);
}

bool TNavoDeadweightCheckDialog::Execute(TNavoShip& Ship, TNavoLoadCase* LoadCase) {
  Prepare(Ship, LoadCase);
  const bool ok = ShowModal() == mrOk;
  Finish(ok);
  return ok;
}

void TNavoDeadweightCheckDialog::Prepare(TNavoShip& Ship, TNavoLoadCase* LoadCase) {
  FActiveLoadcase = LoadCase;
  FDeadLoad.reset();
  FActiveTankGroup = nullptr;
  FTankRows.clear();
  FContents.clear();
  TNavoDraftReadingsDialog::Prepare(Ship);
  UpdateTankToolbar();
  ShowTankPage(false);
}

void TNavoDeadweightCheckDialog::PlaneChanged() {
  FDeadLoad.reset();
  FContents.clear();
  if (TankGrid != nullptr) TankGrid->viewport()->update();
  WeightTotalsGrid->viewport()->update();
  UpdateMenu();
}

std::optional<TNavoDeadLoad> TNavoDeadweightCheckDialog::DeadLoad() {
  if (FActiveLoadcase == nullptr || !DraftCalculated()) return std::nullopt;
  if (!FDeadLoad) {
    TNavoHydrostaticCalc* measured = Hydrostatics();
    if (measured == nullptr) return std::nullopt;
    FDeadLoad = CalculateDeadLoad(*FActiveLoadcase, *measured, *FHull, *FSettings);
  }
  return FDeadLoad;
}

void TNavoDeadweightCheckDialog::UpdateMenu() {
  TNavoDraftReadingsDialog::UpdateMenu();
  if (AddDeadload == nullptr) return;
  const std::optional<TNavoDeadLoad> load = FActiveLoadcase != nullptr ? DeadLoad() : std::nullopt;
  AddDeadload->setEnabled(!TankPageShown() && load && load->COGValid && std::fabs(load->Load) > 1e-5f);
  DraftInput->setChecked(!TankPageShown());
  for (QAction* button : GroupButtons) {
    const int32_t index = button->data().toInt();
    button->setEnabled(DraftCalculated());
    button->setChecked(TankPageShown() && (FActiveTankGroup == nullptr ? index == -1
                                           : FNavoship->GetWeightGroup(index) == FActiveTankGroup));
  }
}

void TNavoDeadweightCheckDialog::AddDeadloadExecute() {
  const std::optional<TNavoDeadLoad> load = DeadLoad();
  if (!load || !load->COGValid || std::fabs(load->Load) <= 1e-5f || FActiveLoadcase->Locked()) return;
  TNavoLoadCaseItem* item =
      FActiveLoadcase->NewItem(FNavoship->Loading().FGeneralCargoArrangement.GetDefaultWeightGroup());
  item->SetLoadItemType(ltFixed);
  item->SetDescription(GetUserString(619));
  item->SetWeight(load->Load);
  T3DCoordinate min{}, max{};
  FNavoship->HydrostaticsExtents(min, max);
  item->SetData(load->COG, min.X, max.X);
  FActiveLoadcase->SetSolved(false);
  FDeadLoad.reset();
  WeightTotalsGrid->viewport()->update();
  UpdateMenu();
}

void TNavoDeadweightCheckDialog::BindTotalsGrid() {
  WeightTotalsGrid->SetRowCount(kDeadweightTotalsRows);
  SetGridColumns(*WeightTotalsGrid, kDeadweightTotalsColumns);
  WeightTotalsGrid->SetFixedCols(0);
  WeightTotalsGrid->SetOptions(WeightTotalsGrid->Options() & ~goEditing);
  WeightTotalsGrid->SetHideSelection(true);
  BindGridTexts(*WeightTotalsGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TDeadweightTotalsCol>(Col);
    TNavoLoadCase* lc = FNavoship != nullptr ? FActiveLoadcase : nullptr;
    // The dead load is measured only when a cell shows it.
    const bool measured = lc != nullptr && Row >= kMeasuredTotalsRow && col != TDeadweightTotalsCol::Label;
    const int32_t decimals = FNavoship != nullptr ? FNavoship->WeightDecimals() : 0;
    cell.Text = DeadweightTotalsText(lc, measured ? DeadLoad() : std::nullopt, col, Row, decimals);
    return cell;
  });
  BindGridLooks(*WeightTotalsGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    DeadweightTotalsLook(ColumnAt<TDeadweightTotalsCol>(Col), Row, PaletteOf(*WeightTotalsGrid), cell);
    return cell;
  });
}

}  // namespace navo

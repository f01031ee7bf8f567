#include "dialogs/loading/deadweight_check_dialog.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "controls/string_grid.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr TColor kTotalsGrey = RGBColor(90, 90, 90);

}  // namespace

TNavoDeadweightCheckDialog::TNavoDeadweightCheckDialog(QWidget* Parent)
    : TNavoDraftReadingsDialog(Parent, "TNavoDeadweightCheckDialog") {
  SetCaption("Deadweight check");
  DraftInput = Register(new QAction("Drafts", this), "DraftInput");
  DraftInput->setToolTip("Specify drafts.");
  DraftInput->setCheckable(true);
  DraftInput->setChecked(true);
  AddDeadload = Register(new QAction("Add deadload", this), "AddDeadload");
  AddDeadload->setToolTip("Add deadload to the loading condition.");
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
  WeightTotalsGrid->SetRowCount(6);
  WeightTotalsGrid->SetColCount(5);
  WeightTotalsGrid->SetFixedCols(0);
  WeightTotalsGrid->SetOptions(WeightTotalsGrid->Options() & ~goEditing);
  WeightTotalsGrid->SetHideSelection(true);
  const float widths[5] = {0.28f, 0.20f, 0.15f, 0.20f, 0.17f};
  for (int32_t c = 0; c < 5; ++c) WeightTotalsGrid->SetColWidthFraction(c, widths[c]);
  WeightTotalsGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    static const int32_t labels[6] = {298, 347, 399, 491, 257, 619}, heads[5] = {298, 36, 303, 301, 302};
    if (Row == 0) {
      Value = GetUserString(heads[Col]);
      return;
    }
    if (Col == 0) {
      Value = GetUserString(labels[Row]);
      return;
    }
    TNavoLoadCase* lc = FActiveLoadcase;
    if (lc == nullptr || FNavoship == nullptr) {
      Value = "-";
      return;
    }
    float weight = 0;
    T3DCoordinate cog{};
    bool cogShown = true;
    if (Row <= 3) {
      weight = Row == 1 ? lc->LightShipWeight() : Row == 2 ? lc->DeadWeight() : lc->Weight();
      cog = Row == 1 ? lc->LightShipCOG() : Row == 2 ? lc->DeadWeightCOG() : lc->UprightCentreOfGravity();
    } else {
      const std::optional<TNavoDeadLoad> load = DeadLoad();
      if (!load) {
        Value = "-";
        return;
      }
      weight = Row == 4 ? load->ActualDeadweight : load->Load;
      cog = Row == 4 ? load->ActualDeadweightCOG : load->COG;
      cogShown = load->COGValid;
    }
    if (Col == 1) Value = report_text::Number(weight, FNavoship->WeightDecimals());
    else if (!cogShown) Value = "-";
    else if (Col == 2) Value = report_text::Number(cog.Z, 3);
    else if (Col == 3) Value = report_text::Number(cog.X, 3);
    else Value = FormatWithSide(3, cog.Y);
  };
  WeightTotalsGrid->OnGetCellType = [](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                       TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles&) {
    Align = Col == 0 ? taLeftJustify : taRightJustify;
    if (Row == 0) {
      Kind = ctHeader;
      Align = taCenter;
      Color = Sender->FixedColor();
    } else if (Row <= 3) {
      Sender->Canvas().FontColor = kTotalsGrey;
    } else if (Row == 5 && Col > 0) {
      Sender->Canvas().FontColor = clRed;
    }
  };
}

}  // namespace navo

// The deadweight check's tank page: the case's tanks of one group (or of every tank
// group) by fill, weight, sounding or ullage, filled along the measured waterline's
// normal. Contents are worked out when a value or the plane changes and kept: painting
// reads them and never writes the model.
#include <QAction>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/deadweight_check_dialog.h"
#include "dialogs/loading/deadweight_tank_rows.h"
#include "dialogs/loading/load_case_item_rows.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/solver/report_text.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// A group whose tanks the page offers: liquids, user-defined or water ballast in the load
// cases, outside the light ship.
bool IsTankGroup(const TNavoWeightGroup& Group) {
  const TNavoWeightGroupType type = Group.WeightGroupType();
  return Group.IncludeInLoadcases() && (type == pdLiquids || type == pdUser || type == pdWaterBallast);
}

// The liquid follows the measured inclination: the fitted plane's normal, pointing up.
T3DCoordinate FillNormal(const T3DPlane& Plane) {
  const float up = Plane.c < 0 ? -1.0f : 1.0f;
  return {up * Plane.a, up * Plane.b, up * Plane.c};
}

// Tanks name their group by its place in the model's groups.
bool HoldsTank(TNavoShip& Ship, const TNavoWeightGroup& Group) {
  for (int32_t t = 0; t < Ship.TankList().NumberOfTanks(); ++t)
    if (Ship.Loading().TankWeightGroup(Ship.TankList().Tank(t)) == &Group) return true;
  return false;
}

std::string Lower(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Text;
}

}  // namespace

bool TNavoDeadweightCheckDialog::TankPageShown() const { return FTankPage; }

void TNavoDeadweightCheckDialog::ShowTankPage(bool Tanks) {
  FTankPage = Tanks;
  DraftPage->setVisible(!Tanks);
  TankPage->setVisible(Tanks);
  UpdateMenu();
}

void TNavoDeadweightCheckDialog::UpdateTankToolbar() {
  for (QAction* button : GroupButtons) {
    ToolBar->removeAction(button);
    button->deleteLater();
  }
  GroupButtons.clear();
  if (FNavoship == nullptr) return;
  for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup& group = *FNavoship->GetWeightGroup(g);
    if (group.PartOfLightShip() || !IsTankGroup(group) || !HoldsTank(*FNavoship, group)) continue;
    auto* button = new QAction(QString::fromStdString(group.Description()), this);
    button->setToolTip(UserText(4769, {Lower(group.Description())}));
    button->setData(g);
    GroupButtons.push_back(button);
  }
  if (GroupButtons.size() > 1) {
    auto* all = new QAction(UserText(4770), this);
    all->setToolTip(UserText(4771));
    all->setData(-1);
    GroupButtons.insert(GroupButtons.begin(), all);
  }
  // Drafts, Add deadload, All tanks, then the groups in the model's order.
  for (QAction* button : GroupButtons) {
    button->setCheckable(true);
    ToolBar->insertAction(ShowReport, button);
    connect(button, &QAction::triggered, this, GuardedHandler([this, button] {
              const int32_t index = button->data().toInt();
              ShowTankPage(true);
              SetActiveTankGroup(index < 0 ? nullptr : FNavoship->GetWeightGroup(index));
            }));
  }
  UpdateMenu();
}

void TNavoDeadweightCheckDialog::SetActiveTankGroup(TNavoWeightGroup* Value) {
  FActiveTankGroup = Value;
  FTankRows.clear();
  if (FActiveLoadcase != nullptr)
    for (int32_t i = 0; i < FActiveLoadcase->Count(); ++i) {
      TNavoLoadCaseItem* item = FActiveLoadcase->GetItem(i);
      const TNavoWeightGroup* group = item->WeightGroup();
      if (item->LoadItemType() != ltTank) continue;
      if (Value != nullptr ? group == Value : group != nullptr && IsTankGroup(*group)) FTankRows.push_back(item);
    }
  TankGrid->SetRowCount(static_cast<int32_t>(FTankRows.size()) + kFirstDeadweightTankRow);
  TankGrid->viewport()->update();
  UpdateMenu();
}

TNavoLoadCaseItem* TNavoDeadweightCheckDialog::TankItemAt(int32_t Row) const {
  const int32_t index = Row - kFirstDeadweightTankRow;
  return index >= 0 && index < static_cast<int32_t>(FTankRows.size()) ? FTankRows[static_cast<size_t>(index)] : nullptr;
}

const TNavoTankContents* TNavoDeadweightCheckDialog::Contents(TNavoLoadCaseItem* Item) {
  if (Item == nullptr || !DraftCalculated()) return nullptr;
  auto at = FContents.find(Item);
  if (at == FContents.end()) {
    at = FContents.emplace(Item, TankContents(*Item, FillNormal(WaterlinePlane()),
                                              FNavoship->ProjectSettings().ProjectUnits()))
             .first;
  }
  return at->second ? &*at->second : nullptr;
}

void TNavoDeadweightCheckDialog::BindTankGrid() {
  using Column = TNavoDeadweightTankColumn;
  TankGrid->SetColCount(ColumnCount<Column>());
  TankGrid->SetRowCount(kFirstDeadweightTankRow);
  TankGrid->SetFixedRows(kFirstDeadweightTankRow);
  const float widths[ColumnCount<Column>()] = {0.05f, 0.22f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f};
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) TankGrid->SetColWidthFraction(c, widths[c]);
  const auto tankRow = [this](TNavoLoadCaseItem& Item) {
    TNavoDeadweightTankRow row;
    const TNavoTank* tank = Item.GetTank(0);
    if (tank != nullptr) row.Description = tank->GetPreferredDescription();
    row.Density = Item.TankDensity();
    row.Weight = Item.Weight();
    row.WeightDecimals = FNavoship->WeightDecimals();
    if (const TNavoTankContents* contents = Contents(&Item)) row.Contents = *contents;
    row.Open = FActiveLoadcase != nullptr && !FActiveLoadcase->Locked() && DraftCalculated() && tank != nullptr;
    const TNavoWeightGroup* group = Item.WeightGroup();
    row.DensityOpen = group != nullptr && AllowDensityModification(group->WeightGroupType());
    return row;
  };
  BindGridCells(*TankGrid, [this, tankRow](int32_t Col, int32_t Row) {
    const Column column = ColumnAt<Column>(Col);
    if (FNavoship == nullptr) {
      // Without a model there is nothing to show, not even the heads.
      TNavoGridCell cell = DeadweightTankCell(column, Row, nullptr, fuMetric_M);
      cell.Text.clear();
      return cell;
    }
    const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
    TNavoLoadCaseItem* item = TankItemAt(Row);
    if (item == nullptr) return DeadweightTankCell(column, Row, nullptr, units);
    const TNavoDeadweightTankRow tank = tankRow(*item);
    return DeadweightTankCell(column, Row, &tank, units);
  });
  TankGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    SetTankText(Col, Row, Text);
  };
}

void TNavoDeadweightCheckDialog::SetTankText(int32_t Col, int32_t Row, const std::string& Text) {
  using Column = TNavoDeadweightTankColumn;
  const Column column = ColumnAt<Column>(Col);
  TNavoLoadCaseItem* item = TankItemAt(Row);
  double typed = 0;
  if (item == nullptr || !DraftCalculated() || !EnteredNumber(Text, typed)) return;
  const float v = static_cast<float>(typed);
  // A density, a fill or a content goes to the item as the load case's own grid hands it
  // over: the item refuses one outside its rule and says why; a content above the
  // capacity fills the tank.
  const TLoadCaseItemCol itemColumn = column == Column::Density  ? TLoadCaseItemCol::Density
                                      : column == Column::Fill   ? TLoadCaseItemCol::FillPercentage
                                      : column == Column::Weight ? TLoadCaseItemCol::Weight
                                                                 : TLoadCaseItemCol::Count;
  const auto store = [&] { SetLoadCaseItemValue(*item, itemColumn, v, FNavoship->Preferences().FCoordinateOrder); };
  if (column == Column::Sounding || column == Column::Ullage) {
    const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
    const T3DCoordinate normal = FillNormal(WaterlinePlane());
    const TNavoTankContents* c = Contents(item);
    const float pipe = c != nullptr ? c->Sounding + c->Ullage : 0.0f;
    const float sounding = column == Column::Sounding ? v : pipe - v;
    const std::optional<float> weight = WeightAtSounding(*item, sounding, normal, units);
    if (!weight) {
      // Emptying the tank here would lose its contents without a word.
      MessageDialog(GetUserString(222) + ": " + report_text::Number(typed, 3) + " (0 .. " + report_text::Number(pipe, 3) +
                        ")",
                    mtError, ButtonSet({mbOK}), 0);
      return;
    }
    item->SetWeight(std::min(*weight, item->MaxTankWeight()));
  } else if (!StoredOrRefusalShown(store, typed)) {
    return;
  }
  FActiveLoadcase->SetSolved(false);
  FContents.erase(item);
  FDeadLoad.reset();
  TankGrid->UpdateRow(Row);
  TankGrid->UpdateRow(TankGrid->RowCount() - 1);
  WeightTotalsGrid->viewport()->update();
  UpdateMenu();
}

}  // namespace navo

// The deadweight check's tank page: the case's tanks of one group (or of every tank
// group) by fill, weight, sounding or ullage, filled along the measured waterline's
// normal. Contents are worked out when a value or the plane changes and kept: painting
// reads them and never writes the model.
#include <QAction>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "controls/string_grid.h"
#include "dialogs/loading/deadweight_check_dialog.h"
#include "dialogs/tanks/cell_values.h"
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
    button->setToolTip(QString::fromStdString("Modify tanks containing " + Lower(group.Description()) + "."));
    button->setData(g);
    GroupButtons.push_back(button);
  }
  if (GroupButtons.size() > 1) {
    auto* all = new QAction("All tanks", this);
    all->setToolTip("Modify all tanks.");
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
  TankGrid->SetRowCount(static_cast<int32_t>(FTankRows.size()) + 2);
  TankGrid->viewport()->update();
  UpdateMenu();
}

TNavoLoadCaseItem* TNavoDeadweightCheckDialog::TankItemAt(int32_t Row) const {
  return Row >= 2 && Row - 2 < static_cast<int32_t>(FTankRows.size()) ? FTankRows[static_cast<size_t>(Row - 2)]
                                                                      : nullptr;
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
  TankGrid->SetColCount(10);
  TankGrid->SetRowCount(2);
  TankGrid->SetFixedRows(2);
  const float widths[10] = {0.05f, 0.22f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f};
  for (int32_t c = 0; c < 10; ++c) TankGrid->SetColWidthFraction(c, widths[c]);
  TankGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship == nullptr) return;
    const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
    if (Row == 0) {
      static const int32_t heads[10] = {0, 298, 680, 300, 36, 435, 436, 303, 301, 302};
      if (Col > 0) Value = GetUserString(heads[Col]);
      return;
    }
    if (Row == 1) {
      if (Col == 3) Value = "%";
      else if (Col == 4) Value = UnitText(WeightUnitLabel, units);
      else if (Col >= 5) Value = UnitText(LengthUnitLabel, units);
      return;
    }
    TNavoLoadCaseItem* item = TankItemAt(Row);
    if (Col == 0) {
      Value = std::to_string(Row - 1);
      return;
    }
    const TNavoTankContents* c = Contents(item);
    if (c == nullptr) return;
    switch (Col) {
      case 1: Value = item->GetTank(0)->GetPreferredDescription(); break;
      case 2: Value = report_text::Number(item->TankDensity(), 4); break;
      case 3: Value = report_text::Number(c->MaxVolume > 0 ? c->FilledVolume * 100 / c->MaxVolume : 0.0f, 1); break;
      case 4: Value = report_text::Number(item->Weight(), FNavoship->WeightDecimals()); break;
      case 5: Value = report_text::Number(c->Sounding, 3); break;
      case 6: Value = report_text::Number(c->Ullage, 3); break;
      case 7: Value = report_text::Number(c->COG.Z, 3); break;
      case 8: Value = report_text::Number(c->COG.X, 3); break;
      case 9: Value = report_text::Number(c->COG.Y, 3); break;
      default: break;
    }
  };
  TankGrid->OnGetCellType = [](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                               TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = Col == 1 ? taLeftJustify : taRightJustify;
    if (Row <= 1 || Col == 0) {
      Kind = ctHeader;
      Color = Sender->FixedColor();
      if (Row <= 1) Align = Col == 1 ? taLeftJustify : taCenter;
      if (Row == 0) Style = fsBold;
      else if (Row == 1) Style = fsItalic;
    }
  };
  TankGrid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    TNavoLoadCaseItem* item = TankItemAt(Row);
    const bool open = item != nullptr && FActiveLoadcase != nullptr && !FActiveLoadcase->Locked() &&
                      DraftCalculated() && item->GetTank(0) != nullptr;
    const TNavoWeightGroup* group = item != nullptr ? item->WeightGroup() : nullptr;
    Allow = open && (Col == 3 || Col == 4 || Col == 5 || Col == 6 ||
                     (Col == 2 && group != nullptr && AllowDensityModification(group->WeightGroupType())));
  };
  TankGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    SetTankText(Col, Row, Text);
  };
}

void TNavoDeadweightCheckDialog::SetTankText(int32_t Col, int32_t Row, const std::string& Text) {
  TNavoLoadCaseItem* item = TankItemAt(Row);
  float v = 0;
  if (item == nullptr || !DraftCalculated() || !ReadLoadingValue(Text, v)) return;
  v = std::max(v, 0.0f);
  const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
  const float capacity = item->MaxTankWeight();
  if (Col == 2) {
    item->SetTankDensity(v);
  } else if (Col == 3) {
    item->SetWeight(capacity * std::min(v, 100.0f) / 100.0f);
  } else if (Col == 4) {
    // Above the tank's capacity the tank is full.
    item->SetWeight(std::min(v, capacity));
  } else if (Col == 5 || Col == 6) {
    const T3DCoordinate normal = FillNormal(WaterlinePlane());
    const TNavoTankContents* c = Contents(item);
    const float pipe = c != nullptr ? c->Sounding + c->Ullage : 0.0f;
    const float sounding = Col == 5 ? v : pipe - v;
    const std::optional<float> weight = WeightAtSounding(*item, sounding, normal, units);
    if (!weight) {
      // Emptying the tank here would lose its contents without a word.
      MessageDialog(GetUserString(222) + ": " + report_text::Number(v, 3) + " (0 .. " + report_text::Number(pipe, 3) +
                        ")",
                    mtError, ButtonSet({mbOK}), 0);
      return;
    }
    item->SetWeight(std::min(*weight, capacity));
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

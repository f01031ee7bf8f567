/*
 * Edits the settings of a ship's oil outflow calculation, picks the weight groups that take part
 * and starts the calculation. Prepare must run before the controls are used, since several
 * handlers use the ship without a check. An entry goes to the model through its setter, and for
 * the numbers and the type LoadControls then reads everything back, so the fields show what the
 * model accepted. FLoading is raised while code fills the controls, so that their change callbacks
 * don't write to the model again.
 */
#include "dialogs/damage/oil_outflow_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

#include "commands/damage/damage_commands.h"
#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/weight_group_tanks.h"

namespace navo {

namespace {

// The row comes back without a parent; adding it to the form layout hands it over.
QHBoxLayout* WithUnit(QWidget* Field, QLabel* Unit) {
  auto* row = new QHBoxLayout;
  row->addWidget(Field, 1);
  row->addWidget(Unit);
  return row;
}

}  // namespace

TNavoProbOilOutflowDialog::TNavoProbOilOutflowDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbOilOutflowDialog") {
  SetCaption(GetUserString(4616));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  Calculate =
      AddFormAction(*this, bar, {"Calculate", GetUserString(4617), GetUserString(4256)}, TNavoActionListing::InForm);
  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter, 1);
  ListBox = Add<TNavoCheckListBox>("ListBox", splitter);
  splitter->addWidget(ListBox);
  auto* right = Add<QWidget>("Panel4", splitter);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 1);
  auto* form = new QFormLayout(right);
  NavoNumInput1 = Add<TNavoNumInput>("NavoNumInput1", right);
  NavoNumInput2 = Add<TNavoNumInput>("NavoNumInput2", right);
  NavoNumInput3 = Add<TNavoNumInput>("NavoNumInput3", right);
  for (TNavoNumInput* input : {NavoNumInput1, NavoNumInput2, NavoNumInput3}) input->SetDecimals(3);
  Label2 = Add<QLabel>("Label2", right);
  Label4 = Add<QLabel>("Label4", right);
  Label5 = Add<QLabel>("Label5", right);
  form->addRow(UserText(4619), WithUnit(NavoNumInput1, Label2));
  form->addRow(UserText(4620), WithUnit(NavoNumInput2, Label4));
  form->addRow(UserText(708), WithUnit(NavoNumInput3, Label5));
  ComboBox1 = Add<QComboBox>("ComboBox1", right);
  form->addRow(UserText(3923), ComboBox1);
  Label8 = Add<QLabel>("Label8", right);
  Label8->setText(UserText(4622));
  NavoNumInput4 = Add<TNavoNumInput>("NavoNumInput4", right);
  NavoNumInput4->SetDecimals(0);
  form->addRow(Label8, NavoNumInput4);
  CheckBox1 = Add<QCheckBox>("CheckBox1", right);
  CheckBox1->setText(UserText(4623));
  CheckBox2 = Add<QCheckBox>("CheckBox2", right);
  CheckBox2->setText(UserText(4624));
  CheckBox3 = Add<QCheckBox>("CheckBox3", right);
  CheckBox3->setText(UserText(4625));
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) form->addRow(box);

  // One handler serves the three lengths, with the model's setter passed as a member pointer. An
  // entry of -2 is stored as 0, and LoadControls then shows 0 in the field; a non-finite entry is
  // dropped and the stored value comes back.
  const auto length = [this](TNavoNumInput* Input, void (TNavoProbOilOutflow::*Set)(float)) {
    Input->OnAfterSetValue = [this, Input, Set](QObject*) {
      if (FLoading || FNavoship == nullptr) return;
      const float v = static_cast<float>(Input->Value());
      // The setters clamp below 0 and ignore small changes; a non-finite entry is none.
      if (std::isfinite(v)) (FNavoship->ProbabilisticOilOutFlow().*Set)(v);
      LoadControls();
    };
  };
  length(NavoNumInput1, &TNavoProbOilOutflow::SetLightShipDraft);
  length(NavoNumInput2, &TNavoProbOilOutflow::SetSummerDraft);
  length(NavoNumInput3, &TNavoProbOilOutflow::SetDepth);
  NavoNumInput4->OnAfterSetValue = [this](QObject*) {
    if (FLoading || FNavoship == nullptr) return;
    // The entry is rounded and then held between -1 and 1000 before the cast to an integer: 12.6
    // becomes 13, 5000 becomes 1000 and -40 becomes -1. The setter then brings the last two to 25
    // and 1.
    const long double v = NavoNumInput4->Value();
    // Clamped to 1–25 by the setter; an out-of-range entry must not overflow on the way.
    if (std::isfinite(static_cast<double>(v)))
      FNavoship->ProbabilisticOilOutFlow().SetNumberOfSubCompartments(
          static_cast<int32_t>(std::fmax(-1.0, std::fmin(1000.0, std::round(static_cast<double>(v))))));
    LoadControls();
  };
  // The activated signal comes only from a choice by the user, so LoadControls can set the index
  // without ending up here. Index 1 is poHypSubComp, in the order in which Prepare adds the items.
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            FNavoship->ProbabilisticOilOutFlow().SetProbOilOutflowType(Index == 1 ? poHypSubComp : poSimplified);
            LoadControls();
          }));
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            // An unchanged value returns early, so the file isn't marked as changed for nothing.
            if (FNavoship->ProbabilisticOilOutFlow().ShowTables() == Checked) return;
            FNavoship->ProbabilisticOilOutFlow().SetShowTables(Checked);
            FNavoship->SetFileChanged(true);
          }));
  connect(CheckBox2, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            FNavoship->ProbabilisticOilOutFlow().SetUseActualTankDensity(Checked);
          }));
  connect(CheckBox3, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            if (FNavoship->ProbabilisticOilOutFlow().ShipWithoutRudderStock() == Checked) return;
            FNavoship->ProbabilisticOilOutFlow().SetShipWithoutRudderStock(Checked);
            FNavoship->SetFileChanged(true);
          }));
  // The tick acts on the item whose box changed, whichever row is current.
  connect(ListBox, &QListWidget::itemChanged, this, GuardedHandler([this](QListWidgetItem* Item) { GroupTicked(Item); }));
  // The menu state is worked out again after the calculation.
  connect(Calculate, &QAction::triggered, this, GuardedHandler([this] {
            TNavoEdit::OfShip(*FNavoship).Damage().OilOutflow_Calculate();
            Updatemenu();
          }));
  resize(620, 360);
}

void TNavoProbOilOutflowDialog::GroupTicked(QListWidgetItem* Item) {
  // UpdateWeightGroups raises FLoading while it adds rows, so the ticks it sets stop here.
  if (FLoading || FNavoship == nullptr || Item == nullptr) return;
  auto* group = static_cast<TNavoWeightGroup*>(Item->data(Qt::UserRole).value<void*>());
  if (group == nullptr) return;
  TNavoProbOilOutflow& oil = FNavoship->ProbabilisticOilOutFlow();
  const bool ticked = Item->checkState() == Qt::Checked;
  // The signal reports any change of an item, not just its tick. Comparing with the model keeps a
  // group from being added twice or removed when it isn't selected.
  const bool selected = oil.IndexOfWeightGroup(group) >= 0;
  if (ticked && !selected) oil.AddWeightGroup(group);
  if (!ticked && selected) oil.DeleteWeightGroup(group);
  Updatemenu();
}

void TNavoProbOilOutflowDialog::UpdateWeightGroups() {
  FLoading = true;
  ListBox->setUpdatesEnabled(false);
  ListBox->clear();
  const TNavoProbOilOutflow& oil = FNavoship->ProbabilisticOilOutFlow();
  for (int32_t i = 0; i < FNavoship->NumberOfWeightGroups(); ++i) {
    TNavoWeightGroup* group = FNavoship->GetWeightGroup(i);
    const bool selected = oil.IndexOfWeightGroup(group) >= 0;
    // A group is offered when it has tanks and isn't part of the light ship. One that is already
    // selected is listed even if it no longer qualifies, so the user can still untick it.
    if ((!group->PartOfLightShip() && TanksInWeightGroup(*FNavoship, group) > 0) || selected)
      ListBox->AddItem(group->Description(), selected, QVariant::fromValue(static_cast<void*>(group)));
  }
  ListBox->setUpdatesEnabled(true);
  FLoading = false;
}

void TNavoProbOilOutflowDialog::Updatemenu() {
  const TNavoProbOilOutflow& oil = FNavoship->ProbabilisticOilOutFlow();
  // There is nothing to calculate until at least one group is selected.
  Calculate->setEnabled(oil.NumberOfWeightGroups() > 0);
  const bool hypothetical = oil.ProbOilOutflowType() == poHypSubComp;
  // The subcompartment count and the tables option can be used only with poHypSubComp; their
  // values are kept while disabled.
  Label8->setEnabled(hypothetical);
  NavoNumInput4->setEnabled(hypothetical);
  CheckBox1->setEnabled(hypothetical);
}

void TNavoProbOilOutflowDialog::LoadControls() {
  // Setting the numbers can call OnAfterSetValue, which itself calls LoadControls; the flag breaks
  // that circle.
  FLoading = true;
  const TNavoProbOilOutflow& oil = FNavoship->ProbabilisticOilOutFlow();
  NavoNumInput1->SetValue(oil.LightShipDraft());
  NavoNumInput2->SetValue(oil.SummerDraft());
  NavoNumInput3->SetValue(oil.Depth());
  NavoNumInput4->SetValue(oil.NumberOfSubCompartments());
  ComboBox1->setCurrentIndex(oil.ProbOilOutflowType() == poHypSubComp ? 1 : 0);
  CheckBox1->setChecked(oil.ShowTables());
  CheckBox2->setChecked(oil.UseActualTankDensity());
  CheckBox3->setChecked(oil.ShipWithoutRudderStock());
  FLoading = false;
  Updatemenu();
}

void TNavoProbOilOutflowDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  // The type names must be in the box before LoadControls picks one by index. Clearing first keeps
  // a second Prepare from doubling them.
  ComboBox1->clear();
  for (TNavoProbOilOutflowType type : {poSimplified, poHypSubComp})
    ComboBox1->addItem(QString::fromStdString(GetOilOutflowTypeName(type)));
  std::string unit;
  // The three lengths share the project's length unit, so a single text serves all their labels.
  LengthUnitLabel(Ship.ProjectSettings().ProjectUnits(), unit);
  for (QLabel* label : {Label2, Label4, Label5}) label->setText(QString::fromStdString(unit));
  LoadControls();
  UpdateWeightGroups();
  Updatemenu();
}

bool TNavoProbOilOutflowDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  // Settings are already in the model by now; Cancel changes only the result, not the values.
  return ShowModal() == mrOk;
}

}  // namespace navo

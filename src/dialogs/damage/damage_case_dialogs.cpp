#include "dialogs/damage/damage_case_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/user_text.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/damage/damage_arrangement_view.h"
#include "foundation/user_strings.h"
#include "model/weight_group.h"
#include "platform/qt/qt_form_placement.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

// What the generation inputs show while the bulkheads give the damage length.
constexpr long double kBulkheadExtent = 1000;

TNavoTank* TankOf(const TNavoCheckListBox& List, int32_t Row) {
  return static_cast<TNavoTank*>(List.ItemObject(Row).value<void*>());
}

bool SameSet(std::vector<TNavoTank*> A, std::vector<TNavoTank*> B) {
  std::sort(A.begin(), A.end(), std::less<>());
  std::sort(B.begin(), B.end(), std::less<>());
  return A == B;
}

bool GroupHoldsTanks(const TNavoShip& Ship, int32_t Group) {
  const TNavoTankList& tanks = Ship.TankList();
  for (int32_t i = 0; i < tanks.NumberOfTanks(); ++i)
    if (tanks.Tank(i)->WeightGroupIndex() == Group) return true;
  return false;
}

}  // namespace

// ---- the damaged tanks of one case ----

TNavoEditDamageCaseDialog::TNavoEditDamageCaseDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoEditDamageCaseDialog") {
  SetCaption(GetUserString(4600));
  auto* layout = new QHBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter);
  FViewport = NewViewportReadableIn(*this);
  FViewportPanel = AddArrangementView(*this, splitter, *FViewport, [this]() -> TNavo2DTankArrangement* {
    return FNavoship != nullptr ? &FNavoship->DamageStability().TankArrangement() : nullptr;
  });
  splitter->addWidget(FViewportPanel);
  auto* right = Add<QWidget>("Panel4", splitter);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 1);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(4, 4, 4, 4);
  auto* label = Add<QLabel>("Label1", right);
  label->setText(UserText(4601));
  column->addWidget(label);
  NavoEdit1 = Add<QLineEdit>("NavoEdit1", right);
  NavoEdit1->setEnabled(false);
  column->addWidget(NavoEdit1);
  GroupBox = Add<QComboBox>("GroupBox", right);
  column->addWidget(GroupBox);
  Tanklist = Add<TNavoCheckListBox>("Tanklist", right);
  column->addWidget(Tanklist, 1);

  connect(GroupBox, &QComboBox::currentIndexChanged, this, GuardedHandler([this](int) {
            if (!FFilling) Filltanks();
          }));
  connect(Tanklist, &QListWidget::itemChanged, this, GuardedHandler([this](QListWidgetItem* Item) {
            if (!FFilling) TankTicked(Tanklist->row(Item));
          }));
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    if (Button != mbLeft) return;
    if (TNavoTank* tank = TankAt(X, Y)) RunGuarded([&] { ShowTank(tank); });
  };
  FViewport->OnDblClick = [this](TNavoViewport&, int32_t X, int32_t Y) {
    if (TNavoTank* tank = TankAt(X, Y)) RunGuarded([&] { ToggleTank(tank); });
  };
  resize(760, 480);
}

TNavoEditDamageCaseDialog::~TNavoEditDamageCaseDialog() { delete FViewportPanel; }

bool TNavoEditDamageCaseDialog::Execute(TNavoShip& Ship, TNavoDetDamageCase& Case) {
  Prepare(Ship, Case);
  TQtFormPlacement placement(this);
  Ship.Form_Restore(placement);
  const bool ok = ShowModal() == mrOk;
  Ship.Form_Store(placement);
  return Finish(ok);
}

void TNavoEditDamageCaseDialog::Prepare(TNavoShip& Ship, TNavoDetDamageCase& Case) {
  FNavoship = &Ship;
  FDamageCase = &Case;
  NavoEdit1->setText(QString::fromStdString(Case.GetDescription()));
  FInitialTanks = Case.Tanks();
  FSelectedTanks.clear();
  for (TNavoTank* t : FInitialTanks) SetSelected(t, true);
  FFilling = true;
  GroupBox->clear();
  GroupBox->addItem(QString::fromStdString(GetUserString(431)), -1);
  for (int32_t g = 0; g < Ship.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = Ship.GetWeightGroup(g);
    if (!group->PartOfLightShip() && GroupHoldsTanks(Ship, g))
      GroupBox->addItem(QString::fromStdString(group->Description()), g);
  }
  GroupBox->setCurrentIndex(0);
  FFilling = false;
  Filltanks();
  FViewport->ZoomExtents();
}

bool TNavoEditDamageCaseDialog::Finish(bool Ok) {
  if (FDamageCase == nullptr) return false;
  if (!Ok) {
    // The view showed the new set; the case gets its own tanks back, its results kept.
    FDamageCase->AddTanks(FInitialTanks);
    return false;
  }
  FDamageCase->AddTanks(FSelectedTanks);
  if (SameSet(FInitialTanks, FSelectedTanks)) return false;
  // The results were found with the old tanks.
  FDamageCase->ClearSolution();
  FNavoship->SetFileChanged(true);
  return true;
}

void TNavoEditDamageCaseDialog::SetSelected(TNavoTank* Tank, bool Selected) {
  const auto at = std::find(FSelectedTanks.begin(), FSelectedTanks.end(), Tank);
  if (!Selected) {
    if (at != FSelectedTanks.end()) FSelectedTanks.erase(at);
    return;
  }
  if (at != FSelectedTanks.end() || Tank == nullptr) return;
  // Kept in the order of the model's tank list; a tank the list does not hold goes last.
  const TNavoTankList& list = FNavoship->TankList();
  const int32_t index = list.IndexOf(Tank);
  auto before = FSelectedTanks.begin();
  while (index >= 0 && before != FSelectedTanks.end() && list.IndexOf(*before) >= 0 && list.IndexOf(*before) < index)
    ++before;
  if (index < 0) before = FSelectedTanks.end();
  FSelectedTanks.insert(before, Tank);
}

void TNavoEditDamageCaseDialog::Filltanks() {
  if (FNavoship == nullptr) return;
  const int32_t group = GroupBox->currentData().toInt();
  FFilling = true;
  Tanklist->setUpdatesEnabled(false);
  Tanklist->clear();
  const TNavoTankList& list = FNavoship->TankList();
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* t = list.Tank(i);
    if (!t->Active() || (group >= 0 && t->WeightGroupIndex() != group)) continue;
    const bool ticked = std::find(FSelectedTanks.begin(), FSelectedTanks.end(), t) != FSelectedTanks.end();
    Tanklist->AddItem(t->GetPreferredDescription(), ticked, QVariant::fromValue(static_cast<void*>(t)));
  }
  Tanklist->setUpdatesEnabled(true);
  FFilling = false;
}

void TNavoEditDamageCaseDialog::TankTicked(int32_t Row) {
  if (Row < 0 || FDamageCase == nullptr) return;
  SetSelected(TankOf(*Tanklist, Row), Tanklist->Checked(Row));
  // The case shows the new set while the dialog is open.
  FDamageCase->AddTanks(FSelectedTanks);
  FViewport->Invalidate();
}

void TNavoEditDamageCaseDialog::ShowTank(TNavoTank* Tank) {
  if (Tank == nullptr || FNavoship == nullptr) return;
  int index = GroupBox->findData(Tank->WeightGroupIndex());
  if (index < 0) index = 0;  // "All available tanks"
  FFilling = true;
  GroupBox->setCurrentIndex(index);
  FFilling = false;
  Filltanks();
  for (int32_t row = 0; row < Tanklist->Count(); ++row)
    if (TankOf(*Tanklist, row) == Tank) Tanklist->SetItemIndex(row);
}

void TNavoEditDamageCaseDialog::ToggleTank(TNavoTank* Tank) {
  if (Tank == nullptr || FDamageCase == nullptr) return;
  const bool selected = std::find(FSelectedTanks.begin(), FSelectedTanks.end(), Tank) != FSelectedTanks.end();
  SetSelected(Tank, !selected);
  FDamageCase->AddTanks(FSelectedTanks);
  ShowTank(Tank);
  FViewport->Invalidate();
}

TNavoTank* TNavoEditDamageCaseDialog::TankAt(int32_t X, int32_t Y) {
  if (FNavoship == nullptr) return nullptr;
  TNavo2DArrangementView* view = nullptr;
  TNavoTank* tank = nullptr;
  FNavoship->DamageStability().TankArrangement().MouseDown(*FViewport, X, Y, view, tank);
  return tank;
}

void TNavoEditDamageCaseDialog::ViewportRedraw() {
  if (FNavoship == nullptr || FDamageCase == nullptr) return;
  FNavoship->DamageStability().TankArrangement().Draw(*FViewport, *FDamageCase);
}

// ---- the extent of generated damages ----

TNavoDamStabGenerationDialog::TNavoDamStabGenerationDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoDamStabGenerationDialog") {
  SetCaption(GetUserString(4602));
  auto* grid = new QGridLayout(Panel2);
  const int32_t captions[4] = {901, 902, 903, 4603};
  TNavoNumInput** inputs[4] = {&NavoNumInput1, &NavoNumInput2, &NavoNumInput3, &NavoNumInput4};
  for (int i = 0; i < 4; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1), Panel2);
    label->setText(UserText(captions[i]));
    TNavoNumInput* input = Add<TNavoNumInput>("NavoNumInput" + std::to_string(i + 1), Panel2);
    input->SetDecimals(i < 3 ? 3 : 0);
    input->SetAllowRelativeValues(false);
    *inputs[i] = input;
    if (i == 3) Label4 = label;
    grid->addWidget(label, i, 0);
    grid->addWidget(input, i, 1);
  }
  // The number of zones is a count: 1 to 99.
  NavoNumInput4->SetDataType(dtInteger);
  NavoNumInput4->SetMin(1);
  NavoNumInput4->SetMax(99);
  NavoNumInput4->SetValidate(true);
  NavoNumInput4->SetOutOfRangeMessage(true);
  const int32_t boxes[3] = {4604, 4605, 4606};
  QCheckBox** checks[3] = {&CheckBox1, &CheckBox2, &CheckBox3};
  for (int i = 0; i < 3; ++i) {
    QCheckBox* box = Add<QCheckBox>("CheckBox" + std::to_string(i + 1), Panel2);
    box->setText(UserText(boxes[i]));
    box->setLayoutDirection(Qt::RightToLeft);  // the caption on the left
    *checks[i] = box;
    grid->addWidget(box, 4 + i, 0, 1, 2);
    connect(box, &QCheckBox::clicked, this, GuardedHandler([this] { Updatemenu(); }));
  }
  resize(360, 250);
  // OK closes only with extents the settings can take.
  disconnect(OKButton, nullptr, this, nullptr);
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] {
            if (ValuesAccepted()) OKButtonClick();
          }));
}

bool TNavoDamStabGenerationDialog::ValuesAccepted() {
  // The settings keep the extents' sizes; a forced extent stands for the user's own.
  const auto accepted = [](TNavoNumInput& Input, long double Value, const TNavoValueRule& Rule) {
    if (AcceptedByRule(Rule, std::fabs(static_cast<double>(Value)))) return true;
    Input.setFocus();
    Input.selectAll();
    return false;
  };
  return accepted(*NavoNumInput1, FForced ? FUserLength : NavoNumInput1->Value(), kDamageLengthRule) &&
         accepted(*NavoNumInput2, NavoNumInput2->Value(), kDamagePenetrationRule) &&
         accepted(*NavoNumInput3, FForced ? FUserHeight : NavoNumInput3->Value(), kDamageHeightRule);
}

bool TNavoDamStabGenerationDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  const bool ok = ShowModal() == mrOk;
  if (ok) Store();
  return ok;
}

void TNavoDamStabGenerationDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  const TNavoDamageStabilityPreferences& p = Ship.DamageStability().Preferences();
  NavoNumInput1->SetValue(p.DamageLength());
  NavoNumInput2->SetValue(p.DamagePenetration());
  NavoNumInput3->SetValue(p.DamageHeight());
  NavoNumInput4->SetValue(std::clamp(p.NumberOfDamagedZones(), 1, 99));
  CheckBox1->setChecked(p.PenetrateBulkheads());
  CheckBox2->setChecked(p.UseBulkheadForDamageLength());
  CheckBox3->setChecked(p.UseSymmetricDamages());
  FForced = false;
  Updatemenu();
}

void TNavoDamStabGenerationDialog::Updatemenu() {
  if (FNavoship == nullptr) return;
  const bool bulkheads = FNavoship->DamageStability().Preferences().NumberOfBulkheads() > 0;
  const bool byBulkheads = CheckBox2->isChecked();
  CheckBox2->setEnabled(bulkheads);
  CheckBox3->setEnabled(byBulkheads);
  NavoNumInput4->setEnabled(byBulkheads);
  Label4->setEnabled(byBulkheads);
  NavoNumInput1->setEnabled(!byBulkheads);
  NavoNumInput3->setEnabled(!byBulkheads);
  NavoNumInput2->setEnabled(!CheckBox3->isChecked());
  CheckBox1->setEnabled(bulkheads && !byBulkheads);
  if (byBulkheads && !FForced) {
    // The user's values are kept aside while the inputs show the forced extent.
    FUserLength = NavoNumInput1->Value();
    FUserHeight = NavoNumInput3->Value();
    NavoNumInput1->SetValue(kBulkheadExtent);
    NavoNumInput3->SetValue(kBulkheadExtent);
    FForced = true;
  } else if (!byBulkheads && FForced) {
    NavoNumInput1->SetValue(FUserLength);
    NavoNumInput3->SetValue(FUserHeight);
    FForced = false;
  }
}

void TNavoDamStabGenerationDialog::Store() {
  TNavoDamageStabilityPreferences& p = FNavoship->DamageStability().Preferences();
  p.SetUseBulkheadForDamageLength(CheckBox2->isChecked());
  p.SetUseSymmetricDamages(CheckBox3->isChecked());
  // The forced extent is no value of the user's: theirs stays for when bulkheads are off.
  const long double length = FForced ? FUserLength : NavoNumInput1->Value();
  const long double height = FForced ? FUserHeight : NavoNumInput3->Value();
  p.SetDamageLength(static_cast<float>(length));
  p.SetDamagePenetration(static_cast<float>(NavoNumInput2->Value()));
  p.SetDamageHeight(static_cast<float>(height));
  p.SetPenetrateBulkheads(CheckBox1->isChecked());
  p.SetNumberOfDamagedZones(std::clamp(NavoNumInput4->AsInteger(), 1, 99));
}

}  // namespace navo

// The tank editor's panels: the tank's, the compartment's and the box's eighteen
// boundaries, and the summary of the selected item. Each control writes into the model
// at once and the panel is refilled from what the object accepted.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/num_input.h"
#include "controls/tree_view.h"
#include "controls/user_text.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "platform/typed_number.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// The simple box's texts, typed in the aft group: what its four value inputs write (the
// "Height bottom" input sits where the advanced box has its inner top height).
constexpr TNavoBoxBound kSimpleInputs[4] = {bbBreadthTopAftInside, bbHeightBottomAftInside, bbBreadthTopAftOutside,
                                            bbHeightTopAftOutside};
// Indexed by TNavoBoxBound, so it has to follow the order of that enum: the two end positions,
// then two runs of eight with the same captions. The column headings tell the aft run from the
// forward one.
constexpr int32_t kBoundCaptions[kBoxBoundCount] = {57,  57,   4939, 4940, 4941, 4942, 400, 402, 401,
                                                    403, 4939, 4940, 4941, 4942, 400,  402, 401, 403};

// The index of an entry is cast straight to TNavoCompartmentSide and back, so the order of the
// three texts has to match that enum.
QComboBox* SideCombo(QWidget* Parent) {
  auto* box = new QComboBox(Parent);
  box->addItems({UserText(4943), UserText(4944), UserText(4945)});
  return box;
}

// The load-case items that fill from Tank.
int32_t TankItemsUsing(TNavoShip& Ship, const TNavoTank* Tank) {
  // Counts tank slots and not load cases: an item that lists the tank twice adds 2, and one item
  // in each of two cases also gives 2.
  int32_t count = 0;
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t l = 0; l < cases.NumberOfLoadCases(); ++l) {
    TNavoLoadCase* lc = cases.GetLoadCase(l);
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      for (int32_t t = 0; t < item->NumberOfTanks(); ++t)
        if (item->GetTank(t) == Tank) ++count;
    }
  }
  return count;
}

}  // namespace

// Needs BuildActions to have run, as the host is the tree's parent and the new column goes into
// FBody. The controls are made once and stay; SetActiveItem later shows only the panels that fit
// the selected item.
void TNavoTankEditDialog::BuildPanels() {
  QWidget* host = TankTree->parentWidget();
  auto* side = new QVBoxLayout();
  FBody->addLayout(side, 2);
  auto* summary = new QGridLayout();
  // The last three captions are only initial ones: ShowSummaryHeads replaces them in the preferred
  // coordinate order as soon as a ship is bound.
  const int32_t heads[5] = {350, 36, 301, 302, 303};
  for (int32_t i = 0; i < 5; ++i) {
    SummaryHeads[static_cast<size_t>(i)] = new QLabel(UserText(heads[i]), host);
    summary->addWidget(SummaryHeads[static_cast<size_t>(i)], 0, i);
    Summary[static_cast<size_t>(i)] = Add<QLabel>("SummaryLabel" + std::to_string(i), host);
    Summary[static_cast<size_t>(i)]->setText("-");
    summary->addWidget(Summary[static_cast<size_t>(i)], 1, i);
  }
  side->addLayout(summary);
  ErrorReasonLabel = Add<QLabel>("ErrorReasonLabel", host);
  // The reason can contain tank names typed by the user. As plain text, a name with "<" in it is
  // shown as typed and not read as markup.
  ErrorReasonLabel->setTextFormat(Qt::PlainText);
  ErrorReasonLabel->setWordWrap(true);
  QPalette palette = ErrorReasonLabel->palette();
  palette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
  ErrorReasonLabel->setPalette(palette);
  ErrorReasonLabel->hide();
  side->addWidget(ErrorReasonLabel);

  TankPanel = Add<QWidget>("TankPanel", host);
  auto* tankForm = new QFormLayout(TankPanel);
  Edit9 = Add<QLineEdit>("Edit9", TankPanel);
  TankSide = SideCombo(TankPanel);
  PermeabilityBox = Add<TNavoNumInput>("PermeabilityBox", TankPanel);
  Edit19 = Add<TNavoNumInput>("Edit19", TankPanel);
  Edit3 = Add<TNavoNumInput>("Edit3", TankPanel);
  CheckBox2 = Add<QCheckBox>("CheckBox2", TankPanel);
  CheckBox2->setText(UserText(1029));
  tankForm->addRow(UserText(351), Edit9);
  tankForm->addRow(UserText(4946), TankSide);
  tankForm->addRow(UserText(4947), PermeabilityBox);
  tankForm->addRow(UserText(604), Edit19);
  tankForm->addRow(UserText(638), Edit3);
  tankForm->addRow(CheckBox2);
  side->addWidget(TankPanel);

  CompartmentPanel = Add<QWidget>("CompartmentPanel", host);
  auto* compForm = new QFormLayout(CompartmentPanel);
  SideBox = SideCombo(CompartmentPanel);
  SignBox = Add<QComboBox>("SignBox", CompartmentPanel);
  // Entry 1 is the negative sign; the handler and UpdateCompartmentPanel both rely on this order.
  SignBox->addItems({UserText(1031), UserText(1032)});
  ComboBox2 = Add<QComboBox>("ComboBox2", CompartmentPanel);
  // Entry 0 is the simple box and entry 1 the advanced one, as the handler and the panel's refill
  // expect.
  ComboBox2->addItems({UserText(4948), UserText(4949)});
  CompartmentPermeability = Add<TNavoNumInput>("CompartmentPermeability", CompartmentPanel);
  CheckBox4 = Add<QCheckBox>("CheckBox4", CompartmentPanel);
  CheckBox4->setText(UserText(4950));
  compForm->addRow(UserText(4951), SideBox);
  compForm->addRow(UserText(4952), SignBox);
  compForm->addRow(UserText(4953), ComboBox2);
  compForm->addRow(UserText(690), CompartmentPermeability);
  compForm->addRow(CheckBox4);
  // Comes before the column is put together, since ExtrCompPanel is added to it just below.
  BuildCompartmentExtras(host);
  side->addWidget(CompartmentPanel);
  side->addWidget(ExtrCompPanel);

  BoxCompPanel = Add<QWidget>("BoxCompPanel", host);
  auto* grid = new QGridLayout(BoxCompPanel);
  grid->addWidget(new QLabel(UserText(4954), BoxCompPanel), 0, 0, 1, 2);
  grid->addWidget(new QLabel(UserText(4955), BoxCompPanel), 0, 2, 1, 2);
  for (int32_t b = 0; b < kBoxBoundCount; ++b) {
    // Aft bounds take grid columns 0 and 1, forward bounds columns 2 and 3.
    const bool aft = b == bbAft || (b >= bbBreadthBottomAftInside && b <= bbHeightTopAftOutside);
    // The two end positions share row 1. The other bounds count from the first of their own run,
    // so bbBreadthBottomAftInside lands in row 2 and bbHeightTopAftOutside, seven further on, in
    // row 9, level with their forward counterparts.
    const int32_t row = b <= bbForward ? 1 : 2 + (aft ? b - bbBreadthBottomAftInside : b - bbBreadthBottomForwInside);
    BoundLabels[static_cast<size_t>(b)] = new QLabel(UserText(kBoundCaptions[b]), BoxCompPanel);
    Bounds[static_cast<size_t>(b)] = Add<QLineEdit>("Bound" + std::to_string(b), BoxCompPanel);
    Bounds[static_cast<size_t>(b)]->setMinimumWidth(64);
    grid->addWidget(BoundLabels[static_cast<size_t>(b)], row, aft ? 0 : 2);
    grid->addWidget(Bounds[static_cast<size_t>(b)], row, aft ? 1 : 3);
    // A constant for each pass that the handler captures by value, so each field reports its own
    // bound and not the loop's last one.
    const auto which = static_cast<TNavoBoxBound>(b);
    connect(Bounds[static_cast<size_t>(b)], &QLineEdit::editingFinished, this,
            GuardedHandler([this, which] { BoundEdited(which); }));
  }
  side->addWidget(BoxCompPanel);
  // Takes up the spare height, so the visible panels stay at the top while others are hidden.
  side->addStretch(1);

  PermeabilityBox->SetDecimals(4);
  Edit19->SetDecimals(4);
  Edit3->SetDecimals(4);
  CompartmentPermeability->SetDecimals(4);
  // Every typed number keeps to the rule the tank's record keeps to; one outside it is
  // refused with the field and its range named, and the panel shows what the tank kept.
  connect(Edit9, &QLineEdit::editingFinished, this, GuardedHandler([this] {
            auto* tank = dynamic_cast<TNavoTank*>(ActiveItem());
            // The signal also comes when the field merely loses focus. An unchanged text ends
            // here, which spares the model a write and the view the new zoom that Refill brings.
            if (tank == nullptr || FFilling || tank->Abbreviation() == Edit9->text().toStdString()) return;
            tank->SetAbbreviation(Edit9->text().toStdString());
            Refill();
          }));
  // Qt emits activated only for a choice made by the user and not for setCurrentIndex, so the
  // combo boxes need no FFilling test.
  connect(TankSide, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            if (auto* tank = dynamic_cast<TNavoTank*>(ActiveItem()))
              tank->SetCompartmentSide(static_cast<TNavoCompartmentSide>(Index));
            Refill();
          }));
  PermeabilityBox->OnAfterSetValue = [this](QObject*) {
    // UpdateTankPanel sets this input while FFilling is up; without the test, showing a tank would
    // write the value back and start another Refill.
    if (FFilling) return;
    // The rule is checked on the double, and the value is narrowed to float only once it has been
    // accepted.
    const double value = static_cast<double>(PermeabilityBox->StoredValue());
    auto* tank = dynamic_cast<TNavoTank*>(ActiveItem());
    if (tank != nullptr && AcceptedByRule(kCompartmentPermeabilityRule, value))
      tank->SetPermeability(static_cast<float>(value));
    // Also runs after a refusal, to put the tank's own value back into the field.
    Refill();
  };
  Edit19->OnAfterSetValue = [this](QObject*) {
    auto* tank = dynamic_cast<TNavoTank*>(ActiveItem());
    if (tank == nullptr || FFilling) return;
    const double density = static_cast<double>(Edit19->StoredValue());
    // Unlike the permeabilities, the density has no separate rule test here: the setter itself
    // runs inside StoredOrRefusalShown.
    StoredOrRefusalShown([&] { tank->SetRelativeDensity(static_cast<float>(density)); }, density);
    Refill();
  };
  // Same course as for the permeability above, but held to the damage permeability's own rule.
  Edit3->OnAfterSetValue = [this](QObject*) {
    if (FFilling) return;
    const double value = static_cast<double>(Edit3->StoredValue());
    auto* tank = dynamic_cast<TNavoTank*>(ActiveItem());
    if (tank != nullptr && AcceptedByRule(kTankDamagePermeabilityRule, value))
      tank->SetDamagePermeability(static_cast<float>(value));
    Refill();
  };
  // Qt emits clicked only for a user's click and not for setChecked, so filling the panel does not
  // end up here.
  connect(CheckBox2, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) { NonBuoyantClicked(Checked); }));
  connect(SideBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            TNavoTankCompartment* c = ActiveCompartment();
            // Choosing the side the compartment already has writes nothing to the model.
            if (c != nullptr && c->GetCompartmentSide() != Index) c->SetCompartmentSide(static_cast<TNavoCompartmentSide>(Index));
            UpdateNode(c);
            Refill();
          }));
  connect(SignBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            TNavoTankCompartment* c = ActiveCompartment();
            if (c == nullptr) return;
            // The sign is written first, so that the check on the open top below sees the new one.
            c->SetSign(Index == 1 ? csNegative : csPositive);
            // A negative compartment is a hole: it has no top to spill over.
            if (c->Sign() == csNegative && c->OpenTop()) c->SetOpenTop(false);
            Refill();
          }));
  connect(ComboBox2, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            // Only box compartments get here: UpdateCompartmentPanel disables this combo box for
            // the others, so an extrusion is not turned into a box by it.
            if (TNavoTankCompartment* c = ActiveCompartment())
              c->SetCompartmentType(Index == 1 ? ctBoxAdvanced : ctBoxSimple);
            Refill();
          }));
  // Held to the same rule as the tank's permeability, but written to the compartment alone.
  CompartmentPermeability->OnAfterSetValue = [this](QObject*) {
    if (FFilling) return;
    const double value = static_cast<double>(CompartmentPermeability->StoredValue());
    TNavoTankCompartment* c = ActiveCompartment();
    if (c != nullptr && AcceptedByRule(kCompartmentPermeabilityRule, value)) c->SetPermeability(static_cast<float>(value));
    Refill();
  };
  // Needs no look at the sign, because the check box is disabled for a negative compartment.
  connect(CheckBox4, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            if (TNavoTankCompartment* c = ActiveCompartment()) c->SetOpenTop(Checked);
            Refill();
          }));
}

// Only switching on is checked against the load cases; for switching off the count is taken as 0
// and the change goes through.
void TNavoTankEditDialog::NonBuoyantClicked(bool Checked) {
  auto* tank = dynamic_cast<TNavoTank*>(ActiveItem());
  if (tank == nullptr) return;
  const int32_t items = Checked ? TankItemsUsing(*FNavoship, tank) : 0;
  // A tank filled in load cases cannot be opened to the sea under them.
  if (items > 0)
    MessageDialog(GetUserString(488) + " (" + std::to_string(items) + ")", mtError, ButtonSet({mbOK}), 0);
  else
    tank->SetNonBuoyant(Checked);
  // The click has already changed the check box. After a refusal this sets it back to the tank's
  // state; after a change it also updates whether the density and damage permeability can be
  // edited.
  Refill();
}

// Takes the text of one boundary field into the selected box. Another kind of compartment, or a
// panel being filled, leaves the model alone.
void TNavoTankEditDialog::BoundEdited(TNavoBoxBound Which) {
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(ActiveCompartment());
  if (box == nullptr || FFilling) return;
  // A simple box's aft inputs stand for the four corners' values.
  TNavoBoxBound target = Which;
  // In a simple box the field at bbHeightTopAftInside shows the bottom height, so its text has to
  // go to bbHeightBottomAftInside. UpdateCompartmentPanel does the reverse when it fills the
  // field.
  if (box->CompartmentType() == ctBoxSimple && Which == bbHeightTopAftInside) target = bbHeightBottomAftInside;
  // Read from the field that was edited and not from the target's, which is disabled in a simple
  // box. A typed "12,5" is then handed on as "12.5", while text that is no number keeps its
  // commas.
  std::string text = Bounds[static_cast<size_t>(Which)]->text().toStdString();
  // A number is read as typed, with either decimal point, as every other input of the
  // editor reads it; the box keeps its numbers with ".".
  if (ReadTypedNumber(text)) std::replace(text.begin(), text.end(), ',', '.');
  // The box names the bound and why it refuses the text.
  if (const std::string refusal = box->SetBound(target, text); !refusal.empty()) ShowErrorDialog(refusal);
  // Called here because UpdateCompartmentPanel, unlike UpdateTankPanel, does not update the item's
  // node. The Refill after it replaces a refused text with the bound the box holds.
  UpdateNode(box);
  Refill();
}

// Reads the ship's preferences, so a ship has to be bound before the call.
void TNavoTankEditDialog::ShowSummaryHeads() {
  // The centre's columns are headed in the preferred order of coordinates from the start,
  // so that they do not change order once a tank is picked.
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  // Summary columns 0 and 1 hold volume and weight, so coordinate column c sits at 2 + c.
  for (int32_t c = 0; c < 3; ++c)
    SummaryHeads[static_cast<size_t>(2 + c)]->setText(QString::fromStdString(GetCoordinateColumnCaption(c, order)));
}

// Heads and figures take the same coordinate order from the preferences, so a column cannot be
// headed X while showing Y.
void TNavoTankEditDialog::ShowSummary(float Volume, float Weight, const T3DCoordinate& Centre) {
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  ShowSummaryHeads();
  // The number of decimals is chosen for each figure from its own size, so volume and weight may
  // show different numbers of them.
  Summary[0]->setText(QString::fromStdString(report_text::Number(Volume, DecimalsForValue(Volume))));
  Summary[1]->setText(QString::fromStdString(report_text::Number(Weight, DecimalsForValue(Weight))));
  for (int32_t c = 0; c < 3; ++c)
    Summary[static_cast<size_t>(2 + c)]->setText(QString::fromStdString(GetCoordinateColumnText(c, Centre, order, true)));
}

// The update functions call this before they compute a figure and return at once when it gives
// true.
bool TNavoTankEditDialog::ShowErrorReason(const std::string& Reason) {
  ErrorReasonLabel->setText(QString::fromStdString(InErrorText(Reason)));
  ErrorReasonLabel->setVisible(!Reason.empty());
  // The figures are left as they were, so the caller has to write them itself.
  if (Reason.empty()) return false;
  // The tank holds nothing that was computed: no figure stands for it.
  ShowSummaryHeads();
  for (QLabel* label : Summary) label->setText("-");
  return true;
}

// Fills the fields with FFilling up, then shows either the error or the figures for the full tank.
// The node is updated on both ways out.
void TNavoTankEditDialog::UpdateTankPanel(TNavoTank& Tank) {
  FFilling = true;
  Edit9->setText(QString::fromStdString(Tank.Abbreviation()));
  TankSide->setCurrentIndex(Tank.GetCompartmentSide());
  PermeabilityBox->SetValue(Tank.GetPermeability());
  // The field shows the stored density, while the weight further down is computed with
  // RelativeDensity().
  Edit19->SetValue(Tank.StoredRelativeDensity());
  Edit3->SetValue(Tank.DamagePermeability());
  CheckBox2->setChecked(Tank.NonBuoyant());
  // Density and damage permeability cannot be edited while the tank is non-buoyant.
  Edit19->setEnabled(!Tank.NonBuoyant());
  Edit3->setEnabled(!Tank.NonBuoyant());
  // Lowered before the possible early return below; left up, it would make the input handlers
  // ignore what the user types next.
  FFilling = false;
  if (ShowErrorReason(NamedTankErrorReason(Tank))) {
    UpdateNode(&Tank);
    return;
  }
  const float volume = Tank.GetMaxVolume();
  ShowSummary(volume, WeightOfVolume(FNavoship->ProjectSettings().ProjectUnits(), volume, Tank.RelativeDensity()),
              Tank.GetCentreOfGravity());
  UpdateNode(&Tank);
}

// Fills the controls common to all compartments, then the extras, and the boundary fields only for
// a box. The figures follow once FFilling is down.
void TNavoTankEditDialog::UpdateCompartmentPanel(TNavoTankCompartment& Compartment) {
  FFilling = true;
  SideBox->setCurrentIndex(Compartment.GetCompartmentSide());
  SignBox->setCurrentIndex(Compartment.Sign() == csNegative ? 1 : 0);
  const bool box = dynamic_cast<TNavoTankBoxCompartment*>(&Compartment) != nullptr;
  ComboBox2->setEnabled(box);
  // An extrusion shows entry 0 here as well, in a disabled combo box, so the entry says nothing
  // about its type.
  ComboBox2->setCurrentIndex(Compartment.CompartmentType() == ctBoxAdvanced ? 1 : 0);
  CompartmentPermeability->SetValue(Compartment.GetPermeability());
  const bool positive = Compartment.Sign() == csPositive;
  CheckBox4->setEnabled(positive);
  // A negative compartment shows an empty box even if its record still has the open top set.
  CheckBox4->setChecked(positive && Compartment.OpenTop());
  UpdateCompartmentExtras(Compartment);
  if (auto* b = dynamic_cast<TNavoTankBoxCompartment*>(&Compartment)) {
    const bool simple = b->CompartmentType() == ctBoxSimple;
    for (int32_t i = 0; i < kBoxBoundCount; ++i) {
      const auto which = static_cast<TNavoBoxBound>(i);
      Bounds[static_cast<size_t>(i)]->setText(QString::fromStdString(b->Bound(which)));
      // An advanced box has all eighteen fields enabled. A simple one has six: the two ends,
      // bbHeightTopAftInside, and the three entries of kSimpleInputs that the loop below lets
      // through.
      bool enabled = !simple || which == bbAft || which == bbForward || which == bbHeightTopAftInside;
      // The bottom height is left out because it is typed in the field at bbHeightTopAftInside;
      // its own field stays disabled.
      for (TNavoBoxBound input : kSimpleInputs) enabled |= which == input && input != bbHeightBottomAftInside;
      Bounds[static_cast<size_t>(i)]->setEnabled(enabled);
      BoundLabels[static_cast<size_t>(i)]->setEnabled(enabled);
    }
    // The simple box's four aft inputs under their simple names; "Height bottom" shows
    // (and writes) the bottom height.
    const int32_t numbers[4] = {simple ? 404 : 400, simple ? 406 : 402, simple ? 405 : 401, simple ? 407 : 403};
    const TNavoBoxBound inputs[4] = {bbBreadthTopAftInside, bbHeightTopAftInside, bbBreadthTopAftOutside,
                                     bbHeightTopAftOutside};
    for (int32_t k = 0; k < 4; ++k) BoundLabels[inputs[k]]->setText(QString::fromStdString(GetUserString(numbers[k])));
    // Has to follow the loop, which has just put the box's own top height into this field.
    if (simple) Bounds[bbHeightTopAftInside]->setText(QString::fromStdString(b->Bound(bbHeightBottomAftInside)));
  }
  FFilling = false;
  if (ShowErrorReason(CompartmentErrorReason(Compartment))) return;
  float volume = Compartment.GetMaxVolume();
  // Whatever sign the volume comes with, a negative compartment shows a negative one: 12.5 and
  // -12.5 both become -12.5. The weight is then computed from this signed volume.
  if (Compartment.Sign() == csNegative) volume = -std::fabs(volume);
  // Without an owning tank there is no density to ask for, so 1.0 stands in.
  const float density = Compartment.Tank != nullptr ? Compartment.Tank->RelativeDensity() : 1.0f;
  ShowSummary(volume, WeightOfVolume(FNavoship->ProjectSettings().ProjectUnits(), volume, density),
              Compartment.GetCentreOfGravity());
}

// Passes over the tank list twice: first to collect errors, then, only if there are none, to add
// up the figures.
void TNavoTankEditDialog::UpdateWeightGroupPanel(TNavoWeightGroup& Group) {
  TNavoTankList& list = FNavoship->TankList();
  // A group's sums leave out nothing: with a tank in error they are not shown.
  std::string reason;
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* tank = list.Tank(i);
    // Inactive tanks are skipped in both passes, so one that is switched off neither adds to the
    // sums nor hides them through its error.
    if (tank->WeightGroupIndex() != Group.WeightGroupindex() || !tank->Active() || !tank->GetError()) continue;
    // Several reasons are joined by a space, each led by its tank's description.
    reason += (reason.empty() ? "" : " ") + tank->GetDescription() + " - " + TankErrorReason(*tank);
  }
  if (ShowErrorReason(reason)) return;
  float volume = 0, weight = 0;
  // Sums weight times position. A tank of 10 at X = 20 and one of 30 at X = 40 give 200 + 1200 =
  // 1400; divided by the total weight of 40, the centre lies at X = 35.
  T3DCoordinate moment{};
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* tank = list.Tank(i);
    if (tank->WeightGroupIndex() != Group.WeightGroupindex() || !tank->Active()) continue;
    // The volume of the full tank and not of a load case's filling.
    const float v = tank->GetMaxVolume();
    const float w = WeightOfVolume(FNavoship->ProjectSettings().ProjectUnits(), v, tank->RelativeDensity());
    const T3DCoordinate c = tank->GetCentreOfGravity();
    volume += v;
    weight += w;
    moment = {moment.X + w * c.X, moment.Y + w * c.Y, moment.Z + w * c.Z};
  }
  // A group without active tanks, or with a total weight within 1e-6 of zero, gets a centre at the
  // origin instead of a division by almost nothing.
  const T3DCoordinate centre =
      std::fabs(weight) > 1e-6f ? T3DCoordinate{moment.X / weight, moment.Y / weight, moment.Z / weight} : T3DCoordinate{};
  ShowSummary(volume, weight, centre);
}

}  // namespace navo

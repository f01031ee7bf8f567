// The compartment panel's hull and geometry controls: trimming at the hull, the hull
// layers used, the geometry (the hull or an external tank) with the external tank's
// placement and scale, and the extrusion compartment's three curve buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/view/ship_viewport.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// Three positions, then three scales, each as X, Y, Z. ExtInputs, the Which of ExternalInputSet
// and the values in UpdateCompartmentExtras use this same order and must change together.
constexpr int32_t kExternalCaptions[6] = {210, 211, 212, 4897, 4898, 4899};

// Gives a reference into P, so that one axis can be assigned in place; an Axis other than 0 or 1
// means Z.
float& AxisComponent(T3DCoordinate& P, int32_t Axis) { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; }

// The hull layers the compartment is clipped by become Chosen (positions in the hull).
void ChooseLayers(TNavoTankCompartment& Compartment, const std::vector<int32_t>& Chosen) {
  // Adding comes before removing, so with a Chosen that is not empty the compartment does not pass
  // through a state without layers.
  for (int32_t position : Chosen) Compartment.AddLayer(position);
  // The positions to drop are collected first, because removing inside the loop would change the
  // list being walked: with layers 2, 5, 7, taking out 5 could move 7 into its place and the loop
  // would step over it.
  std::vector<int32_t> dropped;
  for (int32_t i = 0; i < Compartment.NumberOfLayers(); ++i) {
    const int32_t position = Compartment.GetLayer(i);
    if (std::find(Chosen.begin(), Chosen.end(), position) == Chosen.end()) dropped.push_back(position);
  }
  for (int32_t position : dropped) Compartment.RemoveLayerReference(position);
}

}  // namespace

void TNavoTankEditDialog::BuildCompartmentExtras(QWidget* Host) {
  // The cast is unchecked: CompartmentPanel must already exist with a form layout when this method
  // is called.
  auto* form = static_cast<QFormLayout*>(CompartmentPanel->layout());
  CheckBox1 = Add<QCheckBox>("CheckBox1", CompartmentPanel);
  CheckBox1->setText(UserText(4900));
  CheckBox6 = Add<QCheckBox>("CheckBox6", CompartmentPanel);
  CheckBox6->setText(UserText(3928));
  SpeedButton4 = Add<QPushButton>("SpeedButton4", CompartmentPanel);
  SpeedButton4->setText(UserText(582));
  SpeedButton4->setToolTip(UserText(3929));
  auto* layers = new QHBoxLayout();
  layers->addWidget(CheckBox6);
  layers->addWidget(SpeedButton4);
  ComboBox1 = Add<QComboBox>("ComboBox1", CompartmentPanel);
  ComboBox1->setMaxVisibleItems(20);
  form->addRow(CheckBox1);
  form->addRow(layers);
  form->addRow(UserText(1033), ComboBox1);

  ExtCompPanel = Add<QWidget>("ExtCompPanel", CompartmentPanel);
  auto* ext = new QGridLayout(ExtCompPanel);
  ext->setContentsMargins(0, 0, 0, 0);
  for (int32_t i = 0; i < 6; ++i) {
    TNavoNumInput* input = Add<TNavoNumInput>("NavoNumInput" + std::to_string(i + 1), ExtCompPanel);
    input->SetDecimals(3);
    input->SetDigits(12);
    ExtInputs[static_cast<size_t>(i)] = input;
    // Two blocks of three rows side by side, label then field: i = 4 lands in row 1, with its
    // label in column 2 and its field in column 3.
    ext->addWidget(new QLabel(UserText(kExternalCaptions[i]), ExtCompPanel), i % 3, (i / 3) * 2);
    ext->addWidget(input, i % 3, (i / 3) * 2 + 1);
    // The callback also follows values set by code, so FFilling keeps a refill from being written
    // back to the tank as if it had been typed.
    input->OnAfterSetValue = [this, i](QObject*) {
      if (!FFilling) RunGuarded([this, i] { ExternalInputSet(i); });
    };
  }
  form->addRow(ExtCompPanel);

  ExtrCompPanel = Add<QWidget>("ExtrCompPanel", Host);
  auto* extr = new QVBoxLayout(ExtrCompPanel);
  const int32_t captions[3] = {4903, 4904, 4905};
  for (int32_t k = 0; k < 3; ++k) {
    QPushButton* button = Add<QPushButton>("ExtrusionButton" + std::to_string(k + 1), ExtrCompPanel);
    button->setText(UserText(captions[k]));
    extr->addWidget(button);
    ExtrusionButtons[static_cast<size_t>(k)] = button;
    connect(button, &QPushButton::clicked, this, GuardedHandler([this, k] {
              // The compartment is looked up at the click, not bound when the button is made, so
              // the buttons follow the selection. Button 0 edits the aft curve, 1 the TrvCurve and
              // 2 the front one; if EditCurve gives false, nothing is refreshed.
              auto* c = dynamic_cast<TNavoTankExtrusionCompartment*>(ActiveCompartment());
              if (c == nullptr) return;
              TNavoTankExtrusionCurve& curve = k == 0 ? c->AftCurve() : k == 1 ? c->TrvCurve() : c->FrontCurve();
              if (!c->EditCurve(curve)) return;
              UpdateNode(c);
              Refill();
            }));
  }

  // Qt sends clicked for the user's action and not for setChecked, so UpdateCompartmentExtras can
  // set this box and the next without coming back here.
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            if (TNavoTankCompartment* c = ActiveCompartment()) c->SetClipShell(Checked);
            UpdateNode(ActiveCompartment());
            Refill();
          }));
  connect(CheckBox6, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            if (TNavoTankCompartment* c = ActiveCompartment()) c->SetUseAllLayers(Checked);
            UpdateNode(ActiveCompartment());
            Refill();
          }));
  connect(SpeedButton4, &QPushButton::clicked, this, GuardedHandler([this] {
            TNavoTankCompartment* c = ActiveCompartment();
            if (c == nullptr) return;
            TNavoSubdivisionSurface& surface = FNavoship->Surface();
            std::vector<TNavoSubdivisionLayer*> chosen;
            // The compartment keeps layers as positions in the hull while the selection dialog
            // works on layer pointers, so they are translated here and back below; a position
            // without a layer is left out.
            for (int32_t i = 0; i < c->NumberOfLayers(); ++i)
              if (TNavoSubdivisionLayer* layer = surface.GetLayer(c->GetLayer(i))) chosen.push_back(layer);
            const std::vector<TNavoSubdivisionLayer*> before = chosen;
            // An empty choice is ignored, so the compartment keeps its layers. An unchanged one is
            // ignored too, which spares the notices below; the comparison includes the order, so
            // the same layers in another order count as a change.
            if (!TNavoEdit::OfShip(*FNavoship).Dialogs().EditLayerSelection(*FNavoship, chosen) || chosen.empty() ||
                chosen == before)
              return;
            std::vector<int32_t> positions;
            for (TNavoSubdivisionLayer* layer : chosen) positions.push_back(surface.IndexOfLayer(layer));
            ChooseLayers(*c, positions);
            c->Tank->Notify({tnLoadCases, tnDamageStability, tnFileChanged});
            UpdateNode(c);
            Refill();
          }));
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            auto* box = dynamic_cast<TNavoTankBoxCompartment*>(ActiveCompartment());
            if (box == nullptr) return;
            TNavoTankExternal* chosen = Index <= 0 ? nullptr : FNavoship->TankList().GetExternalTank(Index - 1);
            if (chosen != box->ExternalTank()) {
              box->SetExternalTank(chosen);
              // Another geometry: a new volume for every case and the damage stability.
              box->Tank->Notify({tnLoadCases, tnDamageStability, tnFileChanged, tnTankArrangements});
            }
            UpdateNode(box);
            Refill();
          }));
}

void TNavoTankEditDialog::ExternalInputSet(int32_t Which) {
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(ActiveCompartment());
  if (box == nullptr) return;
  const double typed = static_cast<double>(ExtInputs[static_cast<size_t>(Which)]->StoredValue());
  // A scale of 0 flattens the mesh and a negative one turns it inside out: the typed
  // scale must be positive, the position within the model space.
  const TNavoValueRule& rule = Which < 3 ? kExtTankTranslationRules[Which] : kTypedExtTankScaleRules[Which - 3];
  if (AcceptedByRule(rule, typed)) {
    // The setters take the whole triple, so the present one is read, one axis replaced and the
    // result written back; the other two axes keep their values. A refused number skips this and
    // leaves the tank as it was.
    T3DCoordinate value = Which < 3 ? box->ExtTankTranslation() : box->ExtTankScale();
    AxisComponent(value, Which % 3) = static_cast<float>(typed);
    if (Which < 3)
      box->SetExtTankTranslation(value);
    else
      box->SetExtTankScale(value);
  }
  UpdateNode(box);
  Refill();
}

void TNavoTankEditDialog::UpdateCompartmentExtras(TNavoTankCompartment& Compartment) {
  const bool extrusion = dynamic_cast<TNavoTankExtrusionCompartment*>(&Compartment) != nullptr;
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(&Compartment);
  // The layer controls have a meaning only when the hull shapes the compartment, either as its own
  // geometry or by trimming; otherwise both are disabled.
  const bool usesHull = Compartment.GetUsesShell() || Compartment.ClipShell();
  CheckBox1->setChecked(Compartment.ClipShell());
  CheckBox1->setEnabled(!Compartment.GetUsesShell() && !extrusion);
  CheckBox6->setChecked(Compartment.UseAllLayers());
  CheckBox6->setEnabled(usesHull && !extrusion);
  SpeedButton4->setEnabled(usesHull && !Compartment.UseAllLayers());
  TNavoTankList& list = FNavoship->TankList();
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdString(GetUserString(256)));
  for (int32_t i = 0; i < list.NumberOfExternalTanks(); ++i)
    ComboBox1->addItem(QString::fromStdString(list.GetExternalTank(i)->Description()));
  const int32_t external = box != nullptr && box->ExternalTank() != nullptr ? list.ExternalTankIndex(box->ExternalTank()) : -1;
  ComboBox1->setCurrentIndex(external + 1);
  ComboBox1->setEnabled(!extrusion);
  ExtCompPanel->setVisible(external >= 0);
  // Beyond this point box is not null, because an index of 0 or more can come only from a box
  // compartment with an external tank. The reads below depend on this return.
  if (external < 0) return;
  const T3DCoordinate at = box->ExtTankTranslation(), scale = box->ExtTankScale();
  const float values[6] = {at.X, at.Y, at.Z, scale.X, scale.Y, scale.Z};
  for (int32_t i = 0; i < 6; ++i) ExtInputs[static_cast<size_t>(i)]->SetValue(values[i]);
}

}  // namespace navo

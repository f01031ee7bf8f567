/*
 * Keeps a list of layer ticks in step with FSelection, which applies them to the ship's surface.
 * Execute and ExecuteLayers both load FSelection first and then fill the list from it, so row i of
 * the list is item i of the selection. A tick made by the user goes the other way, from the list
 * into FSelection and on through ApplyRule to the model. FSelectMode decides whether the model is
 * touched at all: ExecuteLayers sets fsNone, which turns ApplyRule into a no-op.
 */
#include "dialogs/modelling/select_layers_dialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "controls/check_list_box.h"
#include "controls/user_text.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "model/display.h"
#include "ship/ship.h"

namespace navo {

TNavoSelectLayersDialog::TNavoSelectLayersDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoSelectLayersDialog") {
  SetCaption(GetUserString(3938));
  auto* layout = new QVBoxLayout(Panel2);
  FLayerBox = Add<TNavoCheckListBox>("LayerBox", Panel2);
  layout->addWidget(FLayerBox);
  FCheckBox = Add<QCheckBox>("CheckBox", Panel2);
  FCheckBox->setText(UserText(3939));
  layout->addWidget(FCheckBox);
  connect(FLayerBox, &QListWidget::itemChanged, this, GuardedHandler([this] {
            // Changes signalled while FillList works are ignored; a half-filled list would
            // otherwise be copied back over the ticks it is being filled from.
            if (FFilling) return;
            for (int32_t i = 0; i < FLayerBox->Count(); ++i) FSelection.SetTicked(i, FLayerBox->Checked(i));
            ApplyRule();
          }));
  connect(FCheckBox, &QCheckBox::toggled, this, GuardedHandler([this] {
            // The setting is stored in either case, but it is applied at once only while points
            // are being selected.
            FSelection.IncludeSharedPoints = FCheckBox->isChecked();
            if (FSelectMode == TNavoSelectMode::fsPoints) ApplyRule();
          }));
  resize(330, 300);
}

void TNavoSelectLayersDialog::FillList() {
  FFilling = true;
  FLayerBox->clear();
  for (const TNavoLayerSelection::TItem& item : FSelection.Items())
    FLayerBox->AddItem(item.Layer->Name(), item.Ticked);
  FFilling = false;
}

void TNavoSelectLayersDialog::ApplyRule() {
  if (FNavoship == nullptr || FSelectMode == TNavoSelectMode::fsNone) return;
  FSelection.Apply(FNavoship->Surface(), FSelectMode);
  // With no layers listed there is no choice to show, so the redraw is spared.
  if (FSelection.NumberOfLayers() > 0) FNavoship->Redraw();
}

bool TNavoSelectLayersDialog::Execute(TNavoShip& Navoship, TNavoSelectMode SelectMode) {
  FNavoship = &Navoship;
  FSelectMode = SelectMode;
  // The order matters: the refilled selection supplies the rows, and the rule is applied before
  // the dialog opens, so kept ticks take effect without a click.
  FSelection.Refill(Navoship.Surface());
  FillList();
  ApplyRule();
  TNavoDisplay& display = Navoship.Display();
  const bool normals = display.ShowNormals(), interior = display.ShowInteriorEdges(), net = display.ShowControlNet();
  const bool changed = Navoship.FileChanged();
  // Runs on both ways out. The changed flag is set last, so it also overrides what the display
  // setters may do to it.
  const auto restore = [&] {
    display.SetShowInteriorEdges(interior);
    display.SetShowNormals(normals);
    display.SetShowControlNet(net);
    Navoship.SetFileChanged(changed);
  };
  if (SelectMode == TNavoSelectMode::fsFaces) {
    display.SetShowNormals(false);
    display.SetShowInteriorEdges(true);
  } else if (SelectMode == TNavoSelectMode::fsPoints) {
    display.SetShowNormals(false);
    display.SetShowControlNet(true);
    display.SetShowInteriorEdges(false);
  }
  FCheckBox->setVisible(SelectMode == TNavoSelectMode::fsPoints);
  int32_t result = mrCancel;
  try {
    result = ShowModal();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return result == mrOk;
}

bool TNavoSelectLayersDialog::ExecuteLayers(TNavoShip& Navoship, std::vector<TNavoSubdivisionLayer*>& Layers) {
  FNavoship = &Navoship;
  FSelectMode = TNavoSelectMode::fsNone;
  FSelection.Preset(Navoship.Surface(), Layers);
  FillList();
  FCheckBox->setVisible(false);
  // On Cancel the caller's vector stays as it was passed in; it is replaced only after OK.
  if (ShowModal() != mrOk) return false;
  Layers = FSelection.TickedLayers();
  return true;
}

// The faces are appended and Destination is not cleared. A reader must cast the pointers back to
// TNavoSubdivisionControlFace.
void TNavoSelectLayersDialog::ExtractSelectedFaces(std::vector<void*>& Destination) const {
  for (TNavoSubdivisionControlFace* face : FSelection.SelectedFaces()) Destination.push_back(face);
}

void TNavoSelectLayersDialog::ExtractSelectedPoints(std::vector<void*>& Destination) const {
  // Finding the points takes the surface, which is known only once the dialog has been executed;
  // before that nothing is added.
  if (FNavoship == nullptr) return;
  for (TNavoSubdivisionControlPoint* point : FSelection.SelectedPoints(FNavoship->Surface()))
    Destination.push_back(point);
}

}  // namespace navo

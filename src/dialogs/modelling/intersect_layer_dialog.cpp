/*
 * Offers two lists of layers in which the same layer cannot be chosen twice. FLayers and FSecond
 * hold the layers in the order of the rows of their combo boxes, so a row number is also the index
 * of its layer. Each change in the first list rebuilds the second through FillSecond. The layers
 * are not owned and must stay alive while the dialog is used.
 */
#include "dialogs/modelling/intersect_layer_dialog.h"

#include <QComboBox>
#include <QFormLayout>

#include "controls/user_text.h"
#include "geometry/subdivision/subdivision_layer.h"

namespace navo {

TNavoIntersectLayerDialog::TNavoIntersectLayerDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoIntersectLayerDialog") {
  SetCaption(GetUserString(3858));
  auto* form = new QFormLayout(Panel2);
  FCombo1 = Add<QComboBox>("ComboBox1", Panel2);
  FCombo2 = Add<QComboBox>("ComboBox2", Panel2);
  form->addRow(UserText(3859), FCombo1);
  form->addRow(UserText(3860), FCombo2);
  QObject::connect(FCombo1, &QComboBox::currentIndexChanged, this, [this](int) { FillSecond(); });
}

void TNavoIntersectLayerDialog::SetLayers(const std::vector<TNavoSubdivisionLayer*>& Layers) {
  FLayers = Layers;
  // Clearing, adding and choosing would each signal an index change and run FillSecond on a
  // half-filled list; blocked, it runs just once, at the end.
  const QSignalBlocker block(FCombo1);
  FCombo1->clear();
  for (TNavoSubdivisionLayer* layer : FLayers) FCombo1->addItem(QString::fromStdString(layer->Name()));
  FCombo1->setCurrentIndex(FLayers.empty() ? -1 : 0);
  FillSecond();
}

// What is kept is the row and not the layer. With A, B, C and A chosen first, the second list is
// B, C; if C is chosen there and the first list moves to C, the second becomes A, B and row 1 now
// means B.
void TNavoIntersectLayerDialog::FillSecond() {
  const int index = FCombo2->currentIndex();
  const TNavoSubdivisionLayer* first = GetLayer1();
  FSecond.clear();
  for (TNavoSubdivisionLayer* layer : FLayers)
    if (layer != first) FSecond.push_back(layer);
  FCombo2->clear();
  for (TNavoSubdivisionLayer* layer : FSecond) FCombo2->addItem(QString::fromStdString(layer->Name()));
  // With fewer than two layers there is nothing to cut with, and GetLayer2 returns null.
  if (FSecond.empty()) return;
  FCombo2->setCurrentIndex(index >= 0 && index < static_cast<int>(FSecond.size()) ? index : 0);
}

// An empty list has index -1, which the range test turns into null.
TNavoSubdivisionLayer* TNavoIntersectLayerDialog::GetLayer1() const {
  const int index = FCombo1->currentIndex();
  return index >= 0 && index < static_cast<int>(FLayers.size()) ? FLayers[index] : nullptr;
}

TNavoSubdivisionLayer* TNavoIntersectLayerDialog::GetLayer2() const {
  const int index = FCombo2->currentIndex();
  return index >= 0 && index < static_cast<int>(FSecond.size()) ? FSecond[index] : nullptr;
}

bool TNavoIntersectLayerDialog::Execute() { return ShowModal() == mrOk; }

}  // namespace navo

#include "dialogs/modelling/axis_ticks_dialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <string>

#include "controls/user_text.h"

namespace navo {

namespace {

// The class name and the user strings of the caption and the three boxes.
struct TAxisTicksTexts {
  const char* ClassName;
  int32_t Caption;
  int32_t Boxes[3];
};

constexpr TAxisTicksTexts kCopyValues{"TNavoCopyPointValuesDialog", 3800, {3801, 3802, 3803}};
constexpr TAxisTicksTexts kProjectPoints{"TNavoProjectPointsDialog", 3804, {3805, 3806, 3807}};

const TAxisTicksTexts& TextsOf(TNavoAxisTicksKind Kind) {
  return Kind == TNavoAxisTicksKind::CopyValues ? kCopyValues : kProjectPoints;
}

}  // namespace

TNavoAxisTicksDialog::TNavoAxisTicksDialog(TNavoAxisTicksKind Kind, QWidget* Parent)
    : TNavoStandardDialog(Parent, TextsOf(Kind).ClassName) {
  const TAxisTicksTexts& texts = TextsOf(Kind);
  SetCaption(GetUserString(texts.Caption));
  auto* layout = new QVBoxLayout(Panel2);
  for (int32_t i = 0; i < 3; ++i) {
    FCheckBoxes[i] = Add<QCheckBox>("CheckBox" + std::to_string(i + 1), Panel2);
    FCheckBoxes[i]->setText(UserText(texts.Boxes[i]));
    FCheckBoxes[i]->setChecked(true);
    layout->addWidget(FCheckBoxes[i]);
  }
}

void TNavoAxisTicksDialog::SetTicks(bool X, bool Y, bool Z) {
  FCheckBoxes[0]->setChecked(X);
  FCheckBoxes[1]->setChecked(Y);
  FCheckBoxes[2]->setChecked(Z);
}

void TNavoAxisTicksDialog::Ticks(bool& X, bool& Y, bool& Z) const {
  X = FCheckBoxes[0]->isChecked();
  Y = FCheckBoxes[1]->isChecked();
  Z = FCheckBoxes[2]->isChecked();
}

bool TNavoAxisTicksDialog::Execute() { return ShowModal() == mrOk; }

}  // namespace navo

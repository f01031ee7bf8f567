/*
 * Edits the lights of a viewport in place, one at a time, with the result visible at once. Execute
 * copies all lights, fills the combo box and shows the first. From then on data runs two ways:
 * ShowLight copies the chosen light into the fields, and LightChanged copies the fields back.
 * FShowing keeps the first from setting off the second, and FViewport is set only while Execute
 * runs, so both do nothing outside it.
 */
#include "dialogs/render/lighting_dialog.h"

#include <string>

#include "controls/form_translation_qt.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "render/lighting_editor.h"
#include "render/viewport.h"

namespace navo {

TNavoLightingDialog::TNavoLightingDialog(QWidget* parent) : TNavoStandardDialog(parent, "TNavoLightingDialog") {
  SetCaption(GetUserString(4219));
  resize(260, 230);
  const auto label = [this](const char* name, const QString& text, int y) {
    QLabel* l = Add<QLabel>(name, Panel2);
    l->setText(text);
    l->setGeometry(8, y, 90, 21);
    return l;
  };
  const auto input = [this](const char* name, int y) {
    TNavoNumInput* i = Add<TNavoNumInput>(name, Panel2);
    i->setGeometry(104, y, 121, 21);
    return i;
  };
  Label1 = label("Label1", UserText(6417), 8);
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  ComboBox1->setGeometry(104, 8, 121, 21);
  Label2 = label("Label2", UserText(6418), 36);
  NumInput1 = input("NumInput1", 36);
  Label3 = label("Label3", UserText(6419), 60);
  NumInput2 = input("NumInput2", 60);
  Label4 = label("Label4", UserText(6420), 84);
  NumInput3 = input("NumInput3", 84);
  for (TNavoNumInput* coordinate : {NumInput1, NumInput2, NumInput3}) {
    coordinate->SetDataType(dtFloat);
    coordinate->SetDecimals(2);
    coordinate->SetValidate(false);
  }
  Label5 = label("Label5", UserText(6421), 108);
  NumInput4 = input("NumInput4", 108);
  NumInput4->SetDataType(dtInteger);
  // The same range as the test in LightChanged, so the two must change together.
  NumInput4->SetMin(1);
  NumInput4->SetMax(255);
  NumInput4->SetValidate(true);
  CheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  CheckBox1->setText(UserText(6422));
  CheckBox1->setGeometry(104, 134, 121, 17);
  CheckBox2 = Add<QCheckBox>("CheckBox2", Panel2);
  CheckBox2->setText(UserText(6423));
  CheckBox2->setGeometry(104, 156, 121, 17);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, GuardedHandler([this] { ShowLight(); }));
  for (TNavoNumInput* field : {NumInput1, NumInput2, NumInput3, NumInput4})
    connect(field, &QLineEdit::textChanged, this, GuardedHandler([this] { LightChanged(); }));
  for (QCheckBox* box : {CheckBox1, CheckBox2})
    connect(box, &QCheckBox::toggled, this, GuardedHandler([this] { LightChanged(); }));
}

void TNavoLightingDialog::ShowLight() {
  if (FViewport == nullptr) return;
  const int index = ComboBox1->currentIndex();
  // The index is -1 while the combo box is empty.
  if (index < 0 || index >= FViewport->NumberOfLights()) return;
  const TNavoLight& light = FViewport->Lights()[index];
  // Without this flag the first SetValue would call LightChanged, which writes all fields back.
  // Going from a light with Y = 5 to one with Y = 7, setting X would store the old 5 in the new
  // light before its Y was shown.
  FShowing = true;
  NumInput1->SetValue(light.UserPosition.X);
  NumInput2->SetValue(light.UserPosition.Y);
  NumInput3->SetValue(light.UserPosition.Z);
  NumInput4->SetValue(light.Intensity);
  CheckBox1->setChecked(light.Enabled);
  CheckBox2->setChecked(light.Normalize);
  FShowing = false;
}

// Every change goes into the chosen light at once, and the viewport shows it.
void TNavoLightingDialog::LightChanged() {
  if (FShowing || FViewport == nullptr) return;
  const int index = ComboBox1->currentIndex();
  if (index < 0 || index >= FViewport->NumberOfLights()) return;
  TNavoLight& light = FViewport->Lights()[index];
  light.UserPosition = {static_cast<float>(NumInput1->Value()), static_cast<float>(NumInput2->Value()),
                        static_cast<float>(NumInput3->Value())};
  const long double intensity = NumInput4->Value();
  // Text passes through values such as 0 or 300 while it is being typed. These leave the old
  // intensity in place and keep the cast within a byte; the other fields are stored regardless.
  if (intensity >= 1 && intensity <= 255) light.Intensity = static_cast<uint8_t>(intensity);
  light.Enabled = CheckBox1->isChecked();
  light.Normalize = CheckBox2->isChecked();
  FViewport->Invalidate();
}

bool TNavoLightingDialog::Execute(TNavoViewport& Viewport) {
  FViewport = &Viewport;
  // A copy of the whole array, since edits go directly into the viewport's lights and Cancel has
  // to undo those made to several of them.
  const TNavoLightsArray kept = Viewport.Lights();
  FShowing = true;
  ComboBox1->clear();
  // Users see numbers from 1, the array counts from 0: the item for i = 1 has index 0 and stands
  // for Lights()[0].
  for (int32_t i = 1; i <= Viewport.NumberOfLights(); ++i)
    ComboBox1->addItem(UserText(4220, {std::to_string(i)}));
  FShowing = false;
  ComboBox1->setCurrentIndex(Viewport.NumberOfLights() > 0 ? 0 : -1);
  // Needed because setCurrentIndex emits nothing if index 0 is already current, which adding the
  // first item to an empty combo box brings about.
  ShowLight();
  TranslateComponent(this);
  const bool accepted = ShowModal() == mrOk;
  if (!accepted) {
    Viewport.Lights() = kept;
    Viewport.Invalidate();
  }
  FViewport = nullptr;
  return accepted;
}

void InstallLightingDialog() {
  // Each call builds a new dialog, so no state carries over from one viewport to the next.
  InstallLightingEditor([](TNavoViewport& viewport) {
    TNavoLightingDialog dialog;
    return dialog.Execute(viewport);
  });
}

}  // namespace navo

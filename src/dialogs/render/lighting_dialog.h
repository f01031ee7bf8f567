// The lighting dialog: picks one of the viewport's lights and edits its position,
// intensity and switches, each change shown in the viewport at once. Cancel puts every
// light back as it was.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "controls/num_input.h"
#include "controls/standard_dialog.h"
#include "render/render_types.h"

namespace navo {

class TNavoViewport;

class TNavoLightingDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLightingDialog(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;  // "Light"
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;  // "X-coordinate"
  QLabel* Label3 = nullptr;  // "Y-coordinate"
  QLabel* Label4 = nullptr;  // "Z-coordinate"
  QLabel* Label5 = nullptr;  // "Intensity"
  TNavoNumInput* NumInput1 = nullptr;  // X
  TNavoNumInput* NumInput2 = nullptr;  // Y
  TNavoNumInput* NumInput3 = nullptr;  // Z
  TNavoNumInput* NumInput4 = nullptr;  // intensity
  QCheckBox* CheckBox1 = nullptr;  // "Enabled"
  QCheckBox* CheckBox2 = nullptr;  // "Normalize"

  // Shows the dialog on Viewport's lights; true for OK.
  bool Execute(TNavoViewport& Viewport);

 private:
  void ShowLight();
  void LightChanged();

  TNavoViewport* FViewport = nullptr;
  bool FShowing = false;
};

// Makes TNavoViewport::EditLights open this dialog.
void InstallLightingDialog();

}  // namespace navo

// "General cargo objects.": one cargo object of a load case: description, shape, colour,
// weight and centre of gravity, dimensions, crane attach point and position, with a 3D
// preview of the object at the origin. Values are written as they are entered, so Cancel
// keeps them; the description only on OK. The position is edited on a copy and written
// back when the window closes, only when it changed.
#pragma once

#include <memory>

#include "controls/standard_dialog.h"
#include "geometry/coordinates.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;

namespace navo {

class TNavoColorDialog;
class TNavoGeneralCargoObject;
class TNavoNumInput;
class TNavoShip;
class TNavoViewport;
class TQtPanel;
namespace controls {
class TNavoEdit;
}

class TNavoGeneralCargoDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoGeneralCargoDialog(QWidget* Parent = nullptr);
  ~TNavoGeneralCargoDialog() override;

  // Edits Object of Ship's load cases modally; true on OK.
  bool Execute(TNavoShip& Ship, TNavoGeneralCargoObject& Object);
  // Execute's steps before the modal loop: the object goes into editing mode.
  void Prepare(TNavoShip& Ship, TNavoGeneralCargoObject& Object);
  // Execute's steps after it: the description on OK, editing mode off, the position
  // written back when it changed.
  void Finish(bool Ok);
  void UpdateData();
  void UpdateShapes();
  void UpdateMenu();
  // The object's bottom below its attach point, at its own position.
  float Bottom() const;
  TNavoViewport& Viewport() { return *FViewport; }

  controls::TNavoEdit* NavoEdit1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  TNavoColorDialog* NavoColorDialog1 = nullptr;
  TNavoNumInput* NavoNumInput1 = nullptr;   // VCG from the origin
  TNavoNumInput* NavoNumInput2 = nullptr;   // LCG
  TNavoNumInput* NavoNumInput3 = nullptr;   // TCG
  TNavoNumInput* NavoNumInput4 = nullptr;   // weight
  TNavoNumInput* NavoNumInput5 = nullptr;   // length
  TNavoNumInput* NavoNumInput6 = nullptr;   // width
  TNavoNumInput* NavoNumInput7 = nullptr;   // height
  TNavoNumInput* NavoNumInput8 = nullptr;   // crane attach point, longitudinal
  TNavoNumInput* NavoNumInput9 = nullptr;   // transverse
  TNavoNumInput* NavoNumInput10 = nullptr;  // vertical
  TNavoNumInput* NavoNumInput11 = nullptr;  // position, longitudinal
  TNavoNumInput* NavoNumInput12 = nullptr;  // transverse
  TNavoNumInput* NavoNumInput13 = nullptr;  // vertical
  TNavoNumInput* NavoNumInput14 = nullptr;  // position of the bottom
  TNavoNumInput* NavoNumInput15 = nullptr;  // VCG from the bottom
  QCheckBox* CheckBox1 = nullptr;
  QAction* Print = nullptr;
  QAction* SaveModel = nullptr;
  QAction* ViewBodyplan = nullptr;
  QAction* ViewProfile = nullptr;
  QAction* ViewPlan = nullptr;
  QAction* ViewPerspective = nullptr;
  QAction* ViewWireFrame = nullptr;
  QAction* ViewShaded = nullptr;
  QAction* ResetTransformation = nullptr;
  QAction* ShowAxis = nullptr;

 private:
  void Build();
  void BuildInputs(QWidget* Panel);
  void BuildActions(QWidget* Panel, QBoxLayout* Layout);
  void SetCenterOfGravity(int32_t Axis, float Value);
  void SetDimension(int32_t Axis, float Value);
  void SetCraneAttachPoint(int32_t Axis, float Value);
  void SetPosition(int32_t Axis, float Value);
  void Refresh(bool Zoom);

  TNavoShip* FNavoship = nullptr;
  TNavoGeneralCargoObject* FItem = nullptr;
  T3DCoordinate FAttachPoint;
  bool FFilling = false;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  QScrollBar* FTurn = nullptr;
  QScrollBar* FTilt = nullptr;
};

}  // namespace navo

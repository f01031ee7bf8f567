// The small floating window that shows the coordinates and the corner flag of the
// active control point and applies every edit at once to all selected control points,
// each edit one undo step.
#pragma once

#include <string>

#include "controls/form_kit.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace navo {

class TNavoNumInput;
class TNavoShip;
class TNavoSubdivisionControlPoint;

class TNavoControlPointForm : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoControlPointForm(QWidget* Parent = nullptr);
  // The caption and labels from the user-string table in the language now loaded.
  void WordTexts();

  TNavoShip* NavoShip() const { return FNavoShip; }
  void SetNavoShip(TNavoShip* Value) { FNavoShip = Value; }
  TNavoSubdivisionControlPoint* ActiveControlPoint() const { return FActiveControlPoint; }
  // Shows the point (without taking the focus) and what the selection shares with it;
  // none hides the form.
  void SetActiveControlPoint(TNavoSubdivisionControlPoint* Value);

  TNavoNumInput* Edit(int32_t Axis) const { return FEdits[Axis]; }
  QToolButton* StepButton(int32_t Axis, bool Up) const { return Up ? FPlus[Axis] : FMinus[Axis]; }
  QCheckBox* CornerBox() const { return FCheckBox1; }

  // The handlers of the form.
  void EditAfterSetValue(int32_t Axis);
  void StepButtonClick(int32_t Axis, float Sign);
  void CheckBox1MouseUp();

 private:
  void Refresh();

  TNavoShip* FNavoShip = nullptr;
  TNavoSubdivisionControlPoint* FActiveControlPoint = nullptr;
  TNavoNumInput* FEdits[3] = {};
  QToolButton* FPlus[3] = {};
  QToolButton* FMinus[3] = {};
  QCheckBox* FCheckBox1 = nullptr;
  std::string FTyped[3];  // the text typed since the last confirmed entry
  bool FRefreshing = false;
};

}  // namespace navo

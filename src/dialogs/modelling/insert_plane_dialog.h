// "Insert multiple points": a transverse, horizontal or vertical plane at a typed distance,
// with the model's range along the chosen axis shown beside it, and whether a control
// curve follows the new points.
#pragma once

#include "controls/standard_dialog.h"
#include "platform/value_types.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace navo {

class TNavoNumInput;

class TNavoInsertPlaneDialog : public TNavoStandardDialog {
 public:
  explicit TNavoInsertPlaneDialog(QWidget* Parent = nullptr);

  // The extents of the model, set before Execute.
  void SetRange(const T3DCoordinate& Min, const T3DCoordinate& Max);
  // x = distance, z = distance or y = distance as the radio buttons say; text that is no
  // number counts as its last number.
  T3DPlane GetPlane();
  bool GetCreateControlcurve() const;
  // Shows the dialog modally; true on OK.
  bool Execute();

  QRadioButton* RadioButton(int32_t Index) const { return FRadio[Index]; }
  TNavoNumInput* Distance() const { return FDistance; }
  QLabel* MinLabel() const { return FMinLabel; }
  QLabel* MaxLabel() const { return FMaxLabel; }
  QCheckBox* ControlCurveBox() const { return FControlCurve; }

 private:
  void UpdateRange();

  T3DCoordinate FMin{}, FMax{};
  QRadioButton* FRadio[3] = {};  // transverse, horizontal, vertical
  TNavoNumInput* FDistance = nullptr;
  QLabel* FMinLabel = nullptr;
  QLabel* FMaxLabel = nullptr;
  QCheckBox* FControlCurve = nullptr;
};

}  // namespace navo

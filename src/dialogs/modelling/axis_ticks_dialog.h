// The small dialogs that ask which coordinates a point command may change: "Copy values."
// (the first selected point's X, Y or Z copied to the others) and "Project points on a
// line." (which coordinates aligning the points may adjust). Three check boxes, OK and
// Cancel.
#pragma once

#include "controls/standard_dialog.h"

class QCheckBox;

namespace navo {

enum class TNavoAxisTicksKind { CopyValues, ProjectPoints };

class TNavoAxisTicksDialog : public TNavoStandardDialog {
 public:
  explicit TNavoAxisTicksDialog(TNavoAxisTicksKind Kind, QWidget* Parent = nullptr);

  // Check boxes 1..3: X, Y, Z.
  QCheckBox* CheckBox(int32_t Axis) const { return FCheckBoxes[Axis]; }
  void SetTicks(bool X, bool Y, bool Z);
  void Ticks(bool& X, bool& Y, bool& Z) const;
  // Shows the dialog modally; true on OK.
  bool Execute();

 private:
  QCheckBox* FCheckBoxes[3] = {};
};

}  // namespace navo

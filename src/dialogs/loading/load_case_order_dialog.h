// The load cases in a grid whose rows are dragged into a new order. Each drop moves the
// case in the model at once; the command around the dialog holds the undo step.
#pragma once

#include "controls/standard_dialog.h"

namespace navo {

class TNavoShip;
class TNavoStringGrid;

class TNavoLoadCaseOrderDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLoadCaseOrderDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  // Execute's step before the modal loop (tests drive the grid after it).
  void Prepare(TNavoShip& Ship);
  void UpdateLoadcases();

  TNavoStringGrid* Grid = nullptr;

 private:
  TNavoShip* FNavoship = nullptr;
};

}  // namespace navo

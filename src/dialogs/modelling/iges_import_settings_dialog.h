// "IGES surface import settings.": whether every control point of an imported surface
// becomes a control point ("Import interior points"; else its four corners make one
// face) and whether the surface's border edges become crease edges. OK and Cancel.
#pragma once

#include "controls/standard_dialog.h"

class QCheckBox;

namespace navo {

class TNavoIGESImportSettingsDialog : public TNavoStandardDialog {
 public:
  explicit TNavoIGESImportSettingsDialog(QWidget* Parent = nullptr);

  QCheckBox* CheckBox1() const { return FCheckBox1; }
  QCheckBox* CheckBox2() const { return FCheckBox2; }
  // Shows the dialog modally; true on OK.
  bool Execute();

 private:
  QCheckBox* FCheckBox1 = nullptr;
  QCheckBox* FCheckBox2 = nullptr;
};

}  // namespace navo

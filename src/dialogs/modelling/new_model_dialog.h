// The dialog that asks for the size of a new model: points along and up the hull, the
// main dimensions and the units. OK is accepted only for values a hull can be built from.
#pragma once

#include <cstdint>

#include "commands/edit_dialogs.h"
#include "controls/standard_dialog.h"

class QComboBox;
class QLineEdit;

namespace navo {

class TNavoNewModelDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoNewModelDialog(QWidget* Parent = nullptr);

  int32_t NCols() const;
  void SetNCols(int32_t Value);
  int32_t NRows() const;
  void SetNRows(int32_t Value);
  float Length() const;
  void SetLength(float Value);
  float Breadth() const;
  void SetBreadth(float Value);
  float Draft() const;
  void SetDraft(float Value);
  // 0 metres, 1 feet.
  int32_t Units() const;
  void SetUnits(int32_t Value);

  // All values at once, as the new-model command takes them.
  TNavoNewModelInput Input() const;
  void SetInput(const TNavoNewModelInput& Value);

  // Writes every value back through its setter, then shows the dialog; true on OK.
  bool Execute();
  // The check OK runs: false, after saying why, when an entry is no number or the
  // new-model command would refuse the values (TNavoEdit::ValidateNewModel).
  bool ValuesValid();

  QLineEdit* Edit(int32_t Index) const { return FEdits[Index]; }
  QComboBox* ComboBox1() const { return FComboBox1; }

 private:
  QLineEdit* FEdits[5] = {};
  QComboBox* FComboBox1 = nullptr;
};

}  // namespace navo

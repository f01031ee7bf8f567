// The dialog that asks for the size of a new model: points along and up the hull, the
// main dimensions and the units. OK is accepted only for values a hull can be built from.
#pragma once

#include <cstdint>

#include "controls/standard_dialog.h"

class QComboBox;
class QLineEdit;

namespace navo {

class TNavoNewModelDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  // More points than this a side make a net nobody models by hand, and the hull's
  // construction time grows with their product.
  static constexpr int32_t kMaxPoints = 100;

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

  // Writes every value back through its setter, then shows the dialog; true on OK.
  bool Execute();
  // The check OK runs: false, after saying which entry is wrong, when a count is not a
  // whole number from 2 to kMaxPoints or a size is not a number above 0.
  bool ValuesValid();

  QLineEdit* Edit(int32_t Index) const { return FEdits[Index]; }
  QComboBox* ComboBox1() const { return FComboBox1; }

 private:
  QLineEdit* FEdits[5] = {};
  QComboBox* FComboBox1 = nullptr;
};

}  // namespace navo

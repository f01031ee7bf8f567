// The sounding-pipe window of one tank: automatic or manual path, the interval of the
// tables ("AUTO" or a number), and a manual pipe's points with their knuckle flags. It
// edits the pipe live and calls OnChanged after every change, so a caller's view shows
// the pipe moving; the tank puts the pipe back on Cancel.
#pragma once

#include <functional>

#include "controls/standard_dialog.h"

class QComboBox;
class QLineEdit;

namespace navo {

class TNavoStringGrid;
class TNavoTank;

class TNavoSoundingPipeDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoSoundingPipeDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoTank& Tank);
  // Execute's steps before the modal loop.
  void Prepare(TNavoTank& Tank);
  // Sizes the grid to the pipe's points; rows are inserted only into a manual pipe.
  void UpdateGrid();
  // The interval field's text as typed: "AUTO" (any case, blanks around) or a number.
  void StepEditAfterEdit();

  std::function<void()> OnChanged;
  QComboBox* TypeBox = nullptr;
  QLineEdit* StepEdit = nullptr;
  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  void ShowStep();
  bool Manual() const;
  void Changed();
  TNavoTank* FTank = nullptr;
};

}  // namespace navo

// The overflow window of one tank: its overflows listed by description, the active one's
// description, heights and plan outline, new and deleted overflows, and an outline made
// a circle through the small circle window. Every change is made at once and stays when
// the window is cancelled: the tank editor's undo step takes it back.
#pragma once

#include <functional>

#include "controls/standard_dialog.h"
#include "geometry/coordinates.h"

class QAction;
class QComboBox;
class QLineEdit;

namespace navo {

class TNavoNumInput;
class TNavoStringGrid;
class TNavoTank;
class TNavoTankOverflow;

// The circle window's values.
struct TNavoOverflowCircleInput {
  T2DCoordinate Centre{0, 0};
  float Radius = 1.0f;
  int32_t NumberOfPoints = 8;
};

class TNavoOverflowCircleDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoOverflowCircleDialog(QWidget* Parent = nullptr);
  bool Execute(TNavoOverflowCircleInput& Input);

  TNavoNumInput* CentreX = nullptr;
  TNavoNumInput* CentreY = nullptr;
  TNavoNumInput* Radius = nullptr;
  TNavoNumInput* NumberOfPoints = nullptr;
};

class TNavoOverflowDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoOverflowDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoTank& Tank);
  // Execute's steps before the modal loop.
  void Prepare(TNavoTank& Tank);

  TNavoTankOverflow* ActiveOverflow() const { return FActive; }
  void SetActiveOverflow(TNavoTankOverflow* Value);
  void UpdateMenu();

  // Asks for the circle; the circle window unless a caller puts another in.
  std::function<bool(TNavoOverflowCircleInput&)> AskCircle;
  std::function<void()> OnChanged;

  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  TNavoNumInput* MinHeight = nullptr;
  TNavoNumInput* MaxHeight = nullptr;
  QAction* NewOverflow = nullptr;
  QAction* DeleteOverflow = nullptr;
  QAction* Circle = nullptr;
  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  void FillOverflowList();
  void NewOverflowExecute();
  void DeleteOverflowExecute();
  void CircleExecute();
  // The outline or the heights changed: the tank takes its openings anew.
  void Changed();
  TNavoTank* FTank = nullptr;
  TNavoTankOverflow* FActive = nullptr;
  bool FFilling = false;
};

}  // namespace navo

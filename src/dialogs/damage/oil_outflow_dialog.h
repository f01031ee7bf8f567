// The accidental oil fuel outflow window: drafts and depth, the method and its number of
// sub-compartments, report and density options, and the weight groups whose tanks hold
// oil fuel. Every control writes into the model at once; Calculate runs the calculation
// and shows its report, and is offered only once a group is ticked.
#pragma once

#include "controls/standard_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidgetItem;

namespace navo {

class TNavoCheckListBox;
class TNavoNumInput;
class TNavoShip;

class TNavoProbOilOutflowDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbOilOutflowDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship);
  void UpdateWeightGroups();
  void Updatemenu();

  QAction* Calculate = nullptr;
  TNavoCheckListBox* ListBox = nullptr;
  TNavoNumInput* NavoNumInput1 = nullptr;  // light ship draft
  TNavoNumInput* NavoNumInput2 = nullptr;  // load line draft
  TNavoNumInput* NavoNumInput3 = nullptr;  // depth
  QComboBox* ComboBox1 = nullptr;          // method
  QLabel* Label8 = nullptr;
  TNavoNumInput* NavoNumInput4 = nullptr;  // sub-compartments
  QCheckBox* CheckBox1 = nullptr;          // probability tables
  QCheckBox* CheckBox2 = nullptr;          // actual oil density
  QCheckBox* CheckBox3 = nullptr;          // no rudder stock
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;

 private:
  void LoadControls();
  void GroupTicked(QListWidgetItem* Item);
  TNavoShip* FNavoship = nullptr;
  bool FLoading = false;
};

}  // namespace navo

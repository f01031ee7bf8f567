// The tank editor: the weight groups, their tanks and the tanks' compartments in a tree,
// the selected one's properties in panels that write into the model at once, a summary
// of volume, weight and centre of gravity, and the tank commands as actions. The command
// around it (Tank_Edit) keeps the one undo step; the windows it opens take none of their own.
#pragma once

#include <array>

#include "controls/standard_dialog.h"
#include "tanks/box_compartment.h"

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;
class QWidget;

namespace navo {

class TNavoNumInput;
class TNavoShip;
class TNavoShipBase;
class TNavoTank;
class TNavoTankCompartment;
class TNavoTreeView;
class TNavoWeightGroup;

class TNavoTankEditDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoTankEditDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  void Prepare(TNavoShip& Ship);
  void FillTankList();
  TNavoShipBase* ActiveItem() const { return FActiveItem; }
  void SetActiveItem(TNavoShipBase* Item);
  TNavoTankCompartment* ActiveCompartment() const;
  TNavoTank* ActiveTank() const;
  QTreeWidgetItem* FindNode(const TNavoShipBase* Item) const;
  void UpdateMenu();
  // Deletes the active tank or compartment (Delete in the tree).
  void DeleteActiveItem();
  // Whether Dragged (a compartment) may be dropped on Target (another tank), and the drop.
  bool CanDrop(const TNavoShipBase* Dragged, const TNavoShipBase* Target) const;
  void Drop(TNavoShipBase* Dragged, TNavoShipBase* Target);

  TNavoTreeView* TankTree = nullptr;
  QAction* NewTank = nullptr;
  QAction* NewCompartment = nullptr;
  QAction* NewExtrusionCompartment = nullptr;
  QAction* CopyItem = nullptr;
  QAction* EditSoundingPipe = nullptr;
  QAction* EditOverflow = nullptr;
  QAction* EditCriticalPoints = nullptr;
  QAction* Weightgroups = nullptr;
  QAction* EditExternal = nullptr;
  QAction* EditTankArrangement = nullptr;
  QAction* TankOverview = nullptr;
  QAction* TankSoundingTables = nullptr;
  // The summary: volume, weight and the centre of gravity's three columns.
  std::array<QLabel*, 5> Summary{};
  // Tank panel.
  QWidget* TankPanel = nullptr;
  QLineEdit* Edit9 = nullptr;  // abbreviation
  QComboBox* TankSide = nullptr;
  TNavoNumInput* PermeabilityBox = nullptr;
  TNavoNumInput* Edit19 = nullptr;  // relative density
  TNavoNumInput* Edit3 = nullptr;   // damage permeability
  QCheckBox* CheckBox2 = nullptr;   // non-buoyant
  // Compartment panel.
  QWidget* CompartmentPanel = nullptr;
  QComboBox* SideBox = nullptr;
  QComboBox* SignBox = nullptr;
  QComboBox* ComboBox2 = nullptr;  // simple or advanced
  QCheckBox* CheckBox4 = nullptr;  // open top
  TNavoNumInput* CompartmentPermeability = nullptr;
  // The eighteen boundary texts, by TNavoBoxBound.
  QWidget* BoxCompPanel = nullptr;
  std::array<QLineEdit*, kBoxBoundCount> Bounds{};
  std::array<QLabel*, kBoxBoundCount> BoundLabels{};

 private:
  void BuildActions();
  void BuildPanels();
  QTreeWidgetItem* AddTankNode(TNavoShipBase* Item);
  void UpdateNode(TNavoShipBase* Item);
  void UpdateTankPanel(TNavoTank& Tank);
  void UpdateCompartmentPanel(TNavoTankCompartment& Compartment);
  void UpdateWeightGroupPanel(TNavoWeightGroup& Group);
  void ShowSummary(float Volume, float Weight, const T3DCoordinate& Centre);
  void Refill();
  void BoundEdited(TNavoBoxBound Which);
  void NonBuoyantClicked(bool Checked);
  // Runs a command that may replace every model object (a restore after Cancel).
  void AfterModelRestore();
  QHBoxLayout* FBody = nullptr;  // the tree and the panels beside it
  TNavoShip* FNavoship = nullptr;
  TNavoShipBase* FActiveItem = nullptr;
  bool FFilling = false;
};

}  // namespace navo

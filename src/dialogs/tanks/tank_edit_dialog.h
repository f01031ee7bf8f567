// The tank editor: the weight groups, their tanks and the tanks' compartments in a tree,
// the selected one's properties in panels that write into the model at once, a summary
// of volume, weight and centre of gravity, and the tank commands as actions. The command
// around it (Tank_Edit) keeps the one undo step; the windows it opens take none of their own.
#pragma once

#include <array>
#include <memory>

#include "controls/standard_dialog.h"
#include "tanks/box_compartment.h"

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QToolBar;
class QTreeWidgetItem;
class QWidget;

namespace navo {

class TNavoNumInput;
class TNavoShip;
class TNavoShipBase;
class TNavoShipViewport;
class TNavoTank;
class TNavoTankBase;
class TNavoTankCompartment;
class TNavoTreeView;
class TNavoWeightGroup;
class TQtPanel;

// The pictures of the tree's nodes: one list serves as node and state pictures. A node
// keeps the numbers it shows under these roles, so its look can be read back.
enum TNavoTankPicture : int32_t { tpNone = 0, tpError = 1, tpHidden = 2, tpShown = 3, tpWeightGroup = 4,
                                  tpActive = 5, tpInactive = 6 };
constexpr int kNodePictureRole = 0x0101;   // Qt::UserRole + 1
constexpr int kStatePictureRole = 0x0102;  // Qt::UserRole + 2

// The model object a node of the tank tree stands for; null for none.
TNavoShipBase* TankNodeObject(const QTreeWidgetItem* Node);

// Where a press on a tree row landed.
enum class TNavoTreeHit { Nowhere, StatePicture, NodePicture, Label, RightOfLabel };

class TNavoTankEditDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoTankEditDialog(QWidget* Parent = nullptr);
  ~TNavoTankEditDialog() override;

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
  // Whether Dragged may be dropped on Target, and the drop: a tank on another group or
  // before another tank, a compartment on another tank.
  bool CanDrop(const TNavoShipBase* Dragged, const TNavoShipBase* Target) const;
  void Drop(TNavoShipBase* Dragged, TNavoShipBase* Target);
  TNavoTankBase* DragObject() const { return FDragObject; }

  // ---- The tree (tank_edit_tree.cpp) ----
  // What a press at Pos (in the tree's viewport) hits, and the press itself: selection,
  // the object a drag carries, and the pictures' toggles.
  TNavoTreeHit HitTest(const QPoint& Pos, QTreeWidgetItem** Node) const;
  void TreeMousePress(QTreeWidgetItem* Node, TNavoTreeHit Hit);
  // A finished label edit of Node with Text.
  void LabelEdited(QTreeWidgetItem* Node, const QString& Text);
  // Starts editing the active item's label (F2, a copy).
  void EditActiveLabel();
  // Turns a tank on or off: its cases, the hydrostatics and the damage stability follow.
  void ToggleActive(TNavoTank& Tank);

  // ---- The view (tank_edit_view.cpp) ----
  TNavoShipViewport* Viewport() const { return FViewport.get(); }
  // The box the view zooms to, as the active item calls for.
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void ViewportRedraw();
  // A left press in the view at (X, Y) picks a tank within 3 pixels while none or a
  // weight group is active.
  void ViewportMouseDown(int32_t X, int32_t Y);

  TNavoTreeView* TankTree = nullptr;
  QAction* Print = nullptr;
  QAction* ExportTanks = nullptr;
  QAction* ImportTanks = nullptr;
  QAction* ConvertToExternal = nullptr;
  QAction* TankCompareGeometry = nullptr;
  QAction* TankgeometryReport = nullptr;
  QAction* ReportOpenings = nullptr;
  QAction* PaintArea = nullptr;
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
  QAction* ViewBodyplan = nullptr;
  QAction* ViewProfile = nullptr;
  QAction* ViewPlan = nullptr;
  QAction* ViewPerspective = nullptr;
  QAction* ZoomExtents = nullptr;
  QAction* ViewAxis = nullptr;
  QAction* ShowTransparent = nullptr;
  QAction* ShadeTanks = nullptr;
  // The summary: volume, weight and the centre of gravity's three columns.
  std::array<QLabel*, 5> Summary{};
  std::array<QLabel*, 5> SummaryHeads{};
  // Why the selected tank or compartment is in error; hidden while it is not.
  QLabel* ErrorReasonLabel = nullptr;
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
  QCheckBox* CheckBox1 = nullptr;     // trim at hull
  QCheckBox* CheckBox6 = nullptr;     // use all layers
  QPushButton* SpeedButton4 = nullptr;  // select the layers
  QComboBox* ComboBox1 = nullptr;     // geometry: the hull or an external tank
  // External tank placement: translation X, Y, Z and scale X, Y, Z.
  QWidget* ExtCompPanel = nullptr;
  std::array<TNavoNumInput*, 6> ExtInputs{};
  // Extrusion compartment: the aft, cross-section and forward curves.
  QWidget* ExtrCompPanel = nullptr;
  std::array<QPushButton*, 3> ExtrusionButtons{};
  // The eighteen boundary texts, by TNavoBoxBound.
  QWidget* BoxCompPanel = nullptr;
  std::array<QLineEdit*, kBoxBoundCount> Bounds{};
  std::array<QLabel*, kBoxBoundCount> BoundLabels{};

 private:
  void BuildActions();
  // Print, the tank files, the conversion and the reports (tank_edit_actions.cpp).
  void ConnectFileAndReportActions();
  void BuildPanels();
  void BuildCompartmentExtras(QWidget* Host);
  void BuildTree();
  void BuildViewActions(QToolBar* Bar);
  void CreateViewport();
  void UpdateViewMenu();
  void UpdateCompartmentExtras(TNavoTankCompartment& Compartment);
  void ExternalInputSet(int32_t Which);
  // The item's node texts and pictures.
  void SetPictures(QTreeWidgetItem* Node, int32_t NodePicture, int32_t StatePicture);
  QTreeWidgetItem* AddTankNode(TNavoShipBase* Item);
  void UpdateNode(TNavoShipBase* Item);
  void UpdateTankPanel(TNavoTank& Tank);
  void UpdateCompartmentPanel(TNavoTankCompartment& Compartment);
  void UpdateWeightGroupPanel(TNavoWeightGroup& Group);
  void ShowSummaryHeads();
  void ShowSummary(float Volume, float Weight, const T3DCoordinate& Centre);
  // For an item in error: a dash for every figure and the reason under them; for one
  // without (an empty reason) the reason hidden. True when in error.
  bool ShowErrorReason(const std::string& Reason);
  void Refill();
  void BoundEdited(TNavoBoxBound Which);
  void NonBuoyantClicked(bool Checked);
  // Runs a command that may replace every model object (a restore after Cancel).
  void AfterModelRestore();
  QHBoxLayout* FBody = nullptr;  // the tree and the panels beside it
  TNavoShip* FNavoship = nullptr;
  TNavoShipBase* FActiveItem = nullptr;
  TNavoTankBase* FDragObject = nullptr;
  bool FFilling = false;
  std::unique_ptr<TNavoShipViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  QWidget* FViewHost = nullptr;
};

}  // namespace navo

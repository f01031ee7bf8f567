// The deterministic damage stability window: the load cases to be damaged in a check list,
// the damage cases of the port and the starboard side in a tree whose pictures mark the
// cases to calculate (a side's picture toggles all its cases), the damage tank
// arrangement with the active case's damaged tanks, and the menu that generates, adds,
// edits, deletes and solves cases. The command that opens it keeps the whole run as one
// undo step; a solve aborted here puts the model back as it was before the solve.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/standard_dialog.h"
#include "model/hydrostatic_options.h"

class QAction;
class QMenuBar;
class QTreeWidgetItem;

namespace navo {

class TNavoCalculationRunner;
class TNavoCheckListBox;
class TNavoDetDamageCase;
class TNavoProgressBar;
class TNavoShip;
class TNavoTreeView;
class TNavoViewport;
class TQtPanel;

class TNavoDamageStabilityDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoDamageStabilityDialog(QWidget* Parent = nullptr);
  ~TNavoDamageStabilityDialog() override;

  bool Execute(TNavoShip& Ship);
  // What Execute does before it shows the window: the lists filled and, for a model
  // with tanks but no arrangement views, the question about a default layout.
  void Prepare(TNavoShip& Ship);

  TNavoDetDamageCase* ActiveCase() const { return FActiveCase; }
  void SetActiveCase(TNavoDetDamageCase* Value);
  TNavoViewport& Viewport() { return *FViewport; }
  TNavoCalculationRunner& Runner() { return *FRunner; }
  // The side nodes; the starboard one is null when symmetric damages show one node.
  QTreeWidgetItem* PortParentNode() const { return FPortParentNode; }
  QTreeWidgetItem* StarboardParentNode() const { return FStarboardParentNode; }
  // The node whose data is Case, null when there is none.
  QTreeWidgetItem* FindNode(const TNavoDetDamageCase* Case) const;
  // A press of the left button on Node (none: nothing); OnPicture when it lands on the
  // node's picture, which toggles what it marks.
  void TreePress(QTreeWidgetItem* Node, bool OnPicture);

  void UpdateLoadCases();
  void UpdateDamageCases();
  void UpdateNode(TNavoDetDamageCase* Case);
  void UpdateParentNode(TNavoDetDamageCase* Case);
  void UpdateMenu();

  void GenerateExecute();
  void AddExecute();
  void EditExecute();
  void DeleteExecute();
  void SolveAllExecute();

  QMenuBar* MainMenu = nullptr;
  TNavoCheckListBox* LoadCaseBox = nullptr;
  TNavoTreeView* TreeView = nullptr;
  TNavoProgressBar* Progressbar = nullptr;
  QAction* GenerateDamageCases = nullptr;
  QAction* AddDamageCase = nullptr;
  QAction* EditDamageCase = nullptr;
  QAction* DeleteDamageCase = nullptr;
  QAction* SolveAll = nullptr;
  QAction* Abort = nullptr;
  QAction* TankArrangement = nullptr;
  QAction* TankOverview = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ViewportRedraw();
  void LoadCaseTicked(int32_t Row);
  void AskForLayout();
  QTreeWidgetItem* AddCaseNode(QTreeWidgetItem* Parent, TNavoDetDamageCase& Case);
  void ToggleSide(QTreeWidgetItem* SideNode);
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  std::unique_ptr<TNavoCalculationRunner> FRunner;
  TNavoShip* FNavoship = nullptr;
  TNavoDetDamageCase* FActiveCase = nullptr;
  QTreeWidgetItem* FPortParentNode = nullptr;
  QTreeWidgetItem* FStarboardParentNode = nullptr;
  bool FFilling = false;
};

}  // namespace navo

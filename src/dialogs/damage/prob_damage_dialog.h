// The probabilistic damage stability window: the damage cases of one side in a tree
// (grouped by the number of damaged zones, then the minor damage sets of that side; a
// case's picture tells whether it holds a solution and opens its report), the damage
// tank arrangement with the active case marked, and the menu of the calculation's
// commands, each enabled by its rule. The command that opens it keeps the whole run as
// one undo step; what the settings dialog opened from it changes is put back when that
// dialog is cancelled and otherwise joins the window's step. The information dialog
// counts zones, cases and unique cases and gives the required index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/damage/prob_damage_commands.h"
#include "controls/standard_dialog.h"
#include "model/hydrostatic_options.h"

class QAction;
class QComboBox;
class QMenuBar;
class QTreeWidgetItem;

namespace navo {

class TNavoProbDamageCase;
class TNavoProbQuestionsScope;
class TNavoShip;
class TNavoStringGrid;
struct TNavoGridCell;
class TNavoTreeView;
class TNavoViewport;
class TQtPanel;

class TNavoProbDamStabDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamStabDialog(QWidget* Parent = nullptr);
  ~TNavoProbDamStabDialog() override;

  bool Execute(TNavoShip& Ship);
  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship);
  TNavoHydrostaticsHeel DamageSide() const;
  TNavoProbDamageCase* ActiveCase() const { return FActiveDamageCase; }
  // The damage tank arrangement, the active case's damage marked on it.
  TNavoViewport& Viewport() { return *FViewport; }
  void SetActiveCase(TNavoProbDamageCase* Value);

  void UpdateDamageCases();
  void UpdateNodes();
  void UpdateMenu();
  // "Settings...": the settings dialog under its own undo step.
  void SettingsExecute();
  // "Generate...": the generation options, then the cases generated from them.
  void GenerateExecute();

  QMenuBar* MainMenu = nullptr;
  TNavoTreeView* Tree = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QAction* Settings = nullptr;
  QAction* SendResults = nullptr;
  QAction* GenerateDamageCases = nullptr;
  QAction* ShowInformation = nullptr;
  QAction* SolveAll = nullptr;
  QAction* RemoveZeroCases = nullptr;
  QAction* ClearResults = nullptr;
  QAction* ReportResults = nullptr;
  QAction* Summary = nullptr;
  QAction* Totalreport = nullptr;
  QAction* ReportMinorDamages = nullptr;
  QAction* ReportDamageCases = nullptr;
  QAction* SubdivisionMatrix = nullptr;
  QAction* ZoneSummary = nullptr;
  QAction* EditTankArrangement = nullptr;
  QAction* ViewBFactor = nullptr;
  QAction* PrintView = nullptr;

 protected:
  // Offers a default tank layout when the arrangement has no views and there are tanks.
  void FormShow() override;
  // Cancel after cases were generated or solved here asks before throwing them away.
  void done(int Result) override;
  // A left press on a case makes it active; on its picture it shows the case's report.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ViewportRedraw();
  void TreePress(QTreeWidgetItem* Node, bool OnPicture);
  // A report of the calculation, the side asked through the report-side dialog where
  // the report is about one side.
  void RunReport(TNavoProbReportKind Kind);
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  TNavoShip* FNavoship = nullptr;
  // The calculation asks the user while the dialog is prepared.
  std::unique_ptr<TNavoProbQuestionsScope> FQuestions;
  TNavoProbDamageCase* FActiveDamageCase = nullptr;
  bool FFilling = false;
  bool FComputed = false;  // cases generated or results solved in this run
};

// "Information.": zones, cases, unique cases and minor damages per side, and R.
class TNavoProbDamageInformationDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamageInformationDialog(QWidget* Parent = nullptr);
  bool Execute(TNavoShip& Ship);
  void Prepare(TNavoShip& Ship);
  // A cell as the grid shows it, and its text.
  TNavoGridCell Cell(int32_t Col, int32_t Row) const;
  std::string CellText(int32_t Col, int32_t Row) const;

  TNavoStringGrid* Grid = nullptr;

 private:
  TNavoShip* FNavoship = nullptr;
};

}  // namespace navo

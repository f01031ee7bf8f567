// The load-case editor: the list of load cases with their commands, the grid of the
// active case's items grouped by weight group with the totals below, and on the right the
// solution of the case (equilibrium figures, the table and picture of the stability curve,
// the criteria verdicts and a weight suggestion for the current item). Every edit acts
// live on the model; the command around the editor keeps or restores one undo step, so
// the commands run from inside it take none of their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/form_kit.h"
#include "platform/value_types.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSize;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace navo {

class TNavoCalculationRunner;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadcaseSummaryDialog;
class TNavoProgressBar;
class TNavoShip;
class TNavoStringGrid;
class TNavoWeightGroup;
class TNavoViewport;
struct TNavoGridCell;
enum TNavoLoadCaseItemType : int32_t;
class TQtPanel;
class TQtScrollBar;

class TNavoLoadCasesDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoLoadCasesDialog(QWidget* Parent = nullptr);
  ~TNavoLoadCasesDialog() override;

  // Shows the editor modally on Ship; true when it ends with OK. The list's solve event
  // is the editor's while it is open and the previous handler is put back after it.
  bool Execute(TNavoShip& Ship);
  // Execute's steps before and after the modal loop (tests drive the editor between them).
  void Prepare(TNavoShip& Ship);
  void Finish();
  // The size the editor opens at on a screen whose free area is Screen: its own size,
  // widened to three quarters of the screen where that is more.
  QSize OpeningSize(const QSize& Screen) const;

  // Whether the model differs from what the editor opened on.
  bool ModelChanged() const;

  TNavoLoadCase* ActiveLoadcase() const;
  void SetActiveLoadcase(TNavoLoadCase* Value);
  // The item in the grid's current row; null for a group row or no item.
  TNavoLoadCaseItem* ActiveLoadItem() const;
  void UpdateLoadCases();
  void UpdateActiveLoadcase();
  void UpdateWeightGroup(TNavoWeightGroup* Group);
  void UpdateMenu();
  // The items of the active case in Group shown in the grid (cranes and A-frames aside).
  int32_t NumberOfItems(TNavoWeightGroup* Group) const;
  void OnSolveLoadCase(TNavoLoadCase* Sender, bool Done);
  void UpdateCriteria();
  void ShowSuggestion();
  void DrawGZPicture();
  bool Solving() const;
  // Whether Group is collapsed (hides its item rows).
  bool Collapsed(TNavoWeightGroup* Group) const;
  void ToggleCollapsed(TNavoWeightGroup* Group);
  // The row of Object (an item or a group) in the grid; -1 when not shown.
  int32_t RowOf(const void* Object) const;
  // The number the grid shows for the item in Row: its place among the item rows shown.
  int32_t ItemNumber(int32_t Row) const;

  QAction* Action(const std::string& Name) const;
  // ---- The moveable-object menu (moveable_object_menu.cpp) ----
  // Rebuilt for the active case: "Reset" with the lists of several objects, then per
  // object its positions, grouped by their leading words.
  void UpdateMoveableObjectMenu();
  // What a click on an entry of the menu does (the entry's object and position).
  void MoveableObjectMenuClick(QAction* Entry);
  QMenu* MoveableObjectsMenu = nullptr;
  // The summaries' choice of cases, answered in place of the modal dialog when bound.
  std::function<bool(TNavoLoadcaseSummaryDialog&)> SummaryDialog;

  QComboBox* LoadcaseBox = nullptr;
  QLineEdit* Edit1 = nullptr;       // the active case's description
  QComboBox* ComboBox1 = nullptr;   // wind silhouette
  QComboBox* ComboBox2 = nullptr;   // default criteria
  TNavoStringGrid* Grid = nullptr;  // items
  TNavoStringGrid* Totals = nullptr;
  TNavoStringGrid* NavoStringGrid1 = nullptr;  // equilibrium summary
  TNavoStringGrid* CraneGrid = nullptr;
  TNavoStringGrid* SolveGrid = nullptr;
  QLabel* CurveEndLabel = nullptr;  // under SolveGrid: why the curve stops short
  QLabel* MaxVCGLabel = nullptr;    // under the equilibrium: why Max VCG' is a dash
  TNavoStringGrid* CriteriaGrid = nullptr;
  TNavoStringGrid* Suggestiongrid = nullptr;
  QTabWidget* PageControl = nullptr;
  QLabel* Image1 = nullptr;  // the GZ curve
  TNavoProgressBar* ProgressBar = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

  // ---- The 3D view of the active case (load_case_view.cpp) ----
  TNavoViewport& Viewport() { return *FViewport; }
  // The active case as the loading drawing draws it; nothing while a solve runs.
  void ViewportRedraw();
  // The active case's box; without one, the hull's, symmetric about the centre plane.
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The view's actions ticked and enabled for the active case.
  void UpdateViewMenu();
  TQtPanel* ViewportPanel = nullptr;

 protected:
  void FormShow() override;
  void FormResize() override;
  // Cancel, Esc or the window's close asks before changes made in the editor go.
  void done(int Result) override;

 private:
  void Build();
  void BuildSolutionPanel(QWidget* Parent);
  void BindItemGrid();
  void BindItemGridRows();
  void BindTotalsGrid();
  void BindCraneGrid();
  void BindCraneGridLists();
  void BindCraneGridRows();
  // The crane or A-frame item in row Row of the crane grid; null for none.
  TNavoLoadCaseItem* CraneItemAt(int32_t Row) const;
  TNavoGridCell CraneCell(int32_t Col, int32_t Row);
  void BindSolutionGrids();
  void BindEquilibriumGrid();
  // The totals and the equilibrium under the items show all their rows, and the reason
  // under the equilibrium when there is one.
  void FitSummaryPanes();
  void BindStabilityTable();
  void BindCriteriaGrid();
  void BindSuggestionGrid();
  // A listed action of the window on Bar, kept by name for Action and for locking while a
  // solve runs.
  QAction* AddAction(QToolBar* Bar, const std::string& Name, const std::string& Caption, bool Checkable = false);
  // Name's action runs Handler on the model, never while a solve runs.
  void BindAction(const char* Name, std::function<void()> Handler);
  void BindActions();
  void BindCaseListActions();
  void BindCaseLockActions();
  void BindCaseEditActions();
  void BindModelListActions();
  void BindSolveActions();
  void BindCaseControls();
  void BuildMoveableObjectMenu(QToolBar* Bar);
  void BuildView(QWidget* Parent);
  void BindViewActions();
  // After a solve that found an equilibrium: zoomed views repaint, others zoom to extents.
  void ShowSolvedView();
  void ShowActiveReport();
  std::unique_ptr<TNavoViewport> FViewport;
  std::unique_ptr<TQtScrollBar> FHorScrollBar, FVertScrollBar;
  // What each extended entry of the moveable-object menu stands for.
  struct TMenuEntry {
    void* Object = nullptr;    // TNavoMoveableObject
    void* Position = nullptr;  // TNavoMoveableObjectPosition
    int32_t Tag = -1;          // the list's index for a "Reset" entry
  };
  std::map<QAction*, TMenuEntry> FMenuEntries;
  void FillRows();
  void FillCraneRows();
  void RepaintTotals();
  void Refresh();
  void SolveActive(bool BendingMoment);
  void RunSummary(bool Full);
  void CheckHiddenGroups();
  void ItemGridText(int32_t Col, int32_t Row, std::string& Value);
  void ItemGridSetText(int32_t Col, int32_t Row, const std::string& Value);
  bool AllowItemEdit(int32_t Col, int32_t Row);
  void ItemGridLook(int32_t Col, int32_t Row, TNavoGridCell& Cell);
  TNavoGridCell ItemCell(int32_t Col, int32_t Row);
  // The drop-down of a description, type or free-surface cell, and the user's choice in it.
  void ItemComboChoices(int32_t Col, int32_t Row, QComboBox* Combo);
  void ItemComboChosen(int32_t Col, int32_t Row, QComboBox* Combo);
  // Item becomes of Kind, taking the first unused tank or weight of its group where it needs one.
  void ItemChangeType(TNavoLoadCaseItem& Item, TNavoLoadCaseItemType Kind);
  void ItemInsertRow(int32_t Row);
  void ItemDeleteRow(int32_t Row);
  void ItemPaste(int32_t Row);

  // One per grid row from row 1: the item, or the group of a group row.
  struct TGridRow {
    TNavoLoadCaseItem* Item = nullptr;
    TNavoWeightGroup* Group = nullptr;
  };
  const TGridRow* GridRow(int32_t Row) const;
  std::vector<TGridRow> FRows;
  std::vector<TNavoLoadCaseItem*> FCraneRows;
  TNavoShip* FNavoship = nullptr;
  std::vector<bool> FCollapsed;
  TNavoLoadCaseItem* FClipboardObject = nullptr;
  std::map<std::string, QAction*> FActions;
  std::unique_ptr<TNavoCalculationRunner> FRunner;
  bool FPrepared = false;
  struct TSavedHandlers;
  std::unique_ptr<TSavedHandlers> FSaved;
};

}  // namespace navo

// The modelling main window: a multi-document frame of hull windows with the model it
// owns, the menus and dockable tool bars of its 162 actions, the status bar, and
// UpdateMenu, which sets every action's state from the model and the active hull window.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/modelling/menu_state.h"
#include "foundation/file_buffer.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;

namespace navo {

class TNavoControlPointForm;
class TNavoEdit;
class TNavoModellerDialogs;
class TNavoHullWindow;
class TNavoProgressBar;
class TNavoShip;
class TNavoShipDesignHydrostatics;
class TQtMainWindow;
struct TNavoToolbarInfo;

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* Parent = nullptr);
  ~TMainForm() override;

  TNavoShip& NavoShip() const { return *FNavoShip; }
  // The model's edit-command object; its dialogs are this window's (TNavoModellerDialogs).
  TNavoEdit& Edit() const { return *FEdit; }
  QMdiArea* MdiArea() const { return FMdiArea; }
  QAction* Action(const std::string& Name) const;
  // Whether the action's command is wired in this program; the others stay disabled.
  bool IsBuilt(const std::string& Name) const { return FHandlers.count(Name) > 0; }
  std::vector<TNavoHullWindow*> HullWindows() const;
  TNavoHullWindow* ActiveHullWindow() const;

  // A new hull window on the model showing View in Mode.
  TNavoHullWindow* NewHullWindow(int32_t View, int32_t Mode);
  // A model to start with when no file is given: the new-model dialog's defaults, shown
  // in the four windows of a fresh start.
  void StartNewModel();
  TNavoControlPointForm* ControlPointForm() const { return FControlPointForm; }
  // The four windows of a fresh start: body plan, profile, plan, shaded perspective, tiled.
  void ShowDefaultWindows();
  // Where the last run left the window and its tool bars (the preferences keep it when
  // the window closes); maximised on the program's first run.
  void RestorePlacement();

  // The facts UpdateMenu applies and the state it computed from them.
  TNavoMenuFacts MenuFacts() const;
  void UpdateMenu();
  void UpdateTitle();
  // Every text the window shows (menus, actions and their hints, tool bars, the status
  // bar, the control-point form, the hull windows' titles and menus) from the user-string
  // table in the language now loaded: the window is built before the language is, and the
  // language can change while it is open.
  void WordTexts();

  // Opens a model file; on failure the message is shown and the open model stays as it was.
  bool OpenModel(const std::string& FileName);
  // Runs the unsaved-model question; false when the user keeps the model (Cancel, or a
  // save that failed).
  bool QueryUnsavedModel();

  // The hull-window list of the model file: the count and one record per window, the
  // active window last.
  void SaveLayouts(TNavoFileBuffer& Destination) const;
  // Reads the list written by SaveLayouts; a damaged record and those after it are
  // skipped. False when no record could be read.
  bool LoadLayouts(TNavoFileBuffer& Source);

  // Runs an action's command as its menu item would (tests drive the window through it).
  void Execute(const std::string& Name);

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolbars();
  void CreateToolbar(const TNavoToolbarInfo& Info);
  void CreateStatusBar();
  void WordUndoMemory();
  // The actions' commands, bound menu by menu (main_form_*_bindings.cpp).
  void BindHandlers();
  void BindFileHandlers();
  void BindImportHandlers();
  void BindExportHandlers();
  void BindProjectHandlers();
  void BindEditHandlers();
  void BindLayerHandlers();
  void BindDisplayHandlers();
  void BindToolsHandlers();
  void BindTransformHandlers();
  void BindTanksHandlers();
  void BindLoadCasesHandlers();
  void BindViewHandlers();
  void BindSelectionHandlers();
  void BindWindowHandlers();
  void BindHelpHandlers();
  void BindHullViewHandlers();  // the hull-view tool bar's view types and shadings
  // After a command that may have brought in a model: the default windows when none is open.
  void ShowDefaultWindowsIfOpened(bool Opened);
  void BindShipEvents();
  void BindHullWindow(TNavoHullWindow* Window);
  void ApplyMenuState(const TNavoMenuState& State);
  void WithActiveViewport(const std::function<void(class TNavoViewport&)>& Step);
  void FillWindowMenu();
  void FillRecentMenu();
  // The layer box lists the layers with the active one chosen; Panel1 shows its colour.
  void FillLayerBox();
  QSize ClientSize() const;

  std::unique_ptr<TNavoShip> FNavoShip;
  // Answers the hydrostatic labels and the sectional-area curve; goes before the ship.
  std::unique_ptr<TNavoShipDesignHydrostatics> FDesignHydrostatics;
  std::unique_ptr<TQtMainWindow> FPlatformWindow;
  std::unique_ptr<TNavoModellerDialogs> FDialogs;
  TNavoEdit* FEdit = nullptr;
  QMdiArea* FMdiArea = nullptr;
  std::map<std::string, QAction*, std::less<>> FActions;
  std::map<std::string, std::function<void()>, std::less<>> FHandlers;
  QMenu* FUndoHistoryMenu = nullptr;
  QMenu* FRecentMenu = nullptr;
  QMenu* FWindowMenu = nullptr;
  QMenu* FToolbarsMenu = nullptr;
  QAction* FHelpItem = nullptr;
  // The menu bar's titles in the order of MainMenus(), and the submenus and plain items
  // (">Import", "@Help") with the action that shows each.
  std::vector<QAction*> FMenuTitles;
  std::vector<std::pair<std::string_view, QAction*>> FMenuItems;
  QComboBox* FPrecisionBox = nullptr;
  QComboBox* FLayerBox = nullptr;
  QLabel* FPanel1 = nullptr;
  QLabel* FPanel2 = nullptr;
  QLabel* FPanel3 = nullptr;
  QLabel* FPanel4 = nullptr;
  TNavoProgressBar* FProgressBar = nullptr;
  TNavoControlPointForm* FControlPointForm = nullptr;
  bool FUpdating = false;
};

}  // namespace navo

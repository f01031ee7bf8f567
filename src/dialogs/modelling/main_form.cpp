/*
 * Builds the modelling window around a ship it owns and routes its commands by action name. The
 * tables of main_actions.h give the actions, menus and tool bars, the binders fill FHandlers under
 * the same names, and Execute joins the two when a click arrives. After a command, UpdateTitle and
 * UpdateMenu read the model again: MenuFacts gathers, ComputeMenuState decides and ApplyMenuState
 * writes to the widgets. Changes that start in the ship come back through the callbacks set in
 * BindShipEvents. The construction order matters, since later steps look up what earlier ones
 * made.
 */
#include "dialogs/modelling/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>
#include <iterator>

#include "commands/edit/modelling_commands.h"
#include "commands/file_steps.h"
#include "commands/files/file_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/progress_bar.h"
#include "controls/user_text.h"
#include "dialogs/modelling/action_pictures.h"
#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/disabled_item_hints.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/modeller_dialogs.h"
#include "exchange/update/update_settings.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/qt_main_window.h"
#include "platform/ui.h"
#include "ship/hydrostatics/ship_design_hydrostatics.h"
#include "ship/ship.h"
#include "commands/edit.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/files/settings_edit.h"
#include "commands/notice_display.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "ship/view/ship_viewport.h"
#include "geometry/subdivision/subdivision_layer.h"

namespace navo {

namespace {

// A click on a widget that has no click of its own (the active layer's colour panel).
class TClickFilter : public QObject {
 public:
  // Parent owns the filter as a QObject child, so the filter goes with the widget it watches and
  // needs no delete.
  TClickFilter(QObject* Parent, std::function<void()> OnClick) : QObject(Parent), FOnClick(std::move(OnClick)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Any mouse button counts, and the command runs on release. The event is then passed on, so
    // the panel still receives it.
    if (Event->type() == QEvent::MouseButtonRelease) RunGuarded(FOnClick);
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FOnClick;
};

// Degrees of the viewport's standard camera angle, mirrored for the first shaded view.
constexpr float kFirstPerspectiveAngle = 20.0f;
// Pixels: the layer box's row keeps this much room for it.
constexpr int kLayerBoxMaxWidth = 240;

}  // namespace

// The actions come before the menus and tool bars, which look them up by name, and the menus
// before the tool bars, which add their show/hide items to FToolbarsMenu. The ship's events are
// bound once the control-point form and the status panels they write to exist. WordTexts comes
// last because the widgets are created with blank texts.
TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent), FNavoShip(std::make_unique<TNavoShip>()) {
  setObjectName("MainForm");
  FMdiArea = new QMdiArea(this);
  FMdiArea->setObjectName("MdiArea");
  setCentralWidget(FMdiArea);
  FPlatformWindow = std::make_unique<TQtMainWindow>(this);
  FDesignHydrostatics = std::make_unique<TNavoShipDesignHydrostatics>(*FNavoShip);
  FNavoShip->SetDesignHydrostatics(FDesignHydrostatics.get());
  FEdit = &TNavoEdit::OfShip(*FNavoShip);
  FDialogs = std::make_unique<TNavoModellerDialogs>(*this);
  FEdit->SetDialogs(FDialogs.get());
  // The first window registers itself as the platform's main window; a further one leaves that
  // registration alone. The destructor withdraws it by the same test.
  if (MainWindow() == nullptr) SetMainWindow(FPlatformWindow.get());
  CreateActions();
  BindHandlers();
  CreateMenus();
  CreateToolbars();
  CreateStatusBar();
  FControlPointForm = new TNavoControlPointForm(this);
  FControlPointForm->SetNavoShip(FNavoShip.get());
  BindShipEvents();
  connect(FMdiArea, &QMdiArea::subWindowActivated, this, [this] { RunGuarded([this] { UpdateMenu(); }); });
  resize(1200, 800);
  WordTexts();
}

TMainForm::~TMainForm() {
  // Closing the child windows below must not reach this half-destroyed window.
  FMdiArea->disconnect(this);
  // The windows leave the ship's viewport list before the ship goes.
  for (TNavoHullWindow* window : HullWindows()) {
    // The callback is unhooked first, so that letting go of the ship cannot call UpdateMenu here.
    // HullWindows returned a separate list, so the loop is not disturbed when a window without a
    // ship stops counting as a hull window.
    window->OnUpdateMainMenu = nullptr;
    window->SetNavoShip(nullptr);
  }
  FNavoShip->OnActiveControlPoint = nullptr;
  // FDialogs is declared after the ship and so destroyed before it; the edit object must not keep
  // a pointer to it in between.
  FEdit->SetDialogs(nullptr);
  if (MainWindow() == FPlatformWindow.get()) SetMainWindow(nullptr);
}

// Makes one action per table entry, with blank texts, and files it in FActions under its name, the
// key that the menus, tool bars and ApplyMenuState share.
void TMainForm::CreateActions() {
  for (const TNavoActionInfo& info : MainActions()) {
    const std::string name(info.Name);
    QAction* action = AddFormAction(*this, nullptr, {name, "", "", info.Checkable});
    action->setIcon(ActionPicture(info.Name));
    if (!info.Shortcut.empty())
      action->setShortcut(QKeySequence(QString::fromUtf8(info.Shortcut.data(), static_cast<int>(info.Shortcut.size()))));
    // The slot keeps a copy of the name and looks the handler up at the click, which is why the
    // actions can be made before BindHandlers has run.
    connect(action, &QAction::triggered, this, [this, name] { RunGuarded([&] { Execute(name); }); });
    FActions[name] = action;
  }
}

// Null for a name without an action. Callers that use the result directly rely on the name being
// in the action table.
QAction* TMainForm::Action(const std::string& Name) const {
  const auto found = FActions.find(Name);
  return found == FActions.end() ? nullptr : found->second;
}

// Walks each menu's item list with a stack of open menus, where the top one receives the next
// item. For ">Import", an action, "<", the stack grows from one menu to two and shrinks back to
// one, so what follows lands in the outer menu again. Each "<" needs an earlier ">", and no item
// may be empty, because its first character is read.
void TMainForm::CreateMenus() {
  for (const TNavoMenuInfo& info : MainMenus()) {
    // This menu is a plain item in the menu bar that triggers the action directly, without a
    // drop-down list.
    if (info.Name == "Project") {
      QAction* item = menuBar()->addAction(QString());
      // Stored like the other titles, so that the title at index i still belongs to menu i of the
      // table.
      FMenuTitles.push_back(item);
      item->setObjectName("EditProjectSettingsItem");
      connect(item, &QAction::triggered, Action("EditProjectSettings"), &QAction::trigger);
      // The bar item is a separate QAction, so it copies the enabled state each time the action
      // changes; otherwise it would stay clickable while the action is off.
      connect(Action("EditProjectSettings"), &QAction::changed, item,
              [item, this] { item->setEnabled(Action("EditProjectSettings")->isEnabled()); });
      continue;
    }
    std::vector<QMenu*> stack{menuBar()->addMenu(QString())};
    FMenuTitles.push_back(stack.back()->menuAction());
    if (info.Name == "Window") FWindowMenu = stack.back();
    for (std::string_view item : info.Items) {
      if (item == "-") {
        stack.back()->addSeparator();
      } else if (item == "<") {
        stack.pop_back();
      } else if (item.front() == '>') {
        QMenu* sub = stack.back()->addMenu(QString());
        // The pair keeps a view of the item's text, not a copy, so the menu table must outlive the
        // window.
        FMenuItems.emplace_back(item, sub->menuAction());
        sub->setIcon(ActionPicture(item));
        if (item == ">UndoHistory") FUndoHistoryMenu = sub;
        if (item == ">RecentFiles") FRecentMenu = sub;
        if (item == ">Toolbars") FToolbarsMenu = sub;
        stack.push_back(sub);
      } else if (item.front() == '@') {
        QAction* plain = stack.back()->addAction(QString());
        FMenuItems.emplace_back(item, plain);
        plain->setIcon(ActionPicture(item));
        if (item == "@Help") FHelpItem = plain;
        if (item == "@About...")
          connect(plain, &QAction::triggered, this, [] {
            Ui().ShowMessage(FormatUserString(3630, {kProgramName}));
          });
      } else {
        // The same QAction object goes into menus and tool bars, so one setEnabled or setChecked
        // shows in both.
        stack.back()->addAction(Action(std::string(item)));
      }
    }
  }
  // The table must hold a "Window" menu and a ">RecentFiles" submenu, whose pointers are used from
  // here on. Both lists are built as the menu opens, so they match the windows and files of that
  // moment.
  connect(FWindowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });
  connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  // A disabled item has no tool tip: its hint, which says why, goes to the status bar.
  auto* hints = new TDisabledItemHints(statusBar(), this);
  // Runs after the loop because the search also goes down into submenus, which must exist by then.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) hints->Watch(menu);
}

void TMainForm::FillWindowMenu() {
  // The window list follows the fixed items and their separator.
  const QList<QAction*> items = FWindowMenu->actions();
  // Entries 0 to 3 are the fixed ones. With two windows listed, the menu has six entries, and 4
  // and 5 go. The loop runs over a copy of the list, so removing entries does not shift the
  // indexes.
  for (qsizetype i = 4; i < items.size(); ++i) {
    FWindowMenu->removeAction(items[i]);
    // removeAction only takes the item out of the menu; without the delete, old items would pile
    // up at each opening.
    delete items[i];
  }
  for (TNavoHullWindow* window : HullWindows()) {
    QAction* item = FWindowMenu->addAction(window->windowTitle());
    item->setCheckable(true);
    item->setChecked(window == FMdiArea->activeSubWindow());
    // The slot holds a plain window pointer. The list is rebuilt before the menu shows, so an item
    // for a window closed since then is replaced before it can be clicked.
    connect(item, &QAction::triggered, this, [this, window] { FMdiArea->setActiveSubWindow(window); });
  }
}

void TMainForm::FillRecentMenu() {
  FRecentMenu->clear();
  for (int32_t i = 0; i < Edit().RecentFileCount(); ++i) {
    QAction* item = FRecentMenu->addAction(QString::fromStdString(Edit().Files().GetRecentFile(i)));
    // The item remembers its position in the list, not the file name, so the menu has to be
    // refilled whenever the list changes; OnUpdateRecentFileList does that.
    connect(item, &QAction::triggered, this, [this, i] {
      RunGuarded([&] {
        ShowDefaultWindowsIfOpened(Edit().Files().File_OpenRecent(i));
      });
      // These items do not go through Execute, so they refresh the title and the menu state
      // themselves.
      UpdateTitle();
      UpdateMenu();
    });
  }
}

// Adds the bars row by row, in table order within a row. The break goes in before rows 1 and 2,
// giving three rows with two breaks. A bar whose Row lies outside 0 to 2 would not be created.
void TMainForm::CreateToolbars() {
  for (int32_t row = 0; row < kToolbarRows; ++row) {
    if (row > 0) addToolBarBreak(Qt::TopToolBarArea);
    for (const TNavoToolbarInfo& info : MainToolbars())
      if (info.Row == row) CreateToolbar(info);
  }
}

void TMainForm::CreateToolbar(const TNavoToolbarInfo& Info) {
  auto* bar = new QToolBar(this);
  // Qt's saved window state recognises a tool bar by its object name, so a changed name loses the
  // bar's stored place.
  bar->setObjectName(QString::fromUtf8(Info.Name.data(), static_cast<int>(Info.Name.size())));
  bar->setMovable(true);
  bar->setFloatable(true);
  // Pictures only: the caption is the button's tool tip.
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (std::string_view item : Info.Items) {
    if (item.front() == '|') {
      bar->addSeparator();
    } else if (item == "PrecisionBox") {
      FPrecisionBox = new QComboBox(bar);
      FPrecisionBox->setObjectName("PrecisionBox");
      // Blank entries fix the count and the indexes now, so that an index can be cast to
      // TNavoPrecisionType; the texts are set separately.
      for (size_t i = 0; i < std::size(kPrecisionCaptions); ++i) FPrecisionBox->addItem(QString());
      // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so
      // ApplyMenuState can set the box without changing the model's precision in turn.
      connect(FPrecisionBox, &QComboBox::activated, this, [this](int Index) {
        RunGuarded([&] {
          NavoShip().SetPrecision(static_cast<TNavoPrecisionType>(Index));
          NavoShip().Redraw();
          UpdateMenu();
        });
      });
      bar->addWidget(FPrecisionBox);
    } else if (item == "LayerBox") {
      FLayerBox = new QComboBox(bar);
      FLayerBox->setObjectName("LayerBox");
      FLayerBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      // Long layer names are cut rather than pushing the row's last buttons out.
      FLayerBox->setMaximumWidth(kLayerBoxMaxWidth);
      connect(FLayerBox, &QComboBox::activated, this, [this](int Index) {
        RunGuarded([&] {
          const TNavoSubdivisionSurface& surface = NavoShip().Surface();
          // FillLayerBox lists the layers in surface order, so the box index is the layer index.
          // The range test turns away -1 and an index left over from a longer list.
          if (Index >= 0 && Index < surface.NumberOfLayers()) Edit().Modelling().Layer_SetActive(surface.GetLayer(Index));
          UpdateTitle();
          UpdateMenu();
        });
      });
      bar->addWidget(FLayerBox);
    } else if (item == "Panel1") {
      FPanel1 = new QLabel("    ", bar);
      FPanel1->setObjectName("Panel1");
      // A label does not paint its background by itself; without this the palette colour set in
      // FillLayerBox would not show. The blanks in its text give the patch its width.
      FPanel1->setAutoFillBackground(true);
      bar->addWidget(FPanel1);
      FPanel1->installEventFilter(new TClickFilter(FPanel1, [this] { Execute("ActiveLayerColor"); }));
    } else {
      bar->addAction(Action(std::string(item)));
    }
  }
  addToolBar(Qt::TopToolBarArea, bar);
  // The bar's own toggle action shows or hides it and keeps its tick in step, even when the bar is
  // closed by other means.
  if (FToolbarsMenu != nullptr) FToolbarsMenu->addAction(bar->toggleViewAction());
}

void TMainForm::CreateStatusBar() {
  statusBar()->setObjectName("StatusBar");
  FPanel2 = new QLabel(this);
  FPanel2->setObjectName("Panel2");
  FPanel3 = new QLabel(this);
  FPanel3->setObjectName("Panel3");
  FPanel4 = new QLabel(this);
  FPanel4->setObjectName("Panel4");
  FProgressBar = new TNavoProgressBar(this);
  FProgressBar->setObjectName("NavoProgressBar");
  FProgressBar->setMinimumWidth(200);
  statusBar()->addWidget(FPanel2);
  // Panel3 and Panel4 have equal stretch and share the spare width, while Panel2 takes what its
  // text needs. The progress bar is permanent, so temporary status messages do not cover it.
  statusBar()->addWidget(FPanel3, 1);
  statusBar()->addWidget(FPanel4, 1);
  statusBar()->addPermanentWidget(FProgressBar);
}

// Connects the ship's callbacks to the window. They capture this window, so they may run only
// while it and its widgets exist.
void TMainForm::BindShipEvents() {
  TNavoShip& ship = NavoShip();
  ship.OnActiveControlPoint = [this](TNavoSubdivisionControlPoint* Point) {
    FControlPointForm->SetActiveControlPoint(Point);
  };
  ship.OnFileChanged = [this](void*) {
    UpdateTitle();
    UpdateMenu();
  };
  ship.OnUpdateUndoData = [this](void*) {
    WordUndoMemory();
    UpdateMenu();
  };
  ship.OnUpdateGeometryInfo = [this](void*) {
    // A model read again (undo, redo, open) shows the pictures it holds and no others.
    for (TNavoHullWindow* window : HullWindows()) window->DropRemovedPicture();
    UpdateMenu();
  };
  ship.OnUpdateRecentFileList = [this](void*) {
    if (FRecentMenu != nullptr) FillRecentMenu();
    UpdateMenu();
  };
  ship.OnChangeCursorIncrement = [this](void*) {
    FPanel4->setText(UserText(3634).arg(static_cast<double>(NavoShip().Display().CursorIncrement())));
  };
}

// Uses creation order, not stacking order, so that a window keeps its place in the list when
// another is activated; LoadLayouts matches records to windows by that place. Windows without a
// ship are left out, as are subwindows of other kinds.
std::vector<TNavoHullWindow*> TMainForm::HullWindows() const {
  std::vector<TNavoHullWindow*> windows;
  for (QMdiSubWindow* sub : FMdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* hull = dynamic_cast<TNavoHullWindow*>(sub); hull != nullptr && hull->NavoShip() != nullptr)
      windows.push_back(hull);
  return windows;
}

// Null when no subwindow is active, when the active one is of another kind, or when it has no
// ship.
TNavoHullWindow* TMainForm::ActiveHullWindow() const {
  auto* hull = dynamic_cast<TNavoHullWindow*>(FMdiArea->activeSubWindow());
  return hull != nullptr && hull->NavoShip() != nullptr ? hull : nullptr;
}

void TMainForm::BindHullWindow(TNavoHullWindow* Window) {
  Window->OnUpdateMainMenu = [this] { UpdateMenu(); };
  // Goes through Execute rather than straight to the handler, so the title and menus are refreshed
  // as after a menu click.
  Window->OnDeselectAll = [this] { Execute("DeselectAll"); };
  // The selection is made in the active hull window, not in the viewport passed in; without an
  // active one only the menu state is refreshed.
  Window->OnSelectWindow = [this](TNavoViewport&, TPoint Start, TPoint End) {
    if (TNavoHullWindow* active = ActiveHullWindow()) Edit().Modelling().Selection_SelectWindow(*active->ShipViewport(), Start, End);
    UpdateMenu();
  };
}

// The callbacks and the ship are set before the window joins the area, because ActiveHullWindow
// ignores a window without a ship and activation already triggers UpdateMenu. The zoom follows
// show, when the window has its size.
TNavoHullWindow* TMainForm::NewHullWindow(int32_t View, int32_t Mode) {
  auto* window = new TNavoHullWindow(FMdiArea);
  BindHullWindow(window);
  window->SetNavoShip(FNavoShip.get());
  FMdiArea->addSubWindow(window);
  TNavoViewport& view = *window->Viewport();
  view.SetViewType(static_cast<TNavoViewType>(View));
  view.SetViewportMode(static_cast<TNavoViewportMode>(Mode));
  window->show();
  view.ZoomExtents();
  UpdateMenu();
  return window;
}

void TMainForm::ShowDefaultWindows() {
  NewHullWindow(fvBodyplan, vmWireFrame);
  NewHullWindow(fvProfile, vmWireFrame);
  NewHullWindow(fvPlan, vmWireFrame);
  // Only the port half is drawn, and from the viewport's standard angle the camera looks
  // over the sheer into it, where the light falls on the bottom at a grazing angle and
  // the surface shows almost black. The first shaded view looks at the outside instead.
  NewHullWindow(fvPerspective, vmShade)->Viewport()->SetAngle(-kFirstPerspectiveAngle);
  FMdiArea->tileSubWindows();
  // Tiling has changed the window sizes, so the zoom each window got on creation no longer fits.
  for (TNavoHullWindow* window : HullWindows()) window->Viewport()->ZoomExtents();
}

void TMainForm::StartNewModel() {
  Edit().Modelling().Model_New(TNavoNewModelInput{});
  // The first model is the program's own, not the user's work: nothing to save yet, and a
  // window cancelled or an Undo back to it leaves it so. Nothing comes before it to undo
  // to: the step the new model took would empty the window.
  Edit().Undo_Clear();
  // Clears the changed mark that making a model may have left, before UpdateTitle below reads it
  // for the asterisk.
  NavoShip().SetFileChanged(false);
  NavoShip().MarkSaved();
  if (HullWindows().empty()) ShowDefaultWindows();
  NavoShip().Draw();
  UpdateTitle();
  UpdateMenu();
}

void TMainForm::RestorePlacement() {
  if (NavoShip().Preferences().PlaceMainWindow()) return;
  // A screen without a window manager ignores the maximised state: the window then
  // fills the screen by its size.
  if (const QScreen* shown = screen()) setGeometry(shown->availableGeometry());
  // Adds the maximised flag to the current state, keeping the other flags.
  setWindowState(windowState() | Qt::WindowMaximized);
}

// The visible part of the MDI area. Saving and loading layouts both pass this size, so that
// placements are written and read against the same measure.
QSize TMainForm::ClientSize() const { return FMdiArea->viewport()->size(); }

// Collects what the menu rules need and changes nothing. The backup name is filled in but not used
// here. The update settings are loaded at each call, so a changed server shows at the next
// refresh. Without an active hull window the view facts keep their defaults.
TNavoMenuFacts TMainForm::MenuFacts() const {
  TNavoMenuFacts facts;
  GatherModelFacts(NavoShip(), facts);
  std::string backup;
  facts.BackupAvailable = Edit().Files().File_BackupAvailable(backup);
  facts.Online = UpdateServerSet(LoadUpdateSettings());
  facts.ChildWindows = static_cast<int32_t>(HullWindows().size());
  if (TNavoHullWindow* active = ActiveHullWindow()) {
    facts.HullWindowActive = true;
    facts.ViewType = active->Viewport()->ViewType();
    facts.ViewportMode = active->Viewport()->ViewportMode();
  }
  return facts;
}

// Applying the state can set off signals that lead back here. FUpdating makes such a nested call
// return at once; it is dropped, not queued.
void TMainForm::UpdateMenu() {
  if (FUpdating) return;
  FUpdating = true;
  ApplyMenuState(ComputeMenuState(MenuFacts(), GetUserString(290)));
  FUpdating = false;
}

void TMainForm::ApplyMenuState(const TNavoMenuState& State) {
  for (const auto& [name, state] : State.Actions) {
    // at throws for an unknown name, so each name in the computed state must have an action from
    // MainActions.
    QAction* action = FActions.at(name);
    // Two conditions must hold: the rule allows the command and a handler is bound. An action
    // allowed by its rule but without a handler stays grey.
    action->setEnabled(state.Enabled && IsBuilt(name));
    if (action->isCheckable()) action->setChecked(state.Checked);
    // A disabled action's tips say why it is off, where its rule can be said.
    if (const TNavoActionInfo* info = FindMainAction(name)) {
      // For a feature the program does not have, the rule's reason is left out, so the tip carries
      // only the feature's own note.
      const bool off = !action->isEnabled() && !IsUnavailableFeature(name);
      const std::string_view why = off ? std::string_view(state.Why) : std::string_view();
      const QString tip = QString::fromStdString(ActionToolTip(*info, why));
      // Setting a tip makes the action emit changed, so unchanged tips are skipped. The status tip
      // is renewed only together with the tool tip.
      if (action->toolTip() != tip) {
        action->setToolTip(tip);
        action->setStatusTip(QString::fromStdString(ActionHint(*info, why)));
      }
    }
  }
  Action("Undo")->setText(QString::fromStdString(State.UndoCaption));
  if (FUndoHistoryMenu != nullptr) FUndoHistoryMenu->setEnabled(State.UndoHistoryEnabled);
  if (FRecentMenu != nullptr) FRecentMenu->setEnabled(Edit().RecentFileCount() > 0);
  if (FHelpItem != nullptr)
    FHelpItem->setEnabled(std::filesystem::exists(NavoShip().Preferences().ApplicationDirectory() + "manual.pdf"));
  if (FPrecisionBox != nullptr) FPrecisionBox->setCurrentIndex(State.PrecisionIndex);
  FillLayerBox();
}

void TMainForm::FillLayerBox() {
  if (FLayerBox == nullptr) return;
  const TNavoSubdivisionSurface& surface = NavoShip().Surface();
  QStringList names;
  // Stays -1 when there is no active layer, which leaves the box without a selection.
  int active = -1;
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    names << QString::fromStdString(surface.GetLayer(i)->Name());
    if (surface.GetLayer(i) == surface.ActiveLayer()) active = i;
  }
  QStringList shown;
  for (int i = 0; i < FLayerBox->count(); ++i) shown << FLayerBox->itemText(i);
  // Refilled only when the layers changed, so that an open list is not reset under the user.
  if (shown != names) {
    FLayerBox->clear();
    FLayerBox->addItems(names);
  }
  FLayerBox->setCurrentIndex(active);
  FLayerBox->setEnabled(!names.isEmpty());
  if (FPanel1 != nullptr) {
    QPalette palette = FPanel1->palette();
    // The colour holds red in its lowest byte, then green, then blue: 0x0000FF gives QColor(255,
    // 0, 0), pure red. Without an active layer the patch is white.
    const TColor color = surface.ActiveLayer() != nullptr ? surface.ActiveLayer()->Color() : TColor{0xFFFFFF};
    palette.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    FPanel1->setPalette(palette);
  }
}

// Shows the file name without its folder, and an asterisk for unsaved changes: a changed model
// stored as /work/hull.dat ends in " - hull.dat *". A model without a file name gets a user string
// in its place.
void TMainForm::UpdateTitle() {
  std::string title = kProgramName;
  const std::string name = NavoShip().FilenameSet() ? NavoShip().GetFilename() : std::string();
  title += " - " + (name.empty() ? GetUserString(179) : QFileInfo(QString::fromStdString(name)).fileName().toStdString());
  if (NavoShip().FileChanged()) title += " *";
  setWindowTitle(QString::fromStdString(title));
}

// The common path for commands. A name without a handler does nothing, not even a refresh. If the
// handler throws, the refresh is skipped and the exception goes to the caller, which is why the
// slots wrap this call in RunGuarded.
void TMainForm::Execute(const std::string& Name) {
  const auto handler = FHandlers.find(Name);
  if (handler == FHandlers.end()) return;
  handler->second();
  UpdateTitle();
  UpdateMenu();
}

// Does nothing without an active hull window. The window's own menu is refreshed here; the main
// one follows in Execute.
void TMainForm::WithActiveViewport(const std::function<void(TNavoViewport&)>& Step) {
  if (TNavoHullWindow* window = ActiveHullWindow()) {
    Step(*window->Viewport());
    window->UpdateMenu();
  }
}

// The binders write into one map, so a name bound twice would keep the later handler. IsBuilt
// reads the same map, so leaving out a binder greys its actions.
void TMainForm::BindHandlers() {
  // One binder per menu, in the menu bar's order; the hull-view tool bar's views last.
  BindFileHandlers();
  BindImportHandlers();
  BindExportHandlers();
  BindProjectHandlers();
  BindEditHandlers();
  BindLayerHandlers();
  BindDisplayHandlers();
  BindToolsHandlers();
  BindTransformHandlers();
  BindTanksHandlers();
  BindLoadCasesHandlers();
  BindViewHandlers();
  BindSelectionHandlers();
  BindWindowHandlers();
  BindHelpHandlers();
  BindHullViewHandlers();
}

// Default windows appear only if none is open after loading, so existing windows are kept. A
// failed load returns before the title or windows are touched.
bool TMainForm::OpenModel(const std::string& FileName) {
  if (!Edit().File_Load(FileName)) return false;
  if (HullWindows().empty()) ShowDefaultWindows();
  UpdateTitle();
  UpdateMenu();
  return true;
}

bool TMainForm::QueryUnsavedModel() { return QuerySaveChanges(Edit()); }

void TMainForm::SaveLayouts(TNavoFileBuffer& Destination) const {
  std::vector<TNavoHullWindow*> windows = HullWindows();
  // The active window goes last, so that it comes to the front on loading.
  if (TNavoHullWindow* active = ActiveHullWindow()) {
    // Moves the active window to the end and leaves the others in creation order: A, B, C with A
    // active are written as B, C, A.
    std::erase(windows, active);
    windows.push_back(active);
  }
  Destination.Add(static_cast<int32_t>(windows.size()));
  for (const TNavoHullWindow* window : windows) window->SaveBinary(Destination, ClientSize());
}

// Reuses the open windows in order and creates the ones that are short: three records with two
// windows open fill both and add a third. Surplus open windows stay as they are.
bool TMainForm::LoadLayouts(TNavoFileBuffer& Source) {
  const int32_t count = ReadHullWindowCount(Source);
  std::vector<TNavoHullWindow*> windows = HullWindows();
  TNavoHullWindow* last = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    TNavoHullWindowPlacement placement;
    TNavoFileBuffer viewport;
    // Records follow one another in the buffer, so reading stops at the first bad one; windows
    // already set up keep their placement.
    if (!ReadHullWindowRecord(Source, placement, viewport)) break;
    TNavoHullWindow* window = i < static_cast<int32_t>(windows.size()) ? windows[static_cast<size_t>(i)]
                                                                     : NewHullWindow(fvPerspective, vmWireFrame);
    window->ApplyRecord(placement, viewport, ClientSize());
    last = window;
  }
  if (last == nullptr) return false;
  // Activates the window of the last record read, which in an undamaged list is the one that was
  // active on saving.
  FMdiArea->setActiveSubWindow(last);
  return true;
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  // Starts as false, so the window stays open unless the question was answered and allows closing.
  bool close = false;
  RunGuarded([&] { close = QueryUnsavedModel(); });
  if (!close) {
    Event->ignore();
    return;
  }
  // The folders, recent files and settings of this run are kept for the next; a
  // preferences file that cannot be written is reported and does not keep the program
  // open.
  RunGuarded([&] {
    TNavoNotices notices;
    NavoShip().Preferences().Save(notices);
    ShowNotices(notices);
  });
  QMainWindow::closeEvent(Event);
}

}  // namespace navo

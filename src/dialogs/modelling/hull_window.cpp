/*
 * Shows one view of a ship in an MDI child window, with scroll bars, a drawing panel and a context
 * menu. SetNavoShip creates the viewport and its panel, and BindViewport routes the viewport's
 * events to the ship, with FAllowPanOrZoom carrying the outcome of a mouse press to the pan and
 * zoom request. The menu is built once from the tables below; UpdateMenu sets its states from the
 * viewport and then tells the owner through OnUpdateMainMenu. SaveBinary and ApplyRecord keep the
 * window's place as fractions of the client area, so a layout fits a main window of another size.
 */
#include "dialogs/modelling/hull_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/picture_output_questions.h"
#include "controls/user_text.h"
#include "dialogs/modelling/main_actions.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "model/background_image_data.h"
#include "platform/input_fields.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/ui.h"
#include "dialogs/render/background_blend_dialog.h"
#include "ship/background_pictures.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "ship/view/ship_viewport.h"

namespace navo {

namespace {

// The panel hands Esc to the window: it deselects everything.
class TEscapeFilter : public QObject {
 public:
  TEscapeFilter(QObject* Parent, std::function<void()> OnEscape) : QObject(Parent), FOnEscape(std::move(OnEscape)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
      RunGuarded(FOnEscape);
      // True ends the key press here, before the panel itself sees it.
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FOnEscape;
};

// One checkable menu entry. Value is a view, lens or mode constant: BuildActions casts it back to
// its enum for the viewport's setter, and UpdateMenu compares it with the viewport's state to
// place the check mark.
struct TChoice {
  const char* Name;
  int32_t Caption;  // user-string number
  int32_t Value;
};

// The names in these tables are also the keys of FActions, so they must differ across all tables;
// a repeated name would replace the earlier action there.
constexpr TChoice kViews[] = {{"ViewBodyPlan", 3659, fvBodyplan},
                              {"ViewProfile", 3660, fvProfile},
                              {"ViewPlan", 217, fvPlan},
                              {"ViewPerspective", 3661, fvPerspective}};
constexpr TChoice kLenses[] = {{"WideLens", 3662, ftWide},
                               {"StandardLens", 3663, ftStandard},
                               {"ShortTeleLens", 3664, ftShortTele},
                               {"MediumTeleLens", 3665, ftMediumTele},
                               {"LongTeleLens", 3666, ftFarTele}};
constexpr TChoice kModes[] = {{"ShowWireFrame", 3667, vmWireFrame},
                              {"ShowFlatShade", 3668, vmShade},
                              {"ShowGaussCurvature", 3669, vmShadeGauss},
                              {"ShowDevelopablity", 3670, vmShadeDevelopable},
                              {"ShadeZebra", 3601, vmShadeZebra},
                              {"ShadeEnvironment", 3671, vmEnvironmentMap}};
// Menu item (its action's name and its caption), the built-in map it loads, and the name
// the loaded map then carries.
struct TMapChoice {
  const char* Name;
  int32_t Caption;  // user-string number
  const char* Resource;
};
constexpr TMapChoice kMaps[] = {{"City", 6800, "Angmap"},     {"Metal", 6801, "Metal"},
                                {"Gold", 6802, "Gold"},       {"Silver", 6803, "Silver"},
                                {"Plastic", 6804, "Plastic"}, {"Sky", 6805, "Sky"}};

// The background-image entries in menu order, by action name.
struct TNamedCaption {
  const char* Name;
  int32_t Caption;  // user-string number
};
// BuildBackgroundActions picks each handler by these names and UpdateBackgroundActions looks them
// up again, so a renamed entry must be changed in all three places.
constexpr TNamedCaption kBackgroundActions[] = {{"ImportBackGround", 692},
                                                {"Backgroundclear", 3448},
                                                {"BackgroundExport", 3304},
                                                {"BackgroundOrigin", 3672},
                                                {"BackgroundScale", 3673},
                                                {"BackgroundTransparentColor", 3674},
                                                {"SameXYScale", 3675},
                                                {"BackgroundTolerance", 3676},
                                                {"NonTransparentColor", 3677},
                                                {"BackgroundBlending", 3678},
                                                {"BackgroundVisible", 673}};

// The hull picture a view of ViewType shows, and the one its changes go to: the newest
// of the model's pictures for that view.
TNavoBackgroundImageData* ShownHullPicture(const TNavoShip& Ship, int32_t ViewType) {
  const int32_t index = LastBackgroundImage(Ship, static_cast<TNavoViewType>(ViewType), biHull);
  return index < 0 ? nullptr : Ship.GetBackgroundImage(index);
}

std::string Upper(std::string Text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

}  // namespace

// The captions are consecutive user strings counted from 215 by the view type's number, so type 2
// reads string 217. The range check keeps another number from fetching an unrelated text.
std::string HullViewCaption(int32_t ViewType) {
  if (ViewType < fvBodyplan || ViewType > fvPerspective) return "";
  return GetUserString(215 + ViewType) + ".";
}

TNavoHullWindow::TNavoHullWindow(QWidget* Parent) : QMdiSubWindow(Parent) {
  // Closing the window also deletes it, so a pointer to it must not be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  FHost = new QWidget(this);
  auto* layout = new QGridLayout(FHost);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* horizontal = new QScrollBar(Qt::Horizontal, FHost);
  horizontal->setObjectName("ScrollBar1");
  auto* vertical = new QScrollBar(Qt::Vertical, FHost);
  vertical->setObjectName("ScrollBar2");
  layout->addWidget(vertical, 0, 1);
  layout->addWidget(horizontal, 1, 0);
  setWidget(FHost);
  // The viewport sets the bars' range, position and visibility and listens to them.
  FHorScrollBar = std::make_unique<TQtScrollBar>(horizontal);
  FVertScrollBar = std::make_unique<TQtScrollBar>(vertical);
  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName("PopupMenu");
  // The states are worked out afresh at each opening, because the viewport may have been changed
  // by a route that does not end in UpdateMenu.
  connect(FPopupMenu, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { UpdateMenu(); }); });
  BuildActions();
  resize(400, 300);
}

TNavoHullWindow::~TNavoHullWindow() {
  // Dropped first, so that nothing raised during the teardown can call the owner about a
  // half-destroyed window.
  OnUpdateMainMenu = nullptr;
  // The panel is a child widget, which the base class would delete only after this class's
  // members. Detaching the ship here removes the panel while the viewport it was built on still
  // exists.
  SetNavoShip(nullptr);
}

TNavoViewport* TNavoHullWindow::Viewport() const { return FShipViewport ? &FShipViewport->View() : nullptr; }

QWidget* TNavoHullWindow::Panel() const { return FPanel; }

// Moves the window to another ship, or empties it with null; Viewport() and Panel() then return
// null. Setting the same ship again does nothing, so the current view and its settings survive.
// The window does not own the ship.
void TNavoHullWindow::SetNavoShip(TNavoShip* Value) {
  if (Value == FNavoShip) return;
  // The order matters: the panel draws the viewport and goes before it, and the viewport goes
  // while the old ship is still there to be unregistered from.
  delete FPanel;
  FPanel = nullptr;
  FShipViewport.reset();  // leaves the old ship's list
  FNavoShip = Value;
  if (FNavoShip == nullptr) return;
  FShipViewport = std::make_unique<TNavoShipViewport>(*FNavoShip);
  BindViewport();
  FPanel = new TQtPanel(FShipViewport->View(), FHost);
  FPanel->setObjectName("Viewport");
  // The context menu is opened by the mouse-up handler instead, which can tell a plain right click
  // from one that belongs to another action.
  FPanel->setContextMenuPolicy(Qt::NoContextMenu);
  // The filter is a child of the panel and is deleted with it, so each new panel gets its own.
  FPanel->installEventFilter(new TEscapeFilter(FPanel, [this] {
    if (OnDeselectAll) OnDeselectAll();
  }));
  static_cast<QGridLayout*>(FHost->layout())->addWidget(FPanel, 0, 0);
  FPanel->show();
  SetCaption();
}

// Connects a fresh viewport to this window. The handlers use FNavoShip and FShipViewport mostly
// unchecked; this holds because SetNavoShip destroys the viewport, and the handlers with it,
// before it changes the ship.
void TNavoHullWindow::BindViewport() {
  TNavoViewport& view = FShipViewport->View();
  view.SetHorScrollbar(FHorScrollBar.get());
  view.SetVertScrollbar(FVertScrollBar.get());
  view.OnMouseDown = [this](TNavoViewport& View, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (mdiArea() != nullptr && mdiArea()->activeSubWindow() != this) mdiArea()->setActiveSubWindow(this);
    // Alt and a click start a flow line at that point. The perspective view is left out, as the
    // line starts from a 2D point in the plane of a flat view. Panning is blocked so that moving
    // the mouse before the release does not shift the view.
    if (Shift.Contains(ssAlt) && View.ViewType() != fvPerspective) {
      AddFlowLineAt(TPoint{X, Y});
      FAllowPanOrZoom = false;
      UpdateMenu();
      return;
    }
    // Only the wire frame lets the ship pick items; in the other modes a press is free for panning
    // and zooming.
    if (View.ViewportMode() != vmWireFrame) {
      FAllowPanOrZoom = true;
      return;
    }
    bool selected = false;
    FNavoShip->MouseDown(*FShipViewport, Button, Shift, X, Y, selected);
    // A press that selected something belongs to the ship, so a following drag must not pan the
    // view; a press on empty space may.
    FAllowPanOrZoom = !selected;
    UpdateMenu();
  };
  view.OnMouseMove = [this](TNavoViewport&, TShiftState Shift, int32_t X, int32_t Y) {
    FNavoShip->MouseMove(*FShipViewport, Shift, X, Y);
  };
  view.OnMouseUp = [this](TNavoViewport& View, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // Read before MouseUp is passed on, since the ship's handling may change the select state. The
    // menu opens only if no selection was under way when the right button was released.
    const bool popup = Button == mbRight && View.SelectState() == fsNone;
    FAllowPanOrZoom = true;
    FNavoShip->MouseUp(*FShipViewport, Shift, X, Y);
    UpdateMenu();
    if (popup && FPanel != nullptr) {
      // Kept for the "AddFlowline" item, which runs after the mouse has moved on to the menu.
      FPopupPoint = TPoint{X, Y};
      FPopupMenu->popup(FPanel->mapToGlobal(QPoint(X, Y)));
    }
  };
  view.OnMouseLeave = [this](TNavoViewport&) {
    // Holds until a button is released or the next press, which decides it anew in each of its
    // branches.
    FAllowPanOrZoom = false;
    SetCaption();
  };
  view.OnAllowPanOrZoomRequest = [this](TNavoViewport&, bool& Allow) {
    // Asked by the viewport before it pans or zooms: an item being moved on the ship takes
    // precedence even if the press itself allowed it.
    Allow = FAllowPanOrZoom && !FNavoShip->CurrentlyMoving();
  };
  view.OnKeyUp = [this](TNavoViewport&, uint16_t Key, TShiftState Shift) {
    FNavoShip->KeyUp(*FShipViewport, Key, Shift);
    UpdateMenu();
  };
  view.OnSelectWindowEvent = [this](TNavoViewport& View, TPoint Start, TPoint End) {
    if (OnSelectWindow) OnSelectWindow(View, Start, End);
    UpdateMenu();
  };
  view.OnChangeViewType = [this](TNavoViewport&) { SetCaption(); };
  view.OnAskBackgroundScale = InputQueryFields;
  view.OnBackgroundScaleRefused = ShowErrorDialog;
  // A window made or turned to another view after the model was read shows that view's
  // hull picture too: the last one the model keeps for it.
  view.OnRequestBackgroundImage = [this](TNavoViewport& View) {
    if (FNavoShip == nullptr || !FShipViewport) return;
    if (const TNavoBackgroundImageData* shown = ShownHullPicture(*FNavoShip, View.ViewType()))
      shown->UpdateViewport(*FShipViewport);
    else if (View.BackgroundImage().HasBitmap())
      FShipViewport->ResetBackgroundImage();
  };
  // The user placed the picture or changed its look: the picture the view shows takes the
  // viewport's settings, as one undo step.
  view.OnChangeBackground = [this](TNavoViewport& View) {
    if (FNavoShip == nullptr || !FShipViewport || !View.BackgroundImage().HasBitmap()) return;
    TNavoBackgroundImageData* shown = ShownHullPicture(*FNavoShip, View.ViewType());
    if (shown == nullptr) return;
    // The undo object is made before UpdateData, so that it holds the picture's settings from
    // before the change.
    Edit().CreateUndoObject(GetUserString(219));
    shown->UpdateData(*FShipViewport);
  };
}

// Clears a picture the viewport still shows after the model has lost its last hull picture for
// this view. If the model still has one for the view, nothing is changed here.
void TNavoHullWindow::DropRemovedPicture() {
  TNavoViewport* view = Viewport();
  // Leaving without a viewport also guards the use of FNavoShip below, since a viewport exists
  // only together with a ship.
  if (view == nullptr || !view->BackgroundImage().HasBitmap()) return;
  if (ShownHullPicture(*FNavoShip, view->ViewType()) == nullptr) {
    FShipViewport->ResetBackgroundImage();
    view->Invalidate();
  }
}

TNavoEdit& TNavoHullWindow::Edit() const { return TNavoEdit::OfShip(*FNavoShip); }

// Turns a pixel of the panel into a point of the view's plane and adds a flow line there. It needs
// a viewport: the mouse handler belongs to one, and AddAction checks for one before the menu
// item's handler runs.
void TNavoHullWindow::AddFlowLineAt(TPoint Pixel) {
  TNavoViewport& view = *Viewport();
  T2DCoordinate start = view.ProjectBackTo2D(Pixel);
  // With both sides shown the body plan's left half is the mirror of the right one.
  if (view.ViewType() == fvBodyplan && FNavoShip->Display().ModelView() == mvBoth) start.X = std::fabs(start.X);
  // In the mirrored body plan a click at X = -2.5 arrives here as 2.5, so both halves start the
  // same line.
  Edit().Modelling().Flowline_Add(start, view.ViewType());
}

// Creates a menu item and registers it twice: under its name for Action and UpdateMenu, and with
// its caption number for WordTexts.
QAction* TNavoHullWindow::AddAction(QMenu* Menu, const std::string& Name, int32_t Caption, bool Checkable,
                                    std::function<void()> Handler) {
  QAction* action = AddFormAction(*this, Menu, {Name, GetUserString(Caption), "", Checkable});
  FCaptions.emplace_back(action, Caption);
  connect(action, &QAction::triggered, this, [this, Handler] {
    // Without a ship no handler runs, which is why the handlers can use Viewport() without a
    // check.
    if (Viewport() == nullptr) return;
    RunGuarded(Handler);
    // Qt toggles a checkable item on each click, so choosing the view already shown would remove
    // its check mark; UpdateMenu sets the marks back to the viewport's real state.
    UpdateMenu();
  });
  FActions[Name] = action;
  return action;
}

QMenu* TNavoHullWindow::AddMenu(QMenu* Menu, int32_t Caption) {
  QMenu* sub = Menu->addMenu(UserText(Caption));
  // A submenu is worded through its menu action, so WordTexts can treat it like any other item.
  FCaptions.emplace_back(sub->menuAction(), Caption);
  return sub;
}

// Looks up each caption again by its number, so that menus already built take on the user strings
// now in force; the window title follows through SetCaption.
void TNavoHullWindow::WordTexts() {
  for (const auto& [action, caption] : FCaptions) action->setText(UserText(caption));
  SetCaption();
}

void TNavoHullWindow::BuildActions() {
  QMenu* menu = FPopupMenu;
  AddAction(menu, "DeselectAll", 3679, false, [this] {
    if (OnDeselectAll) OnDeselectAll();
  });
  QMenu* views = AddMenu(menu, 622);
  for (const TChoice& c : kViews)
    AddAction(views, c.Name, c.Caption, true, [this, c] { Viewport()->SetViewType(static_cast<TNavoViewType>(c.Value)); });
  QMenu* zoom = AddMenu(menu, 3680);
  AddAction(zoom, "ZoomIn", 3681, false, [this] { Viewport()->ZoomIn(); });
  AddAction(zoom, "ZoomOut", 3682, false, [this] { Viewport()->ZoomOut(); });
  AddAction(zoom, "ZoomExtents", 3683, false, [this] { Viewport()->ZoomExtents(); });
  QMenu* camera = AddMenu(menu, 3684);
  // UpdateMenu finds this submenu and "EnvironmentMap" by object name and uses the result
  // unchecked, so the names must stay the same in both places.
  camera->setObjectName("Camera");
  for (const TChoice& c : kLenses)
    AddAction(camera, c.Name, c.Caption, true,
              [this, c] { Viewport()->SetCameraType(static_cast<TNavoCameraType>(c.Value)); });
  QMenu* modes = AddMenu(menu, 3685);
  for (const TChoice& c : kModes)
    AddAction(modes, c.Name, c.Caption, true,
              [this, c] { Viewport()->SetViewportMode(static_cast<TNavoViewportMode>(c.Value)); });
  QMenu* maps = AddMenu(modes, 3686);
  maps->setObjectName("EnvironmentMap");
  for (const TMapChoice& m : kMaps)
    AddAction(maps, m.Name, m.Caption, true, [this, m] {
      Viewport()->EnvironmentMap().LoadResource(m.Resource);
      Viewport()->Invalidate();
    });
  BuildBackgroundActions(AddMenu(menu, 3687));
  menu->addSeparator();
  AddAction(menu, "Coordinateaxis", 3688, true, [this] { Viewport()->SetShowAxis(!Viewport()->ShowAxis()); });
  AddAction(menu, "Print", 3689, false, [this] {
    // Rendered large and on white, so that the page prints sharp.
    Edit().Modelling().PrintViewportToReport(Viewport()->ExtractBitmap(3000, 2000, true, true),
                                 std::string(kProgramName) + " " + HullViewCaption(Viewport()->ViewType()));
  });
  AddAction(menu, "SaveAsBitmap", 3690, false, [this] {
    // Builds the picture's path from the ship's file name: with the export folder "/out/",
    // "/ships/ferry.v2.dat" gives "/out/ferry.v2.bmp". The folder is cut off before the last dot
    // is looked for, so a dot in a folder name does not count, and a name without a dot is kept
    // whole.
    std::string name = FNavoShip->GetFilename();
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    name = FNavoShip->Preferences().ExportDirectory() + (dot == std::string::npos ? name : name.substr(0, dot)) + ".bmp";
    std::string message;
    // A failure that comes with an empty message is passed over without a dialog.
    if (!Viewport()->SaveAsBitmap(name, Viewport()->Width(), Viewport()->Height(), AskReplacePicture, message) &&
        !message.empty())
      ShowErrorDialog(message);
  });
  AddAction(menu, "EditLights", 3691, false, [this] { Viewport()->EditLights(); });
  AddAction(menu, "AddFlowline", 130, false, [this] { AddFlowLineAt(FPopupPoint); });
}

void TNavoHullWindow::BuildBackgroundActions(QMenu* Menu) {
  // Fetches the picture at each call and not once here, because the menu is built before there is
  // a viewport and outlives each viewport that SetNavoShip replaces.
  const auto picture = [this]() -> TNavoBackgroundImage& { return Viewport()->BackgroundImage(); };
  // Makes a handler that only switches the viewport into the given mode.
  const auto mode = [this](TNavoViewportBackgroundMode Mode) { return [this, Mode] { Viewport()->SetBackgroundMode(Mode); }; };
  for (const TNamedCaption& b : kBackgroundActions) {
    const std::string name = b.Name;
    // An entry that matches none of the names below keeps this empty handler: its item appears but
    // does nothing.
    std::function<void()> handler = [] {};
    if (name == "ImportBackGround") handler = [this] { Edit().Modelling().BackgroundImage_Open(*FShipViewport, biHull); };
    if (name == "Backgroundclear")
      handler = [this, picture] {
        if (picture().HasBitmap() && picture().Visible()) Edit().Modelling().BackgroundImage_Delete(*FShipViewport, biHull);
      };
    if (name == "BackgroundOrigin") handler = mode(emSetOrigin);
    if (name == "BackgroundScale") handler = mode(emSetScale);
    if (name == "BackgroundTransparentColor") handler = mode(emSetTransparentColor);
    if (name == "SameXYScale") handler = [picture] { picture().SetSameXYScale(!picture().SameXYScale()); };
    if (name == "BackgroundTolerance") handler = [this] { AskBackgroundTolerance(); };
    if (name == "BackgroundExport")
      handler = [this, picture] {
        if (!picture().HasBitmap()) return;
        std::string chosen = "image.jpg", message;
        if (!Ui().SaveFileDialog(FNavoShip->Preferences().ExportDirectory(), GetUserString(3692), chosen)) return;
        if (!picture().Save(chosen, AskReplacePicture, message) && !message.empty()) ShowErrorDialog(message);
      };
    if (name == "NonTransparentColor") handler = [this] { AskNonTransparentColor(); };
    if (name == "BackgroundBlending")
      handler = [this] {
        // The picture shows each position at once; OK hands the opacity to the model
        // (OnChangeBackground, one undo step), Cancel puts it back.
        TNavoBackgroundBlendDialog dialog(this);
        dialog.Execute(*Viewport());
      };
    if (name == "BackgroundVisible") handler = [picture] { picture().SetVisible(!picture().Visible()); };
    AddAction(Menu, name, b.Caption, name == "SameXYScale" || name == "BackgroundVisible", handler);
  }
}

void TNavoHullWindow::AskBackgroundTolerance() {
  TNavoBackgroundImage& picture = Viewport()->BackgroundImage();
  std::string value = std::to_string(picture.Tolerance());
  if (!Ui().InputQuery(GetUserString(220), GetUserString(221) + " (0-255)", value)) return;
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it, so an old ERANGE would make a good number
  // look wrong.
  errno = 0;
  const long entered = std::strtol(value.c_str(), &end, 10);
  // The whole text must be a number: an empty text, "abc" and "12a" are refused, as is one too
  // large for a long. The picture then keeps its tolerance.
  if (value.empty() || end == value.c_str() || *end != '\0' || errno == ERANGE) {
    MessageDialog(GetUserString(222) + "!", mtError, ButtonSet({mbOK}), 0);
    return;
  }
  // Numbers outside the range are not refused but limited before the cast, which would otherwise
  // wrap them: 300 becomes 255 and not 44, and -5 becomes 0.
  picture.SetTolerance(static_cast<uint8_t>(std::clamp<long>(entered, 0, 255)));
}

void TNavoHullWindow::AskNonTransparentColor() {
  TNavoBackgroundImage& picture = Viewport()->BackgroundImage();
  // Without a colour of its own the dialog starts from white.
  const TColor current = picture.NonTransparentColor() == -1 ? clWhite : picture.NonTransparentColor();
  // A cancelled dialog gives no value, and the picture's colour stays unset or as it was.
  if (const std::optional<TColor> chosen = TNavoColorDialog::ColorChooser()(this, current))
    picture.SetNonTransparentColor(*chosen);
}

// Each condition includes the one before it: a flat view, a picture belonging to this view, that
// picture visible, and that picture transparent. A hidden picture in its own view can thus be made
// visible again, but not moved, scaled or exported until then.
void TNavoHullWindow::UpdateBackgroundActions(TNavoViewport& View) {
  const TNavoBackgroundImage& picture = View.BackgroundImage();
  const bool flat = View.ViewType() != fvPerspective;
  const bool own = flat && picture.HasBitmap() && picture.ShowInView() == View.ViewType();
  const bool usable = own && picture.Visible();
  const bool transparent = usable && picture.Transparent();
  const std::pair<const char*, bool> enabled[] = {
      {"ImportBackGround", flat},       {"Backgroundclear", picture.HasBitmap()},
      {"BackgroundOrigin", usable},     {"BackgroundScale", usable},
      {"BackgroundTransparentColor", usable}, {"SameXYScale", usable},
      {"BackgroundTolerance", transparent},   {"BackgroundVisible", own},
      {"BackgroundExport", usable},     {"NonTransparentColor", transparent},
      {"BackgroundBlending", usable}};
  // Looked up with at(), which throws for a name that BuildActions did not register.
  for (const auto& [name, on] : enabled) FActions.at(name)->setEnabled(on);
  FActions.at("SameXYScale")->setChecked(picture.SameXYScale());
  FActions.at("BackgroundVisible")->setChecked(picture.Visible());
}

// Returns null for an unknown name, unlike the lookups in UpdateMenu.
QAction* TNavoHullWindow::Action(const std::string& Name) const {
  const auto found = FActions.find(Name);
  return found == FActions.end() ? nullptr : found->second;
}

void TNavoHullWindow::SetCaption() {
  const TNavoViewport* v = Viewport();
  setWindowTitle(QString::fromStdString(v != nullptr ? HullViewCaption(v->ViewType()) : std::string()));
}

// Brings the menu in line with the viewport, which is the only source of the states. It runs after
// each menu command and after most mouse and key events, so it must not change the viewport
// itself.
void TNavoHullWindow::UpdateMenu() {
  if (TNavoViewport* v = Viewport()) {
    const auto set = [this](const char* Name, bool Enabled, bool Checked) {
      FActions.at(Name)->setEnabled(Enabled);
      FActions.at(Name)->setChecked(Checked);
    };
    for (const TChoice& c : kViews) set(c.Name, true, v->ViewType() == c.Value);
    for (const TChoice& c : kLenses) set(c.Name, true, v->CameraType() == c.Value);
    for (const TChoice& c : kModes) set(c.Name, true, v->ViewportMode() == c.Value);
    // A loaded built-in map carries its resource name, so that name, compared without regard to
    // case, tells which item to check. A map with another name leaves all of them unchecked.
    const std::string map = Upper(v->EnvironmentMap().Filename());
    for (const TMapChoice& m : kMaps) set(m.Name, true, map == Upper(m.Resource));
    FPopupMenu->findChild<QMenu*>("Camera")->setEnabled(v->ViewType() == fvPerspective);
    FPopupMenu->findChild<QMenu*>("EnvironmentMap")->setEnabled(v->ViewportMode() == vmEnvironmentMap);
    UpdateBackgroundActions(*v);
    set("Print", true, false);
    set("AddFlowline", v->ViewType() != fvPerspective, false);
    set("Coordinateaxis", true, v->ShowAxis());
    set("SaveAsBitmap", true, false);
  }
  // Called without a viewport too, so that the owner's menu can follow a window that has lost its
  // ship.
  if (OnUpdateMainMenu) OnUpdateMainMenu();
}

// Writes the placement and then, if there is a viewport, its record. With a client area of 1000 by
// 800, a window at left 250 and 500 wide is stored as 0.25 and 0.5.
void TNavoHullWindow::SaveBinary(TNavoFileBuffer& Destination, const QSize& ClientSize) const {
  TNavoHullWindowPlacement placement;
  placement.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  // A maximised or minimised window stores the place it would return to, not its present one; if
  // Qt knows no such place, the present one is used.
  const QRect r = (isMaximized() || isMinimized()) && !normalGeometry().isEmpty() ? normalGeometry() : geometry();
  // At least 1, so that an area without extent does not cause a division by zero.
  const float w = static_cast<float>(std::max(1, ClientSize.width()));
  const float h = static_cast<float>(std::max(1, ClientSize.height()));
  placement.Top = static_cast<float>(r.top()) / h;
  placement.Left = static_cast<float>(r.left()) / w;
  placement.Height = static_cast<float>(r.height()) / h;
  placement.Width = static_cast<float>(r.width()) / w;
  WriteHullWindowPlacement(Destination, placement);
  if (const TNavoViewport* v = Viewport()) v->SaveBinary(Destination);
}

void TNavoHullWindow::ApplyRecord(const TNavoHullWindowPlacement& Placement, TNavoFileBuffer& ViewportRecord,
                                  const QSize& ClientSize) {
  const int32_t state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  // The fractions are single-precision quotients of whole pixels: multiplied back they
  // may fall a hair below the pixel they came from, which truncation would lose (and a
  // layout saved again would drift), so the hair is added before truncating.
  const auto pixels = [](float Fraction, int Size) {
    // For example, 700 of 1000 pixels is stored as about 0.69999999, which multiplies back to
    // 699.99999; truncated alone it would give 699, with the addition it gives 700.
    return static_cast<int>(std::trunc(static_cast<double>(Fraction) * Size + 1e-3));
  };
  const int w = ClientSize.width(), h = ClientSize.height();
  // The place is set before the state, so that a window then maximised or minimised has its normal
  // place to return to.
  setGeometry(pixels(Placement.Left, w), pixels(Placement.Top, h), pixels(Placement.Width, w),
              pixels(Placement.Height, h));
  if (Placement.WindowState != state) {
    if (Placement.WindowState == 2)
      showMaximized();
    else if (Placement.WindowState == 1)
      showMinimized();
    else
      showNormal();
  }
  // Loaded before the caption and the menu are refreshed, because both are derived from the
  // viewport. A window without a ship leaves the record unread.
  if (TNavoViewport* v = Viewport()) v->LoadBinary(ViewportRecord);
  SetCaption();
  UpdateMenu();
}

void TNavoHullWindow::showEvent(QShowEvent* Event) {
  QMdiSubWindow::showEvent(Event);
  SetCaption();
  if (OnUpdateMainMenu) RunGuarded(OnUpdateMainMenu);
}

void TNavoHullWindow::closeEvent(QCloseEvent* Event) {
  QMdiSubWindow::closeEvent(Event);
  // The close may have been refused, and the window must then keep its ship.
  if (!Event->isAccepted()) return;
  // Qt deletes the closed window only later, from the event loop. Detaching now takes the viewport
  // off the ship at once and lets the owner's update below find a window without a view.
  SetNavoShip(nullptr);
  if (OnUpdateMainMenu) RunGuarded(OnUpdateMainMenu);
}

bool TNavoHullWindow::event(QEvent* Event) {
  const bool result = QMdiSubWindow::event(Event);
  // Reported after the base class has handled the activation, so that the owner updates its menu
  // for the window now in front.
  if (Event->type() == QEvent::WindowActivate && OnUpdateMainMenu) RunGuarded(OnUpdateMainMenu);
  return result;
}

}  // namespace navo

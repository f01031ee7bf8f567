/*
 * Builds and runs the window in which developed plates are listed, turned, mirrored, hidden,
 * printed and exported. The constructor creates the widgets and routes the viewport's events;
 * Prepare must then supply the ship, the dialogs and the plates before the actions can work.
 * FListPlates keeps the order of the list rows, while FPlates is the drawing order and is
 * rearranged when a plate becomes active. Rotation, mirroring and visibility go straight into the
 * plate objects and end in PlateChanged, which refreshes panel and view. FFilling marks list
 * changes made by the code, so that their signals are not taken for the user's.
 */
#include "dialogs/modelling/developed_plates_window.h"

#include <QGridLayout>
#include <QImage>
#include <QPixmap>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <string_view>

#include "commands/edit/developed_plates.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/user_text.h"
#include "dialogs/analysis/analysis_viewport.h"
#include "dialogs/modelling/picture_files.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/units.h"
#include "model/display.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/number_format.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/qt_printer.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

// A button's caption and hint are user-string numbers (0: none); a rotation button shows
// its signed degrees, Symbol, instead of a caption.
struct TPlatesAction {
  // The key in FActions, by which the rest of the window finds the action.
  const char* Name;
  const char* Symbol;
  int32_t Caption;
  int32_t Hint;
  bool Checkable;
};

std::string PlatesText(int32_t Number) { return Number == 0 ? std::string() : GetUserString(Number); }

// The order here is the order of the buttons, and ShowStations begins the second tool bar in
// BuildToolBar, so moving an entry across it also changes its row.
constexpr TPlatesAction kPlatesActions[] = {
    {"RotateCCW90", "-90", 0, 3693, false},
    {"RotateCCW5", "-5", 0, 3694, false},
    {"RotateCCW1", "-1", 0, 3695, false},
    {"RotateCW1", "+1", 0, 3696, false},
    {"RotateCW5", "+5", 0, 3697, false},
    {"RotateCW90", "+90", 0, 3698, false},
    {"ZoomExtents", "", 3699, 3700, false},
    {"ZoomIn", "", 3681, 3681, false},
    {"ZoomOut", "", 3682, 3701, false},
    {"ShowFillColor", "", 3702, 3703, true},
    {"ShowSubmergedArea", "", 3704, 3705, true},
    {"ShowInteriorEdges", "", 3456, 3706, true},
    {"ShowErrorEdges", "", 3707, 3708, true},
    {"ShowDimensions", "", 3709, 3710, true},
    {"ShowPartName", "", 3711, 3712, true},
    {"ShowStations", "", 62, 3713, true},
    {"ShowButtocks", "", 63, 3714, true},
    {"ShowWaterlines", "", 64, 3715, true},
    {"ShowDiagonals", "", 65, 3716, true},
    {"Print", "", 3689, 3717, false},
    {"SaveBitmap", "", 3718, 3719, false},
    {"ExportDXF", "", 3720, 3721, false},
    {"ExportTextFile", "", 3722, 0, false},
    {"ToolButton22", "", 3386, 3723, false},
};

// The side panel's values by name, with their captions' user-string numbers.
struct TPanelCaption {
  const char* Name;
  int32_t Caption;
};
// UpdatePanel reaches the labels by these same names, so an entry renamed here must be renamed
// there too.
constexpr TPanelCaption kPanelCaptions[] = {
    {"MinimumEdgeError", 3724}, {"MaximumEdgeError", 3725}, {"PartName", 3711}, {"Iterations", 3726},
    {"MaximumAreaError", 3727}, {"TotalAreaError", 3728},   {"Width", 713},  {"Height", 697}};

QString PanelNumber(long double Value, int32_t Decimals) {
  return QString::fromStdString(FormatFixed(Value, 15, Decimals));
}

// Enter in a line edit, or leaving it, commits it.
class TCommitOnEnter : public QObject {
 public:
  // The edit is the parent, so this object is deleted with it and the callers need keep no
  // pointer.
  TCommitOnEnter(QLineEdit* Edit, std::function<void()> Commit) : QObject(Edit), FCommit(std::move(Commit)) {
    QObject::connect(Edit, &QLineEdit::editingFinished, Edit, [this] { FCommit(); });
  }

 private:
  std::function<void()> FCommit;
};

}  // namespace

TNavoExpanedplatesDialog::TNavoExpanedplatesDialog(QWidget* Parent)
    : TNavoForm("TNavoExpanedplatesDialog", Parent), FViewport(std::make_unique<TNavoViewport>()) {
  SetCaption(GetUserString(214));
  auto* main = new QVBoxLayout(this);
  FToolBar = Add<QToolBar>("ToolBar1");
  main->addWidget(FToolBar);
  main->addWidget(Add<QToolBar>("ToolBar2"));
  // Needs both tool bars to exist already: it fills the first and looks up ToolBar2 by name.
  BuildToolBar();
  auto* body = new QHBoxLayout();
  main->addLayout(body, 1);
  auto* side = Add<QWidget>("Panel1");
  side->setFixedWidth(250);
  body->addWidget(side);
  BuildSidePanel(side);
  ViewportPanel = Register(new TQtPanel(*FViewport, this), "Viewport");
  ViewportPanel->setMinimumSize(320, 240);
  body->addWidget(ViewportPanel, 1);

  FViewport->SetViewType(fvPlan);
  FViewport->SetViewportMode(vmWireFrame);
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  FViewport->OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    ViewportMouseDown(X, Y, Button == mbLeft);
  };
  FViewport->OnMouseMove = [this](TNavoViewport&, TShiftState Shift, int32_t X, int32_t Y) {
    ViewportMouseMove(X, Y, Shift.Contains(ssLeft));
  };
  // The release of any button ends a drag, so neither button nor position is passed on.
  FViewport->OnMouseUp = [this](TNavoViewport&, TMouseButton, TShiftState, int32_t, int32_t) { ViewportMouseUp(); };
  // FAllowPanOrZoom is false from the press on a plate until the release, which keeps the picture
  // still while the plate moves.
  FViewport->OnAllowPanOrZoomRequest = [this](TNavoViewport&, bool& Allow) { Allow = FAllowPanOrZoom; };
  resize(1000, 640);
}

// Members such as FViewport are destroyed after this body, and Qt deletes the remaining child
// widgets later still, in the base class. Without the explicit delete the panel would outlive the
// viewport it refers to. Deleting it here also takes it off the parent's list of children, so it
// is not deleted twice.
TNavoExpanedplatesDialog::~TNavoExpanedplatesDialog() {
  // The children go after this part of the window: their signals (a list losing its
  // rows, an edit its focus) must not reach it then.
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  // The panel goes before the viewport it shows.
  delete ViewportPanel;
}

// Null for an unknown name. The callers here use the result unchecked, so the names they pass must
// stand in kPlatesActions.
QAction* TNavoExpanedplatesDialog::Action(const std::string& Name) const {
  const auto found = FActions.find(Name);
  return found == FActions.end() ? nullptr : found->second;
}

void TNavoExpanedplatesDialog::BuildToolBar() {
  for (const TPlatesAction& a : kPlatesActions) {
    const std::string caption = a.Caption == 0 ? std::string(a.Symbol) : GetUserString(a.Caption);
    const std::string hint = PlatesText(a.Hint);
    QAction* action = AddFormAction(*this, FToolBar, {a.Name, caption, hint, a.Checkable}, TNavoActionListing::InForm);
    action->setStatusTip(QString::fromStdString(hint));
    FActions[std::string(a.Name)] = action;
  }
  // In one row the buttons overflow the window: the cut families and the outputs make a
  // second row.
  auto* second = Find<QToolBar>("ToolBar2");
  bool below = false;
  for (const TPlatesAction& a : kPlatesActions) {
    // Once ShowStations is reached, below stays true, so that entry and those after it move to the
    // second bar.
    below = below || std::string_view(a.Name) == "ShowStations";
    if (!below) continue;
    // removeAction takes the action off the bar without deleting it, so the pointer in FActions
    // can go onto the other bar.
    FToolBar->removeAction(Action(std::string(a.Name)));
    second->addAction(Action(std::string(a.Name)));
  }
  // Turning counter-clockwise adds to the plate's rotation, so the button marked -90 passes 90 to
  // Rotate and the one marked +5 passes -5.
  const struct {
    const char* Name;
    float Degrees;
  } turns[] = {{"RotateCCW90", 90}, {"RotateCCW5", 5}, {"RotateCCW1", 1},
               {"RotateCW1", -1},   {"RotateCW5", -5}, {"RotateCW90", -90}};
  for (const auto& turn : turns) {
    // Copied by value, since the lambda runs long after the loop variable is gone.
    const float degrees = turn.Degrees;
    connect(Action(turn.Name), &QAction::triggered, this, [this, degrees] { RunGuarded([&] { Rotate(degrees); }); });
  }
  connect(Action("ZoomExtents"), &QAction::triggered, this, [this] { FViewport->ZoomExtents(); });
  connect(Action("ZoomIn"), &QAction::triggered, this, [this] { FViewport->ZoomIn(); });
  connect(Action("ZoomOut"), &QAction::triggered, this, [this] { FViewport->ZoomOut(); });
  for (const TPlatesAction& a : kPlatesActions) {
    if (!a.Checkable) continue;
    // toggled also fires when Prepare changes a tick, so the submerged-area action follows the
    // fill there too: it is disabled while the fill is off, but keeps its own tick.
    connect(Action(std::string(a.Name)), &QAction::toggled, this, [this] {
      Action("ShowSubmergedArea")->setEnabled(Action("ShowFillColor")->isChecked());
      FViewport->Invalidate();
    });
  }
  connect(Action("Print"), &QAction::triggered, this, [this] { RunGuarded([&] { PrintPlates(); }); });
  connect(Action("SaveBitmap"), &QAction::triggered, this, [this] { RunGuarded([&] { SaveBitmap(); }); });
  connect(Action("ExportDXF"), &QAction::triggered, this, [this] {
    RunGuarded([&] { ExportDevelopedPlates(*FNavoShip, *FDialogs, FPlates, TDevelopedPlatesExport::DXF); });
  });
  connect(Action("ExportTextFile"), &QAction::triggered, this, [this] {
    RunGuarded([&] { ExportDevelopedPlates(*FNavoShip, *FDialogs, FPlates, TDevelopedPlatesExport::Text); });
  });
  connect(Action("ToolButton22"), &QAction::triggered, this, [this] { SetModalResult(mrOk); });
}

void TNavoExpanedplatesDialog::BuildSidePanel(QWidget* Panel) {
  auto* layout = new QGridLayout(Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  ListBox = Add<TNavoCheckListBox>("ListBox", Panel);
  layout->addWidget(ListBox, 0, 0, 1, 3);
  // Row 0 holds the list. The caption lambda places a label in the current row without advancing;
  // the last widget added to a row does the row++.
  int32_t row = 1;
  auto caption = [&](const std::string& Name, int32_t Text) {
    auto* label = Add<QLabel>(Name, Panel);
    label->setText(UserText(Text));
    layout->addWidget(label, row, 0);
    return label;
  };
  for (const TPanelCaption& c : kPanelCaptions) {
    // row starts at 1 and moves on just after the value label, so caption and value of an entry
    // get the same number: Caption1 and Value1, then Caption2 and Value2.
    Captions[c.Name] = caption(std::string("Caption") + std::to_string(row), c.Caption);
    Values[c.Name] = Add<QLabel>(std::string("Value") + std::to_string(row), Panel);
    layout->addWidget(Values[c.Name], row++, 1, 1, 2);
  }
  // Digits, the sign (rotation only) and either decimal separator.
  const QRegularExpression rotation(QStringLiteral("-?[0-9]*[.,]?[0-9]*"));
  const QRegularExpression spacing(QStringLiteral("[0-9]*[.,]?[0-9]*"));
  caption("Label1", 3729);
  Edit1 = Add<QLineEdit>("Edit1", Panel);
  Edit1->setValidator(new QRegularExpressionValidator(rotation, Edit1));
  layout->addWidget(Edit1, row, 1);
  layout->addWidget(Add<QLabel>("Label2", Panel), row++, 2);
  Find<QLabel>("Label2")->setText(UserText(3730));
  caption("Label3", 3731);
  Edit2 = Add<QLineEdit>("Edit2", Panel);
  layout->addWidget(Edit2, row, 1);
  layout->addWidget(Add<QLabel>("Label4", Panel), row++, 2);
  caption("Label5", 3732);
  Edit3 = Add<QLineEdit>("Edit3", Panel);
  layout->addWidget(Edit3, row, 1);
  layout->addWidget(Add<QLabel>("Label6", Panel), row++, 2);
  for (QLineEdit* edit : {Edit2, Edit3}) edit->setValidator(new QRegularExpressionValidator(spacing, edit));
  CheckBox1 = Add<QCheckBox>("CheckBox1", Panel);
  CheckBox1->setText(UserText(3733));
  layout->addWidget(CheckBox1, row++, 0, 1, 3);
  // The list takes the spare height; the rows below it keep their own.
  layout->setRowStretch(0, 1);

  new TCommitOnEnter(Edit1, [this] { RunGuarded([&] { Edit1Exit(); }); });
  new TCommitOnEnter(Edit2, [this] { RunGuarded([&] { SpacingExit(Edit2, FXGridSpacing); }); });
  new TCommitOnEnter(Edit3, [this] { RunGuarded([&] { SpacingExit(Edit3, FYGridSpacing); }); });
  // clicked, unlike toggled, is not raised by setChecked, so UpdatePanel can set the box without
  // the change coming back as an edit.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { RunGuarded([&] { CheckBox1Click(); }); });
  connect(ListBox, &QListWidget::itemChanged, this, [this] { RunGuarded([&] { ListBoxClick(); }); });
  // Row is -1 when the list has no current row, and FFilling is set while SetActivePatch moves the
  // row itself; neither case may activate a plate.
  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (FFilling || Row < 0) return;
    RunGuarded([&] { SetActivePatch(FListPlates[static_cast<size_t>(Row)]); });
  });
}

// Returns false at once for an empty list, without showing the window. The plates are the caller's
// own objects and are changed while the window is open, so a false result does not mean that they
// are as they were.
bool TNavoExpanedplatesDialog::Execute(TNavoShip& NavoShip, const std::vector<TNavoDevelopedPatch*>& Plates,
                                       TNavoEditDialogs& Dialogs) {
  if (Plates.empty()) return false;
  Prepare(NavoShip, Plates, Dialogs);
  return ShowModal() == mrOk;
}

// Fills the window without showing it. The order matters: the ship and the plates are stored
// before the list is filled, the plates are laid out before their extents set the grid spacing,
// and the view gets its size before it is zoomed.
void TNavoExpanedplatesDialog::Prepare(TNavoShip& NavoShip, const std::vector<TNavoDevelopedPatch*>& Plates,
                                       TNavoEditDialogs& Dialogs) {
  FNavoShip = &NavoShip;
  FDialogs = &Dialogs;
  // A copy of the pointers, so reordering them for drawing leaves the caller's vector alone.
  FPlates = Plates;
  FActive = nullptr;
  ApplyPreferredViewport(NavoShip.Preferences(), *FViewport);
  // The preferred wallpaper, where there is a picture to show.
  if (NavoShip.Preferences().FWallpaperMode == wmWallpaper) {
    const QImage wallpaper = PictureOf(NavoShip.Preferences().FWallpaper).toImage();
    if (!wallpaper.isNull()) FViewport->SetWallpaper(BitmapFromImage(wallpaper));
  }
  FillList();
  const TNavoDisplay& display = NavoShip.Display();
  const struct {
    const char* Name;
    bool Checked;
  } ticks[] = {{"ShowStations", display.ShowStations()},
               {"ShowButtocks", display.ShowButtocks()},
               {"ShowWaterlines", display.ShowWaterlines()},
               {"ShowDiagonals", display.ShowDiagonals()},
               {"ShowInteriorEdges", display.ShowInteriorEdges()},
               {"ShowSubmergedArea", NavoShip.ProjectSettings().FProjectShadeUnderwaterShip},
               {"ShowFillColor", true},
               {"ShowErrorEdges", false},
               {"ShowPartName", true},
               {"ShowDimensions", true}};
  for (const auto& tick : ticks) Action(tick.Name)->setChecked(tick.Checked);
  // A printer set beforehand is kept; otherwise the window makes its own, held by FSystemPrinter,
  // and uses it again the next time.
  if (FPrinter == nullptr) {
    FSystemPrinter = std::make_unique<TQtPrinter>();
    FPrinter = FSystemPrinter.get();
  }
  Action("Print")->setEnabled(FPrinter->Installed());
  std::string unit;
  LengthUnitLabel(NavoShip.ProjectSettings().ProjectUnits(), unit);
  for (const char* name : {"Label4", "Label6"}) Find<QLabel>(name)->setText(QString::fromStdString(unit));

  LayoutDevelopedPlates(FPlates);
  T3DCoordinate min{}, max{};
  float size = 0.0f;
  // The longer side decides: plates covering 12 by 5 give 12. Without extents size stays 0.
  if (DevelopedPlatesExtents(FPlates, false, min, max)) size = std::max(max.X - min.X, max.Y - min.Y);
  // Both directions start with half the chosen spacing, so a choice of 1 puts a line at every 0.5.
  FXGridSpacing = FYGridSpacing = ChooseGridSpacing(size) / 2.0f;
  Edit2->setText(PanelNumber(FXGridSpacing, 3));
  Edit3->setText(PanelNumber(FYGridSpacing, 3));
  // The zoom depends on the client size, so the panel's present size is handed over first, with at
  // least 1 pixel each way.
  FViewport->SetClientSize(std::max(ViewportPanel->width(), 1), std::max(ViewportPanel->height(), 1));
  FViewport->ZoomExtents();
  // Comes after FillList, because the row to select is looked up in FListPlates.
  SetActivePatch(FPlates.empty() ? nullptr : FPlates.front());
}

void TNavoExpanedplatesDialog::FillList() {
  // Clearing and adding rows raises the list's signals while the rows and FListPlates do not match
  // yet; the handlers return early as long as this is set.
  FFilling = true;
  ListBox->clear();
  FListPlates = FPlates;
  for (TNavoDevelopedPatch* plate : FPlates) ListBox->AddItem(plate->Name(), plate->Visible);
  FFilling = false;
}

// Makes a plate the one that the panel shows and edits, or none for null. With A, B, C in both
// vectors, activating A leaves FListPlates as it is and turns FPlates into B, C, A, so a row
// number must not be used as an index into FPlates.
void TNavoExpanedplatesDialog::SetActivePatch(TNavoDevelopedPatch* Value) {
  FActive = Value;
  if (Value != nullptr) {
    for (int32_t i = 0; i < ListBox->Count(); ++i) {
      if (FListPlates[static_cast<size_t>(i)] != Value) continue;
      // Selecting the row raises currentRowChanged, which would otherwise call this method again.
      FFilling = true;
      ListBox->SetItemIndex(i);
      FFilling = false;
    }
    std::erase(FPlates, Value);
    FPlates.push_back(Value);  // drawn on top
  }
  UpdatePanel();
  FViewport->Invalidate();
}

// Brings the side panel in line with FActive; it changes no plate. Without an active plate it
// empties the values and disables the controls that need one.
void TNavoExpanedplatesDialog::UpdatePanel() {
  const bool active = FActive != nullptr;
  for (const char* name : {"RotateCCW90", "RotateCCW5", "RotateCCW1", "RotateCW1", "RotateCW5", "RotateCW90"})
    Action(name)->setEnabled(active);
  for (const char* name : {"MinimumEdgeError", "MaximumEdgeError", "PartName", "Iterations"})
    Captions[name]->setEnabled(active);
  Edit1->setEnabled(active);
  CheckBox1->setEnabled(active);
  if (!active) {
    for (auto& [name, label] : Values) label->clear();
    Edit1->clear();
    CheckBox1->setChecked(false);
    return;
  }
  const TNavoDevelopedPatch& p = *FActive;
  T3DCoordinate min{}, max{};
  p.Extents(min, max);
  Values["MinimumEdgeError"]->setText(": " + PanelNumber(p.MinError(), 5));
  Values["MaximumEdgeError"]->setText(": " + PanelNumber(p.MaxError(), 5));
  Values["PartName"]->setText(": " + QString::fromStdString(p.Name()));
  Values["Iterations"]->setText(QString::number(p.NumberOfIterations()));
  Values["MaximumAreaError"]->setText(": " + PanelNumber(p.MaxAreaError(), 6));
  Values["TotalAreaError"]->setText(": " + PanelNumber(p.TotalAreaError(), 6));
  // Width and height come from the plate's extents, so they are measured along the axes and change
  // as the plate is turned.
  Values["Width"]->setText(": " + PanelNumber(max.X - min.X, 3));
  Values["Height"]->setText(": " + PanelNumber(max.Y - min.Y, 3));
  std::string rotation;
  FormatValueCompact(3, rotation, p.Rotation());
  Edit1->setText(QString::fromStdString(rotation));
  CheckBox1->setChecked(p.MirrorOnScreen());
}

// The common end of an edit to a plate. A zoomed view is just repainted, so the user keeps the
// place being looked at; otherwise the view is fitted again, as turning or hiding a plate changes
// the extents.
void TNavoExpanedplatesDialog::PlateChanged() {
  UpdatePanel();
  if (FViewport->Zoomed()) {
    FViewport->Invalidate();
  } else {
    FViewport->ZoomExtents();
  }
}

void TNavoExpanedplatesDialog::Rotate(float Degrees) {
  if (FActive == nullptr) return;
  FActive->SetRotation(FActive->Rotation() + Degrees);
  PlateChanged();
}

void TNavoExpanedplatesDialog::Edit1Exit() {
  if (FActive == nullptr) return;
  float value = 0.0f;
  // Text that is no number (a lone "-") is refused with "Invalid value".
  if (!EnteredFloat(Edit1->text().toStdString(), value)) {
    // Puts the plate's present rotation back in place of the refused text.
    UpdatePanel();
    return;
  }
  // Leaving the field with its value unchanged, such as 15 on a plate turned by 15, must not
  // repaint or refit the view.
  if (value == FActive->Rotation()) return;
  FActive->SetRotation(value);
  PlateChanged();
}

// Serves both spacing fields; Spacing refers to the member of the direction being edited and
// changes only if the entry is accepted.
void TNavoExpanedplatesDialog::SpacingExit(QLineEdit* Edit, float& Spacing) {
  float value = 0.0f;
  // The test for blank text comes first, so an emptied field skips EnteredFloat and just gets its
  // old value back. 0 is accepted and switches off the grid lines of that direction.
  if (!Edit->text().trimmed().isEmpty() && EnteredFloat(Edit->text().toStdString(), value) && value >= 0.0f &&
      value != Spacing) {
    Spacing = value;
    FViewport->Invalidate();
  }
  // Runs for accepted and refused entries alike, so the field ends up showing the spacing in use,
  // with three decimals.
  Edit->setText(PanelNumber(Spacing, 3));
}

void TNavoExpanedplatesDialog::CheckBox1Click() {
  if (FActive == nullptr) return;
  FActive->SetMirrorOnScreen(CheckBox1->isChecked());
  PlateChanged();
}

// Takes the ticks of the list over into the plates. The signal is used without its item, so each
// row is compared with its plate, and the view is refreshed once at the end if something differed.
void TNavoExpanedplatesDialog::ListBoxClick() {
  if (FFilling) return;
  bool changed = false;
  for (int32_t i = 0; i < ListBox->Count(); ++i) {
    // Row i belongs to FListPlates, not to FPlates, whose order follows the last activated plate.
    TNavoDevelopedPatch* plate = FListPlates[static_cast<size_t>(i)];
    if (plate->Visible == ListBox->Checked(i)) continue;
    plate->Visible = ListBox->Checked(i);
    changed = true;
  }
  if (changed) PlateChanged();
}

}  // namespace navo

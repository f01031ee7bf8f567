/*
 * Builds the container arrangement window and keeps its inputs, menu and drawing in step with one
 * arrangement. The widgets and their handlers are made once in the constructor, while FArrangement
 * is still null, so the handlers test it. Prepare then sets the arrangement and fills the pages,
 * and Execute adds the modal loop. An edit goes through the arrangement's own setter, after which
 * the geometry is marked as changed, the drawing refreshed and the stored values shown again.
 */
#include "dialogs/loading/container_arrangement_dialog.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/containers_arrangement.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "platform/colors.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

TNavoContainerArrangementDialog::TNavoContainerArrangementDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoContainerArrangementDialog") {
  Build();
}

// The panel refers to the viewport, which the unique pointer destroys before the base class would
// delete its child widgets. Deleting the panel here makes it go first.
TNavoContainerArrangementDialog::~TNavoContainerArrangementDialog() { delete FViewportPanel; }

void TNavoContainerArrangementDialog::Build() {
  SetCaption(GetUserString(4696));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = Add<QMenuBar>("MainMenu1", Panel2);
  layout->setMenuBar(menu);
  constexpr auto listed = TNavoActionListing::InForm;
  Print = AddFormAction(*this, menu->addMenu(UserText(3606)), {"Print", GetUserString(3689), ""}, listed);
  DefaultViews = AddFormAction(*this, menu->addMenu(UserText(848)), {"DefaultViews", GetUserString(4698), ""}, listed);
  QMenu* display = menu->addMenu(UserText(3608));
  ShowHullSurface =
      AddFormAction(*this, display, {"ShowHullSurface", GetUserString(4700), GetUserString(4701), true}, listed);
  ShowGrayScale =
      AddFormAction(*this, display, {"ShowGrayScale", GetUserString(4702), GetUserString(4703), true}, listed);

  PageControl = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl);
  auto* general = Add<QWidget>("GeneralPage", PageControl);
  BuildGeneralPage(general);
  PageControl->addTab(general, UserText(3970));
  auto* bays = Add<QWidget>("BayPage", PageControl);
  auto* bayLayout = new QHBoxLayout(bays);
  BayGrid = Add<TNavoStringGrid>("BayGrid", bays);
  Grid = Add<TNavoStringGrid>("Grid", bays);
  bayLayout->addWidget(BayGrid, 3);
  bayLayout->addWidget(Grid, 2);
  PageControl->addTab(bays, UserText(4704));
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, PageControl), "Viewport");
  PageControl->addTab(FViewportPanel, UserText(622));

  // The callback reads FArrangement at each call, so it follows whatever arrangement Prepare sets
  // later.
  SetArrangementViewportWithCursor(*FViewport, [this]() -> const TNavo2DArrangement* { return FArrangement; });
  FViewport->OnRedraw = [this](TNavoViewport& View) {
    if (FArrangement == nullptr) return;
    if (FArrangement->NumberOfBays() == 0)
      return DrawViewNotice(View, {GetUserString(4705), GetUserString(4706)}, font().pointSize());
    FArrangement->Draw(View);
  };
  // The bays drawn as soon as the page is looked at: views made for them when there are none.
  connect(PageControl, &QTabWidget::currentChanged, this, GuardedHandler([this](int Index) {
            // Acts only when the drawing's page is opened. An arrangement that already has views
            // keeps them, and one without bays shows the notice instead.
            if (FArrangement == nullptr || PageControl->widget(Index) != FViewportPanel) return;
            if (FArrangement->NumberOfBays() == 0 || FArrangement->NumberOfViews() > 0) return;
            FArrangement->SetDefaultViews();
            UpdateMenu();
            FViewport->ZoomExtents();
          }));
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FArrangement != nullptr) FArrangement->Extents(Min, Max);
  };

  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            // Printing goes to the ship's report, so an arrangement whose owner is not a ship
            // prints nothing.
            auto* ship = FArrangement != nullptr ? dynamic_cast<TNavoShip*>(FArrangement->Owner()) : nullptr;
            if (ship == nullptr) return;
            // The file name without folder and extension: "cargo/vessel.dat" gives "vessel".
            const std::string name = std::filesystem::path(ship->GetFilename()).stem().string();
            TNavoEdit::OfShip(*ship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true), name);
          }));
  connect(DefaultViews, &QAction::triggered, this, GuardedHandler([this] {
            if (FArrangement == nullptr) return;
            FArrangement->SetDefaultViews();
            UpdateMenu();
            FViewport->ZoomExtents();
          }));
  // Flip is a plain function pointer and is copied into the handler, which outlives this lambda.
  // The check mark is afterwards set from the arrangement by UpdateMenu, so the two cannot drift
  // apart.
  const auto toggle = [this](QAction* A, void (*Flip)(TNavo2DArrangement&)) {
    connect(A, &QAction::triggered, this, GuardedHandler([this, Flip] {
              if (FArrangement == nullptr) return;
              Flip(*FArrangement);
              UpdateMenu();
              FViewport->Invalidate();
            }));
  };
  toggle(ShowHullSurface, [](TNavo2DArrangement& A) { A.SetShowHull(!A.ShowHull()); });
  toggle(ShowGrayScale, [](TNavo2DArrangement& A) { A.SetShowGrayscale(!A.ShowGrayscale()); });
  // The grids are bound last because their handlers use the viewport and the other controls
  // created above.
  BindBayGrid();
  BindRowGrid();
  resize(900, 560);
}

void TNavoContainerArrangementDialog::BuildGeneralPage(QWidget* Page) {
  auto* form = new QFormLayout(Page);
  // Which: the spacing the input stores (TNavo2DContainerArrangement::Spacing); -1 for
  // none.
  const auto input = [&](const char* Name, int32_t Caption, int32_t Which) {
    auto* edit = Add<TNavoNumInput>(Name, Page);
    edit->SetDecimals(3);
    form->addRow(UserText(Caption), edit);
    if (Which >= 0)
      edit->OnAfterSetValue = [this, edit, Which](QObject*) {
        if (FArrangement != nullptr) SetSpacing(Which, *edit);
      };
    return edit;
  };
  // The last argument is the spacing's index in the arrangement and does not follow the order on
  // the page: the third input stores index 0.
  NavoNumInput1 = input("NavoNumInput1", 4707, 1);
  NavoNumInput2 = input("NavoNumInput2", 4708, 2);
  NavoNumInput3 = input("NavoNumInput3", 4709, 0);
  NavoNumInput4 = input("NavoNumInput4", 4710, 3);
  NavoNumInput5 = input("NavoNumInput5", 4711, -1);
  // The number of slots follows from the bays and rows, so the input is disabled and has no
  // handler.
  NavoNumInput5->SetDataType(dtInteger);
  NavoNumInput5->SetDecimals(0);
  NavoNumInput5->setEnabled(false);
}

bool TNavoContainerArrangementDialog::Execute(TNavo2DContainerArrangement& Arrangement) {
  Prepare(Arrangement);
  return ShowModal() == mrOk;
}

// FArrangement must be set first, since the update methods return or show nothing without it. Only
// the pointer is kept, so the arrangement has to outlive its use by the window.
void TNavoContainerArrangementDialog::Prepare(TNavo2DContainerArrangement& Arrangement) {
  FArrangement = &Arrangement;
  UpdateBays();
  UpdateGeneralInfo();
  // Opens on the page with the bays; going to the drawing from there fires the handler that makes
  // missing views.
  PageControl->setCurrentIndex(1);
  if (Arrangement.Owner() != nullptr) FViewport->SetColor(Arrangement.Owner()->Preferences().ViewportColor());
  FViewport->ZoomExtents();
  UpdateMenu();
}

void TNavoContainerArrangementDialog::UpdateGeneralInfo() {
  if (FArrangement == nullptr) return;
  NavoNumInput1->SetValue(FArrangement->FVertTanktopSpacing);
  NavoNumInput2->SetValue(FArrangement->FVertDeckSpacing);
  NavoNumInput3->SetValue(FArrangement->FVertContSpacing);
  NavoNumInput4->SetValue(FArrangement->FTrvContSpacing);
  NavoNumInput5->SetValue(FArrangement->NumberOfSlots());
}

void TNavoContainerArrangementDialog::UpdateMenu() {
  const bool views = FArrangement != nullptr && FArrangement->NumberOfViews() > 0;
  // Without views there is nothing to print or to show differently. DefaultViews stays enabled, as
  // it is the way to get views.
  for (QAction* a : {Print, ShowHullSurface, ShowGrayScale}) a->setEnabled(views);
  if (FArrangement == nullptr) return;
  ShowHullSurface->setChecked(FArrangement->ShowHull());
  ShowGrayScale->setChecked(FArrangement->ShowGrayscale());
}

void TNavoContainerArrangementDialog::SetSpacing(int32_t Which, TNavoNumInput& Input) {
  const double typed = static_cast<double>(Input.StoredValue());
  // Kept for comparison, so that confirming an unchanged number does not mark the geometry as
  // changed.
  const float before = FArrangement->Spacing(Which);
  if (StoredOrRefusalShown([&] { FArrangement->SetSpacing(Which, static_cast<float>(typed)); }, typed) &&
      FArrangement->Spacing(Which) != before)
    GeometryChanged(false);
  // Runs after a refusal too, so the input returns to the value the arrangement really holds.
  UpdateGeneralInfo();
}

// Expects an arrangement. Zoom is for changes to the set of bays; other edits only redraw and keep
// the user's view.
void TNavoContainerArrangementDialog::GeometryChanged(bool Zoom) {
  FArrangement->GeometryChanged();
  if (Zoom) FViewport->ZoomExtents();
  else FViewport->Invalidate();
}

// Must be called before the slots are removed, and its caller must give up the change on false.
// Empty slots need no question and return true at once.
bool TNavoContainerArrangementDialog::ReleaseSlots(const std::vector<TNavo2DContainerArrangementSlot*>& Slots) {
  const std::vector<TNavoContainer*> stowed = FArrangement->ContainersIn(Slots);
  if (stowed.empty()) return true;
  const std::string question = FormatUserString(stowed.size() == 1 ? 4712 : 4713, {std::to_string(stowed.size())});
  if (MessageDialog(question, mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes) return false;
  // Nothing is unloaded before the answer is Yes, and the loop runs over the list gathered above,
  // not over the slots that are being emptied.
  for (TNavoContainer* container : stowed) container->Unload();
  return true;
}

}  // namespace navo

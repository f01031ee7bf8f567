// The tank editor's 3D view: what it shows for the active item (the whole tank set over
// the hull's crease edges, one tank or compartment, or one group), the box it zooms to,
// picking a tank with the mouse, and the view's actions.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QToolBar>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "controls/dialog_tool_bar.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "graph/text_optimizer.h"
#include "model/preferences.h"
#include "model/weight_group.h"
#include "platform/qt/qt_panel.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/view/ship_viewport.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// A picked tank lies within this many pixels of the press.
constexpr int32_t kTankPickDistance = 3;

// An index outside the list counts as shown, so a tank without a valid group is not hidden by one:
// with 3 groups, both -1 and 3 give true. The range tests must stay in front, as they guard the
// call to GetWeightGroup.
bool GroupShowsTanks(TNavoShip& Ship, const TNavoTank& Tank) {
  const int32_t index = Tank.WeightGroupIndex();
  return index < 0 || index >= Ship.NumberOfWeightGroups() || Ship.GetWeightGroup(index)->TanksVisible();
}

// Draws Item with its selection mark off, as the editor shows what it edits.
template <typename T>
void DrawUnselected(T& Item, TNavoViewportInterface& View) {
  // The mark is put back after drawing, so the selection is the same before and after a redraw.
  const bool selected = Item.Selected();
  if (selected) Item.SetSelected(false);
  Item.Draw(View, true, true);
  if (selected) Item.SetSelected(true);
}

}  // namespace

// Builds the actions and connects them. The handlers test FViewport when they run, since the
// actions do not depend on a viewport being there. Those that change a setting end in UpdateMenu,
// so that the check marks follow the real state and not the click.
void TNavoTankEditDialog::BuildViewActions(QToolBar* Bar) {
  ViewBodyplan = AddFormAction(*this, Bar, {"ViewBodyplan", GetUserString(3659), "", true});
  ViewProfile = AddFormAction(*this, Bar, {"ViewProfile", GetUserString(3660), "", true});
  ViewPlan = AddFormAction(*this, Bar, {"ViewPlan", GetUserString(3912), "", true});
  ViewPerspective = AddFormAction(*this, Bar, {"ViewPerspective", GetUserString(3661), "", true});
  Bar->addSeparator();
  ZoomExtents = AddFormAction(*this, Bar, {"ZoomExtents", GetUserString(3593), GetUserString(4331)});
  ViewAxis = AddFormAction(*this, Bar, {"ViewAxis", GetUserString(3688), GetUserString(4958), true});
  Bar->addSeparator();
  ShowTransparent = AddFormAction(*this, Bar, {"ShowTransparent", GetUserString(3484), GetUserString(4960), true});
  ShadeTanks = AddFormAction(*this, Bar, {"ShadeTanks", GetUserString(3668), GetUserString(4961), true});
  // An action group is exclusive by default, so checking one view unchecks the other three.
  auto* views = new QActionGroup(this);
  // This array and the next run in step: position i ties an action to its view type and its
  // shortcut. Reorder both together.
  QAction* const order[4] = {ViewBodyplan, ViewProfile, ViewPlan, ViewPerspective};
  const TNavoViewType types[4] = {fvBodyplan, fvProfile, fvPlan, fvPerspective};
  for (int32_t i = 0; i < 4; ++i) {
    QAction* a = order[i];
    // The digit keys have consecutive codes, so i = 2 gives Ctrl+3 for the plan view.
    a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
    views->addAction(a);
    const TNavoViewType type = types[i];
    connect(a, &QAction::triggered, this, GuardedHandler([this, type] {
              if (FViewport == nullptr) return;
              FViewport->View().SetViewType(type);
              UpdateMenu();
            }));
  }
  connect(ZoomExtents, &QAction::triggered, this, GuardedHandler([this] {
            if (FViewport != nullptr) FViewport->ZoomExtents();
          }));
  connect(ViewAxis, &QAction::triggered, this, GuardedHandler([this] {
            if (FViewport == nullptr) return;
            FViewport->View().SetShowAxis(!FViewport->View().ShowAxis());
            UpdateMenu();
          }));
  connect(ShowTransparent, &QAction::triggered, this, GuardedHandler([this] {
            // The command puts the setting back when the editor is confirmed.
            TNavoTankListDisplay& display = FNavoship->TankList().FDisplay;
            // This setting belongs to the ship's tank list and not to the viewport, so it outlives
            // the editor's view.
            display.FShowTransparent = !display.FShowTransparent;
            if (FViewport != nullptr) FViewport->Refresh();
            UpdateMenu();
          }));
  connect(ShadeTanks, &QAction::triggered, this, GuardedHandler([this] {
            if (FViewport == nullptr) return;
            TNavoViewport& view = FViewport->View();
            // Any mode other than wire frame goes back to wire frame, which matches the test for
            // the check mark in UpdateViewMenu.
            view.SetViewportMode(view.ViewportMode() == vmWireFrame ? vmShade : vmWireFrame);
            UpdateMenu();
          }));
}

void TNavoTankEditDialog::CreateViewport() {
  // The panel was built on the view of the old viewport, so it must go before FViewport is
  // replaced below. On the first call the pointer is null and the delete does nothing.
  delete FViewportPanel;
  FViewportPanel = nullptr;
  FViewport = std::make_unique<TNavoShipViewport>(*FNavoship);
  TNavoViewport& view = FViewport->View();
  // The callbacks capture the editor, which owns the viewport through FViewport.
  view.OnRedraw = [this](TNavoViewport&) { RunGuarded([this] { ViewportRedraw(); }); };
  view.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  view.OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    if (Button == mbLeft) RunGuarded([&] { ViewportMouseDown(X, Y); });
  };
  view.OnSelectWindowEvent = nullptr;
  view.OnKeyUp = nullptr;
  // The preferences come first, so that the view type, angles, mode and background set below win
  // over them.
  FNavoship->Preferences().SetViewportProperties(*FViewport);
  view.SetViewType(fvPerspective);
  view.SetAngle(20);
  view.SetElevation(20);
  view.SetViewportMode(vmWireFrame);
  view.SetWallpaperMode(wmGradient);
  FViewportPanel = Register(new TQtPanel(view, FViewHost), "Viewport");
  FViewportPanel->setMinimumSize(320, 240);
  // The host must already have its layout when this runs.
  FViewHost->layout()->addWidget(FViewportPanel);
}

// Reads each check mark from the viewport or the tank list. setChecked does not raise triggered,
// so the handlers that call UpdateMenu are not started again from here.
void TNavoTankEditDialog::UpdateViewMenu() {
  if (FViewport == nullptr) return;
  TNavoViewport& view = FViewport->View();
  ViewBodyplan->setChecked(view.ViewType() == fvBodyplan);
  ViewProfile->setChecked(view.ViewType() == fvProfile);
  ViewPlan->setChecked(view.ViewType() == fvPlan);
  ViewPerspective->setChecked(view.ViewType() == fvPerspective);
  ViewAxis->setChecked(view.ShowAxis());
  const bool shaded = view.ViewportMode() != vmWireFrame;
  ShadeTanks->setChecked(shaded);
  // The transparency action can be used only in a shaded view, but its check mark still shows the
  // stored setting while it is disabled.
  ShowTransparent->setEnabled(shaded);
  ShowTransparent->setChecked(FNavoship->TankList().FDisplay.FShowTransparent);
}

void TNavoTankEditDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  // The box starts inside out, so the first point replaces both corners: after (5, 2, 1) both Min
  // and Max are (5, 2, 1).
  Min = {1e10f, 1e10f, 1e10f};
  Max = {-1e10f, -1e10f, -1e10f};
  if (auto* tank = dynamic_cast<TNavoTank*>(FActiveItem)) {
    tank->Extents(Min, Max);
  } else if (TNavoTankCompartment* compartment = ActiveCompartment()) {
    compartment->Extents(Min, Max);
  } else if (FNavoship != nullptr) {
    TNavoSubdivisionSurface& surface = FNavoship->Surface();
    for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
      const TNavoSubdivisionLayer* layer = surface.GetLayer(i);
      // An empty layer has no points to give a box. Of the others, a layer counts when it is used
      // in the hydrostatics or shown in the load case.
      if (layer == nullptr || layer->Count() == 0 || !(layer->UseInHydrostatics() || layer->ShowInLoadCase()))
        continue;
      const T3DCoordinate lo = layer->Min(), hi = layer->Max();
      for (const T3DCoordinate& p : {lo, hi}) GrowExtents(p, Min, Max);
      // The mirrored half is added by turning the sign of Y: a layer from Y = 0 to 4 makes the box
      // reach from -4 to 4, with X and Z unchanged.
      if (layer->Symmetric())
        for (const T3DCoordinate& p : {lo, hi}) GrowExtents({p.X, -p.Y, p.Z}, Min, Max);
    }
    if (auto* group = dynamic_cast<TNavoWeightGroup*>(FActiveItem)) {
      TNavoTankList& list = FNavoship->TankList();
      // The group's tanks are added to the hull's box whether or not they are visible, just as
      // ViewportRedraw draws them.
      for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
        if (list.Tank(i)->WeightGroupIndex() == group->WeightGroupindex()) list.Tank(i)->Extents(Min, Max);
    }
  }
  // The box is still inside out when nothing was added to it. Testing X is enough, because a point
  // grows all three axes at once. The fixed box gives the zoom a real size to work with.
  if (Min.X > Max.X) {
    Min = {0, 0, 0};
    Max = {20, 20, 20};
  }
}

void TNavoTankEditDialog::ViewportRedraw() {
  if (FViewport == nullptr || FNavoship == nullptr) return;
  TNavoViewport& view = FViewport->View();
  // A tank or compartment is drawn alone: these branches return before the hull edges and the
  // other tanks.
  if (auto* tank = dynamic_cast<TNavoTank*>(FActiveItem)) {
    DrawUnselected(*tank, view);
    return;
  }
  if (TNavoTankCompartment* compartment = ActiveCompartment()) {
    DrawUnselected(*compartment, view);
    return;
  }
  FNavoship->DrawEdges(view, true);
  TNavoTankList& list = FNavoship->TankList();
  auto* group = dynamic_cast<TNavoWeightGroup*>(FActiveItem);
  // Tanks one behind the other in the view have their names placed apart.
  TNavoTextOptimizer labels(view.DrawingCanvas());
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* tank = list.Tank(i);
    if (group != nullptr) {
      // An active group shows all its tanks, whatever their own switches say. Without one, both
      // the tank's switch and its group's must be on.
      if (tank->WeightGroupIndex() == group->WeightGroupindex()) tank->Draw(view, false, true, &labels);
    } else if (tank->GetVisible() && GroupShowsTanks(*FNavoship, *tank)) {
      tank->Draw(view, false, false, &labels);
    }
  }
  // The names are only collected while the tanks are drawn. They can be placed apart once all are
  // known, and must be placed before they are drawn.
  labels.Optimize(view.DrawingCanvas().ClipRect());
  labels.Draw();
}

void TNavoTankEditDialog::ViewportMouseDown(int32_t X, int32_t Y) {
  auto* group = dynamic_cast<TNavoWeightGroup*>(FActiveItem);
  // Picking works only where several tanks are shown: with no active item or with a weight group.
  // While a single tank or compartment is shown, a press changes nothing here.
  if (FViewport == nullptr || (FActiveItem != nullptr && group == nullptr)) return;
  TNavoTankList& list = FNavoship->TankList();
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* tank = list.Tank(i);
    // This is the same choice as in ViewportRedraw, so a tank that is not drawn cannot be picked.
    // Change both together.
    const bool candidate = group != nullptr ? tank->WeightGroupIndex() == group->WeightGroupindex()
                                            : tank->GetVisible() && GroupShowsTanks(*FNavoship, *tank);
    // The first tank in list order within reach is taken, not the nearest: with distances 3 and 1,
    // the one at 3 wins if it comes first.
    if (candidate && tank->DistanceToCursor(X, Y, FViewport->View()) <= kTankPickDistance) {
      SetActiveItem(tank);
      return;
    }
  }
}

}  // namespace navo

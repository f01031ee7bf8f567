// The commands of the main window's Display menu (the model's and the tanks' display
// switches), the hull-view tool bar's view types and shadings, and the Window menu. A
// switch flips at each click; the views act on the active hull window.
#include <QMdiArea>

#include "controls/rule_checked_input.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "model/display.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

// One row of the switch table: the action's name with the getter and setter of the display switch
// it flips. Member pointers let a single handler body in BindDisplayHandlers serve the whole
// table.
struct TDisplayToggle {
  const char* Name;
  bool (TNavoDisplay::*Get)() const;
  void (TNavoDisplay::*Set)(bool);
};

// The names must match the action table letter for letter, as in "Showcurvature", since handlers
// are found by exact name. Some differ from their switch: "ShowHydrostatics" flips
// ShowHydrostaticData and "ShowLeakPoints" flips ShowLeakPointsOnly.
constexpr TDisplayToggle kDisplayToggles[] = {
    {"ShowControlNet", &TNavoDisplay::ShowControlNet, &TNavoDisplay::SetShowControlNet},
    {"ShowInteriorEdges", &TNavoDisplay::ShowInteriorEdges, &TNavoDisplay::SetShowInteriorEdges},
    {"ShowControlCurves", &TNavoDisplay::ShowControlCurves, &TNavoDisplay::SetShowControlCurves},
    {"ShowGrid", &TNavoDisplay::ShowGrid, &TNavoDisplay::SetShowGrid},
    {"ShowStations", &TNavoDisplay::ShowStations, &TNavoDisplay::SetShowStations},
    {"ShowButtocks", &TNavoDisplay::ShowButtocks, &TNavoDisplay::SetShowButtocks},
    {"ShowWaterlines", &TNavoDisplay::ShowWaterlines, &TNavoDisplay::SetShowWaterlines},
    {"ShowDiagonals", &TNavoDisplay::ShowDiagonals, &TNavoDisplay::SetShowDiagonals},
    {"ShowHydrostatics", &TNavoDisplay::ShowHydrostaticData, &TNavoDisplay::SetShowHydrostaticData},
    {"ShowCriticalPoints", &TNavoDisplay::ShowCriticalPoints, &TNavoDisplay::SetShowCriticalPoints},
    {"ShowLeakPoints", &TNavoDisplay::ShowLeakPointsOnly, &TNavoDisplay::SetShowLeakPointsOnly},
    {"ShowFlowlines", &TNavoDisplay::ShowFlowlines, &TNavoDisplay::SetShowFlowlines},
    {"ShowNormals", &TNavoDisplay::ShowNormals, &TNavoDisplay::SetShowNormals},
    {"Showcurvature", &TNavoDisplay::ShowCurvature, &TNavoDisplay::SetShowCurvature},
    {"ShowMarkers", &TNavoDisplay::ShowMarkers, &TNavoDisplay::SetShowMarkers},
    {"ShowMarkerPoints", &TNavoDisplay::ShowMarkerPoints, &TNavoDisplay::SetShowMarkerPoints}};

// The tank list keeps its own display switches; each change redraws and marks the model
// changed.
struct TTankDisplayToggle {
  const char* Name;
  // The switch is read straight from its field but written through Set; writing the field directly
  // would leave out the redraw and the changed mark.
  bool TNavoTankListDisplay::*Field;
  void (TNavoTankListDisplay::*Set)(bool);
};

constexpr TTankDisplayToggle kTankDisplayToggles[] = {
    {"ShowTanks", &TNavoTankListDisplay::FShowTanks, &TNavoTankListDisplay::SetShowTanks},
    {"ShowSoundingPipes", &TNavoTankListDisplay::FShowSoundingPipes, &TNavoTankListDisplay::SetShowSoundingPipes},
    {"ShowTransparent", &TNavoTankListDisplay::FShowTransparent, &TNavoTankListDisplay::SetShowTransparent},
    {"ShowTankNames", &TNavoTankListDisplay::FShowTanknames, &TNavoTankListDisplay::SetShowTankNames}};

}  // namespace

// Fills FHandlers for the display switches. To add a plain switch, a table row is enough, provided
// its action exists; the entries written out below need more than a flip.
void TMainForm::BindDisplayHandlers() {
  auto& h = FHandlers;
  for (const TDisplayToggle& toggle : kDisplayToggles)
    h[toggle.Name] = [this, toggle] {
      // The display is fetched at each click. The new value is the opposite of what the model
      // holds then, not of the menu item's tick, so the two cannot drift apart; UpdateMenu sets
      // the tick afterwards.
      TNavoDisplay& display = NavoShip().Display();
      (display.*toggle.Set)(!(display.*toggle.Get)());
      // The surface draws its net and edges by its own copies of these switches.
      NavoShip().ApplySurfaceSettings();
    };
  h["BothSides"] = [this] {
    TNavoDisplay& display = NavoShip().Display();
    // Any view other than mvBoth becomes mvBoth, and mvBoth goes back to mvPort, so two clicks
    // from mvPort end where they began.
    display.SetModelView(display.ModelView() == mvBoth ? mvPort : mvBoth);
    NavoShip().Draw();
  };
  for (const TTankDisplayToggle& toggle : kTankDisplayToggles)
    h[toggle.Name] = [this, toggle] {
      TNavoTankListDisplay& display = NavoShip().TankList().FDisplay;
      (display.*toggle.Set)(!(display.*toggle.Field));
    };
  // At the end of its range the scale stays, and the display says why.
  h["IncreaseCurvatureScale"] = [this] {
    StoredOrRefusalShown([this] { NavoShip().Display().IncreaseCurvatureScale(); });
  };
  h["DecreaseCurvatureScale"] = [this] {
    StoredOrRefusalShown([this] { NavoShip().Display().DecreaseCurvatureScale(); });
  };
}

// Binds the view types and shadings to the active hull window through WithActiveViewport; with no
// such window open the commands do nothing.
void TMainForm::BindHullViewHandlers() {
  auto& h = FHandlers;
  const std::pair<const char*, int32_t> views[] = {
      {"ViewBodyplan", fvBodyplan}, {"ViewProfile", fvProfile}, {"Viewplan", fvPlan}, {"ViewPerspective", fvPerspective}};
  // Each handler copies its value out of the array, which is local to this method and gone by the
  // time a button is clicked.
  for (const auto& [name, view] : views)
    h[name] = [this, view = view] { WithActiveViewport([view](TNavoViewport& v) { v.SetViewType(static_cast<TNavoViewType>(view)); }); };
  // The action names and modes do not always match in wording: "ShadeFlat" selects vmShade and
  // "ShadeCurvature" selects vmShadeGauss.
  const std::pair<const char*, int32_t> modes[] = {
      {"ShadeWireframe", vmWireFrame}, {"ShadeFlat", vmShade},           {"ShadeDevelopable", vmShadeDevelopable},
      {"ShadeZebra", vmShadeZebra},    {"ShadeCurvature", vmShadeGauss}, {"ShadeEnvironment", vmEnvironmentMap}};
  for (const auto& [name, mode] : modes)
    h[name] = [this, mode = mode] {
      WithActiveViewport([mode](TNavoViewport& v) { v.SetViewportMode(static_cast<TNavoViewportMode>(mode)); });
    };
  h["ZoomExtents"] = [this] { WithActiveViewport([](TNavoViewport& v) { v.ZoomExtents(); }); };
}

void TMainForm::BindWindowHandlers() {
  auto& h = FHandlers;
  // Starts as a wireframe perspective, the same kind of window that LoadLayouts creates when a
  // file has more records than there are open windows.
  h["NewWindow"] = [this] { NewHullWindow(fvPerspective, vmWireFrame); };
  // Tiling and cascading act on the whole MDI area and need no active hull window. Neither zooms
  // the views again, unlike ShowDefaultWindows.
  h["TileWindow"] = [this] { FMdiArea->tileSubWindows(); };
  h["CascadeWindow"] = [this] { FMdiArea->cascadeSubWindows(); };
}

}  // namespace navo

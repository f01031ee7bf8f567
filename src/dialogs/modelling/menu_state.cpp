#include "dialogs/modelling/menu_state.h"

#include <initializer_list>

#include "dialogs/modelling/main_actions.h"
#include "geometry/viewport_interface.h"
#include "ship/ship.h"

namespace navo {

namespace {

void GatherLayerFacts(const TNavoSubdivisionSurface& Surface, TNavoMenuFacts& Facts) {
  int32_t layersWithFaces = 0;
  for (int32_t i = 0; i < Surface.NumberOfLayers(); ++i) {
    const TNavoSubdivisionLayer* layer = Surface.GetLayer(i);
    if (layer->Count() == 0) {
      Facts.SomeLayerEmpty = true;
      continue;
    }
    ++layersWithFaces;
    if (layer->Developable()) Facts.DevelopableLayerWithFaces = true;
  }
  Facts.SeveralLayersWithFaces = layersWithFaces > 1;
  for (const auto& point : Surface.ControlPoints())
    if (point->NumberOfFaces() == 0) {
      Facts.UnusedPoints = true;
      break;
    }
}

void GatherDisplayFacts(TNavoShip& Ship, TNavoMenuFacts& Facts) {
  const TNavoDisplay& d = Ship.Display();
  Facts.ShowControlNet = d.ShowControlNet();
  Facts.ShowLeakPoints = d.ShowLeakPointsOnly();
  Facts.ShowInteriorEdges = d.ShowInteriorEdges();
  Facts.BothSides = d.ModelView() == mvBoth;
  Facts.ShowControlCurves = d.ShowControlCurves();
  Facts.ShowGrid = d.ShowGrid();
  Facts.ShowStations = d.ShowStations();
  Facts.ShowButtocks = d.ShowButtocks();
  Facts.ShowWaterlines = d.ShowWaterlines();
  Facts.ShowDiagonals = d.ShowDiagonals();
  Facts.ShowHydrostatics = d.ShowHydrostaticData();
  Facts.ShowCriticalPoints = d.ShowCriticalPoints();
  Facts.ShowFlowlines = d.ShowFlowlines();
  Facts.ShowNormals = d.ShowNormals();
  Facts.ShowCurvature = d.ShowCurvature();
  Facts.ShowMarkers = d.ShowMarkers();
  Facts.ShowMarkerPoints = d.ShowMarkerPoints();
  const TNavoTankListDisplay& tanks = Ship.TankList().FDisplay;
  Facts.ShowTanks = tanks.FShowTanks;
  Facts.ShowSoundingPipes = tanks.FShowSoundingPipes;
  Facts.ShowTransparent = tanks.FShowTransparent;
  Facts.ShowTankNames = tanks.FShowTanknames;
}

}  // namespace

void GatherModelFacts(TNavoShip& Ship, TNavoMenuFacts& Facts) {
  const TNavoSubdivisionSurface& s = Ship.Surface();
  Facts.ControlPoints = s.NumberOfControlPoints();
  Facts.ControlEdges = s.NumberOfControlEdges();
  Facts.ControlFaces = s.NumberOfControlFaces();
  Facts.ControlCurves = s.NumberOfControlCurves();
  Facts.SelectedPoints = s.NumberOfSelectedControlPoints();
  Facts.SelectedEdges = s.NumberOfSelectedControlEdges();
  Facts.SelectedFaces = s.NumberOfSelectedControlFaces();
  Facts.SelectedCurves = s.NumberOfSelectedControlCurves();
  // Every kind: the ship counts its own parts, the surface its net.
  Facts.SelectedItems = Ship.NumberOfselectedItems() + Facts.SelectedPoints + Facts.SelectedEdges +
                        Facts.SelectedFaces + Facts.SelectedCurves;
  Facts.SelectedMarkers = Ship.NumberOfSelectedMarkers();
  Facts.LockedPoints = s.NumberOfLockedPoints();
  Facts.SelectedLockedPoints = s.NumberOfSelectedLockedPoints();
  Facts.Stations = Ship.NumberofStations();
  Facts.Buttocks = Ship.NumberofButtocks();
  Facts.Waterlines = Ship.NumberofWaterlines();
  Facts.Diagonals = Ship.NumberofDiagonals();
  Facts.Markers = Ship.NumberofMarkers();
  Facts.FlowLines = Ship.NumberOfFlowLines();
  Facts.CriticalPoints = Ship.NumberOfCriticalPoints();
  Facts.BackgroundImages = Ship.NumberofBackgroundImages();
  Facts.WindSilhouettes = Ship.NumberOfWindSilhouettes();
  Facts.Tanks = Ship.TankList().NumberOfTanks();
  Facts.EnabledDraftMarks = 0;
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  for (int32_t i = 0; i < project.NumberOfDraftMarks(); ++i)
    if (project.DraftMark(i)->FEnabled) ++Facts.EnabledDraftMarks;
  Facts.SomeLayerEmpty = Facts.SeveralLayersWithFaces = Facts.DevelopableLayerWithFaces = false;
  Facts.UnusedPoints = false;
  GatherLayerFacts(s, Facts);
  Facts.DryCargoWithTanks = false;
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) {
    const TNavoWeightGroup* group = Ship.GetWeightGroup(i);
    if (group->WeightGroupType() == pdDryCargo && group->NumberOfTanks() > 0) Facts.DryCargoWithTanks = true;
  }
  GatherDisplayFacts(Ship, Facts);
  Facts.ParticularsSet = project.MainparticularsHasBeenset();
  Facts.FileChanged = Ship.FileChanged();
  Facts.FilenameSet = Ship.FilenameSet();
  Facts.UndoCount = Ship.UndoCount();
  Facts.UndoPosition = Ship.UndoPosition();
  const TNavoUndoObject* previous = Ship.GetUndoObject(Ship.UndoPosition() - 1);
  Facts.UndoText = previous != nullptr ? previous->UndoText() : std::string();
  Facts.Precision = static_cast<int32_t>(Ship.Precision());
}

namespace {

// Why an action is off, in the words the tips end with.
constexpr const char* kNoHull = "The model has no hull yet: make one with File > New..., or import one.";
constexpr const char* kNoPoints = "The model has no points.";
constexpr const char* kNoDimensions = "Set the main dimensions first (Project..., page Main dimensions).";
constexpr const char* kNoHullOrDimensions = "Needs a hull and its main dimensions (Project..., page Main dimensions).";
constexpr const char* kNoWindow = "No hull window is open: open one with Window > New window.";
constexpr const char* kNoTanks = "The model has no tanks: add one with Tanks > Edit...";
constexpr const char* kNoStations = "The model has no stations.";
constexpr const char* kNoMarkers = "The model has no markers.";
constexpr const char* kNoIntersections = "The model has no stations, buttocks, waterlines or diagonals.";
constexpr const char* kNoShownLines = "No stations, buttocks or waterlines are shown.";
constexpr const char* kSelectFace = "Select a face first.";

class TStateWriter {
 public:
  explicit TStateWriter(TNavoMenuState& State) : FState(State) {}
  // Why: what the user lacks while Value is false.
  void Enable(std::initializer_list<const char*> Names, bool Value, const char* Why = "") {
    for (const char* name : Names) {
      TNavoActionState& state = FState.Actions[name];
      state.Enabled = Value;
      state.Why = Value ? "" : Why;
    }
  }
  void Toggle(const char* Name, bool Enabled, bool Checked, const char* Why = "") {
    FState.Actions[Name] = {Enabled, Checked, Enabled ? "" : Why};
  }
  bool Enabled(const char* Name) const { return FState.Actions.at(Name).Enabled; }

 private:
  TNavoMenuState& FState;
};

void ApplyDisplayRules(const TNavoMenuFacts& f, TStateWriter& w) {
  const int32_t grid = f.Stations + f.Buttocks + f.Waterlines + f.Diagonals;
  w.Toggle("ShowControlNet", f.ControlPoints > 0, f.ShowControlNet, kNoPoints);
  w.Toggle("ShowLeakPoints", w.Enabled("ShowControlNet") && f.ShowControlNet, f.ShowLeakPoints,
           "Show the control net first.");
  w.Toggle("ShowInteriorEdges", f.ControlFaces > 0, f.ShowInteriorEdges, kNoHull);
  w.Toggle("BothSides", f.ControlFaces > 0, f.BothSides, kNoHull);
  w.Toggle("ShowControlCurves", f.ControlCurves > 0, f.ShowControlCurves, "The model has no control curves.");
  w.Toggle("ShowGrid", grid > 0, f.ShowGrid, kNoIntersections);
  w.Toggle("ShowStations", f.Stations > 0, f.ShowStations, kNoStations);
  w.Toggle("ShowButtocks", f.Buttocks > 0, f.ShowButtocks, "The model has no buttocks.");
  w.Toggle("ShowWaterlines", f.Waterlines > 0, f.ShowWaterlines, "The model has no waterlines.");
  w.Toggle("ShowDiagonals", f.Diagonals > 0, f.ShowDiagonals, "The model has no diagonals.");
  w.Toggle("ShowHydrostatics", f.ControlFaces >= 3 && f.ParticularsSet, f.ShowHydrostatics, kNoHullOrDimensions);
  w.Toggle("ShowCriticalPoints", f.CriticalPoints > 0, f.ShowCriticalPoints, "The model has no critical points.");
  w.Toggle("ShowFlowlines", f.FlowLines > 0, f.ShowFlowlines, "The model has no flow lines.");
  w.Toggle("ShowNormals", f.SelectedFaces > 0, f.ShowNormals, kSelectFace);
  w.Toggle("Showcurvature", grid + f.ControlCurves > 0, f.ShowCurvature, "The model has no intersections or curves.");
  w.Toggle("ShowMarkers", f.Markers > 0, f.ShowMarkers, kNoMarkers);
  w.Toggle("ShowMarkerPoints", f.Markers > 0 && f.ShowMarkers, f.ShowMarkerPoints,
           f.Markers > 0 ? "Show the markers first." : kNoMarkers);
  w.Toggle("ShowTanks", f.Tanks > 0, f.ShowTanks, kNoTanks);
  const bool tanksShown = w.Enabled("ShowTanks") && f.ShowTanks;
  const char* hidden = f.Tanks > 0 ? "Show the tanks first." : kNoTanks;
  w.Toggle("ShowSoundingPipes", tanksShown, f.ShowSoundingPipes, hidden);
  w.Toggle("ShowTransparent", tanksShown, f.ShowTransparent, hidden);
  w.Toggle("ShowTankNames", tanksShown, f.ShowTankNames, hidden);
}

void ApplyHullViewRules(const TNavoMenuFacts& f, TStateWriter& w) {
  static constexpr const char* kViews[] = {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective"};
  // The shade actions in the order of the viewport modes they stand for.
  struct TShade {
    const char* Name;
    int32_t Mode;
  };
  static constexpr TShade kShades[] = {{"ShadeWireframe", vmWireFrame},       {"ShadeFlat", vmShade},
                                       {"ShadeDevelopable", vmShadeDevelopable}, {"ShadeZebra", vmShadeZebra},
                                       {"ShadeCurvature", vmShadeGauss},         {"ShadeEnvironment", vmEnvironmentMap}};
  const bool on = f.HullWindowActive;
  for (int32_t i = 0; i < 4; ++i) w.Toggle(kViews[i], on, on && f.ViewType == i, kNoWindow);
  for (const TShade& shade : kShades) w.Toggle(shade.Name, on, on && f.ViewportMode == shade.Mode, kNoWindow);
  w.Toggle("ZoomExtents", on, false, kNoWindow);
}

void ApplyModelRules(const TNavoMenuFacts& f, TStateWriter& w) {
  const int32_t grid = f.Stations + f.Buttocks + f.Waterlines + f.Diagonals;
  w.Enable({"IntersectionDialog", "CheckModel", "DesignHydrostatics", "HydrostaticsDialog", "ExportObj",
            "ExportDXFFaces", "MirrorFace", "HullformTransformation", "ExportIGES", "ExportNEF", "ExportSEF",
            "ExportPart", "ExportSTL", "CrossCurves", "InclinedHydrostatics", "ViewResistance", "MaxVCG",
            "ContainerArrangement", "EditCriticalPoints", "InterrogateSurface"},
           f.ControlFaces > 0, kNoHull);
  w.Enable({"EditTanks", "EditLoadingConditions", "WindSilhouettes"}, f.ControlFaces > 1, kNoHull);
  // Of the exports the form gates further, the external tank needs more than one face.
  w.Enable({"ExportTankMesh"}, f.ControlFaces > 1, kNoHull);
  w.Enable({"LayerAutoGroup"}, f.ControlFaces > 1 && f.ShowInteriorEdges,
           f.ControlFaces > 1 ? "Show the interior edges first." : kNoHull);
  w.Enable({"SubdivideControlNet"}, f.ControlFaces > 0 && f.ShowControlNet,
           f.ControlFaces > 0 ? "Show the control net first." : kNoHull);
  w.Enable({"ShowLinesplan", "ExportMichlet"}, f.ControlFaces > 0 && f.ParticularsSet, kNoHullOrDimensions);
  w.Enable({"MoveModel", "RotateModel", "ScaleModel", "InsertPlane", "PutAtBaseline", "FileInfo"}, f.ControlPoints > 0,
           kNoPoints);
  w.Enable({"FairPoints"}, f.ControlPoints > 3, "The model has fewer than four points.");
  w.Enable({"FileSaveas"}, f.ControlPoints > 0 || f.FileChanged || f.FilenameSet, "The model is empty.");
  w.Enable({"FileSave"}, w.Enabled("FileSaveas") && f.FilenameSet,
           w.Enabled("FileSaveas") ? "The model has no file yet: use Save as." : "The model is empty.");
  w.Enable({"CloseFile"}, f.ControlPoints > 0 || f.ChildWindows > 0, "No model is open.");
  w.Enable({"RestoreBackup"}, f.BackupAvailable, "The model has no backup file.");
  w.Enable({"TileWindow", "CascadeWindow", "ImportPart", "AddCylinder", "AddBox"}, f.ChildWindows > 0, kNoWindow);
  w.Enable({"KeelRudderWizard"}, f.ChildWindows > 0);
  w.Enable({"AddPoint"}, f.ChildWindows > 0 && f.ShowControlNet,
           f.ChildWindows > 0 ? "Show the control net first." : kNoWindow);
  w.Enable({"PointFromMarkers"}, f.SelectedMarkers > 0 && f.ShowControlNet && f.ChildWindows > 0,
           f.SelectedMarkers > 0 ? "Show the control net first." : "Select a marker first.");
  w.Enable({"Delete", "DeselectAll"}, f.SelectedItems > 0, "Nothing is selected.");
  w.Enable({"PointCollapse"}, f.SelectedPoints > 0, "Select a point first.");
  w.Enable({"NewEdge", "CopyValues"}, f.SelectedPoints > 1, "Select two points or more first.");
  w.Enable({"NewFace", "PointAlign"}, f.SelectedPoints > 2, "Select three points or more first.");
  w.Enable({"PointsLock"}, f.SelectedPoints > 0 && f.SelectedLockedPoints < f.SelectedPoints,
           "Select a point that is not locked first.");
  w.Enable({"PointsUnlock"}, f.SelectedLockedPoints > 0, "Select a locked point first.");
  w.Enable({"PointsUnlockAll"}, f.LockedPoints > 0, "No point is locked.");
  w.Enable({"EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "EdgeCrease", "NewCurve"},
           f.SelectedEdges > 0, "Select an edge first.");
  w.Enable({"ExtractCriticalPoints"}, f.SelectedEdges + f.SelectedPoints > 0, "Select points or edges first.");
  w.Enable({"InvertFace"}, f.SelectedFaces > 0, kSelectFace);
  w.Enable({"CurveFair", "ConvertToMarker"}, f.SelectedCurves > 0, "Select a curve first.");
  w.Enable({"DeleteEmptyLayers"}, f.SomeLayerEmpty, "No layer is empty.");
  w.Enable({"LayerIntersection"}, f.SeveralLayersWithFaces, "Needs two layers with faces.");
  w.Enable({"DevelopLayers"}, f.DevelopableLayerWithFaces, "No layer with faces is set to be developable.");
  w.Enable({"RemoveUnusedPoints"}, f.UnusedPoints, "Every point belongs to a face.");
  w.Enable({"DeleteMarkers"}, f.Markers > 0, kNoMarkers);
  w.Enable({"ExportMarkers"}, f.Markers > 0 && w.Enabled("ExportNEF"), f.Markers > 0 ? kNoHull : kNoMarkers);
  // Both station exports of the lines need stations.
  w.Enable({"ExportArchimedes", "ExportSeaway", "ExportGHS", "ExportDXFMastership"}, f.Stations > 0, kNoStations);
  w.Enable({"ExportOffsets"}, grid + f.ControlCurves > 0, "The model has no intersections or curves.");
  w.Enable({"ExportCoordinates"}, grid > 0, kNoIntersections);
  const bool stations = f.Stations > 0 && f.ShowStations, buttocks = f.Buttocks > 0 && f.ShowButtocks;
  const bool waterlines = f.Waterlines > 0 && f.ShowWaterlines, diagonals = f.Diagonals > 0 && f.ShowDiagonals;
  const bool curves = f.ControlCurves > 0 && f.ShowControlCurves;
  w.Enable({"ExportDXF3DPolylines"}, stations || buttocks || waterlines || diagonals || curves, kNoShownLines);
  w.Enable({"ExportDXF2DPolylines"}, stations || buttocks || waterlines, kNoShownLines);
  w.Enable({"ExportIgesCurves"}, stations || buttocks || waterlines || diagonals, kNoShownLines);
  w.Enable({"ExportBackgroundImages"}, f.BackgroundImages > 0, "The model has no background images.");
  w.Enable({"ViewTanklist", "ViewTankArrangement", "TankCalibration"}, f.Tanks > 0, kNoTanks);
  w.Enable({"DamageStability", "ProbDamStab", "ProbOiloutflow"}, f.Tanks > 0 && f.ParticularsSet,
           f.Tanks > 0 ? kNoDimensions : kNoTanks);
  w.Enable({"WindmomentCalculate"}, f.WindSilhouettes > 0,
           "The model has no wind silhouettes: add one with Load cases > Windsilhouette...");
  w.Enable({"GrainParticulars"}, f.DryCargoWithTanks, "No dry-cargo weight group holds tanks.");
  w.Enable({"DraftReadings"}, f.ParticularsSet && f.EnabledDraftMarks > 1,
           f.ParticularsSet ? "Needs two draft marks in use (Project..., page Main dimensions)." : kNoDimensions);
  w.Enable({"CheckForUpdates"}, f.Online);
  w.Enable({"Undo"}, f.UndoCount > 0 && f.UndoPosition >= 1, "Nothing to undo.");
  w.Enable({"Redo"}, f.UndoCount > 0 && f.UndoPosition < f.UndoCount, "Nothing to redo.");
  w.Enable({"ClearUndo"}, f.UndoCount > 0, "The undo list is empty.");
}

}  // namespace

TNavoMenuState ComputeMenuState(const TNavoMenuFacts& Facts, const std::string& UndoWord) {
  TNavoMenuState state;
  // Every action without a rule of its own is always enabled.
  for (const TNavoActionInfo& action : MainActions()) state.Actions[std::string(action.Name)] = {true, false, {}};
  TStateWriter writer(state);
  ApplyDisplayRules(Facts, writer);
  ApplyHullViewRules(Facts, writer);
  ApplyModelRules(Facts, writer);
  const bool previousStep = Facts.UndoPosition - 1 >= 0 && Facts.UndoPosition - 1 < Facts.UndoCount;
  state.UndoCaption = previousStep ? UndoWord + " " + Facts.UndoText : UndoWord;
  state.UndoHistoryEnabled = Facts.UndoCount > 0;
  state.PrecisionIndex = Facts.Precision;
  return state;
}

}  // namespace navo

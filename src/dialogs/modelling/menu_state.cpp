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

class TStateWriter {
 public:
  explicit TStateWriter(TNavoMenuState& State) : FState(State) {}
  void Enable(std::initializer_list<const char*> Names, bool Value) {
    for (const char* name : Names) FState.Actions[name].Enabled = Value;
  }
  void Toggle(const char* Name, bool Enabled, bool Checked) {
    FState.Actions[Name] = {Enabled, Checked};
  }
  bool Enabled(const char* Name) const { return FState.Actions.at(Name).Enabled; }

 private:
  TNavoMenuState& FState;
};

void ApplyDisplayRules(const TNavoMenuFacts& f, TStateWriter& w) {
  const int32_t grid = f.Stations + f.Buttocks + f.Waterlines + f.Diagonals;
  w.Toggle("ShowControlNet", f.ControlPoints > 0, f.ShowControlNet);
  w.Toggle("ShowLeakPoints", w.Enabled("ShowControlNet") && f.ShowControlNet, f.ShowLeakPoints);
  w.Toggle("ShowInteriorEdges", f.ControlFaces > 0, f.ShowInteriorEdges);
  w.Toggle("BothSides", f.ControlFaces > 0, f.BothSides);
  w.Toggle("ShowControlCurves", f.ControlCurves > 0, f.ShowControlCurves);
  w.Toggle("ShowGrid", grid > 0, f.ShowGrid);
  w.Toggle("ShowStations", f.Stations > 0, f.ShowStations);
  w.Toggle("ShowButtocks", f.Buttocks > 0, f.ShowButtocks);
  w.Toggle("ShowWaterlines", f.Waterlines > 0, f.ShowWaterlines);
  w.Toggle("ShowDiagonals", f.Diagonals > 0, f.ShowDiagonals);
  w.Toggle("ShowHydrostatics", f.ControlFaces >= 3 && f.ParticularsSet, f.ShowHydrostatics);
  w.Toggle("ShowCriticalPoints", f.CriticalPoints > 0, f.ShowCriticalPoints);
  w.Toggle("ShowFlowlines", f.FlowLines > 0, f.ShowFlowlines);
  w.Toggle("ShowNormals", f.SelectedFaces > 0, f.ShowNormals);
  w.Toggle("Showcurvature", grid + f.ControlCurves > 0, f.ShowCurvature);
  w.Toggle("ShowMarkers", f.Markers > 0, f.ShowMarkers);
  w.Toggle("ShowMarkerPoints", f.Markers > 0 && f.ShowMarkers, f.ShowMarkerPoints);
  w.Toggle("ShowTanks", f.Tanks > 0, f.ShowTanks);
  const bool tanksShown = w.Enabled("ShowTanks") && f.ShowTanks;
  w.Toggle("ShowSoundingPipes", tanksShown, f.ShowSoundingPipes);
  w.Toggle("ShowTransparent", tanksShown, f.ShowTransparent);
  w.Toggle("ShowTankNames", tanksShown, f.ShowTankNames);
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
  for (int32_t i = 0; i < 4; ++i) w.Toggle(kViews[i], on, on && f.ViewType == i);
  for (const TShade& shade : kShades) w.Toggle(shade.Name, on, on && f.ViewportMode == shade.Mode);
  w.Toggle("ZoomExtents", on, false);
}

void ApplyModelRules(const TNavoMenuFacts& f, TStateWriter& w) {
  const int32_t grid = f.Stations + f.Buttocks + f.Waterlines + f.Diagonals;
  w.Enable({"IntersectionDialog", "CheckModel", "DesignHydrostatics", "HydrostaticsDialog", "ExportObj",
            "ExportDXFFaces", "MirrorFace", "HullformTransformation", "ExportIGES", "ExportNEF", "ExportSEF",
            "ExportPart", "ExportSTL", "CrossCurves", "InclinedHydrostatics", "ViewResistance", "MaxVCG",
            "ContainerArrangement", "EditCriticalPoints", "InterrogateSurface"},
           f.ControlFaces > 0);
  w.Enable({"EditTanks", "EditLoadingConditions", "WindSilhouettes"}, f.ControlFaces > 1);
  // Of the exports the form gates further, the external tank needs more than one face.
  w.Enable({"ExportTankMesh"}, f.ControlFaces > 1);
  w.Enable({"LayerAutoGroup"}, f.ControlFaces > 1 && f.ShowInteriorEdges);
  w.Enable({"SubdivideControlNet"}, f.ControlFaces > 0 && f.ShowControlNet);
  w.Enable({"ShowLinesplan", "ExportMichlet"}, f.ControlFaces > 0 && f.ParticularsSet);
  w.Enable({"MoveModel", "RotateModel", "ScaleModel", "InsertPlane", "PutAtBaseline", "FileInfo"}, f.ControlPoints > 0);
  w.Enable({"FairPoints"}, f.ControlPoints > 3);
  w.Enable({"FileSaveas"}, f.ControlPoints > 0 || f.FileChanged || f.FilenameSet);
  w.Enable({"FileSave"}, w.Enabled("FileSaveas") && f.FilenameSet);
  w.Enable({"CloseFile"}, f.ControlPoints > 0 || f.ChildWindows > 0);
  w.Enable({"RestoreBackup"}, f.BackupAvailable);
  w.Enable({"TileWindow", "CascadeWindow", "ImportPart", "KeelRudderWizard", "AddCylinder", "AddBox"},
           f.ChildWindows > 0);
  w.Enable({"AddPoint"}, f.ChildWindows > 0 && f.ShowControlNet);
  w.Enable({"PointFromMarkers"}, f.SelectedMarkers > 0 && f.ShowControlNet && f.ChildWindows > 0);
  w.Enable({"Delete", "DeselectAll"}, f.SelectedItems > 0);
  w.Enable({"PointCollapse"}, f.SelectedPoints > 0);
  w.Enable({"NewEdge", "CopyValues"}, f.SelectedPoints > 1);
  w.Enable({"NewFace", "PointAlign"}, f.SelectedPoints > 2);
  w.Enable({"PointsLock"}, f.SelectedPoints > 0 && f.SelectedLockedPoints < f.SelectedPoints);
  w.Enable({"PointsUnlock"}, f.SelectedLockedPoints > 0);
  w.Enable({"PointsUnlockAll"}, f.LockedPoints > 0);
  w.Enable({"EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "EdgeCrease", "NewCurve"},
           f.SelectedEdges > 0);
  w.Enable({"ExtractCriticalPoints"}, f.SelectedEdges + f.SelectedPoints > 0);
  w.Enable({"InvertFace"}, f.SelectedFaces > 0);
  w.Enable({"CurveFair", "ConvertToMarker"}, f.SelectedCurves > 0);
  w.Enable({"DeleteEmptyLayers"}, f.SomeLayerEmpty);
  w.Enable({"LayerIntersection"}, f.SeveralLayersWithFaces);
  w.Enable({"DevelopLayers"}, f.DevelopableLayerWithFaces);
  w.Enable({"RemoveUnusedPoints"}, f.UnusedPoints);
  w.Enable({"DeleteMarkers"}, f.Markers > 0);
  w.Enable({"ExportMarkers"}, f.Markers > 0 && w.Enabled("ExportNEF"));
  // Both station exports of the lines need stations.
  w.Enable({"ExportArchimedes", "ExportSeaway", "ExportGHS", "ExportDXFMastership"}, f.Stations > 0);
  w.Enable({"ExportOffsets"}, grid + f.ControlCurves > 0);
  w.Enable({"ExportCoordinates"}, grid > 0);
  const bool stations = f.Stations > 0 && f.ShowStations, buttocks = f.Buttocks > 0 && f.ShowButtocks;
  const bool waterlines = f.Waterlines > 0 && f.ShowWaterlines, diagonals = f.Diagonals > 0 && f.ShowDiagonals;
  const bool curves = f.ControlCurves > 0 && f.ShowControlCurves;
  w.Enable({"ExportDXF3DPolylines"}, stations || buttocks || waterlines || diagonals || curves);
  w.Enable({"ExportDXF2DPolylines"}, stations || buttocks || waterlines);
  w.Enable({"ExportIgesCurves"}, stations || buttocks || waterlines || diagonals);
  w.Enable({"ExportBackgroundImages"}, f.BackgroundImages > 0);
  w.Enable({"ViewTanklist", "ViewTankArrangement", "TankCalibration"}, f.Tanks > 0);
  w.Enable({"DamageStability", "ProbDamStab", "ProbOiloutflow"}, f.Tanks > 0 && f.ParticularsSet);
  w.Enable({"WindmomentCalculate"}, f.WindSilhouettes > 0);
  w.Enable({"GrainParticulars"}, f.DryCargoWithTanks);
  w.Enable({"DraftReadings"}, f.ParticularsSet && f.EnabledDraftMarks > 1);
  w.Enable({"CheckForUpdates"}, f.Online);
  w.Enable({"Undo"}, f.UndoCount > 0 && f.UndoPosition >= 1);
  w.Enable({"Redo"}, f.UndoCount > 0 && f.UndoPosition < f.UndoCount);
  w.Enable({"ClearUndo"}, f.UndoCount > 0);
}

}  // namespace

TNavoMenuState ComputeMenuState(const TNavoMenuFacts& Facts, const std::string& UndoWord) {
  TNavoMenuState state;
  // Every action without a rule of its own is always enabled.
  for (const TNavoActionInfo& action : MainActions()) state.Actions[std::string(action.Name)] = {true, false};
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

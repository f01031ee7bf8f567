#include "dialogs/modelling/menu_state.h"

#include <initializer_list>

#include "dialogs/modelling/main_actions.h"
#include "foundation/user_strings.h"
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
constexpr int32_t kNoHull = 2000;
constexpr int32_t kNoPoints = 2001;
constexpr int32_t kNoDimensions = 2002;
constexpr int32_t kNoHullOrDimensions = 2003;
constexpr int32_t kNoWindow = 2004;
constexpr int32_t kNoTanks = 2005;
constexpr int32_t kNoStations = 2006;
constexpr int32_t kNoMarkers = 2007;
constexpr int32_t kNoIntersections = 2008;
constexpr int32_t kNoShownLines = 2009;
constexpr int32_t kSelectFace = 2010;

class TStateWriter {
 public:
  explicit TStateWriter(TNavoMenuState& State) : FState(State) {}
  // Why: the user string saying what the user lacks while Value is false; 0 for a rule
  // that cannot be said in a sentence.
  void Enable(std::initializer_list<const char*> Names, bool Value, int32_t Why = 0) {
    for (const char* name : Names) {
      TNavoActionState& state = FState.Actions[name];
      state.Enabled = Value;
      state.Why = Reason(Value, Why);
    }
  }
  void Toggle(const char* Name, bool Enabled, bool Checked, int32_t Why = 0) {
    FState.Actions[Name] = {Enabled, Checked, Reason(Enabled, Why)};
  }
  bool Enabled(const char* Name) const { return FState.Actions.at(Name).Enabled; }

 private:
  static std::string Reason(bool Enabled, int32_t Why) {
    return Enabled || Why == 0 ? std::string() : GetUserString(Why);
  }
  TNavoMenuState& FState;
};

void ApplyDisplayRules(const TNavoMenuFacts& f, TStateWriter& w) {
  const int32_t grid = f.Stations + f.Buttocks + f.Waterlines + f.Diagonals;
  w.Toggle("ShowControlNet", f.ControlPoints > 0, f.ShowControlNet, kNoPoints);
  w.Toggle("ShowLeakPoints", w.Enabled("ShowControlNet") && f.ShowControlNet, f.ShowLeakPoints, 2011);
  w.Toggle("ShowInteriorEdges", f.ControlFaces > 0, f.ShowInteriorEdges, kNoHull);
  w.Toggle("BothSides", f.ControlFaces > 0, f.BothSides, kNoHull);
  w.Toggle("ShowControlCurves", f.ControlCurves > 0, f.ShowControlCurves, 2012);
  w.Toggle("ShowGrid", grid > 0, f.ShowGrid, kNoIntersections);
  w.Toggle("ShowStations", f.Stations > 0, f.ShowStations, kNoStations);
  w.Toggle("ShowButtocks", f.Buttocks > 0, f.ShowButtocks, 2013);
  w.Toggle("ShowWaterlines", f.Waterlines > 0, f.ShowWaterlines, 2014);
  w.Toggle("ShowDiagonals", f.Diagonals > 0, f.ShowDiagonals, 2015);
  w.Toggle("ShowHydrostatics", f.ControlFaces >= 3 && f.ParticularsSet, f.ShowHydrostatics, kNoHullOrDimensions);
  w.Toggle("ShowCriticalPoints", f.CriticalPoints > 0, f.ShowCriticalPoints, 2016);
  w.Toggle("ShowFlowlines", f.FlowLines > 0, f.ShowFlowlines, 2017);
  w.Toggle("ShowNormals", f.SelectedFaces > 0, f.ShowNormals, kSelectFace);
  w.Toggle("Showcurvature", grid + f.ControlCurves > 0, f.ShowCurvature, 2018);
  w.Toggle("ShowMarkers", f.Markers > 0, f.ShowMarkers, kNoMarkers);
  w.Toggle("ShowMarkerPoints", f.Markers > 0 && f.ShowMarkers, f.ShowMarkerPoints, f.Markers > 0 ? 2019 : kNoMarkers);
  w.Toggle("ShowTanks", f.Tanks > 0, f.ShowTanks, kNoTanks);
  const bool tanksShown = w.Enabled("ShowTanks") && f.ShowTanks;
  const int32_t hidden = f.Tanks > 0 ? 2020 : kNoTanks;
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
  w.Enable({"LayerAutoGroup"}, f.ControlFaces > 1 && f.ShowInteriorEdges, f.ControlFaces > 1 ? 2021 : kNoHull);
  w.Enable({"SubdivideControlNet"}, f.ControlFaces > 0 && f.ShowControlNet, f.ControlFaces > 0 ? 2011 : kNoHull);
  w.Enable({"ShowLinesplan", "ExportMichlet"}, f.ControlFaces > 0 && f.ParticularsSet, kNoHullOrDimensions);
  w.Enable({"MoveModel", "RotateModel", "ScaleModel", "InsertPlane", "PutAtBaseline", "FileInfo"}, f.ControlPoints > 0,
           kNoPoints);
  w.Enable({"FairPoints"}, f.ControlPoints > 3, 2022);
  w.Enable({"FileSaveas"}, f.ControlPoints > 0 || f.FileChanged || f.FilenameSet, 2023);
  w.Enable({"FileSave"}, w.Enabled("FileSaveas") && f.FilenameSet, w.Enabled("FileSaveas") ? 2024 : 2023);
  w.Enable({"CloseFile"}, f.ControlPoints > 0 || f.ChildWindows > 0, 2025);
  w.Enable({"RestoreBackup"}, f.BackupAvailable, 2026);
  w.Enable({"TileWindow", "CascadeWindow", "ImportPart", "AddCylinder", "AddBox"}, f.ChildWindows > 0, kNoWindow);
  w.Enable({"KeelRudderWizard"}, f.ChildWindows > 0);
  w.Enable({"AddPoint"}, f.ChildWindows > 0 && f.ShowControlNet, f.ChildWindows > 0 ? 2011 : kNoWindow);
  w.Enable({"PointFromMarkers"}, f.SelectedMarkers > 0 && f.ShowControlNet && f.ChildWindows > 0,
           f.SelectedMarkers > 0 ? 2011 : 2027);
  w.Enable({"Delete", "DeselectAll"}, f.SelectedItems > 0, 2028);
  w.Enable({"PointCollapse"}, f.SelectedPoints > 0, 2029);
  w.Enable({"NewEdge", "CopyValues"}, f.SelectedPoints > 1, 2030);
  w.Enable({"NewFace", "PointAlign"}, f.SelectedPoints > 2, 2031);
  w.Enable({"PointsLock"}, f.SelectedPoints > 0 && f.SelectedLockedPoints < f.SelectedPoints, 2032);
  w.Enable({"PointsUnlock"}, f.SelectedLockedPoints > 0, 2033);
  w.Enable({"PointsUnlockAll"}, f.LockedPoints > 0, 2034);
  w.Enable({"EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "EdgeCrease", "NewCurve"}, f.SelectedEdges > 0,
           2035);
  w.Enable({"ExtractCriticalPoints"}, f.SelectedEdges + f.SelectedPoints > 0, 2036);
  w.Enable({"InvertFace"}, f.SelectedFaces > 0, kSelectFace);
  w.Enable({"CurveFair", "ConvertToMarker"}, f.SelectedCurves > 0, 2037);
  w.Enable({"DeleteEmptyLayers"}, f.SomeLayerEmpty, 2038);
  w.Enable({"LayerIntersection"}, f.SeveralLayersWithFaces, 2039);
  w.Enable({"DevelopLayers"}, f.DevelopableLayerWithFaces, 2040);
  w.Enable({"RemoveUnusedPoints"}, f.UnusedPoints, 2041);
  w.Enable({"DeleteMarkers"}, f.Markers > 0, kNoMarkers);
  w.Enable({"ExportMarkers"}, f.Markers > 0 && w.Enabled("ExportNEF"), f.Markers > 0 ? kNoHull : kNoMarkers);
  // Both station exports of the lines need stations.
  w.Enable({"ExportArchimedes", "ExportSeaway", "ExportGHS", "ExportDXFMastership"}, f.Stations > 0, kNoStations);
  w.Enable({"ExportOffsets"}, grid + f.ControlCurves > 0, 2018);
  w.Enable({"ExportCoordinates"}, grid > 0, kNoIntersections);
  const bool stations = f.Stations > 0 && f.ShowStations, buttocks = f.Buttocks > 0 && f.ShowButtocks;
  const bool waterlines = f.Waterlines > 0 && f.ShowWaterlines, diagonals = f.Diagonals > 0 && f.ShowDiagonals;
  const bool curves = f.ControlCurves > 0 && f.ShowControlCurves;
  w.Enable({"ExportDXF3DPolylines"}, stations || buttocks || waterlines || diagonals || curves, kNoShownLines);
  w.Enable({"ExportDXF2DPolylines"}, stations || buttocks || waterlines, kNoShownLines);
  w.Enable({"ExportIgesCurves"}, stations || buttocks || waterlines || diagonals, kNoShownLines);
  w.Enable({"ExportBackgroundImages"}, f.BackgroundImages > 0, 2042);
  w.Enable({"ViewTanklist", "ViewTankArrangement", "TankCalibration"}, f.Tanks > 0, kNoTanks);
  w.Enable({"DamageStability", "ProbDamStab", "ProbOiloutflow"}, f.Tanks > 0 && f.ParticularsSet,
           f.Tanks > 0 ? kNoDimensions : kNoTanks);
  w.Enable({"WindmomentCalculate"}, f.WindSilhouettes > 0, 2043);
  w.Enable({"GrainParticulars"}, f.DryCargoWithTanks, 2044);
  w.Enable({"DraftReadings"}, f.ParticularsSet && f.EnabledDraftMarks > 1, f.ParticularsSet ? 2045 : kNoDimensions);
  w.Enable({"CheckForUpdates"}, f.Online);
  w.Enable({"Undo"}, f.UndoCount > 0 && f.UndoPosition >= 1, 2046);
  w.Enable({"Redo"}, f.UndoCount > 0 && f.UndoPosition < f.UndoCount, 2047);
  w.Enable({"ClearUndo"}, f.UndoCount > 0, 2048);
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

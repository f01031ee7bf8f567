// The state of the main window's actions as the model and the active hull window
// decide it: the facts are gathered in one place, the rules turn them into enabled and
// ticked states in one pass, and the window only applies the result.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace navo {

class TNavoShip;

struct TNavoMenuFacts {
  // The surface and the selection.
  int32_t ControlPoints = 0, ControlEdges = 0, ControlFaces = 0, ControlCurves = 0;
  int32_t SelectedItems = 0, SelectedPoints = 0, SelectedEdges = 0, SelectedFaces = 0, SelectedCurves = 0;
  int32_t SelectedMarkers = 0, LockedPoints = 0, SelectedLockedPoints = 0;
  // The model's other parts.
  int32_t Stations = 0, Buttocks = 0, Waterlines = 0, Diagonals = 0, Markers = 0, FlowLines = 0;
  int32_t CriticalPoints = 0, BackgroundImages = 0, WindSilhouettes = 0, Tanks = 0;
  int32_t EnabledDraftMarks = 0;
  bool SomeLayerEmpty = false, SeveralLayersWithFaces = false, DevelopableLayerWithFaces = false;
  bool UnusedPoints = false, DryCargoWithTanks = false;
  // What is shown.
  bool ShowControlNet = false, ShowLeakPoints = false, ShowInteriorEdges = false, BothSides = false;
  bool ShowControlCurves = false, ShowGrid = false, ShowStations = false, ShowButtocks = false;
  bool ShowWaterlines = false, ShowDiagonals = false, ShowHydrostatics = false, ShowCriticalPoints = false;
  bool ShowFlowlines = false, ShowNormals = false, ShowCurvature = false, ShowMarkers = false;
  bool ShowMarkerPoints = false, ShowTanks = false, ShowSoundingPipes = false, ShowTransparent = false;
  bool ShowTankNames = false;
  // The project and its file.
  bool ParticularsSet = false, FileChanged = false, FilenameSet = false, BackupAvailable = false;
  bool Online = false;
  // Undo.
  int32_t UndoCount = 0, UndoPosition = 0;
  std::string UndoText;  // of the step before the undo position; empty when there is none
  int32_t Precision = 0;
  // The frame.
  int32_t ChildWindows = 0;
  bool HullWindowActive = false;
  int32_t ViewType = 0, ViewportMode = 0;
};

// Everything the model tells; the frame's facts and BackupAvailable stay as they are.
void GatherModelFacts(TNavoShip& Ship, TNavoMenuFacts& Facts);

struct TNavoActionState {
  bool Enabled = false;
  bool Checked = false;
  // Why a disabled action is off, where its rule can be said in a sentence ("Select a
  // face first."); empty for an enabled one.
  std::string Why;
};

struct TNavoMenuState {
  std::map<std::string, TNavoActionState, std::less<>> Actions;  // all 162
  std::string UndoCaption;
  bool UndoHistoryEnabled = false;  // the "Undo history" submenu
  int32_t PrecisionIndex = 0;
};

// The rules of the main window's state, applied to Facts. UndoWord is the caption of
// Undo without a step ("Undo" in English).
TNavoMenuState ComputeMenuState(const TNavoMenuFacts& Facts, const std::string& UndoWord);

}  // namespace navo

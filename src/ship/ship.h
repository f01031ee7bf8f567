// The root object of one ship model: it creates, owns and releases every part of the
// model, reads and writes the whole model as one record, keeps undo snapshots of that
// record, and is the place every part reports its changes to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/jpeg_image.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/cfd_mesh.h"
#include "model/display.h"
#include "model/flow_line.h"
#include "model/form_storage.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "model/model_owner.h"
#include "model/model_types.h"
#include "model/model_viewport.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/ship_base.h"
#include "model/background_image_data.h"
#include "model/critical_point.h"
#include "model/model_reading.h"
#include "model/wind_silhouette.h"
#include "ship/framework.h"
#include "ship/loadicator_data.h"
#include "ship/ship_damage.h"
#include "ship/ship_resistance.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "ship/undo_object.h"
#include "model/weight_group.h"
#include "platform/input_types.h"
#include "ship/design_hydrostatics.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "ship/ship_oil_outflow.h"

namespace navo {

class TNavoShipEdit;
class TNavoTextOptimizer;

// What a hydrostatics calculation registered with the model must answer to.
class TNavoHydrostaticsLink {
 public:
  virtual ~TNavoHydrostaticsLink() = default;
  virtual void SetCalculated(bool Value) = 0;
  // The numbers the calculation keeps of the model (its draught: a length up from the
  // base line that a scale takes the size of), each saying what it is, for the
  // whole-model changes; after one the calculation is stale.
  virtual void TransferDraught(TNavoFieldTransfer& t) {}
};

struct TNavoFileInformationRecord {
  bool FileInfoAvailable = false;
  std::string ProgramVersion;
};

class TNavoShip : public TNavoModelOwner {
 public:
  TNavoShip();
  ~TNavoShip() override;
  TNavoShip(const TNavoShip&) = delete;
  TNavoShip& operator=(const TNavoShip&) = delete;

  // Resets the model to a new, empty one; undo steps, form positions and registered
  // viewports stay. Every road that puts another model in place (a file read, File >
  // New, an Undo or Redo, a window's Cancel, an import that replaces the hull) starts
  // here, so what the engines keep of the model goes with it (ForgetDerivedState).
  void Clear();

  // ---- The model file ----
  // Appends the model record at the model's file version. Preview is stored as the
  // file's preview when given. The model is marked unchanged once the record is complete.
  void SaveBinary(TNavoFileBuffer& Destination, const TJPEGImage* Preview = nullptr);
  // Replaces the model by the record in Source. A record that cannot be read is refused
  // with one notice, the refusal, naming what a part's reader refused when it said; the
  // model is then left exactly as it was (the record is tried in a model of its own
  // first). What the hull noted while it was read (a net repaired) is notified only for
  // an accepted record. Notices go to the edit object (TNavoShipEdit::Notify).
  bool LoadBinary(TNavoFileBuffer& Source);
  // Puts back a record this program wrote (an undo step, the snapshot a window took as it
  // opened): read as it was written, so the reader's value rules do not apply to it. True
  // when it read whole; otherwise the model is left exactly as it was, and the edit
  // object is told that the earlier state could not be restored (no file is involved).
  bool ReadSnapshot(TNavoFileBuffer& Source);
  // Reads the head of a model file (up to the project settings) into this scratch model
  // and its preview into Image; false when the file cannot be read or is no model file.
  bool LoadPreview(const std::string& Filename, TJPEGImage& Image);
  TNavoPrecisionType OptimalPrecision() const;
  // Reads the user's criteria file ("criteria.crt" in the preferences' criteria folder),
  // when there is one, into the library of the running program. A file that cannot be
  // read is named in a notice to the edit object and the library stays as it was. False
  // when it was not read (no file, no criteria in this program, or refused).
  bool LoadStabilityCriteria();
  // Writes the hull's control faces Faces (indexes) with their layers, points, edges and
  // the control curves that run along them as a compressed part file; the extension
  // becomes ".part" and its folder the export folder. False, after a message naming the
  // file, when it cannot be stored; false without one for no faces.
  bool SavePart(const std::vector<int32_t>& Faces, const std::string& FileName);
  // A picture of the main window for the file's preview; empty without a main window.
  TJPEGImage CreatePreviewImage() const override;

  // ---- Undo ----
  void ClearUndo();
  int64_t UndoMemory() const;
  int32_t UndoCount() const { return static_cast<int32_t>(FUndoObjects.size()); }
  TNavoUndoObject* GetUndoObject(int32_t Index) const;
  int32_t UndoPosition() const { return FUndoPosition; }
  int32_t PreviousUndoPosition() const { return FPreviousUndoPosition; }

  // ---- Window layouts ----
  void Form_Store(const TNavoFormPlacement& Form);
  bool Form_Restore(TNavoFormPlacement& Form) const;
  int32_t NumberOfFormPositions() const { return static_cast<int32_t>(FFormPositions.size()); }

  // ---- State ----
  bool FileChanged() const override { return FFileChanged; }
  void SetFileChanged(bool Value) override;
  TNavoFileVersion FileVersion() const override { return FFileVersion; }
  void SetFileVersion(TNavoFileVersion Value);
  TNavoPrecisionType Precision() const { return FPrecision; }
  void SetPrecision(TNavoPrecisionType Value);
  // Everything built from the hull (the hull itself, tanks, intersections, flow lines) is
  // built again when next used, as after a change of precision.
  void InvalidateHullBuild();
  bool GetBuild() const { return FSurface->Build(); }
  void SetBuild(bool Value);
  // Deletes a layer of the hull: the tanks, load cases and CFD meshes let go of it first,
  // then the hull is rebuilt.
  // False when the layer is not one of the hull's.
  bool DeleteLayer(TNavoSubdivisionLayer& Layer);
  // Deletes every layer without faces, from the last to the first, while more than one
  // layer remains; the active layer stays active, or the last layer becomes active when
  // it went. The number deleted.
  int32_t DeleteEmptyLayers();
  TNavoEditMode EditMode() const { return FEditMode; }
  TNavoSubdivisionControlPoint* ActiveControlPoint() const { return FActiveControlPoint; }
  void SetActiveControlPoint(TNavoSubdivisionControlPoint* Value);
  std::string GetFilename();
  void SetFilename(const std::string& Value);
  bool FilenameSet() const { return FFilenameSet; }
  void SetFilenameSet(bool Value) { FFilenameSet = Value; }
  bool LoadicatorFile() const override { return FLoadicatorFile; }
  void SetLoadicatorFile(bool Value) { FLoadicatorFile = Value; }
  const std::string& LoadicatorIdentification() const { return FLoadicatorIdentification; }
  void SetLoadicatorIdentification(const std::string& Value) { FLoadicatorIdentification = Value; }
  const TNavoFileInformationRecord& FileInformation() const { return FFileInformationRecord; }
  bool StopAskingForFileVersion() const { return FStopAskingForFileVersion; }
  void SetStopAskingForFileVersion(bool Value) { FStopAskingForFileVersion = Value; }
  // Model states are numbered, so that a step put back by Undo knows whether it is the
  // state that was last loaded or saved: the changed flag follows from the numbers.
  int64_t StateSerial() const { return FStateSerial; }
  // The model as it is now is the one in its file (loaded, saved, or a closed model).
  void MarkSaved() { FSavedStateSerial = FStateSerial; }
  // A new state begins (after a change, a load or a close).
  void NextState() { FStateSerial = ++FLastStateSerial; }

  // Report decimals from the project's main dimensions.
  int32_t AreaDecimals() const;
  int32_t WeightDecimals() const;
  int32_t FSMDecimals() const;
  int32_t MomentInertiaDecimals() const;

  // ---- Parts ----
  TNavoPreferences& Preferences() const override { return *FPreferences; }
  TNavoProjectSettings& ProjectSettings() const override { return *FProjectSettings; }
  TNavoDisplay& Display() const override { return *FVisibility; }
  TNavoSubdivisionSurface& Surface() const override { return *FSurface; }
  // The edit-command object; the command library's full one once it is installed.
  TNavoShipEdit& Edit() const { return *FEdit; }
  // Puts Edit in place of the current edit-command object (which is released) and
  // returns it; the recent-file list moves over, and the notices the previous one kept
  // are handed to Edit.
  TNavoShipEdit& SetEdit(std::unique_ptr<TNavoShipEdit> Edit);
  TNavoTankList& TankList() const { return *FTankList; }
  TNavoLoadCaseList& LoadCases() const { return *FLoadCases; }
  // What the load cases are given of the model.
  TNavoShipLoading& Loading() const { return *FLoading; }
  TNavoResistanceModule& ResistanceComponent() const { return *FResistanceModule; }
  TNavoShipProbDamageStability& ProbabilisticDamageStability() const { return *FProbDamageStability; }
  TNavoDamageStability& DamageStability() const { return *FDamageStability; }
  TNavoProbOilOutflow& ProbabilisticOilOutFlow() const { return *FProbOilOutflow; }
  // What the oil outflow sees of the ship; a run's command lends it its progress window.
  TNavoShipOilOutflowHost& OilOutflowHost() const { return *FOilOutflowHost; }
  TNavoLoadicatorData& LoadicatorData() const { return *FLoadicatorData; }
  TNavoShipFramework& Framework() const { return *FFramework; }

  TNavoOwnedList<TNavoIntersection>& Stations() override { return FStations; }
  TNavoOwnedList<TNavoIntersection>& Buttocks() override { return FButtocks; }
  TNavoOwnedList<TNavoIntersection>& Waterlines() override { return FWaterlines; }
  TNavoOwnedList<TNavoIntersection>& Diagonals() override { return FDiagonals; }
  TNavoOwnedList<TNavoMarker>& Markers() override { return FMarkers; }
  TNavoOwnedList<TNavoBackgroundImageData>& BackgroundImages() { return FBackgroundImages; }
  TNavoOwnedList<TNavoFlowline>& FlowLines() override { return FFlowLines; }
  TNavoOwnedList<TNavoCriticalPoint>& CriticalPoints() { return FCriticalPoints; }
  TNavoOwnedList<TNavoWindSilhouette>& WindSilhouettes() { return FWindSilhouettes; }
  TNavoOwnedList<TNavoWeightGroup>& WeightGroups() override { return FWeightGroups; }
  TNavoOwnedList<TNavoCFDMesh>& CFDMeshes() { return FCFDMeshes; }
  TNavoSelectionList& SelectedFlowlines() override { return FSelectedFlowlines; }
  TNavoSelectionList& SelectedMarkers() override { return FSelectedMarkers; }
  TNavoSelectionList& SelectedCriticalPoints() override { return FSelectedCriticalPoints; }
  TNavoSelectionList& SelectedTanks() { return FSelectedTanks; }

  // New objects of the model's kinds, owned by their list and returned.
  // A new cut of the kind Type at Plane in the list of its kind; nil for a free plane.
  TNavoIntersection* AddIntersection(TNavoIntersectionType Type, const T3DPlane& Plane);
  TNavoMarker* NewMarker();
  TNavoCriticalPoint* AddCriticalPoint();
  TNavoWeightGroup* AddWeightGroup();
  // A new empty wind silhouette at the end of the model's list.
  TNavoWindSilhouette* AddWindSilhouette();
  TNavoCFDMesh* AddCFDMesh();
  // An empty flow line, traced when first used.
  TNavoFlowline* AddFlowLine();
  // The flow line from a point picked in View (the two model coordinates of the view
  // plane, as ProjectBackTo2D gives them), traced at once. Nil, with nothing added and
  // the file unchanged, when the line does not run on the hull below the draft (fewer
  // than two points).
  TNavoFlowline* AddFlowLine(const T2DCoordinate& Point, TNavoViewType View);

  int32_t NumberofStations() const { return FStations.Count(); }
  int32_t NumberofButtocks() const { return FButtocks.Count(); }
  int32_t NumberofWaterlines() const { return FWaterlines.Count(); }
  int32_t NumberofDiagonals() const { return FDiagonals.Count(); }
  int32_t NumberofMarkers() const override { return FMarkers.Count(); }
  int32_t NumberofBackgroundImages() const { return FBackgroundImages.Count(); }
  int32_t NumberOfFlowLines() const override { return FFlowLines.Count(); }
  int32_t NumberOfCriticalPoints() const override { return FCriticalPoints.Count(); }
  int32_t NumberOfWindSilhouettes() const { return FWindSilhouettes.Count(); }
  int32_t NumberOfWeightGroups() const { return FWeightGroups.Count(); }
  int32_t NumberOfCFDMeshes() const { return FCFDMeshes.Count(); }
  int32_t NumberOfLayers() const { return FSurface->NumberOfLayers(); }
  int32_t NumberOfControlCurves() const { return FSurface->NumberOfControlCurves(); }
  int32_t NumberOfSelectedMarkers() const { return FSelectedMarkers.Count(); }
  int32_t NumberOfselectedFlowlines() const { return FSelectedFlowlines.Count(); }
  int32_t NumberOfselectedCriticalPoints() const { return FSelectedCriticalPoints.Count(); }
  int32_t NumberOfSelectedTanks() const { return FSelectedTanks.Count(); }
  int32_t NumberOfselectedItems() const;

  // Range-tested getters raise TNavoModelError with the model's texts.
  TNavoIntersection* GetStation(int32_t Index) const;
  TNavoIntersection* GetButtock(int32_t Index) const;
  TNavoIntersection* GetWaterline(int32_t Index) const;
  TNavoIntersection* GetDiagonal(int32_t Index) const;
  TNavoMarker* GetMarker(int32_t Index) const;
  TNavoWindSilhouette* GetWindSilhouette(int32_t Index) const;
  TNavoModelViewport* GetViewport(int32_t Index) const override;
  // Null outside the range.
  TNavoCriticalPoint* GetCriticalPoint(int32_t Index) const override { return FCriticalPoints[Index]; }
  TNavoFlowline* GetFlowline(int32_t Index) const { return FFlowLines[Index]; }
  TNavoWeightGroup* GetWeightGroup(int32_t Index) const { return FWeightGroups[Index]; }
  TNavoCFDMesh* GetCFDMesh(int32_t Index) const { return FCFDMeshes[Index]; }
  TNavoBackgroundImageData* GetBackgroundImage(int32_t Index) const { return FBackgroundImages[Index]; }

  // ---- Hull from chines and station splines (ship_chines.cpp) ----
  // Builds a hard-chine hull from Chines, ordered across the hull, the first the one
  // closed towards the centre plane: Np control points per chine (a B-spline through Np
  // equally spaced samples), one developable strake layer between neighbouring chines,
  // a "Close hull" layer to the centre plane, creases and a control curve along every
  // chine, a marker per chine. Chines that cannot make a hull (none, Np below 2, one
  // with fewer than 2 distinct points or not finite, neighbours that coincide, meet
  // between their ends or cross) are refused with a TNavoModelError before anything
  // changes. Once building has begun the project dimensions, precision and redraw
  // always follow, also when it fails.
  void ImportChines(int32_t Np, std::vector<std::unique_ptr<TNavoSpline>> Chines);
  // Appends one spline per chain of station pieces (built first when unbuilt), each
  // running upward, clamped to Y >= 0 with knuckles where it was clamped, and closed
  // to the centreline when asked.
  void CollectStationSplines(std::vector<std::unique_ptr<TNavoSpline>>& Splines, bool CloseToCentreline);

  // ---- Viewports ----
  void AddViewport(TNavoModelViewport* Viewport);
  void DeleteViewport(TNavoModelViewport* Viewport);
  int32_t NumberOfViewports() const override { return static_cast<int32_t>(FViewports.size()); }
  void Draw() override;
  void Redraw() override;
  void RebuildModel();

  // ---- Drawing (ship_drawing.cpp) ----
  // Paints the model into Viewport: the lines-plan grid or the intersection curves, the
  // markers, the surface (deformed by the project's wave), the hydrostatic labels and the
  // sectional-area curve, the critical points and the Gauss-curvature legend. A viewport
  // without a drawing surface gets nothing.
  void DrawToViewport(TNavoModelViewport& Viewport);
  void DrawToViewport(TNavoViewportInterface& Viewport, TColor BackgroundColor);
  // The crease edges of the layers used in hydrostatics or shown in load cases, in the
  // preferred edge colour; a symmetric layer's mirrored too when Mirror is set.
  void DrawEdges(TNavoViewportInterface& Viewport, bool Mirror);
  // The symbols of the hydrostatic labels shown (displacement, KM, LCF, lateral area)
  // drawn into Viewport, and their texts in Labels, placed clear of one another there
  // and not yet drawn.
  void PlaceHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels);
  // Pushes the display settings and the preferences' colours into the surface.
  void ApplySurfaceSettings();
  // The box of what is shown: the surface (with its mirror when both sides are shown) or
  // the control points, widened by the shown critical points, markers and intersections;
  // (-1, -1, -1)-(1, 1, 1) for an empty model.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  void HullExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The union of the boxes of the layers used in hydrostatics; the hull's without one.
  void HydrostaticsExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The box of the hydrostatic hull on the submerged side of Wlplane; (0, 0, 0)-(1, 1, 1)
  // when nothing is submerged.
  void SubmergedHullExtents(const T3DPlane& Wlplane, T3DCoordinate& Min, T3DCoordinate& Max);
  // ---- Viewport interaction (ship_interaction.cpp) ----
  // Picks within 3 pixels (points, then edges, faces while interior edges are shown,
  // curves; then flow lines, markers, critical points), keeps the selection, makes a
  // picked point active and arms its drag. ItemSelected tells whether anything was hit.
  void MouseDown(TNavoModelViewport& Viewport, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                 bool& ItemSelected);
  // Drags the armed active point in the view plane: one undo step once it has moved 3
  // pixels, none for a smaller move; a locked point warns once and stays.
  void MouseMove(TNavoModelViewport& Viewport, TShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(TNavoModelViewport& Viewport, TShiftState Shift, int32_t X, int32_t Y);
  // Arrow keys nudge the active point by the cursor increment (one undo step each; the
  // releases a held key repeats, AutoRepeat, and the final one form one step); plus and
  // minus keys scale the increment by 1.1.
  void KeyUp(TNavoModelViewport& Viewport, uint16_t Key, TShiftState Shift, bool AutoRepeat = false);
  // The answer to a selection band dragged from SelectStart to SelectEnd (pixels): the
  // visible items inside it join the selection (points and edges with the control net
  // shown, faces with interior edges, flow lines, markers; never curves). A band dragged
  // leftwards also takes edges, faces, flow lines and markers only partly inside. The
  // body plan tests each item on the side of the main frame it is drawn on. Nothing is
  // deselected; the viewports repaint when something was selected.
  void SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd);
  bool CurrentlyMoving() const { return FCurrentlyMoving; }
  // Moves Point to P as typed into the control-point form: one undo step, the point
  // becomes active, the model is changed and rebuilt on the next paint. A position that
  // is not finite or lies beyond the model space (said so), a locked point or none is
  // refused (false) and nothing changes.
  bool MoveControlPoint(TNavoSubdivisionControlPoint* Point, const T3DCoordinate& P);
  bool PointHasBeenMoved() const { return FPointHasBeenMoved; }

  // The engine that answers the design hydrostatics; not owned (nil: none attached).
  TNavoDesignHydrostatics* DesignHydrostatics() const { return FDesignHydrostatics; }
  void SetDesignHydrostatics(TNavoDesignHydrostatics* Value) { FDesignHydrostatics = Value; }

  // ---- Notices from the parts ----
  void UpdateHydrostatics() override;
  void UpdateDamageStability() override;
  // The tanks' and the damage calculations' 2D arrangements lay out and cut anew when
  // next drawn; the cargo drawings are left alone (a tank's flag can change as they draw).
  void UpdateTankArrangements();
  void UpdateLoadCases() override;
  void InvalidateFlowlines() override;
  void FireChangeCursorIncrement(void* Sender) override { Fire(OnChangeCursorIncrement, Sender); }
  void FireUpdateRecentFileList() override { Fire(OnUpdateRecentFileList, this); }
  void ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) override;
  void ProjectDraftChanged(float Old, float New) override;
  void Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers) override;
  std::string ProjectUnitsRefusal(TNavoUnitType From, TNavoUnitType To) override;
  void Marker_Add(std::unique_ptr<TNavoMarker> Marker) override;
  std::vector<std::string>& RecentFiles() override;
  TNavoModelTank* Tank(int32_t Index) const override;
  int32_t IndexOfTank(const TNavoModelTank* Tank) const override;
  void InvalidateIntersections() override;
  void CheckWeightGroups();
  // Hands the parts' notices to the edit object, which shows or keeps them.
  void Notify(TNavoNotices& Notices) override;
  void FireSelectItem(TNavoShipBase* Item) override;
  void RegisterHydrostatics(TNavoHydrostaticsLink* Calculation);
  void UnregisterHydrostatics(TNavoHydrostaticsLink* Calculation);
  int32_t NumberOfHydrostaticCalculations() const { return static_cast<int32_t>(FHydrostaticCalculations.size()); }
  TNavoHydrostaticsLink* HydrostaticCalculation(int32_t Index) const { return FHydrostaticCalculations.at(Index); }

  // Plain-text head of calculation reports: title, project, main particulars, date, time.
  void CreateOutputHeader(const std::string& CalcHeader, std::vector<std::string>& Strings);
  // The notes that end HTML reports.
  void AddHTMLFooter(std::vector<std::string>& Dest) const;

  // Colours of new weight groups: each of red, green and blue from 30 .. 254.
  TColor RandomColor() override;
  void WeightGroupDeleting(TNavoWeightGroup* Group) override;
  void WeightGroupDeleted() override;
  void CriticalPointDeleting(TNavoCriticalPoint* Point) override;
  // Whole criteria sets, whether or not the program started the criteria library.
  std::unique_ptr<TNavoStoredCriterionSection> NewCriterionSection() override;
  void WeightGroupLeftLightShip(TNavoWeightGroup* Group) override;
  bool ForceWeightGroupDensities(TNavoWeightGroup* Group) override;
  // The source of those colours, a number below Range; the kernel's generator by default.
  std::function<int32_t(int32_t Range)> RandomSource;

  TNavoNotifyEvent OnFileChanged;
  TNavoNotifyEvent OnUpdateUndoData;
  TNavoNotifyEvent OnUpdateRecentFileList;
  TNavoNotifyEvent OnChangeCursorIncrement;
  TNavoNotifyEvent OnUpdateGeometryInfo;
  // The control-point form's hook: every setting of the active point (the same point
  // again included) is handed on, so the form shows, refreshes or hides itself.
  std::function<void(TNavoSubdivisionControlPoint* Point)> OnActiveControlPoint;

 private:
  friend class TNavoUndoObject;
  friend class TNavoShipEdit;
  friend class TNavoEdit;
  friend class TNavoUndoGroup;

  // A model to try a record in before it replaces this one: with default preferences,
  // since reading does not use them and the user's stay untouched.
  enum class TPreferencesSource { User, Defaults };
  explicit TNavoShip(TPreferencesSource Preferences);

  // The parts of the record; throw TNavoModelReadError for records that cannot be true.
  void WriteRecord(TNavoFileBuffer& Destination, const TJPEGImage* Preview);
  enum class ReadResult { Ok, NotAModelFile, LaterVersion, Damaged };
  ReadResult ReadRecord(TNavoFileBuffer& Source);
  // Replaces the model by the record in Source when it reads whole, tried first in a
  // model of its own; otherwise the model is left as it was and Reason receives what a
  // part's reader said of the record, when it said anything.
  ReadResult ReplaceByRecord(TNavoFileBuffer& Source, std::string& Reason);
  // The record's fields after its header and version, for saving and loading alike.
  void TransferRecord(class TNavoFieldTransfer& t, const TJPEGImage* Preview);
  // The loading-computer flag, then its block and identification when it is set.
  void TransferLoadicatorBlock(class TNavoFieldTransfer& t);
  void WriteCriticalPoints(TNavoFileBuffer& Destination) const;
  void ReadCriticalPoints(TNavoFileBuffer& Source);
  void ReadIntersections(TNavoFileBuffer& Source, TNavoOwnedList<TNavoIntersection>& List);
  // The whole model at the newest version without preview, for putting it back.
  void WriteSnapshot(TNavoFileBuffer& Destination);
  void FinishReading();
  // Lets go of everything an engine keeps of the model between calls (a hull taken from
  // the surface, settings, laid-out arrangements, calculated hydrostatics), so that the
  // next calculation takes it anew from the model now in place.
  void ForgetDerivedState();
  // What the parts noted while an accepted record was read (a net repaired, ...).
  void NotifyReadNotices();
  void RepaintViewports(bool WireFrameOnly);
  // Moves the active point to P, marks the model changed and unbuilt; a position that is
  // not finite changes nothing, nor one beyond the model space (said so).
  void MoveActivePoint(const T3DCoordinate& P);
  // True, with the refusal told, when P lies beyond the model space for Point.
  bool RefusedPlace(const TNavoSubdivisionControlPoint& Point, const T3DCoordinate& P);
  void DrawIntersectionFamilies(TNavoViewportInterface& Viewport, bool Stations, bool Buttocks, bool Waterlines,
                                bool Diagonals);
  // The grid's lines, their labels handed to Labels.
  void DrawGrid(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels);
  // The hydrostatic symbols (and the sectional areas), their labels handed to Labels.
  void DrawHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels);
  void AddHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels);
  void DrawSectionalAreas(TNavoViewportInterface& Viewport, const TNavoDesignHydrostaticsData& Data);
  // Why the hydrostatic labels asked for are missing, written in the window.
  void DrawHydrostaticsNotComputed(TNavoViewportInterface& Viewport);

  std::vector<TNavoModelViewport*> FViewports;
  TNavoPrecisionType FPrecision = fpLow;
  TNavoFileVersion FFileVersion = CurrentFileVersion;
  TNavoEditMode FEditMode = emSelectItems;
  std::unique_ptr<TNavoPreferences> FPreferences;
  TNavoSubdivisionControlPoint* FActiveControlPoint = nullptr;
  bool FFileChanged = false;
  bool FLoadicatorFile = false;
  std::string FLoadicatorIdentification;
  std::unique_ptr<TNavoTankList> FTankList;
  std::unique_ptr<TNavoShipLoading> FLoading;
  std::unique_ptr<TNavoLoadCaseList> FLoadCases;
  std::unique_ptr<TNavoSubdivisionSurface> FSurface;
  std::unique_ptr<TNavoResistanceModule> FResistanceModule;
  std::unique_ptr<TNavoShipProbDamageStability> FProbDamageStability;
  std::unique_ptr<TNavoDamageStability> FDamageStability;
  std::unique_ptr<TNavoShipOilOutflowHost> FOilOutflowHost;
  std::unique_ptr<TNavoProbOilOutflow> FProbOilOutflow;
  std::unique_ptr<TNavoLoadicatorData> FLoadicatorData;
  std::unique_ptr<TNavoShipFramework> FFramework;
  std::string FFilename;
  std::unique_ptr<TNavoShipEdit> FEdit;
  TNavoOwnedList<TNavoIntersection> FStations, FButtocks, FWaterlines, FDiagonals;
  TNavoOwnedList<TNavoMarker> FMarkers;
  TNavoOwnedList<TNavoBackgroundImageData> FBackgroundImages;
  TNavoOwnedList<TNavoFlowline> FFlowLines;
  TNavoSelectionList FSelectedFlowlines, FSelectedMarkers;
  TNavoOwnedList<TNavoCriticalPoint> FCriticalPoints;
  TNavoSelectionList FSelectedCriticalPoints, FSelectedTanks;
  TNavoOwnedList<TNavoWindSilhouette> FWindSilhouettes;
  std::vector<std::unique_ptr<TNavoFormStorage>> FFormPositions;
  TNavoOwnedList<TNavoWeightGroup> FWeightGroups;
  TNavoOwnedList<TNavoCFDMesh> FCFDMeshes;
  std::unique_ptr<TNavoDisplay> FVisibility;
  bool FFilenameSet = false;
  bool FStopAskingForFileVersion = false;
  std::unique_ptr<TNavoProjectSettings> FProjectSettings;
  std::vector<TNavoHydrostaticsLink*> FHydrostaticCalculations;
  std::vector<std::unique_ptr<TNavoUndoObject>> FUndoObjects;
  int32_t FUndoPosition = 0;
  int32_t FPreviousUndoPosition = -1;
  TNavoFileInformationRecord FFileInformationRecord;
  bool FDestroying = false;
  int64_t FStateSerial = 0;
  int64_t FSavedStateSerial = 0;
  int64_t FLastStateSerial = 0;
  TNavoDesignHydrostatics* FDesignHydrostatics = nullptr;
  bool FCurrentlyMoving = false;
  bool FPointHasBeenMoved = false;
  bool FKeyRepeating = false;
  bool FWritingSnapshot = false;
  TPoint FPrevCursorPosition;
};

}  // namespace navo

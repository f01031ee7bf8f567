// What the edit commands ask of the windows around them: the dialogs they open, the
// hull-window layouts stored after the model data, and the report viewer. The modeller
// implements it with its windows; without one, every dialog is cancelled and nothing is
// shown, so the commands run headless.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "damage/damage_stability.h"
#include "exchange/model_files/michlet_file.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "geometry/units.h"
#include "platform/bitmap.h"
#include "platform/value_types.h"

namespace navo {

class TBitmap;
class TNavo2DArrangement;
class TNavoLoadCase;
class TNavoMoveableObjectList;
class TNavoDevelopedPatch;
class TNavoShip;
class TNavoSubdivisionLayer;
class TNavoUndoObject;

// The values of the new-model dialog.
struct TNavoNewModelInput {
  int32_t NCols = 6;  // points in longitudinal direction
  int32_t NRows = 5;  // points in vertical direction
  float Length = 12.0f;
  float Breadth = 3.7f;
  float Draft = 0.5f;
  TNavoUnitType Units = fuMetric_M;
};

// The save dialog of "Save as": the caller fills the folder, the name and the versions
// (newest first) with the preselected one; the dialog returns the name as typed (with its
// folder) and the chosen version. It does not ask about overwriting: the command does,
// once the extension is applied.
struct TNavoSaveAsRequest {
  std::string InitialFolder;
  std::string FileName;
  std::vector<TNavoFileVersion> Versions;
  // "Version 4.38 |*.nbm|Version 4.30 |*.nbm|...", one entry per version.
  std::string Filter;
  int32_t VersionIndex = 0;  // in: preselected, out: chosen
};

// The extract-critical-points dialog's answers: the type of the new points, the offset
// added to each, and whether they exist on both sides.
struct TNavoExtractCriticalPointsInput {
  int32_t PointType = 0;  // a TNavoCriticalPointType
  T3DCoordinate Offset{};
  bool Symmetric = true;
};

// A report as the report viewer shows it.
struct TNavoReportRequest {
  std::vector<std::string> Lines;
  std::string Title;
  std::string HeaderMiddle;  // the project's header text
  std::string FooterLeft;    // the project's footer text
  std::string FooterMiddle;  // date, program, version and build
  std::vector<const TBitmap*> Images;  // the caller's
  TBitmap HeaderLogo;  // the preferences' report logo; empty for none
};

// ---- The geometry commands' value dialogs ----
// The add-box dialog's values.
struct TNavoBoxInput {
  T3DCoordinate StartPoint{0, 0, 0};
  T3DCoordinate EndPoint{1, 1, 1};
  bool NewLayer = false;
};
// The cylinder dialog's values.
struct TNavoCylinderInput {
  T3DCoordinate StartPoint{0, 0, 0};
  T3DCoordinate EndPoint{0, 1, 0};
  float StartRadius = 1.0f;
  float EndRadius = 1.0f;
  int32_t NumberOfPoints = 6;
  bool NewLayer = false;
  static constexpr int32_t kMinPoints = 4, kMaxPoints = 50;
};
// The extrude-deck dialog's values.
struct TNavoExtrudeDeckInput {
  int32_t NumberOfFaces = 1;
  float Percentage = 2.0f;
};
// What the layer picker selects live while it is open: control faces, control points,
// or nothing (the caller reads the ticks). Scoped: the views' selection state has an
// fsNone of its own.
enum class TNavoSelectMode : int32_t { fsFaces, fsPoints, fsNone };

// The values of the 2D DXF export dialog.
struct TNavoDXFExport2DInput {
  std::string ExportDirectory;
  float SegmentLength = 0.1f;  // raised to 0.00001
  int32_t Unit = 0;            // Meters, Centimeters, Millimeters, Feet, Inch
  bool IndividualFiles = false;
};

// ---- Tank, loading and analysis dialogs ----
// The dialogs that edit the model live: the command around them keeps the undo step.
enum class TNavoModelDialog : int32_t {
  TankEditor, ExternalTanks, TankArrangement, LoadCaseEditor, LoadCaseOrder, WeightGroups, WindSilhouettes,
  DraftReadings, DeadweightCheck, DamageStability, ProbabilisticDamage, OilOutflow, Inclined, MaxGrainHeeling,
  WaveAnimation, CrossCurves, MaxVCG, Upright,
  Envelopes  // the strength envelopes of the project settings
};
// The settings of the cross-curve, maximum-VCG and upright-hydrostatics dialogs, each
// using its part. HeelSide is the combo box's item index: -1 (no selection) for hhAuto.
struct TNavoAnalysisSettings {
  std::vector<float> Displacements, Angles, Trims;
  float MinimumDisplacement = 0, MaximumDisplacement = 0, DisplIncrement = 0;
  bool UseDisplIncrements = false, ExtendedReport = false, ShowPoints = false;
  int32_t HeelSide = -1;
  float StartDraft = 0, EndDraft = 0, DraftStep = 0, StartTrim = 0, EndTrim = 0, TrimStep = 0, Trim = 0;
  std::vector<bool> Silhouettes;  // the wind silhouettes' ticks, in model order
};
// The sounding-table dialog's values, preset from the project settings.
struct TNavoSoundingTableInput {
  float Interval = 0, TrimStart = 0, TrimEnd = 0, TrimStep = 0, HeelingStart = 0, HeelingEnd = 0, HeelingStep = 0;
  std::vector<std::string> Modes;  // the report-mode names in order
  int32_t Mode = 0;
};
// The wind-moment form's values and the ticks of the wind silhouettes, in model order.
struct TNavoWindMomentInput {
  float Pressure = 0, StartDraft = 0, EndDraft = 0, DraftStep = 0;
  std::vector<bool> Selected;
};

class TNavoEditDialogs {
 public:
  virtual ~TNavoEditDialogs() = default;

  // The new-model dialog, preset with Input; false on Cancel. Validation is the
  // command's (TNavoEdit::ValidateNewModel), so a dialog may re-ask on a bad entry.
  virtual bool NewModel(TNavoNewModelInput& Input) { return false; }
  // The open dialog for a model file; false on Cancel.
  virtual bool OpenModelFileName(const std::string& InitialFolder, const std::string& Filter,
                                 std::string& FileName) {
    return false;
  }
  virtual bool SaveModelFileName(TNavoSaveAsRequest& Request) { return false; }
  // The open dialog for a background picture; false on Cancel.
  virtual bool OpenImageFileName(const std::string& InitialFolder, const std::string& Filter,
                                 std::string& FileName) {
    return false;
  }
  // The weight-group selection dialog over Offered (positions in Ship's groups): the
  // ticked ones in the list's order; false on Cancel.
  virtual bool SelectWeightGroups(TNavoShip& Ship, const std::vector<int32_t>& Offered,
                                  std::vector<int32_t>& Ticked) {
    return false;
  }
  // The save dialog of an export (it asks before overwriting), starting in InitialFolder
  // with FileName proposed; false on Cancel.
  virtual bool SaveExportFileName(const std::string& InitialFolder, const std::string& Filter,
                                  std::string& FileName) {
    return false;
  }
  // The save dialog of an export whose filter entries stand for file forms: FilterIndex
  // (1-based) is proposed and, on OK, the entry chosen; false on Cancel.
  virtual bool SaveExportFileNameFiltered(const std::string& InitialFolder, const std::string& Filter,
                                          std::string& FileName, int32_t& FilterIndex) {
    return false;
  }
  // The open dialog of an import; false on Cancel.
  virtual bool OpenImportFileName(const std::string& InitialFolder, const std::string& Filter,
                                  std::string& FileName) {
    return false;
  }
  // The file-information dialog with its memo lines.
  virtual void ShowFileInformation(const std::vector<std::string>& Lines) {}
  // The report viewer, modal.
  virtual void ShowReport(const TNavoReportRequest& Report) {}
  // A modal progress window with Cancel for a damage-stability or oil-outflow run, under
  // Caption; null: none.
  virtual std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string& Caption) { return nullptr; }
  // The project settings dialog on a page (0 "General"), editing Ship live and writing its
  // values into Ship on OK; true on OK.
  virtual bool EditProjectSettings(TNavoShip& Ship, int32_t ActivePageIndex) { return false; }
  // The preferences dialog over Ship's preferences, writing them on OK; true on OK.
  virtual bool EditPreferences(TNavoShip& Ship) { return false; }
  // The undo-history dialog over Ship's list; true with the chosen step on OK.
  virtual bool ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) { return false; }
  // The copy-values and project-points dialogs: the three axis ticks, kept by the caller.
  virtual bool CopyPointValues(bool& X, bool& Y, bool& Z) { return false; }
  virtual bool ProjectPoints(bool& X, bool& Y, bool& Z) { return false; }
  // The insert-plane dialog, its ranges from Min and Max: a principal plane, and whether a
  // control curve follows the cut.
  virtual bool InsertPlane(const T3DCoordinate& Min, const T3DCoordinate& Max, T3DPlane& Plane, bool& AddCurve) {
    return false;
  }
  // The intersect-layers dialog over Layers: the layer that takes the new points, and the
  // one it is cut with (never the same).
  virtual bool IntersectLayers(const std::vector<TNavoSubdivisionLayer*>& Layers, TNavoSubdivisionLayer*& Layer1,
                               TNavoSubdivisionLayer*& Layer2) {
    return false;
  }
  // The 2D DXF export dialog, preset with Input; false on Cancel.
  virtual bool ExportDXF2D(TNavoDXFExport2DInput& Input) { return false; }
  // The IGES surface import settings: "Import interior points" and "Set crease edges".
  virtual bool IGESImportSettings(bool& ImportInteriorPoints, bool& SetCreaseEdges) { return false; }
  // The projection dialog of imported flat markers: 0 plan, 1 profile, 2 body plan view
  // (View preset to the first); false on Cancel.
  virtual bool ChooseProjection(int32_t& View) { return false; }

  // ---- The geometry commands' value dialogs; each false on Cancel ----
  // The extrusion dialog: a vector in Units.
  virtual bool ExtrudeVector(const std::string& Units, T3DCoordinate& Vector) { return false; }
  virtual bool ExtrudeDeck(TNavoExtrudeDeckInput& Input) { return false; }
  // The three-value dialog of rotating, scaling and moving, its caption and units given.
  virtual bool VectorValues(const std::string& Caption, const std::string& Units, T3DCoordinate& Values) {
    return false;
  }
  // The mirror dialog: a principal plane, and whether mirrored points join existing ones.
  virtual bool MirrorPlane(T3DPlane& Plane, bool& Connect) { return false; }
  virtual bool AddBox(const std::string& Units, TNavoBoxInput& Input) { return false; }
  virtual bool AddCylinder(const std::string& Units, TNavoCylinderInput& Input) { return false; }
  // The layer picker on Ship in Mode; on OK the faces (fsFaces) or points (fsPoints) of
  // the ticked layers. Either button leaves the live selection as the ticks made it.
  virtual bool SelectLayers(TNavoShip& Ship, TNavoSelectMode Mode, std::vector<void*>& Chosen) { return false; }
  // ---- Layers, cuts, surface tools and CFD meshes ----
  // The layer-properties dialog editing Ship's layers live; true on OK.
  virtual bool EditLayers(TNavoShip& Ship) { return false; }
  // The unfolded plates (the caller's) in the developed-plates window.
  virtual void ShowDevelopedPlates(TNavoShip& Ship, std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Patches) {}
  // The layer picker with every layer of Ship listed and those in Layers ticked; on OK
  // Layers holds the ticked ones in layer order.
  virtual bool EditLayerSelection(TNavoShip& Ship, std::vector<TNavoSubdivisionLayer*>& Layers) { return false; }
  // The intersections dialog and the mesh builder on Ship, editing live; true on OK.
  virtual bool EditIntersections(TNavoShip& Ship) { return false; }
  virtual bool EditCFDMeshes(TNavoShip& Ship) { return false; }
  // The interrogation dialog: start, end and added offset in Units; false on Cancel.
  virtual bool InterrogateSurface(const std::string& Units, std::array<T3DCoordinate, 3>& Values) { return false; }
  // ---- Critical points and the hull-form transformation ----
  // The critical-points dialog on Ship's points, editing them live; true on OK.
  virtual bool EditCriticalPoints(TNavoShip& Ship) { return false; }
  // The extract dialog, preset with Input; false on Cancel.
  virtual bool ExtractCriticalPoints(TNavoExtractCriticalPointsInput& Input) { return false; }
  // The hull-form transformation dialog on Ship, taking undo steps of its own for its
  // runs; Modified tells whether any run changed the model. True on OK.
  virtual bool HullformTransformation(TNavoShip& Ship, bool& Modified) { return false; }

  // ---- Tank, loading and analysis dialogs; each false on Cancel ----
  virtual bool ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) { return false; }
  virtual bool SoundingTables(TNavoShip& Ship, TNavoSoundingTableInput& Input) { return false; }
  virtual bool WindMoments(TNavoShip& Ship, TNavoWindMomentInput& Input) { return false; }
  virtual bool AnalysisSettings(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Input) { return false; }
  // The arrangement editor on one of Ship's tank arrangements (the damage stability's),
  // the arrangement as before on Cancel; true on OK.
  virtual bool EditArrangement(TNavoShip& Ship, TNavo2DArrangement& Arrangement) { return false; }
  // The editor of one moveable-object list of Ship, editing it live; true on OK.
  virtual bool EditMoveableObjectList(TNavoShip& Ship, TNavoMoveableObjectList& List) { return false; }
  // The deadweight check of LoadCase (null: none), live on Ship.
  virtual bool DeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase) { return false; }
  // ---- Resistance: the window writes into Ship's resistance module live; true on OK ----
  virtual bool Resistance(TNavoShip& Ship) { return false; }
  // ---- The wave-resistance input file window, preset with Input; on OK Input holds its values ----
  virtual bool MichletFile(TNavoShip& Ship, TNavoMichletInput& Input) { return false; }

  // Hull-window layouts after the model data. A window program with a multi-document
  // frame answers true and writes the window count and each window's record, the active
  // one last.
  virtual bool HasHullWindowFrame() const { return false; }
  virtual void SaveHullWindows(TNavoFileBuffer& Destination) {}
  // Reads the count and the records written by SaveHullWindows from Source, making or
  // closing windows on Ship; a bad record is skipped. False when nothing could be read.
  virtual bool LoadHullWindows(TNavoFileBuffer& Source, TNavoShip& Ship) { return false; }
};

}  // namespace navo

// The edit-command object of one model: every command that changes the model runs
// through it (guards, dialog, undo snapshot, change, rebuild and redraw). The ship owns
// it; OfShip finds it, putting it in place of the ship's basic one the first time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit_dialogs.h"
#include "model/background_image_data.h"
#include "model/draft_mark.h"
#include "model/model_types.h"
#include "platform/screen_types.h"
#include "platform/value_types.h"
#include "ship/ship_edit.h"
#include "tanks/compartment_types.h"

namespace navo {

class TBitmap;
class TFasterList;
class TNavoSummaryHost;
class TNavoCFDMesh;
class TNavoSpline;
class TNavoCriticalPoint;
class TNavoFileBuffer;
class TNavoFlowline;
class TNavoHydrostaticCalc;
class TNavoHullformTransformation;
struct TNavoHullformRequest;
class TNavoIGESList;
class TNavoGeneralCargoModel;
class TNavoIntersection;
class TNavoLoadicatorEdit;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadCrane;
class TNavoModelViewport;
class TNavoMoveableObjectList;
class TNavoProgressReport;
class TNavoShip;
struct TNavoMichletWaves;
struct TNavoOffsetsTable;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoTankBase;
class TNavoTankCompartment;
class TNavoTankExternal;
struct TNavoTransformOutcome;
class TNavoUndoObject;
class TNavoWeightGroup;
class TNavoRoomCommands;
class TNavoDamageCommands;
class TNavoAnalysisCommands;
class TNavoLoadingCommands;
class TNavoTankCommands;
class TNavoModellingCommands;
class TNavoFileCommands;

// What the model check found and repaired.
struct TNavoModelCheckResult {
  int32_t DoubleEdges = 0;          // pairs of boundary edges merged
  int32_t InconsistentNormals = 0;  // faces turned to agree with their region
  int32_t FlippedOutward = 0;       // faces of hydrostatic layers turned to point outward
  int32_t ManyFaceEdges = 0;        // edges with more than two faces (found, not repaired)
  std::vector<T3DCoordinate> LeakPoints;  // by height, then x, then y
  bool Changed = false;             // the model changed: one undo step was taken
};

// The readings of one draft mark as typed: port (0) and starboard (1).
struct TNavoDraftMarkInputRecord {
  TNavoDraftMark* DraftMark = nullptr;
  std::string Value;
  TNavoDraftMarkError Error = deNone;
};
using TNavoDraftMarkInputData = std::vector<std::array<TNavoDraftMarkInputRecord, 2>>;

class TNavoEdit : public TNavoShipEdit {
 public:
  explicit TNavoEdit(TNavoShip* Owner);
  ~TNavoEdit() override;

  // The ship's edit-command object, installed first when the ship still has its basic one.
  static TNavoEdit& OfShip(TNavoShip& Ship);

  // The windows the commands open dialogs through; not owned. Null: none (headless).
  void SetDialogs(TNavoEditDialogs* Dialogs) { FDialogs = Dialogs; }
  TNavoEditDialogs& Dialogs() const;
  // The model's moveable-object lists open their dialog through the hooks.
  bool EditMoveableObjectList(TNavoMoveableObjectList& List) override;
  // What the model has to tell the user is shown at once, in the suite's message dialog.
  using TNavoShipEdit::Notify;
  void Notify(TNavoNotices& Notices) override;
  // The model's second command object, for its loading-computer part.
  TNavoLoadicatorEdit& Loadicator() const;
  // The rooms' command objects, which new code calls.
  TNavoDamageCommands& Damage() const;
  TNavoAnalysisCommands& Analysis() const;
  TNavoLoadingCommands& Loading() const;
  TNavoTankCommands& Tanks() const;
  TNavoModellingCommands& Modelling() const;
  TNavoFileCommands& Files() const;

  // ---- Undo ----
  // The snapshot road (CreateUndoObject, CreatePendingUndoObject, CreateRedoObject, Undo,
  // Redo, Undo_Clear) is TNavoShipEdit's.
  // The undo-history dialog; on OK the model goes to the chosen step.
  void Undo_ShowHistory();
  // Goes to the step at Index of the undo list, as a choice in the history does.
  void Undo_GoTo(int32_t Index);
  // The main window's undo and redo captions and states.
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoCaption() const;
  // The model's whole record as an undo step writes it: what tells whether a window's
  // run changed the model.
  void WriteModelRecord(TNavoFileBuffer& Destination) const;

  // ---- Hull imports (edit_imports.cpp) ----
  // A chine file chosen in the import folder, read whole first (a file that cannot serve
  // is reported and changes nothing); after the unsaved-model question and the number of
  // points per chine, the model is emptied and built from the chines as one undo step.
  // Chines the hull cannot be built from are reported and leave the model as it was.
  bool File_ImportChines();
  // The most control points per chine a hull is built with.
  static constexpr int32_t kMaxPointsPerImportedChine = 200;

  // ---- IGES files (edit_iges.cpp) ----
  // The hull surface as B-spline surfaces, one colour definition per visible layer with
  // faces, mirrored copies when both sides are shown; the model is left as it was.
  // False when cancelled or nothing was written (said so).
  bool File_ExportIGES(TNavoProgressReport* Progress = nullptr);
  // The shown stations, buttocks, waterlines and diagonals as B-spline curves, cut at
  // their knuckles.
  bool File_ExportIGES_Lines();
  // The B-spline surfaces of an IGES file, read and checked whole first, as control
  // faces (the model emptied first when the user answers Yes), one layer per colour
  // definition, lengths in the model's units; one undo step, taken before the model is
  // emptied. A file that cannot be read or holds no surface changes nothing.
  bool File_ImportIGES(TNavoProgressReport* Progress = nullptr);

  // ---- Mesh files (edit_mesh_files.cpp) ----
  // The subdivided surface of the visible layers as fan triangles, mirrored where both
  // sides are shown, after the silent model check unless the project disables it: binary
  // STL with layer colours (first filter) or ASCII STL. False when cancelled or not written.
  bool File_ExportSTL();
  // The subdivided surface (first filter) or the control net as a Wavefront OBJ file,
  // saved atomically; faces left out are said so.
  bool File_ExportObj();
  // An STL file (binary or ASCII) read whole, then the unsaved-model question, then the
  // model replaced by its triangles as one undo step. A refused file is shown with its
  // line and changes nothing.
  bool File_ImportSTL();
  // A VRML 1.0 file read and checked whole by the installed reader, then as the STL
  // import: one layer per face set.
  bool File_ImportVRML();
  // The thin-ship wave-resistance input file (*.mlt) from the window's grid and settings,
  // written in metres: an imperial model is converted for the export and put back.
  bool File_ExportMichlet();
  // A wave-elevation file of that program, read whole first (a file that cannot serve is
  // reported with its line and changes nothing), added as one undo step: a layer of its
  // own at the design waterline, in the model's units, not used in hydrostatics, the lines
  // plan or intersections.
  bool File_ImportMichletWaves();
  // The layer of control points and faces the read wave field gives.
  void AddMichletWaveLayer(const TNavoMichletWaves& Waves);

  // ---- Table of offsets (edit_offsets.cpp, edit_offsets_build.cpp) ----
  // The stations' half-breadths at the waterlines that hold curves, with deck, keel and
  // the waterlines' ends on the centre plane, written atomically with "." always.
  bool File_ExportOffsets();
  TNavoOffsetsTable OffsetsTable();
  // A table read whole first (a file that cannot serve is reported with its line and
  // changes nothing); after the unsaved-model question the model is emptied and built
  // from it as one undo step, put back when the build fails.
  bool File_ImportOffsets();
  // The hull of Table, its stations taken from aft to forward whatever order it lists them in.
  void BuildFromOffsets(const TNavoOffsetsTable& Table);

  // ---- DXF (edit_dxf.cpp, edit_dxf_grid.cpp) ----
  // Stations, buttocks and waterlines as flat polylines sampled at the dialog's segment
  // length and unit, one file per kind or per cut; the model's curves are not changed.
  bool File_ExportDXF_2DPolylines();
  // The shown cuts and control curves and the hull's crease-edge runs as 3D polylines.
  bool File_ExportDXF_3DPolylines();
  // The faces of every layer of the hull.
  bool File_ExportDXF_Faces();
  // Every cut and crease-edge run as polylines through their ends, knuckles and crossings
  // with the other cuts' planes, placed on the hull (DXF, or text for a ".txt" name).
  bool File_ExportDXF_Mastership();
  // Reads a drawing and reports its layers and entity counts; the model stays as it was.
  bool File_ImportDXF();

  // ---- Exchange files of the suite's own (edit_exchange_files.cpp) ----
  // The project fields, critical points and control net as a compressed .nef file; the
  // model is left as it was. False when cancelled or not written (said so).
  bool File_ExportNEF();
  // A .nef file read and checked whole, then the unsaved-model question, then the hull's
  // control net replaced, the project fields taken and its critical points appended, as
  // one undo step. A refused file is shown and changes nothing.
  bool File_ImportNEF();
  // Control curves along every chain of edges without one (one undo step when any is
  // made), then the layers, limit points, curves and faces as a compressed .sef file.
  bool File_ExportSEF();
  // A .vtm file: as the .nef import, the control net alone.
  bool File_ImportMesh();
  // The selected control faces, or else those of the layers ticked in the picker (its
  // selection undone afterwards), with their layers, points, edges and the curves along
  // them as a .part file. False when cancelled or nothing was written.
  bool File_ExportPart();
  // A .part file read and checked whole, then added to the hull as new layers, points,
  // edges, faces and curves in the model's units, as one undo step. A refused file is
  // shown and changes nothing.
  bool File_ImportPart();

  // ---- Model data files (edit_data_files.cpp) ----
  // Every background image as a compressed .vbi file at the exchange files' version.
  bool File_ExportBackgroundImages();
  // A .vbi file read whole; after the unsaved-model question its images replace the
  // model's (a file of none keeps them) as one undo step.
  bool File_ImportBackgroundImages();
  // Every marker's curve as a compressed .mrk file at the model's version.
  bool File_Export_Markers();
  // The faces of the layers ticked in the picker with their mirror image as the closed
  // mesh of an external tank file (.vet); said why when they close no shell.
  bool File_ExportTank();
  // Every wind silhouette as a native .vws file (first filter) or as text of sampled
  // contour points (second); the model is left as it was.
  bool WindSilhouette_Export();
  // A .vws file's silhouettes appended, or one silhouette from a text file of contour
  // points, as one undo step; a file that cannot be read whole changes nothing.
  bool WindSilhouette_Import();

  // ---- GHS geometry (edit_ghs_export.cpp) ----
  // The stations as the sections of one shape "HULL" of a GHS geometry file in feet,
  // after the main particulars are set; the model is left as it was.
  bool File_ExportGHS();
  // The lines of that file for Stations (closed to the centre line), last first.
  std::vector<std::string> GHSExportLines(std::vector<std::unique_ptr<TNavoSpline>>& Stations);

  // ---- Forwarded to Files() (commands/files/file_commands.h) ----
  bool QuerySaveChanges();
  bool File_Close();
  bool File_BackupAvailable(std::string& Filename);
  bool File_RestoreBackup(const std::string& Filename);
  bool File_ShowBackupLocation();
  void File_Info();
  bool File_Load();
  bool File_Load(const std::string& FileName) override;
  bool File_Save();
  bool File_Save(const std::string& FileName) override;
  bool File_SaveAs();
  bool File_OpenRecent(int32_t Index);
  void AddToRecentFiles(const std::string& Filename);
  void DeleteFromRecentFiles(const std::string& Filename);
  std::string GetRecentFile(int32_t Index) const;
  void ShowReport(const std::vector<std::string>& Strings, const std::string& Title,
                  const std::vector<const TBitmap*>& Images = {});

  // ---- Forwarded to Modelling() (commands/edit/modelling_commands.h) ----
  bool Marker_Delete();
  bool Marker_Import();
  void PrintViewportToReport(TBitmap Picture, const std::string& Description);
  bool BackgroundImage_Open(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);
  bool BackgroundImage_Delete(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);
  void Selection_Clear();
  void Selection_SelectAll();
  void Selection_SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd);
  void Selection_Delete();
  TNavoSubdivisionControlPoint* Point_New();
  void Point_Collapse();
  void Point_CopyValues();
  void Point_RemoveUnused();
  void Point_ProjectStraightLine();
  void Point_InsertPlane();
  void Point_IntersectLayer();
  void Point_Lock();
  void Point_Unlock();
  void Point_UnlockAll();
  bool Point_SetCoordinate(int32_t Axis, const std::string& Text);
  void Point_MoveSelected(const T3DCoordinate& Delta);
  void Point_SetCorner(bool Corner);
  static std::string ValidateNewModel(const TNavoNewModelInput& Input);
  bool Model_New();
  bool Model_New(const TNavoNewModelInput& Input);
  void Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers);
  void Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers);
  void Model_PutAtBaseline();
  TNavoModelCheckResult Model_Check(bool ShowResult);
  bool Model_LackenbyTransformation();
  TNavoTransformOutcome Hullform_Transform(TNavoHullformTransformation& Transformation,
                                           const TNavoHullformRequest& Request);
  TNavoIntersection* Intersection_Add(TNavoIntersectionType IntType, float Distance);
  TNavoIntersection* Intersection_AddToList(std::unique_ptr<TNavoIntersection> Intersection);
  int32_t Intersection_AddRange(TNavoIntersectionType IntType, float Start, float End, float Interval);
  bool Intersection_Dialog();
  bool Tools_FitSurface(const std::vector<TNavoSpline*>& Curves);
  void Tools_InterrogateSurface();
  void Tools_SubdivideControlNet();
  TNavoCFDMesh* CFDMesh_New();
  bool CFDMesh_Edit();
  bool CFDMesh_EditLayerSelection(TNavoCFDMesh& Mesh);
  void Edge_Collapse();
  void Edge_Crease();
  void Edge_Split();
  void Point_Fair();
  void Point_ExtractFromMarkers();
  void Edge_Connect();
  void Edge_Extrude();
  void Edge_ExtrudeCurved();
  void Face_New();
  void Face_Flip();
  void Face_DeleteNegative();
  void Face_MirrorPlane();
  void Face_Rotate();
  void Face_Scale();
  void Face_Move();
  void Face_Assemble();
  void Curve_Add();
  void Curve_Fair();
  void Curve_ConvertToMarker();
  void Geometry_AddBox();
  void Geometry_AddCylinder();
  static std::string ValidateCylinder(const TNavoCylinderInput& Input);
  TNavoSubdivisionLayer* Layer_New();
  void Layer_DeleteEmpty(bool Quiet);
  void Layer_SetActive(TNavoSubdivisionLayer* Layer);
  void Layer_AutoGroup();
  bool Layer_Sort();
  void Layer_Report();
  int32_t Layer_Develop();
  bool Layer_Dialog();
  bool Layer_SetActiveColor(TColor Color);
  TNavoFlowline* Flowline_Add(const T2DCoordinate& Source, TNavoViewType View);

  // ---- Forwarded to Tanks() (commands/tanks/tank_commands.h) ----
  bool Tanks_Export();
  bool Tanks_Import();
  bool Tanks_ImportText();
  bool ExternalTank_Import(TNavoTankExternal& Tank);
  TNavoTank* Tank_New();
  TNavoTank* Tank_Copy(TNavoTank& Input);
  TNavoTankCompartment* Tank_CopyCompartment(TNavoTankCompartment& Input);
  TNavoTankCompartment* Tank_NewCompartment(TNavoTank& Tank, TNavoCompartmentType CompType);
  bool Tank_DeleteItem(TNavoTankBase* Item);
  bool Tank_Edit();
  TNavoTankExternal* Tank_External_New();
  bool Tank_External_Edit();
  bool Tank_TankArrangement();
  bool Tank_TankSoundingTables();
  void Tank_TankOverview();
  void Tank_PaintArea();
  void Tank_ReportGeometryInput();
  void Tank_GrainStability();
  bool Tank_OverviewOpenings();
  void Tank_CompareGeometry();

  // ---- Forwarded to Loading() (commands/loading/loading_commands.h) ----
  bool ExportLoadCases(bool IncludeLockedCases);
  bool ImportLoadCases();
  bool ExportWeightItems();
  bool ImportWeightItems();
  bool CargoModel_Import(TNavoGeneralCargoModel& Model, TNavoGeneralCargoModel*& ExistingModel,
                         TNavoProgressReport* ProgressBar = nullptr);
  bool MoveableObjects_Edit(TNavoMoveableObjectList& List);
  void Hydrostatics_DraftReadingsReport(const TNavoHydrostaticCalc& Hydrostatics,
                                        const TNavoDraftMarkInputData& Inputdata);
  void WeightGroup_ReportWeights();
  void WindSilhouette_Phi_A_Table();
  bool LoadCases_Edit();
  TNavoLoadCase* LoadCase_New();
  bool LoadCase_Delete(TNavoLoadCase* Loadcase);
  TNavoWeightGroup* LoadCase_NewWeightGroup();
  TNavoLoadCrane* LoadCases_NewCrane();
  void LoadCases_Order();
  bool LoadCases_EditCriteria();
  bool LoadCases_Summary(TNavoSummaryHost& Host);
  bool Loadcases_CheckHiddenGroups(std::vector<TNavoLoadCaseItem*>& LoadcaseItems) const;
  bool WeightGroups_Edit();
  bool WindSilhouette_Edit();
  bool WindSilhouette_CalculateWindMoments();
  bool ProjectSettings_EditEnvelopes();
  TNavoCriticalPoint* Criticalpoint_New();
  bool Criticalpoint_Edit();
  int32_t Criticalpoint_Extract();
  void Criticalpoint_Report(std::vector<std::string>& Destination, const std::vector<TNavoCriticalPoint*>* Points);
  void Criticalpoint_ShowReport();

  // ---- Forwarded to Analysis() (commands/analysis/analysis_commands.h) ----
  bool Hydrostatics_DesignHydrostatics();
  bool Hydrostatics_Crosscurves();
  bool Hydrostatics_MaxVCG();
  bool Hydrostatics_Upright();
  bool Hydrostatics_DraftReadings();
  bool Hydrostatics_DeadweightCheck(TNavoLoadCase*& LoadCase);
  void Hydrostatics_DamageStability();
  bool Hydrostatics_ProbabilisticDamageStability();
  bool Hydrostatics_ProbabilisticOilOutFlow();
  bool Hydrostatics_Inclined();
  bool Hydrostatics_MaxGrainHeelingMoment();
  bool Hydrostatics_WaveAnimation();
  bool Resistance_Calculate();

  // ---- Forwarded to Damage() (commands/damage/damage_commands.h) ----
  bool DamageStability_CheckTanks();
  void DamageStability_Generate();
  void DamageStability_Solve(TNavoHydrostaticsHeel Side);
  TNavoDamageRunStatus DamageStability_SolveUnder(TNavoHydrostaticsHeel Side, TNavoDamageProgress* Progress,
                                                  bool ReportCancelled);
  void DamageStability_ReportExtended();
  void DamageStability_TankOverview();
  bool OilOutflow_Calculate();

 private:
  // Asks for the points per chine, offering the smallest count of the chines (at most
  // kMaxPointsPerImportedChine); the answer is raised to 3 and lowered to that offer.
  // False when cancelled or not an integer (said so).
  bool AskPointsPerChine(int32_t SmallestCount, int32_t& Np);
  // The filtered export dialog for a mesh file (its folder becomes the export folder);
  // the name gets Extension, FilterIndex the chosen entry.
  bool AskMeshExportFileName(const char* Filter, const char* Extension, std::string& FileName, int32_t& FilterIndex);
  // Empties the model and lets Build fill it, as one undo step taken first; a Build that
  // throws restores the model and shows the error with FileName. The model is then
  // named after the file, unsaved.
  bool ReplaceModelByImport(const std::string& FileName, const std::string& UndoText,
                            const std::function<void(TNavoShip&)>& Build);
  // The export dialog for an ".igs" file (its folder becomes the export folder), and
  // the list's units and global texts.
  bool AskIGESExportFileName(std::string& FileName);
  void PrepareIGESList(TNavoIGESList& List, const std::string& FileName) const;

  // Compresses Buffer and saves it under FileName; false after a message naming the file.
  bool SaveExchangeBuffer(TNavoFileBuffer& Buffer, const std::string& FileName);
  // The .nef or .vtm import: the file read and checked whole, the question, then one step.
  bool ImportExchangeModel(const char* Filter, bool WithHead);

  TNavoEditDialogs* FDialogs = nullptr;
  // The rooms whose commands take the protected steps of the model's own file and undo road.
  friend class TNavoFileCommands;
  friend class TNavoModellingCommands;
  // Each room's object, made and defined in its room.
  std::unique_ptr<TNavoRoomCommands> FDamage;
  std::unique_ptr<TNavoRoomCommands> FAnalysis;
  std::unique_ptr<TNavoRoomCommands> FLoading;
  std::unique_ptr<TNavoRoomCommands> FTanks;
  std::unique_ptr<TNavoRoomCommands> FModelling;
  std::unique_ptr<TNavoRoomCommands> FFiles;
};

}  // namespace navo

// The edit-command object of one model: every command that changes the model runs
// through it (guards, dialog, undo snapshot, change, rebuild and redraw). The ship owns
// it; OfShip finds it, putting it in place of the ship's basic one the first time.
// The commands themselves live in one object per room of this folder, by menu (Files(),
// Modelling(), Tanks(), ...): this object owns them, keeps each command's name as a
// forwarder to its room, and gives every room the model, the dialogs and the undo road.
#pragma once

#include <array>
#include <cstdint>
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
class TNavoSummaryHost;
class TNavoCFDMesh;
class TNavoSpline;
class TNavoCriticalPoint;
class TNavoFileBuffer;
class TNavoFlowline;
class TNavoHydrostaticCalc;
class TNavoHullformTransformation;
struct TNavoHullformRequest;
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
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoTankBase;
class TNavoTankCompartment;
class TNavoTankExternal;
struct TNavoTransformOutcome;
class TNavoWeightGroup;
class TNavoRoomCommands;
class TNavoFileCommands;
class TNavoModellingCommands;
class TNavoTankCommands;
class TNavoLoadingCommands;
class TNavoAnalysisCommands;
class TNavoDamageCommands;
class TNavoExchangeCommands;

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
  TNavoFileCommands& Files() const;
  TNavoModellingCommands& Modelling() const;
  TNavoTankCommands& Tanks() const;
  TNavoLoadingCommands& Loading() const;
  TNavoAnalysisCommands& Analysis() const;
  TNavoDamageCommands& Damage() const;
  TNavoExchangeCommands& Exchange() const;

  // ---- Undo ----
  // The snapshot road (CreateUndoObject, CreatePendingUndoObject, CreateRedoObject, Undo,
  // Redo, Undo_Clear) is TNavoShipEdit's.
  // The undo-history dialog; on OK the model goes to the chosen step.
  void Undo_ShowHistory();
  // Goes to the step at Index of the undo list, as a choice in the history does; false
  // when there is no such step or it could not be restored (the model then as it was).
  bool Undo_GoTo(int32_t Index);
  // The main window's undo and redo captions and states.
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoCaption() const;
  // The model's whole record as an undo step writes it: what tells whether a window's
  // run changed the model.
  void WriteModelRecord(TNavoFileBuffer& Destination) const;

  // ---- The hooks the model calls, run by the rooms ----
  bool File_Load(const std::string& FileName) override;
  bool File_Save(const std::string& FileName) override;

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




 private:
  TNavoEditDialogs* FDialogs = nullptr;
  // The rooms whose commands take the protected steps of the model's own file and undo road.
  friend class TNavoFileCommands;
  friend class TNavoModellingCommands;
  friend class TNavoExchangeCommands;
  // Each room's object, made and defined in its room.
  std::unique_ptr<TNavoRoomCommands> FFiles;
  std::unique_ptr<TNavoRoomCommands> FModelling;
  std::unique_ptr<TNavoRoomCommands> FTanks;
  std::unique_ptr<TNavoRoomCommands> FLoading;
  std::unique_ptr<TNavoRoomCommands> FAnalysis;
  std::unique_ptr<TNavoRoomCommands> FDamage;
  std::unique_ptr<TNavoRoomCommands> FExchange;
};

}  // namespace navo

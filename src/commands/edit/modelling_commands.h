// The modelling menus' commands: selection, control points, edges, faces, layers,
// intersections, curves, markers, pictures, the whole model and the hull-form
// transformation, and the surface tools.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit/hullform_transformation.h"
#include "commands/room_commands.h"
#include "model/background_image_data.h"
#include "model/model_types.h"
#include "platform/screen_types.h"

namespace navo {

class TBitmap;
class TFasterList;
class TNavoCFDMesh;
class TNavoFlowline;
struct TNavoHullformRequest;
class TNavoHullformTransformation;
class TNavoModelViewport;
class TNavoSpline;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
struct TNavoTransformOutcome;

class TNavoModellingCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Markers (edit_markers.cpp) ----
  // After a confirmation, every marker deleted as one undo step.
  bool Marker_Delete();
  // Marker curves read from a DXF, IGES, text, marker (.mrk), section (.mef) or GHS file
  // (read whole first); flat ones placed in the view plane the projection dialog asks
  // for, before anything changes; existing markers kept or deleted as asked. One undo
  // step; a curve in a station or waterline plane adds that cut.
  bool Marker_Import();
  // A one-page report of a viewport's picture (rendered at 3000 x 2000 on white by the
  // caller), turned upright when it is wider than high and shown at half its size under
  // the title Description. An empty picture shows nothing.
  void PrintViewportToReport(TBitmap Picture, const std::string& Description);

  // ---- Background images ----
  // Asks for a picture file and attaches it to Viewport's view as ImageType: a picture
  // already there is replaced after a question. The file is read completely before the
  // model changes, so one that cannot be read is reported and leaves the old picture.
  // One undo step; false when nothing changed.
  bool BackgroundImage_Open(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);
  // After a question, removes the newest picture of Viewport's view and ImageType from
  // the model and the views that show it, as one undo step; false when nothing changed.
  bool BackgroundImage_Delete(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);

  // ---- Selection and control points ----
  void Selection_SelectAll();
  void Selection_SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd);
  void Selection_Delete();
  TNavoSubdivisionControlPoint* Point_New();
  void Point_Collapse();
  void Point_CopyValues();
  void Point_RemoveUnused();
  void Point_ProjectStraightLine();
  // Control points where the edges cross a principal plane chosen in the insert-plane
  // dialog, with a control curve along them when asked; one undo step when points came.
  void Point_InsertPlane();
  // Control points where the faces of two layers chosen in the intersect-layers dialog
  // meet; one undo step when points were found.
  void Point_IntersectLayer();
  void Point_Lock();
  void Point_Unlock();
  void Point_UnlockAll();
  // The control-point form's coordinate entry on Axis (0 X, 1 Y, 2 Z) for every selected
  // point: Text is a number, or "@" and a number added to each point's own coordinate.
  // False (nothing changed, no undo step) for a text that is no finite number or a value
  // every point already has.
  bool Point_SetCoordinate(int32_t Axis, const std::string& Text);
  // Moves every selected, unlocked point by Delta as one undo step (the form's step
  // buttons, nudging).
  void Point_MoveSelected(const T3DCoordinate& Delta);
  // The control-point form's corner box for every selected point: a corner, or the type
  // its crease edges give it. No undo step when no point changes.
  void Point_SetCorner(bool Corner);

  // ---- Whole model ----
  // Empty when Input makes a sound net, else the message that says why not.
  static std::string ValidateNewModel(const TNavoNewModelInput& Input);
  static constexpr int32_t kMaxNewModelPoints = 100;  // per direction
  // The unsaved-model question and the new-model dialog, then the new hull.
  bool Model_New();
  // The new hull from Input without asking (the modeller's first model); false when the
  // input is refused.
  bool Model_New(const TNavoNewModelInput& Input);
  void Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers);
  void Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers);
  void Model_PutAtBaseline();

  // ---- Hull-form transformation (edit_hullform.cpp) ----
  // The transformation dialog under one undo step ("Hullform tranformation"): on OK the
  // dialog's runs stay as that step, on Cancel the model is put back and no step is
  // left. Refused with a message until the main particulars are set. True on OK.
  bool Model_LackenbyTransformation();
  // One run of the dialog's Transform button: the points of the ticked layers move
  // (locked ones after a question, their locks kept) as one undo step when the run
  // succeeds; a run that fails restores the model. Bad requests are refused with a
  // message before anything changes. Later dialogs call it with their own requests.
  TNavoTransformOutcome Hullform_Transform(TNavoHullformTransformation& Transformation,
                                           const TNavoHullformRequest& Request);

  // ---- Intersections ----
  // Cuts of the type at Start + i·|Interval| (at least 0.0001) up to End (within 1e-5),
  // after a question beyond kMaxRangeCuts; the number added. Values that are not finite
  // are refused with "Invalid value".
  int32_t Intersection_AddRange(TNavoIntersectionType IntType, float Start, float End, float Interval);
  static constexpr int32_t kMaxRangeCuts = 1000;
  // The intersections dialog working on the cuts live as one undo step; Cancel puts the
  // model back. The design hydrostatics are stale afterwards. True on OK.
  bool Intersection_Dialog();

  // ---- Surface tools and CFD meshes (edit_surface_tools.cpp, edit_cfd.cpp) ----
  // A surface through Curves (at least 2): the counts are asked first (3..200; Cancel
  // leaves the model), then the model is cleared and the net solved; the curves become
  // markers. No undo step (the importers own it). True when the net was made.
  bool Tools_FitSurface(const std::vector<TNavoSpline*>& Curves);
  static constexpr int32_t kMinFitCount = 3, kMaxFitCount = 200;
  // Where the line from Start to End pierces the subdivided faces, each point moved by
  // Add, nearest to Start first.
  struct TInterrogationResult {
    TNavoSubdivisionLayer* Layer;
    T3DCoordinate Intersection;
    float Dist;
  };
  std::vector<TInterrogationResult> InterrogateSurface(const T3DCoordinate& Start, const T3DCoordinate& End,
                                                       const T3DCoordinate& Add) const;
  // The interrogation dialog (its values kept for the model) and the points found, shown.
  void Tools_InterrogateSurface();
  // One subdivision of the control net as one undo step, asked first beyond
  // kMaxSubdividedFaces faces; the precision one step lower.
  void Tools_SubdivideControlNet();
  static constexpr int32_t kMaxSubdividedFaces = 1000000;
  TNavoCFDMesh* CFDMesh_New();
  // The mesh builder editing the meshes live as one undo step; Cancel puts them back.
  bool CFDMesh_Edit();
  // The layer picker over Mesh's choice; true when it changed.
  bool CFDMesh_EditLayerSelection(TNavoCFDMesh& Mesh);

  // ---- Edges (the selected control edges, newest selection first) ----
  // Edges between two faces are removed, their faces joined; one undo step, none when
  // no edge qualified.
  void Edge_Collapse();
  // Inverts each edge's crease flag; one undo step.
  void Edge_Crease();
  // Splits each edge at its middle by a new, selected control point, the last of which
  // becomes the active point; one undo step, none when no point was inserted.
  void Edge_Split();

  // ---- Geometry commands (edit_fairing.cpp, edit_faces.cpp, edit_primitives.cpp) ----
  // One step of fairing: the selected control points, or with none selected every
  // unlocked point of a visible layer's face; one undo step.
  void Point_Fair();
  // A control point at every point of the selected markers' curves that has no point
  // (control point or one taken before) within 1e-4; one undo step, none when nothing came.
  void Point_ExtractFromMarkers();
  // New edges between the selected control points; one undo step when edges came.
  void Edge_Connect();
  // The selected boundary edges (and any edge when the active layer is no hydrostatic
  // one) extruded by the extrusion dialog's vector or into a rounded deck; the new outer
  // edges are selected. One undo step; message 77 when no edge qualifies.
  void Edge_Extrude();
  void Edge_ExtrudeCurved();
  // A face through the selected control points in selection order, in the active layer.
  void Face_New();
  void Face_Flip();
  // Removes the faces lying wholly at Y <= 1e-5 and then the loose points at Y < -1e-4.
  void Face_DeleteNegative();
  // The selected faces (or the ticked layers' faces) mirrored in the mirror dialog's plane.
  void Face_MirrorPlane();
  // Rotate, scale or move the selected points (or those of the ticked layers) by the
  // three values of the vector dialog; all points of the model go through Model_Scale
  // and Model_Move.
  void Face_Rotate();
  void Face_Scale();
  void Face_Move();
  // Regroups the faces into one layer per assembled patch; one undo step.
  void Face_Assemble();
  // Control curves along chains of the selected edges that carry none.
  void Curve_Add();
  void Curve_Fair();
  // A marker from each selected control curve; one undo step.
  void Curve_ConvertToMarker();
  void Geometry_AddBox();
  void Geometry_AddCylinder();
  // What the geometry commands refuse: the message shown, empty when the input serves.
  static std::string ValidateCylinder(const TNavoCylinderInput& Input);
  static constexpr float kMinScaleFactor = 1e-6f;

  // ---- Layers ----
  // A new, empty layer in the preferences' layer colour, as one undo step.
  TNavoSubdivisionLayer* Layer_New();
  // Deletes every layer without faces while more than one layer remains (the tanks let
  // go of them first); the active layer stays, or the last becomes active. Unless Quiet:
  // one undo step and a message with the count when any went, nothing otherwise.
  void Layer_DeleteEmpty(bool Quiet);
  // The layer box's choice: the selected faces move into Layer as one undo step; Layer
  // becomes the active layer, which receives new faces.
  void Layer_SetActive(TNavoSubdivisionLayer* Layer);
  // The selected faces (all faces of the visible layers when none is selected) split
  // into regions bounded by crease edges: a region that is part of one layer gets a new
  // layer with that layer's properties, one spread over several layers a new layer in a
  // random colour; a region that is its whole layer stays. One undo step.
  void Layer_AutoGroup();
  // Sorts the layers by name; true when the order changed.
  bool Layer_Sort();
  // The report of every layer's flags, colour, density and thickness.
  void Layer_Report();
  // Unfolds the developable layers (after a silent model check) into plates carrying
  // the model's cuts and shows them; the number of plates. The model does not change.
  int32_t Layer_Develop();
  // The layer-properties dialog, editing live as one undo step (the steps taken inside
  // go); Cancel puts the model back. True on OK.
  bool Layer_Dialog();
  // The active layer takes Color as one undo step ("layer properties"); false when there
  // is no active layer or it has that colour.
  bool Layer_SetActiveColor(TColor Color);

  // ---- Flow lines ----
  // A flow line from Source, a point of the view plane of View, as one undo step; none
  // (no step, the model as it was) when the stream gives no line from there.
  TNavoFlowline* Flowline_Add(const T2DCoordinate& Source, TNavoViewType View);

 private:
  // Locks or unlocks the selected points as one undo step.
  void SetSelectedLocked(bool Locked);
  // The hidden-active-layer question of the commands that add faces; false on No.
  bool ProceedOnHiddenActiveLayer();
  // The points a transformation works on: the active point first, then the selection's;
  // with nothing selected, the points of the layers ticked in the picker. False when the
  // picker or the locked-points question was declined (the selection is then cleared).
  bool PointsToTransform(bool WithMarkers, std::vector<TNavoSubdivisionControlPoint*>& Points);
  // Rotates (0), scales (1) or moves (2) the points of PointsToTransform by the vector
  // dialog's values.
  void TransformPoints(int32_t Kind);
  // The qualifying selected edges (message 77 when none) grown by Extrude as one step
  // with the undo text's user string; the new outer edges are selected.
  void ExtrudeSelectedEdges(int32_t UndoText, const std::function<void(TFasterList&)>& Extrude);
  // The copy-values dialog's ticks live as long as the edit object.
  std::array<bool, 3> FCopyPointValues{true, true, true};
  // The interrogation dialog's start, end and added offset live as long as the model.
  std::array<T3DCoordinate, 3> FInterrogation{};
};

}  // namespace navo

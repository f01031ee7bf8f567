// The edit room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/edit/modelling_commands.h"

#include <memory>
#include <utility>

#include "model/intersection.h"

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeModellingCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoModellingCommands>(Edit);
}

TNavoModellingCommands& TNavoEdit::Modelling() const { return static_cast<TNavoModellingCommands&>(*FModelling); }

bool TNavoEdit::Marker_Delete() { return Modelling().Marker_Delete(); }
bool TNavoEdit::Marker_Import() { return Modelling().Marker_Import(); }
void TNavoEdit::PrintViewportToReport(TBitmap Picture, const std::string& Description) {
  Modelling().PrintViewportToReport(std::move(Picture), Description);
}
bool TNavoEdit::BackgroundImage_Open(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType) {
  return Modelling().BackgroundImage_Open(Viewport, ImageType);
}
bool TNavoEdit::BackgroundImage_Delete(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType) {
  return Modelling().BackgroundImage_Delete(Viewport, ImageType);
}
void TNavoEdit::Selection_Clear() { Modelling().Selection_Clear(); }
void TNavoEdit::Selection_SelectAll() { Modelling().Selection_SelectAll(); }
void TNavoEdit::Selection_SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd) {
  Modelling().Selection_SelectWindow(Viewport, SelectStart, SelectEnd);
}
void TNavoEdit::Selection_Delete() { Modelling().Selection_Delete(); }
TNavoSubdivisionControlPoint* TNavoEdit::Point_New() { return Modelling().Point_New(); }
void TNavoEdit::Point_Collapse() { Modelling().Point_Collapse(); }
void TNavoEdit::Point_CopyValues() { Modelling().Point_CopyValues(); }
void TNavoEdit::Point_RemoveUnused() { Modelling().Point_RemoveUnused(); }
void TNavoEdit::Point_ProjectStraightLine() { Modelling().Point_ProjectStraightLine(); }
void TNavoEdit::Point_InsertPlane() { Modelling().Point_InsertPlane(); }
void TNavoEdit::Point_IntersectLayer() { Modelling().Point_IntersectLayer(); }
void TNavoEdit::Point_Lock() { Modelling().Point_Lock(); }
void TNavoEdit::Point_Unlock() { Modelling().Point_Unlock(); }
void TNavoEdit::Point_UnlockAll() { Modelling().Point_UnlockAll(); }
bool TNavoEdit::Point_SetCoordinate(int32_t Axis, const std::string& Text) {
  return Modelling().Point_SetCoordinate(Axis, Text);
}
void TNavoEdit::Point_MoveSelected(const T3DCoordinate& Delta) { Modelling().Point_MoveSelected(Delta); }
void TNavoEdit::Point_SetCorner(bool Corner) { Modelling().Point_SetCorner(Corner); }
std::string TNavoEdit::ValidateNewModel(const TNavoNewModelInput& Input) {
  return TNavoModellingCommands::ValidateNewModel(Input);
}
bool TNavoEdit::Model_New() { return Modelling().Model_New(); }
bool TNavoEdit::Model_New(const TNavoNewModelInput& Input) { return Modelling().Model_New(Input); }
void TNavoEdit::Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers) {
  Modelling().Model_Move(MoveVector, OverrideLock, AdjustMarkers);
}
void TNavoEdit::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  Modelling().Model_Scale(ScaleVector, OverrideLock, AdjustMarkers);
}
void TNavoEdit::Model_PutAtBaseline() { Modelling().Model_PutAtBaseline(); }
TNavoModelCheckResult TNavoEdit::Model_Check(bool ShowResult) { return Modelling().Model_Check(ShowResult); }
bool TNavoEdit::Model_LackenbyTransformation() { return Modelling().Model_LackenbyTransformation(); }
TNavoTransformOutcome TNavoEdit::Hullform_Transform(TNavoHullformTransformation& Transformation,
                                                    const TNavoHullformRequest& Request) {
  return Modelling().Hullform_Transform(Transformation, Request);
}
TNavoIntersection* TNavoEdit::Intersection_Add(TNavoIntersectionType IntType, float Distance) {
  return Modelling().Intersection_Add(IntType, Distance);
}
TNavoIntersection* TNavoEdit::Intersection_AddToList(std::unique_ptr<TNavoIntersection> Intersection) {
  return Modelling().Intersection_AddToList(std::move(Intersection));
}
int32_t TNavoEdit::Intersection_AddRange(TNavoIntersectionType IntType, float Start, float End, float Interval) {
  return Modelling().Intersection_AddRange(IntType, Start, End, Interval);
}
bool TNavoEdit::Intersection_Dialog() { return Modelling().Intersection_Dialog(); }
bool TNavoEdit::Tools_FitSurface(const std::vector<TNavoSpline*>& Curves) {
  return Modelling().Tools_FitSurface(Curves);
}
void TNavoEdit::Tools_InterrogateSurface() { Modelling().Tools_InterrogateSurface(); }
void TNavoEdit::Tools_SubdivideControlNet() { Modelling().Tools_SubdivideControlNet(); }
TNavoCFDMesh* TNavoEdit::CFDMesh_New() { return Modelling().CFDMesh_New(); }
bool TNavoEdit::CFDMesh_Edit() { return Modelling().CFDMesh_Edit(); }
bool TNavoEdit::CFDMesh_EditLayerSelection(TNavoCFDMesh& Mesh) { return Modelling().CFDMesh_EditLayerSelection(Mesh); }
void TNavoEdit::Edge_Collapse() { Modelling().Edge_Collapse(); }
void TNavoEdit::Edge_Crease() { Modelling().Edge_Crease(); }
void TNavoEdit::Edge_Split() { Modelling().Edge_Split(); }
void TNavoEdit::Point_Fair() { Modelling().Point_Fair(); }
void TNavoEdit::Point_ExtractFromMarkers() { Modelling().Point_ExtractFromMarkers(); }
void TNavoEdit::Edge_Connect() { Modelling().Edge_Connect(); }
void TNavoEdit::Edge_Extrude() { Modelling().Edge_Extrude(); }
void TNavoEdit::Edge_ExtrudeCurved() { Modelling().Edge_ExtrudeCurved(); }
void TNavoEdit::Face_New() { Modelling().Face_New(); }
void TNavoEdit::Face_Flip() { Modelling().Face_Flip(); }
void TNavoEdit::Face_DeleteNegative() { Modelling().Face_DeleteNegative(); }
void TNavoEdit::Face_MirrorPlane() { Modelling().Face_MirrorPlane(); }
void TNavoEdit::Face_Rotate() { Modelling().Face_Rotate(); }
void TNavoEdit::Face_Scale() { Modelling().Face_Scale(); }
void TNavoEdit::Face_Move() { Modelling().Face_Move(); }
void TNavoEdit::Face_Assemble() { Modelling().Face_Assemble(); }
void TNavoEdit::Curve_Add() { Modelling().Curve_Add(); }
void TNavoEdit::Curve_Fair() { Modelling().Curve_Fair(); }
void TNavoEdit::Curve_ConvertToMarker() { Modelling().Curve_ConvertToMarker(); }
void TNavoEdit::Geometry_AddBox() { Modelling().Geometry_AddBox(); }
void TNavoEdit::Geometry_AddCylinder() { Modelling().Geometry_AddCylinder(); }
std::string TNavoEdit::ValidateCylinder(const TNavoCylinderInput& Input) {
  return TNavoModellingCommands::ValidateCylinder(Input);
}
TNavoSubdivisionLayer* TNavoEdit::Layer_New() { return Modelling().Layer_New(); }
void TNavoEdit::Layer_DeleteEmpty(bool Quiet) { Modelling().Layer_DeleteEmpty(Quiet); }
void TNavoEdit::Layer_SetActive(TNavoSubdivisionLayer* Layer) { Modelling().Layer_SetActive(Layer); }
void TNavoEdit::Layer_AutoGroup() { Modelling().Layer_AutoGroup(); }
bool TNavoEdit::Layer_Sort() { return Modelling().Layer_Sort(); }
void TNavoEdit::Layer_Report() { Modelling().Layer_Report(); }
int32_t TNavoEdit::Layer_Develop() { return Modelling().Layer_Develop(); }
bool TNavoEdit::Layer_Dialog() { return Modelling().Layer_Dialog(); }
bool TNavoEdit::Layer_SetActiveColor(TColor Color) { return Modelling().Layer_SetActiveColor(Color); }
TNavoFlowline* TNavoEdit::Flowline_Add(const T2DCoordinate& Source, TNavoViewType View) {
  return Modelling().Flowline_Add(Source, View);
}

}  // namespace navo

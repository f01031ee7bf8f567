// The commands of the main window's Edit menu (with its Point, Edge, Face, Curve, Layer
// and Undo history submenus), the Selection, Transform and Tools menus. Each command
// holds its own undo step.
#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/color_picker.h"
#include "dialogs/modelling/main_form.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "ship/ship.h"

namespace navo {

void TMainForm::BindEditHandlers() {
  auto& h = FHandlers;
  h["Undo"] = [this] {
    Edit().Undo();
    NavoShip().Redraw();
  };
  h["Redo"] = [this] {
    Edit().Redo();
    NavoShip().Redraw();
  };
  h["Delete"] = [this] { Edit().Selection_Delete(); };
  h["AddPoint"] = [this] { Edit().Point_New(); };
  h["PointAlign"] = [this] { Edit().Point_ProjectStraightLine(); };
  h["PointCollapse"] = [this] { Edit().Point_Collapse(); };
  h["FairPoints"] = [this] { Edit().Point_Fair(); };
  h["InsertPlane"] = [this] { Edit().Point_InsertPlane(); };
  h["LayerIntersection"] = [this] { Edit().Point_IntersectLayer(); };
  h["CopyValues"] = [this] { Edit().Point_CopyValues(); };
  h["PointsLock"] = [this] { Edit().Point_Lock(); };
  h["PointsUnlock"] = [this] { Edit().Point_Unlock(); };
  h["PointsUnlockAll"] = [this] { Edit().Point_UnlockAll(); };
  h["PointFromMarkers"] = [this] { Edit().Point_ExtractFromMarkers(); };
  h["EdgeExtrude"] = [this] { Edit().Edge_Extrude(); };
  h["ExtrudeCurved"] = [this] { Edit().Edge_ExtrudeCurved(); };
  h["EdgeSplit"] = [this] { Edit().Edge_Split(); };
  h["EdgeCollapse"] = [this] { Edit().Edge_Collapse(); };
  h["NewEdge"] = [this] { Edit().Edge_Connect(); };
  h["EdgeCrease"] = [this] { Edit().Edge_Crease(); };
  h["NewFace"] = [this] { Edit().Face_New(); };
  h["InvertFace"] = [this] { Edit().Face_Flip(); };
  h["NewCurve"] = [this] { Edit().Curve_Add(); };
  h["CurveFair"] = [this] { Edit().Curve_Fair(); };
  h["ConvertToMarker"] = [this] { Edit().Curve_ConvertToMarker(); };
  h["ClearUndo"] = [this] { Edit().Undo_Clear(); };
  h["ShowUndoHistory"] = [this] {
    Edit().Undo_ShowHistory();
    NavoShip().Redraw();
  };
}

void TMainForm::BindLayerHandlers() {
  auto& h = FHandlers;
  h["ActiveLayerColor"] = [this] {
    if (const TNavoSubdivisionLayer* layer = NavoShip().Surface().ActiveLayer())
      if (const auto color = TNavoColorDialog::ColorChooser()(this, layer->Color())) Edit().Layer_SetActiveColor(*color);
  };
  h["LayerAutoGroup"] = [this] { Edit().Layer_AutoGroup(); };
  h["NewLayer"] = [this] { Edit().Layer_New(); };
  h["DeleteEmptyLayers"] = [this] { Edit().Layer_DeleteEmpty(false); };
  h["LayerDialog"] = [this] { Edit().Layer_Dialog(); };
}

void TMainForm::BindSelectionHandlers() {
  auto& h = FHandlers;
  h["SelectAll"] = [this] { Edit().Selection_SelectAll(); };
  h["DeselectAll"] = [this] { Edit().Selection_Clear(); };
}

void TMainForm::BindTransformHandlers() {
  auto& h = FHandlers;
  h["ScaleModel"] = [this] { Edit().Face_Scale(); };
  h["MoveModel"] = [this] { Edit().Face_Move(); };
  h["RotateModel"] = [this] { Edit().Face_Rotate(); };
  h["MirrorFace"] = [this] { Edit().Face_MirrorPlane(); };
  h["HullformTransformation"] = [this] { Edit().Model_LackenbyTransformation(); };
}

void TMainForm::BindToolsHandlers() {
  auto& h = FHandlers;
  h["CheckModel"] = [this] { Edit().Model_Check(true); };
  h["PutAtBaseline"] = [this] { Edit().Model_PutAtBaseline(); };
  h["RemoveNegative"] = [this] { Edit().Face_DeleteNegative(); };
  h["ExtractCriticalPoints"] = [this] { Edit().Loading().Criticalpoint_Extract(); };
  h["RemoveUnusedPoints"] = [this] { Edit().Point_RemoveUnused(); };
  h["SubdivideControlNet"] = [this] { Edit().Tools_SubdivideControlNet(); };
  h["ImportMarkers"] = [this] { Edit().Marker_Import(); };
  h["DeleteMarkers"] = [this] { Edit().Marker_Delete(); };
  h["AddBox"] = [this] { Edit().Geometry_AddBox(); };
  h["AddCylinder"] = [this] { Edit().Geometry_AddCylinder(); };
  h["InterrogateSurface"] = [this] { Edit().Tools_InterrogateSurface(); };
  h["EditCriteria"] = [this] { Edit().Loading().LoadCases_EditCriteria(); };
}

}  // namespace navo

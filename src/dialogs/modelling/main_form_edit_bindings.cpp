// The commands of the main window's Edit menu (with its Point, Edge, Face, Curve, Layer
// and Undo history submenus), the Selection, Transform and Tools menus. Each command
// holds its own undo step.
#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/loading/loading_commands.h"
#include "commands/model_check.h"
#include "commands/shared_commands.h"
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
  h["Delete"] = [this] { Edit().Modelling().Selection_Delete(); };
  h["AddPoint"] = [this] { Edit().Modelling().Point_New(); };
  h["PointAlign"] = [this] { Edit().Modelling().Point_ProjectStraightLine(); };
  h["PointCollapse"] = [this] { Edit().Modelling().Point_Collapse(); };
  h["FairPoints"] = [this] { Edit().Modelling().Point_Fair(); };
  h["InsertPlane"] = [this] { Edit().Modelling().Point_InsertPlane(); };
  h["LayerIntersection"] = [this] { Edit().Modelling().Point_IntersectLayer(); };
  h["CopyValues"] = [this] { Edit().Modelling().Point_CopyValues(); };
  h["PointsLock"] = [this] { Edit().Modelling().Point_Lock(); };
  h["PointsUnlock"] = [this] { Edit().Modelling().Point_Unlock(); };
  h["PointsUnlockAll"] = [this] { Edit().Modelling().Point_UnlockAll(); };
  h["PointFromMarkers"] = [this] { Edit().Modelling().Point_ExtractFromMarkers(); };
  h["EdgeExtrude"] = [this] { Edit().Modelling().Edge_Extrude(); };
  h["ExtrudeCurved"] = [this] { Edit().Modelling().Edge_ExtrudeCurved(); };
  h["EdgeSplit"] = [this] { Edit().Modelling().Edge_Split(); };
  h["EdgeCollapse"] = [this] { Edit().Modelling().Edge_Collapse(); };
  h["NewEdge"] = [this] { Edit().Modelling().Edge_Connect(); };
  h["EdgeCrease"] = [this] { Edit().Modelling().Edge_Crease(); };
  h["NewFace"] = [this] { Edit().Modelling().Face_New(); };
  h["InvertFace"] = [this] { Edit().Modelling().Face_Flip(); };
  h["NewCurve"] = [this] { Edit().Modelling().Curve_Add(); };
  h["CurveFair"] = [this] { Edit().Modelling().Curve_Fair(); };
  h["ConvertToMarker"] = [this] { Edit().Modelling().Curve_ConvertToMarker(); };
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
      if (const auto color = TNavoColorDialog::ColorChooser()(this, layer->Color())) Edit().Modelling().Layer_SetActiveColor(*color);
  };
  h["LayerAutoGroup"] = [this] { Edit().Modelling().Layer_AutoGroup(); };
  h["NewLayer"] = [this] { Edit().Modelling().Layer_New(); };
  h["DeleteEmptyLayers"] = [this] { Edit().Modelling().Layer_DeleteEmpty(false); };
  h["LayerDialog"] = [this] { Edit().Modelling().Layer_Dialog(); };
}

void TMainForm::BindSelectionHandlers() {
  auto& h = FHandlers;
  h["SelectAll"] = [this] { Edit().Modelling().Selection_SelectAll(); };
  h["DeselectAll"] = [this] { Selection_Clear(Edit()); };
}

void TMainForm::BindTransformHandlers() {
  auto& h = FHandlers;
  h["ScaleModel"] = [this] { Edit().Modelling().Face_Scale(); };
  h["MoveModel"] = [this] { Edit().Modelling().Face_Move(); };
  h["RotateModel"] = [this] { Edit().Modelling().Face_Rotate(); };
  h["MirrorFace"] = [this] { Edit().Modelling().Face_MirrorPlane(); };
  h["HullformTransformation"] = [this] { Edit().Modelling().Model_LackenbyTransformation(); };
}

void TMainForm::BindToolsHandlers() {
  auto& h = FHandlers;
  h["CheckModel"] = [this] { Model_Check(Edit(), true); };
  h["PutAtBaseline"] = [this] { Edit().Modelling().Model_PutAtBaseline(); };
  h["RemoveNegative"] = [this] { Edit().Modelling().Face_DeleteNegative(); };
  h["ExtractCriticalPoints"] = [this] { Edit().Loading().Criticalpoint_Extract(); };
  h["RemoveUnusedPoints"] = [this] { Edit().Modelling().Point_RemoveUnused(); };
  h["SubdivideControlNet"] = [this] { Edit().Modelling().Tools_SubdivideControlNet(); };
  h["ImportMarkers"] = [this] { Edit().Modelling().Marker_Import(); };
  h["DeleteMarkers"] = [this] { Edit().Modelling().Marker_Delete(); };
  h["AddBox"] = [this] { Edit().Modelling().Geometry_AddBox(); };
  h["AddCylinder"] = [this] { Edit().Modelling().Geometry_AddCylinder(); };
  h["InterrogateSurface"] = [this] { Edit().Modelling().Tools_InterrogateSurface(); };
  h["EditCriteria"] = [this] { Edit().Loading().LoadCases_EditCriteria(); };
}

}  // namespace navo

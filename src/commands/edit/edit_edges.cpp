// Edge commands on the selected control edges.
#include <cmath>
#include <functional>
#include <vector>

#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "commands/kept_selection.h"
#include "commands/notice_display.h"
#include "foundation/model_space.h"
#include "foundation/faster_list.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kOperationNotAllowedString = 614;
constexpr int32_t kNoEdgeToInsertText = 2152;

// The selected control edges in the order they were selected.
std::vector<TNavoSubdivisionControlEdge*> SelectedEdges(TNavoSubdivisionSurface& Surface) {
  std::vector<TNavoSubdivisionControlEdge*> edges;
  for (void* item : Surface.SelectionList(TNavoSubdivisionSurface::kSelEdges))
    edges.push_back(static_cast<TNavoSubdivisionControlEdge*>(item));
  return edges;
}

// What an edge command ends with once the net changed.
void EdgesChanged(TNavoShip& Ship, void* Sender) {
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
  Ship.Redraw();
  Fire(Ship.OnUpdateGeometryInfo, Sender);
}

// An edge may grow new faces unless it would give a closed hull a third hydrostatic face:
// decks and bulkheads (a non-hydrostatic active layer) may start from any edge.
bool ExtrusionQualifies(const TNavoSubdivisionControlEdge& Edge, const TNavoSubdivisionLayer* Active) {
  int32_t hydrostatic = 0;
  for (const TNavoSubdivisionFace* face : Edge.Faces()) {
    const TNavoSubdivisionLayer* layer = static_cast<const TNavoSubdivisionControlFace*>(face)->Layer();
    if (layer != nullptr && layer->UseInHydrostatics()) ++hydrostatic;
  }
  return hydrostatic < 2 || (hydrostatic == 2 && Active != nullptr && !Active->UseInHydrostatics());
}

// The qualifying selected edges, newest first; every selected edge is deselected.
void CollectExtrusionEdges(TNavoSubdivisionSurface& Surface, TFasterList& Collected) {
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(Surface);
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
    if (ExtrusionQualifies(**it, Surface.ActiveLayer())) Collected.Add(*it);
    (*it)->SetSelected(false);
  }
}

void SelectEdges(const TFasterList& Edges) {
  for (int32_t i = 0; i < Edges.Count(); ++i) Edges.ItemAs<TNavoSubdivisionControlEdge>(i)->SetSelected(true);
}

}  // namespace

void TNavoModellingCommands::Edge_Connect() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  const int32_t before = surface.NumberOfControlEdges();
  TNavoKeptSelection selection(surface);
  const int32_t selected = surface.NumberOfSelectedControlPoints();
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(74)));
  surface.Notices().Clear();
  surface.Edge_Connect();
  TNavoNotices notices;
  notices.TakeFrom(surface.Notices());
  if (surface.NumberOfControlEdges() > before) {
    step.Accept();
    EdgesChanged(ship, &Edit());
    ShowNotices(notices);
    return;
  }
  // Nothing joined: the points stay selected for another try, and the user is told why in
  // one message, whatever the kernel noted on the way (a point of no face, an edge that
  // exists), so its bare notice never stands for the command's explanation.
  selection.Restore();
  ship.Redraw();
  if (selected < 2) return;
  std::string why;
  for (const TNavoNotice& notice : notices.Items()) why += notice.Text + "\r\n";
  if (why.empty()) why = GetUserString(kOperationNotAllowedString) + "!\r\n";
  MessageDialog(why + GetUserString(kNoEdgeToInsertText), mtWarning, ButtonSet({mbOK}), 0);
}

void TNavoModellingCommands::Edge_Extrude() {
  TNavoShip& ship = *Owner();
  if (!ProceedOnHiddenActiveLayer()) return;
  std::string units;
  LengthUnitLabel(ship.ProjectSettings().ProjectUnits(), units);
  T3DCoordinate direction{0, 0, 0};
  if (!Dialogs().ExtrudeVector(units, direction)) return;
  const float length = PointDistance(direction, T3DCoordinate{0, 0, 0});
  if (!IsFinite(direction) || !(length >= 1e-6f) || !InModelSpace(length)) {
    MessageDialog(GetUserString(222) + ".", mtError, ButtonSet({mbOK}), 0);
    return;
  }
  ExtrudeSelectedEdges(76, [&](TFasterList& Edges) { ship.Surface().ExtrudeEdges(Edges, direction); });
}

void TNavoModellingCommands::Edge_ExtrudeCurved() {
  TNavoShip& ship = *Owner();
  if (!ProceedOnHiddenActiveLayer()) return;
  TNavoExtrudeDeckInput input;
  if (!Dialogs().ExtrudeDeck(input)) return;
  if (input.NumberOfFaces < 1 || input.NumberOfFaces > 100 || !InModelSpace(input.Percentage)) {
    MessageDialog(GetUserString(222) + ".", mtError, ButtonSet({mbOK}), 0);
    return;
  }
  ExtrudeSelectedEdges(745, [&](TFasterList& Edges) {
    ship.Surface().ExtrudeEdges(Edges, input.NumberOfFaces, 2.0f * input.Percentage);
  });
}

void TNavoModellingCommands::ExtrudeSelectedEdges(int32_t UndoText, const std::function<void(TFasterList&)>& Extrude) {
  TNavoShip& ship = *Owner();
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(UndoText)));
  TNavoKeptSelection selection(ship.Surface());
  TFasterList edges;
  CollectExtrusionEdges(ship.Surface(), edges);
  if (edges.Count() == 0) {
    selection.Restore();
    ship.Redraw();
    MessageDialog(GetUserString(77), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  Extrude(edges);
  SelectEdges(edges);
  step.Accept();
  EdgesChanged(ship, &Edit());
}

void TNavoModellingCommands::Edge_Collapse() {
  TNavoShip& ship = *Owner();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(73));
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(ship.Surface());
  bool collapsed = false;
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
    if ((*it)->NumberOfFaces() <= 1) continue;
    (*it)->Collapse();
    collapsed = true;
  }
  if (!collapsed) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  EdgesChanged(ship, &Edit());
}

void TNavoModellingCommands::Edge_Crease() {
  TNavoShip& ship = *Owner();
  Edit().CreateUndoObject(GetUserString(75));
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(ship.Surface());
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) (*it)->SetCrease(!(*it)->Crease());
  ship.SetBuild(false);
  ship.Redraw();
  ship.SetFileChanged(true);
}

void TNavoModellingCommands::Edge_Split() {
  TNavoShip& ship = *Owner();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(78));
  TNavoKeptSelection selection(ship.Surface());
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(ship.Surface());
  TNavoSubdivisionControlPoint* last = nullptr;
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
    TNavoSubdivisionControlEdge* edge = *it;
    edge->SetSelected(false);
    const T3DCoordinate a = edge->StartPoint()->Coordinate(), b = edge->EndPoint()->Coordinate();
    const T3DCoordinate middle{0.5f * (a.X + b.X), 0.5f * (a.Y + b.Y), 0.5f * (a.Z + b.Z)};
    if (TNavoSubdivisionControlPoint* point = edge->InsertControlPoint(middle)) {
      point->SetSelected(true);
      last = point;
    }
  }
  if (last == nullptr) {
    selection.Restore();
    ship.Redraw();
    return;
  }
  ship.SetActiveControlPoint(last);
  TNavoUndoObject::Accept(std::move(snapshot));
  EdgesChanged(ship, &Edit());
}

}  // namespace navo

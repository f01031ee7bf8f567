// Edge commands on the selected control edges.
#include <vector>

#include "commands/edit.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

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

}  // namespace

void TNavoEdit::Edge_Collapse() {
  TNavoShip& ship = *Owner();
  auto snapshot = CreatePendingUndoObject(GetUserString(73));
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(ship.Surface());
  bool collapsed = false;
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
    if ((*it)->NumberOfFaces() <= 1) continue;
    (*it)->Collapse();
    collapsed = true;
  }
  if (!collapsed) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  EdgesChanged(ship, this);
}

void TNavoEdit::Edge_Crease() {
  TNavoShip& ship = *Owner();
  CreateUndoObject(GetUserString(75));
  const std::vector<TNavoSubdivisionControlEdge*> edges = SelectedEdges(ship.Surface());
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) (*it)->SetCrease(!(*it)->Crease());
  ship.SetBuild(false);
  ship.Redraw();
  ship.SetFileChanged(true);
}

void TNavoEdit::Edge_Split() {
  TNavoShip& ship = *Owner();
  auto snapshot = CreatePendingUndoObject(GetUserString(78));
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
  if (last == nullptr) return;
  ship.SetActiveControlPoint(last);
  TNavoUndoObject::Accept(std::move(snapshot));
  EdgesChanged(ship, this);
}

}  // namespace navo

// Selection and control-point commands.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/shared_commands.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

using TPointList = std::vector<TNavoSubdivisionControlPoint*>;

// The vertex type a point's crease edges give it once it is no corner any more.
TNavoVertexType TypeOfCreases(const TNavoSubdivisionControlPoint& Point) {
  int32_t creases = 0;
  for (int32_t i = 0; i < Point.NumberOfEdges(); ++i)
    if (Point.GetEdge(i)->Crease()) ++creases;
  // Three or more creases leave the type as it is, so a corner where three creases meet stays a
  // corner, while one with two becomes svCrease.
  switch (creases) {
    case 0: return svRegular;
    case 1: return svDart;
    case 2: return svCrease;
    default: return Point.VertexType();
  }
}

// What a command ends with once it changed the model.
void Changed(TNavoShip& Ship, bool Geometry, void* Sender) {
  // Commands pass Geometry as true when they add or remove points and as false when they only move
  // or retype them.
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
  Ship.Redraw();
  if (Geometry) Fire(Ship.OnUpdateGeometryInfo, Sender);
}

}  // namespace

// Selecting is no change to the model: no undo step is made and the file is not marked as changed.
void TNavoModellingCommands::Selection_SelectAll() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  if (ship.Display().ShowInteriorEdges())
    for (int32_t i = 0; i < surface.NumberOfControlFaces(); ++i) {
      TNavoSubdivisionControlFace* face = surface.GetControlFace(i);
      if (face->Layer() == nullptr || face->Layer()->Visible()) face->SetSelected(true);
    }
  for (int32_t i = 0; i < surface.NumberOfControlEdges(); ++i)
    if (surface.GetControlEdge(i)->Visible()) surface.GetControlEdge(i)->SetSelected(true);
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i)
    if (surface.GetControlPoint(i)->Visible()) surface.GetControlPoint(i)->SetSelected(true);
  for (int32_t i = 0; i < surface.NumberOfControlCurves(); ++i)
    if (surface.GetControlCurve(i)->Visible()) surface.GetControlCurve(i)->SetSelected(true);
  for (int32_t i = 0; i < ship.NumberofMarkers(); ++i)
    if (ship.GetMarker(i)->Visible()) ship.GetMarker(i)->SetSelected(true);
  for (int32_t i = 0; i < ship.NumberOfFlowLines(); ++i) ship.GetFlowline(i)->SetSelected(true);
  if (ship.Display().ShowCriticalPoints())
    for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) ship.GetCriticalPoint(i)->SetSelected(true);
  ship.Redraw();
}

void TNavoModellingCommands::Selection_SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart,
                                                    TPoint SelectEnd) {
  // The model answers the band itself, so the hull window and the bare viewport select alike.
  Owner()->SelectWindow(Viewport, SelectStart, SelectEnd);
}

void TNavoModellingCommands::Selection_Delete() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  // Adds up the ship's own selected items and those of the surface. A single item goes without a
  // question; from two on the user has to confirm.
  const int32_t count = ship.NumberOfselectedItems() + surface.NumberOfSelectedControlPoints() +
                        surface.NumberOfSelectedControlEdges() + surface.NumberOfSelectedControlFaces() +
                        surface.NumberOfSelectedControlCurves();
  if (count == 0) return;
  if (count > 1 && MessageDialog(GetUserString(173) + " " + std::to_string(count) + " " + GetUserString(174) + "?",
                                 mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  // Read before anything is deleted, because afterwards the selection no longer tells. Curves,
  // flowlines and markers do not count, so removing only those leaves the build flag alone.
  const bool geometry = surface.NumberOfSelectedControlPoints() + surface.NumberOfSelectedControlEdges() +
                            surface.NumberOfSelectedControlFaces() > 0;
  Edit().CreateUndoObject(GetUserString(175));
  // Runs from the back because Delete may take entries out of the list. The second test against
  // Count covers a Delete that removes more than one: with 4 entries, if deleting index 3 leaves
  // 2, index 2 is skipped and index 1 follows.
  const auto deleteAll = [](TNavoSelectionList& List) {
    for (int32_t i = List.Count() - 1; i >= 0; --i)
      if (i < List.Count()) List.Get(i)->Delete();
  };
  deleteAll(ship.SelectedFlowlines());
  deleteAll(ship.SelectedMarkers());
  deleteAll(ship.SelectedTanks());
  deleteAll(ship.SelectedCriticalPoints());
  surface.Selection_Delete();
  // The active point may be among those just deleted, so the ship must not keep pointing to it.
  ship.SetActiveControlPoint(nullptr);
  if (geometry) ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
}

// The point starts at the origin and ends as the only selected control point and the active one.
// The caller gets a pointer to a point that stays with the surface.
TNavoSubdivisionControlPoint* TNavoModellingCommands::Point_New() {
  TNavoShip& ship = *Owner();
  // An undo step of its own, so that a later Undo does not take the point with it.
  Edit().CreateUndoObject(GetUserString(259));
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoSubdivisionControlPoint* point = surface.AddControlPoint(T3DCoordinate{0, 0, 0});
  for (TNavoSubdivisionControlPoint* selected : surface.SelectedControlPoints()) selected->SetSelected(false);
  point->SetSelected(true);
  ship.SetActiveControlPoint(point);
  ship.SetFileChanged(true);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return point;
}

void TNavoModellingCommands::Point_Collapse() {
  TNavoShip& ship = *Owner();
  // The snapshot has to be taken before the first collapse, though it is not yet known whether a
  // point qualifies. It becomes an undo step only at Accept; the early return drops it.
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(160));
  bool collapsed = false;
  const TPointList points = ship.Surface().SelectedControlPoints();
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    if ((*it)->Locked() || (*it)->NumberOfEdges() != 2) continue;
    // Released while the point still exists, so the ship is not left with a pointer to a collapsed
    // one.
    if (ship.ActiveControlPoint() == *it) ship.SetActiveControlPoint(nullptr);
    (*it)->Collapse();
    collapsed = true;
  }
  if (!collapsed) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, true, &Edit());
}

void TNavoModellingCommands::Point_CopyValues() {
  TNavoShip& ship = *Owner();
  const TPointList points = ship.Surface().SelectedControlPoints();
  if (points.size() < 2) return;
  // The ticks of the last confirmed dialog are offered again; a cancelled one leaves them as they
  // were.
  bool x = FCopyPointValues[0], y = FCopyPointValues[1], z = FCopyPointValues[2];
  if (!Dialogs().CopyPointValues(x, y, z)) return;
  FCopyPointValues = {x, y, z};
  Edit().CreateUndoObject(GetUserString(483));
  // The first selected point is the source and is not changed itself, so the loop starts at 1.
  // With only X ticked, a source at (1, 2, 3) turns (4, 5, 6) into (1, 5, 6).
  const T3DCoordinate source = points.front()->Coordinate();
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i]->Locked()) continue;
    T3DCoordinate p = points[i]->Coordinate();
    if (x) p.X = source.X;
    if (y) p.Y = source.Y;
    if (z) p.Z = source.Z;
    points[i]->SetCoordinate(p);
  }
  Changed(ship, false, &Edit());
}

void TNavoModellingCommands::Point_RemoveUnused() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(161));
  int32_t removed = 0;
  // Backwards, so a deletion does not shift the indices still to be visited.
  for (int32_t i = surface.NumberOfControlPoints() - 1; i >= 0; --i) {
    TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
    if (point->NumberOfFaces() != 0) continue;
    if (ship.ActiveControlPoint() == point) ship.SetActiveControlPoint(nullptr);
    point->Delete();
    ++removed;
  }
  if (removed == 0) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, true, &Edit());
  MessageDialog(std::to_string(removed) + " " + GetUserString(162), mtInformation, ButtonSet({mbOK}), 0);
}

void TNavoModellingCommands::Point_ProjectStraightLine() {
  TNavoShip& ship = *Owner();
  const TPointList points = ship.Surface().SelectedControlPoints();
  if (points.size() <= 2) return;
  // The first and last point define the line and do not move, so only the locks of those between
  // matter. The size test above keeps this range from being empty, for which all_of would be true.
  const bool allLocked =
      std::all_of(points.begin() + 1, points.end() - 1, [](const TNavoSubdivisionControlPoint* P) { return P->Locked(); });
  if (allLocked) {
    MessageDialog(GetUserString(172) + ".", mtError, ButtonSet({mbOK}), 0);
    return;
  }
  bool x = true, y = true, z = true;
  if (!Dialogs().ProjectPoints(x, y, z)) return;
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(171));
  const T3DCoordinate l1 = points.front()->Coordinate(), l2 = points.back()->Coordinate();
  bool processed = false;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    if (points[i]->Locked()) continue;
    processed = true;
    // With every axis ticked the first pass reaches the line and the second stops at the distance
    // test. With fewer, the point can need several passes: for the line through (0, 0, 0) and (4,
    // 4, 0), only Y ticked and a point at (2, 0, 0), Y goes 1, 1.5, 1.75 towards 2. Eleven passes
    // are the limit.
    for (int32_t pass = 0; pass < 11; ++pass) {
      const T3DCoordinate p = points[i]->Coordinate();
      const T3DCoordinate foot = ProjectPointOnLine(p, l1, l2);
      const T3DCoordinate moved{x ? foot.X : p.X, y ? foot.Y : p.Y, z ? foot.Z : p.Z};
      if (PointDistance(moved, p) < 1e-5f) break;
      points[i]->SetCoordinate(moved);
    }
  }
  if (!processed) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, false, &Edit());
}

void TNavoModellingCommands::Point_InsertPlane() {
  TNavoShip& ship = *Owner();
  T3DCoordinate min, max;
  ship.Extents(min, max);
  T3DPlane plane{};
  bool addCurve = true;
  if (!Dialogs().InsertPlane(min, max, plane, addCurve)) return;
  if (!IsFinite(plane)) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoSubdivisionSurface& surface = ship.Surface();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(163));
  const int32_t before = surface.NumberOfControlPoints();
  surface.InsertPlane(plane, addCurve);
  // A plane that added no control point counts as no change, and the snapshot is dropped.
  if (surface.NumberOfControlPoints() <= before) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, true, &Edit());
}

void TNavoModellingCommands::Point_IntersectLayer() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<TNavoSubdivisionLayer*> layers;
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i)
    if (surface.GetLayer(i)->Count() > 0) layers.push_back(surface.GetLayer(i));
  if (layers.size() < 2) {
    MessageDialog(GetUserString(166), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoSubdivisionLayer* layer1 = nullptr;
  TNavoSubdivisionLayer* layer2 = nullptr;
  // A cancelled dialog, a layer left open and the same layer twice all end the command without a
  // message.
  if (!Dialogs().IntersectLayers(layers, layer1, layer2) || layer1 == nullptr || layer2 == nullptr || layer1 == layer2)
    return;
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(164));
  // The second layer is met by its refined faces, which a surface not yet built lacks.
  if (!surface.Build()) surface.Rebuild();
  // The first layer does the calculation with the second as its argument; when it reports nothing,
  // the snapshot taken above is dropped.
  if (!layer1->CalculateIntersectionPoints(layer2)) {
    MessageDialog(GetUserString(165), mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, true, &Edit());
}

void TNavoModellingCommands::Point_Lock() {
  TNavoSubdivisionSurface& surface = Owner()->Surface();
  // Runs only if at least one selected point is still unlocked, so locking twice leaves no second
  // undo step: with 3 selected and 2 locked it runs, with 3 locked it does not.
  if (surface.NumberOfSelectedLockedPoints() < surface.NumberOfSelectedControlPoints()) SetSelectedLocked(true);
}

void TNavoModellingCommands::Point_Unlock() {
  if (Owner()->Surface().NumberOfSelectedLockedPoints() > 0) SetSelectedLocked(false);
}

// Sets every selected point to the same state, including those that have it already. Positions
// stay as they are, so the build flag is not cleared.
void TNavoModellingCommands::SetSelectedLocked(bool Locked) {
  TNavoShip& ship = *Owner();
  Edit().CreateUndoObject(GetUserString(Locked ? 167 : 168));
  for (TNavoSubdivisionControlPoint* point : ship.Surface().SelectedControlPoints()) point->SetLocked(Locked);
  ship.SetActiveControlPoint(ship.ActiveControlPoint());
  ship.Redraw();
  ship.SetFileChanged(true);
}

void TNavoModellingCommands::Point_UnlockAll() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  // Counted before the loop, because the closing message needs the number and afterwards it would
  // be zero.
  const int32_t locked = surface.NumberOfLockedPoints();
  if (locked == 0) return;
  Edit().CreateUndoObject(GetUserString(169));
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) surface.GetControlPoint(i)->SetLocked(false);
  ship.SetActiveControlPoint(ship.ActiveControlPoint());
  ship.Redraw();
  ship.SetFileChanged(true);
  MessageDialog(std::to_string(locked) + " " + GetUserString(170) + ".", mtInformation, ButtonSet({mbOK}), 0);
}

// Text is read as one number for the chosen axis, every target is checked, and only then do points
// move, so a refusal leaves the model as it was. True means that at least one point was moved; bad
// text, a refusal and targets already reached all give false.
bool TNavoModellingCommands::Point_SetCoordinate(int32_t Axis, const std::string& Text) {
  TNavoShip& ship = *Owner();
  if (Axis < 0 || Axis > 2) return false;
  std::string number = Text;
  NormalizeDecimalText(number);
  // "@" and a number: added to each point's own coordinate.
  const bool relative = !number.empty() && number.front() == '@';
  // With a point at 2, "@0.5" leads to 2.5 and "0.5" to 0.5.
  if (relative) number.erase(0, 1);
  float value = 0.0f;
  if (!ValidFloat(number, value) || !std::isfinite(value)) return false;
  // Every point's new place, checked before any point moves.
  std::vector<std::pair<TNavoSubdivisionControlPoint*, T3DCoordinate>> moves;
  TNavoPlacementCheck check(GetUserString(210 + Axis));
  for (TNavoSubdivisionControlPoint* point : ship.Surface().SelectedControlPoints()) {
    if (point->Locked()) continue;
    T3DCoordinate p = point->Coordinate();
    const float target = relative ? Component(p, Axis) + value : value;
    // Points within 1e-5 of the target are left out, so entering the value they already have makes
    // no undo step.
    if (std::fabs(target - Component(p, Axis)) <= 1e-5f) continue;
    Component(p, Axis) = target;
    check.Point(p, [&] { return FormatUserString(1742, {std::to_string(point->VertexIndex())}); });
    moves.emplace_back(point, p);
  }
  if (RefusedPlacement(check) || moves.empty()) return false;
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(210 + Axis));
  for (const auto& [point, p] : moves) point->SetCoordinate(p);
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, false, &Edit());
  ship.SetActiveControlPoint(ship.ActiveControlPoint());
  return true;
}

// All unlocked selected points move by the same Delta or none do: each goal is checked in the
// first loop, and the second runs only if the check did not refuse.
void TNavoModellingCommands::Point_MoveSelected(const T3DCoordinate& Delta) {
  TNavoShip& ship = *Owner();
  if (!std::isfinite(Delta.X) || !std::isfinite(Delta.Y) || !std::isfinite(Delta.Z)) return;
  TNavoPlacementCheck check(GetUserString(190));
  std::vector<TNavoSubdivisionControlPoint*> moved;
  for (TNavoSubdivisionControlPoint* point : ship.Surface().SelectedControlPoints())
    if (!point->Locked()) {
      check.Point(VectorSum(point->Coordinate(), Delta),
                  [&] { return FormatUserString(1742, {std::to_string(point->VertexIndex())}); });
      moved.push_back(point);
    }
  // Nothing to move (nothing selected, all locked, no distance): no step, no change.
  if (moved.empty() || (Delta.X == 0.0f && Delta.Y == 0.0f && Delta.Z == 0.0f)) return;
  if (RefusedPlacement(check)) return;
  Edit().CreateUndoObject(GetUserString(190));
  for (TNavoSubdivisionControlPoint* point : moved) point->SetCoordinate(VectorSum(point->Coordinate(), Delta));
  Changed(ship, false, &Edit());
  ship.SetActiveControlPoint(ship.ActiveControlPoint());
}

void TNavoModellingCommands::Point_SetCorner(bool Corner) {
  TNavoShip& ship = *Owner();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(213));
  bool changed = false;
  for (TNavoSubdivisionControlPoint* point : ship.Surface().SelectedControlPoints()) {
    const TNavoVertexType type = Corner ? svCorner : TypeOfCreases(*point);
    // A point whose type already fits is not a change. This also holds for a corner with three
    // creases when Corner is false.
    if (type == point->VertexType()) continue;
    point->SetVertexType(type);
    changed = true;
  }
  if (!changed) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Changed(ship, false, &Edit());
}

}  // namespace navo

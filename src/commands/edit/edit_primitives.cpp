// Control curves along edges, markers from control curves, and the two primitive
// bodies: a box and a cylinder.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "foundation/model_space.h"
#include "foundation/faster_list.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/dense_matrix.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/transformation_matrix.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/marker.h"
#include "ship/ship.h"

namespace navo {

namespace {

void ShowRefusal(const std::string& Text) { MessageDialog(Text, mtError, ButtonSet({mbOK}), 0); }

// Both bodies end here once their step is accepted. The build flag is cleared before the redraw,
// so the redraw meets a model already marked as not built.
void PrimitiveAdded(TNavoShip& Ship, void* Sender) {
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
  Ship.Redraw();
  Fire(Ship.OnUpdateGeometryInfo, Sender);
}

// The layer a new body goes to: a new one when asked or when there is no active layer.
TNavoSubdivisionLayer* BodyLayer(TNavoSubdivisionSurface& Surface, bool NewLayer) {
  // This may add a layer to the model, so callers take their undo step first.
  if (NewLayer || Surface.ActiveLayer() == nullptr) return Surface.AddNewLayer();
  return Surface.ActiveLayer();
}

// The distinct corners of each side of the box from Min to Max, outward in this order.
constexpr int32_t kBoxSides[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};

// Two opposite corners may come in any order, since each axis is sorted first. Corners 0 to 3 run
// round the low Z end and 4 to 7 stand above them in the same order, which the indices in
// kBoxSides depend on. For A = (2, 0, 1) and B = (0, 3, 0), corner 0 is (0, 0, 0) and corner 6 is
// (2, 3, 1).
std::array<T3DCoordinate, 8> BoxCorners(const T3DCoordinate& A, const T3DCoordinate& B) {
  const T3DCoordinate n{std::min(A.X, B.X), std::min(A.Y, B.Y), std::min(A.Z, B.Z)};
  const T3DCoordinate x{std::max(A.X, B.X), std::max(A.Y, B.Y), std::max(A.Z, B.Z)};
  return {T3DCoordinate{n.X, n.Y, n.Z}, T3DCoordinate{x.X, n.Y, n.Z}, T3DCoordinate{x.X, x.Y, n.Z},
          T3DCoordinate{n.X, x.Y, n.Z}, T3DCoordinate{n.X, n.Y, x.Z}, T3DCoordinate{x.X, n.Y, x.Z},
          T3DCoordinate{x.X, x.Y, x.Z}, T3DCoordinate{n.X, x.Y, x.Z}};
}

// Keeps the first of equal corners and their order, so a side that loses a corner still runs the
// same way round. In a box without height, corners 4 and 5 equal 0 and 1, so side {0, 1, 5, 4}
// shrinks to two corners and makes no face.
template <typename T>
std::vector<T> DistinctOf(const int32_t (&Side)[4], const std::array<T, 8>& Corners) {
  std::vector<T> distinct;
  for (int32_t k : Side)
    if (std::find(distinct.begin(), distinct.end(), Corners[k]) == distinct.end()) distinct.push_back(Corners[k]);
  return distinct;
}

// The control points of a closed uniform cubic B-spline through Ring: the cyclic system
// (C[i-1] + 4 C[i] + C[i+1]) / 6 = P[i]. Empty when it cannot be solved.
std::vector<T3DCoordinate> CylinderRingControlPoints(const std::vector<T3DCoordinate>& Ring) {
  const int32_t n = static_cast<int32_t>(Ring.size());
  // With two points the previous and next neighbour would be the same cell, and the second write
  // would replace the first.
  if (n < 3) return {};
  TNavoMatrix a, b;
  a.SetSize(n, n);
  // SetSize takes columns before rows while SetValue takes the row first: b holds one row per ring
  // point and one column per axis.
  b.SetSize(3, n);
  for (int32_t i = 0; i < n; ++i) {
    // Adding n before the modulo keeps the index from going negative: with n = 8, row 0 writes to
    // column 7. Each row sums to 1, so shifting the ring shifts its control points by the same
    // amount.
    a.SetValue(i, (i + n - 1) % n, 1.0f / 6.0f);
    a.SetValue(i, i, 4.0f / 6.0f);
    a.SetValue(i, (i + 1) % n, 1.0f / 6.0f);
    b.SetValue(i, 0, Ring[i].X);
    b.SetValue(i, 1, Ring[i].Y);
    b.SetValue(i, 2, Ring[i].Z);
  }
  std::unique_ptr<TNavoMatrix> x;
  if (!a.Gauss(b, x) || x == nullptr) return {};
  std::vector<T3DCoordinate> control(n);
  for (int32_t i = 0; i < n; ++i) control[i] = T3DCoordinate{x->GetValue(i, 0), x->GetValue(i, 1), x->GetValue(i, 2)};
  return control;
}

}  // namespace

void TNavoModellingCommands::Curve_Add() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  TFasterList edges;
  // Edges that already carry a curve are left out, and with none left the command ends before an
  // undo step exists.
  for (void* item : surface.SelectionList(TNavoSubdivisionSurface::kSelEdges))
    if (static_cast<TNavoSubdivisionControlEdge*>(item)->Curve() == nullptr) edges.Add(item);
  if (edges.Count() == 0) return;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(72)));
  surface.AddControlCurves(edges);
  const std::vector<void*> selected = surface.SelectionList(TNavoSubdivisionSurface::kSelEdges);
  for (void* item : selected) static_cast<TNavoSubdivisionControlEdge*>(item)->SetSelected(false);
  step.Accept();
  if (ship.Display().ShowControlCurves()) {
    ship.Redraw();
  } else {
    ship.Display().SetShowControlCurves(true);
  }
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit());
}

void TNavoModellingCommands::Curve_Fair() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(413)));
  const std::vector<void*> curves = surface.SelectionList(TNavoSubdivisionSurface::kSelCurves);
  for (void* item : curves) static_cast<TNavoSubdivisionControlCurve*>(item)->Fair();
  step.Accept();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
}

void TNavoModellingCommands::Curve_ConvertToMarker() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  const std::vector<void*> curves = surface.SelectionList(TNavoSubdivisionSurface::kSelCurves);
  if (curves.empty()) return;
  // A step of its own: a later Undo must not take the markers along unasked.
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(446)));
  // The markers copy the curves' splines, so a model not yet built is rebuilt before any is read.
  if (!ship.GetBuild()) surface.Rebuild();
  for (void* item : curves) {
    auto* curve = static_cast<TNavoSubdivisionControlCurve*>(item);
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Assign(curve->Curve());
    // Set after Assign, so the marker ends with its curvature hidden whatever the assignment
    // carried over.
    marker->Curve().SetShowCurvature(false);
    // Ownership is handed over here, so marker must not be used after this line.
    Edit().Marker_Add(std::move(marker));
  }
  step.Accept();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  if (ship.Display().ShowMarkers()) {
    ship.Redraw();
  } else {
    ship.Display().SetShowMarkers(true);
  }
}

void TNavoModellingCommands::Geometry_AddBox() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::string units;
  LengthUnitLabel(ship.ProjectSettings().ProjectUnits(), units);
  TNavoBoxInput input;
  if (!Dialogs().AddBox(units, input)) return;
  // Refused input returns before the undo step and the layer are made, so the model is untouched.
  if (!InModelSpace(input.StartPoint) || !InModelSpace(input.EndPoint)) {
    ShowRefusal(GetUserString(222) + ".");
    return;
  }
  const std::array<T3DCoordinate, 8> positions = BoxCorners(input.StartPoint, input.EndPoint);
  // A box flat in two directions has no side with three corners: nothing to add.
  const bool anySide = std::any_of(std::begin(kBoxSides), std::end(kBoxSides),
                                   [&](const int32_t(&Side)[4]) { return DistinctOf(Side, positions).size() > 2; });
  if (!anySide) return;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(610)));
  TNavoSubdivisionLayer* layer = BodyLayer(surface, input.NewLayer);
  std::array<TNavoSubdivisionControlPoint*, 8> corners{};
  for (int32_t k = 0; k < 8; ++k) corners[k] = surface.AddControlPoint(positions[k]);
  for (const auto& side : kBoxSides) {
    const std::vector<TNavoSubdivisionControlPoint*> distinct = DistinctOf(side, corners);
    if (distinct.size() > 2) surface.AddControlFace(distinct, false, layer);
  }
  step.Accept();
  PrimitiveAdded(ship, &Edit());
}

// An empty string means the input is fit to build; anything else is the text to show.
std::string TNavoModellingCommands::ValidateCylinder(const TNavoCylinderInput& Input) {
  const std::string invalid = GetUserString(222) + ".";
  if (!InModelSpace(Input.StartPoint) || !InModelSpace(Input.EndPoint)) return invalid;
  const auto radius = [](float R) { return R > 0.0f && InModelSpace(R); };
  if (!radius(Input.StartRadius) || !radius(Input.EndRadius)) return invalid;
  // The difference of the two points gives the cylinder its axis, so they must lie apart for it to
  // have a direction.
  if (PointDistance(Input.StartPoint, Input.EndPoint) < 1e-5f) return invalid;
  if (Input.NumberOfPoints < TNavoCylinderInput::kMinPoints || Input.NumberOfPoints > TNavoCylinderInput::kMaxPoints)
    return GetUserString(205) + " " + std::to_string(TNavoCylinderInput::kMinPoints) + " " + GetUserString(206) + " " +
           std::to_string(TNavoCylinderInput::kMaxPoints) + ".";
  return {};
}

// Both rings are laid out around the start point, turned to the axis and solved for their control
// points; then the end ring is shifted along the axis. The two become the rows of a grid that the
// surface imports.
void TNavoModellingCommands::Geometry_AddCylinder() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::string units;
  LengthUnitLabel(ship.ProjectSettings().ProjectUnits(), units);
  TNavoCylinderInput input;
  if (!Dialogs().AddCylinder(units, input)) return;
  const std::string refusal = ValidateCylinder(input);
  if (!refusal.empty()) {
    ShowRefusal(refusal);
    return;
  }
  const int32_t n = input.NumberOfPoints;
  const T3DCoordinate s = input.StartPoint, e = input.EndPoint;
  const T3DCoordinate axis{e.X - s.X, e.Y - s.Y, e.Z - s.Z};
  std::vector<T3DCoordinate> startRing(n), endRing(n);
  for (int32_t i = 0; i < n; ++i) {
    // The angle runs backwards from +Y: with n = 8, i = 2 gives -pi/2, so the point before turning
    // is (s.X - R, s.Y, s.Z).
    const long double phi = -2.0L * M_PIl * i / n;
    const auto ring = [&](float R) {
      const T3DCoordinate p{static_cast<float>(s.X + R * std::sin(phi)), static_cast<float>(s.Y + R * std::cos(phi)), s.Z};
      return OrientAlongAxis(p, s, axis);
    };
    startRing[i] = ring(input.StartRadius);
    endRing[i] = ring(input.EndRadius);
  }
  const std::vector<T3DCoordinate> startControl = CylinderRingControlPoints(startRing);
  const std::vector<T3DCoordinate> endControl = CylinderRingControlPoints(endRing);
  if (startControl.empty() || endControl.empty()) {
    ShowRefusal(GetUserString(222) + ".");
    return;
  }
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(131)));
  TNavoSubdivisionLayer* layer = BodyLayer(surface, input.NewLayer);
  // One column more than there are points: at i = n the modulo returns to 0, so the last column
  // repeats the first and closes the tube.
  TNavoCoordinateGrid grid(2, TNavoCoordinateArray(n + 1));
  for (int32_t i = 0; i <= n; ++i) {
    grid[0][i] = startControl[i % n];
    grid[1][i] = VectorSum(endControl[i % n], axis);
  }
  // Taken before the import, so that the loop reaches only edges appended by it and leaves the
  // creases of older edges alone.
  const int32_t edgesBefore = surface.NumberOfControlEdges();
  surface.ImportGrid(grid, n + 1, 2, layer, false, false, true);
  for (int32_t i = edgesBefore; i < surface.NumberOfControlEdges(); ++i) surface.GetControlEdge(i)->SetCrease(false);
  step.Accept();
  PrimitiveAdded(ship, &Edit());
}

}  // namespace navo

// Following moved control points by positions alone: the refined mesh keeps its
// elements and the tables of the levels before the last, and only the coordinates are
// worked out again, by the same rules and in the same order as a whole rebuild.
#include <memory>

#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

void TNavoSubdivisionSurface::ControlPointCoordinateChanged() {
  if (HoldsComputedMesh() && FPositions != nullptr && FPositions->Valid) {
    // Unbuilt, so that every reader asks for a rebuild, but with the mesh kept.
    TNavoEntity::SetBuild(false);
    FPositionsStale = true;
    FGausCurvature.clear();
    FNormals.clear();
    FMinGaussCurvature = 0.0f;
    FMaxGaussCurvature = 0.0f;
    return;
  }
  SetBuild(false);
}

// True while the control net is the one the tables were read from: the same points
// with the same vertex types, the same edges with the same crease flags and curves.
// Types and flags can be set without a rebuild being asked for; then the tables are
// stale and only a whole rebuild is right.
bool TNavoSubdivisionSurface::PositionsPathHolds() const {
  if (FPositions == nullptr || !FPositions->Valid || FPositions->LevelCount < 1 || FPoints.empty()) return false;
  if (!FCopiedControlFaces.empty()) return false;
  const TFlatMesh& net = FPositions->Levels[0];
  if (net.PointCount() != NumberOfControlPoints() || net.EdgeCount() != static_cast<int32_t>(FControlEdges.size()) ||
      net.ControlFaceCount() != static_cast<int32_t>(FControlFaces.size())) {
    return false;
  }
  for (int32_t i = 0; i < net.PointCount(); ++i) {
    if (net.Types[i] != FControlPoints[i]->VertexType()) return false;
  }
  for (int32_t e = 0; e < net.EdgeCount(); ++e) {
    const TFlatEdge& edge = net.Edges[e];
    const TNavoSubdivisionControlEdge& control = *FControlEdges[e];
    if (((edge.Flags & TFlatMesh::kCrease) != 0) != control.Crease() || edge.Curve != control.Curve()) return false;
  }
  // The faces, corner by corner (a control point's list index is its number in the
  // tables while nothing else has used it).
  auto number = [this](const TNavosubdivisionPoint* P) {
    const int32_t i = P->ListIndex();
    return i >= 0 && i < NumberOfControlPoints() && FControlPoints[i].get() == P ? i : -1;
  };
  for (int32_t c = 0; c < net.ControlFaceCount(); ++c) {
    const TNavoSubdivisionControlFace& face = *FControlFaces[c];
    const int32_t f = net.ControlFaceFirst[c];
    if (net.ControlFaceFirst[c + 1] != f + 1 || net.CornerCount(f) != face.NumberOfpoints()) return false;
    const auto corners = net.FaceCorners(f);
    for (int32_t k = 0; k < face.NumberOfpoints(); ++k) {
      if (number(face.GetPoint(k)) != corners[k]) return false;
    }
  }
  for (int32_t e = 0; e < net.EdgeCount(); ++e) {
    const TNavoSubdivisionControlEdge& control = *FControlEdges[e];
    if (number(control.StartPoint()) != net.Edges[e].Start || number(control.EndPoint()) != net.Edges[e].End) {
      return false;
    }
  }
  return FPositions->Numbers[FPositions->LevelCount - 1].Count == static_cast<int32_t>(FPoints.size());
}

bool TNavoSubdivisionSurface::UpdatePositions() {
  if (!PositionsPathHolds()) return false;
  TPositionsPath& path = *FPositions;
  TFlatMesh& net = path.Levels[0];
  for (int32_t i = 0; i < net.PointCount(); ++i) net.Coordinates[i] = FControlPoints[i]->Coordinate();
  for (int32_t l = 0; l + 1 < path.LevelCount; ++l) {
    TFlatMesh& next = path.Levels[l + 1];
    PlaceNewPoints(path.Levels[l], path.Numbers[l], next.Coordinates, next.Types);
    SmoothFlatMesh(next, CalculationMesh);
  }
  const int32_t last = path.LevelCount - 1;
  PlaceNewPoints(path.Levels[last], path.Numbers[last], path.Coordinates, path.Types);
  const size_t count = FPoints.size();
  for (size_t i = 0; i < count; ++i) {
    FPoints[i]->SetCoordinate(path.Coordinates[i]);
    FPoints[i]->SetListIndex(static_cast<int32_t>(i));
  }
  // The last level is smoothed as when it was made: each child adds its share to its
  // corners in the order the children were made; the points that take their own rule
  // read their neighbours, so every position is worked out before any is stored.
  TSmoothingSums& sums = path.Sums;
  sums.Resize(0);
  sums.Resize(count);
  for (const auto& face : FControlFaces) {
    for (const auto& child : face->Children()) {
      const auto& corners = child->Points();
      sums.AddFace(
          corners.size(), [&](size_t k) { return corners[k]->Coordinate(); },
          [&](size_t k) { return corners[k]->ListIndex(); });
    }
  }
  path.Smoothed.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const TNavosubdivisionPoint* p = FPoints[i].get();
    const auto index = static_cast<int32_t>(i);
    path.Smoothed[i] = sums.UsesOwnRule(index, p->VertexType(), p->NumberOfFaces(), p->NumberOfEdges(), CalculationMesh)
                           ? p->Averaging()
                           : sums.Smoothed(index, p->Coordinate());
  }
  for (size_t i = 0; i < count; ++i) FPoints[i]->SetCoordinate(path.Smoothed[i]);
  if (ProjectToLimitSurface) {
    // As ProjectPointsToLimit, in the room kept for it.
    for (size_t i = 0; i < count; ++i) path.Smoothed[i] = FPoints[i]->LimitPoint();
    for (size_t i = 0; i < count; ++i) FPoints[i]->SetCoordinate(path.Smoothed[i]);
  }
  CalculateExtentsOfFaces();
  RebuildControlCurves();
  return true;
}

}  // namespace navo

// The rebuild of the surface: the control net is subdivided to the desired level,
// projected to the limit surface when wanted, and the boxes of the computed mesh are
// found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <unordered_set>

#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

void AddFaces(TSmoothingSums& Sums, const std::vector<std::unique_ptr<TNavoSubdivisionFace>>& Faces) {
  for (const auto& face : Faces) {
    const auto& corners = face->Points();
    Sums.AddFace(
        corners.size(), [&](size_t k) { return corners[k]->Coordinate(); },
        [&](size_t k) { return corners[k]->ListIndex(); });
  }
}

T3DCoordinate Averaged(const TSmoothingSums& Sums, const TNavosubdivisionPoint* P, bool CalculationMesh) {
  return Sums.Averaged(P->ListIndex(), P->Coordinate(), P->VertexType(), P->NumberOfFaces(), P->NumberOfEdges(),
                       CalculationMesh, [P] { return P->Averaging(); });
}

}  // namespace

void TNavoSubdivisionSurface::ResetControlCurves() {
  for (auto& curve : FControlCurves) curve->ResetToControlPoints();
}

// What one refinement step makes: the new points by kind, each group in the order of its
// old elements, and the new edges. Each old element keeps a link to its new point for the
// split that follows. Until the new list is made, a new point's ListIndex is its place
// among the smoothing sums, counted in the order the points are made.
struct TRefinementPass {
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> FacePoints;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> EdgePoints;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> VertexPoints;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> NewEdges;
  TSmoothingSums Sums;
  std::vector<TNavosubdivisionPoint*> InMadeOrder;

  void AddFacePoint(TNavoSubdivisionFace* Face) {
    std::unique_ptr<TNavosubdivisionPoint> p = Face->CalculateFacePoint();
    Face->SetNewPoint(p.get());
    if (p != nullptr) FacePoints.push_back(std::move(p));
  }
  void AddEdgePoint(TNavoSubdivisionEdge* Edge) {
    std::unique_ptr<TNavosubdivisionPoint> p = Edge->CalculateEdgePoint();
    Edge->SetNewPoint(p.get());
    EdgePoints.push_back(std::move(p));
  }
  TNavosubdivisionPoint* Slot(TNavosubdivisionPoint* P) {
    if (P != nullptr) {
      P->SetListIndex(static_cast<int32_t>(InMadeOrder.size()));
      InMadeOrder.push_back(P);
    }
    return P;
  }
};

void TNavoSubdivisionSurface::SubDivide() {
  if (FControlFaces.empty()) return;
  MakePendingElements();
  ++FCurrentSubdivisionLevel;
  const bool firstStep = FPoints.empty();

  TRefinementPass pass;
  pass.NewEdges.reserve((static_cast<size_t>(1) << FCurrentSubdivisionLevel) * FControlEdges.size());
  if (firstStep) {
    MakeFirstStepPoints(pass);
  } else {
    RefineControlFaces(pass);
    MakeLinePoints(pass);
  }
  for (const auto& face : FControlFaces) face->ReleaseRetired();
  FEdges = std::move(pass.NewEdges);
  ListNewPoints(pass);
  if (!firstStep) {
    SmoothNewPoints(pass);
    return;
  }
  for (const auto& point : FControlPoints) point->SetNewPoint(nullptr);
  // Smoothing: every point from the positions before this pass.
  const std::vector<T3DCoordinate> averaged = AveragedPositions();
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(averaged[i]);
}

void TNavoSubdivisionSurface::MakeFirstStepPoints(TRefinementPass& Pass) {
  Pass.FacePoints.reserve(FControlFaces.size());
  Pass.EdgePoints.reserve(FControlEdges.size());
  Pass.VertexPoints.reserve(FControlPoints.size());
  for (const auto& face : FControlFaces) Pass.AddFacePoint(face.get());
  for (const auto& edge : FControlEdges) Pass.AddEdgePoint(edge.get());
  for (const auto& point : FControlPoints) {
    Pass.VertexPoints.push_back(point->CalculateVertexPoint());
    point->SetNewPoint(Pass.VertexPoints.back().get());
  }
  for (const auto& face : FControlFaces) face->Subdivide(Pass.NewEdges);
}

// Control face by control face: the new points its refinement needs, then the refinement
// itself, while its elements are still in the cache. Points on the border lines and
// corners are made by the first face that meets them; they are listed and their curves
// told afterwards (MakeLinePoints), in the order of the lists.
void TNavoSubdivisionSurface::RefineControlFaces(TRefinementPass& Pass) {
  size_t interiorEdges = 0;
  size_t children = 0;
  for (const auto& face : FControlFaces) {
    interiorEdges += face->EdgeCount();
    children += face->ChildCount();
  }
  Pass.FacePoints.reserve(children);
  Pass.EdgePoints.reserve(interiorEdges + FEdges.size());
  Pass.VertexPoints.reserve(FPoints.size());
  Pass.Sums.Reserve(children + interiorEdges + FEdges.size() + FPoints.size());
  Pass.InMadeOrder.reserve(children + interiorEdges + FEdges.size() + FPoints.size());
  // The old points' list indices are their places in FPoints (the previous step set
  // them): a corner outside the list gets no new point, as the list gives none.
  auto listed = [this](const TNavosubdivisionPoint* p) {
    const int32_t i = p->ListIndex();
    return i >= 0 && i < static_cast<int32_t>(FPoints.size()) && FPoints[i].get() == p;
  };
  for (const auto& face : FControlFaces) {
    for (const auto& child : face->Children()) {
      Pass.AddFacePoint(child.get());
      Pass.Slot(child->NewPoint());
    }
    // Edges inside a control face belong to no curve.
    for (const auto& edge : face->InteriorEdges()) {
      Pass.AddEdgePoint(edge.get());
      Pass.Slot(edge->NewPoint());
    }
    for (const auto& child : face->Children()) {
      const int32_t n = child->NumberOfpoints();
      for (int32_t k = 0; k < n; ++k) {
        TNavosubdivisionPoint* corner = child->GetPoint(k);
        if (corner->NewPoint() == nullptr && listed(corner)) {
          corner->SetNewPoint(Pass.Slot(corner->CopyForNextLevel().release()));
        }
        TNavoSubdivisionEdge* side = child->Side(k);
        if (side == nullptr) side = EdgeBetween(corner, child->GetPoint((k + 1) % n));
        if (side != nullptr && side->ControlEdge() && side->NewPoint() == nullptr) {
          side->SetNewPoint(Pass.Slot(side->MidpointForNextLevel().release()));
        }
      }
    }
    face->Subdivide(Pass.NewEdges);
    // The smoothing sums of the new children, while they are at hand.
    Pass.Sums.Resize(Pass.InMadeOrder.size());
    AddFaces(Pass.Sums, face->Children());
    if (FCurrentSubdivisionLevel >= FDesiredSubdivisionLevel) face->CollectInteriorPoints();
  }
}

// The points of the edges on the control lines and of the old points, in the order of
// their lists, made now where no face made them; the curves on those edges take theirs.
void TNavoSubdivisionSurface::MakeLinePoints(TRefinementPass& Pass) {
  // Only edges on the control net's lines carry curves, and all of them are listed in
  // FEdges.
  std::vector<TNavoSubdivisionEdge*> curveEdges;
  for (const auto& edge : FEdges) {
    std::unique_ptr<TNavosubdivisionPoint> p(edge->NewPoint());
    if (p == nullptr) {
      p = edge->MidpointForNextLevel();
      edge->SetNewPoint(Pass.Slot(p.get()));
    }
    if (edge->Curve() != nullptr) {
      edge->InsertInCurve(p.get());
      curveEdges.push_back(edge.get());
    }
    Pass.EdgePoints.push_back(std::move(p));
  }
  for (const auto& point : FPoints) {
    std::unique_ptr<TNavosubdivisionPoint> p(point->NewPoint());
    if (p == nullptr) {
      p = point->CopyForNextLevel();
      point->SetNewPoint(Pass.Slot(p.get()));
    }
    Pass.VertexPoints.push_back(std::move(p));
  }
  // A border edge outside FEdges (never in a sound mesh) still had its point made; it
  // joins the edge points rather than being lost.
  if (Pass.FacePoints.size() + Pass.EdgePoints.size() + Pass.VertexPoints.size() != Pass.InMadeOrder.size()) {
    std::unordered_set<const TNavosubdivisionPoint*> owned;
    for (auto* group : {&Pass.VertexPoints, &Pass.EdgePoints, &Pass.FacePoints}) {
      for (const auto& p : *group) owned.insert(p.get());
    }
    for (TNavosubdivisionPoint* p : Pass.InMadeOrder) {
      if (owned.count(p) == 0) Pass.EdgePoints.emplace_back(p);
    }
  }
  // Each curve learns the new points of the ends of its edges, after every edge point is
  // in place (replacing one old point by its new one does not depend on order).
  for (TNavoSubdivisionEdge* edge : curveEdges) {
    edge->Curve()->ReplaceVertexPoint(edge->StartPoint(), edge->StartPoint()->NewPoint());
    edge->Curve()->ReplaceVertexPoint(edge->EndPoint(), edge->EndPoint()->NewPoint());
  }
}

// The new list: vertex points, edge points, face points.
void TNavoSubdivisionSurface::ListNewPoints(TRefinementPass& Pass) {
  FPoints.clear();
  FPoints.reserve(Pass.VertexPoints.size() + Pass.EdgePoints.size() + Pass.FacePoints.size());
  for (auto* group : {&Pass.VertexPoints, &Pass.EdgePoints, &Pass.FacePoints}) {
    for (auto& p : *group) FPoints.push_back(std::move(p));
  }
}

// Every new point from the positions before this pass, in the order the points were
// made, which is their order in memory; the new list order replaces the sums' places at
// the end.
void TNavoSubdivisionSurface::SmoothNewPoints(TRefinementPass& Pass) {
  Pass.Sums.Resize(Pass.InMadeOrder.size());
  std::vector<T3DCoordinate> averaged(Pass.InMadeOrder.size());
  for (size_t j = 0; j < Pass.InMadeOrder.size(); ++j)
    averaged[j] = Averaged(Pass.Sums, Pass.InMadeOrder[j], CalculationMesh);
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < FPoints.size(); ++i) {
    // The list is not in memory order: ask for the points a little ahead.
    if (i + kAhead < FPoints.size()) FPoints[i + kAhead]->PrefetchCoordinate();
    TNavosubdivisionPoint* p = FPoints[i].get();
    p->SetCoordinate(averaged[p->ListIndex()]);
    p->SetListIndex(static_cast<int32_t>(i));
  }
}

std::vector<T3DCoordinate> TNavoSubdivisionSurface::AveragedPositions() const {
  MakePendingElementsOf(this);
  TSmoothingSums sums;
  sums.Resize(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetListIndex(static_cast<int32_t>(i));
  for (const auto& control : FControlFaces) AddFaces(sums, control->Children());
  std::vector<T3DCoordinate> result(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) result[i] = Averaged(sums, FPoints[i].get(), CalculationMesh);
  return result;
}

void TNavoSubdivisionSurface::ProjectPointsToLimit() {
  MakePendingElements();
  std::vector<T3DCoordinate> limits(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) limits[i] = FPoints[i]->LimitPoint();
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(limits[i]);
}

void TNavoSubdivisionSurface::CalculateExtentsOfFaces() {
  for (const auto& face : FControlFaces) face->CalcExtents();
  CalculateSurfaceBoxes();
}

void TNavoSubdivisionSurface::CalculateSurfaceBoxes() {
  BoxOfControlFaces(FControlFaces, FMin, FMax);
  for (const auto& layer : FLayers) {
    // An empty layer gets the box at the origin.
    T3DCoordinate min, max;
    BoxOfControlFaces(layer->Faces(), min, max);
    layer->SetBox(min, max);
  }
}

void TNavoSubdivisionSurface::ControlPointCoordinateChanged() {
  if (HoldsComputedMesh() && FPositions != nullptr && FPositions->Valid) {
    // Unbuilt, so that every reader asks for a rebuild, but with the mesh kept.
    TNavoEntity::SetBuild(false);
    FPositionsStale = true;
    FDrawing.Clear();
    return;
  }
  SetBuild(false);
}

void TNavoSubdivisionSurface::Rebuild() {
  if (FPositionsStale) {
    // Only control points moved: their new positions are carried through the kept
    // tables. Built first, so that readers called on the way do not rebuild again.
    FPositionsStale = false;
    FBuild = true;
    try {
      if (FPositionsAfterMove.UpdatePositions()) return;
    } catch (const std::bad_alloc&) {
      // The memory for the tables ran out. The refined mesh keeps its topology and
      // waits, as before, for the moved points: a whole rebuild would need more.
      TNavoEntity::SetBuild(false);
      FPositionsStale = true;
      throw;
    } catch (...) {
      // A whole rebuild meets the same fault and reports it the way it always has.
    }
    SetBuild(false);
  }
  if (!FInitialized) Initialize(1, 1, 1);
  // Moved copies of layers are refined with the net while they stay out of its list.
  struct TSeparate {
    TNavoSubdivisionSurface* Surface;
    size_t Listed;
    ~TSeparate() { Surface->SeparateCopiedFaces(Listed); }
  } separate{this, JoinCopiedFaces()};
  if (FControlFaces.empty()) {
    if (FControlPoints.empty()) {
      FMin = T3DCoordinate{};
      FMax = T3DCoordinate{1.0f, 1.0f, 1.0f};
    } else {
      FMin = FMax = FControlPoints[0]->Coordinate();
      for (const auto& p : FControlPoints) GrowExtents(p->Coordinate(), FMin, FMax);
    }
    return;
  }
  if (FCurrentSubdivisionLevel == 0) ResetControlCurves();
  FBuild = true;
  FRefinedMeshHeld = true;
  // Refined in tables when the level allows, element by element otherwise. A control
  // net the tables cannot hold (a face of many corners, say) often gives a first level
  // they can.
  try {
    // A surface already refined holds points on the limit: only what this call refines
    // is projected, so that a second Rebuild leaves the mesh as it is.
    const int32_t levelBefore = FCurrentSubdivisionLevel;
    int32_t tries = 2;
    while (FCurrentSubdivisionLevel < FDesiredSubdivisionLevel && !FControlFaces.empty()) {
      if (tries > 0) {
        // Moved copies of layers bring elements of their own: then the finest level is
        // made as elements with them.
        if (RefineLevelsInTables(separate.Listed == FControlFaces.size())) break;
        --tries;
      }
      SubDivide();
    }
    if (FElementsPending) {
      // The tables put the points on the limit and found the faces' boxes already.
      CalculateSurfaceBoxes();
    } else {
      if (ProjectToLimitSurface && FCurrentSubdivisionLevel != levelBefore) ProjectPointsToLimit();
      CalculateExtentsOfFaces();
    }
    RebuildControlCurves();
  } catch (const std::bad_alloc&) {
    // A build that cannot finish leaves the surface unbuilt, not half refined.
    SetBuild(false);
    throw;
  }
}

void TNavoSubdivisionSurface::CalculateNormals() { FDrawing.CalculateNormals(); }
void TNavoSubdivisionSurface::CalculateGaussCurvature() { FDrawing.CalculateGaussCurvature(); }

void TNavoSubdivisionSurface::Draw(TNavoViewportInterface& Viewport) {
  TNavoEntity::Draw(Viewport);
  FDrawing.Draw(Viewport);
}

}  // namespace navo

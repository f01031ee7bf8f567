// The rebuild of the surface: the control net is subdivided to the desired level,
// projected to the limit surface when wanted, and the boxes, normals and curvature of
// the computed mesh are found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>

#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_averaging.h"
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

void TNavoSubdivisionSurface::SubDivide() {
  if (FControlFaces.empty()) return;
  ++FCurrentSubdivisionLevel;
  const bool firstStep = FPoints.empty();

  // New points for every face, edge and point of the current mesh. Each old element
  // keeps a link to its new point for the split that follows; the groups stay in the
  // order of their old elements.
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> facePoints;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> edgePoints;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> vertexPoints;
  auto addFacePoint = [&](TNavoSubdivisionFace* face) {
    std::unique_ptr<TNavosubdivisionPoint> p = face->CalculateFacePoint();
    face->SetNewPoint(p.get());
    if (p != nullptr) facePoints.push_back(std::move(p));
  };
  auto addEdgePoint = [&](TNavoSubdivisionEdge* edge) {
    std::unique_ptr<TNavosubdivisionPoint> p = edge->CalculateEdgePoint();
    edge->SetNewPoint(p.get());
    edgePoints.push_back(std::move(p));
  };
  // Until the new list is made, a new point's ListIndex is its place among the
  // smoothing sums, counted in the order the points are made.
  TSmoothingSums sums;
  std::vector<TNavosubdivisionPoint*> inMadeOrder;
  auto slot = [&inMadeOrder](TNavosubdivisionPoint* p) {
    if (p != nullptr) {
      p->SetListIndex(static_cast<int32_t>(inMadeOrder.size()));
      inMadeOrder.push_back(p);
    }
    return p;
  };
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> newEdges;
  newEdges.reserve((static_cast<size_t>(1) << FCurrentSubdivisionLevel) * FControlEdges.size());
  if (firstStep) {
    facePoints.reserve(FControlFaces.size());
    edgePoints.reserve(FControlEdges.size());
    vertexPoints.reserve(FControlPoints.size());
    for (const auto& face : FControlFaces) addFacePoint(face.get());
    for (const auto& edge : FControlEdges) addEdgePoint(edge.get());
    for (const auto& point : FControlPoints) {
      vertexPoints.push_back(point->CalculateVertexPoint());
      point->SetNewPoint(vertexPoints.back().get());
    }
    for (const auto& face : FControlFaces) face->Subdivide(newEdges);
  } else {
    size_t interiorEdges = 0;
    size_t children = 0;
    for (const auto& face : FControlFaces) {
      interiorEdges += face->EdgeCount();
      children += face->ChildCount();
    }
    facePoints.reserve(children);
    edgePoints.reserve(interiorEdges + FEdges.size());
    vertexPoints.reserve(FPoints.size());
    sums.Reserve(children + interiorEdges + FEdges.size() + FPoints.size());
    inMadeOrder.reserve(children + interiorEdges + FEdges.size() + FPoints.size());
    // The old points' list indices are their places in FPoints (the previous step set
    // them): a corner outside the list gets no new point, as the list gives none.
    auto listed = [this](const TNavosubdivisionPoint* p) {
      const int32_t i = p->ListIndex();
      return i >= 0 && i < static_cast<int32_t>(FPoints.size()) && FPoints[i].get() == p;
    };
    // Control face by control face: the new points its refinement needs, then the
    // refinement itself, while its elements are still in the cache. Points on the border
    // lines and corners are made by the first face that meets them; they are listed
    // and their curves told afterwards, in the order of the lists.
    for (const auto& face : FControlFaces) {
      for (const auto& child : face->Children()) {
        addFacePoint(child.get());
        slot(child->NewPoint());
      }
      // Edges inside a control face belong to no curve.
      for (const auto& edge : face->InteriorEdges()) {
        addEdgePoint(edge.get());
        slot(edge->NewPoint());
      }
      for (const auto& child : face->Children()) {
        const int32_t n = child->NumberOfpoints();
        for (int32_t k = 0; k < n; ++k) {
          TNavosubdivisionPoint* corner = child->GetPoint(k);
          if (corner->NewPoint() == nullptr && listed(corner)) {
            corner->SetNewPoint(slot(corner->CopyForNextLevel().release()));
          }
          TNavoSubdivisionEdge* side = child->Side(k);
          if (side == nullptr) side = EdgeBetween(corner, child->GetPoint((k + 1) % n));
          if (side != nullptr && side->ControlEdge() && side->NewPoint() == nullptr) {
            side->SetNewPoint(slot(side->MidpointForNextLevel().release()));
          }
        }
      }
      face->Subdivide(newEdges);
      // The smoothing sums of the new children, while they are at hand.
      sums.Resize(inMadeOrder.size());
      AddFaces(sums, face->Children());
      if (FCurrentSubdivisionLevel >= FDesiredSubdivisionLevel) face->CollectInteriorPoints();
    }
    // Only edges on the control net's lines carry curves, and all of them are listed
    // in FEdges.
    std::vector<TNavoSubdivisionEdge*> curveEdges;
    for (const auto& edge : FEdges) {
      std::unique_ptr<TNavosubdivisionPoint> p(edge->NewPoint());
      if (p == nullptr) {
        p = edge->MidpointForNextLevel();
        edge->SetNewPoint(slot(p.get()));
      }
      if (edge->Curve() != nullptr) {
        edge->InsertInCurve(p.get());
        curveEdges.push_back(edge.get());
      }
      edgePoints.push_back(std::move(p));
    }
    for (const auto& point : FPoints) {
      std::unique_ptr<TNavosubdivisionPoint> p(point->NewPoint());
      if (p == nullptr) {
        p = point->CopyForNextLevel();
        point->SetNewPoint(slot(p.get()));
      }
      vertexPoints.push_back(std::move(p));
    }
    // A border edge outside FEdges (never in a sound mesh) still had its point made; it
    // joins the edge points rather than being lost.
    if (facePoints.size() + edgePoints.size() + vertexPoints.size() != inMadeOrder.size()) {
      std::unordered_set<const TNavosubdivisionPoint*> owned;
      for (auto* group : {&vertexPoints, &edgePoints, &facePoints}) {
        for (const auto& p : *group) owned.insert(p.get());
      }
      for (TNavosubdivisionPoint* p : inMadeOrder) {
        if (owned.count(p) == 0) edgePoints.emplace_back(p);
      }
    }
    // Each curve learns the new points of the ends of its edges, after every edge point
    // is in place (replacing one old point by its new one does not depend on order).
    for (TNavoSubdivisionEdge* edge : curveEdges) {
      edge->Curve()->ReplaceVertexPoint(edge->StartPoint(), edge->StartPoint()->NewPoint());
      edge->Curve()->ReplaceVertexPoint(edge->EndPoint(), edge->EndPoint()->NewPoint());
    }
  }
  for (const auto& face : FControlFaces) face->ReleaseRetired();
  FEdges = std::move(newEdges);

  FPoints.clear();
  FPoints.reserve(vertexPoints.size() + edgePoints.size() + facePoints.size());
  for (auto* group : {&vertexPoints, &edgePoints, &facePoints}) {
    for (auto& p : *group) FPoints.push_back(std::move(p));
  }
  if (firstStep) {
    for (const auto& point : FControlPoints) point->SetNewPoint(nullptr);
  }

  // Smoothing: every point from the positions before this pass.
  if (firstStep) {
    const std::vector<T3DCoordinate> averaged = AveragedPositions();
    for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(averaged[i]);
    return;
  }
  // In the order the points were made, which is their order in memory; the new list
  // order replaces the sums' places at the end.
  sums.Resize(inMadeOrder.size());
  std::vector<T3DCoordinate> averaged(inMadeOrder.size());
  for (size_t j = 0; j < inMadeOrder.size(); ++j) averaged[j] = Averaged(sums, inMadeOrder[j], CalculationMesh);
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
  TSmoothingSums sums;
  sums.Resize(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetListIndex(static_cast<int32_t>(i));
  for (const auto& control : FControlFaces) AddFaces(sums, control->Children());
  std::vector<T3DCoordinate> result(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) result[i] = Averaged(sums, FPoints[i].get(), CalculationMesh);
  return result;
}

void TNavoSubdivisionSurface::ProjectPointsToLimit() {
  std::vector<T3DCoordinate> limits(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) limits[i] = FPoints[i]->LimitPoint();
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(limits[i]);
}

void TNavoSubdivisionSurface::CalculateExtentsOfFaces() {
  ExtentsOfControlFaces(FControlFaces, FMin, FMax);
  for (const auto& layer : FLayers) {
    if (layer->Count() == 0) {
      layer->SetBox(T3DCoordinate{}, T3DCoordinate{});
      continue;
    }
    T3DCoordinate min = layer->Items(0)->Min();
    T3DCoordinate max = layer->Items(0)->Max();
    for (const TNavoSubdivisionControlFace* face : layer->Faces()) {
      GrowExtents(face->Min(), min, max);
      GrowExtents(face->Max(), min, max);
    }
    layer->SetBox(min, max);
  }
}

void TNavoSubdivisionSurface::Rebuild() {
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
  // Refined in tables when the level allows, element by element otherwise. A control
  // net the tables cannot hold (a face of many corners, say) often gives a first level
  // they can.
  int32_t tries = 2;
  while (FCurrentSubdivisionLevel < FDesiredSubdivisionLevel && !FControlFaces.empty()) {
    if (tries > 0) {
      if (RefineLevelsInTables()) break;
      --tries;
    }
    SubDivide();
  }
  if (ProjectToLimitSurface) ProjectPointsToLimit();
  CalculateExtentsOfFaces();
  RebuildControlCurves();
}

void TNavoSubdivisionSurface::CalculateNormals() {
  FNormals.resize(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) {
    FPoints[i]->SetListIndex(static_cast<int32_t>(i));
    FNormals[i] = FPoints[i]->Normal();
  }
}

void TNavoSubdivisionSurface::CalculateGaussCurvature() {
  if (!FBuild) Rebuild();
  FGausCurvature.resize(FPoints.size());
  float minimum = 0.0f, maximum = 0.0f;
  for (size_t i = 0; i < FPoints.size(); ++i) {
    FPoints[i]->SetListIndex(static_cast<int32_t>(i));
    FGausCurvature[i] = static_cast<float>(FPoints[i]->Curvature());
    if (i == 0 || FGausCurvature[i] < minimum) minimum = FGausCurvature[i];
    if (i == 0 || FGausCurvature[i] > maximum) maximum = FGausCurvature[i];
  }
  const bool scaleNegative = minimum > -1.0f && minimum < -1e-5f;
  const bool scalePositive = maximum > 1e-5f && maximum < 1.0f;
  for (float& k : FGausCurvature) {
    if (scaleNegative && k < 0.0f) k = k / -minimum;
    if (scalePositive && k > 0.0f) k = k / maximum;
  }
  FMinGaussCurvature = FGausCurvature.empty() ? 0.0f : *std::min_element(FGausCurvature.begin(), FGausCurvature.end());
  FMaxGaussCurvature = FGausCurvature.empty() ? 0.0f : *std::max_element(FGausCurvature.begin(), FGausCurvature.end());
}

void TNavoSubdivisionSurface::Draw(TNavoViewportInterface& Viewport) {
  TNavoEntity::Draw(Viewport);
  const TNavoViewportMode mode = Viewport.ViewportMode();
  if ((mode == vmShadeGauss || mode == vmShadeDevelopable) && !GaussCurvatureCalculated()) CalculateGaussCurvature();
  for (const auto& layer : FLayers) layer->Draw(Viewport);
  if (ShowControlNet) {
    for (const auto& edge : FControlEdges) edge->Draw(false, Viewport);
    for (const auto& point : FControlPoints) {
      if (point->Visible()) point->Draw(Viewport);
    }
  }
  for (const auto& curve : FControlCurves) {
    if (curve->Visible()) curve->Draw(Viewport);
  }
}

}  // namespace navo

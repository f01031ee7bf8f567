// The rebuild of the surface: the control net is subdivided to the desired level,
// projected to the limit surface when wanted, and the boxes, normals and curvature of
// the computed mesh are found.
#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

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
  size_t interiorEdges = 0;
  size_t children = 0;
  for (const auto& face : FControlFaces) {
    interiorEdges += face->EdgeCount();
    children += face->ChildCount();
  }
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
  } else {
    facePoints.reserve(children);
    edgePoints.reserve(interiorEdges + FEdges.size());
    vertexPoints.reserve(FPoints.size());
    for (const auto& face : FControlFaces) {
      for (const auto& child : face->Children()) addFacePoint(child.get());
      for (const auto& edge : face->InteriorEdges()) addEdgePoint(edge.get());
    }
    for (const auto& edge : FEdges) addEdgePoint(edge.get());
    for (const auto& point : FPoints) {
      vertexPoints.push_back(point->CalculateVertexPoint());
      point->SetNewPoint(vertexPoints.back().get());
    }
  }

  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> newEdges;
  newEdges.reserve((static_cast<size_t>(1) << FCurrentSubdivisionLevel) * FControlEdges.size());
  for (const auto& face : FControlFaces) face->Subdivide(newEdges);
  for (const auto& face : FControlFaces) face->ReleaseRetired();
  FEdges = std::move(newEdges);

  FPoints.clear();
  FPoints.reserve(vertexPoints.size() + edgePoints.size() + facePoints.size());
  for (auto* group : {&vertexPoints, &edgePoints, &facePoints}) {
    for (auto& p : *group) FPoints.push_back(std::move(p));
  }
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetListIndex(static_cast<int32_t>(i));
  if (firstStep) {
    for (const auto& point : FControlPoints) point->SetNewPoint(nullptr);
  }

  // Smoothing: every point from the positions before this pass.
  std::vector<T3DCoordinate> averaged(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) averaged[i] = FPoints[i]->Averaging();
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(averaged[i]);
}

void TNavoSubdivisionSurface::ProjectPointsToLimit() {
  std::vector<T3DCoordinate> limits(FPoints.size());
  for (size_t i = 0; i < FPoints.size(); ++i) limits[i] = FPoints[i]->LimitPoint();
  for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetCoordinate(limits[i]);
}

void TNavoSubdivisionSurface::CalculateExtentsOfFaces() {
  bool first = true;
  for (const auto& face : FControlFaces) {
    face->CalcExtents();
    if (first) {
      FMin = face->Min();
      FMax = face->Max();
      first = false;
    } else {
      GrowExtents(face->Min(), FMin, FMax);
      GrowExtents(face->Max(), FMin, FMax);
    }
  }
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
  while (FCurrentSubdivisionLevel < FDesiredSubdivisionLevel && !FControlFaces.empty()) SubDivide();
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
  for (const auto& edge : FControlEdges) edge->Draw(false, Viewport);
  for (const auto& point : FControlPoints) {
    if (point->Visible()) point->Draw(Viewport);
  }
}

}  // namespace navo

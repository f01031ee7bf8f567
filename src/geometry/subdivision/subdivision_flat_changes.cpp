#include "geometry/subdivision/subdivision_flat_changes.h"

#include <algorithm>
#include <utility>

#include "geometry/subdivision/subdivision_averaging.h"

namespace navo {

void TNumberSet::Begin(int32_t Bound) {
  FList.clear();
  if (FSeen.size() < static_cast<size_t>(Bound)) FSeen.resize(static_cast<size_t>(Bound), 0);
  if (++FStamp == 0) {
    // The stamps went round: forget them all.
    std::fill(FSeen.begin(), FSeen.end(), 0);
    FStamp = 1;
  }
}

namespace {

bool KnowsIncidence(const TFlatMesh& M) {
  return M.PointFaceFirst.size() == static_cast<size_t>(M.PointCount()) + 1 &&
         M.PointEdgeFirst.size() == static_cast<size_t>(M.PointCount()) + 1;
}

// Every point whose rule reads point P of Mesh (P among them): the corners of its faces
// and the far ends of its edges.
void AddReaders(const TFlatMesh& Mesh, int32_t P, TNumberSet& Readers) {
  Readers.Add(P);
  for (const int32_t f : Mesh.PointFacesOf(P)) {
    for (const int32_t q : Mesh.FaceCorners(f)) Readers.Add(q);
  }
  for (const int32_t e : Mesh.PointEdgesOf(P)) {
    Readers.Add(Mesh.Edges[e].Start == P ? Mesh.Edges[e].End : Mesh.Edges[e].Start);
  }
}

}  // namespace

void ReplayChangedPoints(const TFlatMesh& S, const TNewPointNumbers& Numbers, TFlatMesh& T, bool CalculationMesh,
                         TCoordinateTable& Smoothed, TChangedPointsWork& Work, TNumberSet& Changed) {
  // The new points before smoothing, where the smoothing reads them.
  TCoordinateTable& before = CalculationMesh ? T.Coordinates : T.Smoothed;
  TNumberSet& made = Work.Before;
  made.Begin(T.PointCount());
  auto edgePoint = [&](int32_t E) {
    const int32_t q = Numbers.EdgePoints[E];
    if (made.Add(q)) before[q] = EdgePointBeforeSmoothing(S, E);
  };
  auto facePoint = [&](int32_t F) {
    const int32_t q = Numbers.FacePoints[F];
    if (q >= 0 && made.Add(q)) before[q] = FacePointOf(S, F);
  };
  for (const int32_t p : Changed.List()) {
    made.Add(p);
    before[p] = S.Coordinates[p];
  }
  if (KnowsIncidence(S)) {
    for (const int32_t p : Changed.List()) {
      for (const int32_t e : S.PointEdgesOf(p)) edgePoint(e);
      for (const int32_t f : S.PointFacesOf(p)) facePoint(f);
    }
  } else {
    // A level read from elsewhere (the control net) is small: its edges and faces are
    // looked through.
    for (int32_t e = 0; e < S.EdgeCount(); ++e) {
      if (Changed.Contains(S.Edges[e].Start) || Changed.Contains(S.Edges[e].End)) edgePoint(e);
    }
    for (int32_t f = 0; f < S.FaceCount(); ++f) {
      const auto corners = S.FaceCorners(f);
      if (std::any_of(corners.begin(), corners.end(), [&](int32_t q) { return Changed.Contains(q); })) facePoint(f);
    }
  }
  if (CalculationMesh) {
    std::swap(Changed, made);
    return;
  }
  // Every point that reads a moved one, then the shares of their faces (the whole
  // level's smoothing keeps no table of them), then the points.
  TNumberSet& after = Work.After;
  after.Begin(T.PointCount());
  for (const int32_t q : made.List()) AddReaders(T, q, after);
  TNumberSet& faces = Work.Faces;
  faces.Begin(T.FaceCount());
  // Sized without being written: only the pages of the faces met are touched.
  if (T.Shares.size() != static_cast<size_t>(T.FaceCount())) T.Shares.resize(static_cast<size_t>(T.FaceCount()));
  const T3DCoordinate* positions = before.data();
  for (const int32_t p : after.List()) {
    if (T.SmoothRule[p] == TFlatMesh::kOwnRule) continue;
    for (const int32_t f : T.PointFacesOf(p)) {
      if (faces.Add(f)) T.Shares[f] = FaceShareOf(T.Corners.data() + T.FaceFirst[f], T.CornerCount(f), positions);
    }
  }
  const TFlatMeshForm form{T, positions};
  auto shareOf = [&T](int32_t F) -> const TFaceShare& { return T.Shares[F]; };
  for (const int32_t p : after.List()) Smoothed[p] = SmoothedPoint(form, shareOf, T.SmoothRule[p], p);
  std::swap(Changed, after);
}

void LimitOfChangedPoints(const TFlatMesh& Mesh, TCoordinateTable& Result, TNumberSet& Changed,
                          TNumberSet& Work) {
  Work.Begin(Mesh.PointCount());
  for (const int32_t p : Changed.List()) AddReaders(Mesh, p, Work);
  const TFlatMeshForm form{Mesh, Mesh.Coordinates.data()};
  for (const int32_t p : Work.List()) Result[p] = LimitPosition(form, p);
  std::swap(Changed, Work);
}

}  // namespace navo

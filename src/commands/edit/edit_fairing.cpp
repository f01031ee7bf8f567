// Control points computed from geometry: one step of fairing the net, and new points at
// the points of the selected markers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "model/marker.h"
#include "ship/ship.h"

namespace navo {

namespace {

using TPointList = std::vector<TNavoSubdivisionControlPoint*>;

// A neighbour's pull: the inverse of its distance, capped so that a coincident or nearly
// coincident neighbour neither dominates without bound nor overflows.
constexpr double kMaxFairingWeight = 1000.0;
// Listed points this far below the centre plane make the net a whole model, not a half.
constexpr float kHalfModelTolerance = 1e-4f;

double FairingWeight(const T3DCoordinate& P, const T3DCoordinate& Q) {
  const double distance = PointDistanceExt(P, Q);
  return distance * kMaxFairingWeight > 1.0 ? 1.0 / distance : kMaxFairingWeight;
}

bool UsesEdge(const TNavosubdivisionPoint& P, const TNavoSubdivisionEdge& Edge) {
  return P.VertexType() != svCrease || Edge.Crease();
}

// The normal of Q's faces as seen along Edge: all faces of a regular or dart point, the
// faces on Edge of a crease point, none of a corner.
T3DCoordinate NeighbourNormal(const TNavosubdivisionPoint& Q, const TNavoSubdivisionEdge& Edge) {
  T3DCoordinate sum{0, 0, 0};
  if (Q.VertexType() == svCorner) return sum;
  for (const TNavoSubdivisionFace* face : Q.Faces()) {
    if (Q.VertexType() == svCrease && Edge.IndexOfFace(face) < 0) continue;
    const auto& points = face->Points();
    const int32_t n = static_cast<int32_t>(points.size());
    if (n <= 4) {
      const int32_t i = face->IndexOfPoint(&Q);
      if (i < 0) continue;
      sum = VectorSum(sum, TriangleNormal(points[(i + n - 1) % n]->Coordinate(), Q.Coordinate(),
                                          points[(i + 1) % n]->Coordinate()));
      continue;
    }
    const T3DCoordinate centre = face->FaceCenter();
    T3DCoordinate faceSum{0, 0, 0};
    for (int32_t i = 0; i < n; ++i)
      faceSum = VectorSum(faceSum, TriangleNormal(centre, points[i]->Coordinate(), points[(i + 1) % n]->Coordinate()));
    sum = VectorSum(sum, NormalizeVector(faceSum));
  }
  return NormalizeVector(sum);
}

T3DCoordinate Difference(const T3DCoordinate& A, const T3DCoordinate& B) {
  return T3DCoordinate{A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

// The step of one point: tangentially towards the centre of its used neighbours, and
// along its normal by the weighted mean of their normal offsets.
T3DCoordinate FairingDisplacement(const TNavoSubdivisionControlPoint& P) {
  const T3DCoordinate zero{0, 0, 0};
  if (P.VertexType() == svCorner || P.NumberOfEdges() == 0) return zero;
  const T3DCoordinate p = P.Coordinate();
  const T3DCoordinate normal = P.Normal();
  double sx = 0, sy = 0, sz = 0, weights = 0, correction = 0;
  int32_t used = 0;
  for (const TNavoSubdivisionEdge* edge : P.Edges()) {
    if (!UsesEdge(P, *edge)) continue;
    const TNavosubdivisionPoint* other = edge->OtherPoint(&P);
    if (other == nullptr) continue;
    const T3DCoordinate q = other->Coordinate();
    ++used;
    sx += q.X;
    sy += q.Y;
    sz += q.Z;
    const double w = FairingWeight(p, q);
    weights += w;
    T3DCoordinate nq = NeighbourNormal(*other, *edge);
    const T3DCoordinate e = Difference(q, p);
    double d = ExtendedDotProduct(normal, nq);
    double g = 0;
    if (P.VertexType() == svCrease) {
      g = d == -1.0 ? 0.0 : ExtendedDotProduct(e, VectorSum(normal, nq)) / (d + 1.0);
    } else {
      if (d < 0) {
        nq = ScaleVector(nq, -1.0f);
        d = -d;
      }
      g = ExtendedDotProduct(e, VectorSum(normal, nq)) / (d + 1.0);
    }
    correction += w * g;
  }
  if (used == 0) return zero;
  const double lx = sx / used - p.X, ly = sy / used - p.Y, lz = sz / used - p.Z;
  const double ln = lx * normal.X + ly * normal.Y + lz * normal.Z;
  const double s = weights > 0 ? correction / weights : correction;
  const double dx = lx - ln * normal.X + s * normal.X, dy = ly - ln * normal.Y + s * normal.Y,
               dz = lz - ln * normal.Z + s * normal.Z;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return zero;
  return T3DCoordinate{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
}

bool OnVisibleFace(const TNavoSubdivisionControlPoint& P) {
  return std::any_of(P.Faces().begin(), P.Faces().end(), [](const TNavoSubdivisionFace* Face) {
    const TNavoSubdivisionLayer* layer = static_cast<const TNavoSubdivisionControlFace*>(Face)->Layer();
    return layer == nullptr || layer->Visible();
  });
}

// Cells of a uniform grid for finding points near a position in constant time.
class TPointHash {
 public:
  explicit TPointHash(float Distance) : FDistance(Distance) {}
  void Add(const T3DCoordinate& P) { FCells[Key(Cell(P.X), Cell(P.Y), Cell(P.Z))].push_back(P); }
  bool Near(const T3DCoordinate& P) const {
    const int64_t cx = Cell(P.X), cy = Cell(P.Y), cz = Cell(P.Z);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j)
        for (int64_t k = cz - 1; k <= cz + 1; ++k) {
          const auto cell = FCells.find(Key(i, j, k));
          if (cell == FCells.end()) continue;
          for (const T3DCoordinate& q : cell->second)
            if (PointDistance(P, q) < FDistance) return true;
        }
    return false;
  }

 private:
  int64_t Cell(float V) const { return static_cast<int64_t>(std::floor(static_cast<double>(V) / FDistance)); }
  static uint64_t Key(int64_t I, int64_t J, int64_t K) {
    return (static_cast<uint64_t>(I) * 73856093u) ^ (static_cast<uint64_t>(J) * 19349663u) ^
           (static_cast<uint64_t>(K) * 83492791u);
  }
  double FDistance;
  std::unordered_map<uint64_t, std::vector<T3DCoordinate>> FCells;
};

}  // namespace

void TNavoModellingCommands::Point_Fair() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(408)));
  const bool wholeNet = surface.NumberOfSelectedControlPoints() == 0;
  TPointList points;
  if (wholeNet) {
    for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) {
      TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
      if (!point->Locked() && OnVisibleFace(*point)) points.push_back(point);
    }
  } else {
    points = surface.SelectedControlPoints();
  }
  T3DCoordinate min{0, 0, 0}, max{0, 0, 0};
  for (size_t i = 0; i < points.size(); ++i) {
    const T3DCoordinate p = points[i]->Coordinate();
    min = i == 0 ? p : T3DCoordinate{std::min(min.X, p.X), std::min(min.Y, p.Y), std::min(min.Z, p.Z)};
    max = i == 0 ? p : T3DCoordinate{std::max(max.X, p.X), std::max(max.Y, p.Y), std::max(max.Z, p.Z)};
  }
  // A half model may move onto the centre plane but not past it; a whole one keeps its
  // port side where it is modelled.
  if (!points.empty() && min.Y >= -kHalfModelTolerance) min.Y = 0;
  std::vector<T3DCoordinate> steps;
  steps.reserve(points.size());
  for (const TNavoSubdivisionControlPoint* point : points) steps.push_back(FairingDisplacement(*point));
  for (size_t i = 0; i < points.size(); ++i) {
    TNavoSubdivisionControlPoint* point = points[i];
    if (point->NumberOfEdges() == 0) continue;
    if (wholeNet && (point->VertexType() == svCrease || point->VertexType() == svCorner)) continue;
    T3DCoordinate p = VectorSum(point->Coordinate(), steps[i]);
    if (wholeNet) p = T3DCoordinate{std::clamp(p.X, min.X, max.X), std::clamp(p.Y, min.Y, max.Y),
                                    std::clamp(p.Z, min.Z, max.Z)};
    point->SetCoordinate(p);
  }
  step.Accept();
  ship.SetActiveControlPoint(ship.ActiveControlPoint());
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
}

void TNavoModellingCommands::Point_ExtractFromMarkers() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  constexpr float kSamePoint = 1e-4f;
  TPointHash taken(kSamePoint);
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) taken.Add(surface.GetControlPoint(i)->Coordinate());
  std::vector<T3DCoordinate> collected;
  for (int32_t m = 0; m < ship.SelectedMarkers().Count(); ++m) {
    const TNavoSpline& curve = static_cast<TNavoMarker*>(ship.SelectedMarkers().Get(m))->Curve();
    for (int32_t i = 0; i < curve.NumberOfPoints(); ++i) {
      const T3DCoordinate p = curve.Points(i);
      if (!IsFinite(p) || taken.Near(p)) continue;
      taken.Add(p);
      collected.push_back(p);
    }
  }
  if (collected.empty()) return;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(482)));
  for (const T3DCoordinate& p : collected) surface.AddControlPoint(p);
  step.Accept();
  ship.SetFileChanged(true);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
}

}  // namespace navo

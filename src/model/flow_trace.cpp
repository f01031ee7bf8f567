/*
 * Builds a triangle mesh of the hull's underwater faces and follows the flow across it, triangle
 * by triangle. FlowMeshOfHull enters points first and then faces, which refer to them by index;
 * points shared between faces are what makes neighbours findable. Trace finds the first triangle
 * on a ray and takes a blended direction there. It then lets Step carry position, direction and
 * entry edge into the next triangle, with StepFromCorner helping out where a corner blocks the
 * way. CutAtDraft finally trims the end of the line.
 */
#include "model/flow_trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/coordinates.h"
#include "geometry/intersections.h"
#include "geometry/polygon_tests.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// The step a trace first takes into a triangle, so that it starts inside rather than on
// the edge it came over.
constexpr float kNudge = 0.0005f;
// How far ahead the exit of a triangle is searched: beyond any triangle of a hull.
constexpr float kReach = 50.0f;
// A crossing farther than this from the step's line is a near miss of a skew edge.
constexpr float kOffLine = 0.1f;
// Points closer than this count as one.
constexpr float kSamePoint = 1e-6f;
// Ray hits farther than this are none.
constexpr float kFarHit = 1e8f;

// The unit tangential part of the free stream (−1, 0, 0) at a point with unit normal N.
T3DCoordinate TangentialStream(const T3DCoordinate& N) {
  // Adding N to the stream changes just the part along N, which is taken out again below. For N
  // (0, 1, 0), b is (-0.707, 0.707, 0); without its normal part (-0.707, 0, 0) remains, which
  // normalises to (-1, 0, 0). Where N is parallel to the stream, no tangential part is left.
  const T3DCoordinate b = NormalizeVector(MakePoint(N.X - 1.0f, N.Y, N.Z));
  const double along = static_cast<double>(b.X) * N.X + static_cast<double>(b.Y) * N.Y + static_cast<double>(b.Z) * N.Z;
  return NormalizeVector(MakePoint(static_cast<float>(b.X - along * N.X), static_cast<float>(b.Y - along * N.Y),
                                   static_cast<float>(b.Z - along * N.Z)));
}

}  // namespace

int32_t TNavoFlowMesh::AddPoint(const void* Key, const T3DCoordinate& Coordinate, const T3DCoordinate& Normal,
                                bool Sharp) {
  // The key identifies the point. A known key returns its first index and ignores the other
  // arguments, so faces that pass the same key share one point.
  const auto [at, added] = FIndex.try_emplace(Key, static_cast<int32_t>(FPoints.size()));
  if (added) FPoints.push_back({Coordinate, TangentialStream(Normal), Sharp, {}});
  return at->second;
}

T3DCoordinate TNavoFlowMesh::FlowDirection(int32_t Point, int32_t Triangle) const {
  const TPointData& point = FPoints[static_cast<size_t>(Point)];
  // A smooth point has one direction for all its triangles; a negative Triangle means that none is
  // given.
  if (!point.Sharp || Triangle < 0) return point.FlowDir;
  // The normal of a point on a crease leans over to the faces across it: the stream
  // along a flat side would bend there.
  const TTriangle& triangle = FTriangles[static_cast<size_t>(Triangle)];
  return triangle.Valid ? TangentialStream(PlaneNormal(triangle.Plane)) : point.FlowDir;
}

void TNavoFlowMesh::AddFace(std::span<const int32_t> Points) {
  // Splits the face into a fan around its first point: the corners 0, 1, 2, 3 give the triangles
  // 0, 1, 2 and 0, 2, 3. Fewer than three points give none.
  for (size_t k = 2; k < Points.size(); ++k) {
    TTriangle triangle{{Points[0], Points[k - 1], Points[k]}, {}, false, false};
    const T3DCoordinate& a = FPoints[static_cast<size_t>(triangle.P[0])].Coord;
    const T3DCoordinate& b = FPoints[static_cast<size_t>(triangle.P[1])].Coord;
    const T3DCoordinate& c = FPoints[static_cast<size_t>(triangle.P[2])].Coord;
    // A triangle without area has no plane: it is never hit and never stepped across.
    triangle.Valid = VectorLength(TriangleNormal(a, b, c)) > 0.5f;
    if (triangle.Valid) triangle.Plane = PlaneFromPoints(a, b, c);
    const int32_t index = static_cast<int32_t>(FTriangles.size());
    FTriangles.push_back(triangle);
    // Triangles without a plane are listed too. Neighbour may therefore return one, and Step then
    // refuses it.
    for (int32_t p : triangle.P) FPoints[static_cast<size_t>(p)].Triangles.push_back(index);
  }
}

bool TNavoFlowMesh::FirstHit(const T3DCoordinate& RayStart, const T3DCoordinate& RayEnd, int32_t& Triangle,
                             T3DCoordinate& Hit) const {
  float nearest = kFarHit;
  Triangle = -1;
  for (size_t t = 0; t < FTriangles.size(); ++t) {
    const TTriangle& triangle = FTriangles[t];
    if (!triangle.Valid) continue;
    const long double dA = SignedDistance(RayStart, triangle.Plane), dB = SignedDistance(RayEnd, triangle.Plane);
    // The ends of the ray must lie strictly on opposite sides, which also keeps the divisor below
    // from being zero. A ray that merely ends in the plane does not hit it.
    if (!((dA < 0 && dB > 0) || (dA > 0 && dB < 0))) continue;
    // The fraction of the ray up to the plane: distances of 2 and -6 give -2 / -8 = 0.25.
    const float f = static_cast<float>(-dA / (dB - dA));
    const T3DCoordinate p =
        MakePoint(RayStart.X + f * (RayEnd.X - RayStart.X), RayStart.Y + f * (RayEnd.Y - RayStart.Y),
                  RayStart.Z + f * (RayEnd.Z - RayStart.Z));
    if (!PointInTriangle(p, FPoints[static_cast<size_t>(triangle.P[0])].Coord,
                         FPoints[static_cast<size_t>(triangle.P[1])].Coord,
                         FPoints[static_cast<size_t>(triangle.P[2])].Coord))
      continue;
    const float distance = PointDistance(RayStart, p);
    // The nearest hit wins, since the ray passes through other parts of the hull as well. At equal
    // distance the earlier triangle stays.
    if (distance >= nearest) continue;
    nearest = distance;
    Triangle = static_cast<int32_t>(t);
    Hit = p;
  }
  return Triangle >= 0;
}

T3DCoordinate TNavoFlowMesh::BlendedDirection(int32_t Triangle, const T3DCoordinate& P) const {
  const TTriangle& triangle = FTriangles[static_cast<size_t>(Triangle)];
  const TPointData* corner[3];
  T3DCoordinate flow[3];
  for (int k = 0; k < 3; ++k) {
    corner[k] = &FPoints[static_cast<size_t>(triangle.P[k])];
    // The triangle is passed along so that a corner on a crease uses the direction of this face.
    flow[k] = FlowDirection(triangle.P[k], Triangle);
  }
  const auto minus = [](const T3DCoordinate& A, const T3DCoordinate& B) {
    return MakePoint(A.X - B.X, A.Y - B.Y, A.Z - B.Z);
  };
  const T3DCoordinate v0 = minus(corner[1]->Coord, corner[0]->Coord), v1 = minus(corner[2]->Coord, corner[0]->Coord),
                      v2 = minus(P, corner[0]->Coord);
  const long double d00 = ExtendedDotProduct(v0, v0), d01 = ExtendedDotProduct(v0, v1),
                    d11 = ExtendedDotProduct(v1, v1), d20 = ExtendedDotProduct(v2, v0),
                    d21 = ExtendedDotProduct(v2, v1);
  const long double denominator = d00 * d11 - d01 * d01;
  // The corners lie practically on one line and no weights exist. The empty direction makes Step
  // refuse, so the trace ends at its first point.
  if (std::fabs(denominator) < 1e-12L) return {};
  // v and w are the weights of the second and third corner. For P on the second corner, d20 equals
  // d00 and d21 equals d01, which gives v = 1 and w = 0.
  const long double v = (d11 * d20 - d01 * d21) / denominator, w = (d00 * d21 - d01 * d20) / denominator;
  const long double weight[3] = {1.0L - v - w, v, w};
  // The weights are divided by their sum: rounding leaves it a little off 1.
  const long double sum = weight[0] + weight[1] + weight[2];
  long double d[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const T3DCoordinate& f = flow[k];
    d[0] += weight[k] / sum * f.X;
    d[1] += weight[k] / sum * f.Y;
    d[2] += weight[k] / sum * f.Z;
  }
  return NormalizeVector(MakePoint(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])));
}

// Looks among the triangles at one end of the edge for another that also has the other end. If
// several share the edge, the first one added is taken; -1 means the edge is open and the hull
// ends there.
int32_t TNavoFlowMesh::Neighbour(int32_t Triangle, const TEdge& Edge) const {
  for (int32_t t : FPoints[static_cast<size_t>(Edge.A)].Triangles) {
    if (t == Triangle) continue;
    const int32_t* p = FTriangles[static_cast<size_t>(t)].P;
    if (p[0] == Edge.B || p[1] == Edge.B || p[2] == Edge.B) return t;
  }
  return -1;
}

bool TNavoFlowMesh::Step(int32_t Triangle, const T3DCoordinate& Position, const T3DCoordinate& Direction,
                         const TEdge& Entry, TStep& Result) const {
  const TTriangle& triangle = FTriangles[static_cast<size_t>(Triangle)];
  // A usable direction has length 1, so anything under 0.5 stands for none, as where the stream
  // meets the surface head-on.
  if (!triangle.Valid || VectorLength(Direction) < 0.5f) return false;
  const T3DCoordinate& a = FPoints[static_cast<size_t>(triangle.P[0])].Coord;
  const T3DCoordinate& b = FPoints[static_cast<size_t>(triangle.P[1])].Coord;
  const T3DCoordinate& c = FPoints[static_cast<size_t>(triangle.P[2])].Coord;
  const T3DCoordinate foot = ProjectPointOnPlane(Position, triangle.Plane);
  T3DCoordinate start = PointAlong(foot, Direction, kNudge);
  // Near a corner even the small nudge can leave the triangle; the search then starts from the
  // unmoved foot.
  if (!PointInTriangle(start, a, b, c)) start = foot;
  start = ProjectPointOnPlane(start, triangle.Plane);
  // Start and end are both put back into the plane, so that the path can meet the edges, which lie
  // in it.
  const T3DCoordinate end = ProjectPointOnPlane(PointAlong(start, Direction, kReach), triangle.Plane);
  long double ahead = -std::numeric_limits<long double>::infinity();
  for (int k = 0; k < 3; ++k) {
    const TEdge edge{triangle.P[k], triangle.P[(k + 1) % 3]};
    // The start lies on the edge it came over, which would otherwise be found again as the exit.
    // An empty Entry excludes no edge.
    if (Entry.Is(edge.A, edge.B)) continue;
    const T3DCoordinate& p = FPoints[static_cast<size_t>(edge.A)].Coord;
    const T3DCoordinate& q = FPoints[static_cast<size_t>(edge.B)].Coord;
    // Either way round, so that a crossing at either end of the edge counts (a start on a
    // corner leaves through the edge it ends on).
    T3DCoordinate crossing;
    if (!SegmentIntersection3D(p, q, start, end, crossing) && !SegmentIntersection3D(q, p, start, end, crossing))
      continue;
    // The path and the edge are tested in space, so a reported crossing may lie beside the path;
    // such a one is dropped.
    if (PointLineDistance(crossing, start, end) >= kOffLine) continue;
    // Of two crossings (the exit through a corner) the one farther along counts.
    const long double progress =
        ExtendedDotProduct(MakePoint(crossing.X - start.X, crossing.Y - start.Y, crossing.Z - start.Z), Direction);
    if (progress <= ahead) continue;
    ahead = progress;
    Result.Position = crossing;
    Result.Edge = edge;
  }
  // Result must come in fresh: a negative A is the sign that no edge was crossed.
  if (Result.Edge.A < 0) return false;
  Result.Next = Neighbour(Triangle, Result.Edge);
  // The direction on the edge, as the triangle beyond it sees its ends.
  const T3DCoordinate& p = FPoints[static_cast<size_t>(Result.Edge.A)].Coord;
  const T3DCoordinate& q = FPoints[static_cast<size_t>(Result.Edge.B)].Coord;
  // The fraction of the way from p to q. On an edge of length 2, a crossing 0.5 from p gives 0.25,
  // so the new direction is three quarters dp and one quarter dq. The clamp catches rounding at
  // the ends.
  const long double along = std::clamp(PointDistanceExt(p, Result.Position) / PointDistanceExt(p, q), 0.0L, 1.0L);
  // At an open edge there is no triangle beyond, so the present one supplies the directions.
  const int32_t seenFrom = Result.Next >= 0 ? Result.Next : Triangle;
  const T3DCoordinate dp = FlowDirection(Result.Edge.A, seenFrom), dq = FlowDirection(Result.Edge.B, seenFrom);
  const auto mix = [along](float U, float V) { return static_cast<float>(U + along * (V - U)); };
  // A mix of two unit vectors is shorter than 1 when they differ, so it is normalised again.
  Result.Direction = NormalizeVector(MakePoint(mix(dp.X, dq.X), mix(dp.Y, dq.Y), mix(dp.Z, dq.Z)));
  return true;
}

// Steps in for Step where the position sits on a corner and the flow leaves through a triangle
// that shares only this corner. The others around the corner are tried in turn with no entry edge.
bool TNavoFlowMesh::StepFromCorner(int32_t Triangle, const T3DCoordinate& Position, const T3DCoordinate& Direction,
                                   TStep& Result) const {
  for (int32_t corner : FTriangles[static_cast<size_t>(Triangle)].P) {
    if (PointDistance(FPoints[static_cast<size_t>(corner)].Coord, Position) > kSamePoint) continue;
    for (int32_t other : FPoints[static_cast<size_t>(corner)].Triangles) {
      TStep step;
      if (other == Triangle || !Step(other, Position, Direction, TEdge{}, step)) continue;
      // This triangle merely touches the path at the corner, so the search goes on for one that
      // the flow really crosses.
      if (PointDistance(step.Position, Position) <= kSamePoint) continue;
      Result = step;
      return true;
    }
  }
  return false;
}

std::vector<T3DCoordinate> TNavoFlowMesh::Trace(const T3DCoordinate& RayStart, const T3DCoordinate& RayEnd) {
  int32_t triangle = -1;
  T3DCoordinate position;
  if (!FirstHit(RayStart, RayEnd, triangle, position)) return {};
  // The flags belong to the mesh and may be left over from an earlier trace.
  for (TTriangle& t : FTriangles) t.Processed = false;
  std::vector<T3DCoordinate> points = {position};
  T3DCoordinate direction = BlendedDirection(triangle, position);
  TEdge entry;
  // Ends when the line leaves the hull over an open edge, and after kMaxSteps at the latest, which
  // bounds a line that circles.
  for (int32_t step = 0; step < kMaxSteps && triangle >= 0; ++step) {
    TTriangle& current = FTriangles[static_cast<size_t>(triangle)];
    const bool fresh = !current.Processed;
    current.Processed = true;
    TStep next;
    // The corner search runs only if the normal step fails, and then fills next from another
    // triangle at that corner.
    if (!Step(triangle, position, direction, entry, next) && !StepFromCorner(triangle, position, direction, next))
      break;
    // A step that does not move into a triangle already crossed goes round in place.
    const bool moved = PointDistance(next.Position, position) > kSamePoint;
    if (!moved && next.Next >= 0 && FTriangles[static_cast<size_t>(next.Next)].Processed) break;
    // Compared with the last stored point, not with position, because position also advances over
    // steps that store nothing. A triangle adds a point on its first crossing only.
    if (fresh && PointDistance(next.Position, points.back()) > kSamePoint) points.push_back(next.Position);
    position = next.Position;
    direction = next.Direction;
    // The exit edge becomes the entry edge of the next triangle, so the line does not turn
    // straight back.
    entry = next.Edge;
    triangle = next.Next;
  }
  return points;
}

TNavoFlowMesh FlowMeshOfHull(TNavoSubdivisionSurface& Surface, float Draft) {
  if (!Surface.Build()) Surface.Rebuild();
  TNavoFlowMesh mesh;
  std::vector<int32_t> corners;
  for (const auto& layer : Surface.Layers()) {
    if (!layer->UseInHydrostatics()) continue;
    for (const TNavoSubdivisionControlFace* control : layer->Faces()) {
      // Skips a whole control face that lies above the draft without looking at its children.
      if (control->Min().Z > Draft) continue;
      for (const auto& child : control->Children()) {
        const auto& points = child->Points();
        // One point at or below the draft keeps the child whole: with a draft of 5, points at Z
        // 4.8 and 5.3 stay together. The mesh thus reaches a little over the draft.
        if (std::none_of(points.begin(), points.end(),
                         [Draft](const TNavosubdivisionPoint* P) { return P->Coordinate().Z <= Draft; }))
          continue;
        corners.clear();
        for (const TNavosubdivisionPoint* p : points)
          corners.push_back(mesh.AddPoint(p, p->Coordinate(), p->Normal(), p->VertexType() != svRegular));
        mesh.AddFace(corners);
      }
    }
  }
  return mesh;
}

void CutAtDraft(std::vector<T3DCoordinate>& Points, float Draft) {
  // Works backwards from the end and leaves at least one point, even one above the draft. A rise
  // over the draft that comes down again earlier in the line is kept.
  while (Points.size() > 1) {
    const T3DCoordinate last = Points.back(), before = Points[Points.size() - 2];
    if (last.Z <= Draft) return;
    // The line ends where it reaches the draft; a point beyond it goes.
    if (before.Z >= Draft) {
      Points.pop_back();
      if (before.Z == Draft) return;
      continue;
    }
    // Here before lies below the draft and last above it, so the divisor is positive. With Z 4 and
    // 6 and a draft of 5, f is 0.5 and the end moves to the middle of the segment.
    const float f = (Draft - before.Z) / (last.Z - before.Z);
    // Z is set to the draft itself rather than interpolated, so rounding cannot leave the end
    // beside it.
    Points.back() = MakePoint(before.X + f * (last.X - before.X), before.Y + f * (last.Y - before.Y), Draft);
    return;
  }
}

}  // namespace navo

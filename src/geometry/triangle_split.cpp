/*
 * Cuts a triangle by a plane using the signed distances of its vertices. WholeTriangle first
 * handles a triangle that lies on one side and resets the counts; otherwise WalkCutTriangle goes
 * round the edges and appends to both parts. The walk gets its points from a callback, which lets
 * the plain split and the difference split share the same cutting logic. Signs are compared with
 * zero exactly, without a tolerance. The last routine slides points to the plane Y = 0 and is
 * independent of the splitting.
 */
#include "geometry/triangle_split.h"

#include <cmath>
#include <iterator>

namespace navo {

namespace {

using Ext = long double;

// Walks P1, edge P1–P2, P2, edge P2–P3, P3, edge P3–P1 of a triangle that the plane cuts.
// pointAt(j, k, t) gives the output point at parameter t from vertex j towards vertex k
// (t = 0 for the vertex itself).
template <typename PointAt>
void WalkCutTriangle(const float (&d)[3], const PointAt& pointAt, int32_t& NFront, int32_t& NBack,
                     TNavoCoordinateArray& Front, TNavoCoordinateArray& Back) {
  // The counts must be 0 on entry, which WholeTriangle sees to. Entries beyond the counts carry no
  // result.
  Front.resize(6);
  Back.resize(6);
  for (int j = 0; j < 3; ++j) {
    const int k = (j + 1) % 3;
    const T3DCoordinate vertex = pointAt(j, k, 0.0L);
    if (d[j] <= 0.0f) Back[NBack++] = vertex;
    if (d[j] >= 0.0f) Front[NFront++] = vertex;
    // A vertex on the plane was already added to both parts, so its edges must not produce a
    // second point there; hence the strict signs on both ends.
    const bool opposite = (d[j] < 0.0f && d[k] > 0.0f) || (d[j] > 0.0f && d[k] < 0.0f);
    if (!opposite) continue;
    // Distances (1, -3, 2) give t = 1 / 4 = 0.25 on the first edge and 3 / 5 = 0.6 on the second,
    // so Front gets 4 points and Back 3. Strictly opposite signs keep the divisor away from zero.
    const Ext t = -static_cast<Ext>(d[j]) / (static_cast<Ext>(d[k]) - d[j]);
    const T3DCoordinate cut = pointAt(j, k, t);
    Back[NBack++] = cut;
    Front[NFront++] = cut;
  }
}

// Fills the part that takes the whole triangle; returns false when the plane cuts it.
bool WholeTriangle(const T3DCoordinate (&p)[3], const float (&d)[3], int32_t& NFront, int32_t& NBack,
                   TNavoCoordinateArray& Front, TNavoCoordinateArray& Back) {
  NFront = 0;
  NBack = 0;
  // A triangle lying in the plane, with distances 0, 0, 0, goes to Back alone.
  if (d[0] <= 0.0f && d[1] <= 0.0f && d[2] <= 0.0f) {
    Back.assign(std::begin(p), std::end(p));
    NBack = 3;
    return true;
  }
  // The test is strict, so distances (0, 2, 3) fall through to the walk, which gives Front 3
  // points and Back the one touching vertex.
  if (d[0] > 0.0f && d[1] > 0.0f && d[2] > 0.0f) {
    Front.assign(std::begin(p), std::end(p));
    NFront = 3;
    return true;
  }
  return false;
}

Ext Lerp(float a, float b, Ext t) { return a + (static_cast<Ext>(b) - a) * t; }

}  // namespace

void SplitTriangleByDistances(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, float D1,
                              float D2, float D3, int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front,
                              TNavoCoordinateArray& Back) {
  // The points are copied before Front and Back change, so P1 to P3 may refer to entries of those
  // arrays even though resizing can move their storage.
  const T3DCoordinate p[3] = {P1, P2, P3};
  const float d[3] = {D1, D2, D3};
  if (WholeTriangle(p, d, NFront, NBack, Front, Back)) return;
  const auto pointAt = [&p](int j, int k, Ext t) -> T3DCoordinate {
    // A t of zero marks a vertex, which is returned unchanged and without interpolation.
    if (t == 0.0L) return p[j];
    return {static_cast<float>(Lerp(p[j].X, p[k].X, t)), static_cast<float>(Lerp(p[j].Y, p[k].Y, t)),
            static_cast<float>(Lerp(p[j].Z, p[k].Z, t))};
  };
  WalkCutTriangle(d, pointAt, NFront, NBack, Front, Back);
}

void SplitTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, const T3DPlane& Plane,
                   int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front, TNavoCoordinateArray& Back) {
  SplitTriangleByDistances(P1, P2, P3, PlaneDistance(P1, Plane), PlaneDistance(P2, Plane),
                           PlaneDistance(P3, Plane), NFront, NBack, Front, Back);
}

void SplitTriangleDifference(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3,
                             const T3DCoordinate& Q1, const T3DCoordinate& Q2, const T3DCoordinate& Q3,
                             const T3DPlane& Plane, int32_t& NFront, int32_t& NBack, TNavoCoordinateArray& Front,
                             TNavoCoordinateArray& Back) {
  const T3DCoordinate p[3] = {P1, P2, P3};
  const T3DCoordinate q[3] = {Q1, Q2, Q3};
  // P alone decides the sides and the cut parameters; Q is merely sampled at the same places.
  const float d[3] = {PlaneDistance(P1, Plane), PlaneDistance(P2, Plane), PlaneDistance(P3, Plane)};
  const T3DCoordinate differences[3] = {VectorDifference(P1, Q1), VectorDifference(P2, Q2),
                                        VectorDifference(P3, Q3)};
  if (WholeTriangle(differences, d, NFront, NBack, Front, Back)) return;
  const auto pointAt = [&p, &q, &differences](int j, int k, Ext t) -> T3DCoordinate {
    if (t == 0.0L) return differences[j];
    // Both edges are interpolated in long double and rounded once after the subtraction. With t =
    // 0.25, X running 0 to 4 on P and 0 to 2 on Q gives 1 - 0.5 = 0.5.
    return {static_cast<float>(Lerp(p[j].X, p[k].X, t) - Lerp(q[j].X, q[k].X, t)),
            static_cast<float>(Lerp(p[j].Y, p[k].Y, t) - Lerp(q[j].Y, q[k].Y, t)),
            static_cast<float>(Lerp(p[j].Z, p[k].Z, t) - Lerp(q[j].Z, q[k].Z, t))};
  };
  WalkCutTriangle(d, pointAt, NFront, NBack, Front, Back);
}

namespace {

T3DCoordinate ToCenterPlane(const T3DCoordinate& P, const T3DPlane& Plane) {
  T3DCoordinate result{P.X, 0.0f, P.Z};
  if (Plane.c == 0.0f) return result;
  // Keeping b·Y + c·Z constant at fixed X gives this formula. With b = 1 and c = 2, the point (5,
  // 4, 1) goes to (5, 0, 3).
  const float z = static_cast<float>(P.Z + static_cast<Ext>(Plane.b) * P.Y / Plane.c);
  // A nearly vertical plane may send the point beyond the float range; keep Z then too.
  if (std::isfinite(z)) result.Z = z;
  return result;
}

}  // namespace

void ProjectToCenterPlane(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DPlane& Plane,
                          T3DCoordinate& Out1, T3DCoordinate& Out2) {
  // Out1 is written before P2 is read, so Out1 must not refer to the same point as P2. Passing P1
  // as Out1 and P2 as Out2 works.
  Out1 = ToCenterPlane(P1, Plane);
  Out2 = ToCenterPlane(P2, Plane);
}

}  // namespace navo

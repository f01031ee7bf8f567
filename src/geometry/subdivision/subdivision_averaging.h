// The rules for the points of the next level (face and edge points) and the smoothing
// rules of a subdivided point, written once for any form of the mesh: the linked
// elements of the surface and the tables its refinement works in. Both must give the
// same bits, so the arithmetic lives only here.
//
// A step splits, then averages. The split puts a point at each face's centroid and each
// edge's midpoint and keeps the old points where they are; the averaging then moves
// every point once toward the mean of the faces around it. Split and average this way,
// quadrilaterals refine as Catmull-Clark and triangles as Loop, and a net mixing them
// needs no rule of its own where they meet (Stam and Loop's quad/triangle scheme): one
// pass over faces serves every net the hull can hold.
//
// A mesh form M provides, for its point, edge and face handles:
//   Coordinate(P), Type(P), Edges(P), Faces(P)       the point's lists, in stored order
//   Crease(E), EdgeFaceCount(E), Other(E, P)         an edge's flag, its faces, far end
//   Corners(F)                                       a face's corners (size(), iteration)
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/value_types.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_base.h"
#include "foundation/user_strings.h"

namespace navo {

struct TAveragingSum {
  double X = 0.0, Y = 0.0, Z = 0.0;
  void Add(const T3DCoordinate& P, double W) {
    X += W * P.X;
    Y += W * P.Y;
    Z += W * P.Z;
  }
  T3DCoordinate Stored() const {
    return T3DCoordinate{static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
  }
};

// The sum of N corners, Coordinate(k) of corner k, in double in corner order.
template <class CoordinateOf>
TAveragingSum CornerSum(size_t N, CoordinateOf&& Coordinate) {
  TAveragingSum sum;
  for (size_t k = 0; k < N; ++k) {
    const T3DCoordinate& c = Coordinate(k);
    sum.X += c.X;
    sum.Y += c.Y;
    sum.Z += c.Z;
  }
  return sum;
}

// The face point: the mean of the corners, the one place inside a face of any corner
// count that no corner is favoured by; (0, 0, 0) without corners.
template <class CoordinateOf>
T3DCoordinate CornerMean(size_t N, CoordinateOf&& Coordinate) {
  const TAveragingSum sum = CornerSum(N, Coordinate);
  const double n = static_cast<double>(N);
  if (n == 0.0) return T3DCoordinate{};
  if ((N & (N - 1)) == 0) {
    // Dividing by a power of two is multiplying by its reciprocal, to the bit, and much
    // cheaper: the common quadrilateral takes this way.
    const double r = 1.0 / n;
    return T3DCoordinate{static_cast<float>(sum.X * r), static_cast<float>(sum.Y * r), static_cast<float>(sum.Z * r)};
  }
  return T3DCoordinate{static_cast<float>(sum.X / n), static_cast<float>(sum.Y / n), static_cast<float>(sum.Z / n)};
}

// The edge point before smoothing: the midpoint, worked in double. The averaging moves it
// off the line later; a point on a crease edge is a crease point and moves only along
// the crease (PointAveraging).
inline T3DCoordinate EdgeMidpoint(const T3DCoordinate& A, const T3DCoordinate& B) {
  auto mid = [](float u, float v) { return static_cast<float>(0.5 * (static_cast<double>(u) + v)); };
  return T3DCoordinate{mid(A.X, B.X), mid(A.Y, B.Y), mid(A.Z, B.Z)};
}

// The face weights of the smooth rule: the angles a regular triangle and quadrilateral
// give a corner, as the floats they were stored as. Weighted by the angle it spans, each
// face counts for its share of the turn around the point, so a point where triangles
// and quadrilaterals meet averages as a point of a regular tiling would.
constexpr double kTriangleFaceWeight = static_cast<double>(1.0471976f);
constexpr double kQuadFaceWeight = static_cast<double>(1.5707964f);

// How far the smooth rule moves a point from itself toward the weighted mean of its
// faces, for N faces of which Triangles are triangles. Averaging alone is right only at
// the regular valences (six triangles, four quadrilaterals); elsewhere this factor makes
// the step the scheme's own vertex rule. Among triangles alone it is 8/3 of Loop's
// weight n * beta = 5/8 - (3/8 + cos(2 pi / n) / 4)^2, so the step is Loop's; among
// quadrilaterals alone 4/N gives Catmull-Clark's vertex rule; a mixed point takes Stam
// and Loop's 12 / (3N - Triangles), which meets both at their regular valences.
inline double SmoothingFactor(int32_t N, int32_t Triangles) {
  if (Triangles == N) {
    const double t = 3.0 / 8.0 + 0.25 * std::cos(2.0 * std::numbers::pi / N);
    return 5.0 / 3.0 - 8.0 / 3.0 * t * t;
  }
  // Four quadrilaterals, the common case, move the point onto the mean.
  if (Triangles == 0) return N == 4 ? 1.0 : 4.0 / N;
  return 12.0 / (3.0 * N - Triangles);
}

// Own moved toward Mean by Factor of the way (1 lands on Mean), stored as floats.
inline T3DCoordinate MovedToward(const T3DCoordinate& Own, const TAveragingSum& Mean, double Factor) {
  if (Factor == 1.0) return Mean.Stored();
  TAveragingSum r;
  r.X = Own.X + Factor * (Mean.X - Own.X);
  r.Y = Own.Y + Factor * (Mean.Y - Own.Y);
  r.Z = Own.Z + Factor * (Mean.Z - Own.Z);
  return r.Stored();
}

// The smooth rule worked face by face.
template <class M, class P>
T3DCoordinate SmoothAveraging(const M& Mesh, P Point) {
  const T3DCoordinate own = Mesh.Coordinate(Point);
  const auto& faces = Mesh.Faces(Point);
  // A smooth point without faces has nothing to average over.
  if (faces.size() == 0) return own;
  TAveragingSum sum;
  double weights = 0.0;
  int32_t triangles = 0;
  for (const auto f : faces) {
    const auto& corners = Mesh.Corners(f);
    const bool triangle = corners.size() == 3;
    if (!triangle && corners.size() != 4) {
      throw TNavoGeometryError(GetUserString(5946));
    }
    // A face's centroid as seen from the point: a triangle's leans toward the others
    // (1/4 the point, 3/8 each other corner), the weights with which averaging after the
    // split into four gives Loop's edge rule (3/8 for the ends, 1/8 for the far corners).
    TAveragingSum c;
    for (const auto q : corners) c.Add(Mesh.Coordinate(q), triangle && q != Point ? 0.375 : 0.25);
    const double weight = triangle ? kTriangleFaceWeight : kQuadFaceWeight;
    sum.X += weight * c.X;
    sum.Y += weight * c.Y;
    sum.Z += weight * c.Z;
    weights += weight;
    triangles += triangle;
  }
  if (weights != 0.0) {
    sum.X /= weights;
    sum.Y /= weights;
    sum.Z /= weights;
  }
  return MovedToward(own, sum, SmoothingFactor(static_cast<int32_t>(faces.size()), triangles));
}

// The point's own rule: corners and faceless points stay, crease points follow their
// crease line, the others are smoothed.
template <class M, class P>
T3DCoordinate PointAveraging(const M& Mesh, P Point) {
  const TNavoVertexType type = Mesh.Type(Point);
  if (Mesh.Edges(Point).size() == 0 || type == svCorner) return Mesh.Coordinate(Point);
  if (type == svCrease) {
    // Along the crease line: half the point and a quarter of each neighbour on it, the
    // cubic B-spline's rule after the midpoint split. The crease is then the B-spline of
    // its own points whatever the faces either side do, which keeps a knuckle sharp and
    // a border from being pulled in. The weights only sum to 1 with exactly two such
    // neighbours: with fewer the point is smoothed as a regular one, with more it stays
    // where it is.
    P neighbours[2] = {P{}, P{}};
    int32_t k = 0;
    for (const auto e : Mesh.Edges(Point)) {
      if (Mesh.Crease(e) || Mesh.EdgeFaceCount(e) == 1) {
        if (k < 2) neighbours[k] = Mesh.Other(e, Point);
        ++k;
      }
    }
    if (k > 2) return Mesh.Coordinate(Point);
    if (k == 2) {
      TAveragingSum r;
      r.Add(Mesh.Coordinate(Point), 0.5);
      r.Add(Mesh.Coordinate(neighbours[0]), 0.25);
      r.Add(Mesh.Coordinate(neighbours[1]), 0.25);
      return r.Stored();
    }
  }
  return SmoothAveraging(Mesh, Point);
}

// The point's place on the limit surface, where endless steps would take it: corners
// stay, crease points take 1/6, 2/3, 1/6 of the first and last crease edges' far ends
// and themselves (the cubic B-spline's limit), the others the face rule below, which is
// Catmull-Clark's limit mask (n^2 for the point, 4 for each edge neighbour, 1 for each
// diagonal, over n(n + 5)) gathered face by face. Corners(F) must allow indexing.
template <class M, class P>
T3DCoordinate LimitPosition(const M& Mesh, P Point) {
  const T3DCoordinate own = Mesh.Coordinate(Point);
  const TNavoVertexType type = Mesh.Type(Point);
  if (type == svCorner) return own;
  if (type == svCrease) {
    P a{}, b{};
    int32_t k = 0;
    for (const auto e : Mesh.Edges(Point)) {
      if (!Mesh.Crease(e)) continue;
      if (k == 0) a = Mesh.Other(e, Point);
      b = Mesh.Other(e, Point);
      ++k;
    }
    if (k < 2) return own;
    TAveragingSum r;
    r.Add(Mesh.Coordinate(a), 1.0 / 6.0);
    r.Add(own, 2.0 / 3.0);
    r.Add(Mesh.Coordinate(b), 1.0 / 6.0);
    return r.Stored();
  }
  const auto& faces = Mesh.Faces(Point);
  if (faces.size() == 0) return own;
  const double n = static_cast<double>(faces.size());
  TAveragingSum r;
  for (const auto f : faces) {
    const auto& pts = Mesh.Corners(f);
    const auto m = static_cast<int32_t>(pts.size());
    int32_t i = 0;
    while (i < m && pts[i] != Point) ++i;
    if (i == m) continue;
    // Each face gives the point's two neighbours in it 2 each and the corners one
    // further on 1/2 each: the mean of the rule read forwards (4 to the corner after
    // the point, 1 to the corner after that) and backwards. Read one way only, a
    // triangle beside a quadrilateral pulls the limit toward whichever neighbour
    // follows the point, so a mirrored net would not give the mirrored surface. Around
    // a point of a consistently oriented net of quadrilaterals or of triangles both
    // readings give the same sum.
    // The corners one and two places either way round the face.
    const int32_t inext = i + 1 < m ? i + 1 : 0;
    const int32_t iprev = i > 0 ? i - 1 : m - 1;
    const P next = pts[inext];
    const P prev = pts[iprev];
    const P afterNext = pts[inext + 1 < m ? inext + 1 : 0];
    const P beforePrev = pts[iprev > 0 ? iprev - 1 : m - 1];
    r.Add(own, n);
    r.Add(Mesh.Coordinate(next), 2.0);
    r.Add(Mesh.Coordinate(prev), 2.0);
    if (afterNext == beforePrev) {
      r.Add(Mesh.Coordinate(afterNext), 1.0);
    } else {
      r.Add(Mesh.Coordinate(afterNext), 0.5);
      r.Add(Mesh.Coordinate(beforePrev), 0.5);
    }
  }
  const double denominator = n * (n + 5.0);
  r.X /= denominator;
  r.Y /= denominator;
  r.Z /= denominator;
  return r.Stored();
}

// A face's share of the smooth rule for each of its corners: its corner sum times the
// face weight over the corners (3/8 for a triangle, whose own corner comes off later).
inline double FaceShareWeight(size_t N) { return N == 3 ? kTriangleFaceWeight * 0.375 : kQuadFaceWeight * 0.25; }

// The common point of four quadrilaterals takes the rule below with its weights worked
// out ahead: no shift, four quadrilateral weights (an exact product) and the point on the
// mean, (shares - 0 × own) / kFourQuadWeight stored as floats. The zero shift is still
// taken off: it can change the sign of a zero sum, or make a NaN of an infinite point.
constexpr double kFourQuadWeight = 4.0 * kQuadFaceWeight;

// The smooth rule from the shares of a point's Faces faces (of which Triangles are
// triangles) added up in face order, for the point at Own.
inline T3DCoordinate SmoothedFromShares(const TAveragingSum& Shares, int32_t Faces, int32_t Triangles,
                                        const T3DCoordinate& Own) {
  if (Triangles == 0 && Faces == 4) {
    TAveragingSum mean;
    mean.X = (Shares.X - 0.0 * Own.X) / kFourQuadWeight;
    mean.Y = (Shares.Y - 0.0 * Own.Y) / kFourQuadWeight;
    mean.Z = (Shares.Z - 0.0 * Own.Z) / kFourQuadWeight;
    return mean.Stored();
  }
  const double shift = kTriangleFaceWeight * 0.125 * Triangles;
  // The weights are floats widened to double: their products with counts and their
  // sums are exact, so this equals adding them up face by face.
  const double weight = kTriangleFaceWeight * Triangles + kQuadFaceWeight * (Faces - Triangles);
  TAveragingSum mean;
  mean.X = (Shares.X - shift * Own.X) / weight;
  mean.Y = (Shares.Y - shift * Own.Y) / weight;
  mean.Z = (Shares.Z - shift * Own.Z) / weight;
  return MovedToward(Own, mean, SmoothingFactor(Faces, Triangles));
}

// True when a point takes its own rule rather than the smoothing sums: corners, crease
// points, faceless and edgeless points, and a point with a face other than a triangle or
// a quadrilateral (OtherFaces). Both the linked and the flat path ask this.
inline bool TakesOwnRule(TNavoVertexType Type, bool NoFaces, bool OtherFaces, bool NoEdges) {
  return (Type != svRegular && Type != svDart) || NoFaces || OtherFaces || NoEdges;
}

// The smooth rule for a whole level at once: walking the faces once and adding each
// face's share to its corners reads every coordinate a few times instead of once per
// face of each neighbour. A triangle's centroid for its corner P is 1/4 P + 3/8 of the
// two others, that is 3/8 of the corner sum less 1/8 P. Points are known by index.
class TSmoothingSums {
 public:
  void Reserve(size_t Count) { FSums.reserve(Count); }
  void Resize(size_t Count) { FSums.resize(Count); }

  // One face of N corners: Coordinate(k) and Index(k) of its corner k.
  template <class CoordinateOf, class IndexOf>
  void AddFace(size_t N, CoordinateOf&& Coordinate, IndexOf&& Index) {
    const TAveragingSum corners = CornerSum(N, Coordinate);
    const double share = FaceShareWeight(N);
    for (size_t k = 0; k < N; ++k) {
      TSum& s = FSums[Index(k)];
      ++s.Faces;
      if (N != 3 && N != 4) {
        s.Triangles = kInvalid;
        continue;
      }
      s.X += share * corners.X;
      s.Y += share * corners.Y;
      s.Z += share * corners.Z;
      s.Triangles += N == 3;
    }
  }

  // True when the point at Index takes its own rule rather than the sums (TakesOwnRule),
  // and in a calculation mesh; faces outside those added count as other faces.
  bool UsesOwnRule(int32_t Index, TNavoVertexType Type, int32_t FaceCount, int32_t EdgeCount,
                   bool CalculationMesh) const {
    const TSum& s = FSums[Index];
    return CalculationMesh ||
           TakesOwnRule(Type, s.Faces == 0, s.Triangles < 0 || s.Faces != FaceCount, EdgeCount == 0);
  }

  // The smoothed position of the point at Index, at Own, from the faces added.
  T3DCoordinate Smoothed(int32_t Index, const T3DCoordinate& Own) const {
    const TSum& s = FSums[Index];
    return SmoothedFromShares(TAveragingSum{s.X, s.Y, s.Z}, s.Faces, s.Triangles, Own);
  }

  // The smoothed position of the point at Index: Smoothed, or OwnRule() where the point
  // takes its own rule.
  template <class OwnRuleFn>
  T3DCoordinate Averaged(int32_t Index, const T3DCoordinate& Own, TNavoVertexType Type, int32_t FaceCount,
                         int32_t EdgeCount, bool CalculationMesh, OwnRuleFn&& OwnRule) const {
    if (UsesOwnRule(Index, Type, FaceCount, EdgeCount, CalculationMesh)) return OwnRule();
    return Smoothed(Index, Own);
  }

 private:
  // A face other than a triangle or a quadrilateral makes the count negative for good.
  static constexpr int32_t kInvalid = INT32_MIN / 2;
  struct TSum {
    double X = 0.0, Y = 0.0, Z = 0.0;
    int32_t Faces = 0;
    int32_t Triangles = 0;
  };
  std::vector<TSum> FSums;
};

}  // namespace navo

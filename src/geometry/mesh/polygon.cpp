#include "geometry/mesh/polygon.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/intersections.h"
#include "geometry/polygon_tests.h"

namespace navo {

namespace {

using Ext = long double;

// One corner of the ring that is cut into triangles.
struct TTriangulationRec {
  T2DCoordinate _2DCoord;
  bool Convex = false;
  int32_t VertexInd = 0;
};
using TTriangulationArray = std::vector<TTriangulationRec>;

// The turn at B of A → B → C: true for a clockwise turn, Cw for a straight one.
bool Turn(const T2DCoordinate& A, const T2DCoordinate& B, const T2DCoordinate& C, bool Cw) {
  const Ext c = (static_cast<Ext>(B.X) - A.X) * (static_cast<Ext>(C.Y) - B.Y) -
                (static_cast<Ext>(B.Y) - A.Y) * (static_cast<Ext>(C.X) - B.X);
  if (c > 0) return false;
  if (c < 0) return true;
  return Cw;
}

// P strictly right of the line U → V.
bool Right(const T2DCoordinate& U, const T2DCoordinate& V, const T2DCoordinate& P) {
  const Ext cross = (static_cast<Ext>(V.X) - U.X) * (static_cast<Ext>(P.Y) - U.Y) -
                    (static_cast<Ext>(V.Y) - U.Y) * (static_cast<Ext>(P.X) - U.X);
  return cross < 0;
}

bool SegmentsCross(const T2DCoordinate& A, const T2DCoordinate& B, const T2DCoordinate& C, const T2DCoordinate& D) {
  // Cheap rejection: the first segment lies wholly to one side of the second on an axis.
  if (A.X < C.X && A.X < D.X && B.X < C.X && B.X < D.X) return false;
  if (A.X > C.X && A.X > D.X && B.X > C.X && B.X > D.X) return false;
  if (A.Y < C.Y && A.Y < D.Y && B.Y < C.Y && B.Y < D.Y) return false;
  if (A.Y > C.Y && A.Y > D.Y && B.Y > C.Y && B.Y > D.Y) return false;
  T2DCoordinate crossing;
  return SegmentsIntersect2D(A, B, C, D, crossing);
}

class TRingCutter {
 public:
  TRingCutter(TTriangulationArray& Ring, const TNavoCoordinateArray& Points, TNavoPolygonTriangleArray& Triangles,
              bool RemoveInvalid)
      : FRing(Ring), FPoints(Points), FTriangles(Triangles), FRemoveInvalid(RemoveInvalid) {}

  void Run();

 private:
  int32_t Count() const { return static_cast<int32_t>(FRing.size()); }
  int32_t Prev(int32_t k) const { return k == 0 ? Count() - 1 : k - 1; }
  int32_t Next(int32_t k) const { return k == Count() - 1 ? 0 : k + 1; }
  const T2DCoordinate& P(int32_t k) const { return FRing[k]._2DCoord; }
  bool ConvexAt(int32_t k) const { return Turn(P(Prev(k)), P(k), P(Next(k)), FCw) == FCw; }
  bool DiagonalCrossesRing(int32_t From, int32_t To, int32_t E1, int32_t E2, int32_t E3) const;
  bool EarTest(int32_t Prev, int32_t K, int32_t Next) const;
  void CutEar(int32_t& Prev, int32_t& K, int32_t& Next);
  bool Sweep();
  bool ForcedDiagonal(int32_t& K);

  TTriangulationArray& FRing;
  const TNavoCoordinateArray& FPoints;
  TNavoPolygonTriangleArray& FTriangles;
  bool FRemoveInvalid;
  bool FCw = false;
  int32_t FConvexCount = 0;
  int32_t FAttempts = 0;
};

bool TRingCutter::DiagonalCrossesRing(int32_t From, int32_t To, int32_t E1, int32_t E2, int32_t E3) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (i == E1 || i == E2 || i == E3) continue;
    if (SegmentsCross(P(From), P(To), P(Prev(i)), P(i))) return true;
  }
  return false;
}

bool TRingCutter::EarTest(int32_t Prev, int32_t K, int32_t Next) const {
  if (DiagonalCrossesRing(Next, Prev, Prev, K, Next)) return false;
  if (Count() == 3) return true;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i == Prev || i == K || i == Next) continue;
    const T2DCoordinate& Q = P(i);
    // A corner that coincides with a corner of the ear (a bridge end met twice) lies on
    // the ear's border, not inside it, whichever way the ring runs.
    const bool corner = Q == P(Prev) || Q == P(K) || Q == P(Next);
    if (!corner && Right(P(K), P(Prev), Q) != FCw && Right(P(Prev), P(Next), Q) != FCw &&
        Right(P(Next), P(K), Q) != FCw)
      return false;
  }
  return true;
}

// A triangle without area: a corner on a neighbour, or three points on a line. Thin
// triangles with area are kept: dropping them would leave gaps in the filled region.
bool Degenerate(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  const Ext ux = static_cast<Ext>(P2.X) - P1.X, uy = static_cast<Ext>(P2.Y) - P1.Y, uz = static_cast<Ext>(P2.Z) - P1.Z;
  const Ext vx = static_cast<Ext>(P3.X) - P2.X, vy = static_cast<Ext>(P3.Y) - P2.Y, vz = static_cast<Ext>(P3.Z) - P2.Z;
  const Ext m = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
  if (m < 1e-6L) return true;
  const Ext cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return std::sqrt(cx * cx + cy * cy + cz * cz) / m < 1e-5L;
}

void TRingCutter::CutEar(int32_t& Prev, int32_t& K, int32_t& Next) {
  const TNavoPolygonTriangle triangle{FRing[Prev].VertexInd, FRing[K].VertexInd, FRing[Next].VertexInd};
  if (!FRemoveInvalid ||
      !Degenerate(FPoints[triangle.ind1], FPoints[triangle.ind2], FPoints[triangle.ind3]))
    FTriangles.push_back(triangle);
  if (FRing[K].Convex) --FConvexCount;
  FRing.erase(FRing.begin() + K);
  if (K > Count() - 1) K = Count() - 1;
  FAttempts = 0;
  if (Count() == 0) return;
  Prev = this->Prev(K);
  Next = this->Next(K);
  for (const int32_t r : {Prev, K, Next}) {
    if (FRing[r].Convex || !ConvexAt(r)) continue;
    FRing[r].Convex = true;
    ++FConvexCount;
  }
}

bool TRingCutter::Sweep() {
  for (int32_t k = 0; k < Count() && Count() > 2; ++k) {
    int32_t prev = Prev(k), next = Next(k);
    if (Turn(P(prev), P(k), P(next), FCw) == FCw && EarTest(prev, k, next)) CutEar(prev, k, next);
  }
  return Count() > 2;
}

bool TRingCutter::ForcedDiagonal(int32_t& K) {
  int32_t q = 0, n = 1;
  while (n < Count() - 1) {
    for (int32_t c = n + 1; c < Count(); ++c) {
      if (Turn(P(q), P(n), P(c), FCw) != FCw) continue;
      if (DiagonalCrossesRing(q, c, q, n, c) || DiagonalCrossesRing(n, c, q, n, c)) continue;
      int32_t prev = q, k = n, next = c;
      CutEar(prev, k, next);
      K = 0;
      return true;
    }
    q = n;
    ++n;
  }
  return false;
}

void TRingCutter::Run() {
  Ext area = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const T2DCoordinate& a = P(Prev(i));
    const T2DCoordinate& b = P(i);
    area += static_cast<Ext>(a.X) * b.Y - static_cast<Ext>(b.X) * a.Y;
  }
  FCw = area < 0;
  FConvexCount = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    FRing[i].Convex = ConvexAt(i);
    if (FRing[i].Convex) ++FConvexCount;
  }

  if (FConvexCount == Count() || Count() == 3) {
    for (int32_t i = 2; i < Count(); ++i)
      FTriangles.push_back({FRing[0].VertexInd, FRing[i - 1].VertexInd, FRing[i].VertexInd});
    return;
  }

  FAttempts = 0;
  int32_t k = -1;
  while (Count() > 2) {
    int32_t found = -1;
    if (Count() == 3) {
      found = k + 1 >= Count() ? 0 : k + 1;
    } else if (k < 0) {
      for (int32_t i = 0; i < Count() && found < 0; ++i)
        if (FRing[i].Convex) found = i;
    } else {
      for (int32_t step = 1; step < Count() && found < 0; ++step) {
        const int32_t i = (k + step) % Count();
        if (FRing[i].Convex) found = i;
      }
    }
    if (found < 0) return;
    k = found;
    ++FAttempts;
    if (FAttempts > FConvexCount) {
      if (!Sweep()) return;
      if (!ForcedDiagonal(k)) return;
      if (Count() <= 2) return;
    }
    int32_t prev = Prev(k), next = Next(k);
    if (EarTest(prev, k, next)) CutEar(prev, k, next);
  }
}

// Twice the signed area of the first Count points of Line as a ring in the projection.
Ext RingArea(const TNavoPolyLine& Line, int32_t Count, TNavoPlaneType Type) {
  Ext area = 0;
  for (int32_t i = 0; i < Count; ++i) {
    T2DCoordinate a, b;
    ProjectTo2D(Line.Points(i), Type, a);
    ProjectTo2D(Line.Points((i + 1) % Count), Type, b);
    area += static_cast<Ext>(a.X) * b.Y - static_cast<Ext>(b.X) * a.Y;
  }
  return area;
}


bool CrossesRing(const TTriangulationArray& Ring, const T2DCoordinate& A, const T2DCoordinate& B) {
  const int32_t n = static_cast<int32_t>(Ring.size());
  for (int32_t i = 0; i < n; ++i)
    if (SegmentsCross(A, B, Ring[i == 0 ? n - 1 : i - 1]._2DCoord, Ring[i]._2DCoord)) return true;
  return false;
}

Ext Cross2D(const T2DCoordinate& From, const T2DCoordinate& To, const T2DCoordinate& From2, const T2DCoordinate& To2) {
  return (static_cast<Ext>(To.X) - From.X) * (static_cast<Ext>(To2.Y) - From2.Y) -
         (static_cast<Ext>(To.Y) - From.Y) * (static_cast<Ext>(To2.X) - From2.X);
}

// Whether a bridge from the point at U along ring edge Edge (from the corner before it
// to the corner Edge) towards H leaves the ring on its inner side (Orientation +1 for a
// counter-clockwise ring). A bridge already in the ring is an edge met twice, once in
// each direction; only one of the two faces the hole, and so only one may take the next
// bridge, or the rings would overlap.
bool LeavesInwards(const TTriangulationArray& Ring, int32_t Edge, Ext U, const T2DCoordinate& H, Ext Orientation) {
  const int32_t n = static_cast<int32_t>(Ring.size());
  const auto at = [&Ring, n](int32_t k) -> const T2DCoordinate& { return Ring[((k % n) + n) % n]._2DCoord; };
  if (U > 0 && U < 1) return Cross2D(at(Edge - 1), at(Edge), at(Edge - 1), H) * Orientation >= 0;
  // At a corner: inside the corner's angle.
  const int32_t corner = U <= 0 ? Edge - 1 : Edge;
  const T2DCoordinate &P = at(corner - 1), &V = at(corner), &N = at(corner + 1);
  const Ext ahead = Cross2D(V, N, V, H) * Orientation;
  const Ext behind = Cross2D(P, V, V, H) * Orientation;
  const bool convex = Cross2D(P, V, V, N) * Orientation >= 0;
  return convex ? ahead >= 0 && behind >= 0 : ahead >= 0 || behind >= 0;
}

// Joins hole Hole into the ring by a bridge: the shortest perpendicular from a hole
// corner to a ring edge that crosses neither the ring nor any hole. Points from
// FirstFoot on are the feet of bridges made before. Where no
// perpendicular is free (the nearest part of the ring is a corner), the nearest point of
// an edge serves, so that the hole is not dropped and filled. The bridge's foot becomes
// a new point, met twice, like the hole corner it starts from.
void JoinHole(TTriangulationArray& Ring, TNavoCoordinateArray& Points, const std::vector<TTriangulationArray>& Holes,
              size_t Hole, int32_t FirstFoot, Ext Orientation, TNavoPlaneType Type) {
  const TTriangulationArray& holeRing = Holes[Hole];
  Ext best = 1e30L;
  int32_t bestEdge = -1, bestHole = -1;
  T3DCoordinate bestFoot;
  const int32_t n = static_cast<int32_t>(Ring.size());
  const auto crossesHoles = [&Holes, Hole](const T2DCoordinate& A, const T2DCoordinate& B) {
    for (size_t k = Hole; k < Holes.size(); ++k)
      if (CrossesRing(Holes[k], A, B)) return true;
    return false;
  };
  for (const bool clampToEdge : {false, true}) {
    if (bestEdge >= 0) break;
    for (int32_t i = 0; i < n; ++i) {
      const TTriangulationRec& A = Ring[i == 0 ? n - 1 : i - 1];
      const TTriangulationRec& B = Ring[i];
      // A bridge already made is no place for another: its two sides are one segment.
      if (A.VertexInd >= FirstFoot || B.VertexInd >= FirstFoot) continue;
      const Ext dx = static_cast<Ext>(B._2DCoord.X) - A._2DCoord.X;
      const Ext dy = static_cast<Ext>(B._2DCoord.Y) - A._2DCoord.Y;
      const Ext length2 = dx * dx + dy * dy;
      if (length2 == 0) continue;
      for (int32_t h = 0; h < static_cast<int32_t>(holeRing.size()); ++h) {
        const T2DCoordinate& H = holeRing[h]._2DCoord;
        Ext u = (dx * (H.X - static_cast<Ext>(A._2DCoord.X)) + dy * (H.Y - static_cast<Ext>(A._2DCoord.Y))) / length2;
        if (clampToEdge)
          u = std::clamp(u, Ext{0}, Ext{1});
        else if (u < 0 || u > 1)
          continue;
        const Ext fx = A._2DCoord.X + u * dx - H.X, fy = A._2DCoord.Y + u * dy - H.Y;
        const Ext measure = fx * fx + fy * fy;
        if (!(measure < best)) continue;
        const T3DCoordinate foot = InterpolatePoint(Points[A.VertexInd], Points[B.VertexInd], static_cast<float>(u));
        T2DCoordinate foot2D;
        ProjectTo2D(foot, Type, foot2D);
        if (CrossesRing(Ring, foot2D, H) || crossesHoles(foot2D, H)) continue;
        if (!LeavesInwards(Ring, i, u, H, Orientation)) continue;
        best = measure;
        bestEdge = i;
        bestHole = h;
        bestFoot = foot;
      }
    }
  }
  if (bestEdge < 0) return;
  TTriangulationRec bridge;
  ProjectTo2D(bestFoot, Type, bridge._2DCoord);
  bridge.VertexInd = static_cast<int32_t>(Points.size());
  Points.push_back(bestFoot);
  const int32_t a = bestEdge == 0 ? n - 1 : bestEdge - 1;
  TTriangulationArray joined(Ring.begin(), Ring.begin() + a + 1);
  joined.push_back(bridge);
  const int32_t holeCount = static_cast<int32_t>(holeRing.size());
  for (int32_t h = bestHole; h < holeCount; ++h) joined.push_back(holeRing[h]);
  for (int32_t h = 0; h <= bestHole; ++h) joined.push_back(holeRing[h]);
  joined.push_back(bridge);
  joined.insert(joined.end(), Ring.begin() + a + 1, Ring.end());
  Ring = std::move(joined);
}
}  // namespace

TNavoPolygon::TNavoPolygon() { Clear(); }

std::unique_ptr<TNavoEntity> TNavoPolygon::NewInstance() const { return std::make_unique<TNavoPolygon>(); }

void TNavoPolygon::SetBuild(bool Value) {
  TNavoPolyLine::SetBuild(Value);
  if (!Value) RemoveTriangulationdata();
}

void TNavoPolygon::Assign(const TNavoEntity& Entity) {
  TNavoPolyLine::Assign(Entity);
  const auto* source = dynamic_cast<const TNavoPolygon*>(&Entity);
  if (source == nullptr || source == this) return;
  FNormal = source->FNormal;
  FFillcolor = source->FFillcolor;
}

void TNavoPolygon::Clear() {
  TNavoPolyLine::Clear();
  FAlpha = 255;
  RemoveTriangulationdata();
}

void TNavoPolygon::RemoveTriangulationdata() {
  FTriangles.clear();
  FTrianglepoints.clear();
  FNoTriangles = 0;
}

void TNavoPolygon::Rebuild() {
  if (FNoPoints > 0 && PointDistance(FPoints[FNoPoints - 1], FPoints[0]) > 1e-6f) {
    // A copy: Add may move the point array while it reads its argument.
    const T3DCoordinate first = FPoints[0];
    Add(first);
  }
  TNavoPolyLine::Rebuild();
}

T3DPlane TNavoPolygon::Plane3D() {
  T3DCoordinate normal;
  if (!ValidNormal(normal)) return {0, 0, 0, 0};
  return PlaneFromPointNormal(FPoints[0], NormalizeVector(normal));
}

void TNavoPolygon::CheckOrientation(const T3DCoordinate& Normal) {
  if (!Build()) Rebuild();
  const TNavoPlaneType type = PlaneTypeForNormal(Normal);
  Ext area = 0;
  for (int32_t i = 0; i < FNoPoints; ++i) {
    T2DCoordinate a, b;
    ProjectTo2D(FPoints[i], type, a);
    ProjectTo2D(FPoints[(i + 1) % FNoPoints], type, b);
    area += static_cast<Ext>(a.X) * b.Y - static_cast<Ext>(b.X) * a.Y;
  }
  const float component = type == ptXY ? Normal.Z : type == ptXZ ? Normal.Y : Normal.X;
  if ((component > 0 && area < 0) || (component < 0 && area > 0)) InvertDirection();
}

namespace {

// Whether the points of A cross the plane, by the smallest and largest signed distance.
bool OutlineCrossesPlane(const TNavoPolygon& A, const T3DPlane& Plane) {
  float lowest = 1000, highest = -1000;
  for (int32_t i = 0; i < A.NumberOfPoints(); ++i) {
    const float s = PlaneDistance(A.Points(i), Plane);
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  return (lowest <= 0 && highest > 0) || (lowest < 0 && highest >= 0);
}

}  // namespace

bool TNavoPolygon::IntersectsPolygon(TNavoPolygon& Polygon, TNavoIntersectionData& /*Results*/) {
  T3DCoordinate n1, n2;
  if (!ValidNormal(n1) || !Polygon.ValidNormal(n2)) return false;
  const T3DPlane own = Plane3D();
  const T3DPlane other = Polygon.Plane3D();
  return OutlineCrossesPlane(*this, other) && OutlineCrossesPlane(Polygon, own);
}

bool TNavoPolygon::Triangulate(const TFasterList* Holes, bool RemoveInvalidTriangles) {
  if (!Build()) Rebuild();
  if (FNoPoints < 3) return false;
  RemoveTriangulationdata();
  if (RemoveInvalidTriangles) {
    for (int32_t i = FNoPoints - 1; i >= 1; --i)
      if (PointDistance(FPoints[i], FPoints[i - 1]) < 1e-6f) Delete(i);
    // Deleting points marks the polygon unbuilt; the ring stays closed as it was.
    if (FNoPoints < 3) return false;
  }
  if (!ValidNormal(FNormal)) return false;
  const TNavoPlaneType type = PlaneTypeForNormal(FNormal);

  TTriangulationArray ring;
  TNavoCoordinateArray points;
  for (int32_t i = 0; i + 1 < FNoPoints; ++i) {
    TTriangulationRec record;
    ProjectTo2D(FPoints[i], type, record._2DCoord);
    record.VertexInd = static_cast<int32_t>(points.size());
    points.push_back(FPoints[i]);
    ring.push_back(record);
  }

  if (Holes != nullptr) {
    // Every hole's ring first: a bridge must cross none of the holes, also those joined
    // later.
    std::vector<TTriangulationArray> holeRings;
    for (int32_t hi = 0; hi < Holes->Count(); ++hi) {
      auto* hole = Holes->ItemAs<TNavoPolyLine>(hi);
      if (hole == nullptr) continue;
      T3DCoordinate holeNormal;
      if (!hole->ValidNormal(holeNormal)) continue;
      if (!hole->Build()) hole->Rebuild();
      const int32_t m = hole->NumberOfPoints();
      if (m < 2) continue;
      TTriangulationArray holeRing;
      // The hole must run against the outer ring. The rings' normals come from their
      // first proper corner, which points the wrong way at a reflex corner, so the
      // windings are compared by their signed areas in the projection.
      const bool sameWinding = (RingArea(*hole, m - 1, type) > 0) == (RingArea(*this, FNoPoints - 1, type) > 0);
      for (int32_t step = 0; step <= m - 2; ++step) {
        const int32_t index = sameWinding ? m - 2 - step : step;
        TTriangulationRec record;
        ProjectTo2D(hole->Points(index), type, record._2DCoord);
        record.VertexInd = static_cast<int32_t>(points.size());
        points.push_back(hole->Points(index));
        holeRing.push_back(record);
      }
      holeRings.push_back(std::move(holeRing));
    }
    const Ext orientation = RingArea(*this, FNoPoints - 1, type) < 0 ? -1 : 1;
    const auto firstFoot = static_cast<int32_t>(points.size());
    for (size_t h = 0; h < holeRings.size(); ++h) JoinHole(ring, points, holeRings, h, firstFoot, orientation, type);
  }
  FTrianglepoints = std::move(points);

  if (RemoveInvalidTriangles) {
    TTriangulationArray kept;
    for (const TTriangulationRec& record : ring) {
      if (!kept.empty()) {
        const Ext dx = static_cast<Ext>(record._2DCoord.X) - kept.back()._2DCoord.X;
        const Ext dy = static_cast<Ext>(record._2DCoord.Y) - kept.back()._2DCoord.Y;
        if (std::sqrt(dx * dx + dy * dy) < 1e-5L) continue;
      }
      kept.push_back(record);
    }
    ring = std::move(kept);
  }

  if (ring.size() >= 3) {
    TRingCutter cutter(ring, FTrianglepoints, FTriangles, RemoveInvalidTriangles);
    cutter.Run();
  }
  FNoTriangles = static_cast<int32_t>(FTriangles.size());
  return FNoTriangles > 0;
}

void TNavoPolygon::Draw(TNavoViewportInterface& Viewport) {
  if (Viewport.ViewportMode() != vmWireFrame) {
    if (!Build()) Rebuild();
    if (FNoTriangles == 0) Triangulate(nullptr, false);
    const uint8_t r = static_cast<uint8_t>(FColor & 0xFF);
    const uint8_t g = static_cast<uint8_t>((FColor >> 8) & 0xFF);
    const uint8_t b = static_cast<uint8_t>((FColor >> 16) & 0xFF);
    for (int32_t i = 0; i < FNoTriangles; ++i) {
      const TNavoPolygonTriangle& t = FTriangles[i];
      Viewport.ShadeTriangle(FTrianglepoints[t.ind1], FTrianglepoints[t.ind2], FTrianglepoints[t.ind3], r, g, b,
                             ZBufferOffset8(), FAlpha, false);
    }
  }
  TNavoPolyLine::Draw(Viewport);
}

}  // namespace navo

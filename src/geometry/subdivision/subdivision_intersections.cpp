// Plane sections of the subdivided mesh: every child face is cut by the plane, the
// pieces are chained through the mesh edges they share into splines, and the splines
// are joined end to end. Also the runs of crease edges of the mesh as point chains.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/curves/chaining.h"
#include "geometry/curves/spline.h"
#include "geometry/intersections.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

// Points closer than this to the plane count as lying in it.
constexpr long double kOnPlane = 1e-5L;
// Cut points closer than this are the same point.
constexpr float kSamePoint = 1e-4f;

// One point of the cut and the mesh edge it was found on. Edge is borrowed from the surface and
// stays null when EdgeExists finds no edge between the two points; the chaining uses it as a key
// before it compares positions.
struct IntersectionData {
  T3DCoordinate Point;
  bool Knuckle = false;
  TNavoSubdivisionEdge* Edge = nullptr;
};

// A straight piece of the cut. Its direction means nothing: the chaining matches either end and
// turns the piece round by swapping the arguments of the join.
struct TSegment {
  IntersectionData StartP;
  IntersectionData EndP;
};

// The wave as the surface's callbacks give it: active when both the displacement and
// the box widening are bound.
struct TWave {
  bool Active = false;
  T3DCoordinate Normal;
  const TNavoEntity* Entity = nullptr;

  // Without an active wave this is the zero vector, so the unbound callback is not called.
  T3DCoordinate Displacement(const T3DCoordinate& P) const {
    return Active ? Entity->OnWaveTransformation(P, Normal) : T3DCoordinate{};
  }
  void Widen(T3DCoordinate& Min, T3DCoordinate& Max) const {
    if (Active) Entity->OnWaveExtents(Normal, Min, Max);
  }
};

// The wave keeps the address of Entity, so the entity has to outlive it. The normal of the plane
// is passed on to both callbacks.
TWave WaveOf(const TNavoEntity& Entity, const T3DPlane& Plane) {
  TWave wave;
  wave.Entity = &Entity;
  wave.Active = static_cast<bool>(Entity.OnWaveTransformation) && static_cast<bool>(Entity.OnWaveExtents);
  if (wave.Active) wave.Normal = T3DCoordinate{Plane.a, Plane.b, Plane.c};
  return wave;
}

// A cheap test before any face is cut. With BothSides a miss on the real box is followed by a test
// of its mirror image.
bool BoxHit(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane, const TWave& Wave,
            bool BothSides) {
  T3DCoordinate min = Min, max = Max;
  Wave.Widen(min, max);
  if (PlaneIntersectsBox(min, max, Plane)) return true;
  if (!BothSides) return false;
  // Mirroring in Y swaps the two limits as well as their signs: Y from 1 to 3 becomes -3 to -1.
  // The box is built from Min and Max again, so the widening of the real side is not carried over.
  min = T3DCoordinate{Min.X, -Max.Y, Min.Z};
  max = T3DCoordinate{Max.X, -Min.Y, Max.Z};
  Wave.Widen(min, max);
  return PlaneIntersectsBox(min, max, Plane);
}

// Mesh edges lying in the plane that already gave a segment, in pointer order.
class TUsedEdges {
 public:
  bool Contains(const TNavoSubdivisionEdge* E) const { return std::binary_search(FEdges.begin(), FEdges.end(), E); }
  // Inserting at the lower bound keeps the order that binary_search in Contains relies on.
  void Add(TNavoSubdivisionEdge* E) { FEdges.insert(std::lower_bound(FEdges.begin(), FEdges.end(), E), E); }

 private:
  std::vector<TNavoSubdivisionEdge*> FEdges;
};

// The cut of one side (real or mirrored) of the child faces of the candidates.
class TFaceCutter {
 public:
  // Surface, plane, wave and segment list are held by reference and must outlive the cutter.
  // Segments are appended to the list, so two cutters can share one.
  TFaceCutter(const TNavoSubdivisionSurface& Surface, const T3DPlane& Plane, const TWave& Wave, bool Mirror,
              std::vector<TSegment>& Segments)
      : FSurface(Surface), FPlane(Plane), FWave(Wave), FMirror(Mirror), FSegments(Segments) {
    FEntries.reserve(10);
  }

  // Walks the sides of the face beginning with the closing one, from the last point to the first,
  // and collects the cut points in that order. Sides lying in the plane bypass the entries and go
  // to InPlaneEdge; the entries become segments at the end.
  void Cut(const TNavoSubdivisionFace& Face) {
    FEntries.clear();
    const int32_t n = Face.NumberOfpoints();
    if (n == 0) return;
    TNavosubdivisionPoint* pp = Face.GetPoint(n - 1);
    T3DCoordinate wp = Working(pp);
    long double sp = SignedDistance(wp, FPlane);
    for (int32_t i = 0; i < n; ++i) {
      TNavosubdivisionPoint* pc = Face.GetPoint(i);
      const T3DCoordinate wc = Working(pc);
      const long double sc = SignedDistance(wc, FPlane);
      // A true crossing needs both ends beyond the tolerance on opposite sides. The divisor below
      // is therefore larger than 2e-5 in size and cannot be zero. With sp = -1 and sc = 3, t is
      // 0.25, a quarter of the way from pp to pc.
      if ((sp < -kOnPlane && sc > kOnPlane) || (sp > kOnPlane && sc < -kOnPlane)) {
        const long double t = -sp / (sc - sp);
        T3DCoordinate x{static_cast<float>(wp.X + t * (static_cast<long double>(wc.X) - wp.X)),
                        static_cast<float>(wp.Y + t * (static_cast<long double>(wc.Y) - wp.Y)),
                        static_cast<float>(wp.Z + t * (static_cast<long double>(wc.Z) - wp.Z))};
        // The crossing was found among displaced points; the result is stored without the wave,
        // using the displacement at the crossing itself.
        x = MovedBack(x);
        TNavoSubdivisionEdge* edge = FSurface.EdgeExists(pp, pc);
        FEntries.push_back(IntersectionData{x, edge != nullptr && edge->Crease(), edge});
      } else if (std::fabs(sp) <= kOnPlane && std::fabs(sc) <= kOnPlane) {
        InPlaneEdge(pp, wp, pc, wc);
      } else if (std::fabs(sc) < kOnPlane) {
        FEntries.push_back(IntersectionData{MovedBack(wc), pc->VertexType() != svRegular, FSurface.EdgeExists(pp, pc)});
      }
      pp = pc;
      wp = wc;
      sp = sc;
    }
    Segments();
  }

 private:
  T3DCoordinate Position(const TNavosubdivisionPoint* P) const {
    return FMirror ? Mirrored(P->Coordinate()) : P->Coordinate();
  }
  T3DCoordinate Working(const TNavosubdivisionPoint* P) const {
    const T3DCoordinate p = Position(P);
    return FWave.Active ? VectorSum(p, FWave.Displacement(p)) : p;
  }
  T3DCoordinate MovedBack(const T3DCoordinate& X) const {
    return FWave.Active ? VectorDifference(X, FWave.Displacement(X)) : X;
  }

  // An edge lying in the plane gives a segment of its own when it bounds the surface
  // or a face beside it leaves the plane; each such edge once per side.
  void InPlaneEdge(TNavosubdivisionPoint* Pp, const T3DCoordinate& Wp, TNavosubdivisionPoint* Pc,
                   const T3DCoordinate& Wc) {
    // Faces sharing this edge each come here for it; FUsed lets the first one that yields a
    // segment win. A missing edge yields nothing.
    TNavoSubdivisionEdge* e = FSurface.EdgeExists(Pp, Pc);
    if (e == nullptr || FUsed.Contains(e)) return;
    bool leaves = e->NumberOfFaces() == 1;
    for (int32_t f = 0; !leaves && f < e->NumberOfFaces(); ++f) {
      const TNavoSubdivisionFace* face = e->GetFace(f);
      for (int32_t k = 0; k < face->NumberOfpoints(); ++k) {
        if (std::fabs(SignedDistance(Position(face->GetPoint(k)), FPlane)) > kOnPlane) {
          leaves = true;
          break;
        }
      }
    }
    if (!leaves) return;
    // Marked after the test, so FUsed holds just the edges that gave a segment.
    FUsed.Add(e);
    // Along a crease edge a corner point alone makes a knuckle; along any other edge every point
    // that is not regular does.
    auto knuckle = [e](const TNavosubdivisionPoint* P) {
      return e->Crease() ? P->VertexType() == svCorner : P->VertexType() != svRegular;
    };
    FSegments.push_back(TSegment{IntersectionData{MovedBack(Wp), knuckle(Pp), e},
                                 IntersectionData{MovedBack(Wc), knuckle(Pc), e}});
  }

  // Drops repeated entries and turns consecutive entries into segments.
  void Segments() {
    // A face touched at one corner, or along one side, leaves a single entry here and gives no
    // segment from it.
    if (FEntries.size() < 2) return;
    // Both edge and position must agree: entries at the same place on different edges are kept
    // apart.
    auto same = [](const IntersectionData& A, const IntersectionData& B) {
      return A.Edge == B.Edge && PointDistance(A.Point, B.Point) < kSamePoint;
    };
    // The entries run round the face, so the last and the first are neighbours too. At least two
    // exist here, so one is left after the pop.
    if (same(FEntries.back(), FEntries.front())) FEntries.pop_back();
    for (size_t i = 1; i < FEntries.size();) {
      if (same(FEntries[i], FEntries[i - 1])) {
        FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    // Two entries give one segment, three give two; the last is not linked back to the first.
    for (size_t k = 0; k + 1 < FEntries.size(); ++k) FSegments.push_back(TSegment{FEntries[k], FEntries[k + 1]});
  }

  const TNavoSubdivisionSurface& FSurface;
  const T3DPlane& FPlane;
  const TWave& FWave;
  bool FMirror;
  std::vector<TSegment>& FSegments;
  std::vector<IntersectionData> FEntries;
  TUsedEdges FUsed;
};

// True when Along is listed at either end point of ChainEdge. This lets a piece lying on a mesh
// edge follow a chain that stopped on a different edge.
bool EdgeMeetsEndsOf(const TNavoSubdivisionEdge* Along, const TNavoSubdivisionEdge* ChainEdge) {
  if (ChainEdge == nullptr) return false;
  for (const TNavosubdivisionPoint* p : {ChainEdge->StartPoint(), ChainEdge->EndPoint()}) {
    if (p != nullptr && RefIndexOf(p->Edges(), Along) >= 0) return true;
  }
  return false;
}

// Chains the segments into splines, taking the last remaining segment as each seed.
void ChainSegments(std::vector<TSegment>& Segments, TFasterList& Splines) {
  // Each pass turns one seed into one spline and grows it at both ends until a full scan joins
  // nothing more. Segments is empty afterwards.
  while (!Segments.empty()) {
    const TSegment seed = Segments.back();
    Segments.pop_back();
    auto owned = std::make_unique<TNavoSpline>();
    TNavoSpline* spline = owned.get();
    // Each join uses up one segment and adds one point, so the two seed points plus one for each
    // remaining segment is the most this spline can hold.
    spline->SetCapacity(static_cast<int32_t>(Segments.size()) + 2);
    // The list receives a plain pointer, and whoever holds the list must free the spline; the
    // local pointer is kept to go on filling it.
    Splines.Add(owned.release());
    spline->Add(seed.StartP.Point);
    spline->SetKnuckle(0, seed.StartP.Knuckle);
    spline->Add(seed.EndP.Point);
    spline->SetKnuckle(1, seed.EndP.Knuckle);
    IntersectionData start = seed.StartP;
    IntersectionData end = seed.EndP;

    auto close = [](const IntersectionData& A, const IntersectionData& B) {
      return PointDistance(A.Point, B.Point) < kSamePoint;
    };
    // The matched point is already the last one of the spline, so just the other end is added. The
    // shared point is a knuckle if either piece says so.
    auto appendAtEnd = [&](const IntersectionData& Matched, const IntersectionData& Other) {
      const int32_t last = spline->NumberOfPoints() - 1;
      spline->SetKnuckle(last, spline->Knuckle(last) || Matched.Knuckle);
      spline->Add(Other.Point);
      spline->SetKnuckle(last + 1, Other.Knuckle);
      end = Other;
    };
    auto insertAtStart = [&](const IntersectionData& Matched, const IntersectionData& Other) {
      // Merged before the insertion, while the shared point still has index 0.
      spline->SetKnuckle(0, spline->Knuckle(0) || Matched.Knuckle);
      spline->InsertPoint(0, Other.Point);
      spline->SetKnuckle(0, Other.Knuckle);
      start = Other;
    };
    // The four joins in their order; ByEdge asks for the matching edge first.
    auto tryJoin = [&](const TSegment& s, bool ByEdge) {
      // With ByEdge the first matching edge decides alone: if its points are not close, the
      // segment is turned down without trying the later joins.
      if (!ByEdge || s.StartP.Edge == end.Edge) {
        if (close(s.StartP, end)) {
          appendAtEnd(s.StartP, s.EndP);
          return true;
        }
        if (ByEdge) return false;
      }
      if (!ByEdge || s.EndP.Edge == end.Edge) {
        if (close(s.EndP, end)) {
          appendAtEnd(s.EndP, s.StartP);
          return true;
        }
        if (ByEdge) return false;
      }
      if (!ByEdge || s.StartP.Edge == start.Edge) {
        if (close(s.StartP, start)) {
          insertAtStart(s.StartP, s.EndP);
          return true;
        }
        if (ByEdge) return false;
      }
      if (!ByEdge || s.EndP.Edge == start.Edge) {
        if (close(s.EndP, start)) {
          insertAtStart(s.EndP, s.StartP);
          return true;
        }
      }
      return false;
    };
    // Two null edges also compare equal, in which case the distance test in tryJoin decides.
    auto edgeMatches = [&](const TSegment& s) {
      return s.StartP.Edge == end.Edge || s.EndP.Edge == end.Edge || s.StartP.Edge == start.Edge ||
             s.EndP.Edge == start.Edge;
    };

    bool joined = true;
    while (joined) {
      joined = false;
      for (size_t i = 0; i < Segments.size(); ++i) {
        const TSegment s = Segments[i];
        bool hit;
        if (edgeMatches(s)) {
          hit = tryJoin(s, true);
        } else {
          // Pieces from InPlaneEdge carry the same edge at both ends, which need not be the edge
          // the chain ended on. They may join when that edge touches an end of the chain's edge,
          // and then by position alone.
          hit = s.StartP.Edge == s.EndP.Edge && s.StartP.Edge != nullptr &&
                (EdgeMeetsEndsOf(s.StartP.Edge, start.Edge) || EdgeMeetsEndsOf(s.StartP.Edge, end.Edge)) &&
                tryJoin(s, false);
        }
        if (hit) {
          // The scan restarts from the beginning, because the new end may fit a segment that was
          // passed over earlier.
          Segments.erase(Segments.begin() + static_cast<std::ptrdiff_t>(i));
          joined = true;
          break;
        }
      }
    }
  }
}

}  // namespace

// The flag chooses which layer setting is asked; the two are not combined.
bool TNavoSubdivisionSurface::IntersectPlane(const T3DPlane& Plane, bool HydrostaticsLayersOnly,
                                             bool CalculateBothSides, TFasterList& List) {
  TFasterList layers;
  for (const auto& layer : FLayers) {
    if (HydrostaticsLayersOnly ? layer->UseInHydrostatics() : layer->UseForIntersections()) layers.Add(layer.get());
  }
  return IntersectPlane(Plane, CalculateBothSides, layers, List);
}

// Rejects by the box of the surface first and then by that of each control face, so only likely
// faces are cut. When the result is false, nothing was added to List.
bool TNavoSubdivisionSurface::IntersectPlane(const T3DPlane& Plane, bool CalculateBothSides,
                                             const TFasterList& Layers, TFasterList& List) {
  if (!FBuild) Rebuild();
  const TWave wave = WaveOf(*this, Plane);
  if (!BoxHit(FMin, FMax, Plane, wave, CalculateBothSides)) return false;
  TFasterList candidates;
  for (int32_t i = 0; i < Layers.Count(); ++i) {
    const auto* layer = Layers.ItemAs<TNavoSubdivisionLayer>(i);
    for (TNavoSubdivisionControlFace* face : layer->Faces()) {
      if (BoxHit(face->Min(), face->Max(), Plane, wave, CalculateBothSides)) candidates.Add(face);
    }
  }
  return CalculateIntersections(Plane, CalculateBothSides, candidates, List);
}

bool TNavoSubdivisionSurface::CalculateIntersections(const T3DPlane& Plane, bool CalculateBothSides,
                                                     const TFasterList& Faces, TFasterList& Destination) {
  // The plane Y = 0 is cut a hair off the centre plane, where the hull's own faces
  // lie, and the cut is put back on it afterwards.
  T3DPlane plane = Plane;
  // The shift of 1e-4 is ten times kOnPlane, so points at Y = 0 no longer count as lying in the
  // plane. Its sign follows b: for b = 1 and b = -1 the plane moves to the same side.
  const bool centrePlane = std::fabs(std::fabs(Plane.b) - 1.0f) < 1e-5f && std::fabs(Plane.d) < 1e-4f;
  if (centrePlane) plane.d = Plane.b > 0.0f ? -1e-4f : 1e-4f;
  const TWave wave = WaveOf(*this, plane);

  std::vector<TSegment> segments;
  segments.reserve(50);
  // One cutter for each side, as each keeps its own used edges: an edge lying in the plane can
  // then give a segment on both sides.
  TFaceCutter real(*this, plane, wave, false, segments);
  TFaceCutter mirror(*this, plane, wave, true, segments);
  for (int32_t i = 0; i < Faces.Count(); ++i) {
    const auto* face = Faces.ItemAs<TNavoSubdivisionControlFace>(i);
    for (const auto& child : face->Children()) real.Cut(*child);
    // Faces without a layer, or on one that is not symmetric, are cut on the real side alone.
    if (CalculateBothSides && face->Layer() != nullptr && face->Layer()->Symmetric()) {
      for (const auto& child : face->Children()) mirror.Cut(*child);
    }
  }
  if (centrePlane) {
    // Done before the chaining, so that points are compared where they will finally lie.
    for (TSegment& s : segments) s.StartP.Point.Y = s.EndP.Point.Y = 0.0f;
  }

  // Only what this call makes is joined and pruned: curves the caller already had are
  // none of its business.
  TFasterList made;
  ChainSegments(segments, made);
  if (made.Count() > 1) {
    JoinSplines(false, made, 0.01f);
    // Runs backwards so that a deletion does not move the entries still to be visited. A spline
    // goes when the diagonal of its box is below about 0.032, the root of 0.001; a single spline
    // is never tested, whatever its size.
    for (int32_t i = made.Count() - 1; i >= 0; --i) {
      auto* spline = made.ItemAs<TNavoSpline>(i);
      if (spline->NumberOfPoints() > 1 && SquaredDistance(spline->Min(), spline->Max()) < 0.001f) {
        std::unique_ptr<TNavoSpline> released(spline);
        made.Delete(i);
      }
    }
  }
  // The caller's list takes over the splines. The result tells whether this call made any, not
  // whether the list holds some.
  for (int32_t i = 0; i < made.Count(); ++i) Destination.Add(made.GetItem(i));
  return made.Count() > 0;
}

// Takes crease edges from a pool and follows each one back and forth through its neighbours until
// the run ends or closes; SortEdges then turns the run into points.
void TNavoSubdivisionSurface::ExtractAllEdgeLoops(TFasterList& Destination) {
  MakePendingElements();
  // The pool in the order of FEdges, so the runs come out the same on every run.
  std::vector<TNavoSubdivisionEdge*> pool;
  for (const auto& e : FEdges) {
    if (e->Crease()) pool.push_back(e.get());
  }
  std::unordered_map<const TNavoSubdivisionEdge*, size_t> position;
  for (size_t i = 0; i < pool.size(); ++i) position[pool[i]] = i;
  std::vector<bool> inPool(pool.size(), true);
  size_t remaining = pool.size();
  // Everything from last upwards has been taken, so the search for the next seed never goes back
  // up. While remaining is above zero an edge is left below it, which keeps the index from running
  // under zero.
  size_t last = pool.size();
  // False for null, for an edge that is no crease and for one already taken. The last case is what
  // stops the walk on a closed loop.
  auto take = [&](TNavoSubdivisionEdge* e) {
    if (e == nullptr) return false;
    const auto it = position.find(e);
    if (it == position.end() || !inPool[it->second]) return false;
    inPool[it->second] = false;
    --remaining;
    return true;
  };
  while (remaining > 0) {
    while (!inPool[last - 1]) --last;
    TNavoSubdivisionEdge* first = pool[last - 1];
    take(first);
    TFasterList run;
    run.Add(first);
    for (TNavoSubdivisionEdge* prev = first->PreviousEdge(); take(prev); prev = prev->PreviousEdge()) {
      run.Insert(0, prev);
    }
    // Earlier edges were all inserted in front, so the tail is still the seed. On a closed loop
    // the backward walk has already taken everything and the forward walk adds nothing.
    auto* tail = run.ItemAs<TNavoSubdivisionEdge>(run.Count() - 1);
    for (TNavoSubdivisionEdge* next = tail->NextEdge(); take(next); next = next->NextEdge()) run.Add(next);
    std::unique_ptr<TFasterList> points;
    SortEdges(run, points);
    // A run for which SortEdges leaves no points is dropped; otherwise the list of points passes
    // to Destination.
    if (points != nullptr) Destination.Add(points.release());
  }
}

}  // namespace navo

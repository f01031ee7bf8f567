#include "geometry/subdivision/subdivision_face.h"

#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/polygon_tests.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

T3DCoordinate MeanOf(const TSubdivisionRefs<TNavosubdivisionPoint>& Points) {
  return CornerMean(Points.size(), [&Points](size_t k) { return Points[k]->Coordinate(); });
}

// One child edge made by the refinement: the pair of new points, its crease flag,
// curve and control flag taken from the parent edge.
// Slot: where the edge is remembered once made or found (the spoke between the face
// point and an edge point), so that the child that shares it finds it without a
// search. A half of a parent edge is searched for among the few edges of the parent's
// edge point: the edge keeps no room for its halves.
struct TChildEdge {
  TNavosubdivisionPoint* A;
  TNavosubdivisionPoint* B;
  bool Crease;
  bool Control;
  TNavoSubdivisionControlCurve* Curve;
  TNavoSubdivisionEdge** Slot;
  bool Search = false;  // the slot alone may miss an edge made elsewhere in this step
};

// The half of Parent from the new points A and B.
TChildEdge FromParent(TNavosubdivisionPoint* A, TNavosubdivisionPoint* B, TNavoSubdivisionEdge* Parent,
                      bool ControlFace) {
  if (Parent == nullptr) return TChildEdge{A, B, false, ControlFace, nullptr, nullptr};
  return TChildEdge{A, B, Parent->Crease(), Parent->ControlEdge() || ControlFace, Parent->Curve(), nullptr};
}

TChildEdge Interior(TNavosubdivisionPoint* A, TNavosubdivisionPoint* B, TNavoSubdivisionEdge** Slot, bool Search) {
  return TChildEdge{A, B, false, false, nullptr, Slot, Search};
}

// True when Item is among the first Count entries of List.
template <class T>
bool Repeats(T* const* List, int32_t Count, const T* Item) {
  for (int32_t j = 0; j < Count; ++j) {
    if (List[j] == Item) return true;
  }
  return false;
}

// A corner whose new point is missing (a net whose consecutive corners are not joined
// by an edge) is reported to the surface's notices, and the child is left out rather
// than made with a hole.
bool AllPresent(TNavoSubdivisionSurface* Owner, TNavosubdivisionPoint* const* Corners, int32_t Count) {
  for (int32_t k = 0; k < Count; ++k) {
    if (Corners[k] == nullptr) {
      if (Owner != nullptr) Owner->Notices().Add(GetUserString(1110));
      return false;
    }
  }
  return true;
}

}  // namespace

TNavoSubdivisionFace::TNavoSubdivisionFace(TNavoSubdivisionSurface* Owner) : TNavoSubdivisionBase(Owner) {}

void TNavoSubdivisionFace::Clear() {
  FPoints.clear();
  FSides.clear();
}

void TNavoSubdivisionFace::AddPoint(TNavosubdivisionPoint* P) {
  FSides.clear();
  FPoints.push_back(P);
  P->AddFace(this);
}

void TNavoSubdivisionFace::FlipNormal() {
  FSides.clear();
  const size_t n = FPoints.size();
  for (size_t i = 0; i < n / 2; ++i) std::swap(FPoints[i], FPoints[n - 1 - i]);
}

float TNavoSubdivisionFace::Area() const {
  const size_t n = FPoints.size();
  if (n < 3) return 0.0f;
  long double area = 0.0L;
  for (size_t k = 2; k < n; ++k) {
    area += TriangleArea(FPoints[0]->Coordinate(), FPoints[k - 1]->Coordinate(), FPoints[k]->Coordinate());
  }
  return static_cast<float>(area);
}

T3DCoordinate TNavoSubdivisionFace::FaceCenter() const {
  if (FPoints.size() < 2) return T3DCoordinate{};
  return MeanOf(FPoints);
}

T3DCoordinate TNavoSubdivisionFace::FaceNormal() const {
  const size_t n = FPoints.size();
  if (n == 0) return T3DCoordinate{};
  const T3DCoordinate c = MeanOf(FPoints);
  double x = 0.0, y = 0.0, z = 0.0;
  const TNavosubdivisionPoint* previous = FPoints[n - 1];
  for (const TNavosubdivisionPoint* current : FPoints) {
    const T3DCoordinate t = TriangleNormal(c, previous->Coordinate(), current->Coordinate());
    x += t.X;
    y += t.Y;
    z += t.Z;
    previous = current;
  }
  return T3DCoordinate{static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n)};
}

// In the quad/triangle mode a triangle gets no face point: it splits into four triangles
// at its edge midpoints, so triangles stay triangles under Loop's rules and make no new
// irregular point inside; every other face splits into quadrilaterals around its
// centroid.
std::unique_ptr<TNavosubdivisionPoint> TNavoSubdivisionFace::CalculateFacePoint() const {
  if (FOwner->SubdivisionMode() == fmQuadTriangle && FPoints.size() <= 3) return nullptr;
  auto result = std::make_unique<TNavosubdivisionPoint>(FOwner);
  result->SetCoordinate(MeanOf(FPoints));
  result->ReserveEdges(FPoints.size());
  result->ReserveFaces(FPoints.size());
  return result;
}

void TNavoSubdivisionFace::Refine(bool ControlFace, std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& InteriorEdges,
                                  std::vector<TNavoSubdivisionEdge*>& ControlEdges,
                                  std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& SurfaceEdges,
                                  std::vector<std::unique_ptr<TNavoSubdivisionFace>>& Dest) {
  const int32_t n = static_cast<int32_t>(FPoints.size());
  if (n == 0) return;
  TNavoSubdivisionSurface* owner = FOwner;

  // Makes or finds the child edges of one child face; a missing new point is reported
  // and ends the edges of that child.
  auto makeEdges = [&](TNavoSubdivisionFace* child, const TChildEdge* edges, int32_t count,
                       TNavoSubdivisionEdge** made) {
    for (int32_t k = 0; k < count; ++k) {
      const TChildEdge& e = edges[k];
      TNavoSubdivisionEdge* edge = e.Slot != nullptr ? *e.Slot : nullptr;
      if (edge == nullptr && (e.Slot == nullptr || e.Search)) edge = EdgeBetween(e.A, e.B);
      if (edge != nullptr) {
        if (edge->ControlEdge()) ControlEdges.push_back(edge);
      } else {
        auto made = std::make_unique<TNavoSubdivisionEdge>(owner);
        edge = made.get();
        edge->SetStartPoint(e.A);
        edge->SetEndPoint(e.B);
        edge->ReserveFaces(2);
        e.A->AppendEdge(edge);
        e.B->AppendEdge(edge);
        edge->SetControlEdge(e.Control);
        edge->SetCreaseDirect(e.Crease);
        if (e.Control) {
          ControlEdges.push_back(edge);
          SurfaceEdges.push_back(std::move(made));
        } else {
          InteriorEdges.push_back(std::move(made));
        }
      }
      if (e.Slot != nullptr) *e.Slot = edge;
      if (edge->ControlEdge()) edge->SetCurve(e.Curve);
      // The child is new: only this child itself can have listed it with the edge.
      if (!Repeats(made, k, edge)) edge->AppendFace(child);
      made[k] = edge;
    }
  };
  auto setCorners = [](TNavoSubdivisionFace* child, TNavosubdivisionPoint* const* corners, int32_t count) {
    child->FPoints.reserve(count);
    for (int32_t k = 0; k < count; ++k) {
      child->FPoints.push_back(corners[k]);
      if (!Repeats(corners, k, corners[k])) corners[k]->AppendFace(child);
    }
  };

  // Side k joins corner k and corner k + 1; spoke k (or, for triangles, the inner edge
  // of corner k) is shared by two children.
  TSmallRefs<TNavoSubdivisionEdge, 8> sides, spokes;
  for (int32_t k = 0; k < n; ++k) {
    sides.push_back(static_cast<int32_t>(FSides.size()) == n ? FSides[k]
                                                             : EdgeBetween(FPoints[k], FPoints[(k + 1) % n]));
    spokes.push_back(nullptr);
  }
  // A face that runs along one edge twice shares a spoke between two of its slots.
  bool repeatedSide = false;
  for (int32_t a = 0; a < n && !repeatedSide; ++a) {
    for (int32_t b = a + 1; b < n; ++b) {
      if (sides[a] == sides[b]) {
        repeatedSide = true;
        break;
      }
    }
  }
  auto pointOf = [](const TNavoSubdivisionEdge* e) { return e ? e->NewPoint() : nullptr; };

  const bool triangles = n == 3 && owner->SubdivisionMode() == fmQuadTriangle;
  if (!triangles) {
    TNavosubdivisionPoint* f = FNewPoint;
    for (int32_t i = 0; i < n; ++i) {
      TNavoSubdivisionEdge* ePrev = sides[(i + n - 1) % n];
      TNavoSubdivisionEdge* eNext = sides[i];
      TNavosubdivisionPoint* v = FPoints[i]->NewPoint();
      TNavosubdivisionPoint* mNext = pointOf(eNext);
      TNavosubdivisionPoint* mPrev = pointOf(ePrev);
      TNavosubdivisionPoint* cyclic[4] = {v, mNext, f, mPrev};
      TNavosubdivisionPoint* corners[4];
      const int32_t shift = i % 4;
      for (int32_t k = 0; k < 4; ++k) corners[k] = cyclic[(k - shift + 4) % 4];
      if (!AllPresent(owner, corners, 4)) continue;
      Dest.push_back(std::make_unique<TNavoSubdivisionFace>(owner));
      TNavoSubdivisionFace* child = Dest.back().get();
      const TChildEdge edges[4] = {FromParent(mPrev, v, ePrev, ControlFace),
                                   FromParent(v, mNext, eNext, ControlFace),
                                   Interior(mNext, f, &spokes[i], repeatedSide),
                                   Interior(mPrev, f, &spokes[(i + n - 1) % n], repeatedSide)};
      TNavoSubdivisionEdge* made[4];
      makeEdges(child, edges, 4, made);
      setCorners(child, corners, 4);
      // Around the child from V: V–M(E_next), M(E_next)–F, F–M(E_prev), M(E_prev)–V.
      TNavoSubdivisionEdge* const cyclicSides[4] = {made[1], made[2], made[3], made[0]};
      for (int32_t k = 0; k < 4; ++k) child->FSides.push_back(cyclicSides[(k - shift + 4) % 4]);
    }
    return;
  }

  for (int32_t i = 0; i < 3; ++i) {
    TNavoSubdivisionEdge* ePrev = sides[(i + 2) % 3];
    TNavoSubdivisionEdge* eNext = sides[i];
    TNavosubdivisionPoint* v = FPoints[i]->NewPoint();
    TNavosubdivisionPoint* mNext = pointOf(eNext);
    TNavosubdivisionPoint* mPrev = pointOf(ePrev);
    TNavosubdivisionPoint* corners[3] = {mPrev, v, mNext};
    if (!AllPresent(owner, corners, 3)) continue;
    Dest.push_back(std::make_unique<TNavoSubdivisionFace>(owner));
    TNavoSubdivisionFace* child = Dest.back().get();
    const TChildEdge edges[3] = {FromParent(mPrev, v, ePrev, ControlFace),
                                 FromParent(v, mNext, eNext, ControlFace),
                                 Interior(mNext, mPrev, &spokes[i], true)};
    TNavoSubdivisionEdge* made[3];
    makeEdges(child, edges, 3, made);
    setCorners(child, corners, 3);
    for (TNavoSubdivisionEdge* e : made) child->FSides.push_back(e);
  }
  // E_i joins corner i and corner i − 1.
  TNavosubdivisionPoint* m[3] = {pointOf(sides[2]), pointOf(sides[0]), pointOf(sides[1])};
  if (!AllPresent(owner, m, 3)) return;
  Dest.push_back(std::make_unique<TNavoSubdivisionFace>(owner));
  TNavoSubdivisionFace* centre = Dest.back().get();
  // The centre's sides are the inner edges of the corner children 0, 1 and 2.
  const TChildEdge edges[3] = {Interior(m[0], m[1], &spokes[0], true), Interior(m[1], m[2], &spokes[1], true),
                               Interior(m[2], m[0], &spokes[2], true)};
  TNavoSubdivisionEdge* made[3];
  makeEdges(centre, edges, 3, made);
  setCorners(centre, m, 3);
  for (TNavoSubdivisionEdge* e : made) centre->FSides.push_back(e);
}

}  // namespace navo

#include "geometry/subdivision/subdivision_control_face.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/subdivision/element_pool.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

TNavoSubdivisionControlFace::TNavoSubdivisionControlFace(TNavoSubdivisionSurface* Owner)
    : TNavoSubdivisionFace(Owner) {}

TNavoSubdivisionControlFace::~TNavoSubdivisionControlFace() { ClearChildren(); }

void TNavoSubdivisionControlFace::Clear() {
  ClearChildren();
  FPoints.clear();
  FLayer = nullptr;
}

void TNavoSubdivisionControlFace::ClearChildren() {
  ReleaseMeshElements(FChildren);
  ReleaseMeshElements(FEdges);
  FInteriorPoints.clear();
  FInteriorPointsOf = kNotCollected;
  ReleaseRetired();
}

void TNavoSubdivisionControlFace::ReleaseRetired() {
  ReleaseMeshElements(FRetiredChildren);
  ReleaseMeshElements(FRetiredEdges);
}

void TNavoSubdivisionControlFace::SetLayer(TNavoSubdivisionLayer* Value) {
  if (Value == FLayer) return;
  if (FLayer != nullptr) FLayer->DeleteControlFace(this);
  FLayer = nullptr;
  if (Value != nullptr) Value->AddControlFace(this);
}

TNavoSubdivisionFace* TNavoSubdivisionControlFace::GetChild(int32_t Index) const {
  return Index >= 0 && Index < ChildCount() ? FChildren[Index].get() : nullptr;
}

TNavoSubdivisionEdge* TNavoSubdivisionControlFace::GetEdge(int32_t Index) const {
  return Index >= 0 && Index < EdgeCount() ? FEdges[Index].get() : nullptr;
}

bool TNavoSubdivisionControlFace::Selected() const {
  return FOwner != nullptr && FOwner->IsSelected(TNavoSubdivisionSurface::kSelFaces, this);
}

void TNavoSubdivisionControlFace::SetSelected(bool Value) {
  if (FOwner != nullptr) FOwner->SelectItem(TNavoSubdivisionSurface::kSelFaces, this, Value);
}

TColor TNavoSubdivisionControlFace::Color() const {
  if (Selected()) return FOwner->Selectedcolor;
  return FLayer != nullptr ? FLayer->Color() : FOwner->LayerColor;
}

bool TNavoSubdivisionControlFace::Visible() const { return (FLayer != nullptr && FLayer->Visible()) || Selected(); }

void TNavoSubdivisionControlFace::CalcExtents() {
  MakePendingElements();
  FMin = FPoints.empty() ? T3DCoordinate{} : FPoints[0]->Coordinate();
  FMax = FMin;
  if (FChildren.empty()) {
    FInteriorPoints.clear();
    for (const TNavosubdivisionPoint* p : FPoints) GrowExtents(p->Coordinate(), FMin, FMax);
    return;
  }
  if (FInteriorPointsOf != FChildren.size()) CollectInteriorPoints();
  // The first child's first corner is the first interior point.
  FMin = FMax = FChildren[0]->GetPoint(0) ? FChildren[0]->GetPoint(0)->Coordinate() : T3DCoordinate{};
  // The points lie all over the level's memory: ask for them a little ahead.
  constexpr size_t kAhead = 16;
  const size_t n = FInteriorPoints.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) FInteriorPoints[i + kAhead]->PrefetchCoordinate();
    GrowExtents(FInteriorPoints[i]->Coordinate(), FMin, FMax);
  }
}

void TNavoSubdivisionControlFace::CollectInteriorPoints() {
  MakePendingElements();
  // Each point once, in the order the children meet them (the same on every run). One
  // stamp count for every surface, since points move between surfaces with their faces;
  // GUI thread only, as the whole surface is (see element_pool.h).
  static uint32_t stamp = 0;
  ++stamp;
  FInteriorPoints.clear();
  // A quadrilateral's grid of children has a point more per row and column than
  // children; its border sides are listed among the control edges.
  FInteriorPoints.reserve(FChildren.size() + FControlEdges.size() + 1);
  for (const auto& child : FChildren) {
    for (TNavosubdivisionPoint* p : child->Points()) {
      if (p->Mark(stamp)) FInteriorPoints.push_back(p);
    }
  }
  FInteriorPointsOf = FChildren.size();
}

void TNavoSubdivisionControlFace::Subdivide(std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& SurfaceEdges) {
  FControlEdges.clear();
  if (FChildren.empty()) {
    FChildren.reserve(FPoints.size());
    FEdges.reserve(FPoints.size());
    Refine(true, FEdges, FControlEdges, SurfaceEdges, FChildren);
  } else {
    // The old children and edges are released only after every control face has been
    // refined: the points on the border lines still list them for the neighbours. The
    // lists change places, so that each keeps its room from one rebuild to the next.
    FRetiredChildren.swap(FChildren);
    FRetiredEdges.swap(FEdges);
    FChildren.clear();
    FEdges.clear();
    FChildren.reserve(4 * FRetiredChildren.size());
    FEdges.reserve(2 * FRetiredChildren.size() + FRetiredEdges.size() * 2);
    for (const auto& child : FRetiredChildren) child->Refine(false, FEdges, FControlEdges, SurfaceEdges, FChildren);
  }
  FInteriorPoints.clear();
  FInteriorPointsOf = kNotCollected;
}

int32_t TNavoSubdivisionControlFace::DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P,
                                                     TNavoViewportInterface& Viewport) {
  MakePendingElements();
  P = T3DCoordinate{};
  if (!FOwner->ShowInteriorEdges) return kNotNearCursor;
  int32_t result = kNotNearCursor;
  bool first = true;
  const bool mirror = FLayer != nullptr && FLayer->Symmetric() && FOwner->DrawMirror;
  for (const auto& edge : FEdges) {
    T3DCoordinate q;
    int32_t d = edge->DistanceToCursor(X, Y, q, Viewport);
    if (first || d < result) {
      result = d;
      P = q;
      first = false;
    }
    if (mirror) {
      TNavosubdivisionPoint a(nullptr), b(nullptr);
      T3DCoordinate pa = edge->StartPoint()->Coordinate(), pb = edge->EndPoint()->Coordinate();
      pa.Y = -pa.Y;
      pb.Y = -pb.Y;
      a.SetCoordinate(pa);
      b.SetCoordinate(pb);
      TNavoSubdivisionEdge mirrored(FOwner);
      mirrored.SetStartPoint(&a);
      mirrored.SetEndPoint(&b);
      d = mirrored.DistanceToCursor(X, Y, q, Viewport);
      if (d < result) {
        result = d;
        P = q;
      }
    }
  }
  return result;
}

bool TNavoSubdivisionControlFace::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect,
                                                        bool AllowPartial) {
  MakePendingElements();
  for (const auto& edge : FEdges) {
    if (edge->InsideSelectionWindow(Viewport, Rect, AllowPartial)) return true;
  }
  for (TNavoSubdivisionEdge* edge : FControlEdges) {
    if (edge->InsideSelectionWindow(Viewport, Rect, AllowPartial)) return true;
  }
  return false;
}

TNavoSubdivisionControlEdge* TNavoSubdivisionControlFace::InsertEdge(TNavoSubdivisionControlPoint* P1,
                                                                    TNavoSubdivisionControlPoint* P2) {
  const int32_t i1 = IndexOfPoint(P1);
  const int32_t i2 = IndexOfPoint(P2);
  auto existing = [&] { return static_cast<TNavoSubdivisionControlEdge*>(EdgeBetween(P1, P2)); };
  if (i1 < 0 || i2 < 0) {
    TNavoSubdivisionControlEdge* edge = existing();
    if (edge != nullptr) edge->SetCrease(false);
    return edge;
  }
  if (existing() != nullptr) return nullptr;
  try {
    const int32_t n = NumberOfpoints();
    auto run = [&](int32_t from, int32_t to) {
      std::vector<TNavoSubdivisionControlPoint*> list;
      for (int32_t k = from;; k = (k + 1) % n) {
        list.push_back(static_cast<TNavoSubdivisionControlPoint*>(FPoints[k]));
        if (k == to) break;
      }
      return list;
    };
    const auto first = run(i1, i2);
    const auto second = run(i2, i1);
    TNavoSubdivisionSurface* owner = FOwner;
    TNavoSubdivisionLayer* layer = FLayer;
    if (first.size() >= 3) owner->AddControlFace(first, false, layer);
    if (second.size() >= 3) owner->AddControlFace(second, false, layer);
    Delete();
    TNavoSubdivisionControlEdge* edge = static_cast<TNavoSubdivisionControlEdge*>(EdgeBetween(P1, P2));
    if (edge != nullptr) edge->SetCrease(false);
    return edge;
  } catch (const std::exception&) {
    return existing();
  }
}

void TNavoSubdivisionControlFace::Delete() {
  TNavoSubdivisionSurface* owner = FOwner;
  SetSelected(false);
  SetLayer(nullptr);
  std::unique_ptr<TNavoSubdivisionControlFace> self = owner->ExtractControlFace(this);
  if (self != nullptr) {
    // The corners forget the face first; then each edge between consecutive corners
    // loses it and goes when it has no face left. The edges are gathered before any is
    // deleted, since deleting one can delete its end points.
    const int32_t n = NumberOfpoints();
    std::vector<TNavoSubdivisionControlEdge*> edges;
    for (int32_t k = 0; k < n; ++k) {
      TNavosubdivisionPoint* a = FPoints[(k + n - 1) % n];
      TNavosubdivisionPoint* b = FPoints[k];
      auto* edge = static_cast<TNavoSubdivisionControlEdge*>(EdgeBetween(a, b));
      if (edge != nullptr && std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
    }
    for (TNavosubdivisionPoint* p : FPoints) p->DeleteFace(this);
    for (TNavoSubdivisionControlEdge* edge : edges) {
      edge->DeleteFace(this);
      if (edge->NumberOfFaces() == 0) edge->Delete();
    }
  }
  owner->SetBuild(false);
  Clear();
  // self (when the surface listed the face) releases it here.
}

void TNavoSubdivisionControlFace::Trace() {
  if (FLayer == nullptr) return;
  const bool state = Selected();
  std::vector<TNavoSubdivisionControlFace*> candidates;
  for (TNavoSubdivisionControlFace* f : FLayer->Faces()) {
    if (f != this && f->Selected() != state) candidates.push_back(f);
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<TNavoSubdivisionControlFace*> stack{this};
  while (!stack.empty()) {
    TNavoSubdivisionControlFace* face = stack.back();
    stack.pop_back();
    const int32_t n = face->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) {
      TNavoSubdivisionEdge* edge = EdgeBetween(face->FPoints[k], face->FPoints[(k + 1) % n]);
      if (edge == nullptr || edge->Crease()) continue;
      for (TNavoSubdivisionFace* other : edge->Faces()) {
        auto it = std::lower_bound(candidates.begin(), candidates.end(), other);
        if (it == candidates.end() || *it != other) continue;
        auto* next = *it;
        candidates.erase(it);
        next->SetSelected(state);
        stack.push_back(next);
      }
    }
  }
}

}  // namespace navo

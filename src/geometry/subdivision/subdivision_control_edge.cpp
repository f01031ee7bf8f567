/*
 * Edits the control net one edge at a time while keeping points, faces, curves and the owner's
 * lists consistent. Splitting reuses the edge for the first half and makes a new one for the
 * second, merging builds one face from two, and deleting takes along the adjoining faces and an
 * end point left without edges. Merging and deleting cut the curve that runs over the edge before
 * the edge is detached, and a local holder keeps the edge alive until the method ends. Colour and
 * visibility follow the owner's selection and display settings.
 */
#include "geometry/subdivision/subdivision_control_edge.h"

#include <cmath>
#include <string>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"
#include "platform/colors.h"

namespace navo {

TNavoSubdivisionControlEdge::TNavoSubdivisionControlEdge(TNavoSubdivisionSurface* Owner)
    : TNavoSubdivisionEdge(Owner) {}

int32_t TNavoSubdivisionControlEdge::FGetEdgeIndex() const { return FOwner ? FOwner->IndexOfControlEdge(this) : -1; }

// Counts only faces whose layer is used in hydrostatics, with one entry for each face, so two
// faces of one layer give two entries. Faces of other layers are ignored, even when they adjoin
// the edge.
bool TNavoSubdivisionControlEdge::FGetIsBoundaryEdge() const {
  std::vector<const TNavoSubdivisionLayer*> layers;
  for (const TNavoSubdivisionFace* f : FFaces) {
    const TNavoSubdivisionLayer* l = static_cast<const TNavoSubdivisionControlFace*>(f)->Layer();
    if (l != nullptr && l->UseInHydrostatics()) layers.push_back(l);
  }
  if (layers.empty()) return false;
  if (layers.size() == 1) {
    // With both ends within 1e-4 of Y = 0, the edge of a symmetric layer meets its own mirror
    // image and so counts as closed.
    const bool onCentre =
        std::fabs(FStartpoint->Coordinate().Y) <= 1e-4f && std::fabs(FEndpoint->Coordinate().Y) <= 1e-4f;
    return !(layers[0]->Symmetric() && onCentre);
  }
  for (const TNavoSubdivisionLayer* l : layers) {
    if (l->Symmetric() != layers[0]->Symmetric()) return true;
  }
  return false;
}

bool TNavoSubdivisionControlEdge::Selected() const {
  return FOwner != nullptr && FOwner->IsSelected(TNavoSubdivisionSurface::kSelEdges, this);
}

void TNavoSubdivisionControlEdge::SetSelected(bool Value) {
  if (FOwner != nullptr) FOwner->SelectItem(TNavoSubdivisionSurface::kSelEdges, this, Value);
}

TColor TNavoSubdivisionControlEdge::Color() const {
  if (Selected()) return FOwner->Selectedcolor;
  if (FFaces.size() >= 3) return RGBColor(0, 255, 0);
  return FCrease ? FOwner->CreaseEdgeColor : FOwner->EdgeColor;
}

bool TNavoSubdivisionControlEdge::Visible() const {
  if (FOwner->ShowControlNet) {
    for (const TNavoSubdivisionFace* f : FFaces) {
      const TNavoSubdivisionLayer* l = static_cast<const TNavoSubdivisionControlFace*>(f)->Layer();
      if (l != nullptr && l->Visible()) return true;
    }
  }
  return Selected() || (FCurve != nullptr && FCurve->Selected());
}

// This edge keeps its start and shrinks to end at the new point, while a new edge covers the rest
// and takes over crease, curve and faces.
TNavoSubdivisionControlPoint* TNavoSubdivisionControlEdge::InsertControlPoint(const T3DCoordinate& P) {
  TNavoSubdivisionSurface* owner = FOwner;
  auto* start = static_cast<TNavoSubdivisionControlPoint*>(FStartpoint);
  auto* end = static_cast<TNavoSubdivisionControlPoint*>(FEndpoint);
  TNavoSubdivisionControlPoint* point = owner->AddControlPoint();
  point->SetCoordinateDirect(P);
  if (FCurve != nullptr) FCurve->InsertControlPoint(start, end, point);
  for (TNavoSubdivisionFace* f : FFaces) {
    const int32_t i = f->IndexOfPoint(start);
    const int32_t j = f->IndexOfPoint(end);
    if (i < 0 || j < 0) continue;
    const int32_t last = f->NumberOfpoints() - 1;
    int32_t at = -1;
    // The new point goes between the two corners. In the face start, end, c, d they sit at 0 and
    // 1, so it enters at 1. If they sit at 0 and 3 the edge closes the face, and position 0 lies
    // between the last and the first corner.
    if (j == i + 1) {
      at = j;
    } else if (i == j + 1) {
      at = i;
    } else if ((i == 0 && j == last) || (j == 0 && i == last)) {
      at = 0;
    }
    if (at < 0) continue;
    f->InsertPoint(at, point);
    point->AddFace(f);
  }
  end->DeleteEdge(this);
  TNavoSubdivisionControlEdge* edge = owner->AddControlEdge(point, end);
  edge->SetCreaseDirect(FCrease);
  edge->SetCurve(FCurve);
  if (FCrease) point->SetVertexType(svCrease);
  for (TNavoSubdivisionFace* f : FFaces) edge->AddFace(f);
  FEndpoint = point;
  point->AddEdge(this);
  // The build state is left to the caller: intersecting layers splits edges while it
  // still reads the computed mesh.
  return point;
}

void TNavoSubdivisionControlEdge::Collapse() {
  if (FFaces.size() != 2 || FStartpoint->NumberOfEdges() <= 2 || FEndpoint->NumberOfEdges() <= 2) return;
  TNavoSubdivisionSurface* owner = FOwner;
  auto* f1 = static_cast<TNavoSubdivisionControlFace*>(FFaces[0]);
  auto* f2 = static_cast<TNavoSubdivisionControlFace*>(FFaces[1]);
  if (!owner->HasControlFace(f1) || !owner->HasControlFace(f2)) return;
  // Runs while the edge is still linked, since cutting finds edges through their points; the curve
  // object is destroyed by the call.
  if (FCurve != nullptr) FCurve->DeleteEdge(this);
  SetSelected(false);
  owner->SetBuild(false);

  // The corner pair (A, B) that is this edge in F1's order; F2 must run B → A.
  const int32_t n1 = f1->NumberOfpoints();
  TNavosubdivisionPoint* a = nullptr;
  TNavosubdivisionPoint* b = nullptr;
  for (int32_t k = 0; k < n1; ++k) {
    TNavosubdivisionPoint* p = f1->GetPoint(k);
    TNavosubdivisionPoint* q = f1->GetPoint((k + 1) % n1);
    if ((p == FStartpoint && q == FEndpoint) || (p == FEndpoint && q == FStartpoint)) {
      a = p;
      b = q;
      break;
    }
  }
  if (a == nullptr) return;
  {
    const int32_t n2 = f2->NumberOfpoints();
    const int32_t ib = f2->IndexOfPoint(b);
    // The two faces must run along the shared edge in opposite directions, otherwise the corner
    // ranges taken below would not join into one outline.
    if (ib < 0 || f2->GetPoint((ib + 1) % n2) != a) f2->FlipNormal();
  }
  TNavoSubdivisionLayer* layer = f1->Layer();
  f1->SetLayer(nullptr);
  f2->SetLayer(nullptr);
  // i: the position of the edge's corner that comes first in the face; j = i + 1, or 0
  // when the edge closes the face.
  auto positions = [this](const TNavoSubdivisionFace* f, int32_t& i, int32_t& j) {
    const int32_t p = f->IndexOfPoint(FStartpoint);
    const int32_t q = f->IndexOfPoint(FEndpoint);
    const int32_t last = f->NumberOfpoints() - 1;
    if (std::min(p, q) == 0 && std::max(p, q) == last && last > 1) {
      i = last;
      j = 0;
    } else {
      i = std::min(p, q);
      j = i + 1;
    }
  };
  int32_t i1, j1, i2, j2;
  positions(f1, i1, j1);
  positions(f2, i2, j2);
  for (TNavosubdivisionPoint* p : f1->Points()) p->DeleteFace(f1);
  for (TNavosubdivisionPoint* p : f2->Points()) p->DeleteFace(f2);

  std::vector<TNavosubdivisionPoint*> corners;
  auto take = [&](const TNavoSubdivisionFace* f, int32_t from, int32_t to) {
    for (int32_t k = from; k <= to; ++k) {
      TNavosubdivisionPoint* p = f->GetPoint(k);
      if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
    }
  };
  // Goes round F1 up to the edge, round F2 and back into F1. With F1 = a, b, c, d and F2 = b, a,
  // e, f the pieces are a; a, e, f; b; b, c, d, and without repeats the face is a, e, f, b, c, d.
  take(f1, 0, i1);
  take(f2, j2, f2->NumberOfpoints() - 1);
  take(f2, 0, i2);
  take(f1, j1, n1 - 1);
  auto made = std::make_unique<TNavoSubdivisionControlFace>(owner);
  TNavoSubdivisionControlFace* f3 = made.get();
  for (TNavosubdivisionPoint* p : corners) f3->AddPoint(p);
  owner->AdoptControlFace(std::move(made));
  // The two corners of the shared edge are counted once, so two faces of four corners give six.
  // Another count is reported with the edge index, which is read before the edge leaves the owner.
  if (f3->NumberOfpoints() != f1->NumberOfpoints() + f2->NumberOfpoints() - 2) {
    owner->Notices().Add(GetUserString(200) + " " + std::to_string(EdgeIndex()));
  }
  const int32_t n3 = f3->NumberOfpoints();
  // The outer edges exchange their old faces for the new one. An edge left with a single face
  // becomes a crease.
  for (int32_t k = 0; k < n3; ++k) {
    TNavoSubdivisionEdge* e = EdgeBetween(f3->GetPoint(k), f3->GetPoint((k + 1) % n3));
    if (e == nullptr || e == this) continue;
    e->RemoveFaceOnly(f1);
    e->RemoveFaceOnly(f2);
    e->AddFace(f3);
    if (e->NumberOfFaces() < 2) e->SetCrease(true);
  }
  if (layer != nullptr) layer->AddControlFace(f3);
  if (FCrease) SetCrease(false);
  TNavosubdivisionPoint* start = FStartpoint;
  TNavosubdivisionPoint* end = FEndpoint;
  start->DeleteEdge(this);
  end->DeleteEdge(this);
  std::unique_ptr<TNavoSubdivisionControlEdge> self = owner->ExtractControlEdge(this);
  {
    auto gone1 = owner->ExtractControlFace(f1);
    auto gone2 = owner->ExtractControlFace(f2);
  }
  // An end left with just two edges no longer branches, so it is collapsed too if more than one
  // face uses it. The index test passes over a point that the owner no longer holds.
  for (TNavosubdivisionPoint* p : {start, end}) {
    auto* cp = static_cast<TNavoSubdivisionControlPoint*>(p);
    if (owner->IndexOfControlPoint(cp) < 0) continue;
    if (cp->NumberOfFaces() > 1 && cp->NumberOfEdges() == 2) cp->Collapse();
  }
  owner->SetBuild(false);
}

void TNavoSubdivisionControlEdge::Delete() {
  TNavoSubdivisionSurface* owner = FOwner;
  SetSelected(false);
  if (FCurve != nullptr) FCurve->DeleteEdge(this);
  std::unique_ptr<TNavoSubdivisionControlEdge> self = owner->ExtractControlEdge(this);
  // An edge that the owner did not hold ends the call here, so its faces and points are left
  // alone.
  if (self == nullptr) return;
  while (!FFaces.empty()) static_cast<TNavoSubdivisionControlFace*>(FFaces.back())->Delete();
  TNavosubdivisionPoint* start = FStartpoint;
  TNavosubdivisionPoint* end = FEndpoint;
  for (TNavosubdivisionPoint* p : {end, start}) {
    if (p == nullptr) continue;
    p->DeleteEdge(this);
    if (p->NumberOfEdges() == 0) static_cast<TNavoSubdivisionControlPoint*>(p)->Delete();
  }
  owner->SetBuild(false);
}

// Passes this edge's state on at both ends, to at most one neighbour at each, and recurses from
// there. Only neighbours in the opposite state are taken, so the state must be set before the
// recursive call, and an edge line that closes on itself ends the walk.
void TNavoSubdivisionControlEdge::Trace() {
  const bool state = Selected();
  for (bool atStart : {true, false}) {
    TNavosubdivisionPoint* q = atStart ? FStartpoint : FEndpoint;
    if (!q->RegularPoint() || q->VertexType() == svCorner) continue;
    for (TNavoSubdivisionEdge* e : q->Edges()) {
      auto* other = static_cast<TNavoSubdivisionControlEdge*>(e);
      if (other == this || other->Selected() == state || other->Crease() != FCrease || !other->Visible()) continue;
      bool shares = false;
      // A neighbour that shares a face turns a corner of that face; the continuation of the line
      // lies across the point and shares none.
      for (const TNavoSubdivisionFace* f : other->Faces()) shares = shares || IndexOfFace(f) >= 0;
      if (shares) continue;
      if (atStart ? other->StartPoint() == q : other->EndPoint() == q) other->SwapData();
      other->SetSelected(state);
      other->Trace();
      break;
    }
  }
}

void TNavoSubdivisionControlEdge::Draw(bool, TNavoViewportInterface& Viewport) {
  if (!Visible()) return;
  const TColor color = ColorToRGB(Color());
  const T3DCoordinate p1 = FStartpoint->Coordinate();
  const T3DCoordinate p2 = FEndpoint->Coordinate();
  if (Viewport.ViewportMode() != vmWireFrame) {
    Viewport.DrawLineToZBuffer(FCrease ? 2 : 1, p1, p2, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return;
  }
  Viewport.SetPenColor(Color());
  Viewport.SetPenWidth(FCrease ? 2 : 1);
  if (Viewport.ViewType() != fvBodyplan)
    DrawProjectedLine(Viewport, p1, p2);
  else
    DrawBodyPlanLine(Viewport, p1, p2);
}

int32_t TNavoSubdivisionControlEdge::DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P,
                                                      TNavoViewportInterface& Viewport) {
  if (Viewport.ViewType() == fvBodyplan && FOwner->DrawMirror) {
    P = T3DCoordinate{};
    T3DCoordinate p1 = FStartpoint->Coordinate();
    T3DCoordinate p2 = FEndpoint->Coordinate();
    // Each end is judged by its own X, an end on the main frame included, and only the local
    // copies are reflected.
    if (p1.X <= FOwner->MainframeLocation) p1.Y = -p1.Y;
    if (p2.X <= FOwner->MainframeLocation) p2.Y = -p2.Y;
    return SegmentDistance(X, Y, p1, p2, P, Viewport);
  }
  return TNavoSubdivisionEdge::DistanceToCursor(X, Y, P, Viewport);
}

}  // namespace navo

/*
 * Handles how a vertex of the control net is moved, shown, picked and removed, with the owning
 * surface holding what is shared: the selection, the display settings and the list of points. A
 * move is range-checked, stored and then reported to the surface. Visibility and colour both build
 * on the selection state and the leak test, while drawing and picking share one display position.
 * Removal can destroy the object during the call, so the owner is kept in a local variable and the
 * point must not be used afterwards.
 */
#include "geometry/subdivision/subdivision_control_point.h"

#include <cmath>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"
#include "platform/colors.h"

namespace navo {

namespace {

// Chains directed segments into closed loops of points; a segment that cannot follow in
// its own direction is taken reversed.
std::vector<std::vector<TNavoSubdivisionControlPoint*>> ChainLoops(
    std::vector<std::pair<TNavosubdivisionPoint*, TNavosubdivisionPoint*>> Segments) {
  // Each pass starts from the first remaining segment and follows whichever segment touches the
  // current end. For (A,B), (C,B), (C,A) it stores A, steps over B and C, returns to A and yields
  // the loop A, B, C. Where several segments touch the end, the earliest in the list wins.
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> loops;
  while (!Segments.empty()) {
    std::vector<TNavoSubdivisionControlPoint*> loop;
    auto [first, last] = Segments.front();
    Segments.erase(Segments.begin());
    loop.push_back(static_cast<TNavoSubdivisionControlPoint*>(first));
    bool extended = true;
    while (last != first && extended) {
      extended = false;
      for (size_t i = 0; i < Segments.size(); ++i) {
        auto [a, b] = Segments[i];
        if (a != last && b != last) continue;
        loop.push_back(static_cast<TNavoSubdivisionControlPoint*>(last));
        last = a == last ? b : a;
        Segments.erase(Segments.begin() + i);
        extended = true;
        break;
      }
    }
    // A chain that runs out of segments before it returns to its start is dropped; its segments
    // are already used up.
    if (last == first) loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace

TNavoSubdivisionControlPoint::TNavoSubdivisionControlPoint(TNavoSubdivisionSurface* Owner)
    : TNavosubdivisionPoint(Owner) {}

int32_t TNavoSubdivisionControlPoint::FGetVertexIndex() const {
  return FOwner ? FOwner->IndexOfControlPoint(this) : -1;
}

void TNavoSubdivisionControlPoint::RefuseUnplaced(const T3DCoordinate& Value) const {
  if (InModelSpace(Value)) return;
  RefuseUnplacedPoint<TNavoGeometryError>(Value, FormatUserString(5999, {std::to_string(FGetVertexIndex())}));
}

void TNavoSubdivisionControlPoint::FSetCoordinate(const T3DCoordinate& Value) {
  // The lock is tested before the range, so a locked point ignores even an impossible coordinate
  // without raising an error.
  if (FLocked) return;
  // Checked before the store, so a refused value leaves the old place intact and the surface hears
  // nothing.
  RefuseUnplaced(Value);
  FCoordinate = Value;
  if (FOwner != nullptr) {
    FOwner->ControlPointMoved();
    FOwner->ControlPointCoordinateChanged();
  }
}

void TNavoSubdivisionControlPoint::SetCoordinateDirect(const T3DCoordinate& Value) {
  RefuseUnplaced(Value);
  FCoordinate = Value;
  // Only the first of the two notices given by FSetCoordinate is sent here.
  if (FOwner != nullptr) FOwner->ControlPointMoved();
}

bool TNavoSubdivisionControlPoint::Selected() const {
  return FOwner != nullptr && FOwner->IsSelected(TNavoSubdivisionSurface::kSelPoints, this);
}

void TNavoSubdivisionControlPoint::SetSelected(bool Value) {
  if (FOwner != nullptr) FOwner->SelectItem(TNavoSubdivisionSurface::kSelPoints, this, Value);
}

bool TNavoSubdivisionControlPoint::IsLeak() const {
  if (!IsBoundaryVertex()) return false;
  // Off the centreplane a boundary vertex counts as a leak at once. With Y = 0.001 it is one; with
  // Y = 0.00005 the layers decide below.
  if (std::fabs(FCoordinate.Y) >= 1e-4f) return true;
  const TNavoSubdivisionLayer* layer = nullptr;
  bool mixed = false;
  // Compares the layer of each adjoining face with the first layer found. A face can be met
  // through more than one edge, which does not change the outcome.
  for (const TNavoSubdivisionEdge* e : FEdges) {
    for (const TNavoSubdivisionFace* f : e->Faces()) {
      const TNavoSubdivisionLayer* l = static_cast<const TNavoSubdivisionControlFace*>(f)->Layer();
      if (l == nullptr) continue;
      if (layer == nullptr) {
        layer = l;
      } else if (l->Symmetric() != layer->Symmetric()) {
        mixed = true;
      }
    }
  }
  if (mixed) return true;
  // On the centreplane the mirrored half closes the gap, so the point is no leak only if at least
  // one layer was found and all those found are symmetric.
  return layer == nullptr || !layer->Symmetric();
}

bool TNavoSubdivisionControlPoint::Visible() const {
  bool visible = false;
  // The leak filter narrows only what the control net shows. Selected points, points without faces
  // and points on a selected curve are let through by the later tests, even with the net switched
  // off.
  if (FOwner->ShowControlNet) {
    for (const TNavoSubdivisionFace* f : FFaces) {
      const TNavoSubdivisionLayer* l = static_cast<const TNavoSubdivisionControlFace*>(f)->Layer();
      if (l != nullptr && l->Visible()) {
        visible = true;
        break;
      }
    }
    if (visible && FOwner->ShowLeakPointsOnly) visible = IsLeak();
  }
  if (!visible) visible = Selected() || FFaces.empty();
  if (!visible && FOwner->NumberOfControlCurves() > 0) {
    for (const TNavoSubdivisionEdge* e : FEdges) {
      if (e->Curve() != nullptr && e->Curve()->Selected()) return true;
    }
  }
  return visible;
}

TColor TNavoSubdivisionControlPoint::Color() const {
  // The order sets the priority: selection hides the lock colour, the lock hides the leak colour,
  // and the vertex type shows only when none of the three applies.
  if (Selected()) return FOwner->Selectedcolor;
  if (FLocked) return RGBColor(128, 128, 128);
  if (IsLeak()) return FOwner->LeakColor;
  switch (FVertexType) {
    case svRegular:
      return FOwner->RegularPointColor;
    case svCrease:
      return FOwner->CreasePointColor;
    case svDart:
      return FOwner->DartPointColor;
    case svCorner:
      return FOwner->CornerPointColor;
  }
  return FOwner->RegularPointColor;
}

std::unique_ptr<TNavosubdivisionPoint> TNavoSubdivisionControlPoint::CalculateVertexPoint() {
  // The base lets each curve replace this point by the new one, its representative
  // links included.
  return TNavosubdivisionPoint::CalculateVertexPoint();
}

T3DCoordinate TNavoSubdivisionControlPoint::DrawnPoint(TNavoViewportInterface& Viewport) const {
  T3DCoordinate p = FCoordinate;
  // The body plan shows the part up to the main frame on the opposite side. With the main frame at
  // X = 50, a point at X = 20, Y = 3 is drawn at Y = -3. Draw and DistanceToCursor both go through
  // here, so a point is picked where it is seen.
  if (Viewport.ViewType() == fvBodyplan && p.X <= FOwner->MainframeLocation) p.Y = -p.Y;
  return p;
}

void TNavoSubdivisionControlPoint::Draw(TNavoViewportInterface& Viewport) {
  const bool selected = Selected();
  const int32_t s = FOwner->ControlPointSize + (selected ? 1 : 0);
  const T3DCoordinate p = DrawnPoint(Viewport);
  const TPoint pt = Viewport.Project(p);
  // Outside wireframe mode a hidden point is skipped, and a visible one writes its own depth into
  // the buffer. The bounds test must come before the indexing, which is by row and then column.
  if (Viewport.ViewportMode() != vmWireFrame) {
    if (!Viewport.ZBuffer().PointVisible(p)) return;
    const TShadePoint z = Viewport.ProjectToZBuffer(p);
    if (Viewport.ZBuffer().Contains(z.X, z.Y)) Viewport.ZBuffer()[z.Y][z.X] = z.Z;
  }
  if (Viewport.PenWidth() != 1) Viewport.SetPenWidth(1);
  Viewport.SetPenColor(clBlack);
  Viewport.SetBrushColor(Color());
  Viewport.SetBrushStyle(bsSolid);
  Viewport.SetPenStyle(psSolid);
  TCanvas& canvas = Viewport.DrawingCanvas();
  canvas.Rectangle(pt.X - s, pt.Y - s, pt.X + s, pt.Y + s);
  // A selected point gets a ring one pixel outside its square. With ControlPointSize 2, s is 3 and
  // the ring reaches 4 pixels from the centre. The clear brush keeps the ring from painting over
  // the square.
  if (selected) {
    Viewport.SetPenColor(Color());
    Viewport.SetBrushStyle(bsClear);
    canvas.Rectangle(pt.X - s - 1, pt.Y - s - 1, pt.X + s + 1, pt.Y + s + 1);
  }
}

int32_t TNavoSubdivisionControlPoint::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  const TPoint pt = Viewport.Project(DrawnPoint(Viewport));
  if (pt.X < 0 || pt.Y < 0 || pt.X > Viewport.Width() || pt.Y > Viewport.Height()) return kNotNearCursor;
  const double dx = pt.X - X, dy = pt.Y - Y;
  return static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

void TNavoSubdivisionControlPoint::Delete() {
  TNavoSubdivisionSurface* owner = FOwner;
  SetSelected(false);
  // From here the local pointer owns the point and frees it on return, after the edges are gone.
  // The selection is cleared beforehand, while the surface still lists the point.
  std::unique_ptr<TNavoSubdivisionControlPoint> self = owner->ExtractControlPoint(this);
  // Deleting the last edge calls this again for the point left without edges; the
  // point is then no longer listed and is released once, here.
  while (!FEdges.empty()) static_cast<TNavoSubdivisionControlEdge*>(FEdges.back())->Delete();
}

void TNavoSubdivisionControlPoint::Collapse() {
  TNavoSubdivisionSurface* owner = FOwner;
  // With more than two faces around it, the point is replaced by one face over the ring of edges
  // that surrounds it. Four quadrilaterals give two outer edges each, so the new face has eight
  // corners.
  if (FFaces.size() > 2) {
    std::vector<TNavosubdivisionPoint*> neighbours;
    for (TNavoSubdivisionEdge* e : FEdges) neighbours.push_back(e->OtherPoint(this));
    std::vector<std::pair<TNavosubdivisionPoint*, TNavosubdivisionPoint*>> ring;
    std::vector<TNavoSubdivisionEdge*> ringEdges;
    for (TNavoSubdivisionFace* f : FFaces) {
      const auto& pts = f->Points();
      const size_t n = pts.size();
      for (size_t k = 0; k < n; ++k) {
        TNavosubdivisionPoint* a = pts[k];
        TNavosubdivisionPoint* b = pts[(k + 1) % n];
        if (a == this || b == this) continue;
        TNavoSubdivisionEdge* e = EdgeBetween(a, b);
        // An edge met from two faces is taken once, in the direction of the first face; ChainLoops
        // reverses it where needed.
        if (e == nullptr || std::find(ringEdges.begin(), ringEdges.end(), e) != ringEdges.end()) continue;
        ringEdges.push_back(e);
        ring.emplace_back(a, b);
      }
    }
    if (ringEdges.size() >= 3) {
      // The new faces are made before Delete, while the ring's points and edges still exist.
      for (auto& loop : ChainLoops(ring)) {
        if (loop.size() > 2) owner->AddControlFace(loop, false, nullptr);
      }
    }
    Delete();
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
      auto* p = static_cast<TNavoSubdivisionControlPoint*>(*it);
      // A neighbour may have gone with the deletion or with an earlier collapse in this loop, so
      // it must still be listed before it is used. One left with two edges between several faces
      // no longer shapes the net and is collapsed as well.
      if (owner->IndexOfControlPoint(p) < 0) continue;
      if (p->NumberOfFaces() > 1 && p->NumberOfEdges() == 2) p->Collapse();
    }
    return;
  }
  SetSelected(false);
  int32_t boundary = 0;
  for (const TNavoSubdivisionEdge* e : FEdges) boundary += e->NumberOfFaces() == 1;
  // A point on the border first loses the inner edges that end in it. Collapsing one edge can
  // remove others, so the index is checked against the current count on each turn.
  if (boundary >= 2) {
    for (int32_t i = NumberOfEdges() - 1; i >= 0; --i) {
      if (i >= NumberOfEdges()) continue;
      auto* e = static_cast<TNavoSubdivisionControlEdge*>(FEdges[i]);
      if (e->NumberOfFaces() > 1) e->Collapse();
    }
  }
  TNavosubdivisionPoint* a = nullptr;
  TNavosubdivisionPoint* b = nullptr;
  bool crease = false;
  const bool twoEdges = FEdges.size() == 2;
  // Both neighbours and the crease state are read now, because the point and its two edges may not
  // survive the face exchange below.
  if (twoEdges) {
    a = FEdges[0]->OtherPoint(this);
    b = FEdges[1]->OtherPoint(this);
    crease = FEdges[0]->Crease() || FEdges[1]->Crease();
  }
  // Works on a copy, since deleting a face changes FFaces. Each face is rebuilt without this
  // point, in the same corner order and layer, before the old one goes: a quadrilateral becomes a
  // triangle.
  const std::vector<TNavoSubdivisionFace*> faces(FFaces.begin(), FFaces.end());
  for (auto it = faces.rbegin(); it != faces.rend(); ++it) {
    auto* face = static_cast<TNavoSubdivisionControlFace*>(*it);
    std::vector<TNavoSubdivisionControlPoint*> corners;
    for (TNavosubdivisionPoint* p : face->Points()) {
      if (p != this) corners.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
    }
    owner->AddControlFace(corners, false, face->Layer());
    face->Delete();
  }
  // The point is gone now when its faces took its edges with them.
  if (twoEdges) {
    // The edge that now joins the two neighbours is a crease if either of the old edges was one.
    if (TNavoSubdivisionEdge* e = EdgeBetween(a, b)) e->SetCrease(crease);
  }
}

}  // namespace navo

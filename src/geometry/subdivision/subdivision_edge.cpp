/*
 * Keeps the crease state of a mesh edge in step with its faces and end points, supplies the new
 * point when the mesh is refined, and draws and picks the edge. A change of faces can set the
 * crease flag, which retypes both end points and marks a computed mesh as out of date. The walk
 * along an edge line relies on those flags and types. Drawing and picking split a line at the main
 * frame by the same routine. End points, faces and curve are plain pointers that the edge does not
 * own, and both end points must be set before any geometry is asked for.
 */
#include "geometry/subdivision/subdivision_edge.h"

#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/selection_window.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"
#include "platform/colors.h"

namespace navo {

TNavoSubdivisionEdge::TNavoSubdivisionEdge(TNavoSubdivisionSurface* Owner) : TNavoSubdivisionBase(Owner) {}

// Only the edge's own links are dropped; the points and faces that refer to it are not told.
void TNavoSubdivisionEdge::Clear() {
  FStartpoint = nullptr;
  FEndpoint = nullptr;
  FCurve = nullptr;
  FFaces.clear();
  FCrease = false;
  FControlEdge = false;
}

void TNavoSubdivisionEdge::Assign(const TNavoSubdivisionEdge& Edge) {
  FCrease = Edge.FCrease;
  FControlEdge = Edge.FControlEdge;
}

void TNavoSubdivisionEdge::DeleteFace(TNavoSubdivisionFace* Face) {
  // The face leaves the list before the setter runs, because FSetCrease reads the face count: at
  // one face it forces a crease, at none it accepts false. A face that was not listed changes
  // nothing, and going from three faces to two keeps the flag.
  if (!RefRemove(FFaces, Face)) return;
  if (FFaces.size() == 1) {
    SetCrease(true);
  } else if (FFaces.empty()) {
    SetCrease(false);
  }
}

void TNavoSubdivisionEdge::SwapData() { std::swap(FStartpoint, FEndpoint); }

int32_t TNavoSubdivisionEdge::FGetEdgeIndex() const {
  // Zero is returned for an edge without an owner or outside the list as well as for the first
  // listed edge.
  if (FOwner == nullptr) return 0;
  int32_t i = FOwner->IndexOfEdge(this);
  if (i >= 0) return i;
  // A subdivided edge is never in the control-edge list.
  return 0;
}

// A point's type from its crease edges: none, smooth; one, a dart, where a crease fades
// out into the surface and the point is smoothed as a regular one; two, a point on a
// crease line, which it follows; three or more, lines meet and the point could follow
// none of them without bending the others, so it stays as a corner. A corner the user
// set stays one unless it has exactly two crease edges and more than one face: then it
// lies inside one crease line and follows it.
void TNavoSubdivisionEdge::UpdateVertexType(TNavosubdivisionPoint* P) {
  if (P == nullptr) return;
  int32_t k = 0;
  for (const TNavoSubdivisionEdge* e : P->Edges()) k += e->Crease();
  // A corner reached by counting three or more crease edges is from then on treated like one set
  // by the user, since only the type is stored.
  if (P->VertexType() == svCorner) {
    if (P->NumberOfFaces() > 1 && k == 2) P->SetVertexType(svCrease);
    return;
  }
  P->SetVertexType(k == 0 ? svRegular : k == 1 ? svDart : k == 2 ? svCrease : svCorner);
}

void TNavoSubdivisionEdge::FSetCrease(bool Value) {
  // A border edge is always a crease: with faces on one side only, the smooth rule would
  // pull the border in at every step; as a crease it is the B-spline of its points.
  if (FFaces.size() == 1) Value = true;
  if (Value == FCrease) return;
  // The flag is stored before the end points are retyped, because UpdateVertexType counts the
  // flags of the edges around each point, this one included.
  FCrease = Value;
  UpdateVertexType(FStartpoint);
  UpdateVertexType(FEndpoint);
  // Without a computed mesh there is nothing out of date, so the build state is left alone.
  if (FOwner != nullptr && FOwner->HoldsComputedMesh()) FOwner->SetBuild(false);
}

std::unique_ptr<TNavosubdivisionPoint> TNavoSubdivisionEdge::CalculateEdgePoint() {
  std::unique_ptr<TNavosubdivisionPoint> result = MidpointForNextLevel();
  // The curve gets a plain pointer; ownership passes to the caller with the return value.
  InsertInCurve(result.get());
  return result;
}

void TNavoSubdivisionEdge::InsertInCurve(TNavosubdivisionPoint* New) const {
  if (FCurve != nullptr) FCurve->InsertEdgePoint(FStartpoint, FEndpoint, New);
}

std::unique_ptr<TNavosubdivisionPoint> TNavoSubdivisionEdge::MidpointForNextLevel() const {
  auto result = std::make_unique<TNavosubdivisionPoint>(FOwner);
  result->SetCoordinate(EdgeMidpoint(FStartpoint->Coordinate(), FEndpoint->Coordinate()));
  result->SetVertexType(FCrease ? svCrease : svRegular);
  // Room for the usual case: between two quadrilaterals each split in four, the new point joins
  // the two halves of the edge and one edge into each face, which makes four edges and four faces.
  result->ReserveEdges(4);
  result->ReserveFaces(4);
  return result;
}

// Finds the edge straight across Q: the one with the same crease state that has no face in common
// with this edge. Where four quadrilaterals meet, the two side edges each share a face with this
// one, so only the opposite edge remains.
TNavoSubdivisionEdge* TNavoSubdivisionEdge::Continuation(TNavosubdivisionPoint* Q, bool AtStart) {
  if (Q == nullptr || !Q->RegularPoint() || Q->VertexType() == svCorner) return nullptr;
  for (TNavoSubdivisionEdge* e : Q->Edges()) {
    if (e == this || e->FCrease != FCrease) continue;
    bool shares = false;
    for (const TNavoSubdivisionFace* f : e->FFaces) {
      if (IndexOfFace(f) >= 0) {
        shares = true;
        break;
      }
    }
    if (shares) continue;
    // The edge found is turned in place so that a walk keeps one direction. For this edge Q-B and
    // a found edge Q-A, the walk backwards flips the latter to A-Q. Asking for a neighbour can
    // therefore change that neighbour's start and end.
    if (AtStart ? e->FStartpoint == Q : e->FEndpoint == Q) e->SwapData();
    return e;
  }
  return nullptr;
}

TNavoSubdivisionEdge* TNavoSubdivisionEdge::PreviousEdge() { return Continuation(FStartpoint, true); }
TNavoSubdivisionEdge* TNavoSubdivisionEdge::NextEdge() { return Continuation(FEndpoint, false); }

bool TNavoSubdivisionEdge::FGetIsBoundaryEdge() const {
  if (FFaces.size() != 1) return false;
  // A one-sided edge lying on the centreplane meets its mirror image and is not a boundary, though
  // FSetCrease still holds it as a crease. With Y = 0 at both ends the result is false; with 0 and
  // 0.5 it is true.
  return !(std::fabs(FStartpoint->Coordinate().Y) <= 1e-4f && std::fabs(FEndpoint->Coordinate().Y) <= 1e-4f);
}

bool TNavoSubdivisionEdge::SilhouetteEdge() const {
  // An edge without exactly two faces always counts as an outline. Otherwise the Y signs of the
  // normals decide, zero counting as positive: 0.2 and -0.1 give true, 0 and 0.2 give false.
  if (FFaces.size() != 2) return true;
  const bool a = FFaces[0]->FaceNormal().Y >= 0.0f;
  const bool b = FFaces[1]->FaceNormal().Y >= 0.0f;
  return a != b;
}

int32_t TNavoSubdivisionEdge::BodyPlanSegments(const T3DCoordinate& P1, const T3DCoordinate& P2,
                                               T3DCoordinate Segments[4]) const {
  const float xm = FOwner->MainframeLocation;
  auto mirrored = [](T3DCoordinate p) {
    p.Y = -p.Y;
    return p;
  };
  // A line crossing the main frame is cut there, and the part behind it is mirrored. With the
  // frame at X = 50, a line from X = 40, Y = 2 to X = 60, Y = 4 is cut halfway at Y = 3: the fore
  // part runs from Y = 4 to 3, the aft part from Y = -2 to -3. Only the first two entries per
  // returned segment are filled.
  if ((P1.X < xm && xm < P2.X) || (P2.X < xm && xm < P1.X)) {
    const T3DCoordinate s = P1.X == P2.X ? MidPoint(P1, P2) : InterpolatePoint(P1, P2, (xm - P1.X) / (P2.X - P1.X));
    const T3DCoordinate& fore = P1.X > xm ? P1 : P2;
    const T3DCoordinate& aft = P1.X > xm ? P2 : P1;
    Segments[0] = fore;
    Segments[1] = s;
    Segments[2] = mirrored(aft);
    Segments[3] = mirrored(s);
    return 2;
  }
  Segments[0] = P1.X <= xm ? mirrored(P1) : P1;
  Segments[1] = P2.X <= xm ? mirrored(P2) : P2;
  return 1;
}

void TNavoSubdivisionEdge::DrawProjectedLine(TNavoViewportInterface& Viewport, const T3DCoordinate& P1,
                                             const T3DCoordinate& P2) {
  const TPoint a = Viewport.Project(P1);
  const TPoint b = Viewport.Project(P2);
  TCanvas& canvas = Viewport.DrawingCanvas();
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

void TNavoSubdivisionEdge::DrawBodyPlanLine(TNavoViewportInterface& Viewport, const T3DCoordinate& P1,
                                            const T3DCoordinate& P2) const {
  T3DCoordinate segments[4];
  const int32_t n = BodyPlanSegments(P1, P2, segments);
  for (int32_t i = 0; i < n; ++i) DrawProjectedLine(Viewport, segments[2 * i], segments[2 * i + 1]);
}

void TNavoSubdivisionEdge::Draw(bool DrawMirror, TNavoViewportInterface& Viewport) {
  T3DCoordinate p1 = FStartpoint->Coordinate();
  T3DCoordinate p2 = FEndpoint->Coordinate();
  const auto& transform = FOwner->OnRequestTransformation;
  if (transform) {
    transform(p1, p1);
    transform(p2, p2);
  }
  if (Viewport.ViewType() == fvBodyplan && !DrawMirror && !FOwner->DrawMirror) {
    DrawBodyPlanLine(Viewport, p1, p2);
    return;
  }
  // Mirrors the model coordinate first and transforms it afterwards, so the reflection is about
  // the model's centreplane. That is why the callers pass the stored coordinates and not p1 and
  // p2.
  auto mirror = [&](T3DCoordinate p) {
    p.Y = -p.Y;
    if (transform) transform(p, p);
    return p;
  };
  if (Viewport.ViewportMode() == vmWireFrame) {
    DrawProjectedLine(Viewport, p1, p2);
    if (DrawMirror) DrawProjectedLine(Viewport, mirror(FStartpoint->Coordinate()), mirror(FEndpoint->Coordinate()));
    return;
  }
  if (!FOwner->ShowShadedEdges) return;
  const TColor c = ColorToRGB(Viewport.PenColor());
  // Red sits in the lowest byte: 0xFF8000 splits into red 0, green 128 and blue 255.
  const int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // The sum has to fit a signed byte, so the surface's offset may be 126 at most.
  const int8_t offset = static_cast<int8_t>(FOwner->ZBufferOffset() + 1);
  Viewport.DrawLineToZBuffer(FOwner->CreaseEdgePenWidth, p1, p2, r, g, b, offset);
  if (DrawMirror) {
    Viewport.DrawLineToZBuffer(FOwner->CreaseEdgePenWidth, mirror(FStartpoint->Coordinate()),
                               mirror(FEndpoint->Coordinate()), r, g, b, offset);
  }
}

int32_t TNavoSubdivisionEdge::SegmentDistance(int32_t X, int32_t Y, const T3DCoordinate& P1,
                                              const T3DCoordinate& P2, T3DCoordinate& P,
                                              TNavoViewportInterface& Viewport) const {
  float t = 0.0f;
  const float d = CursorDistanceToSegment(Viewport.Project(P1), Viewport.Project(P2), X, Y, t);
  const int32_t result = d > 999999.0f ? kNotNearCursor : static_cast<int32_t>(std::nearbyint(d));
  // P is written only for a usable distance; otherwise the caller's value stays. The parameter t
  // is the position of the nearest spot along the projected segment, from 0 at P1 to 1 at P2.
  if (result < kNotNearCursor) P = InterpolatePoint(P1, P2, t);
  return result;
}

int32_t TNavoSubdivisionEdge::DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P,
                                               TNavoViewportInterface& Viewport) {
  P = T3DCoordinate{};
  const T3DCoordinate p1 = FStartpoint->Coordinate();
  const T3DCoordinate p2 = FEndpoint->Coordinate();
  if (Viewport.ViewType() != fvBodyplan) return SegmentDistance(X, Y, p1, p2, P, Viewport);
  T3DCoordinate segments[4];
  const int32_t n = BodyPlanSegments(p1, p2, segments);
  int32_t result = SegmentDistance(X, Y, segments[0], segments[1], P, Viewport);
  // The second part gets its own point q, so P changes only when that part is nearer; on a tie the
  // first part wins. For the aft part P lies on the mirrored line as drawn.
  if (n == 2) {
    T3DCoordinate q;
    const int32_t d = SegmentDistance(X, Y, segments[2], segments[3], q, Viewport);
    if (d < result) {
      result = d;
      P = q;
    }
  }
  return result;
}

bool TNavoSubdivisionEdge::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect,
                                                 bool AllowPartial) {
  return SegmentInSelectionWindow(FStartpoint->Coordinate(), FEndpoint->Coordinate(), Viewport, Rect, AllowPartial);
}

// Unlike the overload without a plane this one is not virtual, so a derived edge cannot change it
// through a base pointer.
bool TNavoSubdivisionEdge::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect,
                                                 bool AllowPartial, const T3DPlane& Plane) {
  return SegmentInSelectionWindowPlane(FStartpoint->Coordinate(), FEndpoint->Coordinate(), Viewport, Rect, Plane,
                                       AllowPartial);
}

}  // namespace navo

// Drawing the mesh as a wireframe or shaded, and its distance to the cursor.
#include <cmath>

#include "geometry/mesh/poly_mesh.h"
#include "platform/colors.h"

namespace navo {

namespace {


// Open edges that are not creases show in fuchsia.
constexpr TColor kOpenEdgeColor = RGBColor(255, 0, 255);

// The colour holds red in its low byte, then green, then blue: 0x00FF8000 gives 0, 128 and 255.
uint8_t Red(TColor C) { return static_cast<uint8_t>(C & 0xFF); }
uint8_t Green(TColor C) { return static_cast<uint8_t>((C >> 8) & 0xFF); }
uint8_t Blue(TColor C) { return static_cast<uint8_t>((C >> 16) & 0xFF); }

}  // namespace

// Drawing and cursor distances both pass through here, so picking agrees with what is shown when a
// transformation is set. The stored coordinates don't change.
T3DCoordinate TNavoPolyMesh::DrawnCoordinate(const T3DCoordinate& P) const {
  if (!OnRequestTransformation) return P;
  T3DCoordinate q = P;
  OnRequestTransformation(q, q);
  return q;
}

void TNavoPolyMeshPoint::Draw(TNavoViewportInterface& Viewport) {
  // The colour shows the number of edges at the point: gray for none, lime for four, red for any
  // other number.
  const TColor color = FEdges.empty() ? clGray : FEdges.size() == 4 ? clLime : clRed;
  Viewport.SetPenColor(color);
  Viewport.SetPenWidth(2);
  const TPoint p = Viewport.Project(FOwner != nullptr ? FOwner->DrawnCoordinate(FCoordinate) : FCoordinate);
  Viewport.DrawingCanvas().Ellipse(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
}

int32_t TNavoPolyMeshPoint::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  const TPoint p = Viewport.Project(FOwner != nullptr ? FOwner->DrawnCoordinate(FCoordinate) : FCoordinate);
  const double dx = static_cast<double>(p.X) - X, dy = static_cast<double>(p.Y) - Y;
  // The pixel distance is rounded to the nearest whole number: offsets of 3 and 4 give 5, offsets
  // of 1 and 1 give 1.
  return static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// Needs an owner, which both Draw methods check before they call it. The pen is theirs to set too.
void TNavoPolyMeshEdge::DrawLine(TNavoViewportInterface& Viewport) {
  const TNavoPolyMesh* mesh = Owner();
  const TPoint a = Viewport.Project(mesh->DrawnCoordinate(FStartpoint->Coordinate()));
  const TPoint b = Viewport.Project(mesh->DrawnCoordinate(FEndpoint->Coordinate()));
  Viewport.DrawingCanvas().MoveTo(a.X, a.Y);
  Viewport.DrawingCanvas().LineTo(b.X, b.Y);
}

void TNavoPolyMeshEdge::Draw(TNavoViewportInterface& Viewport) {
  TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr) return;
  if (FFaces.size() >= 2) {
    Viewport.SetPenColor(mesh->CreaseEdgeColor());
  } else {
    // The end points set a pen of their own, so they are drawn before the colour and width for the
    // line are chosen.
    if (mesh->DrawOpenPoints()) {
      FStartpoint->Draw(Viewport);
      FEndpoint->Draw(Viewport);
    }
    Viewport.SetPenColor(FCrease ? mesh->CreaseEdgeColor() : kOpenEdgeColor);
  }
  Viewport.SetPenWidth(mesh->PenWidth());
  DrawLine(Viewport);
}

// The pen width is not set here, so the line takes whatever width was in use before.
void TNavoPolyMeshEdge::Draw(TNavoViewportInterface& Viewport, TColor Color) {
  if (Owner() == nullptr) return;
  Viewport.SetPenColor(Color);
  DrawLine(Viewport);
}

int32_t TNavoPolyMeshEdge::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  const TNavoPolyMesh* mesh = Owner();
  const TPoint a = Viewport.Project(mesh->DrawnCoordinate(FStartpoint->Coordinate()));
  const TPoint b = Viewport.Project(mesh->DrawnCoordinate(FEndpoint->Coordinate()));
  // Receives a value from the distance call that is not needed here.
  float t = 0;
  return static_cast<int32_t>(std::nearbyint(CursorDistanceToSegment(a, b, X, Y, t)));
}

void TNavoPolyMeshFace::Draw(TNavoViewportInterface& Viewport) {
  TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr) return;
  std::vector<TPoint> points;
  points.reserve(FPoints.size());
  for (const TNavoPolyMeshPoint* p : FPoints) points.push_back(Viewport.Project(mesh->DrawnCoordinate(p->Coordinate())));
  Viewport.SetPenColor(mesh->Color());
  Viewport.SetPenWidth(mesh->PenWidth());
  Viewport.DrawingCanvas().Polyline(points);
}

// Wireframe draws edges, or points when there are no edges. The other modes draw crease lines and
// then shaded faces.
void TNavoPolyMesh::Draw(TNavoViewportInterface& Viewport) {
  TNavoEntity::Draw(Viewport);
  if (Viewport.ViewportMode() == vmWireFrame) {
    if (FShowBoundaryOnly) {
      // Crease edges stand at the front of the list up to this index. The second test guards
      // against an index beyond a list that has since become shorter.
      for (int32_t i = 0; i <= FLastCreaseEdgeIndex && i < NumberOfEdges(); ++i) FEdges[i]->Draw(Viewport);
    } else {
      for (TNavoPolyMeshEdge* edge : FEdges) {
        if (edge->Crease()) {
          edge->Draw(Viewport);
          continue;
        }
        // One shell face is enough to show an edge that is no crease, in the mesh's own colour.
        // The break keeps it from being drawn once per face.
        for (const TNavoPolyMeshFace* face : edge->Faces()) {
          if (!face->ShellElement()) continue;
          edge->Draw(Viewport, FColor);
          break;
        }
      }
    }
    Viewport.SetBrushStyle(bsClear);
    // A mesh with points alone would otherwise show nothing.
    if (FEdges.empty())
      for (TNavoPolyMeshPoint* p : FPoints) p->Draw(Viewport);
    return;
  }
  const int8_t offset = ZBufferOffset8();
  for (int32_t i = 0; i <= FLastCreaseEdgeIndex && i < NumberOfEdges(); ++i) {
    const TNavoPolyMeshEdge* edge = FEdges[i];
    // Crease lines take a quarter of the mesh colour, so 200 becomes 50, and an offset one higher
    // than that of the faces.
    Viewport.DrawLineToZBuffer(1, DrawnCoordinate(edge->StartPoint()->Coordinate()),
                               DrawnCoordinate(edge->EndPoint()->Coordinate()), Red(FColor) / 4, Green(FColor) / 4,
                               Blue(FColor) / 4, static_cast<int8_t>(offset + 1));
  }
  for (const TNavoPolyMeshFace* face : FFaces) {
    const auto& ring = face->Points();
    if (ring.size() < 3) continue;
    // The face is drawn as a fan from its first corner: five corners give the triangles 0-1-2,
    // 0-2-3 and 0-3-4.
    const T3DCoordinate p0 = DrawnCoordinate(ring[0]->Coordinate());
    for (size_t k = 2; k < ring.size(); ++k)
      Viewport.ShadeTriangle(p0, DrawnCoordinate(ring[k - 1]->Coordinate()), DrawnCoordinate(ring[k]->Coordinate()),
                             Red(FColor), Green(FColor), Blue(FColor), offset, FAlpha, false);
  }
}

// The smallest distance over the entity's own result and the edges. The second loop starts where
// the first ends, so no edge is measured twice.
int32_t TNavoPolyMesh::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  int32_t result = TNavoEntity::DistanceToCursor(X, Y, Viewport);
  const int32_t creaseEnd = std::min(FLastCreaseEdgeIndex + 1, NumberOfEdges());
  for (int32_t i = 0; i < creaseEnd; ++i) result = std::min(result, FEdges[i]->DistanceToCursor(X, Y, Viewport));
  // Every other edge is pickable too, also on a mesh without crease edges.
  if (!FShowBoundaryOnly)
    for (int32_t i = creaseEnd; i < NumberOfEdges(); ++i)
      result = std::min(result, FEdges[i]->DistanceToCursor(X, Y, Viewport));
  return result;
}

}  // namespace navo

// Taking over the subdivided faces of the hull surface: the faces of tank compartments
// bounded by the hull.
#include <cmath>
#include <unordered_map>

#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// A point on the centre plane at an open border that is a crease or corner of the hull
// is its own mirror image, so that both halves share it.
bool OnCentrePlaneBorder(const TNavosubdivisionPoint* P) {
  // The cheap tests come first; the walk over the edges runs only for non-regular points within
  // 0.001 of Y = 0. An edge with a single face marks the open border.
  if (P->VertexType() == svRegular || std::fabs(P->Coordinate().Y) >= 0.001f) return false;
  for (const TNavoSubdivisionEdge* e : P->Edges())
    if (e->NumberOfFaces() == 1) return true;
  return false;
}

}  // namespace

// Replaces the mesh's content; an empty list leaves it empty. Points are collected and copied
// first, then mirrored, then joined into faces, and creases come last because they need the edges
// those faces made.
void TNavoPolyMesh::CopySubdivisionMesh(bool Mirror, const std::vector<TNavoSubdivisionControlFace*>& Controlfaces) {
  Clear();
  if (Controlfaces.empty()) return;
  const int32_t level = Controlfaces.front()->Owner()->DesiredSubdivisionLevel();
  const int64_t b = std::lrint(std::pow(2.0, level));

  // The subdivided points, each once, in the order the faces give them; mesh point i
  // is the copy of union[i].
  std::vector<const TNavosubdivisionPoint*> points;
  std::unordered_map<const TNavosubdivisionPoint*, int32_t> indexOf;
  // Only an estimate to limit reallocation. At level 3, b is 8 and each control face counts for 2
  // * 8 * 7 = 112 points; the inner maximum keeps level 0 from giving zero.
  points.reserve(static_cast<size_t>(Controlfaces.size() * 2 * b * std::max<int64_t>(b - 1, 1)));
  for (TNavoSubdivisionControlFace* face : Controlfaces) {
    TNavoSubdivisionSurface* surface = face->Owner();
    // The surface must be built before the points of its faces are read.
    if (surface != nullptr && !surface->Build()) surface->Rebuild();
    // emplace succeeds only for a point not seen before, so a point shared by neighbouring faces
    // keeps its first index and the copied faces stay connected.
    for (const TNavosubdivisionPoint* p : face->InteriorPoints())
      if (indexOf.emplace(p, static_cast<int32_t>(points.size())).second) points.push_back(p);
  }
  FPoints.reserve(points.size() * (Mirror ? 2 : 1));
  std::vector<TNavoPolyMeshPoint*> copies;
  copies.reserve(points.size());
  for (const TNavosubdivisionPoint* p : points) {
    TNavoPolyMeshPoint* copy = NewPoint(p->Coordinate());
    copy->FFaces.reserve(p->NumberOfFaces());
    copy->FEdges.reserve(p->NumberOfEdges());
    copies.push_back(copy);
  }
  std::vector<TNavoPolyMeshPoint*> mirrors;
  if (Mirror) {
    mirrors.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      if (OnCentrePlaneBorder(points[i])) {
        // Using the copy as its own mirror joins the two halves here; a second point at the same
        // place would leave a seam of open edges.
        mirrors.push_back(copies[i]);
        continue;
      }
      const T3DCoordinate c = points[i]->Coordinate();
      // With Mirror set, the other points get a mirror even if their layer isn't symmetric; the
      // choice per layer is made when faces are added.
      mirrors.push_back(NewPoint({c.X, -c.Y, c.Z}));
    }
  }
  const int32_t copiesPerFace = Mirror ? 2 : 1;
  FFaces.reserve(Controlfaces.size() * copiesPerFace);
  FEdges.reserve(static_cast<size_t>(std::max(0, Controlfaces.front()->Owner()->NumberOfEdges())) * copiesPerFace);

  const auto index = [&indexOf](const TNavosubdivisionPoint* P) {
    const auto it = indexOf.find(P);
    // A child corner missing from the collected points stops the copy, since there would be no
    // mesh point to stand for it.
    if (it == indexOf.end()) throw TNavoGeometryError(GetUserString(5948));
    return it->second;
  };
  std::vector<TNavoPolyMeshPoint*> ring, mirrored;
  for (TNavoSubdivisionControlFace* face : Controlfaces) {
    const bool symmetric = Mirror && face->Layer() != nullptr && face->Layer()->Symmetric();
    for (const auto& child : face->Children()) {
      ring.clear();
      mirrored.clear();
      for (const TNavosubdivisionPoint* p : child->Points()) {
        const int32_t i = index(p);
        ring.push_back(copies[i]);
        // Inserting at the front reverses the ring. Mirroring flips the winding, so 1, 2, 3, 4
        // must become 4', 3', 2', 1' for the mirrored face to keep facing the corresponding way.
        if (symmetric) mirrored.insert(mirrored.begin(), mirrors[i]);
      }
      if (ring.empty()) continue;
      AddLinkedFace(ring.data(), static_cast<int32_t>(ring.size()), true);
      if (symmetric) AddLinkedFace(mirrored.data(), static_cast<int32_t>(mirrored.size()), true);
    }
    for (const TNavoSubdivisionEdge* edge : face->ControlEdges()) {
      if (!edge->Crease()) continue;
      const auto a = indexOf.find(edge->StartPoint());
      const auto c = indexOf.find(edge->EndPoint());
      // Unlike a child corner, a control edge end that wasn't collected is no error; its crease is
      // just not carried over.
      if (a == indexOf.end() || c == indexOf.end()) continue;
      if (TNavoPolyMeshEdge* e = EdgeExists(copies[a->second], copies[c->second])) e->FCrease = true;
      if (Mirror)
        if (TNavoPolyMeshEdge* e = EdgeExists(mirrors[a->second], mirrors[c->second])) e->FCrease = true;
    }
  }
  // This waits until all faces are in, because an edge with one face so far may get its second
  // from a later control face.
  for (TNavoPolyMeshEdge* edge : FEdges)
    if (edge->NumberOfFaces() < 2) edge->FCrease = true;
}

}  // namespace navo

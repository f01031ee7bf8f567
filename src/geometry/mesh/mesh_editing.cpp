// Topology editing of the mesh: inserting points and edges, collapsing edges and
// points, re-orienting, chaining loose edges and filling rings with triangles.
#include <algorithm>

#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/mesh/polygon.h"

namespace navo {

namespace {

// A chain that closes on itself lists its first point again at the end; a ring of mesh
// points takes it once.
TNavoMeshPointList WithoutClosingRepeat(TNavoMeshPointList Points) {
  // Nulls go first so that the ends compared next are real points: A B C A becomes A B C, and a
  // single point stays.
  Points.erase(std::remove(Points.begin(), Points.end(), nullptr), Points.end());
  if (Points.size() > 1 && Points.back() == Points.front()) Points.pop_back();
  return Points;
}

bool ShareAPoint(const TNavoPolyMeshEdge* A, const TNavoPolyMeshEdge* B) {
  return A->StartPoint() == B->StartPoint() || A->StartPoint() == B->EndPoint() ||
         A->EndPoint() == B->StartPoint() || A->EndPoint() == B->EndPoint();
}

}  // namespace

// ---- Edge ----

TNavoPolyMeshPoint* TNavoPolyMeshEdge::InsertPoint(const T3DCoordinate& P) {
  // This edge becomes the half from its start to the new point, and a second edge runs on to the
  // old end. Pointers to this edge stay valid, but its end point changes.
  TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr) return nullptr;
  TNavoPolyMeshPoint* point = mesh->NewPoint(P);
  for (TNavoPolyMeshFace* face : FFaces) {
    const int32_t i = face->IndexOfPoint(FStartpoint);
    const int32_t j = face->IndexOfPoint(FEndpoint);
    if (i < 0 || j < 0) continue;
    const int32_t n = face->NumberOfpoints();
    // The place in the ring that puts the new point between the two ends. Ends at 1 and 2 give 2.
    // Ends at 0 and 3 in a ring of four give 0, which lies between last and first as the ring
    // closes.
    int32_t at = -1;
    if (j == i + 1)
      at = j;
    else if (i == j + 1)
      at = i;
    else if ((i == 0 && j == n - 1) || (j == 0 && i == n - 1))
      at = 0;
    if (at < 0) continue;
    face->FPoints.insert(face->FPoints.begin() + at, point);
    point->AddFace(face);
  }
  // The order matters: the old end drops this edge and passes to the second one while FEndpoint
  // still names it, and after that FEndpoint moves to the new point.
  FEndpoint->DeleteEdge(this);
  TNavoPolyMeshEdge* second = mesh->AddEdge(point, FEndpoint);
  second->FCrease = FCrease;
  for (TNavoPolyMeshFace* face : FFaces) second->AddFace(face);
  FEndpoint = point;
  point->AddEdge(this);
  mesh->SetBuild(false);
  return point;
}

// Merges the two faces of this edge and deletes the edge, so a caller must not use it afterwards.
// Without exactly two faces nothing happens and the result is true. An end with two edges or fewer
// also stops it, with false. After a merge the result tells whether the new ring has all the
// corners expected.
bool TNavoPolyMeshEdge::Collapse() {
  if (FFaces.size() != 2) return true;
  if (FStartpoint->NumberOfEdges() <= 2 || FEndpoint->NumberOfEdges() <= 2) return false;
  TNavoPolyMesh* mesh = Owner();
  TNavoPolyMeshFace* F1 = FFaces[0];
  TNavoPolyMeshFace* F2 = FFaces[1];

  // F2 must run along the edge against F1.
  const int32_t a = F1->NumberOfpoints();
  for (int32_t k = 0; k < a; ++k) {
    TNavoPolyMeshPoint* prev = F1->FPoints[(k + a - 1) % a];
    TNavoPolyMeshPoint* cur = F1->FPoints[k];
    if (!((prev == FStartpoint && cur == FEndpoint) || (prev == FEndpoint && cur == FStartpoint))) continue;
    const int32_t at = F2->IndexOfPoint(cur);
    const int32_t b = F2->NumberOfpoints();
    if (at < 0 || F2->FPoints[(at + 1) % b] != prev) F2->Invert();
    break;
  }
  // Makes i the earlier end of the edge in ring direction and j the one right after it. An edge
  // over the seam of a triangle, at 0 and 2, gives i = 2 and j = 0.
  const auto ordered = [this](const TNavoPolyMeshFace* F, int32_t& i, int32_t& j) {
    const int32_t n = F->NumberOfpoints();
    i = F->IndexOfPoint(FStartpoint);
    j = F->IndexOfPoint(FEndpoint);
    if (j < i && i - j == 1) std::swap(i, j);
    if (i == 0 && j == n - 1) std::swap(i, j);
  };
  int32_t i1, j1, i2, j2;
  ordered(F1, i1, j1);
  ordered(F2, i2, j2);
  const int32_t b = F2->NumberOfpoints();

  // The points forget both faces here, but the faces keep their rings, which the steps below still
  // read.
  for (TNavoPolyMeshFace* F : {F1, F2})
    for (TNavoPolyMeshPoint* p : F->FPoints) p->DeleteFace(F);

  TNavoPolyMeshFace* F3 = mesh->NewFace();
  const auto append = [F3](TNavoPolyMeshPoint* p) {
    if (!Contains(F3->FPoints, p)) F3->AddPoint(p);
  };
  // Walks F1 up to the edge, round F2 and back into F1, skipping repeats. With F1 = A B C, F2 = C
  // B D and the edge B-C, this yields A B, then D, then C: four corners, which is 3 + 3 − 2.
  for (int32_t k = 0; k <= i1; ++k) append(F1->FPoints[k]);
  for (int32_t k = j2; k < b; ++k) append(F2->FPoints[k]);
  for (int32_t k = 0; k <= i2; ++k) append(F2->FPoints[k]);
  for (int32_t k = j1; k < a; ++k) append(F1->FPoints[k]);
  const bool result = F3->NumberOfpoints() == a + b - 2;

  // No edge may keep a reference to the released faces, also when the two faces shared
  // more than this edge.
  for (TNavoPolyMeshFace* F : {F1, F2}) {
    const int32_t n = F->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k)
      if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(F->FPoints[(k + n - 1) % n], F->FPoints[k])) {
        RemoveOnce(edge->FFaces, F1);
        RemoveOnce(edge->FFaces, F2);
      }
  }
  // The edges round the merged face take it over from the two old ones. One with no other face is
  // now a border and becomes a crease.
  const int32_t n3 = F3->NumberOfpoints();
  for (int32_t k = 0; k < n3; ++k) {
    TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(F3->FPoints[(k + n3 - 1) % n3], F3->FPoints[k]);
    if (edge == nullptr || edge == this) continue;
    edge->AddFace(F3);
    if (edge->NumberOfFaces() < 2) edge->FCrease = true;
  }

  FCrease = false;
  // The points and the mesh let go of the edge and both faces before these are deleted, so no list
  // keeps a dangling pointer.
  FStartpoint->DeleteEdge(this);
  FEndpoint->DeleteEdge(this);
  mesh->DeleteEdge(this);
  mesh->DeleteFace(F1);
  mesh->DeleteFace(F2);
  delete F1;
  delete F2;
  if (mesh->Build()) mesh->SetBuild(false);
  delete this;
  // A local value, as no member may be read once the edge has deleted itself.
  return result;
}

// ---- Face ----

TNavoPolyMeshEdge* TNavoPolyMeshFace::InsertEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2) {
  // Splits the face between two of its corners by making two new faces and deleting this one, so
  // the face pointer is void after a split. The result is the edge between the points, or null
  // when there is none.
  TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr || P1 == nullptr || P2 == nullptr) return nullptr;
  if (P1->IndexOfFace(this) >= 0 && P2->IndexOfFace(this) >= 0 && P1 != P2) {
    const int32_t n = NumberOfpoints();
    const auto walk = [this, n](TNavoPolyMeshPoint* From, TNavoPolyMeshPoint* To) {
      TNavoMeshPointList ring;
      const int32_t start = IndexOfPoint(From);
      for (int32_t k = 0; k < n; ++k) {
        ring.push_back(FPoints[(start + k) % n]);
        if (ring.back() == To) break;
      }
      return ring;
    };
    // Both rings hold both points: a face A B C D split from A to C gives A B C and C D A.
    const TNavoMeshPointList ringA = walk(P1, P2);
    const TNavoMeshPointList ringB = walk(P2, P1);
    for (const TNavoMeshPointList* ring : {&ringA, &ringB}) {
      // For neighbouring corners one walk has two points and is skipped, while the other rebuilds
      // the whole face.
      if (ring->size() <= 2) continue;
      if (TNavoPolyMeshFace* face = mesh->AddFace(*ring)) face->FShellElement = FShellElement;
    }
    // Comes last because the new faces take their shell flag from this one.
    Delete();
  }
  return TNavoPolyMesh::EdgeExists(P1, P2);
}

// ---- Point ----

void TNavoPolyMeshPoint::Collapse() {
  // Removes the point and closes the surface over it. With more than two faces, the edges round
  // them become one new face. With fewer, each face is made again without the point.
  TNavoPolyMesh* mesh = FOwner;
  if (mesh == nullptr) return;
  // Points that may be released meanwhile are looked up again by identity and serial.
  const auto alive = [mesh](TNavoPolyMeshPoint* P, uint64_t Serial) {
    // The list is searched before the serial is read, so a released point is not touched. The
    // serial tells a new point at the same address from the old one.
    return Contains(mesh->PointList(), P) && P->Serial() == Serial;
  };

  if (FFaces.size() > 2) {
    std::vector<std::pair<TNavoPolyMeshPoint*, uint64_t>> neighbours;
    for (TNavoPolyMeshEdge* edge : FEdges) {
      TNavoPolyMeshPoint* other = edge->StartPoint() == this ? edge->EndPoint() : edge->StartPoint();
      neighbours.emplace_back(other, other->Serial());
    }
    TNavoMeshEdgeList rim;
    // Gathers the sides of the surrounding faces that don't touch this point, each once. Four
    // quads round a point give eight, which chain into one ring.
    for (const TNavoPolyMeshFace* face : FFaces) {
      const int32_t n = face->NumberOfpoints();
      for (int32_t k = 0; k < n; ++k) {
        TNavoPolyMeshPoint* prev = face->FPoints[(k + n - 1) % n];
        TNavoPolyMeshPoint* p = face->FPoints[k];
        if (prev == this || p == this) continue;
        TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(prev, p);
        if (edge != nullptr && !Contains(rim, edge)) rim.push_back(edge);
      }
    }
    if (rim.size() >= 3) {
      std::vector<TNavoMeshPointList> chains;
      mesh->IsolateEdges(rim, chains);
      for (const TNavoMeshPointList& chain : chains) {
        const TNavoMeshPointList ring = WithoutClosingRepeat(chain);
        if (ring.size() > 2) mesh->AddFace(ring);
      }
    }
    Delete();
    // A neighbour left with two edges between several faces no longer shapes the surface and is
    // collapsed in turn. Each such call can release others, so every one is checked first.
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
      TNavoPolyMeshPoint* point = it->first;
      if (!alive(point, it->second)) continue;
      if (point->NumberOfFaces() > 1 && point->NumberOfEdges() == 2) point->Collapse();
    }
    return;
  }

  int32_t open = 0;
  for (const TNavoPolyMeshEdge* edge : FEdges)
    if (edge->NumberOfFaces() == 1) ++open;
  if (open >= 2) {
    // A copy, because Collapse takes edges out of FEdges. Merging the faces on both sides of each
    // inner edge leaves a border point with fewer faces to remake.
    const TNavoMeshEdgeList edges = FEdges;
    for (auto it = edges.rbegin(); it != edges.rend(); ++it)
      if ((*it)->NumberOfFaces() > 1) (*it)->Collapse();
  }
  TNavoPolyMeshPoint* P1 = nullptr;
  TNavoPolyMeshPoint* P2 = nullptr;
  uint64_t s1 = 0, s2 = 0;
  bool crease = false;
  // Counted after the merging above. With two edges left, the point sits between P1 and P2, and
  // the edge that replaces both is a crease if either was.
  const bool twoEdges = FEdges.size() == 2;
  if (twoEdges) {
    P1 = FEdges[0]->StartPoint() == this ? FEdges[0]->EndPoint() : FEdges[0]->StartPoint();
    P2 = FEdges[1]->StartPoint() == this ? FEdges[1]->EndPoint() : FEdges[1]->StartPoint();
    s1 = P1->Serial();
    s2 = P2->Serial();
    crease = FEdges[0]->Crease() || FEdges[1]->Crease();
  }
  const TNavoMeshFaceList faces = FFaces;
  for (auto it = faces.rbegin(); it != faces.rend(); ++it) {
    TNavoMeshPointList ring = (*it)->Points();
    // A face of four corners becomes a triangle. A triangle keeps two points and is not replaced.
    ring.erase(std::remove(ring.begin(), ring.end(), this), ring.end());
    if (ring.size() > 2) mesh->AddFace(ring);
    (*it)->Delete();
  }
  // This point may be released by now.
  if (twoEdges && alive(P1, s1) && alive(P2, s2))
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(P1, P2)) edge->SetCrease(crease);
}

// ---- Mesh ----

void TNavoPolyMesh::SortEdges(TNavoMeshEdgeList& Edges) {
  // Swaps the ends of edges so that each starts where the one before ends. The order of the list
  // is not changed, so neighbours in it must already share a point.
  if (Edges.size() < 2) return;
  TNavoPolyMeshEdge* e1 = Edges[0];
  TNavoPolyMeshEdge* e2 = Edges[1];
  // The first two edges fix the direction. B-A and B-C need the first turned, B-A and C-B need
  // both, and A-B and C-B need the second.
  if (e2->StartPoint() == e1->StartPoint()) {
    e1->SwapData();
  } else if (e1->StartPoint() == e2->EndPoint()) {
    e1->SwapData();
    e2->SwapData();
  } else if (e1->EndPoint() != e2->StartPoint() && e1->EndPoint() == e2->EndPoint()) {
    e2->SwapData();
  }
  for (size_t i = 2; i < Edges.size(); ++i)
    if (Edges[i - 1]->EndPoint() == Edges[i]->EndPoint()) Edges[i]->SwapData();
}

void TNavoPolyMesh::SortEdges(TNavoMeshEdgeList& Edges, TNavoMeshPointList& Points) {
  Points.clear();
  if (Edges.empty()) return;
  Points.reserve(Edges.size() + 1);
  SortEdges(Edges);
  // The start of the first edge and the end of each give one point more than there are edges. A
  // closed chain therefore repeats its first point at the end.
  Points.push_back(Edges.front()->StartPoint());
  for (const TNavoPolyMeshEdge* edge : Edges) Points.push_back(edge->EndPoint());
}

// Sorts loose edges into chains, growing each at both ends until no edge left shares a point with
// them. Source is emptied, and the chains are added to what Destination holds.
void TNavoPolyMesh::IsolateEdges(TNavoMeshEdgeList& Source, std::vector<TNavoMeshPointList>& Destination) {
  while (!Source.empty()) {
    TNavoMeshEdgeList chain{Source.front()};
    Source.erase(Source.begin());
    bool found = true;
    while (!Source.empty() && found) {
      found = false;
      for (size_t i = 0; i < Source.size(); ++i) {
        TNavoPolyMeshEdge* candidate = Source[i];
        if (ShareAPoint(candidate, chain.front())) {
          chain.insert(chain.begin(), candidate);
        } else if (ShareAPoint(candidate, chain.back())) {
          chain.push_back(candidate);
        } else {
          continue;
        }
        Source.erase(Source.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
        break;
      }
    }
    // Fewer than three edges can't enclose an area, so such a chain is dropped.
    if (chain.size() >= 3) {
      TNavoMeshPointList points;
      SortEdges(chain, points);
      Destination.push_back(std::move(points));
    }
  }
}

void TNavoPolyMesh::Initialize(int32_t EdgeStartIndex) {
  // The start is one below the given index but not below 0. Edges without faces are detached from
  // their points and lose the crease, edges with two faces stay as they are, and the others become
  // creases.
  for (int32_t i = std::max(0, EdgeStartIndex - 1); i < NumberOfEdges(); ++i) {
    TNavoPolyMeshEdge* edge = FEdges[i];
    if (edge->NumberOfFaces() == 0) {
      if (edge->StartPoint() != nullptr) edge->StartPoint()->DeleteEdge(edge);
      if (edge->EndPoint() != nullptr) edge->EndPoint()->DeleteEdge(edge);
      edge->SetCrease(false);
    } else if (edge->NumberOfFaces() != 2) {
      edge->SetCrease(true);
    }
  }
}

void TNavoPolyMesh::AddTriangulatedFace(const TNavoMeshPointList& Points, bool SetCreaseEdges) {
  const TNavoMeshPointList ring = WithoutClosingRepeat(Points);
  if (ring.size() < 3) return;
  TNavoPolygon polygon;
  polygon.SetCapacity(static_cast<int32_t>(ring.size()) + 1);
  for (const TNavoPolyMeshPoint* p : ring) polygon.Add(p->Coordinate());
  // The triangles refer to points by index, which works because the polygon was filled in ring
  // order. If the triangulation fails, no face is added.
  if (!polygon.Triangulate(nullptr, false)) return;
  for (int32_t t = 0; t < polygon.NumberOftriangles(); ++t) {
    const TNavoPolygonTriangle& triangle = polygon.Triangle(t);
    const int32_t n = static_cast<int32_t>(ring.size());
    // Triangles that name a point outside the ring, or the same mesh point twice, make no face.
    if (triangle.ind1 >= n || triangle.ind2 >= n || triangle.ind3 >= n) continue;
    TNavoPolyMeshPoint* corners[3] = {ring[triangle.ind1], ring[triangle.ind2], ring[triangle.ind3]};
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) continue;
    AddFace(corners, 3);
  }
  if (!SetCreaseEdges) return;
  // Just the sides of the ring become creases, including the one from last to first. The edges
  // between the triangles inside it are left alone.
  for (size_t i = 0; i < ring.size(); ++i)
    if (TNavoPolyMeshEdge* edge = EdgeExists(ring[i], ring[(i + 1) % ring.size()])) edge->SetCrease(true);
}

}  // namespace navo

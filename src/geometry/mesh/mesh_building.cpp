// Filling or changing a whole mesh: copies, appending another mesh, boxes, the mirror
// image in the centre plane and merging coplanar triangle pairs.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "foundation/user_strings.h"
#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/poly_mesh.h"

namespace navo {

namespace mesh_building_detail {

// Room for More elements beyond those held. Growing by at least half keeps many appends
// linear: room for exactly the new ones would move the whole list on every append.
template <class TList>
void ReserveMore(TList& List, size_t More) {
  // Room is taken for the larger of the need and one and a half times the capacity: a full list of
  // 100 asked for 1 more gets 150, asked for 200 more gets 300.
  const size_t needed = List.size() + More;
  if (needed > List.capacity()) List.reserve(std::max(needed, List.capacity() + List.capacity() / 2));
}

}  // namespace mesh_building_detail

using mesh_building_detail::ReserveMore;

// Points are copied first, then edges, then faces, because each later pass translates the source's
// points to their copies and the face pass looks up edges that must already exist. Mesh itself is
// left as it was.
void TNavoPolyMesh::AddMesh(TNavoPolyMesh& Mesh) {
  if (&Mesh == this) {
    // Appending a mesh to itself copies what it holds now.
    TNavoPolyMesh copy;
    // The recursion stops after one level: copy is another object than Mesh, so neither the
    // AddMesh inside Assign nor the call below comes back here.
    copy.Assign(Mesh);
    AddMesh(copy);
    return;
  }
  // The sort works on a copy of the list, so the source keeps its own point order while the new
  // points are made in serial order.
  TNavoMeshPointList sorted = Mesh.FPoints;
  std::stable_sort(sorted.begin(), sorted.end(), BySerial<TNavoPolyMeshPoint>);
  std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> copies;
  copies.reserve(sorted.size());
  ReserveMore(FPoints, sorted.size());
  ReserveMore(FEdges, Mesh.FEdges.size());
  ReserveMore(FFaces, Mesh.FFaces.size());
  for (const TNavoPolyMeshPoint* p : sorted) {
    TNavoPolyMeshPoint* copy = NewPoint(p->Coordinate());
    copy->FFaces.reserve(p->FFaces.size());
    copy->FEdges.reserve(p->FEdges.size());
    copies[p] = copy;
  }
  // Null for a point that is not in the source's list. An edge with such an end is skipped and a
  // face loses that corner.
  const auto copyOf = [&copies](const TNavoPolyMeshPoint* P) -> TNavoPolyMeshPoint* {
    const auto it = copies.find(P);
    return it == copies.end() ? nullptr : it->second;
  };
  for (const TNavoPolyMeshEdge* e : Mesh.FEdges) {
    TNavoPolyMeshPoint* a = copyOf(e->StartPoint());
    TNavoPolyMeshPoint* b = copyOf(e->EndPoint());
    if (a == nullptr || b == nullptr) continue;
    TNavoPolyMeshEdge* edge = NewEdge(a, b);
    edge->FCrease = e->Crease();
    edge->FFaces.reserve(e->FFaces.size());
  }
  for (const TNavoPolyMeshFace* f : Mesh.FFaces) {
    TNavoPolyMeshFace* face = NewFace();
    face->FShellElement = f->ShellElement();
    face->FPoints.reserve(f->FPoints.size());
    // Starting from the last corner lets the first round handle the closing edge: a ring A B C is
    // walked as C-A, A-B, B-C.
    TNavoPolyMeshPoint* prev = f->FPoints.empty() ? nullptr : copyOf(f->FPoints.back());
    for (const TNavoPolyMeshPoint* p : f->FPoints) {
      TNavoPolyMeshPoint* copy = copyOf(p);
      if (copy == nullptr) continue;
      copy->FFaces.push_back(face);
      face->FPoints.push_back(copy);
      // No edge is made here. A side without an edge in the source has none in the copy either.
      if (TNavoPolyMeshEdge* edge = EdgeExists(prev, copy)) edge->FFaces.push_back(face);
      prev = copy;
    }
  }
  SetBuild(false);
}

void TNavoPolyMesh::Assign(const TNavoEntity& Entity) {
  // A reference cast throws std::bad_cast for an entity of another type, before anything in this
  // mesh has been cleared.
  const auto& source = dynamic_cast<const TNavoPolyMesh&>(Entity);
  if (&source == this) return;
  // AddMesh takes a non-const reference, although it only reads a mesh other than itself.
  auto& S = const_cast<TNavoPolyMesh&>(source);
  Clear();
  TNavoEntity::Assign(S);
  FDecimals = S.FDecimals;
  FCreaseEdgeColor = S.FCreaseEdgeColor;
  FClosed = S.FClosed;
  FDrawOpenPoints = S.FDrawOpenPoints;
  FAlpha = S.FAlpha;
  // AddMesh ends by marking this mesh unbuilt, so the source's state is noted here and put back
  // afterwards.
  const bool build = S.FBuild;
  AddMesh(S);
  // The index fits the copied list because AddMesh appends edges in the source's order to a list
  // that Clear has emptied.
  FLastCreaseEdgeIndex = S.FLastCreaseEdgeIndex;
  // The setter resets the crease count of an unbuilt copy; the cached values are taken
  // over either way.
  SetBuild(build);
  FClosed = S.FClosed;
  FMin = S.FMin;
  FMax = S.FMax;
  FMaxVolume = S.FMaxVolume;
  FCOG = S.FCOG;
}

// Corners 0 to 3 lie at Min.Z and 4 to 7 above them at Max.Z. With Min below Max, each ring in the
// table runs counterclockwise seen from outside: 0, 1, 5, 4 goes along +X, then +Z, which gives a
// normal towards −Y.
void TNavoPolyMesh::SetBox(const T3DCoordinate& Min, const T3DCoordinate& Max) {
  const T3DCoordinate corners[8] = {{Min.X, Min.Y, Min.Z}, {Max.X, Min.Y, Min.Z}, {Max.X, Max.Y, Min.Z},
                                    {Min.X, Max.Y, Min.Z}, {Min.X, Min.Y, Max.Z}, {Max.X, Min.Y, Max.Z},
                                    {Max.X, Max.Y, Max.Z}, {Min.X, Max.Y, Max.Z}};
  Clear();
  TNavoPolyMeshPoint* points[8];
  for (int32_t i = 0; i < 8; ++i) points[i] = AddPoint(corners[i]);
  static constexpr int32_t kFaces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                           {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};
  for (const auto& face : kFaces) {
    TNavoMeshPointList ring;
    for (const int32_t corner : face)
      if (std::find(ring.begin(), ring.end(), points[corner]) == ring.end()) ring.push_back(points[corner]);
    // When corners share a point, as can happen in a flat box, the ring holds it once. A side left
    // with fewer than three points has no area and gets no face.
    if (ring.size() > 2) AddFace(ring);
  }
  for (TNavoPolyMeshEdge* edge : FEdges) edge->FCrease = true;
}

// Negating Y turns every ring the other way round, so each face is inverted to keep its normal on
// the same side of the surface.
void TNavoPolyMesh::Mirror() {
  for (TNavoPolyMeshPoint* p : FPoints) p->FCoordinate.Y = -p->FCoordinate.Y;
  InvalidatePointIndex();
  for (TNavoPolyMeshFace* f : FFaces) f->Invert();
  // The old minimum is saved because the next line overwrites it: a Y range of −2 to 5 becomes −5
  // to 2.
  const float minY = FMin.Y;
  FMin.Y = -FMax.Y;
  FMax.Y = -minY;
  FCOG.Y = -FCOG.Y;
}

// Removes the edge between two coplanar triangles, leaving one face of four corners. That face no
// longer passes the three-corner test, so a flat fan is merged in pairs and not into one large
// face. The result tells whether an edge went.
bool TNavoPolyMesh::MergeTriangles(TNavoProgressReport* ProgressBar) {
  // The order of the walk decides which triangles pair up, so sorting by serial makes the outcome
  // independent of how the lists were ordered before.
  std::stable_sort(FPoints.begin(), FPoints.end(), BySerial<TNavoPolyMeshPoint>);
  std::stable_sort(FEdges.begin(), FEdges.end(), BySerial<TNavoPolyMeshEdge>);
  std::stable_sort(FFaces.begin(), FFaces.end(), BySerial<TNavoPolyMeshFace>);
  FPointsSorted = FEdgesSorted = FFacesSorted = true;
  if (!FBuild) Rebuild();
  // A thousandth of the box diagonal, so a mesh 50 across allows 0.05. The box must be current,
  // hence the rebuild above.
  const float tolerance = 0.001f * PointDistance(FMin, FMax);
  const int32_t edgeCount = NumberOfEdges();
  const int32_t step = edgeCount <= 1000      ? 1
                       : edgeCount <= 10000   ? 5
                       : edgeCount <= 100000  ? 50
                       : edgeCount <= 1000000 ? 500
                                              : 5000;
  if (ProgressBar != nullptr) {
    ProgressBar->SetProgressMessage(GetUserString(5974));
    ProgressBar->SetMax(edgeCount / step);
  }
  bool changed = false;
  // Walking backwards keeps the indices still to come valid when Collapse takes an edge out of the
  // list.
  for (int32_t i = NumberOfEdges() - 1; i >= 0; --i) {
    if (i < NumberOfEdges()) {
      TNavoPolyMeshEdge* edge = FEdges[i];
      if (edge->NumberOfFaces() == 2 && edge->Face(0)->NumberOfpoints() == 3 &&
          edge->Face(1)->NumberOfpoints() == 3) {
        const auto& first = edge->Face(0)->Points();
        const T3DPlane plane = PlaneFromPoints(first[0]->Coordinate(), first[1]->Coordinate(), first[2]->Coordinate());
        const TNavoPolyMeshPoint* third = nullptr;
        for (const TNavoPolyMeshPoint* p : edge->Face(1)->Points())
          if (p != edge->StartPoint() && p != edge->EndPoint()) third = p;
        // Coplanar within the tolerance on either side of the first triangle's plane.
        if (third != nullptr && std::fabs(PlaneDistance(third->Coordinate(), plane)) <= tolerance) {
          // Collapse deletes the edge object, and its result can be false after a merge or true
          // without one. The edge count is what shows a change.
          const int32_t before = NumberOfEdges();
          edge->Collapse();
          if (NumberOfEdges() != before) changed = true;
        }
      }
    }
    if (ProgressBar != nullptr && (i + 1) % step == 0) ProgressBar->SetPosition(ProgressBar->Position() + 1);
  }
  if (changed) {
    // Points that the merging left without faces and edges are dropped, again from the end because
    // the list shrinks.
    for (int32_t i = NumberOfPoints() - 1; i >= 0; --i) {
      TNavoPolyMeshPoint* p = FPoints[i];
      if (p->NumberOfFaces() == 0 && p->NumberOfEdges() == 0) p->Delete();
    }
    FPoints.shrink_to_fit();
    FEdges.shrink_to_fit();
    FFaces.shrink_to_fit();
    SetBuild(false);
  }
  if (ProgressBar != nullptr) {
    ProgressBar->SetPosition(0);
    ProgressBar->SetProgressMessage("");
  }
  return changed;
}

}  // namespace navo

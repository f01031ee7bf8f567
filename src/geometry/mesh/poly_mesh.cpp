/*
 * Builds, edits and takes apart a polygon mesh whose points, edges and faces refer to each other
 * by plain pointers. Faces enter through the AddFace overloads, which find or make the points and
 * the edges of each side and then link both ways. Removal runs through the elements' own Delete
 * methods, which call one another, so the listed and deleting flags decide who releases what.
 * Changes clear the build flag; the getters for extents, closedness, volume and centre then call
 * Rebuild, which reorders edges, orients a closed mesh and refills the cached values. Creation
 * serials order the lists, and the sorted flags say whether bisection may be used on them.
 */
#include "geometry/mesh/poly_mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/mesh_math.h"

namespace navo {

namespace {

// One count for every mesh of the process, since elements move between meshes; atomic,
// so that a mesh made on a calculation's worker thread never races the GUI thread's. A
// thread's elements still count up in the order it makes them, which is all the order of
// a mesh's lists depends on.
uint64_t NextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

// An index outside the list, negative ones included, gives null instead of an invalid read; the
// indexed getters of all four classes rely on this.
template <class T>
T* At(const std::vector<T*>& List, int32_t Index) {
  return Index >= 0 && Index < static_cast<int32_t>(List.size()) ? List[Index] : nullptr;
}

// Removes Item from a mesh list: by bisection when the list is in serial order.
template <class T>
void RemoveFromMeshList(std::vector<T*>& List, bool Sorted, const T* Item) {
  // Bisection is only valid while the list is in serial order. If it does not land on Item, the
  // linear removal below still gets its turn.
  if (Sorted) {
    const auto it = std::lower_bound(List.begin(), List.end(), Item, BySerial<T>);
    if (it != List.end() && *it == Item) {
      List.erase(it);
      return;
    }
  }
  RemoveOnce(List, Item);
}

}  // namespace

TNavoMeshElement::TNavoMeshElement() : FSerial(NextSerial()) {}

// ---- Point ----

TNavoPolyMeshPoint::TNavoPolyMeshPoint(TNavoPolyMesh* Owner) : FOwner(Owner) {}

void TNavoPolyMeshPoint::SetCoordinate(const T3DCoordinate& Value) {
  FCoordinate = Value;
  if (FOwner != nullptr) {
    // Clears the flag directly rather than through SetBuild, so the cached volume and centre stay
    // until the next Rebuild. The point index must go as well, because it files points by their
    // old position.
    FOwner->FBuild = false;
    FOwner->InvalidatePointIndex();
  }
}

TNavoPolyMeshEdge* TNavoPolyMeshPoint::Edge(int32_t Index) const { return At(FEdges, Index); }
TNavoPolyMeshFace* TNavoPolyMeshPoint::Face(int32_t Index) const { return At(FFaces, Index); }

int32_t TNavoPolyMeshPoint::VertexIndex() const {
  if (FOwner == nullptr) return -1;
  const auto& list = FOwner->FPoints;
  const auto it = std::lower_bound(list.begin(), list.end(), this, BySerial<TNavoPolyMeshPoint>);
  return it != list.end() && *it == this ? static_cast<int32_t>(it - list.begin()) : -1;
}

T3DCoordinate TNavoPolyMeshPoint::Normal() const {
  T3DCoordinate sum;
  for (const TNavoPolyMeshFace* face : FFaces) {
    const auto& ring = face->Points();
    const int32_t n = static_cast<int32_t>(ring.size());
    const int32_t i = face->IndexOfPoint(this);
    if (i < 0 || n < 3) continue;
    T3DCoordinate contribution;
    // A triangle or quad contributes the normal at this very corner, taken from the two ring
    // neighbours; in a quad with i = 0 these are ring[3] and ring[1].
    if (n <= 4) {
      contribution = TriangleNormal(ring[(i + n - 1) % n]->FCoordinate, FCoordinate, ring[(i + 1) % n]->FCoordinate);
    } else {
      const T3DCoordinate centre = face->Centre();
      for (int32_t k = 0; k + 1 < n; ++k)
        contribution = VectorSum(contribution, TriangleNormal(centre, ring[k]->FCoordinate, ring[k + 1]->FCoordinate));
      // Brought to unit length so that a face with many sides does not outweigh the others around
      // the point.
      contribution = NormalizeVector(contribution);
    }
    sum = VectorSum(sum, contribution);
  }
  return NormalizeVector(sum);
}

// Counts the lists' capacity, not their size, so the figure does not drop when elements are
// unlinked.
int32_t TNavoPolyMeshPoint::Memory() const {
  return 24 + 14 + 4 * static_cast<int32_t>(FFaces.capacity()) + 14 + 4 * static_cast<int32_t>(FEdges.capacity());
}

// Adjacency lists hold an element once, because their sizes are read as counts: Rebuild takes
// exactly two entries in an edge's face list as closed.
void TNavoPolyMeshPoint::AddEdge(TNavoPolyMeshEdge* Edge) { AddOnce(FEdges, Edge); }
void TNavoPolyMeshPoint::AddFace(TNavoPolyMeshFace* Face) { AddOnce(FFaces, Face); }
void TNavoPolyMeshPoint::DeleteEdge(TNavoPolyMeshEdge* Edge) { RemoveOnce(FEdges, Edge); }
void TNavoPolyMeshPoint::DeleteFace(TNavoPolyMeshFace* Face) { RemoveOnce(FFaces, Face); }

int32_t TNavoPolyMeshPoint::IndexOfFace(const TNavoPolyMeshFace* Face) const {
  const auto it = std::find(FFaces.begin(), FFaces.end(), Face);
  return it == FFaces.end() ? -1 : static_cast<int32_t>(it - FFaces.begin());
}

void TNavoPolyMeshPoint::Clear() {
  FCoordinate = ZeroPoint;
  FFaces.clear();
  FEdges.clear();
}

// Deleting the last edge makes that edge call Delete on its end points, this one included.
// FDeleting turns the nested call into a no-op, so the object is released once, at the end of the
// outer call.
void TNavoPolyMeshPoint::Delete() {
  if (FDeleting) return;
  TNavoPolyMesh* mesh = FOwner;
  FDeleting = true;
  if (mesh != nullptr) {
    mesh->DeletePoint(this);
    mesh->InvalidatePointIndex();
  }
  while (!FEdges.empty()) {
    TNavoPolyMeshEdge* edge = FEdges.back();
    edge->Delete();
    // An edge that was not in its mesh's list is only unlinked from this point.
    if (!FEdges.empty() && FEdges.back() == edge) FEdges.pop_back();
  }
  delete this;
}

// ---- Edge ----

TNavoPolyMeshFace* TNavoPolyMeshEdge::Face(int32_t Index) const { return At(FFaces, Index); }

// An edge stores no mesh pointer; it takes the start point's owner, else the end point's. Without
// end points it has no owner, and Delete then leaves it untouched.
TNavoPolyMesh* TNavoPolyMeshEdge::Owner() const {
  if (FStartpoint != nullptr && FStartpoint->Owner() != nullptr) return FStartpoint->Owner();
  if (FEndpoint != nullptr) return FEndpoint->Owner();
  return nullptr;
}

int32_t TNavoPolyMeshEdge::EdgeIndex() const {
  const TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr) return -1;
  const auto& list = mesh->FEdges;
  // A linear search, since Rebuild moves crease edges to the front and so breaks the serial order
  // that bisection needs.
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

int32_t TNavoPolyMeshEdge::Memory() const { return 13 + 14 + 4 * static_cast<int32_t>(FFaces.capacity()); }

void TNavoPolyMeshEdge::AddFace(TNavoPolyMeshFace* Face) { AddOnce(FFaces, Face); }

void TNavoPolyMeshEdge::DeleteFace(TNavoPolyMeshFace* Face) {
  RemoveOnce(FFaces, Face);
  if (FFaces.size() == 1) FCrease = true;
  if (FFaces.empty()) FCrease = false;
}

// Clears this side of the links only: points and faces that list the edge still do so afterwards.
void TNavoPolyMeshEdge::Clear() {
  FStartpoint = nullptr;
  FEndpoint = nullptr;
  FFaces.clear();
  FCrease = false;
}

void TNavoPolyMeshEdge::Delete() {
  TNavoPolyMesh* mesh = Owner();
  if (mesh == nullptr || !FListed) return;
  // Unlisting comes first. A face deleted below calls Delete on each edge it leaves without faces,
  // this one too, and that nested call must return at the FListed test or the edge would be
  // released twice.
  mesh->DeleteEdge(this);
  while (!FFaces.empty()) {
    TNavoPolyMeshFace* face = FFaces.back();
    face->Delete();
    if (!FFaces.empty() && FFaces.back() == face) FFaces.pop_back();
  }
  // An edge that starts and ends at the same point visits it once, since the first visit may
  // already release it.
  TNavoPolyMeshPoint* ends[2] = {FEndpoint, FStartpoint == FEndpoint ? nullptr : FStartpoint};
  for (TNavoPolyMeshPoint* point : ends) {
    if (point == nullptr) continue;
    point->DeleteEdge(this);
    if (point->FEdges.empty()) point->Delete();
  }
  delete this;
}

// ---- Face ----

TNavoPolyMeshPoint* TNavoPolyMeshFace::Point(int32_t Index) const { return At(FPoints, Index); }

// The owner is read from the first ring point, so it must be fetched before the ring is cleared.
TNavoPolyMesh* TNavoPolyMeshFace::Owner() const { return FPoints.empty() ? nullptr : FPoints.front()->Owner(); }

// The mean of the ring points, not the centroid of the area: extra points along one side pull it
// towards that side.
T3DCoordinate TNavoPolyMeshFace::Centre() const {
  if (FPoints.size() < 2) return ZeroPoint;
  TVec sum;
  for (const TNavoPolyMeshPoint* p : FPoints) sum += TVec(p->Coordinate());
  return (sum / static_cast<double>(FPoints.size())).ToCoordinate();
}

// Sums one triangle per side around the centre, the closing side included (i = 0 pairs with point
// n - 1), so a ring that is not flat still gets a representative normal.
T3DCoordinate TNavoPolyMeshFace::AverageNormal() const {
  const T3DCoordinate c = Centre();
  T3DCoordinate sum;
  const size_t n = FPoints.size();
  for (size_t i = 0; i < n; ++i)
    sum = VectorSum(sum, TriangleNormal(c, FPoints[(i + n - 1) % n]->Coordinate(), FPoints[i]->Coordinate()));
  return NormalizeVector(sum);
}

int32_t TNavoPolyMeshFace::Memory() const { return 6 + 14 + 4 * static_cast<int32_t>(FPoints.capacity()); }

void TNavoPolyMeshFace::AddPoint(TNavoPolyMeshPoint* P) {
  FPoints.push_back(P);
  P->AddFace(this);
}

void TNavoPolyMeshFace::DeletePoint(TNavoPolyMeshPoint* P) { RemoveOnce(FPoints, P); }

int32_t TNavoPolyMeshFace::IndexOfPoint(const TNavoPolyMeshPoint* P) const {
  const auto it = std::find(FPoints.begin(), FPoints.end(), P);
  return it == FPoints.end() ? -1 : static_cast<int32_t>(it - FPoints.begin());
}

void TNavoPolyMeshFace::Clear() {
  FPoints.clear();
  FShellElement = false;
}

void TNavoPolyMeshFace::Delete() {
  TNavoPolyMesh* mesh = Owner();
  // Only a listed face with a known owner is unlinked from its points and edges; otherwise just
  // the object is released.
  if (mesh != nullptr && FListed) {
    mesh->DeleteFace(this);
    FPoints.back()->DeleteFace(this);
    const size_t n = FPoints.size();
    for (size_t i = 0; i < n; ++i) {
      TNavoPolyMeshPoint* prev = FPoints[(i + n - 1) % n];
      TNavoPolyMeshPoint* p = FPoints[i];
      // Deleting an edge may release its end points, but only those left without edges. The edge
      // of this side still holds both prev and p, so they exist when it is looked up.
      TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(prev, p);
      p->DeleteFace(this);
      if (edge == nullptr) continue;
      edge->DeleteFace(this);
      if (edge->FFaces.empty()) edge->Delete();
    }
  }
  Clear();
  delete this;
}

void TNavoPolyMeshFace::Invert() {
  // A ring A, B, C, D becomes A, D, C, B: the same sides run the other way, so no edge or
  // adjacency list needs changing while the normal flips.
  if (FPoints.size() > 1) std::reverse(FPoints.begin() + 1, FPoints.end());
}

// ---- Mesh: lists and elements ----

TNavoPolyMesh::TNavoPolyMesh() { Clear(); }

TNavoPolyMesh::~TNavoPolyMesh() { ReleaseAll(); }

std::unique_ptr<TNavoEntity> TNavoPolyMesh::NewInstance() const { return std::make_unique<TNavoPolyMesh>(); }

// Releases the objects directly, because the elements' own Delete would alter these lists during
// the loops. Only listed elements are reached; one taken off its list is its holder's to release.
void TNavoPolyMesh::ReleaseAll() {
  for (TNavoPolyMeshPoint* p : FPoints) delete p;
  for (TNavoPolyMeshFace* f : FFaces) delete f;
  for (TNavoPolyMeshEdge* e : FEdges) delete e;
  FPoints.clear();
  FFaces.clear();
  FEdges.clear();
  FPointsSorted = FEdgesSorted = FFacesSorted = true;
  InvalidatePointIndex();
}

// Also runs from the constructor, where the lists are still empty and the call reaches this
// version even when a derived class is being made.
void TNavoPolyMesh::Clear() {
  TNavoEntity::Clear();
  ReleaseAll();
  FDecimals = 4;
  FCreaseEdgeColor = 0x0000FF;
  FDrawOpenPoints = false;
  FLastCreaseEdgeIndex = -1;
  FAlpha = 255;
  FClosed = false;
  FMaxVolume = 0;
  FCOG = ZeroPoint;
  FBuild = false;
}

TNavoPolyMeshPoint* TNavoPolyMesh::Point(int32_t Index) const { return At(FPoints, Index); }
TNavoPolyMeshEdge* TNavoPolyMesh::Edge(int32_t Index) const { return At(FEdges, Index); }
TNavoPolyMeshFace* TNavoPolyMesh::Face(int32_t Index) const { return At(FFaces, Index); }

void TNavoPolyMesh::SetBuild(bool Value) {
  TNavoEntity::SetBuild(Value);
  // Marking the mesh built keeps the values Rebuild has just stored; marking it unbuilt resets
  // them to those of an open mesh.
  if (FBuild) return;
  FClosed = false;
  FMaxVolume = 0;
  FCOG = ZeroPoint;
  FLastCreaseEdgeIndex = -1;
}

T3DCoordinate TNavoPolyMesh::Min() {
  if (!FBuild) Rebuild();
  return FMin;
}

T3DCoordinate TNavoPolyMesh::Max() {
  if (!FBuild) Rebuild();
  return FMax;
}

bool TNavoPolyMesh::Closed() {
  if (!FBuild) Rebuild();
  return FClosed;
}

// Closed() rebuilds when needed, so it has to be asked before FCOG is read.
T3DCoordinate TNavoPolyMesh::COG() { return Closed() ? FCOG : ZeroPoint; }

float TNavoPolyMesh::MaxVolume() {
  if (!FBuild) Rebuild();
  return FMaxVolume;
}

void TNavoPolyMesh::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (!FBuild) Rebuild();
  // With a transformation bound, every point is transformed on its own, since the transformed
  // corners of the cached box need not span the transformed points. Min and Max are only grown,
  // never reset, so several entities can share one box.
  if (OnRequestTransformation) {
    for (const TNavoPolyMeshPoint* p : FPoints) {
      T3DCoordinate q = p->Coordinate();
      OnRequestTransformation(q, q);
      GrowExtents(q, Min, Max);
    }
    return;
  }
  GrowExtents(FMin, Min, Max);
  GrowExtents(FMax, Min, Max);
}

TNavoPolyMeshPoint* TNavoPolyMesh::NewPoint(const T3DCoordinate& P) {
  auto* point = new TNavoPolyMeshPoint(this);
  point->FCoordinate = P;
  point->FListed = true;
  // A new point has a higher serial than those made before it, so appending keeps the list in
  // order and the sorted flag can stay.
  FPoints.push_back(point);
  if (FPointIndexValid) IndexPoint(point);
  return point;
}

// Does not look for an existing edge: callers check with EdgeExists first, and both points must be
// non-null and distinct.
TNavoPolyMeshEdge* TNavoPolyMesh::NewEdge(TNavoPolyMeshPoint* From, TNavoPolyMeshPoint* To) {
  auto* edge = new TNavoPolyMeshEdge();
  edge->FStartpoint = From;
  edge->FEndpoint = To;
  edge->FListed = true;
  From->AddEdge(edge);
  To->AddEdge(edge);
  FEdges.push_back(edge);
  return edge;
}

TNavoPolyMeshFace* TNavoPolyMesh::NewFace() {
  auto* face = new TNavoPolyMeshFace();
  face->FListed = true;
  FFaces.push_back(face);
  return face;
}

void TNavoPolyMesh::AddPoint(TNavoPolyMeshPoint* P) {
  // FListed belongs to the element, not to one mesh, so a point still listed elsewhere is refused;
  // it must first leave its old mesh through DeletePoint.
  if (P == nullptr || P->FListed) return;
  P->FOwner = this;
  P->FListed = true;
  // Appending serial 7 after serial 9 ends the serial order, and removals then search linearly
  // until the list is sorted again.
  if (!FPoints.empty() && FPoints.back()->Serial() > P->Serial()) FPointsSorted = false;
  FPoints.push_back(P);
  InvalidatePointIndex();
  SetBuild(false);
}

void TNavoPolyMesh::AddEdge(TNavoPolyMeshEdge* Edge) {
  if (Edge == nullptr || Edge->FListed) return;
  Edge->FListed = true;
  if (!FEdges.empty() && FEdges.back()->Serial() > Edge->Serial()) FEdgesSorted = false;
  FEdges.push_back(Edge);
}

// Leaves the build flag alone, unlike the overload that takes over a point.
void TNavoPolyMesh::AddFace(TNavoPolyMeshFace* Face) {
  if (Face == nullptr || Face->FListed) return;
  Face->FListed = true;
  if (!FFaces.empty() && FFaces.back()->Serial() > Face->Serial()) FFacesSorted = false;
  FFaces.push_back(Face);
}

// The mesh no longer releases the point after this; that passes to the caller.
void TNavoPolyMesh::DeletePoint(TNavoPolyMeshPoint* P) {
  if (P == nullptr || !P->FListed) return;
  RemoveFromMeshList(FPoints, FPointsSorted, P);
  P->FListed = false;
  InvalidatePointIndex();
}

void TNavoPolyMesh::DeleteEdge(TNavoPolyMeshEdge* Edge) {
  if (Edge == nullptr || !Edge->FListed) return;
  RemoveFromMeshList(FEdges, FEdgesSorted, Edge);
  Edge->FListed = false;
}

void TNavoPolyMesh::DeleteFace(TNavoPolyMeshFace* Face) {
  if (Face == nullptr || !Face->FListed) return;
  RemoveFromMeshList(FFaces, FFacesSorted, Face);
  Face->FListed = false;
}

void TNavoPolyMesh::SortPoints() {
  if (!FPointsSorted) std::stable_sort(FPoints.begin(), FPoints.end(), BySerial<TNavoPolyMeshPoint>);
  FPointsSorted = true;
}

TNavoPolyMeshEdge* TNavoPolyMesh::EdgeExists(const TNavoPolyMeshPoint* P1, const TNavoPolyMeshPoint* P2) {
  if (P1 == nullptr || P2 == nullptr) return nullptr;
  // Walks the shorter edge list: with 3 edges at P1 and 40 at P2, at most 3 are tested. The points
  // must differ, since a point given twice would match its own first edge.
  const TNavoPolyMeshPoint* walked = P2->NumberOfEdges() >= P1->NumberOfEdges() ? P1 : P2;
  const TNavoPolyMeshPoint* other = walked == P1 ? P2 : P1;
  for (TNavoPolyMeshEdge* edge : walked->Edges()) {
    if (edge == nullptr) continue;
    if (edge->StartPoint() == other || edge->EndPoint() == other) return edge;
  }
  return nullptr;
}

// A linear scan that gives null for a mesh without points; among equally near points the first in
// the list wins.
TNavoPolyMeshPoint* TNavoPolyMesh::NearestPoint(const T3DCoordinate& P) const {
  TNavoPolyMeshPoint* best = nullptr;
  float bestDistance = 0;
  for (TNavoPolyMeshPoint* point : FPoints) {
    const float d = PointDistance(P, point->Coordinate());
    if (best == nullptr || d < bestDistance) {
      best = point;
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return best;
}

// ---- Mesh: the merging search of AddPoint ----

namespace {

// 1 / 10^Decimals, worked out once per value.
float MergeTolerance(uint8_t Decimals) {
  // The 256 entries cover every uint8_t, so the lookup needs no range check. Decimals of 4 gives
  // 0.0001; for large values the float becomes 0, and only points at distance 0 count as
  // coincident.
  static const auto table = [] {
    std::array<float, 256> t{};
    for (size_t d = 0; d < t.size(); ++d) t[d] = static_cast<float>(1.0L / std::pow(10.0L, static_cast<long double>(d)));
    return t;
  }();
  return table[Decimals];
}

bool OnOpenBoundary(const TNavoPolyMeshPoint* P) {
  for (const TNavoPolyMeshEdge* edge : P->Edges())
    if (edge->NumberOfFaces() <= 1) return true;
  return false;
}

}  // namespace

void TNavoPolyMesh::InvalidatePointIndex() {
  if (!FPointIndexValid) return;
  FPointIndex.Clear();
  FPointIndexValid = false;
}

void TNavoPolyMesh::IndexPoint(TNavoPolyMeshPoint* P) { FPointIndex.Add(P->Coordinate(), P); }

// Prefers a point on an open boundary to one without edges. A point whose edges all have two or
// more faces is passed over, so a coordinate there gets a new point. The index is built on first
// use after being dropped, and NewPoint then keeps it up to date.
TNavoPolyMeshPoint* TNavoPolyMesh::FindMergePoint(const T3DCoordinate& P) {
  if (!FPointIndexValid) {
    FPointIndex.Clear();
    FPointIndex.Reserve(FPoints.size());
    for (TNavoPolyMeshPoint* point : FPoints) IndexPoint(point);
    FPointIndexValid = true;
  }
  TNavoPolyMeshPoint* boundary = nullptr;
  TNavoPolyMeshPoint* isolated = nullptr;
  int32_t boundaryCount = 0, isolatedCount = 0;
  FPointIndex.ForEachNear(P, [&](TNavoPolyMeshPoint* point) {
    // Written as a negated comparison so that a distance that is not a number is rejected too.
    if (!(PointDistance(P, point->Coordinate()) < kMergeDistance)) return;
    if (point->NumberOfEdges() == 0) {
      if (point != isolated) ++isolatedCount;
      isolated = point;
    } else if (OnOpenBoundary(point)) {
      // The count only has to tell one candidate from several. The same point reported twice
      // running counts once; A, B, A counts three, which still leads to the ordered search below.
      if (point != boundary) ++boundaryCount;
      boundary = point;
    }
  });
  if (boundaryCount == 1) return boundary;
  if (boundaryCount > 1) {
    // Several candidates: the first in edge order wins, as the plain search finds it.
    for (const TNavoPolyMeshEdge* edge : FEdges) {
      if (edge->NumberOfFaces() > 1) continue;
      for (TNavoPolyMeshPoint* end : {edge->StartPoint(), edge->EndPoint()})
        if (PointDistance(P, end->Coordinate()) < kMergeDistance) return end;
    }
  }
  if (isolatedCount == 1) return isolated;
  if (isolatedCount > 1) {
    for (TNavoPolyMeshPoint* point : FPoints)
      if (point->NumberOfEdges() == 0 && PointDistance(P, point->Coordinate()) < kMergeDistance) return point;
  }
  return nullptr;
}

TNavoPolyMeshPoint* TNavoPolyMesh::AddPoint(const T3DCoordinate& P) {
  TNavoPolyMeshPoint* existing = FindMergePoint(P);
  return existing != nullptr ? existing : NewPoint(P);
}

TNavoPolyMeshEdge* TNavoPolyMesh::AddEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2) {
  if (TNavoPolyMeshEdge* existing = EdgeExists(P1, P2)) return existing;
  return NewEdge(P1, P2);
}

// Makes a face even where one already joins the same points; only the overload taking existing
// points refuses duplicates.
TNavoPolyMeshFace* TNavoPolyMesh::AddFace(const T3DCoordinate* Points, int32_t Count) {
  std::vector<T3DCoordinate> kept(Points, Points + std::max(0, Count));
  const float tolerance = MergeTolerance(FDecimals);
  // Each coordinate is compared with all later ones and the earlier one stays, so a repeated
  // closing corner is dropped along with neighbours that coincide. The index j stays put after an
  // erase because the next item has moved into its place.
  for (size_t i = 0; i < kept.size(); ++i)
    for (size_t j = i + 1; j < kept.size();) {
      if (PointDistance(kept[i], kept[j]) <= tolerance)
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
      else
        ++j;
    }
  if (kept.size() < 3) {
    SetBuild(false);
    return nullptr;
  }
  TNavoPolyMeshFace* face = new TNavoPolyMeshFace();
  TNavoPolyMeshPoint* first = nullptr;
  TNavoPolyMeshPoint* prev = nullptr;
  for (const T3DCoordinate& c : kept) {
    TNavoPolyMeshPoint* point = AddPoint(c);
    face->AddPoint(point);
    if (prev != nullptr) AddEdge(prev, point)->AddFace(face);
    if (first == nullptr) first = point;
    prev = point;
  }
  // The loop joins each point to the one before it, so the side from the last point back to the
  // first is still open: for three points, 1-2 and 2-3 are done and 3-1 follows here.
  AddEdge(prev, first)->AddFace(face);
  face->FListed = true;
  FFaces.push_back(face);
  SetBuild(false);
  return face;
}

TNavoPolyMeshFace* TNavoPolyMesh::AddLinkedFace(TNavoPolyMeshPoint* const* Points, int32_t Count, bool Shell) {
  TNavoPolyMeshFace* face = NewFace();
  face->FShellElement = Shell;
  face->FPoints.reserve(Count);
  // Starting from the last point handles the closing side first: A, B, C visits C-A, A-B, B-C. The
  // caller must pass at least one point, and distinct ones.
  TNavoPolyMeshPoint* prev = Points[Count - 1];
  for (int32_t i = 0; i < Count; ++i) {
    TNavoPolyMeshPoint* p = Points[i];
    p->AddFace(face);
    face->FPoints.push_back(p);
    TNavoPolyMeshEdge* edge = EdgeExists(prev, p);
    if (edge == nullptr) edge = NewEdge(prev, p);
    edge->AddFace(face);
    prev = p;
  }
  return face;
}

TNavoPolyMeshFace* TNavoPolyMesh::AddFace(TNavoPolyMeshPoint* const* Points, int32_t Count) {
  // A point named twice (or none) would make a side from a point to itself, which no
  // edge can carry: each point is taken once, as the coordinate overload does.
  TNavoMeshPointList ring;
  ring.reserve(std::max(0, Count));
  for (int32_t i = 0; i < Count; ++i)
    if (Points[i] != nullptr && std::find(ring.begin(), ring.end(), Points[i]) == ring.end()) ring.push_back(Points[i]);
  Points = ring.data();
  Count = static_cast<int32_t>(ring.size());
  if (Count <= 2) return nullptr;
  for (int32_t i = 0; i < Count; ++i) {
    for (const TNavoPolyMeshFace* face : Points[i]->Faces()) {
      if (face->NumberOfpoints() != Count) continue;
      bool all = true;
      // Order and direction are ignored: where a face A, B, C exists, C, B, A is refused as well.
      for (int32_t j = 0; j < Count && all; ++j) all = face->IndexOfPoint(Points[j]) >= 0;
      if (all) return nullptr;
    }
  }
  TNavoPolyMeshFace* face = AddLinkedFace(Points, Count, false);
  if (FBuild) SetBuild(false);
  return face;
}

// ---- Mesh: rebuild ----

void TNavoPolyMesh::Rebuild() {
  SetBuild(false);
  if (!FPoints.empty()) {
    FMin = FPoints.front()->Coordinate();
    FMax = FMin;
    for (const TNavoPolyMeshPoint* p : FPoints) GrowExtents(p->Coordinate(), FMin, FMax);
  }
  // Set before the work below, so that a getter called from here on would not start another
  // Rebuild.
  FBuild = true;
  FLastCreaseEdgeIndex = -1;
  if (!FEdges.empty()) {
    FClosed = true;
    for (size_t i = 0; i < FEdges.size(); ++i) {
      if (FClosed && FEdges[i]->NumberOfFaces() != 2) FClosed = false;
      if (FEdges[i]->Crease()) {
        // Swaps each crease to the end of the crease block in front. With e0 plain and e1, e2
        // creases, the list becomes e1, e0, e2 and then e1, e2, e0, with the index at 1. The edge
        // moved back to i came from an earlier place, so its faces have already been counted.
        ++FLastCreaseEdgeIndex;
        if (static_cast<size_t>(FLastCreaseEdgeIndex) != i) {
          std::swap(FEdges[i], FEdges[FLastCreaseEdgeIndex]);
          FEdgesSorted = false;
        }
      }
    }
  }
  if (FClosed) {
    OrientFaces(true);
    TVec sum, centre;
    for (const TNavoPolyMeshFace* face : FFaces) {
      const auto& ring = face->Points();
      for (size_t k = 2; k < ring.size(); ++k) {
        const TVec p0(ring[0]->Coordinate()), p1(ring[k - 1]->Coordinate()), p2(ring[k]->Coordinate());
        // The signed volume of the tetrahedron from the origin to one triangle of the face's fan.
        // For (1,0,0), (0,1,0), (0,0,1) it is 1/6, with its centre at a quarter of the points'
        // sum. Over a closed, outward mesh the parts outside the body cancel.
        const double v = Dot(p0, Cross(p1, p2)) / 6.0;
        if (v == 0) continue;
        sum.X += v;
        centre += (p0 + p1 + p2) * (v / 4.0);
      }
    }
    FMaxVolume = static_cast<float>(sum.X);
    // A volume close to zero is not divided by, which would throw the centre far away.
    if (std::fabs(sum.X) > 1e-8) centre = centre / sum.X;
    FCOG = centre.ToCoordinate();
    FClosed = true;
  }
  SetBuild(true);
}

void TNavoPolyMesh::OrientFaces(bool Outward) {
  // The seed faces are picked by list position, so sorting by serial first makes the result
  // independent of how the list was shuffled.
  if (!FFacesSorted) {
    std::stable_sort(FFaces.begin(), FFaces.end(), BySerial<TNavoPolyMeshFace>);
    FFacesSorted = true;
  }
  // Faces of this pass are visited when their mark is the pass number.
  const uint32_t pass = ++FVisitPass;
  // Seeds are taken from the newest face downwards, and each keeps its direction while its
  // neighbours adapt. The index never has to go back up, because faces above it are already
  // visited.
  int64_t seed = static_cast<int64_t>(FFaces.size()) - 1;
  TNavoMeshFaceList group;
  while (true) {
    while (seed >= 0 && FFaces[seed]->FVisit == pass) --seed;
    if (seed < 0) break;
    FFaces[seed]->FVisit = pass;
    group.assign(1, FFaces[seed]);
    double S = 0;
    // The group grows while it is walked, so the loop goes by index; iterators would not survive
    // push_back.
    for (size_t g = 0; g < group.size(); ++g) {
      TNavoPolyMeshFace* face = group[g];
      const auto& ring = face->Points();
      const size_t n = ring.size();
      for (size_t i = 0; i < n; ++i) {
        TNavoPolyMeshPoint* prev = ring[(i + n - 1) % n];
        TNavoPolyMeshPoint* p = ring[i];
        const TNavoPolyMeshEdge* edge = EdgeExists(prev, p);
        if (edge == nullptr || edge->NumberOfFaces() <= 1) continue;
        for (TNavoPolyMeshFace* other : edge->Faces()) {
          if (other == face || other->FVisit == pass || !other->FListed) continue;
          other->FVisit = pass;
          group.push_back(other);
          const int32_t at = other->IndexOfPoint(p);
          const int32_t m = other->NumberOfpoints();
          // Neighbours agree when they run along the shared edge in opposite directions. If this
          // face goes A to B, a neighbour B, A, D fits, while A, B, D is turned into A, D, B,
          // where B leads back to A.
          if (at < 0 || other->Point((at + 1) % m) != prev) other->Invert();
        }
      }
      if (!Outward) continue;
      // Adds six times the signed volume; only its sign matters. A face has its final relative
      // direction before its turn comes, so no term has to be corrected later.
      for (size_t k = 2; k < n; ++k)
        S += Dot(TVec(ring[0]->Coordinate()), Cross(TVec(ring[k - 1]->Coordinate()), TVec(ring[k]->Coordinate())));
    }
    // A negative sum means the group faces inward, and all of it is turned together to keep the
    // neighbours consistent.
    if (Outward && S < 0)
      for (TNavoPolyMeshFace* face : group) face->Invert();
  }
}

// Makes connected faces agree with each other only; whether a group faces in or out is left to its
// seed face.
void TNavoPolyMesh::CheckNormalDirections() { OrientFaces(false); }

}  // namespace navo

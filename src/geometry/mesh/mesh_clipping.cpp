// Cutting the mesh with a plane: the part behind it as a new mesh (capped when the mesh
// is closed) and the section as polylines.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "geometry/curves/chaining.h"
#include "geometry/curves/polyline.h"
#include "geometry/intersections.h"
#include "geometry/mesh/face_plane_crossings.h"
#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/poly_mesh.h"

namespace navo {

namespace {

constexpr float kSectionTolerance = 0.00001f;
// Red, as the low byte holds the red part. It marks section lines that stay open although the mesh
// is closed.
constexpr TColor kLeakColor = 0x0000FF;

// Splits a face whose crossing edges have been split already along the plane: each piece
// of the plane's line inside the face becomes an edge, so that every resulting face lies
// on one side. Edges along the plane become creases.
void SplitFaceAlongPlane(TNavoPolyMeshFace& Face, const T3DPlane& Plane) {
  // A copy of the ring, since InsertEdge deletes the face while the crossings still refer to
  // corners by index in it.
  const TNavoMeshPointList ring = Face.Points();
  const size_t n = ring.size();
  std::vector<TNavoRingCorner> corners;
  corners.reserve(n);
  for (const TNavoPolyMeshPoint* p : ring) {
    // The side comes from the same test that ClipPlane and DeleteFacesInFront use, so all of them
    // agree on which corners count as on the plane. The distance serves to place the crossings.
    const TNavoSurfaceClassification side = PlaneSide(p->Coordinate(), Plane);
    corners.push_back({p->Coordinate(), PlaneDistance(p->Coordinate(), Plane),
                       side == scFront ? 1 : (side == scBack ? -1 : 0)});
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t prev = (i + n - 1) % n;
    if (corners[prev].Side != 0 || corners[i].Side != 0) continue;
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ring[prev], ring[i])) edge->SetCrease(true);
  }
  // The faces that now make up the original one. Each inserted edge replaces one entry by two: a
  // U-shaped face cut through both arms has two pairs and ends as three pieces.
  std::vector<TNavoPolyMeshFace*> pieces{&Face};
  for (const TNavoCrossingPair& pair : PairPlaneCrossings(corners)) {
    // The crossing edges already have a corner on the plane, so a usable pair has corners at both
    // ends.
    if (pair.First.InsideEdge || pair.Second.InsideEdge) continue;
    TNavoPolyMeshPoint* p1 = ring[pair.First.Corner];
    TNavoPolyMeshPoint* p2 = ring[pair.Second.Corner];
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(p1, p2)) {
      edge->SetCrease(true);
      continue;
    }
    // An earlier pair may have divided the face, so the piece that still holds both ends has to be
    // found first.
    const auto holder = std::find_if(pieces.begin(), pieces.end(), [p1, p2](const TNavoPolyMeshFace* f) {
      return f->IndexOfPoint(p1) >= 0 && f->IndexOfPoint(p2) >= 0;
    });
    if (holder == pieces.end()) continue;
    TNavoPolyMeshFace* piece = *holder;
    // InsertEdge deletes the piece it splits, so its pointer leaves the list before that call.
    pieces.erase(holder);
    // A piece may start at another corner than the original ring, so the order of the ends is
    // taken from the piece itself.
    if (piece->IndexOfPoint(p1) > piece->IndexOfPoint(p2)) std::swap(p1, p2);
    TNavoPolyMeshEdge* made = piece->InsertEdge(p1, p2);
    if (made == nullptr) continue;
    made->SetCrease(true);
    for (TNavoPolyMeshFace* f : made->Faces()) pieces.push_back(f);
  }
}

}  // namespace

std::unique_ptr<TNavoEntity> TNavoPolyMesh::ClipPlane(const T3DPlane& Plane) { return ClipPlane(Plane, false); }

// Returns what is not in front of the plane: null when everything is in front, a whole copy when
// nothing is. Otherwise the order of the steps matters: faces are split before the front is
// deleted, so that each lies on one side, and the cap comes after, because the rim it fills
// appears through that deletion.
std::unique_ptr<TNavoPolyMesh> TNavoPolyMesh::ClipPlane(const T3DPlane& Plane, bool PretendClosed) {
  const auto wholeCopy = [this] {
    auto copy = std::make_unique<TNavoPolyMesh>();
    copy->Assign(*this);
    return copy;
  };
  bool closed;
  // This path skips the box shortcut, and the cut is capped below whatever FClosed says.
  if (PretendClosed) {
    closed = FClosed;
  } else if (FBuild) {
    closed = FClosed;
    // When the plane misses the box, all its corners lie on one side, so two of them are enough to
    // tell which. An unbuilt mesh can't use this, as its box may be out of date.
    if (!PlaneIntersectsBox(FMin, FMax, Plane)) {
      if (PlaneSide(FMin, Plane) == scFront && PlaneSide(FMax, Plane) == scFront) return nullptr;
      return wholeCopy();
    }
  } else {
    // FClosed may be stale on an unbuilt mesh, so the edges are checked: one edge with a single
    // face makes the mesh open, and so does having no edges.
    closed = !FEdges.empty() &&
             std::none_of(FEdges.begin(), FEdges.end(), [](const TNavoPolyMeshEdge* e) { return e->NumberOfFaces() == 1; });
  }

  // Points on the plane count as kept, so a mesh that merely touches the plane from the front
  // still goes on to the clip.
  TNavoMeshPointList kept;
  for (TNavoPolyMeshPoint* p : FPoints)
    if (PlaneSide(p->Coordinate(), Plane) != scFront) kept.push_back(p);
  if (kept.empty()) return nullptr;
  if (kept.size() == FPoints.size()) return wholeCopy();

  std::unique_ptr<TNavoPolyMesh> result = CopyFacesAround(std::move(kept));
  result->SplitAlongPlane(Plane);
  result->DeleteFacesInFront(Plane);
  if (closed || PretendClosed) result->CapAlongPlane(Plane);
  result->FinishClip();
  return result;
}

// Copies each face with at least one kept point, including its corners in front of the plane, so
// that crossing faces arrive whole for splitting. All later steps change this copy and leave the
// source alone. Kept points without faces are copied too.
std::unique_ptr<TNavoPolyMesh> TNavoPolyMesh::CopyFacesAround(TNavoMeshPointList Kept) const {
  std::unordered_set<const TNavoPolyMeshFace*> faceSet;
  TNavoMeshFaceList faces;
  for (const TNavoPolyMeshPoint* p : Kept)
    for (TNavoPolyMeshFace* f : p->Faces())
      if (faceSet.insert(f).second) faces.push_back(f);
  // Faces were gathered point by point. Sorting by serial gives the result an order that doesn't
  // depend on that walk.
  std::sort(faces.begin(), faces.end(), BySerial<TNavoPolyMeshFace>);
  std::unordered_set<const TNavoPolyMeshPoint*> pointSet(Kept.begin(), Kept.end());
  // Adds the corners in front that the chosen faces need. Without them the lookups in copies below
  // would yield null points.
  for (const TNavoPolyMeshFace* f : faces)
    for (TNavoPolyMeshPoint* p : f->Points())
      if (pointSet.insert(p).second) Kept.push_back(p);
  std::sort(Kept.begin(), Kept.end(), BySerial<TNavoPolyMeshPoint>);

  auto result = std::make_unique<TNavoPolyMesh>();
  TNavoPolyMesh& R = *result;
  std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> copies;
  copies.reserve(Kept.size());
  for (const TNavoPolyMeshPoint* p : Kept) copies[p] = R.NewPoint(p->Coordinate());
  for (const TNavoPolyMeshFace* f : faces) {
    TNavoPolyMeshFace* face = R.NewFace();
    face->FShellElement = f->ShellElement();
    const auto& ring = f->Points();
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const TNavoPolyMeshPoint* sourcePrev = ring[(i + n - 1) % n];
      TNavoPolyMeshPoint* prev = copies[sourcePrev];
      TNavoPolyMeshPoint* p = copies[ring[i]];
      p->AddFace(face);
      face->FPoints.push_back(p);
      // The first face to reach a side makes its edge and takes over the crease, and the next face
      // sharing that side finds it and just adds itself. Edges without any face are therefore not
      // copied.
      TNavoPolyMeshEdge* edge = EdgeExists(prev, p);
      if (edge == nullptr) {
        edge = R.NewEdge(prev, p);
        if (const TNavoPolyMeshEdge* source = EdgeExists(sourcePrev, ring[i])) edge->FCrease = source->Crease();
      }
      edge->AddFace(face);
    }
  }
  return result;
}

void TNavoPolyMesh::SplitAlongPlane(const T3DPlane& Plane) {
  // Split the edges that cross the plane.
  TNavoMeshFaceList split;
  std::unordered_set<const TNavoPolyMeshFace*> splitSet;
  // The count is fixed before the loop because InsertPoint adds an edge for each split. Those
  // halves end on the plane and need no test.
  const size_t edgeCount = FEdges.size();
  for (size_t i = 0; i < edgeCount; ++i) {
    TNavoPolyMeshEdge* edge = FEdges[i];
    const T3DCoordinate& a = edge->StartPoint()->Coordinate();
    const T3DCoordinate& b = edge->EndPoint()->Coordinate();
    const double s1 = PlaneDistance(a, Plane), s2 = PlaneDistance(b, Plane);
    // Both ends must be clear of the plane on opposite sides. An end within the tolerance serves
    // as the crossing itself, which avoids a tiny edge beside it.
    if (!((s1 < -kClipTolerance && s2 > kClipTolerance) || (s1 > kClipTolerance && s2 < -kClipTolerance))) continue;
    // The share of the way from a to b where the distance is zero: distances −1 and 3 give 0.25.
    // Opposite signs keep the divisor away from zero and t between 0 and 1.
    const double t = -s1 / (s2 - s1);
    const T3DCoordinate X{static_cast<float>(a.X + t * (static_cast<double>(b.X) - a.X)),
                          static_cast<float>(a.Y + t * (static_cast<double>(b.Y) - a.Y)),
                          static_cast<float>(a.Z + t * (static_cast<double>(b.Z) - a.Z))};
    // Faces are only noted here. Splitting one waits until all its crossing edges have their new
    // corner, and the set keeps a face with two such edges from being listed twice.
    for (TNavoPolyMeshFace* f : edge->Faces())
      if (splitSet.insert(f).second) split.push_back(f);
    edge->InsertPoint(X);
  }

  // A face may also cross the plane through its corners without a crossing edge (a
  // cube cut along a diagonal): such faces are split too, or the part of them behind
  // the plane would be lost with the part in front.
  for (TNavoPolyMeshFace* face : FFaces) {
    if (splitSet.count(face) != 0) continue;
    bool front = false, back = false;
    for (const TNavoPolyMeshPoint* p : face->Points()) {
      const TNavoSurfaceClassification side = PlaneSide(p->Coordinate(), Plane);
      front = front || side == scFront;
      back = back || side == scBack;
    }
    if (front && back && splitSet.insert(face).second) split.push_back(face);
  }

  // Done after the loop over FFaces because it changes that list. A face may be deleted by its
  // split, so it must not occur twice in the list.
  for (TNavoPolyMeshFace* face : split) SplitFaceAlongPlane(*face, Plane);
}

// After the split a face with any corner in front has no part behind, so one such corner is enough
// to delete it. Corners on the plane don't count.
void TNavoPolyMesh::DeleteFacesInFront(const T3DPlane& Plane) {
  for (int32_t i = NumberOfFaces() - 1; i >= 0; --i) {
    if (i >= NumberOfFaces()) continue;
    TNavoPolyMeshFace* face = FFaces[i];
    const bool inFront = std::any_of(face->Points().begin(), face->Points().end(), [&Plane](const TNavoPolyMeshPoint* p) {
      return PlaneSide(p->Coordinate(), Plane) == scFront;
    });
    if (inFront) face->Delete();
  }
}

// The open rim in the plane, chained into rings and each filled with triangles.
void TNavoPolyMesh::CapAlongPlane(const T3DPlane& Plane) {
  // A cut edge has lost the face on its front side, so it has one face left and both ends on the
  // plane. Openings elsewhere in the mesh fail the plane test and stay open.
  TNavoMeshEdgeList rim;
  for (TNavoPolyMeshEdge* edge : FEdges)
    if (edge->NumberOfFaces() == 1 && PlaneSide(edge->StartPoint()->Coordinate(), Plane) == scOnPlane &&
        PlaneSide(edge->EndPoint()->Coordinate(), Plane) == scOnPlane)
      rim.push_back(edge);
  if (rim.size() < 2) return;
  std::vector<TNavoMeshPointList> chains;
  // Empties rim and may swap the ends of its edges, so rim is of no use afterwards.
  IsolateEdges(rim, chains);
  for (const TNavoMeshPointList& chain : chains) AddTriangulatedFace(chain, true);
}

void TNavoPolyMesh::FinishClip() {
  // Edges without exactly two faces border an opening or join several sheets, and both are shown
  // as creases. The box and the closed state are left to the next rebuild.
  for (TNavoPolyMeshEdge* edge : FEdges)
    if (edge->NumberOfFaces() != 2) edge->FCrease = true;
  FPoints.shrink_to_fit();
  FEdges.shrink_to_fit();
  FFaces.shrink_to_fit();
  SetBuild(false);
}

namespace {

// A point of the section and the mesh edge it lies on (null for none).
struct TIntData {
  T3DCoordinate Intersection;
  const TNavoPolyMeshEdge* Edge = nullptr;
};

// One straight piece of the section. Its ends have no fixed direction, so the chaining tries both.
// A piece lying along a mesh edge carries that edge at both ends.
struct TSegment {
  TIntData StartP;
  TIntData EndP;
};

bool Near(const T3DCoordinate& A, const T3DCoordinate& B) { return PointDistance(A, B) <= 0.0001f; }

// True when InPlane is attached to either end point of Other, which means the two edges meet at a
// mesh point. False when Other is null.
bool EdgeTouches(const TNavoPolyMeshEdge* InPlane, const TNavoPolyMeshEdge* Other) {
  if (Other == nullptr) return false;
  for (const TNavoPolyMeshPoint* p : {Other->StartPoint(), Other->EndPoint()})
    if (p != nullptr && std::find(p->Edges().begin(), p->Edges().end(), InPlane) != p->Edges().end()) return true;
  return false;
}

}  // namespace

// Each face yields segments, which are then chained into polylines through shared mesh edges. The
// new lines are added to List after whatever it held, and the result is true when there was at
// least one.
bool TNavoPolyMesh::IntersectPlane(const T3DPlane& Plane, TFasterList& List) {
  if (!FBuild) Rebuild();
  if (!PlaneIntersectsBox(FMin, FMax, Plane)) return false;

  std::vector<TSegment> segments;
  // Two faces meet at an edge in the plane, and this set lets it give one segment instead of two.
  std::unordered_set<const TNavoPolyMeshEdge*> used;
  std::vector<TNavoRingCorner> corners;
  // Tells a fold from a flat area: an edge whose faces all lie in the plane is inside that area
  // and is left out, so just the area's outline is drawn.
  const auto faceLeavesPlane = [&Plane](const TNavoPolyMeshFace* f) {
    return std::any_of(f->Points().begin(), f->Points().end(), [&Plane](const TNavoPolyMeshPoint* p) {
      return std::fabs(PlaneDistance(p->Coordinate(), Plane)) >= kSectionTolerance;
    });
  };
  for (const TNavoPolyMeshFace* face : FFaces) {
    const auto& ring = face->Points();
    const size_t n = ring.size();
    if (n == 0) continue;
    corners.clear();
    for (const TNavoPolyMeshPoint* p : ring) {
      const double s = PlaneDistance(p->Coordinate(), Plane);
      corners.push_back({p->Coordinate(), s, s < -kSectionTolerance ? -1 : (s > kSectionTolerance ? 1 : 0)});
    }
    // Edges in the plane are part of the section where the surface folds there or ends.
    for (size_t i = 0; i < n; ++i) {
      const size_t prev = (i + n - 1) % n;
      if (std::fabs(corners[prev].Distance) > kSectionTolerance || std::fabs(corners[i].Distance) > kSectionTolerance)
        continue;
      const TNavoPolyMeshEdge* edge = EdgeExists(ring[prev], ring[i]);
      if (edge == nullptr || used.count(edge) != 0) continue;
      const bool boundary = edge->NumberOfFaces() == 1;
      const bool fold =
          edge->NumberOfFaces() > 1 && std::any_of(edge->Faces().begin(), edge->Faces().end(), faceLeavesPlane);
      if (!boundary && !fold) continue;
      used.insert(edge);
      segments.push_back({{edge->StartPoint()->Coordinate(), edge}, {edge->EndPoint()->Coordinate(), edge}});
    }
    // A crossing inside an edge gets that edge. One at a corner gets the edge leading into it,
    // which a neighbouring face may name differently; ends that stay apart for that reason are
    // left to JoinPolylines.
    const auto end = [&ring, n](const TNavoRingCrossing& C) {
      return TIntData{C.Point, EdgeExists(ring[(C.Corner + n - 1) % n], ring[C.Corner])};
    };
    for (const TNavoCrossingPair& pair : PairPlaneCrossings(corners))
      segments.push_back({end(pair.First), end(pair.Second)});
  }

  // Chain the segments into polylines through the edges they share.
  TFasterList found;
  // Each round takes one segment and grows a line from it at both ends until nothing more fits.
  // What remains starts the next line.
  while (!segments.empty()) {
    const TSegment first = segments.back();
    segments.pop_back();
    auto* line = new TNavoPolyLine();
    found.Add(line);
    line->SetCapacity(static_cast<int32_t>(segments.size()) + 1);
    line->Add(first.StartP.Intersection);
    line->Add(first.EndP.Intersection);
    TIntData head = first.StartP, tail = first.EndP;
    bool joined = true;
    while (joined) {
      joined = false;
      // The search starts again after every join, because a segment passed over before may fit the
      // new end.
      for (size_t i = 0; i < segments.size() && !joined; ++i) {
        const TSegment& s = segments[i];
        const auto append = [&](const TIntData& To) {
          line->Add(To.Intersection);
          tail = To;
          joined = true;
        };
        const auto prepend = [&](const TIntData& To) {
          line->InsertPoint(0, To.Intersection);
          head = To;
          joined = true;
        };
        if (s.StartP.Edge == tail.Edge) {
          if (Near(s.StartP.Intersection, tail.Intersection)) append(s.EndP);
        } else if (s.EndP.Edge == tail.Edge) {
          if (Near(s.EndP.Intersection, tail.Intersection)) append(s.StartP);
        } else if (s.StartP.Edge == head.Edge) {
          if (Near(s.StartP.Intersection, head.Intersection)) prepend(s.EndP);
        } else if (s.EndP.Edge == head.Edge) {
          if (Near(s.EndP.Intersection, head.Intersection)) prepend(s.StartP);
        } else if (s.StartP.Edge != nullptr && s.StartP.Edge == s.EndP.Edge &&
                   (EdgeTouches(s.StartP.Edge, head.Edge) || EdgeTouches(s.StartP.Edge, tail.Edge))) {
          // A segment along a mesh edge has neighbours that name other edges, so here a shared
          // mesh point replaces the shared edge and the positions decide which ends meet.
          if (Near(s.StartP.Intersection, tail.Intersection))
            append(s.EndP);
          else if (Near(s.EndP.Intersection, tail.Intersection))
            append(s.StartP);
          else if (Near(s.StartP.Intersection, head.Intersection))
            prepend(s.EndP);
          else if (Near(s.EndP.Intersection, head.Intersection))
            prepend(s.StartP);
        }
        // s refers into this list, so the segment is erased only after the line and its new end
        // have taken their copies.
        if (joined) segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Only the polylines of this call are joined and marked: the caller's list may hold
  // other curves.
  if (found.Count() >= 2) JoinPolylines(false, found, 0.001f);
  // The section of a closed mesh should close on itself. Ends still more than 0.001 apart after
  // joining are marked by colour.
  if (FClosed) {
    for (int32_t i = 0; i < found.Count(); ++i) {
      auto* line = found.ItemAs<TNavoPolyLine>(i);
      const int32_t n = line->NumberOfPoints();
      if (n > 0 && PointDistance(line->Points(n - 1), line->Points(0)) > 0.001f) line->SetColor(kLeakColor);
    }
  }
  for (int32_t i = 0; i < found.Count(); ++i) List.Add(found.Items(i));
  return found.Count() > 0;
}

}  // namespace navo

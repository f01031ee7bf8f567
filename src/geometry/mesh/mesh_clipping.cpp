// Cutting the mesh with a plane: the part behind it as a new mesh (capped when the mesh
// is closed) and the section as polylines.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "geometry/curves/chaining.h"
#include "geometry/curves/polyline.h"
#include "geometry/intersections.h"
#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/poly_mesh.h"

namespace navo {

namespace {

constexpr float kClipTolerance = 0.0001f;
constexpr float kSectionTolerance = 0.00001f;
constexpr TColor kLeakColor = 0x0000FF;

}  // namespace

std::unique_ptr<TNavoEntity> TNavoPolyMesh::ClipPlane(const T3DPlane& Plane) { return ClipPlane(Plane, false); }

std::unique_ptr<TNavoPolyMesh> TNavoPolyMesh::ClipPlane(const T3DPlane& Plane, bool PretendClosed) {
  bool closed;
  if (PretendClosed) {
    closed = FClosed;
  } else if (FBuild) {
    closed = FClosed;
    if (!PlaneIntersectsBox(FMin, FMax, Plane)) {
      if (PlaneSide(FMin, Plane) == scFront && PlaneSide(FMax, Plane) == scFront) return nullptr;
      auto copy = std::make_unique<TNavoPolyMesh>();
      copy->Assign(*this);
      return copy;
    }
  } else {
    closed = !FEdges.empty() &&
             std::none_of(FEdges.begin(), FEdges.end(), [](const TNavoPolyMeshEdge* e) { return e->NumberOfFaces() == 1; });
  }

  TNavoMeshPointList kept;
  for (TNavoPolyMeshPoint* p : FPoints)
    if (PlaneSide(p->Coordinate(), Plane) != scFront) kept.push_back(p);
  if (kept.empty()) return nullptr;
  if (kept.size() == FPoints.size()) {
    auto copy = std::make_unique<TNavoPolyMesh>();
    copy->Assign(*this);
    return copy;
  }

  // The affected part: the faces of the kept points, and all points of those faces.
  std::unordered_set<const TNavoPolyMeshFace*> faceSet;
  TNavoMeshFaceList faces;
  for (const TNavoPolyMeshPoint* p : kept)
    for (TNavoPolyMeshFace* f : p->Faces())
      if (faceSet.insert(f).second) faces.push_back(f);
  std::sort(faces.begin(), faces.end(), BySerial<TNavoPolyMeshFace>);
  std::unordered_set<const TNavoPolyMeshPoint*> pointSet(kept.begin(), kept.end());
  for (const TNavoPolyMeshFace* f : faces)
    for (TNavoPolyMeshPoint* p : f->Points())
      if (pointSet.insert(p).second) kept.push_back(p);
  std::sort(kept.begin(), kept.end(), BySerial<TNavoPolyMeshPoint>);

  auto result = std::make_unique<TNavoPolyMesh>();
  TNavoPolyMesh& R = *result;
  std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> copies;
  copies.reserve(kept.size());
  for (const TNavoPolyMeshPoint* p : kept) copies[p] = R.NewPoint(p->Coordinate());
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
      TNavoPolyMeshEdge* edge = EdgeExists(prev, p);
      if (edge == nullptr) {
        edge = R.NewEdge(prev, p);
        if (const TNavoPolyMeshEdge* source = EdgeExists(sourcePrev, ring[i])) edge->FCrease = source->Crease();
      }
      edge->AddFace(face);
    }
  }

  // Split the edges that cross the plane.
  TNavoMeshFaceList split;
  std::unordered_set<const TNavoPolyMeshFace*> splitSet;
  const size_t edgeCount = R.FEdges.size();
  for (size_t i = 0; i < edgeCount; ++i) {
    TNavoPolyMeshEdge* edge = R.FEdges[i];
    const T3DCoordinate& a = edge->StartPoint()->Coordinate();
    const T3DCoordinate& b = edge->EndPoint()->Coordinate();
    const double s1 = PlaneDistance(a, Plane), s2 = PlaneDistance(b, Plane);
    if (!((s1 < -kClipTolerance && s2 > kClipTolerance) || (s1 > kClipTolerance && s2 < -kClipTolerance))) continue;
    const double t = -s1 / (s2 - s1);
    const T3DCoordinate X{static_cast<float>(a.X + t * (static_cast<double>(b.X) - a.X)),
                          static_cast<float>(a.Y + t * (static_cast<double>(b.Y) - a.Y)),
                          static_cast<float>(a.Z + t * (static_cast<double>(b.Z) - a.Z))};
    for (TNavoPolyMeshFace* f : edge->Faces())
      if (splitSet.insert(f).second) split.push_back(f);
    edge->InsertPoint(X);
  }

  // A face may also cross the plane through its corners without a crossing edge (a
  // cube cut along a diagonal): such faces are split too, or the part of them behind
  // the plane would be lost with the part in front.
  for (TNavoPolyMeshFace* face : R.FFaces) {
    if (splitSet.count(face) != 0) continue;
    bool front = false, back = false;
    for (const TNavoPolyMeshPoint* p : face->Points()) {
      const TNavoSurfaceClassification side = PlaneSide(p->Coordinate(), Plane);
      front = front || side == scFront;
      back = back || side == scBack;
    }
    if (front && back && splitSet.insert(face).second) split.push_back(face);
  }

  // Split those faces along the plane.
  for (TNavoPolyMeshFace* face : split) {
    TNavoPolyMeshPoint* last = nullptr;
    const TNavoMeshPointList ring = face->Points();
    for (TNavoPolyMeshPoint* p : ring) {
      if (PlaneSide(p->Coordinate(), Plane) != scOnPlane) continue;
      if (last != nullptr) {
        if (TNavoPolyMeshEdge* edge = EdgeExists(last, p)) {
          edge->FCrease = true;
        } else {
          if (TNavoPolyMeshEdge* made = face->InsertEdge(last, p)) made->FCrease = true;
          break;
        }
      }
      last = p;
    }
  }

  for (int32_t i = R.NumberOfFaces() - 1; i >= 0; --i) {
    if (i >= R.NumberOfFaces()) continue;
    TNavoPolyMeshFace* face = R.FFaces[i];
    const bool inFront = std::any_of(face->Points().begin(), face->Points().end(), [&Plane](const TNavoPolyMeshPoint* p) {
      return PlaneSide(p->Coordinate(), Plane) == scFront;
    });
    if (inFront) face->Delete();
  }

  if (closed || PretendClosed) {
    TNavoMeshEdgeList rim;
    for (TNavoPolyMeshEdge* edge : R.FEdges)
      if (edge->NumberOfFaces() == 1 && PlaneSide(edge->StartPoint()->Coordinate(), Plane) == scOnPlane &&
          PlaneSide(edge->EndPoint()->Coordinate(), Plane) == scOnPlane)
        rim.push_back(edge);
    if (rim.size() >= 2) {
      std::vector<TNavoMeshPointList> chains;
      R.IsolateEdges(rim, chains);
      for (const TNavoMeshPointList& chain : chains) R.AddTriangulatedFace(chain, true);
    }
  }
  for (TNavoPolyMeshEdge* edge : R.FEdges)
    if (edge->NumberOfFaces() != 2) edge->FCrease = true;
  R.FPoints.shrink_to_fit();
  R.FEdges.shrink_to_fit();
  R.FFaces.shrink_to_fit();
  R.SetBuild(false);
  return result;
}

namespace {

// A point of the section and the mesh edge it lies on (null for none).
struct TIntData {
  T3DCoordinate Intersection;
  const TNavoPolyMeshEdge* Edge = nullptr;
};

struct TSegment {
  TIntData StartP;
  TIntData EndP;
};

bool Near(const T3DCoordinate& A, const T3DCoordinate& B) { return PointDistance(A, B) <= 0.0001f; }

bool EdgeTouches(const TNavoPolyMeshEdge* InPlane, const TNavoPolyMeshEdge* Other) {
  if (Other == nullptr) return false;
  for (const TNavoPolyMeshPoint* p : {Other->StartPoint(), Other->EndPoint()})
    if (p != nullptr && std::find(p->Edges().begin(), p->Edges().end(), InPlane) != p->Edges().end()) return true;
  return false;
}

}  // namespace

bool TNavoPolyMesh::IntersectPlane(const T3DPlane& Plane, TFasterList& List) {
  if (!FBuild) Rebuild();
  if (!PlaneIntersectsBox(FMin, FMax, Plane)) return false;

  std::vector<TSegment> segments;
  std::unordered_set<const TNavoPolyMeshEdge*> used;
  std::vector<TIntData> entries;
  const auto faceLeavesPlane = [&Plane](const TNavoPolyMeshFace* f) {
    return std::any_of(f->Points().begin(), f->Points().end(), [&Plane](const TNavoPolyMeshPoint* p) {
      return std::fabs(PlaneDistance(p->Coordinate(), Plane)) >= kSectionTolerance;
    });
  };
  for (const TNavoPolyMeshFace* face : FFaces) {
    entries.clear();
    const auto& ring = face->Points();
    const size_t n = ring.size();
    if (n == 0) continue;
    for (size_t i = 0; i < n; ++i) {
      const TNavoPolyMeshPoint* prev = ring[(i + n - 1) % n];
      const TNavoPolyMeshPoint* p = ring[i];
      const double sPrev = PlaneDistance(prev->Coordinate(), Plane);
      const double sP = PlaneDistance(p->Coordinate(), Plane);
      if ((sPrev < -kSectionTolerance && sP > kSectionTolerance) ||
          (sPrev > kSectionTolerance && sP < -kSectionTolerance)) {
        const double t = -sPrev / (sP - sPrev);
        const T3DCoordinate& a = prev->Coordinate();
        const T3DCoordinate& b = p->Coordinate();
        entries.push_back({{static_cast<float>(a.X + t * (static_cast<double>(b.X) - a.X)),
                            static_cast<float>(a.Y + t * (static_cast<double>(b.Y) - a.Y)),
                            static_cast<float>(a.Z + t * (static_cast<double>(b.Z) - a.Z))},
                           EdgeExists(prev, p)});
      } else if (std::fabs(sPrev) <= kSectionTolerance && std::fabs(sP) <= kSectionTolerance) {
        const TNavoPolyMeshEdge* edge = EdgeExists(prev, p);
        if (edge == nullptr || used.count(edge) != 0) continue;
        const bool boundary = edge->NumberOfFaces() == 1;
        const bool fold = edge->NumberOfFaces() > 1 &&
                          std::any_of(edge->Faces().begin(), edge->Faces().end(), faceLeavesPlane);
        if (!boundary && !fold) continue;
        used.insert(edge);
        segments.push_back({{edge->StartPoint()->Coordinate(), edge}, {edge->EndPoint()->Coordinate(), edge}});
      } else if (std::fabs(sP) < kSectionTolerance) {
        entries.push_back({p->Coordinate(), EdgeExists(prev, p)});
      }
    }
    if (entries.size() >= 2 && entries.back().Edge == entries.front().Edge &&
        Near(entries.back().Intersection, entries.front().Intersection))
      entries.pop_back();
    for (size_t i = 1; i < entries.size();) {
      if (entries[i].Edge == entries[i - 1].Edge && Near(entries[i].Intersection, entries[i - 1].Intersection))
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i - 1));
      else
        ++i;
    }
    for (size_t i = 1; i < entries.size(); ++i) segments.push_back({entries[i - 1], entries[i]});
  }

  // Chain the segments into polylines through the edges they share.
  TFasterList found;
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
          if (Near(s.StartP.Intersection, tail.Intersection))
            append(s.EndP);
          else if (Near(s.EndP.Intersection, tail.Intersection))
            append(s.StartP);
          else if (Near(s.StartP.Intersection, head.Intersection))
            prepend(s.EndP);
          else if (Near(s.EndP.Intersection, head.Intersection))
            prepend(s.StartP);
        }
        if (joined) segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Only the polylines of this call are joined and marked: the caller's list may hold
  // other curves.
  if (found.Count() >= 2) JoinPolylines(false, found, 0.001f);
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

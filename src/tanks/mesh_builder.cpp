// Turning a compartment's definition into its closed mesh: the hull cut between the
// clipping planes and closed by flat section faces in those planes (section_closing.cpp),
// or a plain box; then the finishing steps every compartment shares (symmetry, holes,
// open rim, values).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "geometry/intersections.h"
#include "geometry/mesh/poly_mesh.h"
#include "foundation/model_space.h"
#include "tanks/compartment_errors.h"
#include "tanks/hull_openings.h"
#include "tanks/section_closing.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// A clipping plane that lies in a hull face (a flat bottom or side, or the centre plane,
// in which the whole centreline of the hull lies) leaves the cut undecided there: the face
// is on neither side of it. Such a plane is moved by this much (half a millimetre in a
// metric model), so that it crosses the hull cleanly; the points made on the moved plane
// are put back onto the plane as given once the mesh is closed.
constexpr float kPlaneShift = 0.0005f;

T3DCoordinate ToFloat(const TVector3d& P) { return ToCoordinate(P); }

// The most area the faces a dropped plate leaves in the planes may have (a square
// centimetre in a metric model).
constexpr double kSliverArea = 1e-4;

bool BoxesOverlap(const TNavoHydrostaticFace& Face, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  return !(Face.Max.X < Min.X || Face.Min.X > Max.X || Face.Max.Y < Min.Y || Face.Min.Y > Max.Y ||
           Face.Max.Z < Min.Z || Face.Min.Z > Max.Z);
}

// Adds one subdivided hull face as the triangles hydrostatics integrates it by: a fan
// from its first corner. A warped face cut as one polygon would bound a surface of its
// own, cut along straight lines across it, and a tank of the whole hull would not hold
// the volume the hull floats on. Mirror takes its image in the centre plane, turned so
// that it still faces out, fanned from the same corner.
void AddHullFace(TNavoPolyMesh& Mesh, const std::vector<TVector3d>& Child, bool Mirror) {
  if (Child.size() < 3) return;
  const auto at = [&](size_t K) { return ToFloat(Mirror ? Mirrored(Child[K]) : Child[K]); };
  for (size_t k = 2; k < Child.size(); ++k) {
    const std::vector<T3DCoordinate> triangle =
        Mirror ? std::vector<T3DCoordinate>{at(0), at(k), at(k - 1)} : std::vector<T3DCoordinate>{at(0), at(k - 1), at(k)};
    if (TNavoPolyMeshFace* face = Mesh.AddFace(triangle)) face->SetShellElement(true);
  }
}

// Where a hull edge that a moved plane cuts meets the plane as given: each entry the
// point the cut makes on the moved plane and the point of the same edge on the given one.
struct TPlaneCrossing {
  T3DCoordinate OnMoved, OnGiven;
};

// The crossings of the shell's edges with Moved whose edge reaches Given too. The point
// made on a moved plane lies on a hull edge: put back onto the given plane along that
// edge, it stays on the hull. Put back straight across, it would leave the hull wherever
// the hull meets the plane at a fine angle (a fine stem, a pointed stern): the shell
// there would be cut back by the shift divided by that angle, and the compartment short.
std::vector<TPlaneCrossing> CrossingsOfBothPlanes(TNavoPolyMesh& Shell, const T3DPlane& Moved, const T3DPlane& Given) {
  std::vector<TPlaneCrossing> crossings;
  for (const TNavoPolyMeshEdge* edge : Shell.EdgeList()) {
    const T3DCoordinate a = edge->StartPoint()->Coordinate(), b = edge->EndPoint()->Coordinate();
    const double ma = SignedDistanceDouble(a, Moved), mb = SignedDistanceDouble(b, Moved);
    if (!((ma < 0 && mb > 0) || (ma > 0 && mb < 0))) continue;
    const double ga = SignedDistanceDouble(a, Given), gb = SignedDistanceDouble(b, Given);
    if (!((ga <= 0 && gb >= 0) || (ga >= 0 && gb <= 0)) || ga == gb) continue;
    const auto along = [&a, &b](double T) {
      return T3DCoordinate{static_cast<float>(a.X + T * (static_cast<double>(b.X) - a.X)),
                           static_cast<float>(a.Y + T * (static_cast<double>(b.Y) - a.Y)),
                           static_cast<float>(a.Z + T * (static_cast<double>(b.Z) - a.Z))};
    };
    crossings.push_back({along(-ma / (mb - ma)), along(-ga / (gb - ga))});
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const TPlaneCrossing& L, const TPlaneCrossing& R) { return L.OnMoved.X < R.OnMoved.X; });
  return crossings;
}

// The point of Crossings on the given plane for a point P made on the moved one, or P
// projected onto the given plane where no hull edge was cut there (a point of a section
// face, a corner made by another plane).
T3DCoordinate PutBackOnPlane(const std::vector<TPlaneCrossing>& Crossings, const T3DCoordinate& P, const T3DPlane& Given) {
  constexpr float kSameCut = kClipTolerance;
  auto at = std::lower_bound(Crossings.begin(), Crossings.end(), P.X - kSameCut,
                             [](const TPlaneCrossing& C, float X) { return C.OnMoved.X < X; });
  const TPlaneCrossing* best = nullptr;
  float nearest = kSameCut;
  for (; at != Crossings.end() && at->OnMoved.X <= P.X + kSameCut; ++at) {
    const float d = PointDistance(at->OnMoved, P);
    if (d <= nearest) {
      nearest = d;
      best = &*at;
    }
  }
  return best != nullptr ? best->OnGiven : ProjectPointOnPlane(P, Given);
}

// Makes one point of the points that stand at the same place. Points cut on a moved plane
// and put back along the hull's edges onto the plane as given land on the hull's own
// point where those edges meet: a stem or a keel that is an edge, a hull point on the
// plane, from which several edges leave. Left apart, the faces around that point would
// not meet there, and the compartment would not close. A face that shrinks to fewer than
// three points goes; every other face is laid again on the one point, its edges keeping
// their creases. Only the points put back (Moved) are joined: elsewhere two points at one
// place belong to pieces the build keeps apart.
void JoinPointsAtOnePlace(TNavoPolyMesh& Mesh, const std::unordered_set<const TNavoPolyMeshPoint*>& Moved) {
  using TPlace = std::array<float, 3>;
  std::map<TPlace, TNavoPolyMeshPoint*> first;
  std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> same;
  for (TNavoPolyMeshPoint* p : Mesh.PointList()) {
    if (Moved.count(p) == 0) continue;
    const T3DCoordinate c = p->Coordinate();
    const auto [at, added] = first.emplace(TPlace{c.X, c.Y, c.Z}, p);
    if (!added) same[p] = at->second;
  }
  if (same.empty()) return;
  const auto one = [&same](TNavoPolyMeshPoint* P) {
    const auto at = same.find(P);
    return at == same.end() ? P : at->second;
  };
  std::vector<TNavoPolyMeshFace*> old;
  std::unordered_set<const TNavoPolyMeshFace*> listed;
  for (const auto& [point, keeper] : same)
    for (TNavoPolyMeshFace* face : point->Faces())
      if (listed.insert(face).second) old.push_back(face);
  std::sort(old.begin(), old.end(), [](const TNavoPolyMeshFace* A, const TNavoPolyMeshFace* B) {
    return A->Serial() < B->Serial();
  });
  // The creases by the ends' one points; the new faces go in before the old ones go, so
  // that no point is dropped with its last face on the way.
  std::map<std::pair<const TNavoPolyMeshPoint*, const TNavoPolyMeshPoint*>, bool> creases;
  const auto key = [](const TNavoPolyMeshPoint* A, const TNavoPolyMeshPoint* B) {
    return A->Serial() < B->Serial() ? std::pair{A, B} : std::pair{B, A};
  };
  for (const TNavoPolyMeshFace* face : old) {
    const TNavoMeshPointList& ring = face->Points();
    for (size_t k = 0; k < ring.size(); ++k) {
      TNavoPolyMeshPoint* a = ring[(k + ring.size() - 1) % ring.size()];
      TNavoPolyMeshPoint* b = ring[k];
      const TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(a, b);
      if (one(a) != one(b)) creases[key(one(a), one(b))] |= edge != nullptr && edge->Crease();
    }
  }
  for (const TNavoPolyMeshFace* face : old) {
    TNavoMeshPointList ring;
    for (TNavoPolyMeshPoint* p : face->Points()) ring.push_back(one(p));
    ring = WithoutRepeats(ring);
    if (ring.size() < 3) continue;
    if (TNavoPolyMeshFace* laid = Mesh.AddFace(ring)) laid->SetShellElement(face->ShellElement());
  }
  for (TNavoPolyMeshFace* face : old) face->Delete();
  for (const auto& [ends, crease] : creases)
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ends.first, ends.second)) edge->SetCrease(crease);
}

}  // namespace

// ---- Hull layers and planes ----

std::vector<int32_t> TNavoTankCompartment::AssembleLayers(const TNavoHydrostaticHull& Hull) {
  if (!FUseAllLayers && FLayers.empty()) FUseAllLayers = true;
  std::vector<int32_t> result;
  const auto take = [&](int32_t Index) {
    if (Index >= 0 && Index < static_cast<int32_t>(Hull.Layers.size()) &&
        !Hull.Layers[static_cast<size_t>(Index)].Faces.empty())
      result.push_back(Index);
  };
  if (FUseAllLayers) {
    for (size_t i = 0; i < Hull.Layers.size(); ++i)
      if (!FEnvelopeOnly || Hull.Layers[i].FUseInHydrostatics) take(static_cast<int32_t>(i));
  } else {
    for (const TLayerReference& reference : FLayers) take(LayerPosition(reference));
  }
  return result;
}

void TNavoTankCompartment::AdjustClippingPlanes(const TNavoHydrostaticHull& Hull, TNavoPlaneArray& Planes) {
  const std::vector<int32_t> layers = AssembleLayers(Hull);
  for (T3DPlane& plane : Planes) {
    if (!ValidPlane(plane)) continue;
    if (plane.b == -1.0f && plane.d == 0.0f) plane.d = kPlaneShift;  // the centre plane: always on the keel
    bool coincides = false;
    for (int32_t layer : layers) {
      for (const TNavoHydrostaticFace& face : Hull.Layers[static_cast<size_t>(layer)].Faces) {
        if (!PlaneIntersectsBox(ToFloat(face.Min), ToFloat(face.Max), plane)) continue;
        for (const auto& child : face.Children) {
          coincides = !child.empty() && std::all_of(child.begin(), child.end(), [&plane](const TVector3d& p) {
            return std::fabs(SignedDistanceDouble(ToFloat(p), plane)) < 1e-5;
          });
          if (coincides) break;
        }
        if (coincides) break;
      }
      if (coincides) break;
    }
    if (coincides) plane.d = plane.d > 0 ? plane.d - kPlaneShift : plane.d + kPlaneShift;
  }
}

std::unique_ptr<TNavoPolyMesh> TNavoTankCompartment::ShellMesh(const TNavoHydrostaticHull& Hull,
                                                               const T3DCoordinate& Min, const T3DCoordinate& Max) {
  auto mesh = std::make_unique<TNavoPolyMesh>();
  for (int32_t layer : AssembleLayers(Hull))
    for (const TNavoHydrostaticFace& face : Hull.Layers[static_cast<size_t>(layer)].Faces)
      if (BoxesOverlap(face, Min, Max))
        for (const auto& child : face.Children) AddHullFace(*mesh, child, false);
  return mesh;
}

// ---- The builds ----

void TNavoTankCompartment::BuildMesh(const TNavoPlaneArray& Planes, const T3DCoordinate& Min,
                                     const T3DCoordinate& Max, const TNavoCoordinateArray& Points) {
  if (!RebuildAllowed()) return;
  TNavoTankHost* host = Host();
  const TNavoHydrostaticHull* hull = host != nullptr ? host->Hull() : nullptr;
  const bool hullFaces = hull != nullptr && std::any_of(hull->Layers.begin(), hull->Layers.end(), [](const auto& L) {
    return !L.Faces.empty();
  });
  // Bounds at the shell need a shell to lie at; a box of numbers alone has nothing to cut.
  if (GetUsesShell() && hull != nullptr && !hullFaces) {
    FSurface->Clear();
    FErrorReason = NoHullFacesReason();
    return;
  }
  const bool useHull = (GetUsesShell() || FClipShell) && hullFaces;
  if (!useHull) {
    BuildBox(Points);
    if (Planes.size() >= 3) CompleteSymmetry(Planes[2]);
    return;
  }
  BuildHullMesh(*hull, Planes, Min, Max);
  if (ClosesAsBuilt()) return;
  if (InteriorLayersTakePart(*hull)) {
    // A plate within the hull (a web, a wash bulkhead) that crosses the compartment splits
    // its space into cells that no single closed mesh bounds; the tank is the space the
    // shell encloses between the planes, plates or not. So it is cut from the envelope.
    struct TEnvelopeOnly {
      bool& Flag;
      ~TEnvelopeOnly() { Flag = false; }
    } envelope{FEnvelopeOnly};
    FEnvelopeOnly = true;
    FOpenPoints.clear();
    BuildHullMesh(*hull, Planes, Min, Max);
    if (ClosesAsBuilt()) return;
  }
  // A plate of a layer counted as hull (a web, a bracket) whose rim ends within the
  // compartment or beyond the shell bounds no part of it: taken away when the rest closes
  // without it. A hole in the shell still leaves the mesh open, and the tank in error.
  DropFacesBoundingNothing();
}

bool TNavoTankCompartment::DropFacesBoundingNothing() {
  TNavoPolyMesh& mesh = *FSurface;
  // How many faces each edge keeps; a face on an edge it alone keeps is dropped, which
  // may leave its neighbours alone on theirs: a plate goes from its free edge inwards.
  std::unordered_map<const TNavoPolyMeshEdge*, int32_t> kept;
  TNavoMeshFaceList loose;
  for (TNavoPolyMeshEdge* edge : mesh.EdgeList()) {
    kept[edge] = edge->NumberOfFaces();
    if (edge->NumberOfFaces() == 1) loose.push_back(edge->Face(0));
  }
  std::unordered_set<const TNavoPolyMeshFace*> dropped;
  TNavoMeshFaceList order;
  while (!loose.empty()) {
    TNavoPolyMeshFace* face = loose.back();
    loose.pop_back();
    if (!dropped.insert(face).second) continue;
    order.push_back(face);
    const TNavoMeshPointList& ring = face->Points();
    for (size_t k = 0; k < ring.size(); ++k) {
      TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ring[(k + ring.size() - 1) % ring.size()], ring[k]);
      if (edge == nullptr || --kept[edge] != 1) continue;
      for (TNavoPolyMeshFace* other : edge->Faces())
        if (dropped.count(other) == 0) loose.push_back(other);
    }
  }
  // What remains must close by itself, or the mesh stays as built and shows its gaps.
  const int32_t remaining = mesh.NumberOfFaces() - static_cast<int32_t>(order.size());
  if (order.empty() || remaining <= 2) return false;
  // A plate's sections in the planes are lines: the faces laid there go with it only as
  // slivers. A face of the planes with an area of its own bounds the compartment; taking
  // it away with the shell behind it (a part of the hull that failed to close) would
  // build the compartment short.
  double planeArea = 0;
  for (const TNavoPolyMeshFace* face : order)
    if (!face->ShellElement()) planeArea += VectorLength(RingNormal(face->Points())) / 2;
  if (planeArea > kSliverArea) return false;
  for (const auto& [edge, faces] : kept)
    if (faces != 0 && faces != 2) return false;
  std::erase_if(FOpenPoints, [&dropped](const TNavoPolyMeshPoint* p) {
    return std::all_of(p->Faces().begin(), p->Faces().end(),
                       [&dropped](const TNavoPolyMeshFace* f) { return dropped.count(f) != 0; });
  });
  for (TNavoPolyMeshFace* face : order) face->Delete();
  mesh.Rebuild();
  return true;
}

bool TNavoTankCompartment::InteriorLayersTakePart(const TNavoHydrostaticHull& Hull) {
  if (!FUseAllLayers) return false;
  bool interior = false, envelope = false;
  for (int32_t layer : AssembleLayers(Hull))
    (Hull.Layers[static_cast<size_t>(layer)].FUseInHydrostatics ? envelope : interior) = true;
  return interior && envelope;
}

bool TNavoTankCompartment::ClosesAsBuilt() {
  CloseHoles();
  if (!FSurface->Build()) FSurface->Rebuild();
  return FSurface->NumberOfFaces() > 2 && FSurface->Closed();
}

void TNavoTankCompartment::BuildHullMesh(const TNavoHydrostaticHull& Hull, const TNavoPlaneArray& Planes,
                                         const T3DCoordinate& Min, const T3DCoordinate& Max) {
  TNavoPlaneArray working = Planes;
  AdjustClippingPlanes(Hull, working);
  std::unique_ptr<TNavoPolyMesh> mesh = ShellMesh(Hull, Min, Max);
  std::vector<std::vector<TPlaneCrossing>> crossings(working.size());
  for (size_t k = 0; k < working.size() && k < Planes.size(); ++k)
    if (ValidPlane(working[k]) && !SamePlane(working[k], Planes[k]))
      crossings[k] = CrossingsOfBothPlanes(*mesh, working[k], Planes[k]);
  FSurface->Clear();
  FCompartmentData.IncludesShell = false;
  for (const T3DPlane& plane : working) {
    if (!ValidPlane(plane)) continue;
    if (mesh == nullptr || mesh->NumberOfFaces() == 0) break;
    mesh = mesh->ClipPlane(plane, false);
  }
  if (mesh != nullptr && mesh->NumberOfFaces() > 0) {
    FSurface = std::move(mesh);
    FCompartmentData.IncludesShell = true;
    FCompartmentData.Min = FSurface->Min();
    FCompartmentData.Max = FSurface->Max();
  }
  const int32_t hullPoints = FSurface->NumberOfPoints();
  TNavoMeshPointList created;
  // The sections run through the whole of the chosen layers, both sides of the hull.
  TNavoPolyMesh sectionHull;
  for (int32_t layer : AssembleLayers(Hull)) {
    const TNavoHydrostaticLayer& l = Hull.Layers[static_cast<size_t>(layer)];
    for (const TNavoHydrostaticFace& face : l.Faces)
      for (const auto& child : face.Children) {
        AddHullFace(sectionHull, child, false);
        if (l.FSymmetric) AddHullFace(sectionHull, child, true);
      }
  }
  for (size_t k = 0; k < working.size(); ++k)
    if (ValidPlane(working[k])) AddSectionFaces(*FSurface, sectionHull, working, k, hullPoints, created);
  std::unordered_set<const TNavoPolyMeshPoint*> putBack;
  for (size_t k = 0; k < working.size() && k < Planes.size(); ++k) {
    if (SamePlane(working[k], Planes[k])) continue;
    for (TNavoPolyMeshPoint* p : FSurface->PointList()) {
      const double d = SignedDistanceDouble(p->Coordinate(), working[k]);
      // The cut leaves a hull point as near as the clip's tolerance on the moved plane
      // uncut: such a point is on the cut too, and left off the given plane (the centre
      // plane) it would get a mirror image of its own, and the halves would not meet.
      if (d > -kClipTolerance && d < kClipTolerance) {
        p->SetCoordinate(PutBackOnPlane(crossings[k], p->Coordinate(), Planes[k]));
        putBack.insert(p);
      }
    }
  }
  JoinPointsAtOnePlace(*FSurface, putBack);
  if (FOpenTop) CollectOpenPoints();
  if (!FSurface->Closed()) CloseHoles();
  CloseOpeningsAtTheTop(*FSurface);
  if (!FSurface->Closed()) CloseGapsInPlanes(*FSurface, Planes);
  if (!FSurface->Build()) FSurface->Rebuild();
  if (Planes.size() >= 3) CompleteSymmetry(Planes[2]);
}

void TNavoTankCompartment::BuildBox(const TNavoCoordinateArray& Points) {
  FSurface->Clear();
  FOpenPoints.clear();
  if (Points.size() < 8) return;
  TNavoMeshPointList corners;
  for (size_t k = 0; k < 8; ++k) corners.push_back(FSurface->AddPoint(Points[k]));
  static constexpr int kFaces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                       {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};
  for (int f = 0; f < 6; ++f) {
    TNavoMeshPointList ring;
    for (int k = 0; k < 4; ++k) ring.push_back(corners[static_cast<size_t>(kFaces[f][k])]);
    ring = WithoutRepeats(ring);
    if (ring.size() > 2) FSurface->AddFace(ring);
    if (f == 4 && FOpenTop && FSign == csPositive)
      for (TNavoPolyMeshPoint* p : ring)
        if (std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end()) FOpenPoints.push_back(p);
  }
  for (TNavoPolyMeshEdge* edge : FSurface->EdgeList()) edge->SetCrease(true);
}

void TNavoTankCompartment::CompleteSymmetry(const T3DPlane& Plane) {
  TNavoPolyMesh& mesh = *FSurface;
  if (!mesh.Build()) mesh.Rebuild();
  if (mesh.NumberOfPoints() == 0) return;
  const bool portSide = mesh.Min().Y >= -1e-4f;
  if (FCompartmentSide == csStarboard && portSide) {
    mesh.Mirror();
    CloseHoles();
    return;
  }
  if (FCompartmentSide == csCenter && portSide) {
    if (std::fabs(Plane.b) > 0.9999f && std::fabs(Plane.d) < 0.001f) {
      for (int32_t k = mesh.NumberOfFaces() - 1; k >= 0; --k) {
        TNavoPolyMeshFace* face = mesh.Face(k);
        const bool onPlane = std::all_of(face->Points().begin(), face->Points().end(), [&Plane](auto* p) {
          return PlaneSide(p->Coordinate(), Plane) == scOnPlane;
        });
        if (onPlane) face->Delete();
      }
      // A point left without faces went with them: the rim keeps only the mesh's own.
      const std::unordered_set<const TNavoPolyMeshPoint*> live(mesh.PointList().begin(), mesh.PointList().end());
      std::erase_if(FOpenPoints, [&live](const TNavoPolyMeshPoint* p) { return !live.contains(p); });
    }
    const int32_t nPoints = mesh.NumberOfPoints(), nEdges = mesh.NumberOfEdges(), nFaces = mesh.NumberOfFaces();
    const TNavoMeshPointList points(mesh.PointList().begin(), mesh.PointList().begin() + nPoints);
    const TNavoMeshEdgeList edges(mesh.EdgeList().begin(), mesh.EdgeList().begin() + nEdges);
    const TNavoMeshFaceList faces(mesh.FaceList().begin(), mesh.FaceList().begin() + nFaces);
    std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> mirrors;
    const std::unordered_set<const TNavoPolyMeshPoint*> open(FOpenPoints.begin(), FOpenPoints.end());
    for (TNavoPolyMeshPoint* p : points) {
      const bool onBoundary = std::any_of(p->Edges().begin(), p->Edges().end(),
                                          [](const TNavoPolyMeshEdge* e) { return e->NumberOfFaces() == 1; });
      if (PlaneSide(p->Coordinate(), Plane) == scOnPlane && onBoundary) {
        T3DCoordinate c = p->Coordinate();
        c.Y = 0.0f;
        p->SetCoordinate(c);
        mirrors[p] = p;
        continue;
      }
      TNavoPolyMeshPoint* image = mesh.AddPoint(Mirrored(p->Coordinate()));
      mirrors[p] = image;
      if (open.count(p) != 0) FOpenPoints.push_back(image);
    }
    for (TNavoPolyMeshFace* face : faces) {
      TNavoMeshPointList ring;
      const auto& model = face->Points();
      if (model.empty()) continue;
      ring.push_back(mirrors[model[0]]);
      for (size_t k = model.size() - 1; k >= 1; --k) ring.push_back(mirrors[model[k]]);
      if (TNavoPolyMeshFace* image = mesh.AddFace(ring)) image->SetShellElement(face->ShellElement());
    }
    for (TNavoPolyMeshEdge* edge : edges) {
      TNavoPolyMeshPoint* a = mirrors[edge->StartPoint()];
      TNavoPolyMeshPoint* b = mirrors[edge->EndPoint()];
      if (a == nullptr || b == nullptr) continue;
      if (TNavoPolyMeshEdge* image = TNavoPolyMesh::EdgeExists(a, b)) {
        image->SetCrease(edge->Crease());
        if (std::fabs(edge->StartPoint()->Coordinate().Y) <= 1e-6f &&
            std::fabs(edge->EndPoint()->Coordinate().Y) <= 1e-6f)
          image->SetCrease(false);
      }
    }
  }
  CloseHoles();
}

void TNavoTankCompartment::CloseHoles() {
  TNavoPolyMesh& mesh = *FSurface;
  for (const TNavoMeshPointList& run : OpenLoops(mesh)) {
    const size_t n = run.size();
    if (n <= 2) continue;
    float smallest = std::numeric_limits<float>::max();
    for (size_t p = 0; p < n; ++p)
      for (size_t k = 0; k < n; ++k) {
        const size_t from = (k + n - 1) % n;
        if (p == k || p == from) continue;
        smallest = std::min(smallest, PointLineDistance(run[p]->Coordinate(), run[from]->Coordinate(),
                                                        run[k]->Coordinate()));
      }
    if (smallest < 0.001f && n == 3) {
      mesh.AddFace(run);
      continue;
    }
    const T3DPlane plane = PlaneFromPoints(run[0]->Coordinate(), run[1]->Coordinate(), run[2]->Coordinate());
    bool planar = ValidPlane(plane);
    for (size_t k = 4; k <= n && planar; ++k)
      planar = SamePlane(plane, PlaneFromPoints(run[0]->Coordinate(), run[k - 2]->Coordinate(),
                                                run[k - 1]->Coordinate()));
    if (planar) mesh.AddTriangulatedFace(run, true);
  }
}

void TNavoTankCompartment::CollectOpenPoints() {
  FOpenPoints.clear();
  TNavoPolyMesh& mesh = *FSurface;
  std::unordered_set<const TNavoPolyMeshFace*> visited;
  for (TNavoPolyMeshFace* seed : mesh.FaceList()) {
    if (visited.count(seed) != 0) continue;
    TNavoMeshFaceList patch{seed};
    visited.insert(seed);
    for (size_t k = 0; k < patch.size(); ++k) {
      const auto& ring = patch[k]->Points();
      for (size_t m = 0; m < ring.size(); ++m) {
        const TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ring[(m + ring.size() - 1) % ring.size()], ring[m]);
        if (edge == nullptr || edge->Crease()) continue;
        for (TNavoPolyMeshFace* other : edge->Faces())
          if (visited.insert(other).second) patch.push_back(other);
      }
    }
    const bool upward = std::all_of(patch.begin(), patch.end(), [](const TNavoPolyMeshFace* f) {
      return f->AverageNormal().Z >= (f->ShellElement() ? 0.001f : 0.999f);
    });
    if (!upward) continue;
    const std::unordered_set<const TNavoPolyMeshFace*> inPatch(patch.begin(), patch.end());
    for (const TNavoPolyMeshFace* face : patch) {
      const auto& ring = face->Points();
      for (size_t m = 0; m < ring.size(); ++m) {
        TNavoPolyMeshPoint* a = ring[(m + ring.size() - 1) % ring.size()];
        TNavoPolyMeshPoint* b = ring[m];
        const TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(a, b);
        if (edge == nullptr) continue;
        const auto inside = std::count_if(edge->Faces().begin(), edge->Faces().end(),
                                          [&inPatch](const TNavoPolyMeshFace* f) { return inPatch.count(f) != 0; });
        if (inside != 1) continue;
        for (TNavoPolyMeshPoint* p : {a, b})
          if (std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end()) FOpenPoints.push_back(p);
      }
    }
  }
}

void TNavoTankCompartment::FinishBuild() {
  CloseHoles();
  TNavoPolyMesh& mesh = *FSurface;
  if (!mesh.Build()) mesh.Rebuild();
  FError = !(mesh.NumberOfFaces() > 2 && mesh.Closed());
  if (!FError) {
    FCompartmentData.IncludesShell = std::any_of(mesh.FaceList().begin(), mesh.FaceList().end(),
                                                 [](const TNavoPolyMeshFace* f) { return f->ShellElement(); });
    FCompartmentData.Min = mesh.Min();
    FCompartmentData.Max = mesh.Max();
    FMaxVolume = mesh.MaxVolume();
    FCentreOfGravity = mesh.COG();
    // A closed mesh whose faces all but cancel out can put its centre beyond any ship: it
    // holds nothing, and is in error rather than holding a centre its file would refuse.
    if (!InModelSpace(FCentreOfGravity)) {
      FError = true;
      FErrorReason = EmptyMeshReason();
      FMaxVolume = 0.0f;
      FCentreOfGravity = {};
    }
  }
  if (!FError) {
    FErrorReason.clear();
  } else if (FErrorReason.empty()) {
    int32_t open = 0;
    for (const TNavoPolyMeshEdge* edge : mesh.EdgeList()) open += edge->NumberOfFaces() != 2 ? 1 : 0;
    FErrorReason = mesh.NumberOfFaces() == 0 ? OutsideHullReason() : open > 0 ? OpenEdgesReason(open) : EmptyMeshReason();
  }
  FBuild = true;
  if (Tank != nullptr) Tank->SoundingPipe().Rebuild(*Tank);
}

}  // namespace navo

/*
 * Keeps a control net of points, edges, faces, curves and layers in owning lists, and holds beside
 * it the refined mesh worked out from that net. Elements refer to each other by plain pointers, so
 * the lists decide how long each lives, and an element has to be unhooked from its neighbours
 * before it leaves its list. SetBuild(false) is the common way to drop the refined mesh after an
 * edit, and Extents rebuilds it when the build flag is down. New points and edges take rising
 * serials from one counter; lookups, sorting and selections lean on that creation order. Refined
 * points and edges may be pending, held in tables alone, so getters that hand them out have them
 * made first.
 */
#include "geometry/subdivision/subdivision_surface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/owned_list.h"
#include "foundation/stored_coordinates.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/element_pool.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "geometry/geometry_error.h"
#include "foundation/user_strings.h"

namespace navo {

// Walks the edges of whichever point has fewer: with 12 edges at P1 and 4 at P2, at most 4 are
// looked at. Direction does not matter, and a null point gives null. An edge is found only through
// its points' lists, so one taken out of them is not seen here even if the surface still owns it.
TNavoSubdivisionEdge* EdgeBetween(const TNavosubdivisionPoint* P1, const TNavosubdivisionPoint* P2) {
  if (P1 == nullptr || P2 == nullptr) return nullptr;
  const TNavosubdivisionPoint* p = P2->NumberOfEdges() < P1->NumberOfEdges() ? P2 : P1;
  for (TNavoSubdivisionEdge* e : p->Edges()) {
    if ((e->StartPoint() == P1 && e->EndPoint() == P2) || (e->StartPoint() == P2 && e->EndPoint() == P1)) return e;
  }
  return nullptr;
}

// The order counts: Clear runs last and its values stand, so a new surface starts at subdivision
// level 1, not 0, with a crease pen width of 2 and one active layer whose ID is 0.
TNavoSubdivisionSurface::TNavoSubdivisionSurface() {
  SetInitialDefaults();
  Clear();
}

TNavoSubdivisionSurface::~TNavoSubdivisionSurface() {
  // Everything Clear does, its layer events included, while every member is still
  // whole; then the rest goes. A handler that throws cannot stop the destruction.
  try {
    Clear();
  } catch (...) {
  }
  // Clear lowers this flag when it is done and leaves a fresh layer behind, so the flag goes up
  // again for the final teardown.
  FClearing = true;
  ReleaseComputedMesh();
  FActiveLayer = nullptr;
  for (auto& list : FSelections) list.clear();
  FCopiedControlFaces.clear();
  FControlCurves.clear();
  FControlFaces.clear();
  FControlEdges.clear();
  FControlPoints.clear();
  FLayers.clear();
}

void TNavoSubdivisionSurface::SetInitialDefaults() {
  ShowControlNet = false;
  ProjectToLimitSurface = false;
  ShowNormals = false;
  FDesiredSubdivisionLevel = 0;
  MainframeLocation = 0.0f;
  CreaseEdgePenWidth = 0;
}

// Gives an empty surface in the state the constructor leaves; nothing of this one is carried over.
std::unique_ptr<TNavoEntity> TNavoSubdivisionSurface::NewInstance() const {
  return std::make_unique<TNavoSubdivisionSurface>();
}

// Drops what was worked out from the control net and leaves the net itself alone. It may run again
// when nothing is held: the flag then spares the walk over the faces, and only the curves are
// visited.
void TNavoSubdivisionSurface::ReleaseComputedMesh() {
  // Faces hold refined elements only after a build or a copy of them: without one the
  // faces need no visit, which keeps a net put together face by face linear.
  if (FRefinedMeshHeld) {
    // The faces let go of their refined children before the edge and point lists below are
    // released, so no face is left holding an element that is gone.
    for (auto* list : {&FControlFaces, &FCopiedControlFaces}) {
      for (auto& face : *list) {
        face->ClearChildren();
        face->ClearControlEdges();
      }
    }
    FRefinedMeshHeld = false;
  }
  ReleaseMeshElements(FEdges);
  ReleaseMeshElements(FPoints);
  // Pending elements would be made from the position tables, which lose their Valid mark below, so
  // the promise to make them has to fall as well.
  FElementsPending = false;
  for (auto& curve : FControlCurves) curve->DropSubdividedPoints();
  FCurrentSubdivisionLevel = 0;
  FPositionsStale = false;
  // The tables' object is kept and only marked as out of date; whoever reads it has to look at
  // Valid, not just at the pointer.
  if (FPositions != nullptr) FPositions->Valid = false;
  FDrawing.Clear();
}

// Lowering the flag throws the refined mesh away at once; raising it only records the state and
// builds nothing.
void TNavoSubdivisionSurface::SetBuild(bool Value) {
  TNavoEntity::SetBuild(Value);
  if (!Value) ReleaseComputedMesh();
}

// Brings the surface back to an empty net with one layer and the default settings. FClearing is up
// only while the lists are emptied and is lowered before the new layer is made. The pointers kept
// beside the lists (selections, active layer, point lookup) are reset too, since what they point
// to is destroyed here.
void TNavoSubdivisionSurface::Clear() {
  FClearing = true;
  TNavoEntity::Clear();
  ReleaseComputedMesh();
  CalculationMesh = false;
  for (auto& list : FSelections) list.clear();
  FControlPoints.clear();
  FControlFaces.clear();
  FCopiedControlFaces.clear();
  FControlEdges.clear();
  FControlCurves.clear();
  FLayers.clear();
  FActiveLayer = nullptr;
  // The lookup holds plain pointers to the points just destroyed, so it has to be emptied with
  // them; the next lookup fills it again.
  FPointIndex.Clear();
  FPointIndexValid = false;
  // With no edges left none can be detached, so AddControlPoint may go back from the full scan to
  // the indexed search.
  FDetachedEdges = 0;
  FClearing = false;
  // NextLayerID adds one to this, so the layer made on the next line gets ID 0.
  FLastusedLayerID = -1;
  SetActiveLayer(AddNewLayer());
  // The base class is called directly because the refined mesh has already been released above;
  // the override would only do that again.
  TNavoEntity::SetBuild(false);
  ShowControlNet = true;
  FInitialized = false;
  ShowInteriorEdges = false;
  DrawMirror = false;
  ProjectToLimitSurface = true;
  FDesiredSubdivisionLevel = 1;
  FCurrentSubdivisionLevel = 0;
  ShadeUnderWater = false;
  ShowNormals = true;
  ShowLeakPointsOnly = false;
  MainframeLocation = 1.0e10f;
  CalculationMesh = false;
  CreaseEdgePenWidth = 2;
}

// The handler is told on every call, also when Value is already the active layer. The surface's
// layer list is not consulted, so Value should be a layer it owns, or null.
void TNavoSubdivisionSurface::SetActiveLayer(TNavoSubdivisionLayer* Value) {
  FActiveLayer = Value;
  if (OnChangeActiveLayer) OnChangeActiveLayer(this, Value);
}

TNavoSubdivisionLayer* TNavoSubdivisionSurface::AddNewLayer() {
  // The ID is settled before the layer joins the list; otherwise the search for a free ID would
  // find the new layer among those in use.
  const int32_t id = NextLayerID();
  FLayers.push_back(std::make_unique<TNavoSubdivisionLayer>(this));
  TNavoSubdivisionLayer* layer = FLayers.back().get();
  // Taking the larger value keeps the counter at its top once it is there: if the new layer fills
  // a gap with ID 3, the next call searches for a gap again instead of counting on from 3 into IDs
  // already taken.
  FLastusedLayerID = std::max(FLastusedLayerID, id);
  layer->SetLayerID(id);
  SetActiveLayer(layer);
  if (OnChangeLayerData) OnChangeLayerData(this);
  return layer;
}

// Values outside 0 to 4 are pulled in before the comparison: asking for 7 while the level is 4
// changes nothing and keeps the refined mesh.
void TNavoSubdivisionSurface::SetDesiredSubdivisionLevel(int32_t Value) {
  Value = std::clamp(Value, 0, 4);
  if (Value == FDesiredSubdivisionLevel) return;
  FDesiredSubdivisionLevel = Value;
  SetBuild(false);
}

void TNavoSubdivisionSurface::SetSubdivisionMode(TNavoSubdivisionMode Value) {
  // Setting the same mode again must not cost a rebuild, so it returns before the mesh is dropped.
  if (Value == FSubdivisionMode) return;
  FSubdivisionMode = Value;
  SetBuild(false);
}

int32_t TNavoSubdivisionSurface::NextLayerID() const {
  if (FLastusedLayerID < std::numeric_limits<int32_t>::max()) return FLastusedLayerID + 1;
  // A file gave the largest ID there is: the new layer takes the smallest one free.
  std::vector<int32_t> used;
  for (const auto& layer : FLayers) used.push_back(layer->LayerID());
  std::sort(used.begin(), used.end());
  // Walks the sorted IDs for the first gap: with 0, 1, 3 and the maximum in use, id rises to 2,
  // then 3 is larger and ends the loop, giving 2. Repeated or negative IDs are neither equal to id
  // nor above it, so they are passed over.
  int32_t id = 0;
  for (const int32_t u : used) {
    if (u > id) break;
    if (u == id) ++id;
  }
  return id;
}

// ---- adding elements

void TNavoSubdivisionSurface::IndexPoint(TNavoSubdivisionControlPoint* P) {
  // The entry is filed under the coordinate the point has at this moment, so a point must be at
  // its place before it is indexed.
  FPointIndex.Add(P->Coordinate(), P);
}

void TNavoSubdivisionSurface::RebuildPointIndex() {
  FPointIndex.Clear();
  FPointIndex.Reserve(FControlPoints.size());
  for (auto& p : FControlPoints) IndexPoint(p.get());
  FPointIndexValid = true;
}

TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::FindControlPointByScan(const T3DCoordinate& P) const {
  constexpr float kSnap = 1e-5f;
  for (const auto& e : FControlEdges) {
    // Edges with two or more faces are passed over, so a point whose edges are all of that kind is
    // not reused: a coordinate on top of it gets a new point.
    if (e->NumberOfFaces() > 1) continue;
    if (SquaredDistance(e->StartPoint()->Coordinate(), P) <= kSnap)
      return static_cast<TNavoSubdivisionControlPoint*>(e->StartPoint());
    if (SquaredDistance(e->EndPoint()->Coordinate(), P) <= kSnap)
      return static_cast<TNavoSubdivisionControlPoint*>(e->EndPoint());
  }
  for (const auto& p : FControlPoints) {
    if (p->NumberOfEdges() == 0 && SquaredDistance(p->Coordinate(), P) <= kSnap) return p.get();
  }
  return nullptr;
}

TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::FindControlPointIndexed(const T3DCoordinate& P) {
  // The same answer as the scan: among the points within reach, the edge with at most
  // one face that comes first in the edge list (its start point before its end point),
  // else the loose point that comes first in the point list. List order is creation
  // order, kept in the serials.
  constexpr float kSnap = 1e-5f;
  if (!FPointIndexValid) RebuildPointIndex();
  const TNavoSubdivisionControlEdge* bestEdge = nullptr;
  TNavoSubdivisionControlPoint* bestLoose = nullptr;
  FPointIndex.ForEachNear(P, [&](TNavoSubdivisionControlPoint* p) {
    if (SquaredDistance(p->Coordinate(), P) > kSnap) return;
    if (p->NumberOfEdges() == 0) {
      if (bestLoose == nullptr || p->Serial() < bestLoose->Serial()) bestLoose = p;
      return;
    }
    for (TNavoSubdivisionEdge* e : p->Edges()) {
      auto* ce = static_cast<TNavoSubdivisionControlEdge*>(e);
      if (ce->NumberOfFaces() > 1) continue;
      // The lowest serial stands for the first place in the edge list, which makes the result
      // independent of the order in which the lookup offers its points.
      if (bestEdge == nullptr || ce->Serial() < bestEdge->Serial()) bestEdge = ce;
    }
  });
  if (bestEdge != nullptr) {
    if (SquaredDistance(bestEdge->StartPoint()->Coordinate(), P) <= kSnap)
      return static_cast<TNavoSubdivisionControlPoint*>(bestEdge->StartPoint());
    // The edge was reached through a point within the snap distance, so if its start point is too
    // far away, its end point must be that point.
    return static_cast<TNavoSubdivisionControlPoint*>(bestEdge->EndPoint());
  }
  return bestLoose;
}

// Gives back a point already within the snap distance, if it is loose or on an edge with at most
// one face, and makes a new one otherwise. The refined mesh is not dropped here; callers that
// change the net see to that.
TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::AddControlPoint(const T3DCoordinate& P) {
  // A point that is no number matches nothing and would end up anywhere; one beyond the
  // model space is no ship's, and its file could not be read.
  if (!InModelSpace(P)) RefuseUnplacedPoint<TNavoGeometryError>(P, GetUserString(6009));
  // Edges that left their points' lists are only found by the scan.
  TNavoSubdivisionControlPoint* found = FDetachedEdges > 0 ? FindControlPointByScan(P) : FindControlPointIndexed(P);
  if (found != nullptr) return found;
  // The new point joins the lookup at its own place, so the lookup stays valid and
  // adding many points costs no more than finding them.
  const bool indexValid = FPointIndexValid;
  // While this is down, AddControlPoint() does not index the new point, which has no proper
  // coordinate yet; it would otherwise be filed under the wrong place.
  FPointIndexValid = false;
  TNavoSubdivisionControlPoint* point = AddControlPoint();
  point->SetCoordinateDirect(P);
  FPointIndexValid = indexValid;
  if (indexValid) IndexPoint(point);
  return point;
}

// Takes the point over under a fresh serial, so that the list stays in creation order. The lookup
// is only marked as out of date and is rebuilt when next needed. A null point adds nothing, but
// the refined mesh is dropped all the same.
void TNavoSubdivisionSurface::AddControlPoint(std::unique_ptr<TNavoSubdivisionControlPoint> P) {
  // A point handed over with its ownership cannot be listed already.
  if (P != nullptr) {
    P->SetOwner(this);
    P->SetSerial(FNextSerial++);
    FControlPoints.push_back(std::move(P));
    FPointIndexValid = false;
  }
  SetBuild(false);
}

TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::AddControlPoint() {
  FControlPoints.push_back(std::make_unique<TNavoSubdivisionControlPoint>(this));
  TNavoSubdivisionControlPoint* point = FControlPoints.back().get();
  // Appending with a rising serial keeps the list sorted by serial, which the binary search in
  // IndexOfControlPoint relies on.
  point->SetSerial(FNextSerial++);
  if (FPointIndexValid) IndexPoint(point);
  return point;
}

// Gives one edge for a pair of points, whichever way round they are named; an edge already there
// comes back unchanged. Both points must be non-null, and their edges must be control edges, as
// the result is cast to that type.
TNavoSubdivisionControlEdge* TNavoSubdivisionSurface::AddControlEdge(TNavosubdivisionPoint* P1,
                                                                     TNavosubdivisionPoint* P2) {
  if (TNavoSubdivisionEdge* e = EdgeBetween(P1, P2)) return static_cast<TNavoSubdivisionControlEdge*>(e);
  FControlEdges.push_back(std::make_unique<TNavoSubdivisionControlEdge>(this));
  TNavoSubdivisionControlEdge* edge = FControlEdges.back().get();
  edge->SetSerial(FNextSerial++);
  edge->SetStartPoint(P1);
  edge->SetEndPoint(P2);
  edge->SetControlEdge(true);
  // Both ends have to list the edge: EdgeBetween searches only one of them, and a missing entry
  // could lead to a second edge for the same pair.
  P1->AddEdge(edge);
  P2->AddEdge(edge);
  return edge;
}

// Makes a face from bare coordinates, reusing points and edges of the net where they fit, and
// returns null when fewer than three distinct corners remain. A Count beyond the list takes the
// whole list.
TNavoSubdivisionControlFace* TNavoSubdivisionSurface::AddControlFace(const std::vector<T3DCoordinate>& Points,
                                                                     int32_t Count) {
  std::vector<T3DCoordinate> coordinates(Points.begin(), Points.begin() + std::clamp<size_t>(Count, 0, Points.size()));
  // Compares all pairs, not just neighbours, and keeps the first of each close group: A, B, C, A
  // becomes A, B, C. The limit of 0.0001 is finer than the snap of AddControlPoint, so two
  // coordinates 0.002 apart pass here and may still end up as one point; the corner check further
  // down catches that.
  for (size_t i = 0; i + 1 < coordinates.size(); ++i) {
    for (size_t j = i + 1; j < coordinates.size();) {
      if (PointDistance(coordinates[i], coordinates[j]) <= 1e-4f) {
        coordinates.erase(coordinates.begin() + j);
      } else {
        ++j;
      }
    }
  }
  // The mesh is dropped before the corner count is tested, so a call that returns null has this
  // effect too.
  SetBuild(false);
  if (coordinates.size() < 3) return nullptr;
  auto face = std::make_unique<TNavoSubdivisionControlFace>(this);
  std::vector<TNavoSubdivisionControlEdge*> made;
  TNavosubdivisionPoint* previous = nullptr;
  TNavosubdivisionPoint* first = nullptr;
  auto join = [&](TNavosubdivisionPoint* a, TNavosubdivisionPoint* b) {
    // Asked beforehand because AddControlEdge does not tell whether the edge it returns is new,
    // and only new edges may be removed if the face is refused.
    const bool existed = EdgeBetween(a, b) != nullptr;
    TNavoSubdivisionControlEdge* edge = AddControlEdge(a, b);
    if (!existed) made.push_back(edge);
    edge->AddFace(face.get());
  };
  for (const T3DCoordinate& c : coordinates) {
    TNavoSubdivisionControlPoint* p = AddControlPoint(c);
    face->AddPoint(p);
    // Two corners in a row that snapped to one point get no edge, as it would start and end at the
    // same place.
    if (previous != nullptr && previous != p) join(previous, p);
    if (first == nullptr) first = p;
    previous = p;
  }
  if (previous != first) join(previous, first);
  // Refused: fewer than 3 points, or two coordinates snapped to the same point.
  bool refused = face->NumberOfpoints() < 3;
  const auto& corners = face->Points();
  for (size_t i = 0; i < corners.size() && !refused; ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) refused = refused || corners[i] == corners[j];
  }
  if (refused) {
    // The refused face leaves its points and edges; edges made for it alone go too.
    const int32_t n = face->NumberOfpoints();
    // The points and edges hold plain pointers to the face, which is destroyed on return, so each
    // must forget it first. The modulo brings in the closing edge: four corners give the pairs
    // 0-1, 1-2, 2-3 and 3-0.
    for (int32_t k = 0; k < n; ++k) {
      TNavosubdivisionPoint* a = face->GetPoint(k);
      TNavosubdivisionPoint* b = face->GetPoint((k + 1) % n);
      if (TNavoSubdivisionEdge* e = EdgeBetween(a, b)) e->RemoveFaceOnly(face.get());
      while (a->IndexOfFace(face.get()) >= 0) a->DeleteFace(face.get());
    }
    for (TNavoSubdivisionControlEdge* e : made) {
      if (e->NumberOfFaces() > 0) continue;
      // The end points drop the edge before it is taken out of the list, because the owner
      // returned by OwnedExtract is not kept and the edge dies there.
      e->StartPoint()->DeleteEdge(e);
      e->EndPoint()->DeleteEdge(e);
      OwnedExtract(FControlEdges, e);
    }
    return nullptr;
  }
  FControlFaces.push_back(std::move(face));
  return FControlFaces.back().get();
}

// Makes a face from points already in the net. It returns null, with the net unchanged, for fewer
// than three corners or when a face with the same corners exists.
TNavoSubdivisionControlFace* TNavoSubdivisionSurface::AddControlFace(std::vector<TNavoSubdivisionControlPoint*> Points,
                                                                     bool CheckEdges, TNavoSubdivisionLayer* Layer) {
  // Takes off up to two closing repeats of the first corner: A, B, C, A, A becomes A, B, C.
  for (int32_t pass = 0; pass < 2; ++pass) {
    if (Points.size() > 2 && Points.back() == Points.front()) Points.pop_back();
  }
  if (Points.size() <= 2) return nullptr;
  for (const TNavoSubdivisionControlPoint* p : Points) {
    // A face with as many corners that holds every given point counts as the same face, whatever
    // the order: D, C, B, A is refused where A, B, C, D exists.
    for (const TNavoSubdivisionFace* f : p->Faces()) {
      if (f->NumberOfpoints() != static_cast<int32_t>(Points.size())) continue;
      bool all = true;
      for (const TNavoSubdivisionControlPoint* q : Points) all = all && f->IndexOfPoint(q) >= 0;
      if (all) return nullptr;
    }
  }
  FControlFaces.push_back(std::make_unique<TNavoSubdivisionControlFace>(this));
  TNavoSubdivisionControlFace* face = FControlFaces.back().get();
  // Without a layer given, the face goes to the first in the list, not to the active one; a
  // surface with no layers leaves it without.
  TNavoSubdivisionLayer* layer = Layer != nullptr ? Layer : (FLayers.empty() ? nullptr : FLayers[0].get());
  if (layer != nullptr) layer->AddControlFace(face);
  // Starting from the last corner makes the closing edge first: A, B, C gives C-A, A-B and B-C,
  // with no special case after the loop.
  TNavoSubdivisionControlPoint* previous = Points.back();
  for (TNavoSubdivisionControlPoint* p : Points) {
    p->AddFace(face);
    face->AppendPoint(p);
    if (TNavoSubdivisionEdge* e = EdgeBetween(previous, p)) {
      e->AddFace(face);
      // With CheckEdges the crease follows the face count: an edge with one face is creased, and
      // the second face takes the crease off. Without it, an existing edge keeps the crease it
      // had.
      if (CheckEdges) e->SetCrease(e->NumberOfFaces() < 2);
    } else {
      TNavoSubdivisionControlEdge* edge = AddControlEdge(previous, p);
      edge->AddFace(face);
      edge->SetCrease(true);
    }
    previous = p;
  }
  // Dropping the mesh visits every curve, so it is done only when there is something to drop;
  // adding many faces in a row then stays cheap.
  if (HoldsComputedMesh()) SetBuild(false);
  return face;
}

void TNavoSubdivisionSurface::AddControlCurve(std::unique_ptr<TNavoSubdivisionControlCurve> Curve) {
  Curve->SetOwner(this);
  FControlCurves.push_back(std::move(Curve));
  SetBuild(false);
}

// Takes over a finished edge. Its ends' edge lists are not touched, so joining them is the
// caller's part. The new serial matches its place at the end of the list, which the indexed point
// lookup takes as creation order.
void TNavoSubdivisionSurface::AdoptControlEdge(std::unique_ptr<TNavoSubdivisionControlEdge> Edge) {
  Edge->SetOwner(this);
  Edge->SetSerial(FNextSerial++);
  FControlEdges.push_back(std::move(Edge));
  SetBuild(false);
}

void TNavoSubdivisionSurface::AdoptControlFace(std::unique_ptr<TNavoSubdivisionControlFace> Face) {
  Face->SetOwner(this);
  FControlFaces.push_back(std::move(Face));
  SetBuild(false);
}

// Settles creases and corners once the faces are in place. The start indices count from 1, and
// anything lower means the first element: 5 begins at list place 4. Edges with no face are cut
// from their points but stay in the list, edges with one face or more than two become creases, and
// points with fewer than two faces become corners.
void TNavoSubdivisionSurface::Initialize(int32_t PointStartIndex, int32_t EdgeStartIndex, int32_t) {
  for (size_t i = std::max(EdgeStartIndex, 1) - 1; i < FControlEdges.size(); ++i) {
    TNavoSubdivisionControlEdge* edge = FControlEdges[i].get();
    if (edge->NumberOfFaces() == 0) {
      // Must be tested before the ends drop the edge. It is noted only while an end still lists
      // it, so a second run does not note the same edge again.
      if (edge->StartPoint()->Edges().size() + edge->EndPoint()->Edges().size() > 0 &&
          (RefIndexOf(edge->StartPoint()->Edges(), edge) >= 0 || RefIndexOf(edge->EndPoint()->Edges(), edge) >= 0)) {
        NoteDetachedEdge();
      }
      edge->StartPoint()->DeleteEdge(edge);
      edge->EndPoint()->DeleteEdge(edge);
      edge->SetCreaseDirect(false);
    } else if (edge->NumberOfFaces() != 2) {
      edge->SetCrease(true);
    }
  }
  for (size_t i = std::max(PointStartIndex, 1) - 1; i < FControlPoints.size(); ++i) {
    if (FControlPoints[i]->NumberOfFaces() < 2) FControlPoints[i]->SetVertexType(svCorner);
  }
  FInitialized = true;
}

bool TNavoSubdivisionSurface::PointExists(const TNavoSubdivisionControlPoint* P) const {
  return OwnedIndexOf(FControlPoints, P) >= 0;
}

// ---- removal

std::unique_ptr<TNavoSubdivisionControlPoint> TNavoSubdivisionSurface::ExtractControlPoint(TNavoSubdivisionControlPoint* P) {
  // The lookup keeps a plain pointer to the point, which the caller may destroy, so it may not be
  // used again before a rebuild.
  FPointIndexValid = false;
  return OwnedExtract(FControlPoints, P);
}
std::unique_ptr<TNavoSubdivisionControlEdge> TNavoSubdivisionSurface::ExtractControlEdge(TNavoSubdivisionControlEdge* E) {
  return OwnedExtract(FControlEdges, E);
}
std::unique_ptr<TNavoSubdivisionControlFace> TNavoSubdivisionSurface::ExtractControlFace(TNavoSubdivisionControlFace* F) {
  // Pending tables were refined from the full list of control faces, so the elements are made from
  // them while that list is still whole.
  MakePendingElements();
  std::unique_ptr<TNavoSubdivisionControlFace> face = OwnedExtract(FControlFaces, F);
  return face != nullptr ? std::move(face) : OwnedExtract(FCopiedControlFaces, F);
}
std::unique_ptr<TNavoSubdivisionControlCurve> TNavoSubdivisionSurface::ExtractControlCurve(TNavoSubdivisionControlCurve* C) {
  // The selection holds a plain pointer and would outlive the curve. The other Extract methods
  // leave the selections alone, so their callers have to look after them.
  RefRemove(FSelections[kSelCurves], C);
  return OwnedExtract(FControlCurves, C);
}
std::unique_ptr<TNavoSubdivisionLayer> TNavoSubdivisionSurface::ExtractLayer(TNavoSubdivisionLayer* L) {
  return OwnedExtract(FLayers, L);
}
bool TNavoSubdivisionSurface::HasControlEdge(const TNavoSubdivisionControlEdge* E) const {
  return OwnedIndexOf(FControlEdges, E) >= 0;
}
bool TNavoSubdivisionSurface::HasControlFace(const TNavoSubdivisionControlFace* F) const {
  return OwnedIndexOf(FControlFaces, F) >= 0;
}
void TNavoSubdivisionSurface::ExchangeLayers(int32_t Index1, int32_t Index2) {
  // The indices are used as they come, so both must lie between 0 and the number of layers minus
  // one.
  std::swap(FLayers[Index1], FLayers[Index2]);
}

// ---- selections

bool TNavoSubdivisionSurface::IsSelected(int32_t Kind, const void* Item) const {
  return std::find(FSelections[Kind].begin(), FSelections[Kind].end(), Item) != FSelections[Kind].end();
}

// Adding twice or removing what is not there changes nothing, but the handler is called either
// way. The list keeps the address without its type: Kind alone decides what Selection_Delete casts
// it back to, so Kind must match the item.
void TNavoSubdivisionSurface::SelectItem(int32_t Kind, void* Item, bool Value) {
  auto& list = FSelections[Kind];
  auto it = std::find(list.begin(), list.end(), Item);
  if (Value && it == list.end()) list.push_back(Item);
  if (!Value && it != list.end()) list.erase(it);
  if (OnSelectItem) OnSelectItem(Item);
}

void TNavoSubdivisionSurface::Clearselection() {
  for (auto& list : FSelections) list.clear();
  // One call with the surface itself stands for the whole selection, instead of one for each item.
  if (OnSelectItem) OnSelectItem(this);
}

void TNavoSubdivisionSurface::Selection_Delete() {
  // Curves and faces go before the edges and points they are built on, as deleting one kind may
  // shorten the lists still to come.
  for (int32_t kind : {kSelCurves, kSelFaces, kSelEdges, kSelPoints}) {
    auto& list = FSelections[kind];
    size_t position = list.size();
    while (position >= 1) {
      void* item = list[position - 1];
      switch (kind) {
        case kSelCurves:
          static_cast<TNavoSubdivisionControlCurve*>(item)->Delete();
          break;
        case kSelFaces:
          static_cast<TNavoSubdivisionControlFace*>(item)->Delete();
          break;
        case kSelEdges:
          static_cast<TNavoSubdivisionControlEdge*>(item)->Delete();
          break;
        default: {
          auto* p = static_cast<TNavoSubdivisionControlPoint*>(item);
          if (!p->Locked()) p->Delete();
        }
      }
      --position;
      // One deletion may take several entries out of the list. Going from 5 entries, position
      // becomes 4; if only 2 are left, it drops to 2 and stays inside the list. An entry that
      // remains, such as a locked point, is stepped past, so the loop ends.
      if (list.size() < position) position = list.size();
    }
  }
  SetBuild(false);
}

// Sorts by name without regard to case and tells whether anything moved, so "b", "A" becomes "A",
// "b" and gives true. Each layer is compared with all those after it, which suits a short list.
bool TNavoSubdivisionSurface::SortLayers() {
  auto upper = [](std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  bool exchanged = false;
  for (size_t i = 0; i < FLayers.size(); ++i) {
    for (size_t j = i + 1; j < FLayers.size(); ++j) {
      if (upper(FLayers[j]->Name()) < upper(FLayers[i]->Name())) {
        std::swap(FLayers[i], FLayers[j]);
        exchanged = true;
      }
    }
  }
  return exchanged;
}

namespace {

// Sorting by serial, not by address, gives the same order on every run. It also puts repeats of a
// point side by side, which unique needs to remove them.
void SortByCreation(std::vector<TNavoSubdivisionControlPoint*>& Points) {
  std::sort(Points.begin(), Points.end(),
            [](const TNavoSubdivisionControlPoint* a, const TNavoSubdivisionControlPoint* b) {
              return a->Serial() < b->Serial();
            });
  Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
}

int32_t CountLocked(const std::vector<TNavoSubdivisionControlPoint*>& Points) {
  int32_t n = 0;
  for (const TNavoSubdivisionControlPoint* p : Points) n += p->Locked();
  return n;
}

}  // namespace

// Gathers the points of the selected faces, the ends of the selected edges and the points selected
// themselves, each once: two four-sided faces sharing an edge add 8 entries and leave 6. Locked
// points are counted after the repeats are gone, and both outputs are overwritten.
void TNavoSubdivisionSurface::ExtractPointsFromSelection(std::vector<TNavoSubdivisionControlPoint*>& SelectedPoints,
                                                         int32_t& LockedPoints) const {
  SelectedPoints.clear();
  for (void* item : FSelections[kSelFaces]) {
    for (TNavosubdivisionPoint* p : static_cast<TNavoSubdivisionControlFace*>(item)->Points()) {
      SelectedPoints.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
    }
  }
  for (void* item : FSelections[kSelEdges]) {
    auto* e = static_cast<TNavoSubdivisionControlEdge*>(item);
    SelectedPoints.push_back(static_cast<TNavoSubdivisionControlPoint*>(e->StartPoint()));
    SelectedPoints.push_back(static_cast<TNavoSubdivisionControlPoint*>(e->EndPoint()));
  }
  for (TNavoSubdivisionControlPoint* p : SelectedControlPoints()) SelectedPoints.push_back(p);
  SortByCreation(SelectedPoints);
  LockedPoints = CountLocked(SelectedPoints);
}

// Takes only points whose faces are all among those given, so the rim shared with other faces
// stays out: a block of two by two faces inside a larger grid gives just its middle point.
// SelectedFaces is left sorted by address, so the caller loses its order.
void TNavoSubdivisionSurface::ExtractPointsFromFaces(std::vector<TNavoSubdivisionControlFace*>& SelectedFaces,
                                                     std::vector<TNavoSubdivisionControlPoint*>& Points,
                                                     int32_t& LockedPoints) const {
  // The binary search below works only on a sorted list.
  std::sort(SelectedFaces.begin(), SelectedFaces.end());
  Points.clear();
  for (const TNavoSubdivisionControlFace* face : SelectedFaces) {
    for (TNavosubdivisionPoint* p : face->Points()) {
      bool inside = true;
      for (TNavoSubdivisionFace* f : p->Faces()) {
        inside = inside && std::binary_search(SelectedFaces.begin(), SelectedFaces.end(),
                                              static_cast<TNavoSubdivisionControlFace*>(f));
      }
      if (inside) Points.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
    }
  }
  SortByCreation(Points);
  LockedPoints = CountLocked(Points);
}

std::vector<TNavoSubdivisionControlPoint*> TNavoSubdivisionSurface::SelectedControlPoints() const {
  std::vector<TNavoSubdivisionControlPoint*> points;
  points.reserve(FSelections[kSelPoints].size());
  for (void* item : FSelections[kSelPoints]) points.push_back(static_cast<TNavoSubdivisionControlPoint*>(item));
  return points;
}

int32_t TNavoSubdivisionSurface::NumberOfSelectedLockedPoints() const {
  int32_t n = 0;
  for (const TNavoSubdivisionControlPoint* p : SelectedControlPoints()) n += p->Locked();
  return n;
}

// ---- counts and access

int32_t TNavoSubdivisionSurface::NumberOfPoints() const {
  // Without refined points the control net stands in for the mesh, and GetPoint falls back in the
  // same way.
  const size_t refined = RefinedPointCount();
  return refined == 0 ? NumberOfControlPoints() : static_cast<int32_t>(refined);
}
int32_t TNavoSubdivisionSurface::NumberOfEdges() const {
  // Edges are counted from the elements, not from tables, so this call may have to make the
  // pending ones first.
  MakePendingElementsOf(this);
  return FEdges.empty() ? NumberOfControlEdges() : static_cast<int32_t>(FEdges.size());
}
int32_t TNavoSubdivisionSurface::NumberOfFaces() const {
  // The finest level held in tables alone was refined from every control face (copies
  // of layers included), one face of the tables for each child.
  if (FElementsPending) return FPositions->Last.FaceCount();
  int32_t n = 0;
  for (const auto& f : FControlFaces) n += f->ChildCount();
  for (const auto& f : FCopiedControlFaces) n += f->ChildCount();
  return n;
}
int32_t TNavoSubdivisionSurface::NumberOfLockedPoints() const {
  int32_t n = 0;
  for (const auto& p : FControlPoints) n += p->Locked();
  return n;
}
TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::GetControlPoint(int32_t Index) const {
  return OwnedAt(FControlPoints, Index);
}
TNavoSubdivisionControlEdge* TNavoSubdivisionSurface::GetControlEdge(int32_t Index) const {
  return OwnedAt(FControlEdges, Index);
}
TNavoSubdivisionControlFace* TNavoSubdivisionSurface::GetControlFace(int32_t Index) const {
  return OwnedAt(FControlFaces, Index);
}
TNavoSubdivisionControlCurve* TNavoSubdivisionSurface::GetControlCurve(int32_t Index) const {
  return OwnedAt(FControlCurves, Index);
}
TNavosubdivisionPoint* TNavoSubdivisionSurface::GetPoint(int32_t Index) const {
  // Pending points must be made before the test for an empty list, or a control point would be
  // returned although a refinement exists.
  MakePendingElementsOf(this);
  return FPoints.empty() ? static_cast<TNavosubdivisionPoint*>(OwnedAt(FControlPoints, Index)) : OwnedAt(FPoints, Index);
}
TNavoSubdivisionEdge* TNavoSubdivisionSurface::GetEdge(int32_t Index) const {
  MakePendingElementsOf(this);
  return FEdges.empty() ? static_cast<TNavoSubdivisionEdge*>(OwnedAt(FControlEdges, Index)) : OwnedAt(FEdges, Index);
}
TNavoSubdivisionLayer* TNavoSubdivisionSurface::GetLayer(int32_t Index) const {
  // An index out of range throws here, so callers need not test for null.
  if (Index < 0 || Index >= NumberOfLayers()) throw TNavoGeometryError(GetUserString(5949));
  return FLayers[Index].get();
}
int32_t TNavoSubdivisionSurface::IndexOfLayer(const TNavoSubdivisionLayer* Layer) const {
  return OwnedIndexOf(FLayers, Layer);
}
void TNavoSubdivisionSurface::SortControlPoints() {
  // Usually in order already: checking costs one pass, sorting a pass per halving. Each
  // point's scratch index then holds its place, for the records that name it.
  const auto bySerial = [](const auto& A, const auto& B) { return A->Serial() < B->Serial(); };
  if (!std::is_sorted(FControlPoints.begin(), FControlPoints.end(), bySerial))
    std::stable_sort(FControlPoints.begin(), FControlPoints.end(), bySerial);
  for (size_t i = 0; i < FControlPoints.size(); ++i) FControlPoints[i]->SetListIndex(static_cast<int32_t>(i));
}

int32_t TNavoSubdivisionSurface::IndexOfControlPoint(const TNavoSubdivisionControlPoint* P) const {
  if (P != nullptr) {
    // Sorting the list for a save leaves each point's place in its scratch index: the
    // records of edges, curves and faces, each naming its points, then cost one step per
    // name. Other walks reuse that index, so it is trusted only where it holds.
    const int32_t hint = P->ListIndex();
    if (hint >= 0 && hint < static_cast<int32_t>(FControlPoints.size()) && FControlPoints[hint].get() == P) return hint;
    // Otherwise the list runs in creation order (points are added with rising serials, and
    // every save sorts it so): a binary search by serial finds the point. A list out of
    // that order, or a point of another surface, falls back to the search.
    const auto bySerial = [](const std::unique_ptr<TNavoSubdivisionControlPoint>& Item, uint64_t Serial) {
      return Item->Serial() < Serial;
    };
    auto at = std::lower_bound(FControlPoints.begin(), FControlPoints.end(), P->Serial(), bySerial);
    // An equal serial does not prove it is the same point, so the address decides, and the loop
    // goes through all entries that share the serial.
    for (; at != FControlPoints.end() && (*at)->Serial() == P->Serial(); ++at)
      if (at->get() == P) return static_cast<int32_t>(at - FControlPoints.begin());
  }
  return OwnedIndexOf(FControlPoints, P);
}
int32_t TNavoSubdivisionSurface::IndexOfControlEdge(const TNavoSubdivisionControlEdge* E) const {
  return OwnedIndexOf(FControlEdges, E);
}
int32_t TNavoSubdivisionSurface::IndexOfControlFace(const TNavoSubdivisionControlFace* F) const {
  return OwnedIndexOf(FControlFaces, F);
}
int32_t TNavoSubdivisionSurface::IndexOfPoint(const TNavosubdivisionPoint* P) const {
  // The refinement leaves each point its list index: a hint that is checked, so a point
  // found through it is in the list at that place.
  MakePendingElementsOf(this);
  if (P != nullptr) {
    const int32_t hint = P->ListIndex();
    if (hint >= 0 && hint < static_cast<int32_t>(FPoints.size()) && FPoints[hint].get() == P) return hint;
  }
  return OwnedIndexOf(FPoints, P);
}
int32_t TNavoSubdivisionSurface::IndexOfEdge(const TNavoSubdivisionEdge* E) const {
  MakePendingElementsOf(this);
  return OwnedIndexOf(FEdges, E);
}

// ---- geometry

void TNavoSubdivisionSurface::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  // Widens Min and Max and never resets them, so the caller must give them starting values. A
  // surface that is not built is rebuilt first, as the boxes read below depend on it.
  if (!FBuild) Rebuild();
  if (FControlFaces.empty()) {
    GrowExtents(FMin, Min, Max);
    GrowExtents(FMax, Min, Max);
    return;
  }
  for (const auto& layer : FLayers) layer->Extents(Min, Max);
  // Points without a face are not covered by the faces of a layer, so they are added one by one.
  for (const auto& p : FControlPoints) {
    if (p->NumberOfFaces() == 0) GrowExtents(p->Coordinate(), Min, Max);
  }
}

// The first layer with content sets the box and the others widen it: 0 to 5 and 3 to 9 along an
// axis give 0 to 9. Empty layers have no say, and if all are empty the old box stays.
void TNavoSubdivisionSurface::RecalculateBoxFromLayers() {
  bool first = true;
  for (const auto& layer : FLayers) {
    if (layer->Count() == 0) continue;
    if (first) {
      FMin = layer->Min();
      FMax = layer->Max();
      first = false;
    } else {
      GrowExtents(layer->Min(), FMin, FMax);
      GrowExtents(layer->Max(), FMin, FMax);
    }
  }
}

}  // namespace navo

// Moved copies of a layer: its control net and refined mesh duplicated, turned and
// shifted into another layer without a new subdivision, and deleted again before the
// next copy.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/transformation_matrix.h"

namespace navo {

namespace {

// Copies elements of one surface's mesh into Surface, each source element once. The
// copies get their corners and end points as they are made; which faces and edges
// meet at a point, and which faces lie along an edge, are written at the end in the
// order the source lists them, so that the copy walks its mesh as the source does.
class TLayerCopier {
 public:
  TLayerCopier(TNavoSubdivisionSurface& Surface, const T3DCoordinate& Center, const T3DCoordinate& Translation,
               const T3DCoordinate& Rotation)
      : FSurface(Surface), FCenter(Center), FTranslation(Translation) {
    CosSin(Rotation.X, FCosX, FSinX);
    CosSin(Rotation.Y, FCosY, FSinY);
    CosSin(Rotation.Z, FCosZ, FSinZ);
  }

  void CopyFace(const TNavoSubdivisionControlFace& Source, TNavoSubdivisionLayer& Destination);
  // Which faces and edges each copied point meets, and the faces along each copied edge.
  void LinkIncidences();

 private:
  T3DCoordinate Mapped(const T3DCoordinate& P) const {
    return VectorSum(RotateCoordinateAbout(P, FCenter, FCosZ, FSinZ, FCosY, FSinY, FCosX, FSinX), FTranslation);
  }
  // The copy of Source, made on first use: a control point for the control net, a
  // refined point for the mesh.
  TNavosubdivisionPoint* PointCopy(TNavosubdivisionPoint* Source, bool Control = false);
  std::unique_ptr<TNavoSubdivisionEdge> NewEdge(const TNavoSubdivisionEdge& Source, bool Control);
  TNavoSubdivisionEdge* Found(const TNavoSubdivisionEdge* Source) const {
    auto it = FEdges.find(Source);
    return it == FEdges.end() ? nullptr : it->second;
  }
  // A refined edge the control face does not own: it lies on a control edge and the
  // surface keeps it.
  TNavoSubdivisionEdge* SurfaceEdgeCopy(TNavoSubdivisionEdge* Source);

  TNavoSubdivisionSurface& FSurface;
  T3DCoordinate FCenter;
  T3DCoordinate FTranslation;
  float FCosX, FSinX, FCosY, FSinY, FCosZ, FSinZ;
  std::unordered_map<const TNavosubdivisionPoint*, TNavosubdivisionPoint*> FPoints;
  std::unordered_map<const TNavoSubdivisionEdge*, TNavoSubdivisionEdge*> FEdges;
  std::unordered_map<const TNavoSubdivisionFace*, TNavoSubdivisionFace*> FFaces;
  std::vector<const TNavosubdivisionPoint*> FPointOrder;
  std::vector<const TNavoSubdivisionEdge*> FEdgeOrder;
};

TNavosubdivisionPoint* TLayerCopier::PointCopy(TNavosubdivisionPoint* Source, bool Control) {
  auto it = FPoints.find(Source);
  if (it != FPoints.end()) return it->second;
  TNavosubdivisionPoint* copy;
  if (Control) {
    auto point = std::make_unique<TNavoSubdivisionControlPoint>(&FSurface);
    point->SetVertexType(Source->VertexType());
    point->SetCoordinateDirect(Mapped(Source->Coordinate()));
    copy = FSurface.AdoptCopiedControlPoint(std::move(point));
  } else {
    auto point = std::make_unique<TNavosubdivisionPoint>(&FSurface);
    point->SetVertexType(Source->VertexType());
    point->SetCoordinate(Mapped(Source->Coordinate()));
    copy = FSurface.AdoptPoint(std::move(point));
  }
  FPoints.emplace(Source, copy);
  FPointOrder.push_back(Source);
  return copy;
}

std::unique_ptr<TNavoSubdivisionEdge> TLayerCopier::NewEdge(const TNavoSubdivisionEdge& Source, bool Control) {
  std::unique_ptr<TNavoSubdivisionEdge> edge;
  if (Control) {
    edge = std::make_unique<TNavoSubdivisionControlEdge>(&FSurface);
  } else {
    edge = std::make_unique<TNavoSubdivisionEdge>(&FSurface);
  }
  edge->SetStartPoint(FPoints.at(Source.StartPoint()));
  edge->SetEndPoint(FPoints.at(Source.EndPoint()));
  edge->SetCreaseDirect(Source.Crease());
  edge->SetControlEdge(Source.ControlEdge());
  FEdges.emplace(&Source, edge.get());
  FEdgeOrder.push_back(&Source);
  return edge;
}

TNavoSubdivisionEdge* TLayerCopier::SurfaceEdgeCopy(TNavoSubdivisionEdge* Source) {
  if (TNavoSubdivisionEdge* copy = Found(Source)) return copy;
  PointCopy(Source->StartPoint());
  PointCopy(Source->EndPoint());
  return FSurface.AdoptEdge(NewEdge(*Source, false));
}

void TLayerCopier::CopyFace(const TNavoSubdivisionControlFace& Source, TNavoSubdivisionLayer& Destination) {
  auto made = std::make_unique<TNavoSubdivisionControlFace>(&FSurface);
  TNavoSubdivisionControlFace* face = FSurface.AdoptCopiedControlFace(std::move(made));
  Destination.AddControlFace(face);
  FFaces.emplace(&Source, face);

  // The control net: corners in order, and the control edges between them.
  const int32_t n = Source.NumberOfpoints();
  for (TNavosubdivisionPoint* p : Source.Points()) face->AppendPoint(PointCopy(p, true));
  for (int32_t k = 0; k < n; ++k) {
    TNavoSubdivisionEdge* edge = EdgeBetween(Source.GetPoint(k), Source.GetPoint((k + 1) % n));
    if (edge == nullptr || Found(edge) != nullptr) continue;
    auto control = std::unique_ptr<TNavoSubdivisionControlEdge>(
        static_cast<TNavoSubdivisionControlEdge*>(NewEdge(*edge, true).release()));
    FSurface.AdoptCopiedControlEdge(std::move(control));
  }

  // The refined mesh: the face's own edges, the pieces of control edges along its
  // border (shared with the neighbour across them), then the child faces.
  for (const auto& edge : Source.InteriorEdges()) {
    PointCopy(edge->StartPoint());
    PointCopy(edge->EndPoint());
    face->AdoptInteriorEdge(NewEdge(*edge, false));
  }
  for (TNavoSubdivisionEdge* piece : Source.ControlEdges()) face->AddControlEdgePiece(SurfaceEdgeCopy(piece));
  for (const auto& child : Source.Children()) {
    auto copy = std::make_unique<TNavoSubdivisionFace>(&FSurface);
    for (TNavosubdivisionPoint* p : child->Points()) copy->AppendPoint(PointCopy(p));
    FFaces.emplace(child.get(), copy.get());
    const int32_t m = child->NumberOfpoints();
    for (int32_t k = 0; k < m; ++k) {
      // Every side is an interior edge or a piece already copied; anything else found
      // between two corners is kept by the surface like the pieces.
      TNavoSubdivisionEdge* side = EdgeBetween(child->GetPoint(k), child->GetPoint((k + 1) % m));
      if (side != nullptr) SurfaceEdgeCopy(side);
    }
    face->AdoptChild(std::move(copy));
  }
  // Box and interior points (the points of the children) of the copy.
  face->CalcExtents();
}

void TLayerCopier::LinkIncidences() {
  for (const TNavosubdivisionPoint* source : FPointOrder) {
    TNavosubdivisionPoint* copy = FPoints.at(source);
    for (TNavoSubdivisionFace* f : source->Faces()) {
      auto it = FFaces.find(f);
      if (it != FFaces.end()) copy->AppendFace(it->second);
    }
    for (TNavoSubdivisionEdge* e : source->Edges()) {
      if (TNavoSubdivisionEdge* edge = Found(e)) copy->AppendEdge(edge);
    }
  }
  for (const TNavoSubdivisionEdge* source : FEdgeOrder) {
    TNavoSubdivisionEdge* copy = FEdges.at(source);
    for (TNavoSubdivisionFace* f : source->Faces()) {
      auto it = FFaces.find(f);
      if (it != FFaces.end()) copy->AppendFace(it->second);
    }
  }
}

}  // namespace

void TNavoSubdivisionLayer::CopyGeometryWithoutSurfaceUpdate(TNavoSubdivisionLayer* DestinationLayer,
                                                             const T3DCoordinate& Center,
                                                             const T3DCoordinate& Translation,
                                                             const T3DCoordinate& Rotation) {
  if (DestinationLayer == nullptr || DestinationLayer->Owner() == nullptr) return;
  // A move still waiting to be followed would leave the copy with the refined mesh of
  // the net before the move; following it first only carries the new positions through.
  if (FOwner != nullptr && !FOwner->Build() && FOwner->HoldsComputedMesh()) FOwner->Rebuild();
  // The copies join the destination's surface; a copy into this same layer must not
  // copy its own new faces.
  const std::vector<TNavoSubdivisionControlFace*> sources = FPatches;
  TLayerCopier copier(*DestinationLayer->Owner(), Center, Translation, Rotation);
  for (const TNavoSubdivisionControlFace* face : sources) copier.CopyFace(*face, *DestinationLayer);
  copier.LinkIncidences();
}

void TNavoSubdivisionLayer::DeleteGeometryWithoutSurfaceUpdate() {
  if (FOwner == nullptr) return;
  TSubdivisionElements gone;
  std::unordered_set<const TNavoSubdivisionFace*> faces;
  std::vector<TNavosubdivisionPoint*> points;
  std::vector<TNavoSubdivisionEdge*> edges;
  std::unordered_set<const void*> met;
  auto meetPoint = [&](TNavosubdivisionPoint* p) {
    if (met.insert(p).second) points.push_back(p);
  };
  auto meetEdge = [&](TNavoSubdivisionEdge* e) {
    if (e != nullptr && met.insert(e).second) edges.push_back(e);
  };
  auto meetSides = [&](const TNavoSubdivisionFace& f) {
    const int32_t n = f.NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) {
      meetPoint(f.GetPoint(k));
      meetEdge(EdgeBetween(f.GetPoint(k), f.GetPoint((k + 1) % n)));
    }
  };
  for (TNavoSubdivisionControlFace* face : FPatches) {
    gone.ControlFaces.insert(face);
    faces.insert(face);
    meetSides(*face);
    for (const auto& child : face->Children()) {
      faces.insert(child.get());
      meetSides(*child);
    }
    for (const auto& edge : face->InteriorEdges()) meetEdge(edge.get());
    for (TNavoSubdivisionEdge* piece : face->ControlEdges()) meetEdge(piece);
  }

  // What faces of other layers still use stays, and so do the points of control curves
  // and the ends of every edge that stays (also of edges no face of the layer has).
  auto usedElsewhere = [&faces](const auto& Faces) {
    for (const TNavoSubdivisionFace* f : Faces) {
      if (faces.count(f) == 0) return true;
    }
    return false;
  };
  std::unordered_set<const TNavosubdivisionPoint*> kept;
  for (const auto& curve : FOwner->ControlCurves()) {
    for (int32_t i = 0; i < curve->NumberOfControlPoints(); ++i) kept.insert(curve->GetControlPoint(i));
  }
  std::unordered_set<const TNavoSubdivisionEdge*> goneEdges;
  for (TNavoSubdivisionEdge* e : edges) {
    if (!usedElsewhere(e->Faces())) {
      goneEdges.insert(e);
      if (auto* control = dynamic_cast<TNavoSubdivisionControlEdge*>(e)) {
        gone.ControlEdges.insert(control);
      } else {
        gone.Edges.insert(e);
      }
      continue;
    }
    kept.insert(e->StartPoint());
    kept.insert(e->EndPoint());
    // Only detached: the crease rule of deleted faces would mark the surface unbuilt.
    const std::vector<TNavoSubdivisionFace*> along(e->Faces().begin(), e->Faces().end());
    for (TNavoSubdivisionFace* f : along) {
      if (faces.count(f) > 0) e->RemoveFaceOnly(f);
    }
  }
  auto otherEdges = [&goneEdges](const TNavosubdivisionPoint* p) {
    for (const TNavoSubdivisionEdge* e : p->Edges()) {
      if (goneEdges.count(e) == 0) return true;
    }
    return false;
  };
  for (TNavosubdivisionPoint* p : points) {
    if (kept.count(p) == 0 && !usedElsewhere(p->Faces()) && !otherEdges(p)) {
      if (auto* control = dynamic_cast<TNavoSubdivisionControlPoint*>(p)) {
        gone.ControlPoints.insert(control);
      } else {
        gone.Points.insert(p);
      }
      continue;
    }
    // A point that stays forgets the faces and edges that go.
    const std::vector<TNavoSubdivisionFace*> around(p->Faces().begin(), p->Faces().end());
    for (TNavoSubdivisionFace* f : around) {
      if (faces.count(f) > 0) p->DeleteFace(f);
    }
    const std::vector<TNavoSubdivisionEdge*> ends(p->Edges().begin(), p->Edges().end());
    for (TNavoSubdivisionEdge* e : ends) {
      if (goneEdges.count(e) > 0) p->DeleteEdge(e);
    }
  }
  // Control curves forget refined points that go; they follow the mesh again at the
  // next rebuild.
  for (const auto& curve : FOwner->ControlCurves()) {
    for (const TNavosubdivisionPoint* p : curve->SubdividedPoints()) {
      if (gone.Points.count(p) > 0) {
        curve->DropSubdividedPoints();
        break;
      }
    }
  }
  for (TNavoSubdivisionControlFace* face : FPatches) face->SetLayerDirect(nullptr);
  FPatches.clear();
  FOwner->ReleaseElements(gone);
}

}  // namespace navo

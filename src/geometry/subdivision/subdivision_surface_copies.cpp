// The surface's side of moved layer copies: adopting the elements of a copy without a
// new subdivision, releasing a set of elements at once, and the boxes from the mesh as
// it stands; and taking over the whole control net of a scratch surface a reader filled.
#include <algorithm>

#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// Removes from an owning list every element in Set, keeping the order of the rest;
// true when any went.
template <class T, class U>
bool ReleaseListed(std::vector<std::unique_ptr<T>>& List, const std::unordered_set<const U*>& Set) {
  if (Set.empty()) return false;
  return std::erase_if(List, [&Set](const std::unique_ptr<T>& Item) { return Set.count(Item.get()) > 0; }) > 0;
}

// Owner takes Element at the end of its List; the element as it now lies there.
template <class T>
T* Adopted(TNavoSubdivisionSurface* Owner, std::vector<std::unique_ptr<T>>& List, std::unique_ptr<T> Element) {
  Element->SetOwner(Owner);
  List.push_back(std::move(Element));
  return List.back().get();
}

template <class U>
bool DropSelected(std::vector<void*>& Selection, const std::unordered_set<const U*>& Set) {
  if (Set.empty()) return false;
  return std::erase_if(Selection, [&Set](void* Item) { return Set.count(static_cast<const U*>(Item)) > 0; }) > 0;
}

}  // namespace

TNavoSubdivisionControlFace* TNavoSubdivisionSurface::AdoptCopiedControlFace(
    std::unique_ptr<TNavoSubdivisionControlFace> Face) {
  MakePendingElements();
  return Adopted(this, FCopiedControlFaces, std::move(Face));
}

TNavoSubdivisionControlPoint* TNavoSubdivisionSurface::AdoptCopiedControlPoint(
    std::unique_ptr<TNavoSubdivisionControlPoint> Point) {
  Point->SetSerial(FNextSerial++);
  FPointIndexValid = false;
  return Adopted(this, FControlPoints, std::move(Point));
}

TNavoSubdivisionControlEdge* TNavoSubdivisionSurface::AdoptCopiedControlEdge(
    std::unique_ptr<TNavoSubdivisionControlEdge> Edge) {
  Edge->SetSerial(FNextSerial++);
  return Adopted(this, FControlEdges, std::move(Edge));
}

TNavosubdivisionPoint* TNavoSubdivisionSurface::AdoptPoint(std::unique_ptr<TNavosubdivisionPoint> Point) {
  MakePendingElements();
  Point->SetListIndex(static_cast<int32_t>(FPoints.size()));
  // Normals and curvature per point no longer match the point list.
  FDrawing.PointListChanged();
  FRefinedMeshHeld = true;
  return Adopted(this, FPoints, std::move(Point));
}

TNavoSubdivisionEdge* TNavoSubdivisionSurface::AdoptEdge(std::unique_ptr<TNavoSubdivisionEdge> Edge) {
  MakePendingElements();
  FRefinedMeshHeld = true;
  return Adopted(this, FEdges, std::move(Edge));
}

void TNavoSubdivisionSurface::ReleaseElements(const TSubdivisionElements& Elements) {
  MakePendingElements();
  bool deselected = DropSelected(FSelections[kSelFaces], Elements.ControlFaces);
  deselected = DropSelected(FSelections[kSelEdges], Elements.ControlEdges) || deselected;
  deselected = DropSelected(FSelections[kSelPoints], Elements.ControlPoints) || deselected;
  // Faces first: a face releases its own children and interior edges, which refer to
  // the points and edges that go next. No element's release touches another.
  ReleaseListed(FControlFaces, Elements.ControlFaces);
  ReleaseListed(FCopiedControlFaces, Elements.ControlFaces);
  ReleaseListed(FEdges, Elements.Edges);
  if (ReleaseListed(FPoints, Elements.Points)) {
    for (size_t i = 0; i < FPoints.size(); ++i) FPoints[i]->SetListIndex(static_cast<int32_t>(i));
    FDrawing.PointListChanged();
  }
  ReleaseListed(FControlEdges, Elements.ControlEdges);
  if (ReleaseListed(FControlPoints, Elements.ControlPoints)) FPointIndexValid = false;
  if (deselected && OnSelectItem) OnSelectItem(this);
}

void TNavoSubdivisionSurface::RecalculateExtents() {
  for (const auto& layer : FLayers) {
    T3DCoordinate min, max;
    ExtentsOfControlFaces(layer->Faces(), min, max);
    layer->SetBox(min, max);
  }
  RecalculateBoxFromLayers();
}

size_t TNavoSubdivisionSurface::JoinCopiedFaces() {
  const size_t listed = FControlFaces.size();
  for (auto& face : FCopiedControlFaces) FControlFaces.push_back(std::move(face));
  FCopiedControlFaces.clear();
  return listed;
}

void TNavoSubdivisionSurface::SeparateCopiedFaces(size_t Listed) {
  if (Listed >= FControlFaces.size()) return;
  for (size_t i = Listed; i < FControlFaces.size(); ++i) FCopiedControlFaces.push_back(std::move(FControlFaces[i]));
  FControlFaces.resize(Listed);
}

void TNavoSubdivisionSurface::TakeControlNet(TNavoSubdivisionSurface& Source, bool ReplaceLayers) {
  SetBuild(false);
  FNotices.TakeFrom(Source.FNotices);  // what was noted while the net was made comes along
  std::vector<TNavoSubdivisionLayer*> layerFor;
  if (ReplaceLayers) {
    std::vector<std::unique_ptr<TNavoSubdivisionLayer>> old = std::move(FLayers);
    FLayers.clear();
    FActiveLayer = nullptr;
    // The layers are the source's, IDs and all: so are the IDs handed out, and the next
    // new layer after "Layer 0" is "Layer 1", whatever IDs the copies passed through.
    int32_t lastUsed = Source.FLastusedLayerID;
    for (const auto& from : Source.FLayers) {
      TNavoSubdivisionLayer* layer = AddNewLayer();
      layer->AssignProperties(*from);
      TChangeActiveLayerEvent activeEvent = std::move(OnChangeActiveLayer);
      OnChangeActiveLayer = nullptr;
      layer->SetName(from->Description());
      layer->SetVisible(from->Visible());
      OnChangeActiveLayer = std::move(activeEvent);
      layer->SetLayerID(from->LayerID());
      lastUsed = std::max(lastUsed, from->LayerID());
      layerFor.push_back(layer);
    }
    FLastusedLayerID = lastUsed;
    // Faces this surface already had go to the first new layer rather than keep a
    // layer that is released.
    for (const auto& face : FControlFaces) {
      face->SetLayerDirect(nullptr);
      FLayers[0]->AddControlFace(face.get());
    }
  } else {
    for (size_t i = 0; i < Source.FLayers.size(); ++i) {
      layerFor.push_back(FLayers[std::min(i, FLayers.size() - 1)].get());
    }
    FLastusedLayerID = std::max(FLastusedLayerID, Source.FLastusedLayerID);
  }

  for (auto& p : Source.FControlPoints) {
    p->SetOwner(this);
    p->SetSerial(FNextSerial++);
    FControlPoints.push_back(std::move(p));
  }
  FPointIndexValid = false;
  for (auto& e : Source.FControlEdges) {
    e->SetOwner(this);
    e->SetSerial(FNextSerial++);
    FControlEdges.push_back(std::move(e));
  }
  for (auto& c : Source.FControlCurves) {
    c->SetOwner(this);
    FControlCurves.push_back(std::move(c));
  }
  for (auto& f : Source.FControlFaces) {
    TNavoSubdivisionLayer* from = f->Layer();
    f->SetOwner(this);
    TNavoSubdivisionControlFace* face = f.get();
    FControlFaces.push_back(std::move(f));
    const int32_t index = Source.IndexOfLayer(from);
    if (from != nullptr) from->DeleteControlFace(face);
    face->SetLayerDirect(nullptr);
    layerFor[index >= 0 ? index : 0]->AddControlFace(face);
  }
  for (int32_t k = 0; k < 4; ++k) {
    FSelections[k].insert(FSelections[k].end(), Source.FSelections[k].begin(), Source.FSelections[k].end());
    Source.FSelections[k].clear();
  }
  Source.FControlPoints.clear();
  Source.FControlEdges.clear();
  Source.FControlCurves.clear();
  Source.FControlFaces.clear();
  FDetachedEdges += Source.FDetachedEdges;
}

}  // namespace navo

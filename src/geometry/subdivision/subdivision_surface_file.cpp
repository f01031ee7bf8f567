// The surface's block in model files, undo snapshots and part files: its layers, the
// active layer, the control points, edges, curves (newer files) and faces, each element
// in its own record. Loading reads into a scratch surface first, so a block that names
// elements it does not hold is rejected with the surface left as it was.
#include <algorithm>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

// The fewest bytes one record of each kind takes, for bounding counts read from a file
// before anything is made for them.
constexpr int32_t kMinLayerRecord = 4 + 4 + 4 + 3;
constexpr int32_t kMinPointRecord = 12 + 1 + 1;
constexpr int32_t kMinEdgeRecord = 4 + 4 + 1 + 1;
constexpr int32_t kMinCurveRecord = 4 + 1;
constexpr int32_t kMinFaceRecord = 1 + 4 + 1;

constexpr const char* kLoading = "TNavoSubdivisionSurface.LoadBinary";

bool FileHasCurves(TNavoFileVersion Version) { return Version > fv191; }

}  // namespace

void TNavoSubdivisionSurface::SaveBinary(TNavoFileBuffer& Destination) {
  Destination.Add(static_cast<int32_t>(FLayers.size()));
  for (const auto& layer : FLayers) layer->SaveBinary(Destination);
  Destination.Add(FActiveLayer != nullptr ? FActiveLayer->LayerIndex() : 0);
  // The fixed point order, which the records of edges, curves and faces refer to:
  // creation order, the same on every run.
  SortControlPoints();
  Destination.Add(static_cast<int32_t>(FControlPoints.size()));
  for (const auto& p : FControlPoints) p->SaveBinary(Destination);
  Destination.Add(static_cast<int32_t>(FControlEdges.size()));
  for (const auto& e : FControlEdges) e->SaveBinary(Destination);
  if (FileHasCurves(Destination.Version())) {
    Destination.Add(static_cast<int32_t>(FControlCurves.size()));
    for (const auto& c : FControlCurves) c->SaveBinary(Destination);
  }
  Destination.Add(static_cast<int32_t>(FControlFaces.size()));
  for (const auto& f : FControlFaces) f->SaveBinary(Destination);
}

void TNavoSubdivisionSurface::LoadBinary(TNavoFileBuffer& Source) {
  TNavoSubdivisionSurface scratch;
  const int32_t layers = ReadRecordCount(Source, kMinLayerRecord, "layers", kLoading);
  if (layers > 0) {
    while (scratch.NumberOfLayers() > 0) scratch.ExtractLayer(scratch.GetLayer(0));
    for (int32_t i = 0; i < layers; ++i) scratch.AddNewLayer()->LoadBinary(Source);
  }
  int32_t active = 0;
  Source.Load(active);
  const int32_t loadedLayers = layers > 0 ? layers : NumberOfLayers();
  if (active < 0 || active >= loadedLayers) throw TNavoGeometryError("Invalid layer index!");

  const int32_t points = ReadRecordCount(Source, kMinPointRecord, "control points", kLoading);
  for (int32_t i = 0; i < points; ++i) scratch.AddControlPoint()->LoadBinary(Source);
  const int32_t edges = ReadRecordCount(Source, kMinEdgeRecord, "control edges", kLoading);
  for (int32_t i = 0; i < edges; ++i) {
    auto edge = std::make_unique<TNavoSubdivisionControlEdge>(&scratch);
    edge->SetControlEdge(true);
    TNavoSubdivisionControlEdge* e = edge.get();
    scratch.AdoptControlEdge(std::move(edge));
    e->LoadBinary(Source);
  }
  if (FileHasCurves(Source.Version())) {
    const int32_t curves = ReadRecordCount(Source, kMinCurveRecord, "control curves", kLoading);
    for (int32_t i = 0; i < curves; ++i) {
      auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&scratch);
      TNavoSubdivisionControlCurve* c = curve.get();
      scratch.AddControlCurve(std::move(curve));
      c->LoadBinary(Source);
    }
  }
  const int32_t faces = ReadRecordCount(Source, kMinFaceRecord, "control faces", kLoading);
  for (int32_t i = 0; i < faces; ++i) {
    auto face = std::make_unique<TNavoSubdivisionControlFace>(&scratch);
    TNavoSubdivisionControlFace* f = face.get();
    scratch.AdoptControlFace(std::move(face));
    f->LoadBinary(Source);
  }
  // A block cut short reads zeros for what is missing; it is refused whole.
  RefuseShortRead(Source, kLoading);

  // Everything read: the net moves over, with events as the layers arrive.
  TSubdivisionNotifyEvent saved = OnChangeLayerData;
  OnChangeLayerData = nullptr;
  try {
    TakeControlNet(scratch, layers > 0);
  } catch (...) {
    OnChangeLayerData = saved;
    throw;
  }
  OnChangeLayerData = saved;
  if (OnChangeLayerData) OnChangeLayerData(this);
  SetActiveLayer(GetLayer(active));
  if (OnChangeActiveLayer) OnChangeActiveLayer(this, GetLayer(0));
  SetBuild(false);
  FInitialized = true;
  if (OnChangeLayerData) OnChangeLayerData(this);
  if (OnChangeActiveLayer) OnChangeActiveLayer(this, GetLayer(0));
}

void TNavoSubdivisionSurface::TakeControlNet(TNavoSubdivisionSurface& Source, bool ReplaceLayers) {
  SetBuild(false);
  FNotices.TakeFrom(Source.FNotices);  // what was noted while the net was made comes along
  std::vector<TNavoSubdivisionLayer*> layerFor;
  if (ReplaceLayers) {
    std::vector<std::unique_ptr<TNavoSubdivisionLayer>> old = std::move(FLayers);
    FLayers.clear();
    FActiveLayer = nullptr;
    for (const auto& from : Source.FLayers) {
      TNavoSubdivisionLayer* layer = AddNewLayer();
      layer->AssignProperties(*from);
      TChangeActiveLayerEvent activeEvent = std::move(OnChangeActiveLayer);
      OnChangeActiveLayer = nullptr;
      layer->SetName(from->Description());
      layer->SetVisible(from->Visible());
      OnChangeActiveLayer = std::move(activeEvent);
      layer->SetLayerID(from->LayerID());
      FLastusedLayerID = std::max(FLastusedLayerID, from->LayerID());
      layerFor.push_back(layer);
    }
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

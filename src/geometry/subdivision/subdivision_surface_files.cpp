// The surface's block in model files, undo snapshots and part files: its layers, the
// active layer, the control points, edges, curves (newer files) and faces, each element
// in its own record. Loading reads into a scratch surface first, so a block that names
// elements it does not hold is rejected with the surface left as it was.
#include <algorithm>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/subdivision_surface_files.h"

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

// Count records of elements of type T into Scratch: each is made, handed to Adopt, then
// read, so that it reads with its owner set, as an element of the surface.
template <class T, class AdoptFn>
void LoadElements(TNavoSubdivisionSurface& Scratch, int32_t Count, TNavoFileBuffer& Source, AdoptFn&& Adopt) {
  for (int32_t i = 0; i < Count; ++i) {
    auto element = std::make_unique<T>(&Scratch);
    T* e = element.get();
    Adopt(std::move(element));
    e->LoadBinary(Source);
  }
}

}  // namespace

void TNavoSubdivisionFiles::SaveBinary(TNavoFileBuffer& Destination) {
  Destination.Add(static_cast<int32_t>(FSurface.Layers().size()));
  for (const auto& layer : FSurface.Layers()) layer->SaveBinary(Destination);
  Destination.Add(FSurface.ActiveLayer() != nullptr ? FSurface.ActiveLayer()->LayerIndex() : 0);
  // The fixed point order, which the records of edges, curves and faces refer to:
  // creation order, the same on every run.
  FSurface.SortControlPoints();
  Destination.Add(static_cast<int32_t>(FSurface.ControlPoints().size()));
  for (const auto& p : FSurface.ControlPoints()) p->SaveBinary(Destination);
  Destination.Add(static_cast<int32_t>(FSurface.ControlEdges().size()));
  for (const auto& e : FSurface.ControlEdges()) e->SaveBinary(Destination);
  if (FileHasCurves(Destination.Version())) {
    Destination.Add(static_cast<int32_t>(FSurface.ControlCurves().size()));
    for (const auto& c : FSurface.ControlCurves()) c->SaveBinary(Destination);
  }
  Destination.Add(static_cast<int32_t>(FSurface.ControlFaces().size()));
  for (const auto& f : FSurface.ControlFaces()) f->SaveBinary(Destination);
}

void TNavoSubdivisionFiles::LoadBinary(TNavoFileBuffer& Source) {
  TNavoSubdivisionSurface scratch;
  const int32_t layers = ReadRecordCount(Source, kMinLayerRecord, GetUserString(5200), kLoading);
  if (layers > 0) {
    while (scratch.NumberOfLayers() > 0) scratch.ExtractLayer(scratch.GetLayer(0));
    int32_t highest = -1;
    for (int32_t i = 0; i < layers; ++i) {
      TNavoSubdivisionLayer* layer = scratch.AddNewLayer();
      layer->LoadBinary(Source);
      highest = std::max(highest, layer->LayerID());
    }
    // The IDs handed out are the file's, not those the layers had while being read: a new
    // layer after "Layer 0" is "Layer 1".
    scratch.SetLastusedLayerID(highest);
  }
  int32_t active = 0;
  Source.Load(active);
  const int32_t loadedLayers = layers > 0 ? layers : FSurface.NumberOfLayers();
  if (active < 0 || active >= loadedLayers) throw TNavoGeometryError(GetUserString(5949));

  const int32_t points = ReadRecordCount(Source, kMinPointRecord, GetUserString(5137), kLoading);
  for (int32_t i = 0; i < points; ++i) scratch.AddControlPoint()->LoadBinary(Source);
  const int32_t edges = ReadRecordCount(Source, kMinEdgeRecord, GetUserString(5991), kLoading);
  LoadElements<TNavoSubdivisionControlEdge>(scratch, edges, Source, [&scratch](auto Edge) {
    Edge->SetControlEdge(true);
    scratch.AdoptControlEdge(std::move(Edge));
  });
  if (FileHasCurves(Source.Version())) {
    const int32_t curves = ReadRecordCount(Source, kMinCurveRecord, GetUserString(5992), kLoading);
    LoadElements<TNavoSubdivisionControlCurve>(scratch, curves, Source,
                                               [&scratch](auto Curve) { scratch.AddControlCurve(std::move(Curve)); });
  }
  const int32_t faces = ReadRecordCount(Source, kMinFaceRecord, GetUserString(5993), kLoading);
  LoadElements<TNavoSubdivisionControlFace>(scratch, faces, Source,
                                            [&scratch](auto Face) { scratch.AdoptControlFace(std::move(Face)); });
  // A block cut short reads zeros for what is missing; it is refused whole.
  RefuseShortRead(Source, kLoading);

  // Everything read: the net moves over, with events as the layers arrive.
  TSubdivisionNotifyEvent saved = FSurface.OnChangeLayerData;
  FSurface.OnChangeLayerData = nullptr;
  try {
    FSurface.TakeControlNet(scratch, layers > 0);
  } catch (...) {
    FSurface.OnChangeLayerData = saved;
    throw;
  }
  FSurface.OnChangeLayerData = saved;
  if (FSurface.OnChangeLayerData) FSurface.OnChangeLayerData(&FSurface);
  FSurface.SetActiveLayer(FSurface.GetLayer(active));
  if (FSurface.OnChangeActiveLayer) FSurface.OnChangeActiveLayer(&FSurface, FSurface.GetLayer(0));
  FSurface.SetBuild(false);
  FSurface.SetInitialized(true);
  if (FSurface.OnChangeLayerData) FSurface.OnChangeLayerData(&FSurface);
  if (FSurface.OnChangeActiveLayer) FSurface.OnChangeActiveLayer(&FSurface, FSurface.GetLayer(0));
}

}  // namespace navo

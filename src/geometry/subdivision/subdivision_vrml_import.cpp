// The surface built from the indexed face sets of a VRML file: one point set per
// coordinate node, points shared at boundaries within the net's tolerance, and one
// layer per face set.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/subdivision_surface_files.h"
#include "geometry/subdivision/vrml_nodes.h"

namespace navo {
namespace {

constexpr int32_t kNoMeshDataString = 203;

// Throws for a point that is no finite number or a face index outside its coordinate
// node, before the surface is touched: a file that names what it does not hold is
// refused whole rather than imported with faces missing.
void CheckFaceSets(const TFasterList& Sets) {
  for (int32_t s = 0; s < Sets.Count(); ++s) {
    const auto* set = Sets.ItemAs<TVRMLIndexedFaceSet>(s);
    const TVRMLCoordinate3* node = set->Coordinates;
    if (node == nullptr) continue;
    for (int32_t i = 0; i < node->Count(); ++i) {
      if (!IsFinite(node->Points[i]))
        throw TNavoGeometryError(FormatUserString(6010, {std::to_string(i)}));
    }
    for (const std::vector<int32_t>& face : set->Faces) {
      for (const int32_t index : face) {
        if (index < 0 || index >= node->Count()) {
          throw TNavoGeometryError(FormatUserString(6011, {std::to_string(index), std::to_string(node->Count())}));
        }
      }
    }
  }
}

}  // namespace

std::unique_ptr<TVRMLList> ReadVRMLFile(const std::string& Filename) {
  std::unique_ptr<TVRMLList> reader = NewVRMLReader();
  if (reader == nullptr) throw TNavoGeometryError(GetUserString(6012));
  reader->LoadFromFile(Filename);
  std::unique_ptr<TFasterList> sets = reader->ExtractFaceSetData();
  if (sets == nullptr || sets->Count() == 0) {
    throw TNavoGeometryError(GetUserString(kNoMeshDataString) + ".");
  }
  CheckFaceSets(*sets);
  return reader;
}

void TNavoSubdivisionFiles::LoadVRMLFile(const std::string& Filename) {
  std::error_code ignored;
  if (!std::filesystem::exists(Filename, ignored)) return;
  LoadVRMLFaceSets(FSurface, *ReadVRMLFile(Filename));
}

void LoadVRMLFaceSets(TNavoSubdivisionSurface& Surface, TVRMLList& Reader) {
  std::unique_ptr<TFasterList> sets = Reader.ExtractFaceSetData();
  if (sets == nullptr || sets->Count() == 0) {
    throw TNavoGeometryError(GetUserString(kNoMeshDataString) + ".");
  }
  CheckFaceSets(*sets);
  Surface.Clear();
  TSubdivisionNotifyEvent saved = std::move(Surface.OnChangeLayerData);
  Surface.OnChangeLayerData = nullptr;
  struct TRestore {
    TNavoSubdivisionSurface& Surface;
    TSubdivisionNotifyEvent& Saved;
    ~TRestore() {
      Surface.SetBuild(false);
      Surface.OnChangeLayerData = std::move(Saved);
    }
  } restore{Surface, saved};

  // Each coordinate node once, in the order the face sets first use them.
  std::unordered_map<const TVRMLCoordinate3*, std::vector<TNavoSubdivisionControlPoint*>> pointsOf;
  for (int32_t s = 0; s < sets->Count(); ++s) {
    const TVRMLCoordinate3* node = sets->ItemAs<TVRMLIndexedFaceSet>(s)->Coordinates;
    if (node == nullptr || pointsOf.count(node)) continue;
    std::vector<TNavoSubdivisionControlPoint*>& points = pointsOf[node];
    for (int32_t i = 0; i < node->Count(); ++i) points.push_back(Surface.AddControlPoint(node->Points[i]));
  }
  for (int32_t s = 0; s < sets->Count(); ++s) {
    const auto* set = sets->ItemAs<TVRMLIndexedFaceSet>(s);
    TNavoSubdivisionLayer* layer = Surface.AddNewLayer();
    if (set->Coordinates == nullptr) continue;
    const std::vector<TNavoSubdivisionControlPoint*>& points = pointsOf[set->Coordinates];
    for (const std::vector<int32_t>& indexes : set->Faces) {
      std::vector<TNavoSubdivisionControlPoint*> corners;
      for (int32_t index : indexes) {
        TNavoSubdivisionControlPoint* p = points[index];
        if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
      }
      if (corners.size() > 2) Surface.AddControlFace(corners, true, layer);
    }
  }
  for (int32_t i = Surface.NumberOfLayers() - 1; i >= 0 && Surface.NumberOfLayers() > 1; --i) {
    if (Surface.GetLayer(i)->Count() == 0) Surface.GetLayer(i)->Delete();
  }
  Surface.SetActiveLayer(Surface.GetLayer(Surface.NumberOfLayers() - 1));
}

}  // namespace navo

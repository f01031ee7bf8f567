#include "geometry/subdivision/vrml_nodes.h"

#include <utility>

#include "geometry/geometry_error.h"

namespace navo {
namespace {

// The program installs the reader at start-up, on the UI thread, which alone imports
// VRML files; tests install their own for their run.
TVRMLReaderFactory& InstalledFactory() {
  static TVRMLReaderFactory factory;
  return factory;
}

}  // namespace

T3DCoordinate TVRMLCoordinate3::Point(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    throw TNavoGeometryError("Point index out of bounds in TVRMLCoordinate3.FGetPoint");
  }
  return Points[Index];
}

std::vector<int32_t> TVRMLIndexedFaceSet::Face(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    throw TNavoGeometryError("Face index out of bounds in TVRMLIndexedFaceSet.FGetFace");
  }
  return Faces[Index];
}

TVRMLReaderFactory SetVRMLReaderFactory(TVRMLReaderFactory Factory) {
  return std::exchange(InstalledFactory(), std::move(Factory));
}

std::unique_ptr<TVRMLList> NewVRMLReader() {
  return InstalledFactory() ? InstalledFactory()() : nullptr;
}

}  // namespace navo

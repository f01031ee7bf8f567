#include "geometry/subdivision/vrml_nodes.h"

#include <utility>

#include "foundation/user_strings.h"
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
    throw TNavoGeometryError(GetUserString(5944));
  }
  return Points[Index];
}

std::vector<int32_t> TVRMLIndexedFaceSet::Face(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    throw TNavoGeometryError(GetUserString(5945));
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

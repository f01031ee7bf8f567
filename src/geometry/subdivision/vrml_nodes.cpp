#include "geometry/subdivision/vrml_nodes.h"

#include <utility>

#include "language/message_dialog.h"

namespace navo {
namespace {

TVRMLReaderFactory& InstalledFactory() {
  static TVRMLReaderFactory factory;
  return factory;
}

}  // namespace

T3DCoordinate TVRMLCoordinate3::Point(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    MessageDialog("Point index out of bounds in TVRMLCoordinate3.FGetPoint", mtError, ButtonSet({mbOK}), 0);
    return T3DCoordinate{};
  }
  return Points[Index];
}

std::vector<int32_t> TVRMLIndexedFaceSet::Face(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    MessageDialog("Face index out of bounds in TVRMLIndexedFaceSet.FGetFace", mtError, ButtonSet({mbOK}), 0);
    return {};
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

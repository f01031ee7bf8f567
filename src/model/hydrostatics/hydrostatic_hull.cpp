#include "model/hydrostatics/hydrostatic_types.h"

#include <algorithm>
#include <memory>

#include "model/hydrostatics/face_hierarchy.h"

namespace navo {

void TNavoHydrostaticFace::UpdateExtents() {
  TExtents extents;
  for (const auto& child : Children)
    for (const auto& p : child) extents.Grow(p);
  Min = extents.Min;
  Max = extents.Max;
}

void TNavoHydrostaticLayer::UpdateExtents() {
  TExtents extents;
  for (auto& face : Faces) {
    face.UpdateExtents();
    if (face.Children.empty()) continue;
    extents.Grow(face.Min);
    extents.Grow(face.Max);
  }
  FMin = extents.Min;
  FMax = extents.Max;
}

void TNavoHydrostaticHull::UpdateExtents() {
  for (auto& layer : Layers) layer.UpdateExtents();
  FaceIndex = std::make_shared<const TNavoLazyHullIndex>(*this);
}

}  // namespace navo

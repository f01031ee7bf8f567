#include "model/hydrostatics/hydrostatic_types.h"

#include <algorithm>

namespace navo {

namespace {

void Grow(const TVector3d& P, TVector3d& Min, TVector3d& Max, bool& First) {
  if (First) {
    Min = Max = P;
    First = false;
    return;
  }
  Min = {std::min(Min.X, P.X), std::min(Min.Y, P.Y), std::min(Min.Z, P.Z)};
  Max = {std::max(Max.X, P.X), std::max(Max.Y, P.Y), std::max(Max.Z, P.Z)};
}

}  // namespace

void TNavoHydrostaticFace::UpdateExtents() {
  bool first = true;
  Min = Max = {};
  for (const auto& child : Children)
    for (const auto& p : child) Grow(p, Min, Max, first);
}

void TNavoHydrostaticLayer::UpdateExtents() {
  bool first = true;
  FMin = FMax = {};
  for (auto& face : Faces) {
    face.UpdateExtents();
    if (face.Children.empty()) continue;
    Grow(face.Min, FMin, FMax, first);
    Grow(face.Max, FMin, FMax, first);
  }
}

void TNavoHydrostaticHull::UpdateExtents() {
  for (auto& layer : Layers) layer.UpdateExtents();
}

}  // namespace navo

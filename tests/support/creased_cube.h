// Boxes whose every edge is a crease and every point a corner, so that the subdivided
// surface is the box itself at every level: a whole closed box, and the starboard half of
// one (open on the centre plane, its layer symmetric).
#pragma once

#include <algorithm>

#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo::test {

inline testnets::TNet CreasedNet(testnets::TNet Net) {
  for (const auto& f : Net.Faces)
    for (size_t i = 0; i < f.size(); ++i) Net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  for (int32_t i = 0; i < static_cast<int32_t>(Net.Points.size()); ++i) Net.Corners.push_back(i);
  return Net;
}

// The box 0..Size in x, y and z.
inline void BuildCreasedCube(TNavoSubdivisionSurface& Surface, float Size = 2.0f) {
  testnets::Build(Surface, CreasedNet(testnets::Cube(Size, Size, Size)));
  Surface.GetLayer(0)->SetSymmetric(false);
}

// The half 0..Size × 0..Size/2 × 0..Size without its face on y = 0, in a symmetric layer.
inline void BuildCreasedHalfBox(TNavoSubdivisionSurface& Surface, float Size = 2.0f) {
  testnets::TNet net = testnets::Cube(Size, Size / 2, Size);
  net.Faces.erase(std::find(net.Faces.begin(), net.Faces.end(), std::vector<int32_t>{0, 1, 5, 4}));
  testnets::Build(Surface, CreasedNet(net));
  Surface.GetLayer(0)->SetSymmetric(true);
}

}  // namespace navo::test

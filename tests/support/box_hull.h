// A box hull in a ship's own surface: the starboard half of L × B × D (a symmetric
// layer used in hydrostatics), bottom, side, deck and both ends as flat faces split into
// Nx strips along x, every edge where two faces meet at an angle a crease, so the
// subdivided surface is the box itself. Project length L, beam B. With a Gap the box is
// two boxes, the middle Gap of the length left out.
#pragma once

#include <cstdint>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "ship/ship.h"

namespace navo::test {

inline void BuildBoxHull(TNavoShip& Ship, float L, float B, float D, int32_t Nx = 4, float Gap = 0.0f) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  const float section[4][2] = {{0.0f, 0.0f}, {B / 2, 0.0f}, {B / 2, D}, {0.0f, D}};
  testnets::TNet net;
  const auto piece = [&](float X0, float X1) {
    const int32_t first = static_cast<int32_t>(net.Points.size());
    for (int32_t i = 0; i <= Nx; ++i)
      for (const auto& q : section)
        net.Points.push_back(T3DCoordinate{X0 + (X1 - X0) * static_cast<float>(i) / static_cast<float>(Nx), q[0], q[1]});
    const auto at = [first](int32_t I, int32_t K) { return first + I * 4 + K; };
    for (int32_t i = 0; i < Nx; ++i)
      for (int32_t k = 0; k < 3; ++k) net.Faces.push_back({at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)});
    net.Faces.push_back({at(0, 3), at(0, 2), at(0, 1), at(0, 0)});
    net.Faces.push_back({at(Nx, 0), at(Nx, 1), at(Nx, 2), at(Nx, 3)});
    for (int32_t i = 0; i < Nx; ++i)
      for (int32_t k = 0; k < 4; ++k) net.Creases.emplace_back(at(i, k), at(i + 1, k));
    for (int32_t i : {0, Nx})
      for (int32_t k = 0; k < 3; ++k) net.Creases.emplace_back(at(i, k), at(i, k + 1));
  };
  if (Gap > 0.0f) {
    piece(0.0f, (L - Gap) / 2);
    piece((L + Gap) / 2, L);
  } else {
    piece(0.0f, L);
  }
  testnets::Build(s, net);
  s.GetLayer(0)->SetSymmetric(true);
  s.GetLayer(0)->SetUseInHydrostatics(true);
  TNavoProjectSettings& project = Ship.ProjectSettings();
  project.SetProjectLength(L);
  project.SetProjectBeam(B);
  Ship.SetBuild(false);
}

}  // namespace navo::test

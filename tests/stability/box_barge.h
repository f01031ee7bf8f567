// A box barge in a ship's own surface: 0..L × −B/2..B/2 × 0..D in one layer that is not
// symmetric, every edge creased so its faces stay flat; project length L and beam B.
#pragma once

#include "geometry/subdivision/subdivision_layer.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "ship/ship.h"

namespace navo::testing {

inline void BuildBoxBarge(TNavoShip& Ship, float L, float B, float D) {
  testnets::TNet net = testnets::Cube(L, B, D);
  for (auto& p : net.Points) p.Y -= B / 2;
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(Ship.Surface(), net);
  Ship.Surface().GetLayer(0)->SetSymmetric(false);
  Ship.Surface().SetDesiredSubdivisionLevel(1);
  Ship.Surface().Rebuild();
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  settings.SetProjectLength(L);
  settings.SetProjectBeam(B);
}

}  // namespace navo::testing

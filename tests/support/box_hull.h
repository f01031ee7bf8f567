// A box hull in a ship's own surface: the starboard half of L × B × D (a symmetric
// layer used in hydrostatics), bottom, side, deck and both ends as flat faces split into
// Nx strips along x, every edge where two faces meet at an angle a crease, so the
// subdivided surface is the box itself. Project length L, beam B. With a Gap the box is
// two boxes, the middle Gap of the length left out.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "ship/ship.h"

namespace navo::test {

inline void BuildBoxHull(TNavoShip& Ship, float L, float B, float D, int32_t Nx = 4, float Gap = 0.0f) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  const float section[4][2] = {{0.0f, 0.0f}, {B / 2, 0.0f}, {B / 2, D}, {0.0f, D}};
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> pieces;
  const auto piece = [&](float X0, float X1) {
    std::vector<TNavoSubdivisionControlPoint*> points;
    for (int32_t i = 0; i <= Nx; ++i)
      for (const auto& q : section) {
        TNavoSubdivisionControlPoint* p = s.AddControlPoint();
        p->SetCoordinateDirect(T3DCoordinate{X0 + (X1 - X0) * static_cast<float>(i) / static_cast<float>(Nx), q[0], q[1]});
        points.push_back(p);
      }
    const auto at = [&points](int32_t I, int32_t K) { return points[static_cast<size_t>(I * 4 + K)]; };
    for (int32_t i = 0; i < Nx; ++i)
      for (int32_t k = 0; k < 3; ++k)
        s.AddControlFace({at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)}, true, nullptr);
    s.AddControlFace({at(0, 3), at(0, 2), at(0, 1), at(0, 0)}, true, nullptr);
    s.AddControlFace({at(Nx, 0), at(Nx, 1), at(Nx, 2), at(Nx, 3)}, true, nullptr);
    pieces.push_back(points);
  };
  if (Gap > 0.0f) {
    piece(0.0f, (L - Gap) / 2);
    piece((L + Gap) / 2, L);
  } else {
    piece(0.0f, L);
  }
  s.Initialize(1, 1, 1);
  for (const auto& points : pieces) {
    const auto at = [&points](int32_t I, int32_t K) { return points[static_cast<size_t>(I * 4 + K)]; };
    for (int32_t i = 0; i < Nx; ++i)
      for (int32_t k = 0; k < 4; ++k) s.EdgeExists(at(i, k), at(i + 1, k))->SetCrease(true);
    for (int32_t i : {0, Nx})
      for (int32_t k = 0; k < 3; ++k) s.EdgeExists(at(i, k), at(i, k + 1))->SetCrease(true);
  }
  s.GetLayer(0)->SetSymmetric(true);
  s.GetLayer(0)->SetUseInHydrostatics(true);
  TNavoProjectSettings& project = Ship.ProjectSettings();
  project.SetProjectLength(L);
  project.SetProjectBeam(B);
  Ship.SetBuild(false);
}

// The whole box 0..L × -B/2..B/2 × 0..D as one closed layer, every edge creased so its
// faces stay flat at subdivision level 1: hydrostatics integrates it exactly. Project
// length L, beam B.
inline void BuildCreasedBoxBarge(TNavoShip& Ship, float L, float B, float D) {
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

}  // namespace navo::test

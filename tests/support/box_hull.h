// A box hull in a ship's own surface: the starboard half of L × B × D (a symmetric
// layer used in hydrostatics), bottom, side, deck and both ends as flat faces split into
// Nx strips along x, every edge where two faces meet at an angle a crease, so the
// subdivided surface is the box itself. Project length L, beam B. With a Gap the box is
// two boxes, the middle Gap of the length left out.
#pragma once

#include <algorithm>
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

// A closed net as the ship's one layer at subdivision level 1; project length L, beam B.
inline void BuildBargeNet(TNavoShip& Ship, const testnets::TNet& Net, float L, float B) {
  testnets::Build(Ship.Surface(), Net);
  Ship.Surface().GetLayer(0)->SetSymmetric(false);
  Ship.Surface().SetDesiredSubdivisionLevel(1);
  Ship.Surface().Rebuild();
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  settings.SetProjectLength(L);
  settings.SetProjectBeam(B);
}

// The whole box 0..L × -B/2..B/2 × 0..D as one closed layer (open at the top without its
// Deck), every edge creased so its faces stay flat at subdivision level 1: hydrostatics
// integrates it exactly. Project length L, beam B.
inline void BuildCreasedBoxBarge(TNavoShip& Ship, float L, float B, float D, bool Deck = true) {
  testnets::TNet net = testnets::Cube(L, B, D);
  for (auto& p : net.Points) p.Y -= B / 2;
  // Without its deck the box is open at the top: its upper edges are the hull's openings.
  if (!Deck) net.Faces.erase(net.Faces.begin() + 1);
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  BuildBargeNet(Ship, net, L, B);
}

// The whole box 0..L × -B/2..B/2 × 0..D as one closed layer whose every side is split
// Splits × Splits, only the box's own edges creased, at subdivision level 1: the faces stay
// flat, so hydrostatics integrates the box exactly over 4 × 6 × Splits² faces. Project
// length L, beam B.
inline void BuildSplitBoxBarge(TNavoShip& Ship, float L, float B, float D, int32_t Splits) {
  const int32_t n = Splits;
  testnets::TNet net;
  std::vector<int32_t> index(static_cast<size_t>((n + 1) * (n + 1) * (n + 1)), -1);
  const auto at = [&](int32_t I, int32_t J, int32_t K) -> int32_t& {
    return index[static_cast<size_t>((I * (n + 1) + J) * (n + 1) + K)];
  };
  const auto outer = [n](int32_t I) { return I == 0 || I == n; };
  for (int32_t i = 0; i <= n; ++i)
    for (int32_t j = 0; j <= n; ++j)
      for (int32_t k = 0; k <= n; ++k) {
        if (!outer(i) && !outer(j) && !outer(k)) continue;
        at(i, j, k) = static_cast<int32_t>(net.Points.size());
        const float f = 1.0f / static_cast<float>(n);
        net.Points.push_back({L * f * static_cast<float>(i), B * f * static_cast<float>(j) - B / 2,
                              D * f * static_cast<float>(k)});
      }
  // Each side of the box: its fixed axis and end, quads ordered so their normals point out.
  for (int32_t axis = 0; axis < 3; ++axis)
    for (int32_t end : {0, n})
      for (int32_t u = 0; u < n; ++u)
        for (int32_t v = 0; v < n; ++v) {
          const auto point = [&](int32_t U, int32_t V) {
            int32_t c[3];
            c[axis] = end;
            c[(axis + 1) % 3] = U;
            c[(axis + 2) % 3] = V;
            return at(c[0], c[1], c[2]);
          };
          std::vector<int32_t> quad{point(u, v), point(u + 1, v), point(u + 1, v + 1), point(u, v + 1)};
          if (end == 0) std::reverse(quad.begin(), quad.end());
          net.Faces.push_back(quad);
        }
  // The twelve box edges, segment by segment.
  for (int32_t axis = 0; axis < 3; ++axis)
    for (int32_t a : {0, n})
      for (int32_t b : {0, n})
        for (int32_t t = 0; t < n; ++t) {
          int32_t p[3], q[3];
          p[axis] = t;
          q[axis] = t + 1;
          p[(axis + 1) % 3] = q[(axis + 1) % 3] = a;
          p[(axis + 2) % 3] = q[(axis + 2) % 3] = b;
          net.Creases.push_back({at(p[0], p[1], p[2]), at(q[0], q[1], q[2])});
        }
  BuildBargeNet(Ship, net, L, B);
}

// A plate of the given corners as one face in a layer of its own, in the hydrostatics or
// not, as a web, stringer or bulkhead modelled as a surface is.
inline void AddPlateLayer(TNavoShip& Ship, const char* Name, bool InHydrostatics, const std::vector<T3DCoordinate>& Corners) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  TNavoSubdivisionLayer* layer = s.AddNewLayer();
  layer->SetName(Name);
  layer->SetUseInHydrostatics(InHydrostatics);
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const T3DCoordinate& c : Corners) {
    TNavoSubdivisionControlPoint* p = s.AddControlPoint();
    p->SetCoordinateDirect(c);
    points.push_back(p);
  }
  s.AddControlFace(points, true, layer);
  Ship.SetBuild(false);
}

}  // namespace navo::test

// An independent volume for hull-cut compartments: the hull's own subdivided faces, both
// sides, closed where the hull is open (its deck, an open transom) by faces straight
// across from each rim edge to its mirror image, as the hull's sections close it; CGAL
// clips that solid by the compartment's planes and measures what is left.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"
#include "support/cgal_judge.h"

namespace navo::tanktest {

// The hull as a closed triangle mesh, or none where its faces leave a hole that no mirror
// closes (a rim off the centre plane on one side only). A face is the fan of triangles
// from its first corner that the hydrostatics integrates, its mirror image the same fan
// turned. A triangle of a symmetric layer that lies in the centre plane meets its own
// image there, turned the other way: the two bound nothing and are left out.
inline std::optional<cgal::TMesh> ClosedHullSolid(const TNavoHydrostaticHull& Hull) {
  cgal::TMesh solid;
  std::map<std::array<double, 3>, int32_t> index;
  const auto point = [&](double X, double Y, double Z) {
    const std::array<double, 3> key{X, Y == 0 ? 0.0 : Y, Z};
    const auto [at, added] = index.emplace(key, static_cast<int32_t>(solid.Points.size()));
    if (added) solid.Points.push_back(key);
    return at->second;
  };
  std::vector<std::vector<int32_t>> triangles;
  const auto add = [&](const TVector3d& A, const TVector3d& B, const TVector3d& C, bool Mirror) {
    if (Mirror && A.Y == 0 && B.Y == 0 && C.Y == 0) return;
    const double m = Mirror ? -1 : 1;
    const std::vector<int32_t> t{point(A.X, m * A.Y, A.Z), point(B.X, m * B.Y, B.Z), point(C.X, m * C.Y, C.Z)};
    if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) triangles.push_back(t);
  };
  for (const TNavoHydrostaticLayer& layer : Hull.Layers)
    for (const TNavoHydrostaticFace& face : layer.Faces)
      for (const auto& child : face.Children)
        for (size_t k = 2; k < child.size(); ++k) {
          if (layer.FSymmetric && child[0].Y == 0 && child[k - 1].Y == 0 && child[k].Y == 0) continue;
          add(child[0], child[k - 1], child[k], false);
          if (layer.FSymmetric) add(child[0], child[k], child[k - 1], true);
        }
  // Directed edges: a rim edge has no twin running the other way.
  std::map<std::pair<int32_t, int32_t>, int32_t> directed;
  for (const auto& t : triangles)
    for (size_t k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
  const auto mirrorOf = [&](int32_t P) {
    const auto& c = solid.Points[static_cast<size_t>(P)];
    return point(c[0], -c[1], c[2]);
  };
  std::vector<std::vector<int32_t>> closing;
  for (const auto& [edge, count] : directed) {
    if (directed.count({edge.second, edge.first}) != 0) continue;
    const auto& a = solid.Points[static_cast<size_t>(edge.first)];
    const auto& b = solid.Points[static_cast<size_t>(edge.second)];
    if (a[1] < 0 || b[1] < 0 || (a[1] == 0 && b[1] == 0)) continue;  // the starboard rim closes with the port one
    std::vector<int32_t> quad{edge.second, edge.first};
    if (a[1] > 0) quad.push_back(mirrorOf(edge.first));
    if (b[1] > 0) quad.push_back(mirrorOf(edge.second));
    for (size_t k = 2; k < quad.size(); ++k) triangles.push_back({quad[0], quad[k - 1], quad[k]});
  }
  solid.Faces = std::move(triangles);
  if (!cgal::IsClosed(solid)) return std::nullopt;
  return solid;
}

// The part of Solid within the box X0..X1 × Y0..Y1 × Z0..Z1, by CGAL's clip.
inline cgal::TMesh BoxOfSolid(cgal::TMesh Solid, double X0, double X1, double Y0, double Y1, double Z0, double Z1) {
  const std::array<double, 4> planes[6] = {{-1, 0, 0, X0}, {1, 0, 0, -X1}, {0, -1, 0, Y0},
                                           {0, 1, 0, -Y1}, {0, 0, -1, Z0}, {0, 0, 1, -Z1}};
  for (const auto& plane : planes) {
    if (Solid.Faces.empty()) break;
    Solid = cgal::ClipVolume(Solid, plane);
  }
  return Solid;
}

}  // namespace navo::tanktest

// An independent volume for hull-cut boxes: the box's share of the hull's own sections,
// each cut exactly from the hull's faces and integrated along the length. A section
// open at the deck is closed straight across at its deck edge's height; where the hull
// ends (a transom, a pointed stern) its sections end, so the space the hull encloses
// ends there too.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"

namespace navo::tanktest {

// The hull precisions by name, for the traces of tests that run at each.
inline constexpr const char* kPrecisionNames[] = {"low", "medium", "high", "very high"};

// A piece of the port half of a hull section: from (Y1, Z1) to (Y2, Z2).
struct TSectionPiece {
  double Y1, Z1, Y2, Z2;
};

// The pieces where the plane X cuts the hull's faces (port side). A face is warped: the
// hull the hydrostatics floats on is the fan of triangles from its first corner, and
// each triangle the plane crosses gives the line between its two crossings.
inline std::vector<TSectionPiece> PortSection(const TNavoHydrostaticHull& Hull, double X) {
  std::vector<TSectionPiece> pieces;
  for (const TNavoHydrostaticLayer& layer : Hull.Layers)
    for (const TNavoHydrostaticFace& face : layer.Faces) {
      if (face.Max.X < X || face.Min.X > X) continue;
      for (const auto& ring : face.Children)
        for (size_t k = 2; k < ring.size(); ++k) {
          const TVector3d* triangle[3] = {&ring[0], &ring[k - 1], &ring[k]};
          std::vector<std::pair<double, double>> crossings;
          for (size_t e = 0; e < 3; ++e) {
            const TVector3d& a = *triangle[e];
            const TVector3d& b = *triangle[(e + 1) % 3];
            if ((a.X < X) == (b.X < X)) continue;
            const double t = (X - a.X) / (b.X - a.X);
            crossings.push_back({a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z)});
          }
          if (crossings.size() == 2)
            pieces.push_back({crossings[0].first, crossings[0].second, crossings[1].first, crossings[1].second});
        }
    }
  return pieces;
}

// ∫ min(B, y(z)) dz over Z0..Z1 for y running linearly along the piece (the port half of
// the section rises from the keel, so every height is met by one piece).
inline double AreaWithin(const TSectionPiece& P, double B, double Z0, double Z1) {
  double za = P.Z1, ya = P.Y1, zb = P.Z2, yb = P.Y2;
  if (za > zb) {
    std::swap(za, zb);
    std::swap(ya, yb);
  }
  const double lo = std::max(za, Z0), hi = std::min(zb, Z1);
  if (hi <= lo) return 0;
  const auto y = [&](double Z) { return ya + (yb - ya) * (Z - za) / (zb - za); };
  const auto piece = [&](double A, double C) {  // y on A..C lies wholly on one side of B
    return std::min(B, 0.5 * (y(A) + y(C))) * (C - A);
  };
  const double ylo = y(lo), yhi = y(hi);
  if ((ylo - B) * (yhi - B) >= 0) return piece(lo, hi);
  const double zc = lo + (B - ylo) / (yhi - ylo) * (hi - lo);
  return piece(lo, zc) + piece(zc, hi);
}

// The volume of the box X0..X1 × −B..B × Z0..Z1 inside the hull, by the midpoint rule
// along the part of the length where the hull is, over the exact areas of its sections.
inline double BoxInsideHull(const TNavoHydrostaticHull& Hull, double X0, double X1, double B, double Z0, double Z1,
                            int Steps = 200) {
  double least = X1, most = X0;
  for (const TNavoHydrostaticLayer& layer : Hull.Layers)
    for (const TNavoHydrostaticFace& face : layer.Faces) {
      least = std::min(least, face.Min.X);
      most = std::max(most, face.Max.X);
    }
  X0 = std::max(X0, least);
  X1 = std::min(X1, most);
  if (X1 <= X0) return 0;
  const double dx = (X1 - X0) / Steps;
  double volume = 0;
  for (int s = 0; s < Steps; ++s) {
    double area = 0;
    for (const TSectionPiece& p : PortSection(Hull, X0 + (s + 0.5) * dx)) area += AreaWithin(p, B, Z0, Z1);
    volume += 2 * area * dx;
  }
  return volume;
}

}  // namespace navo::tanktest

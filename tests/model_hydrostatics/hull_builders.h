// Hulls with known hydrostatics, built straight as faces: prisms of any convex section
// (box, V), and the Wigley hull.
#pragma once

#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"

namespace navo::hulls {

struct TSectionPoint {
  double Y, Z;
};

// A prism from x = X0 to X1 of a convex section given counter-clockwise seen from +x,
// its sides split into Nx strips along x. With Half, the section is the starboard half
// (y >= 0) and its edge on the centre plane, the last one, gets no faces: a symmetric layer.
TNavoHydrostaticHull Prism(const std::vector<TSectionPoint>& Section, double X0, double X1, int Nx, bool Half);

// Box 0..L × -B/2..B/2 × 0..D.
TNavoHydrostaticHull Box(double L, double B, double D, int Nx = 4, bool Half = false);

// V-prism: apex on the keel, beam Bt at height T, walls continued to the deck at D.
TNavoHydrostaticHull VPrism(double L, double Bt, double T, double D, int Nx = 4);

// Wigley hull y = (B/2)(1 - ξ²)(1 - ζ²), ξ = 2x/L - 1, ζ = z/T - 1 below the design draft T,
// wall-sided above it up to D; half hull (symmetric layer), Nx × Nz facets below T.
TNavoHydrostaticHull Wigley(double L, double B, double T, double D, int Nx, int Nz);

// Project settings for a hull of length L and beam B with its main frame at L/2.
inline TNavoHydrostaticSettings Settings(double L, double B) {
  TNavoHydrostaticSettings s;
  s.ProjectLength = static_cast<float>(L);
  s.ProjectBeam = static_cast<float>(B);
  s.ProjectMainframeLocation = static_cast<float>(L / 2);
  return s;
}

}  // namespace navo::hulls

/*
 * Builds closed-form test hulls as quads grouped into faces of one layer. Box and VPrism only work
 * out a section and pass it to Prism, which sweeps it along x and caps both ends; Wigley samples
 * its own surface. Corner order makes the normals point outward throughout, so new facets must
 * keep it. Each builder calls UpdateExtents once its layer is in the hull.
 */
#include "model_hydrostatics/hull_builders.h"

#include <cmath>

namespace navo::hulls {

TNavoHydrostaticHull Prism(const std::vector<TSectionPoint>& Section, double X0, double X1, int Nx, bool Half) {
  TNavoHydrostaticLayer layer;
  layer.FSymmetric = Half;
  const size_t n = Section.size();
  // A half section leaves out the closing edge from the last point back to the first.
  const size_t edges = Half ? n - 1 : n;
  for (size_t k = 0; k < edges; ++k) {
    const TSectionPoint a = Section[k], b = Section[(k + 1) % n];
    TNavoHydrostaticFace face;
    for (int i = 0; i < Nx; ++i) {
      const double xa = X0 + (X1 - X0) * i / Nx, xb = X0 + (X1 - X0) * (i + 1) / Nx;
      face.Children.push_back({{xa, a.Y, a.Z}, {xa, b.Y, b.Z}, {xb, b.Y, b.Z}, {xb, a.Y, a.Z}});
    }
    layer.Faces.push_back(face);
  }
  TNavoHydrostaticFace stern, bow;
  std::vector<TVector3d> aft, fwd;
  // The bow cap keeps the section's order and faces +x; the stern cap takes it reversed and faces
  // -x.
  for (size_t k = 0; k < n; ++k) {
    fwd.push_back({X1, Section[k].Y, Section[k].Z});
    aft.push_back({X0, Section[n - 1 - k].Y, Section[n - 1 - k].Z});
  }
  stern.Children.push_back(aft);
  bow.Children.push_back(fwd);
  layer.Faces.push_back(stern);
  layer.Faces.push_back(bow);
  TNavoHydrostaticHull hull;
  hull.Layers.push_back(layer);
  hull.UpdateExtents();
  return hull;
}

TNavoHydrostaticHull Box(double L, double B, double D, int Nx, bool Half) {
  if (Half) return Prism({{0, 0}, {B / 2, 0}, {B / 2, D}, {0, D}}, 0, L, Nx, true);
  return Prism({{-B / 2, 0}, {B / 2, 0}, {B / 2, D}, {-B / 2, D}}, 0, L, Nx, false);
}

TNavoHydrostaticHull VPrism(double L, double Bt, double T, double D, int Nx) {
  // Similar triangles: Bt 6 at T 3 with D 6 gives a half beam of 6 at the deck.
  const double y = Bt / 2 * D / T;
  return Prism({{0, 0}, {y, D}, {-y, D}}, 0, L, Nx, false);
}

TNavoHydrostaticHull Wigley(double L, double B, double T, double D, int Nx, int Nz) {
  // Rows of z: Nz below the draft, two above it.
  std::vector<double> zs;
  for (int j = 0; j <= Nz; ++j) zs.push_back(T * j / Nz);
  zs.push_back(T + (D - T) / 2);
  zs.push_back(D);
  auto point = [&](int i, double z) {
    const double x = L * i / Nx;
    const double xi = 2 * x / L - 1;
    // Capped at 0 above T, so the breadth stays that of the design waterline.
    const double zeta = std::min(0.0, z / T - 1);
    return TVector3d{x, B / 2 * (1 - xi * xi) * (1 - zeta * zeta), z};
  };
  TNavoHydrostaticLayer layer;
  layer.FSymmetric = true;
  for (int i = 0; i < Nx; ++i) {
    TNavoHydrostaticFace face;  // one control face per column
    for (size_t j = 0; j + 1 < zs.size(); ++j)
      face.Children.push_back({point(i, zs[j]), point(i, zs[j + 1]), point(i + 1, zs[j + 1]), point(i + 1, zs[j])});
    layer.Faces.push_back(face);
  }
  TNavoHydrostaticHull hull;
  hull.Layers.push_back(layer);
  hull.UpdateExtents();
  return hull;
}

}  // namespace navo::hulls

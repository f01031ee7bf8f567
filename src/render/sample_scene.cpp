#include "render/sample_scene.h"

#include <cmath>

#include "render/viewport.h"

namespace navo {

TSampleMesh SphereMesh(const T3DCoordinate& Centre, float Radius, int32_t Rings, int32_t Segments) {
  TSampleMesh mesh;
  constexpr double kPi = 3.14159265358979323846;
  for (int32_t i = 0; i <= Rings; ++i) {
    const double polar = kPi * i / Rings;
    for (int32_t j = 0; j <= Segments; ++j) {
      const double azimuth = 2.0 * kPi * j / Segments;
      const T3DCoordinate n{static_cast<float>(std::sin(polar) * std::cos(azimuth)),
                            static_cast<float>(std::sin(polar) * std::sin(azimuth)), static_cast<float>(std::cos(polar))};
      mesh.Normals.push_back(n);
      mesh.Points.push_back({Centre.X + Radius * n.X, Centre.Y + Radius * n.Y, Centre.Z + Radius * n.Z});
    }
  }
  const int32_t row = Segments + 1;
  for (int32_t i = 0; i < Rings; ++i) {
    for (int32_t j = 0; j < Segments; ++j) {
      const int32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      if (i > 0) mesh.Triangles.push_back({a, c, b});
      if (i < Rings - 1) mesh.Triangles.push_back({b, c, d});
    }
  }
  return mesh;
}

TSampleScene::TSampleScene(int32_t Rings, int32_t Segments) : Sphere(SphereMesh({-1.0f, 0.0f, 0.0f}, 2.5f, Rings, Segments)) {}

void TSampleScene::Draw(TNavoViewport& Viewport) const {
  const bool shaded = Viewport.ViewportMode() != vmWireFrame;
  const auto& p = Sphere.Points;
  const auto& n = Sphere.Normals;
  for (const auto& t : Sphere.Triangles) {
    if (shaded) {
      Viewport.ShadeTriangle(p[t[0]], p[t[1]], p[t[2]], n[t[0]], n[t[1]], n[t[2]], 230, 180, 60, 0, 0, 0, 255);
    } else {
      Viewport.DrawLine(p[t[0]], p[t[1]], 230, 180, 60);
      Viewport.DrawLine(p[t[1]], p[t[2]], 230, 180, 60);
    }
  }
  // The box without a lid: sides and bottom, front colour grey-blue, back colour red.
  const T3DCoordinate lo = BoxMin, hi = BoxMax;
  const T3DCoordinate c[8] = {{lo.X, lo.Y, lo.Z}, {hi.X, lo.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, {lo.X, hi.Y, lo.Z},
                              {lo.X, lo.Y, hi.Z}, {hi.X, lo.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {lo.X, hi.Y, hi.Z}};
  // Outward-facing quads (corners counter-clockwise seen from outside).
  const int faces[5][4] = {{0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    if (!shaded) {
      for (int e = 0; e < 4; ++e) Viewport.DrawLine(c[f[e]], c[f[(e + 1) % 4]], 40, 40, 40);
      continue;
    }
    for (auto [i, j, k] : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}})
      Viewport.ShadeTriangle(c[i], c[j], c[k], 90, 140, 200, 200, 40, 40, 255);
  }
  // The translucent plane across the box.
  const T3DCoordinate q[4] = {{0.0f, -4.0f, PlaneLevel}, {8.0f, -4.0f, PlaneLevel}, {8.0f, 4.0f, PlaneLevel},
                              {0.0f, 4.0f, PlaneLevel}};
  for (auto [i, j, k] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    if (shaded) {
      Viewport.ShadeTriangle(q[i], q[j], q[k], 60, 200, 90, int32_t{0}, 110, false);
    } else {
      Viewport.DrawTriangle(q[i], q[j], q[k], 60, 200, 90, 110);
    }
  }
}

}  // namespace navo

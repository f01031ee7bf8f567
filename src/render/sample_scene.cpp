/*
 * Builds two kinds of indexed triangle mesh, a sphere and a parabolic hull, and draws a fixed test
 * scene into a viewport. Both builders lay their points out as a grid, row after row, and the
 * triangles refer to them by index, so the point order and the index arithmetic must change
 * together. The scene builds its sphere once, on construction, and Draw then sends that sphere, an
 * open box and a plane to the viewport, choosing lines or shaded triangles by the viewport's mode
 * at the time of the call.
 */
#include "render/sample_scene.h"

#include <cmath>

#include "render/viewport.h"

namespace navo {

// The last column repeats the first and each pole is repeated once per column, so each row has
// Segments + 1 points and indexing needs no wrap-around. The default 40 x 80 scene sphere has 41 *
// 81 = 3321 points. Rings and Segments are divisors and must be above 0.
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
      // In the first row a and b both lie on the pole, and in the last row c and d do, so the
      // triangle holding both would have no area and is left out. With 40 rings and 80 segments
      // this gives 80 * 78 = 6240 triangles. The corners run counter-clockwise seen from outside.
      if (i > 0) mesh.Triangles.push_back({a, c, b});
      if (i < Rings - 1) mesh.Triangles.push_back({b, c, d});
    }
  }
  return mesh;
}

// All five arguments act as divisors, directly or through d, so none may be zero. The two sides
// have their own points even along the keel and the ends, where they coincide, because their
// normals differ there.
TSampleMesh HullMesh(float Length, float Beam, float Draft, int32_t Stations, int32_t Waterlines) {
  TSampleMesh mesh;
  const double l = Length, b = Beam, t = Draft;
  const int32_t row = Waterlines + 1;
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? 1.0 : -1.0;
    // The second side's indices start behind the first side's (Stations + 1) * (Waterlines + 1)
    // points.
    const auto first = static_cast<int32_t>(mesh.Points.size());
    for (int32_t i = 0; i <= Stations; ++i) {
      const double x = -0.5 * l + l * i / Stations, s = 2.0 * x / l;
      for (int32_t j = 0; j <= Waterlines; ++j) {
        const double depth = t * (1.0 - static_cast<double>(j) / Waterlines), d = depth / t;  // 0 at the waterline
        // With Beam 4 and Draft 2, a midship point (s = 0) halfway down has d = 0.5 and so y = 2 *
        // 1 * 0.75 = 1.5. The breadth falls to 0 at both ends and at the keel.
        const double y = 0.5 * b * (1.0 - s * s) * (1.0 - d * d);
        // The surface F = |y| - f(x, z) = 0: its gradient is the outward normal.
        const double fx = -0.5 * b * (-8.0 * x / (l * l)) * (1.0 - d * d);
        const double fz = 0.5 * b * (1.0 - s * s) * (2.0 * d / t);  // d grows downward
        // The Y part is 1 or -1, so the length is at least 1 and the division below cannot meet
        // zero.
        double n[3] = {fx, sign, -fz};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& c : n) c /= length;
        mesh.Points.push_back({static_cast<float>(x), static_cast<float>(sign * y), static_cast<float>(t - depth)});
        mesh.Normals.push_back({static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
      }
    }
    for (int32_t i = 0; i < Stations; ++i)
      for (int32_t j = 0; j < Waterlines; ++j) {
        const int32_t a = first + i * row + j, c = a + row;
        if (side == 0) {
          mesh.Triangles.push_back({a, c, a + 1});
          mesh.Triangles.push_back({a + 1, c, c + 1});
        } else {
          // Mirroring a triangle in Y reverses its turn, so this side swaps two corners.
          mesh.Triangles.push_back({a, a + 1, c});
          mesh.Triangles.push_back({a + 1, c + 1, c});
        }
      }
  }
  return mesh;
}

// The sphere reaches X = 1.5 and the box begins at X = 1, so the two cut through each other.
TSampleScene::TSampleScene(int32_t Rings, int32_t Segments) : Sphere(SphereMesh({-1.0f, 0.0f, 0.0f}, 2.5f, Rings, Segments)) {}

void TSampleScene::Draw(TNavoViewport& Viewport) const {
  const bool shaded = Viewport.ViewportMode() != vmWireFrame;
  // The environment mode counts as shaded too, so the sphere tests for it first, while the box and
  // the plane take their ordinary shaded path in it.
  const bool polished = Viewport.ViewportMode() == vmEnvironmentMap;
  const auto& p = Sphere.Points;
  const auto& n = Sphere.Normals;
  for (const auto& t : Sphere.Triangles) {
    if (polished) {
      Viewport.ShadeTriangle_EnvMap(p[t[0]], p[t[1]], p[t[2]], n[t[0]], n[t[1]], n[t[2]], 0, 255);
    } else if (shaded) {
      Viewport.ShadeTriangle(p[t[0]], p[t[1]], p[t[2]], n[t[0]], n[t[1]], n[t[2]], 230, 180, 60, 0, 0, 0, 255);
    } else {
      // Two edges per triangle are enough: the third is drawn by a neighbouring triangle of the
      // sphere's grid.
      Viewport.DrawLine(p[t[0]], p[t[1]], 230, 180, 60);
      Viewport.DrawLine(p[t[1]], p[t[2]], 230, 180, 60);
    }
  }
  // The box without a lid: sides and bottom, front colour grey-blue, back colour red.
  const T3DCoordinate lo = BoxMin, hi = BoxMax;
  // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order; the faces
  // below depend on this.
  const T3DCoordinate c[8] = {{lo.X, lo.Y, lo.Z}, {hi.X, lo.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, {lo.X, hi.Y, lo.Z},
                              {lo.X, lo.Y, hi.Z}, {hi.X, lo.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {lo.X, hi.Y, hi.Z}};
  // Outward-facing quads (corners counter-clockwise seen from outside).
  const int faces[5][4] = {{0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    if (!shaded) {
      // The remainder closes the outline, joining the fourth corner to the first.
      for (int e = 0; e < 4; ++e) Viewport.DrawLine(c[f[e]], c[f[(e + 1) % 4]], 40, 40, 40);
      continue;
    }
    // Each quad is split along the diagonal from its first to its third corner: 0, 1, 5, 4 becomes
    // 0, 1, 5 and 0, 5, 4.
    for (auto [i, j, k] : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}})
      Viewport.ShadeTriangle(c[i], c[j], c[k], 90, 140, 200, 200, 40, 40, 255);
  }
  // The translucent plane across the box.
  const T3DCoordinate q[4] = {{0.0f, -4.0f, PlaneLevel}, {8.0f, -4.0f, PlaneLevel}, {8.0f, 4.0f, PlaneLevel},
                              {0.0f, 4.0f, PlaneLevel}};
  for (auto [i, j, k] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    if (shaded) {
      // The int32_t offset selects the overload with the wide offset rather than the int8_t one.
      Viewport.ShadeTriangle(q[i], q[j], q[k], 60, 200, 90, int32_t{0}, 110, false);
    } else {
      Viewport.DrawTriangle(q[i], q[j], q[k], 60, 200, 90, 110);
    }
  }
}

}  // namespace navo

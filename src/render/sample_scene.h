// A small scene that exercises the renderer: a sphere with corner normals, a box open
// at the top that shows its inside in a second colour, and a translucent plane. The
// picture program, the benchmarks and the tests draw it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoViewport;

struct TSampleMesh {
  std::vector<T3DCoordinate> Points;
  std::vector<T3DCoordinate> Normals;  // unit, one per point
  std::vector<std::array<int32_t, 3>> Triangles;
};

// A sphere of Rings x Segments quads (two triangles each) around Centre.
TSampleMesh SphereMesh(const T3DCoordinate& Centre, float Radius, int32_t Rings, int32_t Segments);

// A slender test hull (both sides, no deck) of Length x Beam x Draft with its keel at
// Z = 0 and midship at X = 0: half-breadth B/2 (1 - (2x/L)^2)(1 - (z/T)^2) with z below
// the waterline at Z = Draft, so that its surface curves in both directions.
TSampleMesh HullMesh(float Length, float Beam, float Draft, int32_t Stations, int32_t Waterlines);

struct TSampleScene {
  TSampleMesh Sphere;
  T3DCoordinate BoxMin{1.0f, -3.0f, 0.0f}, BoxMax{7.0f, 3.0f, 3.0f};
  float PlaneLevel = 2.0f;  // the translucent plane Z = PlaneLevel over the box

  explicit TSampleScene(int32_t Rings = 40, int32_t Segments = 80);
  T3DCoordinate Min() const { return {-4.0f, -4.0f, -4.0f}; }
  T3DCoordinate Max() const { return {8.0f, 4.0f, 4.0f}; }
  // Draws everything with the operations of the viewport's current mode (the sphere
  // reflects the environment map in vmEnvironmentMap).
  void Draw(TNavoViewport& Viewport) const;
};

}  // namespace navo

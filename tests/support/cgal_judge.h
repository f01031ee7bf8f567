// CGAL as a judge of our meshes, behind plain types: CGAL's headers take minutes to
// compile, so its code is compiled once, without sanitizers, into one small library that
// every test program judging with it links.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace navo::cgal {

using TPoint = std::array<double, 3>;

// A polygon mesh: points, and faces as rings of point indices.
struct TMesh {
  std::vector<TPoint> Points;
  std::vector<std::vector<int32_t>> Faces;
};

// The convex hull of the points as a closed triangle mesh.
TMesh ConvexHull(const std::vector<TPoint>& Points);
// Loop subdivision of a triangle mesh, Iterations times.
TMesh LoopSubdivision(const TMesh& Mesh, int32_t Iterations);
// Every face split into triangles.
TMesh TriangulateFaces(const TMesh& Mesh);
// The closed solid on the negative side of a x + b y + c z + d = 0, capped where cut.
TMesh ClipVolume(const TMesh& Mesh, const std::array<double, 4>& Plane);

bool IsClosed(const TMesh& Mesh);
// Closed, and every face turns its front (counter-clockwise side) outward.
bool IsOutwardOriented(const TMesh& Mesh);
double Volume(const TMesh& Mesh);
double Area(const TMesh& Mesh);
TPoint Centroid(const TMesh& Mesh);

}  // namespace navo::cgal

/*
 * Runs CGAL algorithms on plain point-and-index meshes, so that no CGAL type reaches a caller.
 * Each function copies its input into a CGAL surface mesh and works on that copy; those returning
 * a mesh copy the result back. Nothing is kept between calls, and the caller's mesh is never
 * changed.
 */
#include "support/cgal_judge.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <map>

namespace navo::cgal {

namespace {

namespace PMP = CGAL::Polygon_mesh_processing;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using SurfaceMesh = CGAL::Surface_mesh<Point>;

// Vertices are added in the order of Points, so a face's index i finds its vertex at position i;
// an index out of range throws from at().
SurfaceMesh ToCgal(const TMesh& Mesh) {
  SurfaceMesh result;
  std::vector<SurfaceMesh::Vertex_index> vertices;
  vertices.reserve(Mesh.Points.size());
  for (const TPoint& p : Mesh.Points) vertices.push_back(result.add_vertex(Point(p[0], p[1], p[2])));
  for (const auto& face : Mesh.Faces) {
    std::vector<SurfaceMesh::Vertex_index> ring;
    for (const int32_t i : face) ring.push_back(vertices.at(static_cast<size_t>(i)));
    result.add_face(ring);
  }
  return result;
}

// Points in the order CGAL iterates them, faces likewise, so that a round trip keeps
// the order the judged code would have seen.
TMesh FromCgal(const SurfaceMesh& Mesh) {
  TMesh result;
  // Vertices get new consecutive numbers as they are visited, because a mesh that was cut can have
  // gaps in CGAL's own indices.
  std::map<SurfaceMesh::Vertex_index, int32_t> index;
  for (const auto v : Mesh.vertices()) {
    const Point& p = Mesh.point(v);
    index[v] = static_cast<int32_t>(result.Points.size());
    result.Points.push_back({p.x(), p.y(), p.z()});
  }
  for (const auto f : Mesh.faces()) {
    std::vector<int32_t> ring;
    for (const auto v : CGAL::vertices_around_face(Mesh.halfedge(f), Mesh)) ring.push_back(index.at(v));
    result.Faces.push_back(std::move(ring));
  }
  return result;
}

}  // namespace

TMesh ConvexHull(const std::vector<TPoint>& Points) {
  std::vector<Point> points;
  for (const TPoint& p : Points) points.emplace_back(p[0], p[1], p[2]);
  SurfaceMesh hull;
  CGAL::convex_hull_3(points.begin(), points.end(), hull);
  return FromCgal(hull);
}

// Needs a triangle mesh. Each iteration splits a triangle into four: 8 triangles become 128 after
// two.
TMesh LoopSubdivision(const TMesh& Mesh, int32_t Iterations) {
  SurfaceMesh mesh = ToCgal(Mesh);
  CGAL::Subdivision_method_3::Loop_subdivision(mesh, CGAL::parameters::number_of_iterations(Iterations));
  return FromCgal(mesh);
}

TMesh TriangulateFaces(const TMesh& Mesh) {
  SurfaceMesh mesh = ToCgal(Mesh);
  PMP::triangulate_faces(mesh);
  return FromCgal(mesh);
}

// Needs triangles, so polygon meshes go through TriangulateFaces first. Plane {0, 0, 1, -2} keeps
// the part with z up to 2; clip_volume closes the cut, which would otherwise stay open.
TMesh ClipVolume(const TMesh& Mesh, const std::array<double, 4>& Plane) {
  SurfaceMesh mesh = ToCgal(Mesh);
  PMP::clip(mesh, Kernel::Plane_3(Plane[0], Plane[1], Plane[2], Plane[3]), CGAL::parameters::clip_volume(true));
  return FromCgal(mesh);
}

bool IsClosed(const TMesh& Mesh) { return CGAL::is_closed(ToCgal(Mesh)); }

// The orientation test needs a closed triangle mesh, hence the triangulated copy and the closed
// check first; an open mesh gives false.
bool IsOutwardOriented(const TMesh& Mesh) {
  SurfaceMesh mesh = ToCgal(Mesh);
  PMP::triangulate_faces(mesh);
  return CGAL::is_closed(mesh) && PMP::is_outward_oriented(mesh);
}
// Signed: a closed triangle mesh whose faces turn inward gives a negative volume.
double Volume(const TMesh& Mesh) { return PMP::volume(ToCgal(Mesh)); }
double Area(const TMesh& Mesh) { return PMP::area(ToCgal(Mesh)); }

TPoint Centroid(const TMesh& Mesh) {
  const Point c = PMP::centroid(ToCgal(Mesh));
  return {c.x(), c.y(), c.z()};
}

}  // namespace navo::cgal

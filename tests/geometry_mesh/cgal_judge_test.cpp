// CGAL judges the mesh's volume, area, centre and capped clipping on random closed
// meshes: convex hulls of random points and Loop-refined closed nets, convex and not.
// Coordinates are rounded to Single before either side sees them, so both measure the
// same solid. (Kept in one file: CGAL compiles slowly.)
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>
#include <memory>
#include <random>

#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

namespace PMP = CGAL::Polygon_mesh_processing;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using SurfaceMesh = CGAL::Surface_mesh<Point>;

void RoundToSingle(SurfaceMesh& Mesh) {
  for (const auto v : Mesh.vertices()) {
    const Point& p = Mesh.point(v);
    Mesh.point(v) = Point(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z()));
  }
}

void ToNavo(const SurfaceMesh& Source, TNavoPolyMesh& Mesh) {
  for (const auto f : Source.faces()) {
    std::vector<T3DCoordinate> ring;
    for (const auto v : CGAL::vertices_around_face(Source.halfedge(f), Source)) {
      const Point& p = Source.point(v);
      ring.push_back({static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())});
    }
    Mesh.AddFace(ring);
  }
}

SurfaceMesh RandomHull(std::mt19937& Rng, int32_t N) {
  std::uniform_real_distribution<double> coordinate(-3, 3);
  std::vector<Point> points;
  for (int32_t i = 0; i < N; ++i)
    points.emplace_back(static_cast<float>(coordinate(Rng)), static_cast<float>(coordinate(Rng)),
                        static_cast<float>(0.5 * coordinate(Rng)));
  SurfaceMesh hull;
  CGAL::convex_hull_3(points.begin(), points.end(), hull);
  return hull;
}

SurfaceMesh FromNavoFaces(const std::vector<testing::Face>& Faces) {
  SurfaceMesh mesh;
  std::map<std::tuple<float, float, float>, SurfaceMesh::Vertex_index> vertices;
  for (const testing::Face& f : Faces) {
    std::vector<SurfaceMesh::Vertex_index> ring;
    for (const T3DCoordinate& p : f) {
      const auto key = std::make_tuple(p.X, p.Y, p.Z);
      auto it = vertices.find(key);
      if (it == vertices.end()) it = vertices.emplace(key, mesh.add_vertex(Point(p.X, p.Y, p.Z))).first;
      ring.push_back(it->second);
    }
    mesh.add_face(ring);
  }
  return mesh;
}

struct TJudged {
  double Volume, Area;
  Point Centre;
};

TJudged Judge(const SurfaceMesh& Mesh) {
  return {PMP::volume(Mesh), PMP::area(Mesh), PMP::centroid(Mesh)};
}

double Relative(double A, double B) { return std::fabs(A - B) / std::max(std::fabs(B), 1e-12); }

void Compare(const SurfaceMesh& Reference, const std::string& Name, double& WorstVolume, double& WorstArea,
             double& WorstCentre) {
  SCOPED_TRACE(Name);
  TNavoPolyMesh mesh;
  ToNavo(Reference, mesh);
  ASSERT_TRUE(mesh.Closed());
  const TJudged judged = Judge(Reference);
  const TNavoMeshProperties props = mesh.MeshProperties();
  const double size = std::cbrt(judged.Volume);
  const double v = Relative(mesh.MaxVolume(), judged.Volume);
  const double a = Relative(props.Area, judged.Area);
  const T3DCoordinate c = mesh.COG();
  const double dc = std::sqrt(std::pow(c.X - judged.Centre.x(), 2) + std::pow(c.Y - judged.Centre.y(), 2) +
                              std::pow(c.Z - judged.Centre.z(), 2)) /
                    size;
  EXPECT_LT(v, 1e-6);
  EXPECT_LT(a, 1e-6);
  EXPECT_LT(dc, 1e-6);
  EXPECT_LT(Relative(props.Volume, judged.Volume), 1e-6);
  WorstVolume = std::max(WorstVolume, v);
  WorstArea = std::max(WorstArea, a);
  WorstCentre = std::max(WorstCentre, dc);
}

TEST(MeshAgainstCgal, VolumeAreaAndCentreOfRandomClosedMeshes) {
  std::mt19937 rng(2024);
  double worstVolume = 0, worstArea = 0, worstCentre = 0;
  for (int32_t trial = 0; trial < 12; ++trial) {
    SurfaceMesh hull = RandomHull(rng, 8 + 6 * trial);
    Compare(hull, "hull " + std::to_string(trial), worstVolume, worstArea, worstCentre);
    if (trial % 3 == 0) {
      CGAL::Subdivision_method_3::Loop_subdivision(hull, CGAL::parameters::number_of_iterations(2));
      RoundToSingle(hull);
      Compare(hull, "refined hull " + std::to_string(trial), worstVolume, worstArea, worstCentre);
    }
  }
  // A non-convex closed net: an L-shaped prism, triangulated and refined.
  SurfaceMesh prism = FromNavoFaces(testing::PrismFaces(
      {{0, 0, 0}, {4, 0, 0}, {4, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 3, 0}, {0, 3, 0}}, 2));
  PMP::triangulate_faces(prism);
  Compare(prism, "L prism", worstVolume, worstArea, worstCentre);
  CGAL::Subdivision_method_3::Loop_subdivision(prism, CGAL::parameters::number_of_iterations(2));
  RoundToSingle(prism);
  Compare(prism, "refined L prism", worstVolume, worstArea, worstCentre);
  std::cout << "worst relative differences against CGAL: volume " << worstVolume << ", area " << worstArea
            << ", centre " << worstCentre << "\n";
}

TEST(MeshAgainstCgal, CappedClipGivesCgalsClippedVolume) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> direction(-1, 1), offset(-0.5, 0.5);
  double worst = 0;
  int32_t compared = 0;
  for (int32_t trial = 0; trial < 16; ++trial) {
    SurfaceMesh reference;
    if (trial % 4 == 3) {
      reference = FromNavoFaces(testing::PrismFaces(
          {{0, 0, 0}, {4, 0, 0}, {4, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 3, 0}, {0, 3, 0}}, 2));
      PMP::triangulate_faces(reference);
      CGAL::Subdivision_method_3::Loop_subdivision(reference, CGAL::parameters::number_of_iterations(1));
      RoundToSingle(reference);
    } else {
      reference = RandomHull(rng, 30);
      if (trial % 2 == 0) {
        CGAL::Subdivision_method_3::Loop_subdivision(reference, CGAL::parameters::number_of_iterations(1));
        RoundToSingle(reference);
      }
    }
    TNavoPolyMesh mesh;
    ToNavo(reference, mesh);
    ASSERT_TRUE(mesh.Closed());
    const T3DCoordinate n = NormalizeVector({static_cast<float>(direction(rng)), static_cast<float>(direction(rng)),
                                             static_cast<float>(direction(rng))});
    const T3DCoordinate centre = mesh.COG();
    const float d = -(n.X * centre.X + n.Y * centre.Y + n.Z * centre.Z) + static_cast<float>(offset(rng));
    const T3DPlane plane{n.X, n.Y, n.Z, d};

    SurfaceMesh clipped = reference;
    PMP::clip(clipped, Kernel::Plane_3(plane.a, plane.b, plane.c, plane.d), CGAL::parameters::clip_volume(true));
    const double expected = PMP::volume(clipped);

    std::unique_ptr<TNavoPolyMesh> ours = mesh.ClipPlane(plane, false);
    ASSERT_NE(ours, nullptr);
    SCOPED_TRACE("clip " + std::to_string(trial));
    EXPECT_TRUE(ours->Closed());
    const double v = Relative(ours->MaxVolume(), expected);
    EXPECT_LT(v, 1e-6);
    // The volume behind the plane, measured without cutting, agrees too.
    EXPECT_LT(Relative(mesh.CalcVolProperties(plane).Volume, expected), 1e-6);
    worst = std::max(worst, v);
    ++compared;
  }
  std::cout << "worst relative clipped-volume difference against CGAL over " << compared << " cuts: " << worst
            << "\n";
}

// A plane that crosses the top and the bottom of a star or a U prism four times or more:
// the cut must join the crossings along the plane's line, whatever order the faces come
// in, both when clipping and when measuring the volume behind the plane.
TEST(MeshAgainstCgal, PlanesCrossingNonConvexFacesFourTimes) {
  const struct {
    const char* Name;
    std::vector<T3DCoordinate> Base;
    T3DPlane Plane;
  } cases[] = {
      {"star x = 1", testing::StarBase(), {1, 0, 0, -1}},
      {"star x = 1 behind", testing::StarBase(), {-1, 0, 0, 1}},
      {"star tilted", testing::StarBase(), {0.9f, 0.15f, 0.4f, -1.1f}},
      {"star y = -1", testing::StarBase(), {0, 1, 0, 1}},
      {"U y = 2", testing::UBase(), {0, 1, 0, -2}},
      {"U y = 2 behind", testing::UBase(), {0, -1, 0, 2}},
      {"U tilted", testing::UBase(), {0.1f, 1, 0.3f, -2.2f}},
  };
  double worst = 0;
  for (const auto& c : cases) {
    const std::vector<testing::Face> faces = testing::PrismFaces(c.Base, 1);
    SurfaceMesh reference = FromNavoFaces(faces);
    PMP::triangulate_faces(reference);
    SurfaceMesh clipped = reference;
    PMP::clip(clipped, Kernel::Plane_3(c.Plane.a, c.Plane.b, c.Plane.c, c.Plane.d),
              CGAL::parameters::clip_volume(true));
    const double expected = PMP::volume(clipped);
    // The faces as built, reversed, and turned by three places.
    const std::vector<testing::Face> reversed(faces.rbegin(), faces.rend());
    const std::vector<testing::Face> turned = [&faces] {
      std::vector<testing::Face> t = faces;
      std::rotate(t.begin(), t.begin() + 3, t.end());
      return t;
    }();
    for (const auto* order : {&faces, &reversed, &turned}) {
      SCOPED_TRACE(std::string(c.Name) + (order == &faces ? "" : order == &reversed ? ", reversed" : ", turned"));
      TNavoPolyMesh mesh;
      testing::AddFaces(mesh, *order);
      mesh.Rebuild();
      ASSERT_TRUE(mesh.Closed());
      std::unique_ptr<TNavoPolyMesh> ours = mesh.ClipPlane(c.Plane, false);
      ASSERT_NE(ours, nullptr);
      EXPECT_TRUE(ours->Closed());
      EXPECT_TRUE(testing::Consistent(*ours));
      EXPECT_LT(Relative(ours->MaxVolume(), expected), 1e-6) << ours->MaxVolume() << " for " << expected;
      EXPECT_LT(Relative(mesh.CalcVolProperties(c.Plane).Volume, expected), 1e-6);
      worst = std::max(worst, Relative(ours->MaxVolume(), expected));
    }
  }
  std::cout << "worst relative clipped-volume difference against CGAL on non-convex cuts: " << worst << "\n";
}

}  // namespace
}  // namespace navo

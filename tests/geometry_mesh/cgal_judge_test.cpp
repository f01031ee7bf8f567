// CGAL judges the mesh's volume, area, centre and capped clipping on random closed
// meshes: convex hulls of random points and Loop-refined closed nets, convex and not.
// Coordinates are rounded to Single before either side sees them, so both measure the
// same solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"
#include "support/cgal_judge.h"

namespace navo {
namespace {

using SurfaceMesh = cgal::TMesh;

void RoundToSingle(SurfaceMesh& Mesh) {
  for (cgal::TPoint& p : Mesh.Points)
    for (double& c : p) c = static_cast<float>(c);
}

void ToNavo(const SurfaceMesh& Source, TNavoPolyMesh& Mesh) {
  for (const auto& f : Source.Faces) {
    std::vector<T3DCoordinate> ring;
    for (const int32_t v : f) {
      const cgal::TPoint& p = Source.Points[static_cast<size_t>(v)];
      ring.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
    }
    Mesh.AddFace(ring);
  }
}

SurfaceMesh RandomHull(std::mt19937& Rng, int32_t N) {
  std::uniform_real_distribution<double> coordinate(-3, 3);
  std::vector<cgal::TPoint> points;
  for (int32_t i = 0; i < N; ++i) {
    // A braced list draws the coordinates in order: x, y, z.
    points.push_back({static_cast<float>(coordinate(Rng)), static_cast<float>(coordinate(Rng)),
                      static_cast<float>(0.5 * coordinate(Rng))});
  }
  return cgal::ConvexHull(points);
}

SurfaceMesh FromNavoFaces(const std::vector<test::Face>& Faces) {
  SurfaceMesh mesh;
  std::map<std::tuple<float, float, float>, int32_t> vertices;
  for (const test::Face& f : Faces) {
    std::vector<int32_t> ring;
    for (const T3DCoordinate& p : f) {
      const auto key = std::make_tuple(p.X, p.Y, p.Z);
      auto it = vertices.find(key);
      if (it == vertices.end()) {
        it = vertices.emplace(key, static_cast<int32_t>(mesh.Points.size())).first;
        mesh.Points.push_back({p.X, p.Y, p.Z});
      }
      ring.push_back(it->second);
    }
    mesh.Faces.push_back(std::move(ring));
  }
  return mesh;
}

struct TJudged {
  double Volume, Area;
  cgal::TPoint Centre;
};

TJudged Judge(const SurfaceMesh& Mesh) {
  return {cgal::Volume(Mesh), cgal::Area(Mesh), cgal::Centroid(Mesh)};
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
  const double dc = std::sqrt(std::pow(c.X - judged.Centre[0], 2) + std::pow(c.Y - judged.Centre[1], 2) +
                              std::pow(c.Z - judged.Centre[2], 2)) /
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
      hull = cgal::LoopSubdivision(hull, 2);
      RoundToSingle(hull);
      Compare(hull, "refined hull " + std::to_string(trial), worstVolume, worstArea, worstCentre);
    }
  }
  // A non-convex closed net: an L-shaped prism, triangulated and refined.
  SurfaceMesh prism = FromNavoFaces(test::PrismFaces(
      {{0, 0, 0}, {4, 0, 0}, {4, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 3, 0}, {0, 3, 0}}, 2));
  prism = cgal::TriangulateFaces(prism);
  Compare(prism, "L prism", worstVolume, worstArea, worstCentre);
  prism = cgal::LoopSubdivision(prism, 2);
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
      reference = FromNavoFaces(test::PrismFaces(
          {{0, 0, 0}, {4, 0, 0}, {4, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 3, 0}, {0, 3, 0}}, 2));
      reference = cgal::LoopSubdivision(cgal::TriangulateFaces(reference), 1);
      RoundToSingle(reference);
    } else {
      reference = RandomHull(rng, 30);
      if (trial % 2 == 0) {
        reference = cgal::LoopSubdivision(reference, 1);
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

    const double expected = cgal::Volume(cgal::ClipVolume(reference, {plane.a, plane.b, plane.c, plane.d}));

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
      {"star x = 1", test::StarBase(), {1, 0, 0, -1}},
      {"star x = 1 behind", test::StarBase(), {-1, 0, 0, 1}},
      {"star tilted", test::StarBase(), {0.9f, 0.15f, 0.4f, -1.1f}},
      {"star y = -1", test::StarBase(), {0, 1, 0, 1}},
      {"U y = 2", test::UBase(), {0, 1, 0, -2}},
      {"U y = 2 behind", test::UBase(), {0, -1, 0, 2}},
      {"U tilted", test::UBase(), {0.1f, 1, 0.3f, -2.2f}},
  };
  double worst = 0;
  for (const auto& c : cases) {
    const std::vector<test::Face> faces = test::PrismFaces(c.Base, 1);
    const SurfaceMesh reference = cgal::TriangulateFaces(FromNavoFaces(faces));
    const double expected = cgal::Volume(cgal::ClipVolume(reference, {c.Plane.a, c.Plane.b, c.Plane.c, c.Plane.d}));
    // The faces as built, reversed, and turned by three places.
    const std::vector<test::Face> reversed(faces.rbegin(), faces.rend());
    const std::vector<test::Face> turned = [&faces] {
      std::vector<test::Face> t = faces;
      std::rotate(t.begin(), t.begin() + 3, t.end());
      return t;
    }();
    for (const auto* order : {&faces, &reversed, &turned}) {
      SCOPED_TRACE(std::string(c.Name) + (order == &faces ? "" : order == &reversed ? ", reversed" : ", turned"));
      TNavoPolyMesh mesh;
      test::AddFaces(mesh, *order);
      mesh.Rebuild();
      ASSERT_TRUE(mesh.Closed());
      std::unique_ptr<TNavoPolyMesh> ours = mesh.ClipPlane(c.Plane, false);
      ASSERT_NE(ours, nullptr);
      EXPECT_TRUE(ours->Closed());
      EXPECT_TRUE(test::Consistent(*ours));
      EXPECT_LT(Relative(ours->MaxVolume(), expected), 1e-6) << ours->MaxVolume() << " for " << expected;
      EXPECT_LT(Relative(mesh.CalcVolProperties(c.Plane).Volume, expected), 1e-6);
      worst = std::max(worst, Relative(ours->MaxVolume(), expected));
    }
  }
  std::cout << "worst relative clipped-volume difference against CGAL on non-convex cuts: " << worst << "\n";
}

}  // namespace
}  // namespace navo

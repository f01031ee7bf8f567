// Volumes, centres, clipping and sections against values worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/curves/polyline.h"
#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

using test::AddFaces;

void ExpectPoint(const T3DCoordinate& P, double X, double Y, double Z, double Tolerance = 1e-5) {
  EXPECT_NEAR(P.X, X, Tolerance);
  EXPECT_NEAR(P.Y, Y, Tolerance);
  EXPECT_NEAR(P.Z, Z, Tolerance);
}

TNavoPolyMesh& Cube(TNavoPolyMesh& Mesh) {
  AddFaces(Mesh, test::UnitCubeFaces());
  Mesh.Rebuild();
  return Mesh;
}

TEST(MeshVolume, BoxVolumeAndCentre) {
  TNavoPolyMesh box;
  box.SetBox({0, 0, 0}, {1, 2, 3});
  EXPECT_EQ(box.NumberOfPoints(), 8);
  EXPECT_EQ(box.NumberOfEdges(), 12);
  EXPECT_EQ(box.NumberOfFaces(), 6);
  EXPECT_TRUE(std::all_of(box.EdgeList().begin(), box.EdgeList().end(), [](auto* e) { return e->Crease(); }));
  EXPECT_TRUE(box.Closed());
  EXPECT_FLOAT_EQ(box.MaxVolume(), 6.0f);
  ExpectPoint(box.COG(), 0.5, 1, 1.5);
  const TNavoMeshProperties p = box.MeshProperties();
  EXPECT_FLOAT_EQ(p.Volume, 6.0f);
  EXPECT_FLOAT_EQ(p.Area, 22.0f);
  ExpectPoint(p.AreaCOG, 0.5, 1, 1.5);

  // A flat box: one quadrilateral with four crease edges.
  TNavoPolyMesh flat;
  flat.SetBox({0, 0, 1}, {2, 3, 1});
  EXPECT_EQ(flat.NumberOfPoints(), 4);
  EXPECT_EQ(flat.NumberOfFaces(), 1);
  EXPECT_EQ(flat.NumberOfEdges(), 4);
}

TEST(MeshVolume, OctahedronAndItsLowerHalf) {
  for (const float r : {1.0f, 2.5f}) {
    TNavoPolyMesh octa;
    AddFaces(octa, test::OctahedronFaces(r));
    const double full = 4.0 * r * r * r / 3.0;
    EXPECT_NEAR(octa.MaxVolume(), full, 1e-5 * full);
    const TNavoMeshProperties below = octa.CalcVolProperties(T3DPlane{0, 0, 1, 0});
    EXPECT_NEAR(below.Volume, full / 2, 1e-5 * full);
    ExpectPoint(below.VolCOG, 0, 0, -r / 4.0);
    EXPECT_EQ(below.Area, 0.0f);
    // The same half clipped off and capped.
    std::unique_ptr<TNavoPolyMesh> half = octa.ClipPlane(T3DPlane{0, 0, 1, 0}, false);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->Closed());
    EXPECT_NEAR(half->MaxVolume(), full / 2, 1e-5 * full);
    ExpectPoint(half->COG(), 0, 0, -r / 4.0);
  }
}

TEST(MeshVolume, InclinedCutOfAPrism) {
  // An L-shaped prism, 4 high, cut by z = 2 + 0.1 x + 0.2 y: the volume below is the
  // base area times the plane's height over the base's centroid.
  const std::vector<T3DCoordinate> base{{0, 0, 0}, {4, 0, 0}, {4, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 3, 0}, {0, 3, 0}};
  TNavoPolyMesh prism;
  AddFaces(prism, test::PrismFaces(base, 4));
  const double area = 4 * 1.5 + 1.5 * 1.5;
  const double cx = (6.0 * 2 + 2.25 * 0.75) / area, cy = (6.0 * 0.75 + 2.25 * 2.25) / area;
  const T3DPlane plane{-0.1f, -0.2f, 1, -2};
  const TNavoMeshProperties cut = prism.CalcVolProperties(plane);
  EXPECT_NEAR(cut.Volume, area * (2 + 0.1 * cx + 0.2 * cy), 1e-4);
  std::unique_ptr<TNavoPolyMesh> clipped = prism.ClipPlane(plane, false);
  ASSERT_NE(clipped, nullptr);
  EXPECT_TRUE(clipped->Closed());
  EXPECT_NEAR(clipped->MaxVolume(), cut.Volume, 1e-4);
  // Full prism: the exact area of a non-convex face (22.75 with the walls), centred.
  const TNavoMeshProperties whole = prism.MeshProperties();
  EXPECT_NEAR(whole.Area, 2 * area + 4 * (4 + 1.5 + 2.5 + 1.5 + 1.5 + 3), 1e-4);
  EXPECT_NEAR(whole.Volume, area * 4, 1e-4);
  ExpectPoint(whole.AreaCOG, (2 * area * cx + 4 * (4 * 2 + 1.5 * 4 + 2.5 * 2.75 + 1.5 * 1.5 + 1.5 * 0.75 + 3 * 0)) /
                                 whole.Area,
              (2 * area * cy + 4 * (4 * 0 + 1.5 * 0.75 + 2.5 * 1.5 + 1.5 * 2.25 + 1.5 * 3 + 3 * 1.5)) / whole.Area, 2,
              1e-4);
}

TEST(MeshVolume, UnitCubeByOneAndTwoPlanes) {
  TNavoPolyMesh cube;
  Cube(cube);
  TNavoMeshProperties p = cube.CalcVolProperties(T3DPlane{0, 0, 1, -0.5f});
  EXPECT_NEAR(p.Volume, 0.5, 1e-6);
  ExpectPoint(p.VolCOG, 0.5, 0.5, 0.25);
  p = cube.CalcVolProperties(T3DPlane{0, 0, 1, -2});
  EXPECT_NEAR(p.Volume, 1, 1e-6);
  ExpectPoint(p.VolCOG, 0.5, 0.5, 0.5);
  p = cube.CalcVolProperties(T3DPlane{0, 0, 1, 2});
  EXPECT_EQ(p.Volume, 0.0f);
  p = cube.CalcVolProperties(std::vector<T3DPlane>{{0, 0, 1, -0.5f}, {0, 0, -1, 0.25f}});
  EXPECT_NEAR(p.Volume, 0.25, 1e-6);
  ExpectPoint(p.VolCOG, 0.5, 0.5, 0.375);
  // The top face lies in the first plane, which is moved down by 0.0005.
  p = cube.CalcVolProperties(std::vector<T3DPlane>{{0, 0, 1, -1}, {0, 0, -1, 0.25f}});
  EXPECT_NEAR(p.Volume, 0.9995 - 0.25, 1e-5);
  // Two oblique planes: a corner region checked against the analytic wedge.
  p = cube.CalcVolProperties(std::vector<T3DPlane>{{1, 0, 0, -0.5f}, {0, 1, 0, -0.5f}});
  EXPECT_NEAR(p.Volume, 0.25, 1e-6);
  ExpectPoint(p.VolCOG, 0.25, 0.25, 0.5);
  const TNavoMeshProperties whole = cube.MeshProperties();
  EXPECT_FLOAT_EQ(whole.Area, 6);
  EXPECT_FLOAT_EQ(whole.Volume, 1);
  ExpectPoint(whole.AreaCOG, 0.5, 0.5, 0.5);
  ExpectPoint(whole.VolCOG, 0.5, 0.5, 0.5);

  TNavoPolyMesh open;
  AddFaces(open, test::UnitCubeFaces(false));
  EXPECT_EQ(open.CalcVolProperties(T3DPlane{0, 0, 1, -2}).Volume, 0.0f);
}

TEST(MeshVolume, WaveThroughTheCallbacks) {
  TNavoPolyMesh cube;
  Cube(cube);
  int32_t waveCalls = 0, extentCalls = 0;
  // A wave that lifts the water by 0.1 everywhere: the working positions sink by 0.1.
  cube.OnWaveTransformation = [&waveCalls](const T3DCoordinate&, const T3DCoordinate&) {
    ++waveCalls;
    return T3DCoordinate{0, 0, -0.1f};
  };
  cube.OnWaveExtents = [&extentCalls](const T3DCoordinate&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ++extentCalls;
    Min.Z -= 0.1f;
    Max.Z += 0.1f;
  };
  cube.OnWaveTransformTriangle = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&, T3DCoordinate&,
                                    T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
  ASSERT_TRUE(cube.UseWave());
  TNavoMeshProperties p = cube.CalcVolProperties(T3DPlane{0, 0, 1, -0.5f});
  EXPECT_GT(waveCalls, 0);
  EXPECT_EQ(extentCalls, 1);
  EXPECT_NEAR(p.Volume, 0.6, 1e-5);
  ExpectPoint(p.VolCOG, 0.5, 0.5, 0.3);
  // Several planes: only the second one is displaced by the wave. The faces reach the
  // lifted water (z 0.6) while the caps are cut from the still planes, so the lift adds
  // the walls' share only: 0.1 + 0.5/6 + 0.5/6 instead of the 0.25 of still water.
  waveCalls = 0;
  p = cube.CalcVolProperties(std::vector<T3DPlane>{{1, 0, 0, -0.5f}, {0, 0, 1, -0.5f}});
  EXPECT_GT(waveCalls, 0);
  EXPECT_NEAR(p.Volume, 0.1 + 0.5 / 6 + 0.5 / 6, 1e-5);
  // The wave plane not among the planes cutting the box: measured without the wave,
  // and the callbacks are bound again afterwards.
  waveCalls = 0;
  p = cube.CalcVolProperties(std::vector<T3DPlane>{{0, 0, 1, -0.5f}, {0, 0, 1, -5}});
  EXPECT_NEAR(p.Volume, 0.5, 1e-6);
  EXPECT_EQ(waveCalls, 0);
  EXPECT_TRUE(cube.UseWave());
}

TEST(MeshClip, UnitCubeExamples) {
  TNavoPolyMesh cube;
  Cube(cube);
  std::unique_ptr<TNavoPolyMesh> lower = cube.ClipPlane(T3DPlane{0, 0, 1, -0.5f}, false);
  ASSERT_NE(lower, nullptr);
  EXPECT_FALSE(lower->Build());
  int32_t quads = 0, triangles = 0;
  for (const TNavoPolyMeshFace* f : lower->FaceList()) (f->NumberOfpoints() == 4 ? quads : triangles)++;
  EXPECT_EQ(quads, 5);
  EXPECT_EQ(triangles, 2);
  // The cut edges and the cap's border are creases.
  for (const TNavoPolyMeshEdge* e : lower->EdgeList()) {
    if (e->StartPoint()->Coordinate().Z == 0.5f && e->EndPoint()->Coordinate().Z == 0.5f &&
        !(e->StartPoint()->Coordinate().X != e->EndPoint()->Coordinate().X &&
          e->StartPoint()->Coordinate().Y != e->EndPoint()->Coordinate().Y)) {
      EXPECT_TRUE(e->Crease());
    }
  }
  EXPECT_TRUE(lower->Closed());
  EXPECT_NEAR(lower->MaxVolume(), 0.5, 1e-6);
  EXPECT_TRUE(test::Consistent(*lower));
  EXPECT_TRUE(test::ClosedAndOriented(*lower));

  std::unique_ptr<TNavoPolyMesh> whole = cube.ClipPlane(T3DPlane{0, 0, 1, -2}, false);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->NumberOfFaces(), 6);
  EXPECT_NEAR(whole->MaxVolume(), 1, 1e-6);
  EXPECT_EQ(cube.ClipPlane(T3DPlane{0, 0, 1, 2}, false), nullptr);
  // Two planes one after the other: a quarter of the cube.
  std::unique_ptr<TNavoPolyMesh> quarter = lower->ClipPlane(T3DPlane{1, 0, 0, -0.5f}, false);
  ASSERT_NE(quarter, nullptr);
  EXPECT_TRUE(quarter->Closed());
  EXPECT_NEAR(quarter->MaxVolume(), 0.25, 1e-6);
  ExpectPoint(quarter->COG(), 0.25, 0.5, 0.25);

  TNavoPolyMesh open;
  AddFaces(open, test::UnitCubeFaces(false));
  std::unique_ptr<TNavoPolyMesh> uncapped = open.ClipPlane(T3DPlane{0, 0, 1, -0.5f}, false);
  ASSERT_NE(uncapped, nullptr);
  EXPECT_EQ(uncapped->NumberOfFaces(), 5);
  EXPECT_FALSE(uncapped->Closed());
  std::unique_ptr<TNavoPolyMesh> capped = open.ClipPlane(T3DPlane{0, 0, 1, -0.5f}, true);
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(capped->NumberOfFaces(), 7);
  EXPECT_TRUE(capped->Closed());
  EXPECT_NEAR(capped->MaxVolume(), 0.5, 1e-6);
}

TEST(MeshClip, CutsThroughCornersKeepEveryFacePart) {
  // Planes through existing corners cross faces without crossing an edge.
  TNavoPolyMesh cube;
  Cube(cube);
  const struct {
    T3DPlane Plane;
    double Volume;
  } cases[] = {{{1, 1, 0, -1}, 0.5}, {{1, -1, 0, 0}, 0.5}, {{1, 1, 1, -1}, 1.0 / 6.0}, {{-1, -1, -1, 2}, 1.0 / 6.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Volume);
    std::unique_ptr<TNavoPolyMesh> part = cube.ClipPlane(c.Plane, false);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(test::Consistent(*part));
    EXPECT_TRUE(part->Closed());
    EXPECT_NEAR(part->MaxVolume(), c.Volume, 1e-6);
    EXPECT_NEAR(cube.CalcVolProperties(c.Plane).Volume, c.Volume, 1e-6);
    TFasterList section;
    ASSERT_TRUE(cube.IntersectPlane(c.Plane, section));
    EXPECT_EQ(section.Count(), 1);
    auto* line = section.ItemAs<TNavoPolyLine>(0);
    EXPECT_EQ(line->Points(0), line->Points(line->NumberOfPoints() - 1));
    for (int32_t i = 0; i < section.Count(); ++i) delete section.ItemAs<TNavoPolyLine>(i);
  }
}

TEST(MeshSection, CubeSections) {
  TNavoPolyMesh cube;
  Cube(cube);
  TFasterList list;
  ASSERT_TRUE(cube.IntersectPlane(T3DPlane{0, 0, 1, -0.5f}, list));
  ASSERT_EQ(list.Count(), 1);
  auto* line = list.ItemAs<TNavoPolyLine>(0);
  EXPECT_EQ(line->NumberOfPoints(), 5);
  EXPECT_EQ(line->Points(0), line->Points(4));
  EXPECT_EQ(line->Color(), 0);

  // In the plane of the bottom face: the four bottom edges, each once.
  TFasterList bottom;
  ASSERT_TRUE(cube.IntersectPlane(T3DPlane{0, 0, 1, 0}, bottom));
  ASSERT_EQ(bottom.Count(), 1);
  auto* ring = bottom.ItemAs<TNavoPolyLine>(0);
  EXPECT_EQ(ring->NumberOfPoints(), 5);
  EXPECT_EQ(ring->Points(0), ring->Points(4));

  // A second call appends to the caller's list and answers for its own curves only;
  // the curves already there are neither joined nor recoloured.
  EXPECT_FALSE(cube.IntersectPlane(T3DPlane{0, 0, 1, -5}, list));
  EXPECT_EQ(list.Count(), 1);
  TNavoPolyLine stranger;
  stranger.Add({0, 0, 0.75f});
  stranger.Add({1, 0, 0.75f});
  TFasterList mixed;
  mixed.Add(&stranger);
  EXPECT_TRUE(cube.IntersectPlane(T3DPlane{0, 0, 1, -0.75f}, mixed));
  EXPECT_EQ(mixed.Count(), 2);
  EXPECT_EQ(stranger.NumberOfPoints(), 2);
  EXPECT_EQ(stranger.Color(), 0);
  EXPECT_FALSE(cube.IntersectPlane(T3DPlane{0, 0, 1, -0.75f}, mixed) && mixed.Count() != 3);

  // A closed mesh with a hole in a side: the open section shows the leak in red.
  TNavoPolyMesh leaky;
  Cube(leaky);
  ASSERT_TRUE(leaky.Closed());
  leaky.SetClosed(true);
  for (const TNavoPolyMeshFace* f : leaky.FaceList()) {
    const T3DCoordinate c = f->Centre();
    if (c.X == 1.0f) {
      const_cast<TNavoPolyMeshFace*>(f)->Delete();
      break;
    }
  }
  leaky.Rebuild();
  ASSERT_FALSE(leaky.Closed());
  leaky.SetClosed(true);  // as a mesh thought closed
  TFasterList section;
  ASSERT_TRUE(leaky.IntersectPlane(T3DPlane{0, 0, 1, -0.5f}, section));
  ASSERT_EQ(section.Count(), 1);
  EXPECT_EQ(section.ItemAs<TNavoPolyLine>(0)->Color(), 0x0000FF);

  for (TFasterList* l : {&list, &bottom, &section})
    for (int32_t i = 0; i < l->Count(); ++i) delete l->ItemAs<TNavoPolyLine>(i);
  delete mixed.ItemAs<TNavoPolyLine>(1);
  for (int32_t i = 2; i < mixed.Count(); ++i) delete mixed.ItemAs<TNavoPolyLine>(i);
}

TEST(MeshSection, PlanesCrossingNonConvexFacesGiveClosedLoops) {
  // Each cut crosses the top and the bottom four times; the section through the sides is
  // a set of rectangles (U: two of 1 × 1), closed whatever order the faces come in.
  const struct {
    const char* Name;
    std::vector<T3DCoordinate> Base;
    T3DPlane Plane;
    int32_t Loops;
  } cases[] = {
      {"U y = 2", test::UBase(), {0, 1, 0, -2}, 2},
      {"U y = 2.5", test::UBase(), {0, 1, 0, -2.5f}, 2},
      {"star x = 1", test::StarBase(), {1, 0, 0, -1}, 2},
      {"star y = -1", test::StarBase(), {0, 1, 0, 1}, 2},
  };
  for (const auto& c : cases) {
    const std::vector<test::Face> faces = test::PrismFaces(c.Base, 1);
    const std::vector<test::Face> reversed(faces.rbegin(), faces.rend());
    for (const auto* order : {&faces, &reversed}) {
      SCOPED_TRACE(std::string(c.Name) + (order == &faces ? "" : ", reversed"));
      TNavoPolyMesh mesh;
      AddFaces(mesh, *order);
      mesh.Rebuild();
      ASSERT_TRUE(mesh.Closed());
      TFasterList section;
      ASSERT_TRUE(mesh.IntersectPlane(c.Plane, section));
      EXPECT_EQ(section.Count(), c.Loops);
      for (int32_t i = 0; i < section.Count(); ++i) {
        std::unique_ptr<TNavoPolyLine> line(section.ItemAs<TNavoPolyLine>(i));
        const int32_t n = line->NumberOfPoints();
        EXPECT_EQ(n, 5);
        EXPECT_LE(PointDistance(line->Points(0), line->Points(n - 1)), 1e-5f);
        EXPECT_EQ(line->Color(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace navo

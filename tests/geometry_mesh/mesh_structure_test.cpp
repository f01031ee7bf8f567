/*
 * Checks how a TNavoPolyMesh keeps its points, edges and faces in step while it is built, cut down
 * and reoriented. Meshes come from fixture faces or from coordinates, which the mesh turns into
 * shared points and edges. Edits are followed directly by checks on the counts or by Consistent.
 * Queries such as MaxVolume are often called without an explicit Rebuild, so these tests also pin
 * down that a changed mesh is brought up to date on demand. The last test covers degenerate and
 * empty input, where defined results are expected instead of failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

using test::AddFaces;
using test::Consistent;

TEST(MeshStructure, AddPointMergesOnlyOpenBoundariesAndIsolatedPoints) {
  TNavoPolyMesh mesh;
  AddFaces(mesh, test::TetrahedronFaces());
  ASSERT_EQ(mesh.NumberOfPoints(), 4);
  // Every edge of the closed tetrahedron has two faces: no point is reused.
  TNavoPolyMeshPoint* fresh = mesh.AddPoint({0.00005f, 0, 0});
  EXPECT_EQ(mesh.NumberOfPoints(), 5);
  // An isolated point is reused.
  EXPECT_EQ(mesh.AddPoint({0.00005f, 0.00002f, 0}), fresh);

  TNavoPolyMesh open;
  open.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Only 0.00005 from corner (1, 0, 0), whose edges have a single face each, so the existing point
  // is returned and the count stays at three.
  TNavoPolyMeshPoint* end = open.AddPoint({1.00005f, 0, 0});
  EXPECT_EQ(end, open.Point(1));
  EXPECT_EQ(open.NumberOfPoints(), 3);
}

TEST(MeshStructure, AddFaceWithCoordinates) {
  // The first two corners are 0.00005 apart: at the default precision they become one point and
  // the quad turns into a triangle, while six decimals keep all four.
  const std::vector<T3DCoordinate> quad{{0, 0, 0}, {0.00005f, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  TNavoPolyMesh coarse;
  ASSERT_NE(coarse.AddFace(quad), nullptr);
  EXPECT_EQ(coarse.Face(0)->NumberOfpoints(), 3);
  TNavoPolyMesh fine;
  fine.SetDecimals(6);
  ASSERT_NE(fine.AddFace(quad), nullptr);
  EXPECT_EQ(fine.Face(0)->NumberOfpoints(), 4);

  TNavoPolyMesh two;
  // The third corner merges with the first, which leaves two distinct points and therefore no
  // face.
  EXPECT_EQ(two.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0.00001f, 0, 0}}), nullptr);
  EXPECT_FALSE(two.Build());
  EXPECT_EQ(two.AddFace(std::vector<T3DCoordinate>{}), nullptr);

  // Two triangles sharing two corners share one edge with two faces.
  TNavoPolyMesh pair;
  pair.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  pair.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_EQ(pair.NumberOfPoints(), 4);
  // Two triangles have six edges and six corners between them; the shared diagonal counts once,
  // giving five edges, and its two ends give four points.
  EXPECT_EQ(pair.NumberOfEdges(), 5);
  EXPECT_EQ(std::count_if(pair.EdgeList().begin(), pair.EdgeList().end(),
                          [](const TNavoPolyMeshEdge* e) { return e->NumberOfFaces() == 2; }),
            1);
  EXPECT_TRUE(Consistent(pair));
}

TEST(MeshStructure, DuplicateFacesThroughPointsAreRefused) {
  TNavoPolyMesh mesh;
  TNavoPolyMeshFace* face = mesh.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The same three points in the opposite order: the duplicate check must depend neither on the
  // winding nor on the starting point.
  TNavoMeshPointList reversed(face->Points().rbegin(), face->Points().rend());
  EXPECT_EQ(mesh.AddFace(reversed), nullptr);
  EXPECT_EQ(mesh.NumberOfFaces(), 1);
  // Given as coordinates, the same corners are accepted as a second face. Only the overload taking
  // points refuses duplicates, so callers can't rely on the check here.
  mesh.AddFace(std::vector<T3DCoordinate>{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(mesh.NumberOfFaces(), 2);
  EXPECT_EQ(mesh.AddFace(TNavoMeshPointList{face->Point(0), face->Point(1)}), nullptr);
  // Edges are found either way round.
  EXPECT_EQ(TNavoPolyMesh::EdgeExists(face->Point(0), face->Point(1)),
            TNavoPolyMesh::EdgeExists(face->Point(1), face->Point(0)));
}

TEST(MeshStructure, DeletionCascades) {
  TNavoPolyMesh lone;
  lone.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The only face takes its edges and points with it, since nothing else uses them.
  lone.Face(0)->Delete();
  EXPECT_EQ(lone.NumberOfPoints(), 0);
  EXPECT_EQ(lone.NumberOfEdges(), 0);
  EXPECT_EQ(lone.NumberOfFaces(), 0);

  TNavoPolyMesh tetra;
  AddFaces(tetra, test::TetrahedronFaces());
  // Two of the four faces meet at this edge and go with it. The other two share the opposite edge
  // and still use 3 + 3 - 2 = 4 points, so no point disappears.
  tetra.Edge(0)->Delete();
  EXPECT_EQ(tetra.NumberOfFaces(), 2);
  EXPECT_EQ(tetra.NumberOfPoints(), 4);
  EXPECT_TRUE(Consistent(tetra));
  EXPECT_FALSE(tetra.Closed());

  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  // Three faces meet at a cube corner, so three of six remain; they meet at the opposite corner
  // and keep the other seven points in use.
  cube.Point(0)->Delete();
  EXPECT_EQ(cube.NumberOfPoints(), 7);
  EXPECT_EQ(cube.NumberOfFaces(), 3);
  EXPECT_TRUE(Consistent(cube));
}

TEST(MeshStructure, RebuildOrientsOutwardAndOrdersCreases) {
  // All faces inverted, then only one: Rebuild turns them back out.
  for (const bool all : {true, false}) {
    TNavoPolyMesh tetra;
    AddFaces(tetra, test::TetrahedronFaces());
    for (int32_t i = 0; i < tetra.NumberOfFaces(); ++i)
      if (all || i == 2) tetra.Face(i)->Invert();
    EXPECT_TRUE(tetra.Closed());
    // Inward faces would make the signed volume negative, and a single inverted one would spoil
    // the sum, so the positive 1/6 shows that the orientation was restored.
    EXPECT_NEAR(tetra.MaxVolume(), 1.0 / 6.0, 1e-7);
    EXPECT_TRUE(test::ClosedAndOriented(tetra));
  }
  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  // Held as pointers because Rebuild renumbers the edges: creases move to the front in their
  // former relative order, and LastCreaseEdgeIndex is the index of the last one, 2 for three
  // creases.
  TNavoPolyMeshEdge* e3 = cube.Edge(2);
  TNavoPolyMeshEdge* e7 = cube.Edge(6);
  TNavoPolyMeshEdge* e12 = cube.Edge(11);
  for (TNavoPolyMeshEdge* e : {e3, e7, e12}) e->SetCrease(true);
  cube.Rebuild();
  EXPECT_EQ(cube.LastCreaseEdgeIndex(), 2);
  EXPECT_EQ(cube.Edge(0), e3);
  EXPECT_EQ(cube.Edge(1), e7);
  EXPECT_EQ(cube.Edge(2), e12);

  TNavoPolyMesh open;
  AddFaces(open, test::UnitCubeFaces(false));
  EXPECT_FALSE(open.Closed());
  // An open mesh answers with exact zeros, not with a partial sum over the faces it has.
  EXPECT_EQ(open.COG(), ZeroPoint);
  EXPECT_EQ(open.MaxVolume(), 0.0f);
  // An edge with three faces makes the mesh open too.
  TNavoPolyMesh fin;
  AddFaces(fin, test::TetrahedronFaces());
  TNavoPolyMeshEdge* e = fin.Edge(0);
  TNavoPolyMeshPoint* extra = fin.AddPoint({5, 5, 5});
  fin.AddFace(TNavoMeshPointList{e->StartPoint(), e->EndPoint(), extra});
  EXPECT_FALSE(fin.Closed());
}

TEST(MeshStructure, RandomFlipsGiveTheSamePositiveVolume) {
  // A fixed seed keeps the flips the same on every run, so a failing trial can be repeated.
  std::mt19937 rng(7);
  for (int32_t trial = 0; trial < 20; ++trial) {
    TNavoPolyMesh mesh;
    AddFaces(mesh, trial % 2 == 0 ? test::OctahedronFaces(1.5f) : test::UnitCubeFaces());
    // A second component, so that each is oriented on its own.
    std::vector<test::Face> far = test::TetrahedronFaces();
    // Ten units along X keep the two bodies apart, so they share no points or edges.
    for (test::Face& f : far)
      for (T3DCoordinate& p : f) p.X += 10;
    AddFaces(mesh, far);
    for (int32_t i = 0; i < mesh.NumberOfFaces(); ++i)
      if (rng() % 2 == 0) mesh.Face(i)->Invert();
    // An octahedron of radius r holds 4r³/3, which is 4.5 for 1.5; with the tetrahedron's 1/6 the
    // even trials expect about 4.667 and the odd ones about 1.167.
    const double expected = (trial % 2 == 0 ? 4.0 * 1.5 * 1.5 * 1.5 / 3.0 : 1.0) + 1.0 / 6.0;
    EXPECT_NEAR(mesh.MaxVolume(), expected, 1e-5);
    EXPECT_TRUE(test::ClosedAndOriented(mesh));
  }
}

TEST(MeshStructure, CentresNormalsAndQueries) {
  TNavoPolyMesh mesh;
  EXPECT_EQ(mesh.NearestPoint({1, 2, 3}), nullptr);
  AddFaces(mesh, test::UnitCubeFaces());
  mesh.Rebuild();
  EXPECT_EQ(mesh.NearestPoint({0.9f, 0.1f, 0.1f})->Coordinate(), (T3DCoordinate{1, 0, 0}));
  for (const TNavoPolyMeshFace* f : mesh.FaceList()) {
    const T3DCoordinate n = f->AverageNormal();
    const T3DCoordinate c = f->Centre();
    // Outward: the normal points away from the cube's centre.
    EXPECT_GT(n.X * (c.X - 0.5f) + n.Y * (c.Y - 0.5f) + n.Z * (c.Z - 0.5f), 0.49f);
  }
  const T3DCoordinate corner = mesh.NearestPoint({0, 0, 0})->Normal();
  // The three faces at this corner point along -X, -Y and -Z; their normalised sum has -1/√3,
  // about -0.577, in each component.
  EXPECT_NEAR(corner.X, -1 / std::sqrt(3.0f), 1e-5);
  TNavoPolyMeshFace single;
  EXPECT_EQ(single.Centre(), ZeroPoint);

  // Clear empties the mesh but keeps this display setting; a last crease index of -1 means that
  // there are no creases.
  mesh.SetShowBoundaryOnly(true);
  mesh.Clear();
  EXPECT_TRUE(mesh.ShowBoundaryOnly());
  EXPECT_EQ(mesh.Decimals(), 4);
  EXPECT_EQ(mesh.LastCreaseEdgeIndex(), -1);
}

TEST(MeshStructure, MovingAPointOnlyClearsTheBuildFlag) {
  TNavoPolyMesh mesh;
  AddFaces(mesh, test::UnitCubeFaces());
  // Measuring first makes sure that a volume has already been computed, so a stale result would
  // show up below.
  ASSERT_NEAR(mesh.MaxVolume(), 1.0, 1e-6);
  for (TNavoPolyMeshPoint* p : mesh.PointList())
    if (p->Coordinate().Z == 1) p->SetCoordinate({p->Coordinate().X, p->Coordinate().Y, 2});
  EXPECT_FALSE(mesh.Build());
  // The query recomputes by itself: raising the top from 1 to 2 doubles the volume without a call
  // to Rebuild.
  EXPECT_NEAR(mesh.MaxVolume(), 2.0, 1e-6);
  EXPECT_EQ(mesh.Max().Z, 2.0f);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(MeshDegenerate, RepeatedPointsFlatFacesAndEmptyMeshesHaveDefinedResults) {
  TNavoPolyMesh mesh;
  TNavoPolyMeshPoint* a = mesh.AddPoint({0, 0, 0});
  TNavoPolyMeshPoint* b = mesh.AddPoint({1, 0, 0});
  TNavoPolyMeshPoint* c = mesh.AddPoint({2, 0, 0});  // on the line through a and b
  // A point named twice is taken once: two distinct points make no face.
  EXPECT_EQ(mesh.AddFace(TNavoMeshPointList{a, b, a}), nullptr);
  EXPECT_EQ(mesh.AddFace(TNavoMeshPointList{a, nullptr, b}), nullptr);
  // The repeated b is dropped, which leaves three distinct points. They lie on one line, yet the
  // face is accepted: the test is on the number of points, not on the area.
  TNavoPolyMeshFace* flat = mesh.AddFace(TNavoMeshPointList{a, b, c, b});
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->NumberOfpoints(), 3);
  EXPECT_TRUE(test::Consistent(mesh));
  // A face without area: no volume, no area, centres at the zero point or defined.
  const TNavoMeshProperties p = mesh.MeshProperties();
  EXPECT_EQ(p.Area, 0.0f);
  EXPECT_EQ(p.Volume, 0.0f);
  EXPECT_FALSE(mesh.Closed());
  EXPECT_EQ(mesh.CalcVolProperties(T3DPlane{1, 0, 0, -1}).Volume, 0.0f);
  EXPECT_EQ(mesh.CalcVolProperties(std::vector<T3DPlane>{{1, 0, 0, -1}, {0, 1, 0, 0}}).Volume, 0.0f);
  std::unique_ptr<TNavoPolyMesh> half = mesh.ClipPlane(T3DPlane{1, 0, 0, -1}, true);
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(test::Consistent(*half));
  TFasterList sections;
  mesh.IntersectPlane(T3DPlane{1, 0, 0, -0.5f}, sections);
  // The caller owns the curves that IntersectPlane puts in the list and has to delete them.
  for (int32_t i = 0; i < sections.Count(); ++i) delete sections.ItemAs<TNavoEntity>(i);
  EXPECT_FALSE(mesh.MergeTriangles(nullptr));
  flat->Point(1)->Collapse();
  EXPECT_TRUE(test::Consistent(mesh));

  // Everything on an empty mesh.
  TNavoPolyMesh empty;
  EXPECT_FALSE(empty.Closed());
  EXPECT_EQ(empty.MeshProperties().Volume, 0.0f);
  EXPECT_EQ(empty.CalcVolProperties(T3DPlane{0, 0, 1, 0}).Volume, 0.0f);
  EXPECT_EQ(empty.ClipPlane(T3DPlane{0, 0, 1, 0}, true), nullptr);
  EXPECT_FALSE(empty.IntersectPlane(T3DPlane{0, 0, 1, 0}, sections));
  EXPECT_FALSE(empty.MergeTriangles(nullptr));
  std::vector<std::string> obj;
  empty.ExportObjFile(obj);
  // Even without any geometry the export writes one line.
  EXPECT_EQ(obj.size(), 1u);
  empty.AddTriangulatedFace({}, true);
  empty.CheckNormalDirections();
  empty.Mirror();
  EXPECT_EQ(empty.NumberOfFaces(), 0);
}

}  // namespace
}  // namespace navo

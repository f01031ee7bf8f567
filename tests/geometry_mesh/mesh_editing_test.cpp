// Topology editing keeps the adjacency consistent and closed meshes closed.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

using test::AddFaces;
using test::ClosedAndOriented;
using test::Consistent;

// Edits small meshes and checks that the links between points, edges and faces still agree
// afterwards. Each test builds its shape, applies an operation such as inserting, collapsing,
// merging or mirroring, and compares counts worked out by hand. Consistent then verifies the
// links, while Closed, MaxVolume and ClosedAndOriented show that a solid stayed a solid. RingOf
// turns a face into its corner coordinates in order, so a comparison fixes the winding and the
// starting corner, not just the set of corners. Loops that edit while walking take a copy of the
// edge or face list first, since the edits change the list itself.
std::vector<T3DCoordinate> RingOf(const TNavoPolyMeshFace* F) {
  std::vector<T3DCoordinate> out;
  for (const TNavoPolyMeshPoint* p : F->Points()) out.push_back(p->Coordinate());
  return out;
}

TEST(MeshEditing, InvertKeepsTheFirstPoint) {
  TNavoPolyMesh mesh;
  const T3DCoordinate a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
  TNavoPolyMeshFace* quad = mesh.AddFace(std::vector<T3DCoordinate>{a, b, c, d});
  quad->Invert();
  // Only the order after the first point is reversed; a plain reversal would have given d, c, b,
  // a.
  EXPECT_EQ(RingOf(quad), (std::vector<T3DCoordinate>{a, d, c, b}));
}

TEST(MeshEditing, InsertPoint) {
  // On the closing side D–A of a quadrilateral the new point goes first.
  TNavoPolyMesh mesh;
  const T3DCoordinate a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0}, x{0, 0.5f, 0};
  TNavoPolyMeshFace* quad = mesh.AddFace(std::vector<T3DCoordinate>{a, b, c, d});
  TNavoPolyMeshEdge* da = TNavoPolyMesh::EdgeExists(quad->Point(3), quad->Point(0));
  ASSERT_NE(da, nullptr);
  da->InsertPoint(x);
  EXPECT_EQ(RingOf(quad), (std::vector<T3DCoordinate>{x, a, b, c, d}));
  EXPECT_TRUE(Consistent(mesh));

  // On the shared edge of two triangles both become quadrilaterals.
  TNavoPolyMesh pair;
  pair.AddFace(std::vector<T3DCoordinate>{a, b, c});
  pair.AddFace(std::vector<T3DCoordinate>{a, c, d});
  TNavoPolyMeshEdge* diagonal = TNavoPolyMesh::EdgeExists(pair.Point(0), pair.Point(2));
  diagonal->InsertPoint({0.5f, 0.5f, 0});
  // The diagonal was a side of both triangles, so each ring takes the new point once and grows
  // from 3 to 4.
  EXPECT_EQ(pair.Face(0)->NumberOfpoints(), 4);
  EXPECT_EQ(pair.Face(1)->NumberOfpoints(), 4);
  EXPECT_TRUE(Consistent(pair));

  // On every edge of a closed cube: still closed, same volume.
  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  // A copy by value: each InsertPoint adds an edge to the mesh's own list, which must not grow
  // under the loop.
  const TNavoMeshEdgeList edges = cube.EdgeList();
  for (TNavoPolyMeshEdge* e : edges)
    e->InsertPoint(InterpolatePoint(e->StartPoint()->Coordinate(), e->EndPoint()->Coordinate(), 0.3f));
  // One new point on each of the 12 edges gives 8 + 12 = 20 points, and each edge becomes two,
  // giving 24.
  EXPECT_EQ(cube.NumberOfPoints(), 20);
  EXPECT_EQ(cube.NumberOfEdges(), 24);
  EXPECT_TRUE(Consistent(cube));
  EXPECT_TRUE(cube.Closed());
  // The new points lie on the straight edges, so the shape and its volume do not change.
  EXPECT_NEAR(cube.MaxVolume(), 1, 1e-6);
}

TEST(MeshEditing, InsertEdgeSplitsAFace) {
  TNavoPolyMesh mesh;
  const T3DCoordinate a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
  TNavoPolyMeshFace* quad = mesh.AddFace(std::vector<T3DCoordinate>{a, b, c, d});
  quad->SetShellElement(true);
  TNavoPolyMeshPoint* A = quad->Point(0);
  TNavoPolyMeshPoint* C = quad->Point(2);
  TNavoPolyMeshEdge* ac = quad->InsertEdge(A, C);
  ASSERT_NE(ac, nullptr);
  EXPECT_EQ(ac, TNavoPolyMesh::EdgeExists(A, C));
  ASSERT_EQ(mesh.NumberOfFaces(), 2);
  // One ring runs from A to C and the other from C back to A. Together they cross the new edge
  // once in each direction, which keeps the winding of the original face.
  EXPECT_EQ(RingOf(mesh.Face(0)), (std::vector<T3DCoordinate>{a, b, c}));
  EXPECT_EQ(RingOf(mesh.Face(1)), (std::vector<T3DCoordinate>{c, d, a}));
  // Both halves inherit the shell flag set on the face before the split.
  EXPECT_TRUE(mesh.Face(0)->ShellElement() && mesh.Face(1)->ShellElement());
  EXPECT_TRUE(Consistent(mesh));
  // Points not both on the face: nothing, null.
  TNavoPolyMesh other;
  other.AddFace(std::vector<T3DCoordinate>{{5, 5, 5}, {6, 5, 5}, {6, 6, 5}});
  EXPECT_EQ(mesh.Face(0)->InsertEdge(mesh.Face(0)->Point(0), other.Point(0)), nullptr);

  // Splitting every face of a cube along a diagonal keeps it closed.
  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  // Copied because each split changes the mesh's face list while the loop runs.
  const TNavoMeshFaceList faces = cube.FaceList();
  for (TNavoPolyMeshFace* f : faces) f->InsertEdge(f->Point(0), f->Point(2));
  // Six faces split in two make 12, and one diagonal per face brings the edges from 12 to 18.
  EXPECT_EQ(cube.NumberOfFaces(), 12);
  EXPECT_EQ(cube.NumberOfEdges(), 18);
  EXPECT_TRUE(Consistent(cube));
  EXPECT_TRUE(cube.Closed());
  EXPECT_NEAR(cube.MaxVolume(), 1, 1e-6);
  EXPECT_TRUE(ClosedAndOriented(cube));
}

TEST(MeshEditing, CollapseEdge) {
  // Triangles A, B, C and C, B, D sharing B–C, each end with three edges.
  TNavoPolyMesh mesh;
  const T3DCoordinate a{0, 1, 0}, b{0, 0, 0}, c{1, 1, 0}, d{1, 0, 0};
  mesh.AddFace(std::vector<T3DCoordinate>{a, b, c});
  mesh.AddFace(std::vector<T3DCoordinate>{c, b, d});
  // One more edge at B and at C.
  TNavoPolyMeshPoint* B = mesh.NearestPoint(b);
  TNavoPolyMeshPoint* C = mesh.NearestPoint(c);
  TNavoPolyMeshEdge* bc = TNavoPolyMesh::EdgeExists(B, C);
  // End points with two edges only: refused, nothing changes.
  TNavoPolyMesh refused;
  refused.AddFace(std::vector<T3DCoordinate>{a, b, c});
  refused.AddFace(std::vector<T3DCoordinate>{c, b, d});
  TNavoPolyMeshEdge* shared = TNavoPolyMesh::EdgeExists(refused.NearestPoint(b), refused.NearestPoint(c));
  EXPECT_TRUE(shared->StartPoint()->NumberOfEdges() == 3 && shared->EndPoint()->NumberOfEdges() == 3);
  // Its first corner merges with B, which still has open edges, so B goes from three edges to
  // five. The next triangle does the same for C.
  mesh.AddFace(std::vector<T3DCoordinate>{b, {-1, 0, 0}, {-1, -1, 0}});
  mesh.AddFace(std::vector<T3DCoordinate>{c, {2, 2, 0}, {1, 2, 0}});
  ASSERT_TRUE(bc->Collapse());
  // Four faces lose the two beside the edge and gain the merged one, which is appended last and so
  // has index 2.
  ASSERT_EQ(mesh.NumberOfFaces(), 3);
  const TNavoPolyMeshFace* merged = mesh.Face(2);
  EXPECT_EQ(RingOf(merged), (std::vector<T3DCoordinate>{a, b, d, c}));
  EXPECT_FALSE(merged->ShellElement());
  // Looked up through the end points, because the collapsed edge itself is no longer part of the
  // mesh.
  EXPECT_EQ(TNavoPolyMesh::EdgeExists(B, C), nullptr);
  EXPECT_TRUE(Consistent(mesh));

  // An end point with two edges only (a point inserted into the shared edge): refused.
  TNavoPolyMesh small;
  small.AddFace(std::vector<T3DCoordinate>{a, b, c});
  small.AddFace(std::vector<T3DCoordinate>{c, b, d});
  TNavoPolyMeshEdge* e = TNavoPolyMesh::EdgeExists(small.NearestPoint(b), small.NearestPoint(c));
  TNavoPolyMeshPoint* x = e->InsertPoint({0.5f, 0.5f, 0});
  // The two edges of x are the halves of the split edge. The pointer e still names one of these
  // halves, so x is an end point of the edge that Collapse is asked to remove.
  ASSERT_EQ(x->NumberOfEdges(), 2);
  const int32_t faces = small.NumberOfFaces();
  EXPECT_FALSE(e->Collapse());
  EXPECT_EQ(small.NumberOfFaces(), faces);
  EXPECT_TRUE(Consistent(small));
  // An edge with one face: true, no change.
  TNavoPolyMeshEdge* border = nullptr;
  for (TNavoPolyMeshEdge* edge : small.EdgeList())
    if (edge->NumberOfFaces() == 1) border = edge;
  // True here does not mean that faces were merged: with a single face there is nothing to join,
  // and the count stays as it was.
  EXPECT_TRUE(border->Collapse());
  EXPECT_EQ(small.NumberOfFaces(), faces);
}

TEST(MeshEditing, MergeTrianglesTurnsAPlanarGridIntoQuads) {
  TNavoPolyMesh grid;
  AddFaces(grid, test::TriangleGridFaces(4));
  ASSERT_EQ(grid.NumberOfFaces(), 32);
  EXPECT_TRUE(grid.MergeTriangles(nullptr));
  // Every one of the 32 triangles finds a partner, leaving 16 four-sided faces.
  EXPECT_EQ(grid.NumberOfFaces(), 16);
  for (const TNavoPolyMeshFace* f : grid.FaceList()) EXPECT_EQ(f->NumberOfpoints(), 4);
  EXPECT_TRUE(Consistent(grid));
  EXPECT_NEAR(grid.MeshProperties().Area, 16, 1e-5);
  // The result tells whether anything was merged; with no triangles left the second run returns
  // false.
  EXPECT_FALSE(grid.MergeTriangles(nullptr));

  // Progress reported in steps.
  struct TRecorder : TNavoProgressReport {
    std::vector<std::string> Messages;
    // MaxValue starts at -1 so that a missing SetMax call shows. Highest keeps the peak, which Pos
    // alone would lose when the position goes back to 0.
    int32_t MaxValue = -1, Pos = 0, Highest = 0;
    void SetProgressMessage(const std::string& Text) override { Messages.push_back(Text); }
    void SetMax(int32_t Value) override { MaxValue = Value; }
    int32_t Position() const override { return Pos; }
    void SetPosition(int32_t Value) override {
      Pos = Value;
      Highest = std::max(Highest, Value);
    }
  } progress;
  TNavoPolyMesh big;
  AddFaces(big, test::TriangleGridFaces(25));  // 25·25·3 + 50 = 1925 edges
  ASSERT_EQ(big.NumberOfEdges(), 1925);
  EXPECT_TRUE(big.MergeTriangles(&progress));
  // One progress step for every five edges: 1925 / 5 = 385.
  EXPECT_EQ(progress.MaxValue, 1925 / 5);
  EXPECT_EQ(progress.Highest, 1925 / 5);
  // After the run the position is back at 0 and the last message is empty, so the display is left
  // cleared.
  EXPECT_EQ(progress.Pos, 0);
  EXPECT_EQ(progress.Messages, (std::vector<std::string>{"Optimizing geometry", ""}));

  // Triangles out of plane are kept.
  TNavoPolyMesh octa;
  AddFaces(octa, test::OctahedronFaces(1));
  // Neighbouring faces of an octahedron meet at an angle, so no pair lies in one plane.
  EXPECT_FALSE(octa.MergeTriangles(nullptr));
  EXPECT_EQ(octa.NumberOfFaces(), 8);
}

TEST(MeshEditing, SortAndIsolateEdges) {
  TNavoPolyMesh mesh;
  TNavoPolyMeshPoint* A = mesh.AddPoint({0, 0, 0});
  TNavoPolyMeshPoint* B = mesh.AddPoint({1, 0, 0});
  TNavoPolyMeshPoint* C = mesh.AddPoint({2, 0, 0});
  TNavoPolyMeshPoint* D = mesh.AddPoint({3, 0, 0});
  // The first and last edges run against the chain on purpose; SortEdges has to swap their ends to
  // get A–B, B–C, C–D.
  TNavoMeshEdgeList chain{mesh.AddEdge(B, A), mesh.AddEdge(B, C), mesh.AddEdge(D, C)};
  TNavoMeshPointList points;
  mesh.SortEdges(chain, points);
  EXPECT_EQ(chain[0]->StartPoint(), A);
  EXPECT_EQ(chain[0]->EndPoint(), B);
  EXPECT_EQ(chain[1]->EndPoint(), C);
  EXPECT_EQ(chain[2]->StartPoint(), C);
  EXPECT_EQ(chain[2]->EndPoint(), D);
  // Three joined edges give four points, each shared point listed once.
  EXPECT_EQ(points, (TNavoMeshPointList{A, B, C, D}));
  TNavoMeshEdgeList none;
  // The points list still holds the four from before; an empty input must clear it, not leave it.
  mesh.SortEdges(none, points);
  EXPECT_TRUE(points.empty());

  // A square and a separate edge: one closed list of five points; the single edge goes.
  TNavoPolyMesh loose;
  TNavoPolyMeshPoint* p[6];
  // Placing the points at (i, i²) keeps them distinct, so AddPoint merges none of them.
  for (int32_t i = 0; i < 6; ++i) p[i] = loose.AddPoint({static_cast<float>(i), static_cast<float>(i * i), 0});
  TNavoMeshEdgeList source{loose.AddEdge(p[0], p[1]), loose.AddEdge(p[4], p[5]), loose.AddEdge(p[2], p[3]),
                           loose.AddEdge(p[1], p[2]), loose.AddEdge(p[3], p[0])};
  std::vector<TNavoMeshPointList> chains;
  loose.IsolateEdges(source, chains);
  EXPECT_TRUE(source.empty());
  ASSERT_EQ(chains.size(), 1u);
  // Four corners plus the first one again at the end, which is how a closed chain is marked.
  ASSERT_EQ(chains[0].size(), 5u);
  EXPECT_EQ(chains[0].front(), chains[0].back());
}

TEST(MeshEditing, InitializeUnlinksBareEdges) {
  TNavoPolyMesh mesh;
  TNavoPolyMeshPoint* a = mesh.AddPoint({0, 0, 0});
  TNavoPolyMeshPoint* b = mesh.AddPoint({1, 0, 0});
  TNavoPolyMeshEdge* bare = mesh.AddEdge(a, b);
  mesh.AddFace(std::vector<T3DCoordinate>{{0, 5, 0}, {1, 5, 0}, {0, 6, 0}});
  mesh.Initialize(1);
  // The bare edge stays in the mesh's list beside the three triangle edges, but its end points no
  // longer list it. The triangle's edges, with one face each, become creases.
  EXPECT_EQ(mesh.NumberOfEdges(), 4);
  EXPECT_EQ(a->NumberOfEdges(), 0);
  EXPECT_FALSE(bare->Crease());
  EXPECT_TRUE(mesh.Edge(1)->Crease());
}

TEST(MeshEditing, AddTriangulatedFace) {
  TNavoPolyMesh mesh;
  TNavoMeshPointList ring;
  for (int32_t i = 0; i < 5; ++i) {
    const double a = 2 * M_PI * i / 5;
    ring.push_back(mesh.AddPoint({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0}));
  }
  TNavoMeshPointList closedChain = ring;
  closedChain.push_back(ring.front());  // as chaining hands it over
  // With true, the edges along the ring become creases, while the diagonals made by the
  // triangulation do not.
  mesh.AddTriangulatedFace(closedChain, true);
  // A ring of five gives 5 − 2 = 3 triangles, and 5 ring edges plus 2 diagonals make 7 edges.
  EXPECT_EQ(mesh.NumberOfFaces(), 3);
  EXPECT_EQ(mesh.NumberOfEdges(), 7);
  int32_t creases = 0;
  for (const TNavoPolyMeshEdge* e : mesh.EdgeList()) creases += e->Crease() ? 1 : 0;
  EXPECT_EQ(creases, 5);
  for (const TNavoPolyMeshFace* f : mesh.FaceList()) {
    EXPECT_EQ(f->NumberOfpoints(), 3);
    EXPECT_GT(f->AverageNormal().Z, 0.99f);  // the ring's winding
  }
  EXPECT_TRUE(Consistent(mesh));
  // The same ring again adds nothing: its triangles exist.
  mesh.AddTriangulatedFace(ring, false);
  EXPECT_EQ(mesh.NumberOfFaces(), 3);
}

TEST(MeshEditing, CollapsePointKeepsClosedMeshesClosed) {
  // The apex of an octahedron: its four faces become one quadrilateral cap.
  TNavoPolyMesh octa;
  AddFaces(octa, test::OctahedronFaces(1));
  TNavoPolyMeshPoint* apex = octa.NearestPoint({0, 0, 1});
  apex->Collapse();
  EXPECT_EQ(octa.NumberOfPoints(), 5);
  // The eight faces lose the four around the apex and gain one cap: 8 − 4 + 1 = 5.
  EXPECT_EQ(octa.NumberOfFaces(), 5);
  for (const TNavoPolyMeshFace* f : octa.FaceList())
    for (size_t i = 0; i < f->Points().size(); ++i)
      for (size_t j = i + 1; j < f->Points().size(); ++j) EXPECT_NE(f->Points()[i], f->Points()[j]);
  EXPECT_TRUE(Consistent(octa));
  EXPECT_TRUE(octa.Closed());
  // An octahedron of radius 1 has volume 4/3; cutting off the upper half leaves 2/3.
  EXPECT_NEAR(octa.MaxVolume(), 2.0 / 3.0, 1e-6);

  // A point in the middle of a flat side (two faces): the side is refilled.
  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  TNavoPolyMeshFace* top = nullptr;
  for (TNavoPolyMeshFace* f : cube.FaceList())
    if (f->Centre().Z == 1.0f) top = f;
  TNavoPolyMeshEdge* topEdge = TNavoPolyMesh::EdgeExists(top->Point(0), top->Point(1));
  // The coordinate is the centre of the top face, (0.5, 0.5, 1), not a place on the straight edge.
  // The mesh is still closed, because that depends on the links and not on positions.
  TNavoPolyMeshPoint* middle = topEdge->InsertPoint(MidPoint(top->Point(0)->Coordinate(), top->Point(2)->Coordinate()));
  ASSERT_TRUE(cube.Closed());
  (void)middle;
  // The inserted point lies on an edge between two faces and has two edges.
  TNavoPolyMeshPoint* onEdge = nullptr;
  for (TNavoPolyMeshPoint* p : cube.PointList())
    if (p->NumberOfEdges() == 2) onEdge = p;
  ASSERT_NE(onEdge, nullptr);
  onEdge->Collapse();
  EXPECT_EQ(cube.NumberOfPoints(), 8);
  EXPECT_TRUE(Consistent(cube));
  EXPECT_TRUE(cube.Closed());
  // Removing the point straightens the edge again, so the volume is back at 1.
  EXPECT_NEAR(cube.MaxVolume(), 1, 1e-6);
}

TEST(MeshEditing, CheckNormalDirections) {
  TNavoPolyMesh cube;
  AddFaces(cube, test::UnitCubeFaces());
  cube.Rebuild();
  // Faces 1 and 3 are opposite sides that share no edge, so each disagrees with all four of its
  // neighbours, on 8 of the 12 edges.
  cube.Face(1)->Invert();
  cube.Face(3)->Invert();
  cube.CheckNormalDirections();
  // This checks that neighbours agree, not that the normals point outward: a cube turned wholly
  // inside out would pass as well.
  EXPECT_TRUE(ClosedAndOriented(cube));
}

TEST(MeshEditing, MirrorAndAddMesh) {
  TNavoPolyMesh box;
  box.SetBox({0, 1, 0}, {1, 3, 1});
  box.Rebuild();
  box.Mirror();
  // Mirror leaves the mesh built, with extents and centre already moved from Y 1..3 to −3..−1.
  EXPECT_TRUE(box.Build());
  EXPECT_EQ(box.Min().Y, -3.0f);
  EXPECT_EQ(box.Max().Y, -1.0f);
  EXPECT_NEAR(box.COG().Y, -2, 1e-6);
  box.Rebuild();
  EXPECT_TRUE(ClosedAndOriented(box));
  EXPECT_NEAR(box.MaxVolume(), 2, 1e-6);
  for (const TNavoPolyMeshFace* f : box.FaceList()) {
    const T3DCoordinate n = f->AverageNormal(), c = f->Centre();
    // The box centre is now (0.5, −2, 0.5). A positive product of the normal with the direction
    // from there to the face centre means that the face looks outward; a reflection that kept the
    // ring order would fail here.
    EXPECT_GT(n.X * (c.X - 0.5f) + n.Y * (c.Y + 2) + n.Z * (c.Z - 0.5f), 0);
  }

  std::unique_ptr<TNavoEntity> copy = box.Copy();
  auto* twin = dynamic_cast<TNavoPolyMesh*>(copy.get());
  ASSERT_NE(twin, nullptr);
  box.AddMesh(*twin);
  // The copy lies exactly on the box, yet its points are not merged: all counts double, and so
  // does the volume.
  EXPECT_EQ(box.NumberOfPoints(), 16);
  EXPECT_EQ(box.NumberOfEdges(), 24);
  EXPECT_EQ(box.NumberOfFaces(), 12);
  EXPECT_TRUE(Consistent(box));
  EXPECT_NEAR(box.MaxVolume(), 4, 1e-6);

  // A copy of an unbuilt mesh is unbuilt with the source's cached values.
  TNavoPolyMesh source;
  source.SetBox({0, 0, 0}, {2, 2, 2});
  source.Rebuild();
  // Writing the same coordinate back is enough to mark the mesh as unbuilt; the value is not
  // compared.
  source.Point(0)->SetCoordinate(source.Point(0)->Coordinate());
  ASSERT_FALSE(source.Build());
  TNavoPolyMesh copied;
  copied.Assign(source);
  EXPECT_FALSE(copied.Build());
  EXPECT_EQ(copied.LastCreaseEdgeIndex(), -1);
  EXPECT_EQ(copied.NumberOfFaces(), 6);
  EXPECT_TRUE(Consistent(copied));
  EXPECT_NEAR(copied.MaxVolume(), 8, 1e-6);
  TNavoPolyMesh other;
  TNavoEntity notAMesh;
  // Assign accepts only another mesh; a different entity makes it throw.
  EXPECT_THROW(other.Assign(notAMesh), std::bad_cast);
}

}  // namespace
}  // namespace navo

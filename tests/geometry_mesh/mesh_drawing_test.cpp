// Drawing and picking through the test viewport, which records the calls.
#include <gtest/gtest.h>

#include "geometry/mesh/poly_mesh.h"
#include "geometry/mesh/polygon.h"
#include "mesh_fixtures.h"
#include "platform/colors.h"
#include "platform/recording_canvas.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// Draws meshes, single edges, points and a polygon into a TNavoTestViewport and checks what it
// recorded. Wireframe drawing is read back from the canvas as LineTo and Ellipse records, shaded
// drawing from ZBufferCalls, so a test looks in the place that its viewport's Mode selects. The
// picking test uses the same viewport for its projection: it projects a mesh point to a pixel and
// measures distances from there. Expected counts follow from the shapes, such as twelve edges for
// a box and two triangles for each of its sides.
constexpr TColor kFuchsia = RGBColor(255, 0, 255);

std::vector<TCanvasRecord> Lines(TNavoTestViewport& Viewport) { return Viewport.Canvas().RecordsOf(TCanvasCall::LineTo); }

TEST(MeshDrawing, WireframeShowsCreasesAndShellEdgesOnly) {
  TNavoPolyMesh cube;
  test::AddFaces(cube, test::UnitCubeFaces());
  cube.SetColor(RGBColor(10, 20, 30));
  cube.Rebuild();
  TNavoTestViewport viewport;
  cube.Draw(viewport);
  EXPECT_TRUE(Lines(viewport).empty());  // no creases, no shell faces

  // The first drawing left no lines in this viewport, so the four counted below are the sides of
  // this one face.
  cube.Face(0)->SetShellElement(true);
  cube.Draw(viewport);
  ASSERT_EQ(Lines(viewport).size(), 4u);
  for (const TCanvasRecord& r : Lines(viewport)) EXPECT_EQ(r.Pen.Color, RGBColor(10, 20, 30));

  TNavoPolyMesh box;
  box.SetBox({0, 0, 0}, {1, 1, 1});
  box.SetCreaseEdgeColor(RGBColor(0, 0, 200));
  TNavoTestViewport boxView;
  box.Draw(boxView);
  // All twelve edges of a SetBox box are creases, and they take the crease colour rather than the
  // mesh colour.
  ASSERT_EQ(Lines(boxView).size(), 12u);
  for (const TCanvasRecord& r : Lines(boxView)) EXPECT_EQ(r.Pen.Color, RGBColor(0, 0, 200));
  // Only the boundary: the crease edges of the last rebuild.
  TNavoTestViewport boundaryView;
  box.SetShowBoundaryOnly(true);
  box.Draw(boundaryView);
  EXPECT_EQ(Lines(boundaryView).size(), 12u);
}

TEST(MeshDrawing, OpenEdgesAndPoints) {
  TNavoPolyMesh open;
  open.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  open.Edge(0)->SetCrease(true);  // crease edges are drawn, the others only as open edges
  open.Edge(1)->SetCrease(false);
  open.Edge(2)->SetCrease(false);
  open.SetDrawOpenPoints(true);
  TNavoTestViewport viewport;
  open.Draw(viewport);
  // Crease edges only in the wireframe loop; each draws its end points first.
  EXPECT_EQ(Lines(viewport).size(), 1u);
  // The one crease edge draws both its end points, hence two ellipses; the other two edges add
  // none.
  EXPECT_EQ(viewport.Canvas().RecordsOf(TCanvasCall::Ellipse).size(), 2u);
  TNavoTestViewport direct;
  // Drawn directly, a non-crease edge with a single face still gives a line, in the colour for
  // open edges.
  open.Edge(1)->Draw(direct);
  ASSERT_EQ(Lines(direct).size(), 1u);
  EXPECT_EQ(Lines(direct)[0].Pen.Color, kFuchsia);

  // Point colours by edge count.
  TNavoPolyMesh grid;
  test::AddFaces(grid, test::TriangleGridFaces(2));
  TNavoTestViewport points;
  for (TNavoPolyMeshPoint* p : grid.PointList()) p->Draw(points);
  const auto ellipses = points.Canvas().RecordsOf(TCanvasCall::Ellipse);
  ASSERT_EQ(ellipses.size(), 9u);
  for (size_t i = 0; i < ellipses.size(); ++i) {
    // Each point draws one ellipse in list order, so ellipse i belongs to point i. In this 2 × 2
    // grid the four side midpoints have 4 edges and are lime; the centre has 6 and the corners 2
    // or 3, so those five are red.
    const int32_t edges = grid.Point(static_cast<int32_t>(i))->NumberOfEdges();
    EXPECT_EQ(ellipses[i].Pen.Color, edges == 4 ? clLime : clRed) << edges;
    EXPECT_EQ(ellipses[i].Pen.Width, 2);
  }
  // A mesh without edges shows its points in grey.
  TNavoPolyMesh cloud;
  cloud.AddPoint({0, 0, 0});
  cloud.AddPoint({1, 1, 1});
  TNavoTestViewport cloudView;
  cloud.Draw(cloudView);
  const auto dots = cloudView.Canvas().RecordsOf(TCanvasCall::Ellipse);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].Pen.Color, clGray);
}

TEST(MeshDrawing, ShadedFansAndCreaseLines) {
  TNavoPolyMesh box;
  box.SetBox({0, 0, 0}, {1, 2, 3});
  box.SetColor(RGBColor(100, 40, 8));
  box.SetAlpha(128);
  box.SetZBufferOffset(3);
  // Drawn lifted by 10 through the display transformation.
  box.OnRequestTransformation = [](T3DCoordinate P, T3DCoordinate& Out) {
    Out = P;
    Out.Z += 10;
  };
  TNavoTestViewport viewport;
  viewport.Mode = vmShade;
  box.Draw(viewport);
  int32_t lines = 0, triangles = 0;
  for (const TZBufferRecord& r : viewport.ZBufferCalls) {
    if (r.Call == TZBufferCall::DrawLine) {
      ++lines;
      // Crease lines take a quarter of the mesh colour: 100, 40, 8 becomes 25, 10, 2.
      EXPECT_EQ(r.Colors, (std::vector<int32_t>{25, 10, 2}));
      // Lines get an offset one above the mesh's 3, while the triangles below keep 3 itself.
      EXPECT_EQ(r.Offset, 4);
      EXPECT_EQ(r.Width, 1);
    } else if (r.Call == TZBufferCall::ShadeTriangle) {
      ++triangles;
      EXPECT_EQ(r.Alpha, 128);
      EXPECT_EQ(r.Offset, 3);
      EXPECT_FALSE(r.SkipLighting);
      // The box starts at Z = 0, so a Z of at least 10 shows that the corners went through
      // OnRequestTransformation.
      for (const T3DCoordinate& p : r.Points) EXPECT_GE(p.Z, 10.0f);
    }
  }
  EXPECT_EQ(lines, 12);
  // Six four-sided faces, each a fan of two triangles.
  EXPECT_EQ(triangles, 12);
}

TEST(MeshPicking, EveryMeshCanBePicked) {
  TNavoPolyMesh cube;
  test::AddFaces(cube, test::UnitCubeFaces());
  cube.Rebuild();
  // Without crease edges, the picks below can succeed only if ordinary edges are measured too.
  ASSERT_EQ(cube.LastCreaseEdgeIndex(), -1);
  TNavoTestViewport viewport;
  viewport.Scale = 100;
  viewport.Origin = {50, 150};
  const TPoint corner = viewport.Project(cube.Point(0)->Coordinate());
  EXPECT_EQ(cube.DistanceToCursor(corner.X, corner.Y, viewport), 0);
  // An upper bound, because another edge may pass closer to the shifted cursor than the corner
  // does.
  EXPECT_LE(cube.DistanceToCursor(corner.X + 3, corner.Y, viewport), 3);
  EXPECT_GT(cube.DistanceToCursor(5000, 5000, viewport), 1000);
  cube.SetShowBoundaryOnly(true);
  // Boundary-only picking looks at crease edges alone, and this cube has none, so even a cursor
  // right on a corner misses.
  EXPECT_EQ(cube.DistanceToCursor(corner.X, corner.Y, viewport), kNotNearCursor);

  TNavoPolyMesh box;
  box.SetBox({0, 0, 0}, {1, 1, 1});
  box.Rebuild();
  box.SetShowBoundaryOnly(true);
  const TPoint p = viewport.Project(box.Point(6)->Coordinate());
  EXPECT_EQ(box.DistanceToCursor(p.X, p.Y, viewport), 0);
  // A point measures the straight distance: 3 across and 4 down give 5.
  EXPECT_EQ(box.Point(6)->DistanceToCursor(p.X + 3, p.Y + 4, viewport), 5);
}

TEST(PolygonDrawing, ShadedPolygonTriangulatesOnce) {
  TNavoPolygon polygon;
  for (const T3DCoordinate& p : std::vector<T3DCoordinate>{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}})
    polygon.Add(p);
  polygon.SetColor(RGBColor(1, 2, 3));
  TNavoTestViewport viewport;
  viewport.Mode = vmShade;
  polygon.Draw(viewport);
  int32_t triangles = 0;
  for (const TZBufferRecord& r : viewport.ZBufferCalls)
    if (r.Call == TZBufferCall::ShadeTriangle) {
      ++triangles;
      EXPECT_EQ(r.Colors, (std::vector<int32_t>{1, 2, 3}));
      EXPECT_EQ(r.Alpha, 255);
    }
  // Six corners give 6 − 2 = 4 triangles. The corner at (1, 1) is reflex, so the outline is not
  // convex.
  EXPECT_EQ(triangles, 4);
  EXPECT_EQ(polygon.NumberOftriangles(), 4);
  TNavoTestViewport wire;
  polygon.Draw(wire);
  EXPECT_TRUE(wire.ZBufferCalls.empty());
  EXPECT_FALSE(wire.Canvas().Records.empty());
}

}  // namespace
}  // namespace navo

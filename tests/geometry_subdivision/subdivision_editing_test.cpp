// Editing the control net (inserting a point, collapsing, deleting), layers, the
// quad-triangle mode on mixed nets, and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/mesh_consistency.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using testnets::TNet;

// Every edge's faces hold the edge, every face's sides are edges holding it, and no
// point is left without edges.
void ExpectConsistentNet(const TNavoSubdivisionSurface& S) {
  // ControlEdges holds owning pointers, so e.get() is what the end points' edge lists are searched
  // for; RefIndexOf gives a negative index when the edge is not listed.
  for (const auto& e : S.ControlEdges()) {
    EXPECT_GE(RefIndexOf(e->StartPoint()->Edges(), e.get()), 0);
    EXPECT_GE(RefIndexOf(e->EndPoint()->Edges(), e.get()), 0);
    for (const TNavoSubdivisionFace* f : e->Faces()) {
      const int32_t i = f->IndexOfPoint(e->StartPoint());
      const int32_t j = f->IndexOfPoint(e->EndPoint());
      // An assertion, because a negative index would make the neighbour test below meaningless. It
      // leaves this helper at once, while the test that called it runs on.
      ASSERT_TRUE(i >= 0 && j >= 0);
      const int32_t n = f->NumberOfpoints();
      // The two ends must be neighbours in the face's cyclic order, in either direction. In a
      // quadrilateral with i = 3 and j = 0, (3 + 1) % 4 is 0, so the closing side counts as a side
      // too.
      EXPECT_TRUE((i + 1) % n == j || (j + 1) % n == i);
      EXPECT_TRUE(S.HasControlFace(static_cast<const TNavoSubdivisionControlFace*>(f)));
    }
  }
  // Here the check runs the other way, from faces to points and edges, which catches a face that
  // still refers to a point the surface has already dropped.
  for (const auto& f : S.ControlFaces()) {
    for (int32_t k = 0; k < f->NumberOfpoints(); ++k) {
      EXPECT_GE(S.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(f->GetPoint(k))), 0);
    }
    testnets::ExpectFaceConsistent(f.get());
  }
  for (const auto& p : S.ControlPoints()) {
    EXPECT_GT(p->NumberOfEdges(), 0) << "dangling point";
    for (const TNavoSubdivisionEdge* e : p->Edges()) {
      EXPECT_TRUE(S.HasControlEdge(static_cast<const TNavoSubdivisionControlEdge*>(e)));
    }
  }
}

// Points minus edges plus faces: 2 for a closed net such as the cube (8 − 12 + 6) and 1 for a flat
// sheet (a 3 by 1 grid has 8 − 10 + 3). An edit that keeps the topology leaves this number as it
// was.
int32_t Euler(const TNavoSubdivisionSurface& S) {
  return S.NumberOfControlPoints() - S.NumberOfControlEdges() + S.NumberOfControlFaces();
}

TEST(SubdivisionEditing, InsertingAPointKeepsTheNetAndItsEulerCharacteristic) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  // EdgeExists returns the general edge type, so the result is cast to the control edge that has
  // the editing methods. Points 0 and 1 must be joined, as the result is used without a null
  // check.
  TNavoSubdivisionControlEdge* edge = static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(0), s.GetControlPoint(1)));
  // Set before the split, so that both halves should carry the crease on. Two crease edges then
  // meet in the new point, which is why its type is expected to be svCrease.
  edge->SetCrease(true);
  TNavoSubdivisionControlPoint* p = edge->InsertControlPoint(T3DCoordinate{0.5f, 0, 0});
  EXPECT_EQ(p->NumberOfFaces(), 2);
  EXPECT_EQ(p->NumberOfEdges(), 2);
  EXPECT_EQ(p->VertexType(), svCrease);
  // One point and one edge more: 9 − 13 + 6 is still 2.
  EXPECT_EQ(Euler(s), 2);
  ExpectConsistentNet(s);
  s.SetDesiredSubdivisionLevel(2);
  s.Rebuild();
  // The two faces beside the split edge are now pentagons and four quadrilaterals remain. The
  // first step cuts a face of n corners into n quadrilaterals and the second cuts each of those
  // into four: 4·4·4 + 2·5·4 = 64 + 40 = 104.
  EXPECT_EQ(s.NumberOfFaces(), 4 * 4 * 4 + 2 * 5 * 4);
}

TEST(SubdivisionEditing, InsertingIntoTheClosingEdgePutsThePointFirst) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionControlFace* f = s.AddControlFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4);
  // The edge from the last corner back to the first, where a new corner could stand at either end
  // of the face's list without changing the outline.
  auto* closing = static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(f->GetPoint(3), f->GetPoint(0)));
  TNavoSubdivisionControlPoint* p = closing->InsertControlPoint(T3DCoordinate{0, 0.5f, 0});
  // The order becomes p, 0, 1, 2, 3, which is the same cycle as 0, 1, 2, 3, p. Code that relies on
  // a face's first corner staying the same across an insertion would break here.
  EXPECT_EQ(f->GetPoint(0), p);
  ExpectConsistentNet(s);
}

TEST(SubdivisionEditing, CollapsingAnEdgeMergesTwoFacesAndKeepsTopology) {
  TNavoSubdivisionSurface s;
  // Four points in a row, numbered 0 to 3 and 4 to 7, so the edge 1-5 separates the first two
  // quadrilaterals.
  testnets::Build(s, testnets::FlatGrid(3, 1));
  // The edge between the first two quads: a hexagon through all six corners.
  auto* edge = static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(1), s.GetControlPoint(5)));
  ASSERT_NE(edge, nullptr);
  s.GetControlPoint(1)->SetVertexType(svRegular);
  // Each end point needs more than two edges: on a single strip it has three.
  edge->Collapse();
  EXPECT_EQ(s.NumberOfControlFaces(), 2);
  // The merged face is looked up at the end of the list, behind the untouched quadrilateral. Its
  // corners are 0, 1, 2, 6, 5 and 4: the end points of the collapsed edge stay in the net.
  EXPECT_EQ(s.GetControlFace(s.NumberOfControlFaces() - 1)->NumberOfpoints(), 6);
  // Only an edge and a face have gone: 8 − 9 + 2 = 1.
  EXPECT_EQ(Euler(s), 1);
  ExpectConsistentNet(s);

  TNavoSubdivisionSurface cube;
  testnets::Build(cube, testnets::Cube());
  auto* cubeEdge = static_cast<TNavoSubdivisionControlEdge*>(cube.EdgeExists(cube.GetControlPoint(0), cube.GetControlPoint(1)));
  cubeEdge->Collapse();
  // On the closed cube the same operation gives 8 − 11 + 5 = 2.
  EXPECT_EQ(Euler(cube), 2);
  ExpectConsistentNet(cube);
  // Rebuilding shows that the net can still be subdivided with the merged face in it.
  cube.Rebuild();
  EXPECT_GT(cube.NumberOfFaces(), 0);
}

TEST(SubdivisionEditing, CollapsingAnInteriorPointMakesOneFaceOfItsRing) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 2));
  // Point 4 is the middle of the 3 by 3 points. It goes with its four edges, and the four
  // quadrilaterals around it become one face through the 8 outer points: 8 − 8 + 1 = 1, where the
  // grid had 9 − 12 + 4.
  s.GetControlPoint(4)->Collapse();
  EXPECT_EQ(s.NumberOfControlFaces(), 1);
  EXPECT_EQ(s.GetControlFace(0)->NumberOfpoints(), 8);
  EXPECT_EQ(Euler(s), 1);
  ExpectConsistentNet(s);
}

TEST(SubdivisionEditing, DeletingFacesEdgesAndPointsLeavesNoDanglingElements) {
  {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    s.GetControlFace(0)->Delete();
    EXPECT_EQ(s.NumberOfControlFaces(), 5);
    // The cube is open now, 8 − 12 + 5 = 1. The sides of the deleted face still belong to its
    // neighbours, so no edge or point goes with it.
    EXPECT_EQ(Euler(s), 1);
    ExpectConsistentNet(s);
  }
  {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    // Three faces meet in a cube corner and go with it, as do its three edges. The other seven
    // points each keep at least two edges and so stay.
    s.GetControlPoint(0)->Delete();
    EXPECT_EQ(s.NumberOfControlFaces(), 3);
    EXPECT_EQ(s.NumberOfControlPoints(), 7);
    ExpectConsistentNet(s);
  }
  {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    // The two faces that hold the edge cannot exist without it, so four of the six remain.
    s.GetControlEdge(0)->Delete();
    EXPECT_EQ(s.NumberOfControlFaces(), 4);
    ExpectConsistentNet(s);
  }
  {
    // Selection_Delete leaves a locked point, still selected.
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    TNavoSubdivisionControlPoint* locked = s.GetControlPoint(3);
    locked->SetLocked(true);
    locked->SetSelected(true);
    // An unlocked point is selected as well, so that the deletion has something to remove; the
    // point count below shows that the call did not simply stop at the locked one.
    s.GetControlPoint(0)->SetSelected(true);
    s.Selection_Delete();
    EXPECT_GE(s.IndexOfControlPoint(locked), 0);
    EXPECT_TRUE(locked->Selected());
    EXPECT_LT(s.NumberOfControlPoints(), 8);
    ExpectConsistentNet(s);
  }
}

TEST(SubdivisionEditing, CreaseFlagsFollowTheFacesOfAnEdge) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 1));
  // The two quadrilaterals lie side by side on points 0 to 2 and 3 to 5, and 1-4 is the edge
  // between them.
  auto* shared = s.EdgeExists(s.GetControlPoint(1), s.GetControlPoint(4));
  EXPECT_FALSE(shared->Crease());
  TNavoSubdivisionFace* f = shared->GetFace(0);
  // With one face left the edge is a boundary, and a boundary is a crease whatever the caller
  // asks: SetCrease(false) below has no effect.
  shared->DeleteFace(f);
  EXPECT_TRUE(shared->Crease());
  shared->SetCrease(false);
  EXPECT_TRUE(shared->Crease());
  // The remaining face is at index 0 now, so GetFace(0) is asked again instead of reusing f. An
  // edge without faces is no boundary, and its crease flag falls back to false.
  shared->DeleteFace(shared->GetFace(0));
  EXPECT_FALSE(shared->Crease());
  // Two crease edges make a crease point, a third a corner.
  TNavoSubdivisionSurface c;
  testnets::Build(c, testnets::Cube());
  auto* p = c.GetControlPoint(0);
  // Points 1, 2 and 4 are the neighbours of corner 0. A single crease edge ending in a point makes
  // it a dart, the first step of the count that follows.
  c.EdgeExists(p, c.GetControlPoint(1))->SetCrease(true);
  EXPECT_EQ(p->VertexType(), svDart);
  c.EdgeExists(p, c.GetControlPoint(2))->SetCrease(true);
  EXPECT_EQ(p->VertexType(), svCrease);
  c.EdgeExists(p, c.GetControlPoint(4))->SetCrease(true);
  EXPECT_EQ(p->VertexType(), svCorner);
  // The type follows the crease edges downwards as well: back from three to two, the corner
  // becomes a crease point again.
  c.EdgeExists(p, c.GetControlPoint(4))->SetCrease(false);
  EXPECT_EQ(p->VertexType(), svCrease);
}

TEST(SubdivisionLayer, AreaWeightCentreFlagsAndEvents) {
  // The counters outlive the surface, whose destruction fires the events once more.
  int32_t changes = 0;
  int32_t activeChanges = 0;
  TNavoSubdivisionSurface s;
  s.OnChangeLayerData = [&](void*) { ++changes; };
  s.OnChangeActiveLayer = [&](TNavoSubdivisionSurface*, TNavoSubdivisionLayer*) { ++activeChanges; };
  TNet box = testnets::Cube(1, 2, 3);
  for (const auto& f : box.Faces) {
    // Each side of each face is listed as a crease, k + 1 wrapping to 0 for the closing side; a
    // shared edge appears twice, once from either face. With its edges and corners sharp the box
    // keeps its shape under subdivision, which the exact area and centre below depend on.
    for (size_t k = 0; k < f.size(); ++k) box.Creases.emplace_back(f[k], f[(k + 1) % f.size()]);
  }
  testnets::Build(s, box);
  TNavoSubdivisionLayer* layer = s.GetLayer(0);
  EXPECT_EQ(layer->Name(), "Layer 0");
  layer->SetSymmetric(false);
  // The layer starts symmetric, so the first call is a change and fires the event. The second call
  // sets the same value and must stay silent; SetName below keeps to the same rule.
  EXPECT_EQ(changes, 1);
  layer->SetSymmetric(false);
  EXPECT_EQ(changes, 1);
  layer->SetName("Hull");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(activeChanges, 1);
  layer->SetName("Hull");
  EXPECT_EQ(changes, 2);
  layer->Thickness = 10.0f;  // mm: 0.01 m
  layer->MaterialDensity = 7.85f;
  s.Rebuild();
  // The argument scales the thickness to metres: 10 · 0.001 = 0.01. The area is 2 · (1·2 + 1·3 +
  // 2·3) = 22, so the weight is 22 · 0.01 · 7.85 = 1.727, and the centre lies at half of each
  // side.
  TLayerProperties one = layer->SurfaceProperties(0.001f);
  EXPECT_NEAR(one.SurfaceArea, 22.0f, 1e-4f);
  EXPECT_NEAR(one.SurfaceCenterOfGravity.X, 0.5f, 1e-5f);
  EXPECT_NEAR(one.SurfaceCenterOfGravity.Y, 1.0f, 1e-5f);
  EXPECT_NEAR(one.SurfaceCenterOfGravity.Z, 1.5f, 1e-5f);
  EXPECT_NEAR(one.Weight, 22.0f * 0.01f * 7.85f, 1e-4f);
  layer->SetSymmetric(true);
  TLayerProperties both = layer->SurfaceProperties(0.001f);
  EXPECT_NEAR(both.SurfaceArea, 44.0f, 1e-4f);
  // The mirrored half doubles area and weight and cancels the Y of the centre. The comparison is
  // exact, so a value that merely rounds close to zero would fail.
  EXPECT_EQ(both.SurfaceCenterOfGravity.Y, 0.0f);
  EXPECT_NEAR(both.Weight, 44.0f * 0.01f * 7.85f, 1e-3f);
  // A layer without faces: all zero, and the zero box after a rebuild.
  TNavoSubdivisionLayer* empty = s.AddNewLayer();
  s.SetBuild(false);
  s.Rebuild();
  EXPECT_EQ(empty->SurfaceProperties(0.001f).SurfaceArea, 0.0f);
  EXPECT_EQ(empty->Max().X, 0.0f);
  EXPECT_TRUE(empty->IsolatedLayer());
  // Moving a face to the new layer: the old one is no longer isolated.
  s.GetControlFace(0)->SetLayer(empty);
  EXPECT_EQ(empty->Count(), 1);
  EXPECT_EQ(layer->Count(), 5);
  EXPECT_FALSE(layer->IsolatedLayer());
  // Hydrostatics on a non-symmetric layer that shares edges makes it symmetric.
  empty->SetUseInHydrostatics(false);
  empty->SetSymmetric(false);
  empty->SetUseInHydrostatics(true);
  EXPECT_TRUE(empty->Symmetric());
  // Layer 0 first, MoveUp on the first changes nothing.
  layer->MoveUp();
  EXPECT_EQ(s.GetLayer(0), layer);
  empty->MoveUp();
  EXPECT_EQ(s.GetLayer(0), empty);
  // Deleting the layer takes its one face along, which leaves five of the six, and the consistency
  // check then runs on the opened box.
  EXPECT_TRUE(empty->Delete());
  EXPECT_EQ(s.NumberOfLayers(), 1);
  EXPECT_EQ(s.NumberOfControlFaces(), 5);
  ExpectConsistentNet(s);
}

// A mixed net of triangles, quadrilaterals and a pentagon, mirror-symmetric in Y.
TNet MixedHull() {
  // Points 0, 1, 2 have their mirror images in 3, 4, 5, and points 6, 7, 8 lie on Y = 0. Mirroring
  // reverses a face's order, so {0, 1, 6} is paired with {4, 3, 6}. The net is closed, 9 − 16 + 9
  // = 2; a changed face needs its mirror changed too.
  TNet net;
  net.Points = {{0, -1, 0}, {1, -1.2f, 0.1f}, {2, -1, 0}, {0, 1, 0}, {1, 1.2f, 0.1f}, {2, 1, 0},
                {1, 0, -0.8f}, {3, 0, 0.2f}, {0, 0, 0.5f}};
  net.Faces = {{0, 1, 6}, {1, 2, 6}, {4, 3, 6}, {5, 4, 6}, {2, 7, 6}, {7, 5, 6}, {3, 8, 0, 6}, {1, 0, 8, 3, 4},
               {2, 1, 4, 5, 7}};
  return net;
}

// The limit rule takes the corner after a point in each face's order, so a mirrored
// neighbourhood of triangles beside quadrilaterals (whose order the mirror reverses)
// has another limit: mirror symmetry is checked on the refined points themselves, the
// moves and turns (which keep the order) with and without the limit.
TEST(SubdivisionQuadTriangle, MixedNetsStayMirrorSymmetricAndFollowMovesAndTurns) {
  const TNet net = MixedHull();
  // Runs 0 to 2 take levels 1 to 3 without the limit and runs 3 to 5 the same levels with it. Run
  // 4, for example, has level 1 + 4 % 3 = 2.
  for (int32_t run = 0; run < 6; ++run) {
    const int32_t level = 1 + run % 3;
    const bool limit = run >= 3;
    TNavoSubdivisionSurface s;
    testnets::Build(s, net);
    s.SetSubdivisionMode(fmQuadTriangle);
    s.SetDesiredSubdivisionLevel(level);
    s.ProjectToLimitSurface = limit;
    s.Rebuild();
    for (const auto& p : s.Points()) {
      if (limit) break;
      const T3DCoordinate c = p->Coordinate();
      double best = 1e9;
      for (const auto& q : s.Points()) {
        const T3DCoordinate d = q->Coordinate();
        // The Y values are added, because the partner of (x, y, z) is (x, −y, z) and the sum is
        // then zero. A point on the centre plane finds itself. The nearest point is searched by
        // brute force since the refined points come in no mirrored order.
        best = std::min(best, std::hypot(double(c.X - d.X), double(c.Y + d.Y), double(c.Z - d.Z)));
      }
      EXPECT_LT(best, 2e-6) << "level " << level;
    }
    // Moved by (5, −3, 2) and turned 30° about Z: the same points moved and turned.
    const double a = std::numbers::pi / 6;
    // Computed in double and rounded to float once per coordinate. The rounded control points are
    // then refined separately from the unrounded ones, hence the tolerance of 1e-5 below and not
    // equality.
    auto map = [&](T3DCoordinate p) {
      return T3DCoordinate{static_cast<float>(std::cos(a) * p.X - std::sin(a) * p.Y + 5),
                           static_cast<float>(std::sin(a) * p.X + std::cos(a) * p.Y - 3), p.Z + 2};
    };
    TNet moved = net;
    for (T3DCoordinate& p : moved.Points) p = map(p);
    TNavoSubdivisionSurface t;
    testnets::Build(t, moved);
    t.SetSubdivisionMode(fmQuadTriangle);
    t.SetDesiredSubdivisionLevel(level);
    t.ProjectToLimitSurface = limit;
    t.Rebuild();
    // Both nets have the same faces in the same order, so their refined points are compared index
    // by index. The sizes are asserted first, because the loop indexes both lists.
    ASSERT_EQ(t.Points().size(), s.Points().size());
    for (size_t i = 0; i < s.Points().size(); ++i) {
      const T3DCoordinate e = map(s.Points()[i]->Coordinate());
      const T3DCoordinate g = t.Points()[i]->Coordinate();
      EXPECT_NEAR(g.X, e.X, 1e-5);
      EXPECT_NEAR(g.Y, e.Y, 1e-5);
      EXPECT_NEAR(g.Z, e.Z, 1e-5);
    }
  }
}

TEST(SubdivisionBadInput, DegenerateNetsBuildAndDrawWithoutHarm) {
  ScopedHeadlessUi headless;
  auto buildAndDraw = [](TNavoSubdivisionSurface& s) {
    s.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    // A fresh viewport for each mode, with interior edges on, so that the drawing code meets the
    // degenerate faces in wire frame as well as in the shaded modes.
    for (TNavoViewportMode mode : {vmWireFrame, vmShade, vmShadeGauss, vmEnvironmentMap}) {
      TNavoTestViewport viewport;
      viewport.Mode = mode;
      s.ShowInteriorEdges = true;
      s.Draw(viewport);
    }
    for (const auto& p : s.Points()) {
      const T3DCoordinate c = p->Coordinate();
      // A zero length or area that is divided by would show up here as a NaN or an infinity.
      EXPECT_TRUE(std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z));
    }
  };
  {
    // Three faces on one edge: built, and the edge is drawn lime green.
    TNavoSubdivisionSurface s;
    s.AddControlFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4);
    s.AddControlFace({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}}, 4);
    // The third face is built on the existing points 0 and 1, which puts it on the edge that the
    // first two faces already share.
    std::vector<TNavoSubdivisionControlPoint*> third{s.GetControlPoint(0), s.GetControlPoint(1),
                                                     s.AddControlPoint(T3DCoordinate{1, 0, 1}),
                                                     s.AddControlPoint(T3DCoordinate{0, 0, 1})};
    ASSERT_NE(s.AddControlFace(third, true), nullptr);
    auto* edge = static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(0), s.GetControlPoint(1)));
    EXPECT_EQ(edge->NumberOfFaces(), 3);
    EXPECT_EQ(edge->Color(), 0x00FF00);
    buildAndDraw(s);
    // Each quadrilateral gives 4 · 4 = 16 faces at level 2, the one at the crowded edge included.
    EXPECT_EQ(s.NumberOfFaces(), 3 * 16);
  }
  {
    // Coincident points in different faces, a face with a repeated point, a face of
    // zero area, a face of 300 points.
    TNavoSubdivisionSurface s;
    std::vector<TNavoSubdivisionControlPoint*> pts;
    for (int32_t i = 0; i < 6; ++i) {
      pts.push_back(s.AddControlPoint());
      // A grid of three columns and two rows: i = 4 lands on (1, 1).
      pts.back()->SetCoordinateDirect(T3DCoordinate{static_cast<float>(i % 3), static_cast<float>(i / 3), 0});
    }
    TNavoSubdivisionControlPoint* twin = s.AddControlPoint();
    // The twin is created without a position and moved afterwards, so it stays a point of its own
    // at (1, 0) beside pts[1]. The first two faces therefore touch there without sharing a point.
    twin->SetCoordinateDirect(pts[1]->Coordinate());
    s.AddControlFace({pts[0], pts[1], pts[4], pts[3]}, true);
    s.AddControlFace({twin, pts[2], pts[5], pts[4]}, true);
    s.AddControlFace({pts[0], pts[3], pts[0], pts[5]}, true);
    std::vector<T3DCoordinate> line{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}};
    s.AddControlFace(line, 4);
    std::vector<T3DCoordinate> ring;
    for (int32_t i = 0; i < 300; ++i) {
      ring.push_back(T3DCoordinate{static_cast<float>(10 + std::cos(i * 2 * std::numbers::pi / 300)),
                                   static_cast<float>(std::sin(i * 2 * std::numbers::pi / 300)), 0});
    }
    ASSERT_NE(s.AddControlFace(ring, 300), nullptr);
    s.SetSubdivisionMode(fmCatmullClark);
    buildAndDraw(s);
    // The ring alone gives 300 quadrilaterals in the first step and 1200 in the second. More than
    // that proves that other faces were subdivided beside it.
    EXPECT_GT(s.NumberOfFaces(), 300 * 4);
  }
  {
    TNavoSubdivisionSurface s;
    buildAndDraw(s);
    EXPECT_EQ(s.NumberOfFaces(), 0);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(SubdivisionEditing, SplittingAFaceByANewEdge) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionControlFace* f = s.AddControlFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4);
  auto* p0 = s.GetControlPoint(0);
  auto* p1 = s.GetControlPoint(1);
  auto* p2 = s.GetControlPoint(2);
  // Already joined: nothing.
  EXPECT_EQ(f->InsertEdge(p0, p1), nullptr);
  EXPECT_EQ(s.NumberOfControlFaces(), 1);
  TNavoSubdivisionControlEdge* diagonal = f->InsertEdge(p0, p2);
  ASSERT_NE(diagonal, nullptr);
  // The diagonal has a face on either side, so it is no boundary and starts smooth, unlike the
  // outer sides.
  EXPECT_FALSE(diagonal->Crease());
  EXPECT_EQ(diagonal->NumberOfFaces(), 2);
  EXPECT_EQ(s.NumberOfControlFaces(), 2);
  for (const auto& face : s.ControlFaces()) EXPECT_EQ(face->NumberOfpoints(), 3);
  ExpectConsistentNet(s);
}

TEST(SubdivisionEditing, TracingSelectionsAlongEdgeLinesAndOverLayerRegions) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(4, 4));
  // The middle row of edges, from point 10 to point 14.
  auto edge = [&](int32_t a, int32_t b) {
    // Five points to a row, so point i of row j has the number i + 5j.
    return static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(a), s.GetControlPoint(b)));
  };
  edge(11, 12)->SetSelected(true);
  // The trace starts from the selected edge and runs both ways until the row ends at points 10 and
  // 14. Edge 12-17 branches off at a point the trace passes and must stay out.
  edge(11, 12)->Trace();
  for (int32_t i = 10; i < 14; ++i) EXPECT_TRUE(edge(i, i + 1)->Selected()) << i;
  EXPECT_FALSE(edge(12, 17)->Selected());
  EXPECT_EQ(s.NumberOfSelectedControlEdges(), 4);
  // A crease line across column 2 bounds the region a face selection spreads over.
  for (int32_t j = 0; j < 4; ++j) edge(2 + 5 * j, 2 + 5 * (j + 1))->SetCrease(true);
  s.GetControlFace(0)->SetSelected(true);
  s.GetControlFace(0)->Trace();
  EXPECT_EQ(s.NumberOfSelectedControlFaces(), 8);
  // Faces are numbered four to a row, so f % 4 is the column: face 5 is in column 1 and selected,
  // face 6 in column 2 and beyond the crease. Two columns of four rows make the eight faces.
  for (int32_t f = 0; f < 16; ++f) EXPECT_EQ(s.GetControlFace(f)->Selected(), f % 4 < 2) << f;
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(SubdivisionSelection, PointsFromTheSelectionAndFromARegionOfFaces) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(3, 3));
  int32_t notified = 0;
  s.OnSelectItem = [&](void*) { ++notified; };
  s.GetControlFace(0)->SetSelected(true);
  static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(10), s.GetControlPoint(11)))->SetSelected(true);
  s.GetControlPoint(15)->SetSelected(true);
  s.GetControlPoint(15)->SetSelected(true);  // unchanged, still notified
  // One call each for the face and the edge and two for the point: OnSelectItem fires for each
  // SetSelected, even one that changes nothing.
  EXPECT_EQ(notified, 4);
  s.GetControlPoint(1)->SetLocked(true);
  std::vector<TNavoSubdivisionControlPoint*> points;
  int32_t locked = 0;
  s.ExtractPointsFromSelection(points, locked);
  // Face 0 gives 0, 1, 4 and 5, the edge 10 and 11, the point 15. The locked point 1 is in the
  // list and is also counted in locked.
  ASSERT_EQ(points.size(), 7u);  // 0, 1, 4, 5, 10, 11, 15
  EXPECT_EQ(points[0], s.GetControlPoint(0));
  EXPECT_EQ(points[6], s.GetControlPoint(15));
  EXPECT_EQ(locked, 1);
  // The four faces at the lower left: every face of points 0, 1, 4 and 5 is among them.
  std::vector<TNavoSubdivisionControlFace*> faces{s.GetControlFace(4), s.GetControlFace(0), s.GetControlFace(1),
                                                  s.GetControlFace(3)};
  // The vector still holds seven points and locked is still 1, so the results below also show that
  // both are replaced and not added to. Point 2 is left out because it also belongs to face 2,
  // which was not passed.
  s.ExtractPointsFromFaces(faces, points, locked);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], s.GetControlPoint(0));
  EXPECT_EQ(points[1], s.GetControlPoint(1));
  EXPECT_EQ(points[2], s.GetControlPoint(4));
  EXPECT_EQ(points[3], s.GetControlPoint(5));
  EXPECT_EQ(locked, 1);
  // The call reorders the caller's vector: the face with the lowest address now comes first,
  // though face 4 was passed first. Do not rely on the order of the faces after it.
  EXPECT_EQ(faces[0], std::min({faces[0], faces[1], faces[2], faces[3]}));
  s.Clearselection();
  EXPECT_EQ(s.NumberOfSelectedControlFaces() + s.NumberOfSelectedControlEdges() + s.NumberOfSelectedControlPoints(), 0);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(SubdivisionLayer, IntersectionPointsWithAnotherLayer) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionLayer* deck = s.GetLayer(0);
  TNavoSubdivisionLayer* wall = s.AddNewLayer();
  // The deck lies in Z = 0 and reaches beyond the wall on all sides; the wall stands at Y = 0.5
  // from Z = −1 to 1, so the deck cuts right across it.
  s.AddControlFace({{-1, -1, 0}, {2, -1, 0}, {2, 2, 0}, {-1, 2, 0}}, 4)->SetLayer(deck);
  s.AddControlFace({{0, 0.5f, -1}, {1, 0.5f, -1}, {1, 0.5f, 1}, {0, 0.5f, 1}}, 4)->SetLayer(wall);
  s.Rebuild();
  EXPECT_FALSE(deck->CalculateIntersectionPoints(deck));
  // The layer the method is called on is the one that gets cut: the wall's face is split in two
  // along the deck, while intersecting a layer with itself returns false.
  EXPECT_TRUE(wall->CalculateIntersectionPoints(deck));
  EXPECT_EQ(wall->Count(), 2);
  EXPECT_EQ(s.NumberOfSelectedControlEdges(), 1);
  // The new edge is the last one in the list and is left selected. It runs along Z = 0, where the
  // two faces meet.
  const auto* joint = static_cast<TNavoSubdivisionControlEdge*>(s.GetControlEdge(s.NumberOfControlEdges() - 1));
  EXPECT_TRUE(joint->Selected());
  EXPECT_NEAR(joint->StartPoint()->Coordinate().Z, 0.0f, 1e-6f);
  EXPECT_NEAR(joint->EndPoint()->Coordinate().Z, 0.0f, 1e-6f);
  ExpectConsistentNet(s);
}

}  // namespace
}  // namespace navo

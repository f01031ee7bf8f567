// Extrusion, grid import and control-net subdivision.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

// Copies the coordinates of the refined points and orders them by X, then Y, then Z, so the result
// does not depend on the order in which the surface made them.
std::vector<T3DCoordinate> SortedPoints(const TNavoSubdivisionSurface& S) {
  std::vector<T3DCoordinate> points;
  for (const auto& p : S.Points()) points.push_back(p->Coordinate());
  std::sort(points.begin(), points.end(), [](const T3DCoordinate& A, const T3DCoordinate& B) {
    return std::tie(A.X, A.Y, A.Z) < std::tie(B.X, B.Y, B.Z);
  });
  return points;
}

// Largest distance from a point of A to its nearest point of B, both ways.
double SetDistance(const std::vector<T3DCoordinate>& A, const std::vector<T3DCoordinate>& B) {
  // For each point of From the nearest point of To is searched exhaustively, and the largest of
  // these distances is kept. An empty From gives 0, an empty To gives 1e30.
  auto oneWay = [](const std::vector<T3DCoordinate>& From, const std::vector<T3DCoordinate>& To) {
    double worst = 0.0;
    for (const T3DCoordinate& p : From) {
      double best = 1e30;
      for (const T3DCoordinate& q : To) best = std::min(best, static_cast<double>(PointDistance(p, q)));
      worst = std::max(worst, best);
    }
    return worst;
  };
  // One direction is not enough: with A = {0, 1} and B = {0} on a line, B to A gives 0 while A to
  // B gives 1.
  return std::max(oneWay(A, B), oneWay(B, A));
}

TEST(SubdivideControlnet, ThenLevelsMinusOneGiveTheSamePointsAsLevels) {
  struct TCase {
    const char* Name;
    testnets::TNet Net;
  };
  testnets::TNet creased = testnets::Cube(1, 2, 3);
  // An open chain 0-1-3-2: points 1 and 3 lie on two creased edges, the ends 0 and 2 on only one,
  // so both kinds of crease point are refined.
  creased.Creases = {{0, 1}, {1, 3}, {3, 2}};
  const TCase cases[] = {
      {"cube", testnets::Cube(1, 2, 3)},
      {"creased cube", creased},
      {"open grid", testnets::Grid(3, 2, 1.0f, [](float x) { return x * x * 0.3f; })},
      {"tetrahedron", testnets::Tetrahedron()},
  };
  double worst = 0.0;
  for (const TCase& c : cases) {
    // Starts at 2 so that the stepped surface still has at least one level left after its control
    // net is subdivided.
    for (int32_t levels : {2, 3}) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(levels) + " levels");
      TNavoSubdivisionSurface direct, stepped;
      for (TNavoSubdivisionSurface* s : {&direct, &stepped}) {
        testnets::Build(*s, c.Net);
        s->SetSubdivisionMode(fmCatmullClark);
        s->ProjectToLimitSurface = false;
      }
      direct.SetDesiredSubdivisionLevel(levels);
      direct.Rebuild();
      // This takes the place of the first level: for levels = 3, one subdivision of the net and
      // then two refinement levels. The level is expected to read 1 afterwards, which is why it is
      // set again before the rebuild.
      stepped.SubdivideControlnet();
      EXPECT_EQ(stepped.DesiredSubdivisionLevel(), 1);
      EXPECT_EQ(stepped.SubdivisionMode(), fmCatmullClark);
      stepped.SetDesiredSubdivisionLevel(levels - 1);
      stepped.Rebuild();
      // Counts are compared first because the set distance cannot see duplicates: two points in
      // one place match a single one at distance 0.
      ASSERT_EQ(stepped.NumberOfPoints(), direct.NumberOfPoints());
      ASSERT_EQ(stepped.NumberOfFaces(), direct.NumberOfFaces());
      const double distance = SetDistance(SortedPoints(stepped), SortedPoints(direct));
      EXPECT_LT(distance, 1e-5);
      worst = std::max(worst, distance);
    }
  }
  RecordProperty("largest_point_distance", testing::PrintToString(worst));
}

TEST(SubdivideControlnet, SingleQuadrilateralAndNetsNeverBuilt) {
  int32_t events = 0;  // outlives the surface, whose destruction fires the event once more
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(1, 1));
  TNavoSubdivisionLayer* layer = s.AddNewLayer();
  // Takes the only face out of layer 0, so that the layer counts below show whether the new faces
  // inherit the layer of the face they came from.
  s.GetControlFace(0)->SetLayer(layer);
  s.SetSubdivisionMode(fmQuadTriangle);
  ASSERT_FALSE(s.Build());
  ASSERT_EQ(s.DesiredSubdivisionLevel(), 1);  // never built, level already 1
  s.OnChangeLayerData = [&](void*) { ++events; };
  s.SubdivideControlnet();
  // One quadrilateral splits into 2 by 2 faces on 3 by 3 points, with 3 * 2 + 3 * 2 = 12 edges.
  EXPECT_EQ(s.NumberOfControlFaces(), 4);
  EXPECT_EQ(s.NumberOfControlPoints(), 9);
  EXPECT_EQ(s.NumberOfControlEdges(), 12);
  EXPECT_EQ(s.NumberOfLayers(), 2);
  EXPECT_EQ(layer->Count(), 4);
  EXPECT_EQ(s.GetLayer(0)->Count(), 0);
  EXPECT_EQ(s.DesiredSubdivisionLevel(), 1);
  EXPECT_EQ(s.SubdivisionMode(), fmQuadTriangle);
  EXPECT_FALSE(s.Build());
  EXPECT_GE(events, 1);
  // The border of the new net is creased and its old corners stay corners.
  int32_t creases = 0;
  for (const auto& e : s.ControlEdges()) creases += e->Crease();
  // Of the 12 edges the 8 on the border are creased; the 4 that meet in the middle are not.
  EXPECT_EQ(creases, 8);
  int32_t corners = 0;
  for (const auto& p : s.ControlPoints()) corners += p->VertexType() == svCorner;
  EXPECT_EQ(corners, 4);
}

TEST(SubdivideControlnet, ControlCurvesFollowTheNewNet) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 2));
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&s);
  for (int32_t i : {3, 4, 5}) curve->AddPoint(s.GetControlPoint(i));
  // The edges are linked while the local pointer still owns the curve. The move below empties that
  // pointer but leaves the curve at the same address, so the links stay valid.
  for (int32_t i : {1, 2}) {
    s.EdgeExists(curve->GetControlPoint(i - 1), curve->GetControlPoint(i))->SetCurve(curve.get());
  }
  s.AddControlCurve(std::move(curve));
  s.SubdivideControlnet();
  ASSERT_EQ(s.NumberOfControlCurves(), 1);
  TNavoSubdivisionControlCurve* c = s.GetControlCurve(0);
  // The 3 old points plus one new point on each of the 2 edges between them.
  ASSERT_EQ(c->NumberOfControlPoints(), 5);
  for (int32_t k = 1; k < 5; ++k) {
    auto* e = s.EdgeExists(c->GetControlPoint(k - 1), c->GetControlPoint(k));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Curve(), c);
  }
}

TEST(ExtrudeEdges, ByAVectorMakesAQuadrilateralPerEdge) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(1, 1));
  auto* edge = static_cast<TNavoSubdivisionControlEdge*>(s.EdgeExists(s.GetControlPoint(2), s.GetControlPoint(3)));
  // Cleared first, so that the crease found on this edge afterwards can only come from the
  // extrusion.
  edge->SetCrease(false);
  TFasterList edges;
  edges.Add(edge);
  s.ExtrudeEdges(edges, T3DCoordinate{0, 0, 1});
  EXPECT_EQ(s.NumberOfControlFaces(), 2);
  EXPECT_EQ(s.NumberOfControlPoints(), 6);
  ASSERT_EQ(edges.Count(), 1);
  // The list is both input and output: it now holds the outer edge in place of the extruded one,
  // and can be passed straight on to extrude further, as done below.
  auto* outer = edges.ItemAs<TNavoSubdivisionControlEdge>(0);
  EXPECT_NE(outer, edge);
  EXPECT_FLOAT_EQ(outer->StartPoint()->Coordinate().Z, 1.0f);
  EXPECT_FLOAT_EQ(outer->EndPoint()->Coordinate().Z, 1.0f);
  EXPECT_TRUE(edge->Crease());
  EXPECT_FALSE(s.Build());
  // The grid's corners are corner points: the sides from them become creases.
  for (int32_t i : {2, 3}) {
    const TNavosubdivisionPoint* p = s.GetControlPoint(i);
    for (const TNavoSubdivisionEdge* e : p->Edges()) {
      // Picks out the side edge that leads up to the extruded point; the other edges at this point
      // are skipped.
      if (e->OtherPoint(p)->Coordinate().Z == 1.0f) {
        EXPECT_TRUE(e->Crease());
      }
    }
  }
  // The new face goes into the active layer.
  TNavoSubdivisionLayer* other = s.AddNewLayer();
  s.ExtrudeEdges(edges, T3DCoordinate{0, 0, 1});
  EXPECT_EQ(s.GetControlFace(2)->Layer(), other);
}

TEST(ExtrudeEdges, InStepsTowardsTheCentrePlane) {
  // A chain of three points at Y = 2 and one on the centre plane.
  TNavoSubdivisionSurface s;
  std::vector<TNavoSubdivisionControlPoint*> p;
  for (T3DCoordinate c : {T3DCoordinate{0, 2, 0}, T3DCoordinate{1, 2, 0}, T3DCoordinate{2, 2, 0}, T3DCoordinate{3, 0, 0}}) {
    p.push_back(s.AddControlPoint());
    p.back()->SetCoordinateDirect(c);
  }
  TFasterList edges;
  for (int32_t i = 1; i < 4; ++i) edges.Add(s.AddControlEdge(p[i - 1], p[i]));
  s.ExtrudeEdges(edges, 4, 0.0f);
  EXPECT_EQ(edges.Count(), 0);
  // The three points off the centre plane get 4 new points each; the one already at Y = 0 gets
  // none.
  EXPECT_EQ(s.NumberOfControlPoints(), 4 + 3 * 4);
  std::vector<float> ys;
  // Points 4 to 7 are the steps of the first chain point: 2 / 4 = 0.5 less in Y each time. These
  // values are exact in binary, so they can be compared without a tolerance.
  for (int32_t i = 4; i < 8; ++i) ys.push_back(s.GetControlPoint(i)->Coordinate().Y);
  EXPECT_EQ(ys, (std::vector<float>{1.5f, 1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(s.NumberOfControlFaces(), 3 * 4);
  int32_t triangles = 0;
  for (const auto& f : s.ControlFaces()) triangles += f->NumberOfpoints() == 3;
  // The last edge has one end that stays where it is, so each of its 4 steps closes to a triangle;
  // the other two edges give 8 quadrilaterals.
  EXPECT_EQ(triangles, 4);  // beside the point on the centre plane
  for (int32_t i = 1; i < 4; ++i) EXPECT_TRUE(s.EdgeExists(p[i - 1], p[i])->Crease());

  // Rounded: every new point lies on the circle through P and the end point above the
  // centre plane; with one step and 50 % the end is (x, 0, z + 1).
  for (int32_t steps : {1, 5}) {
    TNavoSubdivisionSurface r;
    TNavoSubdivisionControlPoint* a = r.AddControlPoint();
    a->SetCoordinateDirect(T3DCoordinate{0, 2, 0.5f});
    TNavoSubdivisionControlPoint* b = r.AddControlPoint();
    b->SetCoordinateDirect(T3DCoordinate{1, 2, 0.5f});
    TFasterList one;
    one.Add(r.AddControlEdge(a, b));
    r.ExtrudeEdges(one, steps, 50.0f);
    ASSERT_EQ(r.NumberOfControlPoints(), 2 + 2 * steps);
    // a = 2, b = 1 (the rise), radius (4 + 1) / 2 = 2.5, centre at (0, 0.5 + 1 − 2.5).
    for (int32_t i = 2; i < r.NumberOfControlPoints(); ++i) {
      // The centre lies at Z = -1. The start (2, 0.5) fits the circle, as hypot(2, 1.5) = 2.5, and
      // so does the end (0, 1.5).
      const T3DCoordinate q = r.GetControlPoint(i)->Coordinate();
      EXPECT_NEAR(std::hypot(q.Y, q.Z - (0.5 + 1.0 - 2.5)), 2.5, 1e-5);
    }
    // The new points of the first end point come first, at indices 2 to 1 + steps, so this is its
    // point on the centre plane.
    const T3DCoordinate last = r.GetControlPoint(1 + steps)->Coordinate();
    EXPECT_NEAR(last.Y, 0.0, 1e-6);
    EXPECT_NEAR(last.Z, 1.5, 1e-6);
  }
}

TEST(ImportGrid, BuildsTheNetOfAGrid) {
  auto grid = [](int32_t Rows, int32_t Cols) {
    TNavoCoordinateGrid g(Rows);
    for (int32_t i = 0; i < Rows; ++i) {
      // Rows run along Y and columns along X. Z = 0.1 * i * j twists the grid, yet each row and
      // each column stays straight.
      for (int32_t j = 0; j < Cols; ++j) g[i].push_back(T3DCoordinate{static_cast<float>(j), static_cast<float>(i), 0.1f * i * j});
    }
    return g;
  };
  for (auto [rows, cols] : {std::pair{3, 3}, std::pair{4, 6}, std::pair{2, 5}}) {
    TNavoSubdivisionSurface s;
    // The column count goes before the row count. Without a layer the faces land in layer 0. For 4
    // rows and 6 columns this gives 24 points, 15 faces and 4 * 5 + 6 * 3 = 38 edges.
    s.ImportGrid(grid(rows, cols), cols, rows, nullptr, false, false, false);
    EXPECT_EQ(s.NumberOfControlPoints(), rows * cols);
    EXPECT_EQ(s.NumberOfControlFaces(), (rows - 1) * (cols - 1));
    EXPECT_EQ(s.NumberOfControlEdges(), rows * (cols - 1) + cols * (rows - 1));
    EXPECT_EQ(s.GetLayer(0)->Count(), (rows - 1) * (cols - 1));
  }
  {
    TNavoSubdivisionSurface s;
    // With the second flag set, the 3 by 3 grid is reduced to one face on four points instead of
    // four faces on nine.
    s.ImportGrid(grid(3, 3), 3, 3, nullptr, false, true, false);
    EXPECT_EQ(s.NumberOfControlPoints(), 4);
    ASSERT_EQ(s.NumberOfControlFaces(), 1);
    EXPECT_EQ(s.GetControlFace(0)->NumberOfpoints(), 4);
  }
  {
    TNavoSubdivisionSurface s;
    TNavoSubdivisionLayer* layer = s.AddNewLayer();
    s.ImportGrid(grid(3, 3), 3, 3, layer, true, false, true);
    EXPECT_EQ(layer->Count(), 4);
    int32_t creases = 0;
    for (const auto& e : s.ControlEdges()) creases += e->Crease();
    EXPECT_EQ(creases, 8);
    int32_t corners = 0;
    for (const auto& p : s.ControlPoints()) corners += p->VertexType() == svCorner;
    EXPECT_EQ(corners, 4);
    // Points are numbered row by row: 1 is the middle of a border row, 4 the centre of the grid.
    EXPECT_EQ(s.GetControlPoint(1)->VertexType(), svCrease);
    EXPECT_EQ(s.GetControlPoint(4)->VertexType(), svRegular);
  }
  {
    // A grid smaller than it claims to be is refused before anything is made.
    TNavoSubdivisionSurface s;
    // First a column too many is claimed, then a row too many. Both calls use the same surface, so
    // the zero count below covers both.
    EXPECT_THROW(s.ImportGrid(grid(2, 2), 3, 2, nullptr, false, false, false), std::exception);
    EXPECT_THROW(s.ImportGrid(grid(2, 2), 2, 3, nullptr, false, false, false), std::exception);
    EXPECT_EQ(s.NumberOfControlPoints(), 0);
  }
}

}  // namespace
}  // namespace navo

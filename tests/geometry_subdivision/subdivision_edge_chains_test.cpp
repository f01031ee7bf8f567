// Chains of control edges, rows of points inserted along a plane and edges between
// selected points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"

namespace navo {
namespace {

std::vector<TNavosubdivisionPoint*> PointsOf(const TFasterList& List) {
  std::vector<TNavosubdivisionPoint*> points;
  for (int32_t i = 0; i < List.Count(); ++i) points.push_back(List.ItemAs<TNavosubdivisionPoint>(i));
  return points;
}

// Releases the point lists a chain operation handed over.
std::vector<std::vector<TNavosubdivisionPoint*>> TakeChains(TFasterList& Chains) {
  std::vector<std::vector<TNavosubdivisionPoint*>> result;
  for (int32_t i = 0; i < Chains.Count(); ++i) {
    std::unique_ptr<TFasterList> chain(Chains.ItemAs<TFasterList>(i));
    result.push_back(PointsOf(*chain));
  }
  Chains.Clear();
  return result;
}

TEST(SubdivisionEdgeChains, SortEdgesTurnsEdgesEndToStart) {
  TNavoSubdivisionSurface s;
  std::vector<TNavoSubdivisionControlPoint*> p;
  for (int32_t i = 0; i < 6; ++i) p.push_back(s.AddControlPoint(T3DCoordinate{static_cast<float>(i), 0, 0}));
  auto* a = p[0];
  auto* b = p[1];
  auto* c = p[2];
  auto* d = p[3];
  struct TCase {
    std::vector<std::pair<TNavoSubdivisionControlPoint*, TNavoSubdivisionControlPoint*>> Edges;
    std::vector<TNavosubdivisionPoint*> Points;
  };
  const TCase cases[] = {
      // A-B, C-B, C-D: the second turns into B-C.
      {{{a, b}, {c, b}, {c, d}}, {a, b, c, d}},
      // The first edge starts where the second starts: the first turns.
      {{{b, a}, {b, c}, {c, d}}, {a, b, c, d}},
      // The first starts where the second ends: both turn.
      {{{b, a}, {c, b}, {d, c}}, {a, b, c, d}},
      // A closed chain lists its first point again at the end.
      {{{a, b}, {b, c}, {a, c}}, {a, b, c, a}},
  };
  for (const TCase& tc : cases) {
    TNavoSubdivisionSurface t;
    std::vector<std::unique_ptr<TNavoSubdivisionEdge>> owned;
    TFasterList edges;
    for (auto [from, to] : tc.Edges) {
      owned.push_back(std::make_unique<TNavoSubdivisionEdge>(&t));
      owned.back()->SetStartPoint(from);
      owned.back()->SetEndPoint(to);
      edges.Add(owned.back().get());
    }
    std::unique_ptr<TFasterList> points;
    s.SortEdges(edges, points);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(PointsOf(*points), tc.Points);
    for (int32_t i = 1; i < edges.Count(); ++i) {
      EXPECT_EQ(edges.ItemAs<TNavoSubdivisionEdge>(i - 1)->EndPoint(),
                edges.ItemAs<TNavoSubdivisionEdge>(i)->StartPoint());
    }
  }
  TFasterList none;
  std::unique_ptr<TFasterList> points = std::make_unique<TFasterList>();
  s.SortEdges(none, points);
  EXPECT_EQ(points, nullptr);
}

TEST(SubdivisionEdgeChains, IsolateEdgesSplitsIntoConnectedChains) {
  TNavoSubdivisionSurface s;
  std::vector<TNavoSubdivisionControlPoint*> p;
  for (int32_t i = 0; i < 7; ++i) p.push_back(s.AddControlPoint(T3DCoordinate{static_cast<float>(i), 0, 0}));
  // Chain one 0-1-2-3 given out of order, chain two 4-5-6.
  TFasterList source;
  for (auto [i, j] : std::vector<std::pair<int, int>>{{2, 3}, {5, 6}, {0, 1}, {4, 5}, {1, 2}}) {
    source.Add(s.AddControlEdge(p[i], p[j]));
  }
  TFasterList destination;
  s.IsolateEdges(source, destination);
  EXPECT_EQ(source.Count(), 0);
  const auto chains = TakeChains(destination);
  ASSERT_EQ(chains.size(), 2u);
  auto same = [](std::vector<TNavosubdivisionPoint*> Chain, std::vector<TNavosubdivisionPoint*> Expected) {
    if (Chain == Expected) return true;
    std::reverse(Expected.begin(), Expected.end());
    return Chain == Expected;
  };
  EXPECT_TRUE(same(chains[0], {p[0], p[1], p[2], p[3]}));
  EXPECT_TRUE(same(chains[1], {p[4], p[5], p[6]}));
}

TEST(SubdivisionInsertPlane, StripOfQuadrilateralsIsSplitAlongThePlane) {
  for (bool addCurves : {false, true}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::FlatGrid(3, 1));  // x −1.5 .. 1.5, y −0.5 .. 0.5
    s.Rebuild();
    const T3DPlane plane{0.2f, 1.0f, 0.0f, -0.1f};  // slanted across the strip
    s.InsertPlane(plane, addCurves);
    EXPECT_FALSE(s.Build());
    EXPECT_EQ(s.NumberOfControlPoints(), 8 + 4);
    EXPECT_EQ(s.NumberOfControlFaces(), 6);
    EXPECT_EQ(s.NumberOfControlEdges(), 10 + 4 + 3);
    EXPECT_EQ(s.NumberOfSelectedControlEdges(), 3);
    for (int32_t i = 8; i < s.NumberOfControlPoints(); ++i) {
      const T3DCoordinate c = s.GetControlPoint(i)->Coordinate();
      EXPECT_NEAR(plane.a * c.X + plane.b * c.Y + plane.c * c.Z + plane.d, 0.0, 1e-5);
    }
    for (const auto& f : s.ControlFaces()) EXPECT_EQ(f->NumberOfpoints(), 4);
    ASSERT_EQ(s.NumberOfControlCurves(), addCurves ? 1 : 0);
    if (addCurves) {
      TNavoSubdivisionControlCurve* curve = s.GetControlCurve(0);
      EXPECT_EQ(curve->NumberOfControlPoints(), 4);
      for (int32_t k = 1; k < 4; ++k) {
        EXPECT_EQ(s.EdgeExists(curve->GetControlPoint(k - 1), curve->GetControlPoint(k))->Curve(), curve);
      }
    }
    // The surface still builds.
    s.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    EXPECT_EQ(s.NumberOfFaces(), 6 * 16);
  }
}

TEST(SubdivisionInsertPlane, PlaneThroughPointsOrTouchingEdgesInsertsNothing) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(3, 1));
  s.Rebuild();
  // x = 0.5 runs through a column of points; y = 0.5 along the strip's border edges.
  for (T3DPlane plane : {T3DPlane{1, 0, 0, -0.5f}, T3DPlane{0, 1, 0, -0.5f}, T3DPlane{1, 0, 0, -5.0f}}) {
    s.InsertPlane(plane, true);
    EXPECT_EQ(s.NumberOfControlPoints(), 8);
    EXPECT_EQ(s.NumberOfControlEdges(), 10);
    EXPECT_EQ(s.NumberOfControlFaces(), 3);
    EXPECT_TRUE(s.Build());
  }
}

TEST(SubdivisionInsertPlane, HiddenEdgesAreNotSplit) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(3, 1));
  s.GetLayer(0)->SetVisible(false);
  s.InsertPlane(T3DPlane{0, 1, 0, -0.1f}, false);
  EXPECT_EQ(s.NumberOfControlPoints(), 8);
}

TEST(SubdivisionEdgeConnect, JoinsSelectedPointsThroughTheirCommonFace) {
  ScopedHeadlessUi ui;
  // A hexagon: selecting corners 0, 2, 4 in this order joins 4 to 2, then 2 to 0.
  TNavoSubdivisionSurface s;
  std::vector<T3DCoordinate> ring;
  for (int32_t k = 0; k < 6; ++k) {
    const double a = k * 3.14159265358979 / 3.0;
    ring.push_back(T3DCoordinate{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f});
  }
  s.AddControlFace(ring, 6);
  s.Rebuild();
  auto* p0 = s.GetControlPoint(0);
  auto* p2 = s.GetControlPoint(2);
  auto* p4 = s.GetControlPoint(4);
  p0->SetSelected(true);
  p2->SetSelected(true);
  p4->SetSelected(true);
  s.Edge_Connect();
  EXPECT_NE(s.EdgeExists(p4, p2), nullptr);
  EXPECT_NE(s.EdgeExists(p2, p0), nullptr);
  EXPECT_EQ(s.EdgeExists(p4, p0), nullptr);
  EXPECT_EQ(s.NumberOfControlFaces(), 3);
  EXPECT_EQ(s.NumberOfSelectedControlPoints(), 0);
  EXPECT_FALSE(s.Build());
  EXPECT_TRUE(ui->Shown.empty());

  EXPECT_TRUE(s.Notices().Empty());

  // Two selected points already joined: the warning once, and both deselected. The
  // surface keeps the texts for the command to show and shows nothing itself.
  p0->SetSelected(true);
  p2->SetSelected(true);
  s.Edge_Connect();
  ASSERT_EQ(s.Notices().Items().size(), 1u);
  EXPECT_EQ(s.Notices().Items()[0].Text, GetUserString(202) + "!");
  EXPECT_EQ(s.Notices().Items()[0].Text, "Edge already exists!");
  EXPECT_EQ(s.Notices().Items()[0].Kind, TNavoNoticeKind::Warning);
  EXPECT_EQ(s.NumberOfSelectedControlPoints(), 0);

  // A point without faces: "Operation not allowed!" as an error, nothing made.
  s.Notices().Clear();
  TNavoSubdivisionControlPoint* loose = s.AddControlPoint(T3DCoordinate{5, 5, 5});
  p0->SetSelected(true);
  loose->SetSelected(true);
  const int32_t edges = s.NumberOfControlEdges();
  s.Edge_Connect();
  ASSERT_EQ(s.Notices().Items().size(), 1u);
  EXPECT_EQ(s.Notices().Items()[0].Text, "Operation not allowed!");
  EXPECT_EQ(s.Notices().Items()[0].Kind, TNavoNoticeKind::Error);
  EXPECT_EQ(s.NumberOfControlEdges(), edges);
  EXPECT_EQ(s.NumberOfSelectedControlPoints(), 0);
  EXPECT_TRUE(ui->Shown.empty());

  // Points of different faces: nothing happens, and nothing is noted.
  TNavoSubdivisionSurface q;
  testnets::Build(q, testnets::FlatGrid(2, 1));
  q.GetControlPoint(0)->SetSelected(true);
  q.GetControlPoint(5)->SetSelected(true);
  q.Edge_Connect();
  EXPECT_EQ(q.NumberOfControlEdges(), 7);
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_TRUE(q.Notices().Empty());
  EXPECT_EQ(q.NumberOfSelectedControlPoints(), 0);
}

}  // namespace
}  // namespace navo

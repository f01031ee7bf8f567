// Control curves follow the refinement, build their splines, fair at every level and
// are cut at edges.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// A wavy 6 × 4 grid and a curve along its middle row (points 14 to 20).
TNavoSubdivisionControlCurve* GridWithCurve(TNavoSubdivisionSurface& S, int32_t First = 14, int32_t Last = 20) {
  // Six cells across make seven points in a row, so the point in column c of row r has index c + 7
  // * r, and row 2 starts at 14.
  testnets::TNet grid = testnets::Grid(6, 4, 1.0f, [](float x) { return 0.4f * std::sin(2.0f * x); });
  testnets::Build(S, grid);
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&S);
  for (int32_t i = First; i <= Last; ++i) curve->AddPoint(S.GetControlPoint(i));
  for (int32_t i = First + 1; i <= Last; ++i) {
    // Each pair of neighbours must share an edge, since the result is used unchecked. First and
    // Last therefore have to lie in one row: 20 and 21 are at opposite ends of neighbouring rows.
    S.EdgeExists(S.GetControlPoint(i - 1), S.GetControlPoint(i))->SetCurve(curve.get());
  }
  // Taken before the move, which leaves the unique_ptr empty; the surface owns the curve from then
  // on.
  TNavoSubdivisionControlCurve* result = curve.get();
  S.AddControlCurve(std::move(curve));
  return result;
}

TEST(SubdivisionControlCurve, FollowsTheRefinementAndBuildsItsSpline) {
  for (int32_t level = 0; level <= 4; ++level) {
    TNavoSubdivisionSurface s;
    TNavoSubdivisionControlCurve* curve = GridWithCurve(s);
    s.SetSubdivisionMode(fmCatmullClark);
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    const auto& chain = curve->SubdividedPoints();
    // The six edges of the curve double at each level, and a chain has one point more than edges:
    // 7 points at level 0, 25 at level 2, 97 at level 4.
    ASSERT_EQ(chain.size(), static_cast<size_t>(6 * (1 << level) + 1)) << level;
    EXPECT_TRUE(curve->Build());
    EXPECT_EQ(curve->Curve().NumberOfPoints(), static_cast<int32_t>(chain.size()));
    for (size_t i = 0; i < chain.size(); ++i) {
      if (level > 0) {
        EXPECT_GE(s.IndexOfPoint(chain[i]), 0);
      }
      EXPECT_EQ(curve->Curve().Points(static_cast<int32_t>(i)).X, chain[i]->Coordinate().X);
      if (i == 0) continue;
      const TNavoSubdivisionEdge* e = EdgeBetween(chain[i - 1], chain[i]);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Curve(), curve);
    }
    // Each control point knows the point that stands for it at this level.
    for (int32_t i = 0; i < curve->NumberOfControlPoints(); ++i) {
      // Control points lie 2^level places apart in the chain, so at level 3 control point 2 is
      // chain point 16.
      EXPECT_EQ(curve->Representative(i), chain[static_cast<size_t>(i) << level]);
    }
  }
}

TEST(SubdivisionControlCurve, KnucklesWhereTheCurveCrossesACrease) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionControlCurve* curve = GridWithCurve(s);
  // A crease line across the curve at column 3 (points 3, 10, 17, 24, 31).
  for (int32_t j = 1; j <= 4; ++j) s.EdgeExists(s.GetControlPoint(3 + 7 * (j - 1)), s.GetControlPoint(3 + 7 * j))->SetCrease(true);
  s.SetDesiredSubdivisionLevel(2);
  s.Rebuild();
  int32_t knuckles = 0;
  for (int32_t i = 0; i < curve->Curve().NumberOfPoints(); ++i) knuckles += curve->Curve().Knuckle(i);
  EXPECT_EQ(knuckles, 1);
  // The crease crosses at control point 3 of the curve, and two refinements put four steps between
  // control points, so the knuckle is at 12. The count above shows that it is the only one.
  EXPECT_TRUE(curve->Curve().Knuckle(3 * 4));
}

TEST(SubdivisionControlCurve, FairingWorksAtEveryLevelAndKeepsLockedPoints) {
  for (int32_t level = 0; level <= 4; ++level) {
    TNavoSubdivisionSurface s;
    TNavoSubdivisionControlCurve* curve = GridWithCurve(s);
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    TNavoSubdivisionControlPoint* locked = curve->GetControlPoint(2);
    locked->SetLocked(true);
    const T3DCoordinate lockedBefore = locked->Coordinate();
    std::vector<T3DCoordinate> before;
    for (int32_t i = 0; i < curve->NumberOfControlPoints(); ++i) before.push_back(curve->GetControlPoint(i)->Coordinate());
    curve->Fair();
    // Fairing moves the control points and leaves the curve unbuilt, so its spline has to be built
    // again before it matches them.
    EXPECT_FALSE(curve->Build());
    EXPECT_EQ(locked->Coordinate().Z, lockedBefore.Z);
    double moved = 0.0;
    for (int32_t i = 0; i < curve->NumberOfControlPoints(); ++i) {
      moved += std::fabs(curve->GetControlPoint(i)->Coordinate().Z - before[i].Z);
    }
    // The sum runs over all control points, the locked one adding nothing, so a fairing that does
    // no work fails here.
    EXPECT_GT(moved, 1e-4) << "level " << level;
  }
}

TEST(SubdivisionControlCurve, CuttingAtAnEdge) {
  struct TCase {
    int32_t Last;    // the curve runs from point 14 to Last
    int32_t CutAt;   // the edge between the CutAt-th and the next control point
    std::vector<int32_t> Pieces;
  };
  // Points 14 to 18 make five control points. Cutting edge 1 parts them into 14, 15 and 16, 17,
  // 18, hence {2, 3}. Cutting edge 0 or 3 leaves a lone end point, which is dropped, so one piece
  // of four remains. A curve of two points leaves nothing.
  const TCase cases[] = {{18, 1, {2, 3}}, {18, 0, {4}}, {15, 0, {}}, {18, 3, {4}}};
  for (const TCase& c : cases) {
    TNavoSubdivisionSurface s;
    TNavoSubdivisionControlCurve* curve = GridWithCurve(s, 14, c.Last);
    curve->SetSelected(true);
    auto* edge = static_cast<TNavoSubdivisionControlEdge*>(
        s.EdgeExists(curve->GetControlPoint(c.CutAt), curve->GetControlPoint(c.CutAt + 1)));
    // The curve may be gone after the cut, as in the case without pieces, so the checks below go
    // through the surface and the edge and no longer use the old pointer.
    curve->DeleteEdge(edge);
    ASSERT_EQ(s.NumberOfControlCurves(), static_cast<int32_t>(c.Pieces.size()));
    EXPECT_EQ(edge->Curve(), nullptr);
    for (size_t i = 0; i < c.Pieces.size(); ++i) {
      TNavoSubdivisionControlCurve* part = s.GetControlCurve(static_cast<int32_t>(i));
      EXPECT_EQ(part->NumberOfControlPoints(), c.Pieces[i]);
      EXPECT_TRUE(part->Selected());
      for (int32_t k = 1; k < part->NumberOfControlPoints(); ++k) {
        // The edges of each piece must name that piece, not the curve that was cut.
        EXPECT_EQ(s.EdgeExists(part->GetControlPoint(k - 1), part->GetControlPoint(k))->Curve(), part);
      }
    }
    // The net must still rebuild with the pieces, also when no curve is left.
    s.Rebuild();
  }
}

TEST(SubdivisionControlCurve, DrawsItsSplineAndFollowsDeletion) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionControlCurve* curve = GridWithCurve(s);
  s.Rebuild();
  TNavoTestViewport viewport;
  viewport.Scale = 20;
  curve->Draw(viewport);
  int32_t drawn = 0;
  for (const auto& r : viewport.Canvas().Records) {
    // Only line calls in the curve colour are counted, so other drawing cannot satisfy the check.
    if (r.Call == TCanvasCall::LineTo || r.Call == TCanvasCall::Polyline) drawn += r.Pen.Color == s.ControlCurveColor;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_TRUE(curve->Visible());
  // The surface drops the curve here, so the pointer must not be used afterwards; the edges have
  // to let go of it too, or the rebuild below would meet a stale link.
  curve->Delete();
  EXPECT_EQ(s.NumberOfControlCurves(), 0);
  for (const auto& e : s.ControlEdges()) EXPECT_EQ(e->Curve(), nullptr);
  s.Rebuild();
}

}  // namespace
}  // namespace navo

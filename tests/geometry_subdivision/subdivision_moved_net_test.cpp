// A surface whose control points were moved after it was built must show exactly what a
// surface built from the moved net shows: the same refined points in the same order, the
// same links, crease lines, boxes, normals, curvature and drawing, to the bit. Where the
// refinement is kept in tables the moves are followed by positions alone, elsewhere by a
// whole rebuild; either way this holds on every kind of net, level, mode and with or
// without the limit. Changes besides a move still rebuild everything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "refined_drawing.h"
#include "refined_structure.h"
#include "subdivision_net_cases.h"
#include "subdivision_nets.h"

namespace navo {
namespace {

using testnets::TNet;

using TMovedNetCase = testnets::TNetCase;

std::vector<TMovedNetCase> MovedNetCases() { return testnets::NetCases(); }

// Where control point I goes: a small move that differs from point to point.
T3DCoordinate MovedNetTarget(const T3DCoordinate& P, int32_t I) {
  return T3DCoordinate{P.X + 0.11f * std::sin(1.7f * static_cast<float>(I)), P.Y - 0.07f * static_cast<float>(I % 3),
                       P.Z + 0.05f + 0.02f * static_cast<float>(I % 5)};
}

// The refined mesh with the normals and the curvature the drawing takes its shades and
// colours from, and where asked the drawing itself.
std::string MovedNetDescription(TNavoSubdivisionSurface& S, bool Drawn = false) {
  S.Rebuild();
  std::string out = testnets::DescribeRefinedMesh(S) + testnets::DescribeNormalsAndCurvature(S);
  return Drawn ? out + testnets::DescribeDrawing(S) : out;
}

void PrepareMovedNetSurface(TNavoSubdivisionSurface& S, TNavoSubdivisionMode Mode, int32_t Level, bool Limit) {
  S.SetSubdivisionMode(Mode);
  S.ProjectToLimitSurface = Limit;
  S.SetDesiredSubdivisionLevel(Level);
}

// A surface built from the case's net after Place put its control points, described.
std::string FreshlyBuiltNet(const TMovedNetCase& C, const std::function<void(TNavoSubdivisionSurface&)>& Place,
                            TNavoSubdivisionMode Mode, int32_t Level, bool Limit) {
  TNavoSubdivisionSurface s;
  C.Make(s);
  Place(s);
  PrepareMovedNetSurface(s, Mode, Level, Limit);
  return MovedNetDescription(s);
}

// A surface built from the case's net with the points listed in Moved already moved.
std::string FreshlyBuiltMovedNet(const TMovedNetCase& C, const std::vector<int32_t>& Moved,
                                 TNavoSubdivisionMode Mode, int32_t Level, bool Limit) {
  auto place = [&Moved](TNavoSubdivisionSurface& S) {
    for (int32_t i : Moved) {
      TNavoSubdivisionControlPoint* p = S.GetControlPoint(i);
      p->SetCoordinateDirect(MovedNetTarget(p->Coordinate(), i));
    }
  };
  return FreshlyBuiltNet(C, place, Mode, Level, Limit);
}

// A surface built from the case's net with every control point at At.
std::string FreshlyBuiltNetAt(const TMovedNetCase& C, const std::vector<T3DCoordinate>& At, TNavoSubdivisionMode Mode,
                              int32_t Level, bool Limit) {
  auto place = [&At](TNavoSubdivisionSurface& S) {
    for (int32_t i = 0; i < S.NumberOfControlPoints(); ++i) S.GetControlPoint(i)->SetCoordinateDirect(At[i]);
  };
  return FreshlyBuiltNet(C, place, Mode, Level, Limit);
}

// Where the descriptions part, a line of each.
std::string MovedNetFirstDifference(const std::string& A, const std::string& B) {
  size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
  const size_t start = A.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  auto line = [from](const std::string& S) { return S.substr(from, S.find('\n', from) - from); };
  return "moved: " + line(A) + "\nbuilt: " + line(B);
}

class SubdivisionMovedNet : public ::testing::TestWithParam<TMovedNetCase> {};

using TMovedNetCheck =
    std::function<void(TNavoSubdivisionSurface& S, TNavoSubdivisionMode Mode, int32_t Level, bool Limit,
                       const std::string& Where, const std::string& Before)>;

// Check on the case's surface built in each mode, with and without the limit, at levels
// 1 to 4, with the description of the built surface; stops at the first fatal failure.
void ForEachMovedNetSetting(const TMovedNetCase& C, const TMovedNetCheck& Check) {
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (bool limit : {false, true}) {
      for (int32_t level = 1; level <= 4; ++level) {
        const std::string where = std::string(C.Name) + (mode == fmCatmullClark ? " catmull-clark" : " quad-triangle") +
                                  (limit ? " limit" : "") + " level " + std::to_string(level);
        TNavoSubdivisionSurface s;
        C.Make(s);
        PrepareMovedNetSurface(s, mode, level, limit);
        const std::string before = MovedNetDescription(s);
        Check(s, mode, level, limit, where, before);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST_P(SubdivisionMovedNet, ShowsWhatTheMovedNetBuildsTo) {
  const TMovedNetCase& c = GetParam();
  ForEachMovedNetSetting(c, [&c](TNavoSubdivisionSurface& s, TNavoSubdivisionMode mode, int32_t level, bool limit,
                                 const std::string& where, const std::string& before) {
    EXPECT_EQ(s.FollowsPositionsAlone(), c.PositionsAlone) << where;
    // One point, then every point, moved the way an editor moves them.
    const int32_t one = s.NumberOfControlPoints() / 2;
    std::vector<int32_t> moved = {one};
    TNavoSubdivisionControlPoint* p = s.GetControlPoint(one);
    p->SetCoordinate(MovedNetTarget(p->Coordinate(), one));
    EXPECT_EQ(s.HoldsComputedMesh(), c.PositionsAlone) << where;
    const std::string afterOne = MovedNetDescription(s);
    EXPECT_EQ(s.FollowsPositionsAlone(), c.PositionsAlone) << where;
    EXPECT_NE(afterOne, before) << where;
    std::string built = FreshlyBuiltMovedNet(c, moved, mode, level, limit);
    ASSERT_TRUE(afterOne == built) << where << ", one point moved\n" << MovedNetFirstDifference(afterOne, built);
    moved.clear();
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
      moved.push_back(i);
      if (i == one) continue;
      TNavoSubdivisionControlPoint* q = s.GetControlPoint(i);
      q->SetCoordinate(MovedNetTarget(q->Coordinate(), i));
    }
    // Every point has now moved once: the reference net moves them all at once.
    TNavoSubdivisionSurface reference;
    c.Make(reference);
    for (int32_t i : moved) {
      TNavoSubdivisionControlPoint* r = reference.GetControlPoint(i);
      r->SetCoordinateDirect(MovedNetTarget(r->Coordinate(), i));
    }
    PrepareMovedNetSurface(reference, mode, level, limit);
    // Drawn as well: the same crease lines and curvature colours.
    const std::string afterAll = MovedNetDescription(s, true);
    built = MovedNetDescription(reference, true);
    ASSERT_TRUE(afterAll == built) << where << ", every point moved\n"
                                   << MovedNetFirstDifference(afterAll, built);
    EXPECT_EQ(afterAll.find('?'), std::string::npos) << where;
  });
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionMovedNet, ::testing::ValuesIn(MovedNetCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A drag: one point moved again and again, then another, then two at once, then all and
// one again, the surface drawn after each step. After the first step only what the moved points reach is worked
// out again; every step must still show what the net as it stands builds to.
TEST_P(SubdivisionMovedNet, ADragShowsWhatTheDraggedNetBuildsTo) {
  const TMovedNetCase& c = GetParam();
  ForEachMovedNetSetting(c, [&c](TNavoSubdivisionSurface& s, TNavoSubdivisionMode mode, int32_t level, bool limit,
                                 const std::string& where, const std::string&) {
    const int32_t count = s.NumberOfControlPoints();
    const int32_t one = count / 2;
    // Then every point at once, and one point again: a move of a few points after a
    // replay of every point.
    std::vector<int32_t> all(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) all[i] = i;
    const std::vector<std::vector<int32_t>> steps = {{one}, {one}, {(one + 1) % count}, {0, count - 1}, all, {one}};
    std::vector<T3DCoordinate> at(static_cast<size_t>(count));
    for (size_t k = 0; k < steps.size(); ++k) {
      for (const int32_t i : steps[k]) {
        TNavoSubdivisionControlPoint* p = s.GetControlPoint(i);
        p->SetCoordinate(MovedNetTarget(p->Coordinate(), i + static_cast<int32_t>(k)));
      }
      for (int32_t i = 0; i < count; ++i) at[i] = s.GetControlPoint(i)->Coordinate();
      const std::string dragged = MovedNetDescription(s);
      EXPECT_EQ(s.FollowsPositionsAlone(), c.PositionsAlone) << where;
      const std::string built = FreshlyBuiltNetAt(c, at, mode, level, limit);
      ASSERT_TRUE(dragged == built) << where << ", step " << k << "\n" << MovedNetFirstDifference(dragged, built);
    }
  });
}

// An edit made after a move and before the surface is drawn again.
struct TEditAfterMove {
  const char* Name;
  std::function<void(TNavoSubdivisionSurface&)> Edit;
  bool PositionsAlone;  // the move is still followed by positions alone afterwards
};

std::vector<TEditAfterMove> EditsAfterMove() {
  return {
      {"crease_set", [](TNavoSubdivisionSurface& S) {
         S.EdgeExists(S.GetControlPoint(11), S.GetControlPoint(12))->SetCrease(true);
       }, false},
      {"corner_made", [](TNavoSubdivisionSurface& S) { S.GetControlPoint(13)->SetVertexType(svCorner); }, false},
      {"face_added",
       testnets::AddFaceBesideFirstEdge, false},
      {"level_raised", [](TNavoSubdivisionSurface& S) { S.SetDesiredSubdivisionLevel(3); }, false},
      {"limit_dropped", [](TNavoSubdivisionSurface& S) { S.ProjectToLimitSurface = false; }, true},
      {"calculation_mesh", [](TNavoSubdivisionSurface& S) { S.CalculationMesh = true; }, true},
      {"moved_again",
       [](TNavoSubdivisionSurface& S) {
         TNavoSubdivisionControlPoint* p = S.GetControlPoint(6);
         p->SetCoordinate(MovedNetTarget(p->Coordinate(), 6));
       }, true},
  };
}

class SubdivisionEditAfterMove : public ::testing::TestWithParam<TEditAfterMove> {};

// The case's edit made after DragSteps drag steps of one point and one more move of it,
// before the surface is drawn again.
void CheckEditAfterMove(const TEditAfterMove& C, int32_t DragSteps) {
  const TNet net = testnets::Mixed();
  constexpr int32_t kMoved = 12;
  TNavoSubdivisionSurface s;
  testnets::Build(s, net);
  PrepareMovedNetSurface(s, fmQuadTriangle, 2, true);
  MovedNetDescription(s);
  ASSERT_TRUE(s.FollowsPositionsAlone());
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(kMoved);
  for (int32_t step = 0; step < DragSteps; ++step) {
    p->SetCoordinate(MovedNetTarget(p->Coordinate(), kMoved + 1 + step));
    MovedNetDescription(s);
  }
  p->SetCoordinate(MovedNetTarget(p->Coordinate(), kMoved));
  const T3DCoordinate movedTo = p->Coordinate();
  C.Edit(s);
  EXPECT_EQ(s.FollowsPositionsAlone(), C.PositionsAlone) << C.Name;
  const std::string edited = MovedNetDescription(s);

  TNavoSubdivisionSurface reference;
  testnets::Build(reference, net);
  reference.GetControlPoint(kMoved)->SetCoordinateDirect(movedTo);
  PrepareMovedNetSurface(reference, fmQuadTriangle, 2, true);
  C.Edit(reference);
  const std::string built = MovedNetDescription(reference);
  EXPECT_TRUE(edited == built) << C.Name << "\n" << MovedNetFirstDifference(edited, built);
}

// Whatever else changes while a move waits to be followed, the surface shows what a net
// with the move and the change builds to.
TEST_P(SubdivisionEditAfterMove, ShowsWhatTheEditedNetBuildsTo) { CheckEditAfterMove(GetParam(), 0); }

// The same in the middle of a drag, where a move works out only what the moved point
// reaches.
TEST_P(SubdivisionEditAfterMove, InADragShowsWhatTheEditedNetBuildsTo) { CheckEditAfterMove(GetParam(), 2); }

INSTANTIATE_TEST_SUITE_P(Edits, SubdivisionEditAfterMove, ::testing::ValuesIn(EditsAfterMove()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A locked control point ignores the move and nothing waits to be followed.
TEST(SubdivisionEditAfterMoveLocked, LockedPointLeavesTheSurfaceBuilt) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Mixed());
  PrepareMovedNetSurface(s, fmCatmullClark, 2, false);
  const std::string before = MovedNetDescription(s);
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(7);
  p->SetLocked(true);
  p->SetCoordinate(MovedNetTarget(p->Coordinate(), 7));
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(MovedNetDescription(s), before);
}

}  // namespace
}  // namespace navo

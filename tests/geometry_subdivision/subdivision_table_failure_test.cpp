// A refinement in tables that cannot get its memory leaves the surface whole: a moved
// net waits with the refined mesh as it was, a whole build leaves the surface unbuilt
// rather than half refined, and either is made good by the next rebuild once the
// memory is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "refined_structure.h"
#include "subdivision_nets.h"

namespace navo {
namespace {

constexpr int32_t kCappedPoint = 7;

void MakeCappedGrid(TNavoSubdivisionSurface& S) {
  testnets::Build(S, testnets::WavyGrid(4, 3));
  S.SetSubdivisionMode(fmCatmullClark);
  S.SetDesiredSubdivisionLevel(3);
}

// The same with control curves, whose refined chains are elements: its build makes the
// finest level as elements at once, and the first move makes that level's tables.
void MakeCappedGridWithCurves(TNavoSubdivisionSurface& S) {
  testnets::WavyGridWithCurves(S, 4, 3);
  S.SetSubdivisionMode(fmCatmullClark);
  S.SetDesiredSubdivisionLevel(3);
}

T3DCoordinate CappedTarget(const T3DCoordinate& P) { return T3DCoordinate{P.X, P.Y + 0.1f, P.Z + 0.3f}; }

std::vector<T3DCoordinate> RefinedCoordinates(const TNavoSubdivisionSurface& S) {
  std::vector<T3DCoordinate> result;
  for (const auto& p : S.Points()) result.push_back(p->Coordinate());
  return result;
}

// The surface built from the grid with the point already moved.
std::string CappedGridBuiltMoved(void (*Make)(TNavoSubdivisionSurface&) = MakeCappedGrid) {
  TNavoSubdivisionSurface s;
  Make(s);
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(kCappedPoint);
  p->SetCoordinateDirect(CappedTarget(p->Coordinate()));
  s.Rebuild();
  return testnets::DescribeRefinedMesh(s);
}

TEST(SubdivisionTableFailure, AMoveWhoseTablesCannotBeMadeKeepsTheMeshAsItWas) {
  TNavoSubdivisionSurface s;
  MakeCappedGridWithCurves(s);
  s.Rebuild();
  ASSERT_TRUE(s.FollowsPositionsAlone());
  ASSERT_FALSE(s.ElementsPending());
  const std::vector<T3DCoordinate> before = RefinedCoordinates(s);
  const T3DCoordinate boxMin = s.Min();
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(kCappedPoint);
  {
    const testnets::TTableFaceCap cap(s, 8);
    p->SetCoordinate(CappedTarget(p->Coordinate()));
    EXPECT_THROW(s.Rebuild(), std::bad_alloc);
    EXPECT_FALSE(s.Build());
    EXPECT_TRUE(s.HoldsComputedMesh());
    EXPECT_TRUE(s.FollowsPositionsAlone());
    EXPECT_EQ(s.CurrentSubdivisionLevel(), 3);
    const std::vector<T3DCoordinate> after = RefinedCoordinates(s);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i].X, before[i].X) << i;
      ASSERT_EQ(after[i].Y, before[i].Y) << i;
      ASSERT_EQ(after[i].Z, before[i].Z) << i;
    }
    EXPECT_EQ(s.ControlFaces()[0]->Min().X, boxMin.X);
  }
  s.Rebuild();
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(testnets::DescribeRefinedMesh(s), CappedGridBuiltMoved(MakeCappedGridWithCurves));
}

// A build that keeps its finest level in tables made every table a move needs: the move
// goes through under any limit on new tables, and the elements made afterwards show it.
TEST(SubdivisionTableFailure, AMoveAfterABuildInTablesNeedsNoNewTables) {
  const std::string expected = CappedGridBuiltMoved();
  TNavoSubdivisionSurface s;
  MakeCappedGrid(s);
  s.Rebuild();
  ASSERT_TRUE(s.ElementsPending());
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(kCappedPoint);
  {
    const testnets::TTableFaceCap cap(s, 8);
    p->SetCoordinate(CappedTarget(p->Coordinate()));
    s.Rebuild();
    EXPECT_TRUE(s.Build());
    EXPECT_EQ(testnets::DescribeRefinedMesh(s), expected);
  }
}

TEST(SubdivisionTableFailure, ABuildThatCannotFinishLeavesTheSurfaceUnbuilt) {
  TNavoSubdivisionSurface s;
  MakeCappedGrid(s);
  TNavoSubdivisionControlPoint* p = s.GetControlPoint(kCappedPoint);
  p->SetCoordinateDirect(CappedTarget(p->Coordinate()));
  {
    const testnets::TTableFaceCap cap(s, 20);
    EXPECT_THROW(s.Rebuild(), std::bad_alloc);
    EXPECT_FALSE(s.Build());
    EXPECT_FALSE(s.HoldsComputedMesh());
    EXPECT_EQ(s.CurrentSubdivisionLevel(), 0);
    EXPECT_TRUE(s.Points().empty());
    EXPECT_TRUE(s.Edges().empty());
    for (const auto& face : s.ControlFaces()) EXPECT_EQ(face->ChildCount(), 0);
  }
  s.Rebuild();
  EXPECT_EQ(testnets::DescribeRefinedMesh(s), CappedGridBuiltMoved());
}

}  // namespace
}  // namespace navo

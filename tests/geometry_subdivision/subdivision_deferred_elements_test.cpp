// A build from the control net keeps its finest level in tables and makes the linked
// points, edges and faces only when a caller first asks for them. Whatever the caller
// reads first, and whatever happened before (moves, the limit, a calculation mesh), the
// elements must be those a build element by element makes, to the bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "refined_structure.h"
#include "subdivision_net_cases.h"
#include "subdivision_nets.h"

namespace navo {
namespace {

using testnets::TNet;

struct TSettings {
  TNavoSubdivisionMode Mode = fmCatmullClark;
  bool Limit = false;
  bool CalculationMesh = false;
  int32_t Level = 2;
};

void Prepare(TNavoSubdivisionSurface& S, const TNet& Net, const TSettings& Settings) {
  testnets::Build(S, Net);
  S.SetSubdivisionMode(Settings.Mode);
  S.ProjectToLimitSurface = Settings.Limit;
  S.CalculationMesh = Settings.CalculationMesh;
  S.SetDesiredSubdivisionLevel(Settings.Level);
}

// Control point I moved by a step that differs from point to point.
T3DCoordinate Moved(const T3DCoordinate& P, int32_t I) {
  return T3DCoordinate{P.X + 0.05f * static_cast<float>(I % 3), P.Y - 0.02f * static_cast<float>(I % 5),
                       P.Z + 0.11f};
}

// The mesh a build element by element makes of Net with the control points Moves moves.
std::string ElementByElement(const TNet& Net, const TSettings& Settings,
                             const std::function<void(TNavoSubdivisionSurface&)>& Moves) {
  TNavoSubdivisionSurface s;
  s.RefinementOptions().RefineInTables = false;
  Prepare(s, Net, Settings);
  Moves(s);
  s.Rebuild();
  EXPECT_FALSE(s.ElementsPending());
  return testnets::DescribeRefinedMesh(s);
}

std::vector<std::pair<const char*, TNet>> Nets() {
  return {{"creased box", testnets::CreasedBox()},
          {"dart and corners", testnets::DartAndCorners()},
          {"open grid", testnets::WavyGrid(3, 2)},
          {"quads and triangles", testnets::Mixed()},
          {"pentagon", testnets::Ring(5)}};
}

void MoveAll(TNavoSubdivisionSurface& S) {
  for (int32_t i = 0; i < S.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* p = S.GetControlPoint(i);
    p->SetCoordinate(Moved(p->Coordinate(), i));
  }
}

TEST(SubdivisionDeferredElements, CountsAndBoxesComeFromTheTablesAndTheElementsMatchWhenAskedFor) {
  const TSettings settingsList[] = {
      {fmCatmullClark, false, false, 1}, {fmCatmullClark, true, false, 3}, {fmQuadTriangle, true, false, 2},
      {fmQuadTriangle, false, true, 3},  {fmCatmullClark, false, false, 4},
  };
  for (const auto& [name, net] : Nets()) {
    for (const TSettings& settings : settingsList) {
      SCOPED_TRACE(testing::Message() << name << ", mode " << static_cast<int>(settings.Mode) << ", limit "
                                      << settings.Limit << ", calculation " << settings.CalculationMesh
                                      << ", level " << settings.Level);
      const std::string expected = ElementByElement(net, settings, [](TNavoSubdivisionSurface&) {});
      TNavoSubdivisionSurface eager;
      eager.RefinementOptions().RefineInTables = false;
      Prepare(eager, net, settings);
      eager.Rebuild();
      TNavoSubdivisionSurface s;
      Prepare(s, net, settings);
      s.Rebuild();
      ASSERT_TRUE(s.ElementsPending());
      // Counts, boxes and whether normals are known are answered without elements.
      EXPECT_EQ(s.NumberOfFaces(), eager.NumberOfFaces());
      EXPECT_EQ(s.NumberOfPoints(), eager.NumberOfPoints());
      EXPECT_FALSE(s.NormalsCalculated());
      T3DCoordinate min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
      T3DCoordinate eagerMin = min, eagerMax = max;
      s.Extents(min, max);
      eager.Extents(eagerMin, eagerMax);
      EXPECT_TRUE(min == eagerMin && max == eagerMax);
      EXPECT_TRUE(s.ElementsPending());
      EXPECT_TRUE(testnets::DescribeRefinedMesh(s) == expected);
      EXPECT_FALSE(s.ElementsPending());
    }
  }
}

TEST(SubdivisionDeferredElements, MovesBeforeAndAfterTheElementsAreMadeGiveTheMovedMesh) {
  for (const auto& [name, net] : Nets()) {
    for (const bool limit : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << ", limit " << limit);
      const TSettings settings{fmCatmullClark, limit, false, 3};
      const std::string expected = ElementByElement(net, settings, MoveAll);

      // Moved while only the tables hold the finest level.
      TNavoSubdivisionSurface before;
      Prepare(before, net, settings);
      before.Rebuild();
      ASSERT_TRUE(before.ElementsPending());
      MoveAll(before);
      before.Rebuild();
      EXPECT_TRUE(before.ElementsPending());
      EXPECT_TRUE(testnets::DescribeRefinedMesh(before) == expected);

      // Moved after a reader made the elements: they follow the tables.
      TNavoSubdivisionSurface after;
      Prepare(after, net, settings);
      after.Rebuild();
      ASSERT_GT(after.Points().size(), 0u);
      const TNavosubdivisionPoint* first = after.GetPoint(0);
      MoveAll(after);
      after.Rebuild();
      EXPECT_EQ(after.GetPoint(0), first);
      EXPECT_TRUE(testnets::DescribeRefinedMesh(after) == expected);
    }
  }
}

TEST(SubdivisionDeferredElements, ChangesOfTheNetWhileTheElementsWaitRebuildFromTheNewNet) {
  const TSettings settings{fmCatmullClark, true, false, 2};
  const TNet grid = testnets::WavyGrid(3, 3);
  // A new triangle on the border: the refined mesh is dropped, nothing of the old level
  // is made afterwards.
  auto addFace = [](TNavoSubdivisionSurface& S) {
    TNavoSubdivisionControlPoint* added = S.AddControlPoint();
    added->SetCoordinateDirect(T3DCoordinate{-1.0f, -1.0f, 0.3f});
    S.AddControlFace({S.GetControlPoint(1), S.GetControlPoint(0), added}, true);
  };
  auto buildEditBuild = [&](TNavoSubdivisionSurface& S) {
    Prepare(S, grid, settings);
    S.Rebuild();
    addFace(S);
    EXPECT_FALSE(S.ElementsPending());
    EXPECT_FALSE(S.Build());
    S.Rebuild();
  };
  std::string expected;
  {
    TNavoSubdivisionSurface eager;
    eager.RefinementOptions().RefineInTables = false;
    buildEditBuild(eager);
    expected = testnets::DescribeRefinedMesh(eager);
  }
  TNavoSubdivisionSurface s;
  buildEditBuild(s);
  EXPECT_TRUE(testnets::DescribeRefinedMesh(s) == expected);
}

}  // namespace
}  // namespace navo

// The surface refines in tables where it can and element by element elsewhere; both
// must give the same mesh to the bit, links and list orders included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/snapshot_reading.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/subdivision_wide_smoothing.h"
#include "refined_drawing.h"
#include "refined_structure.h"
#include "subdivision_net_cases.h"
#include "subdivision_nets.h"

namespace navo {
namespace {

using testnets::TNet;

using testnets::Awkward;
using testnets::Mixed;
using testnets::Ring;
using testnets::WavyGrid;

// Two crossing control curves on a wavy grid, one of them over a crease line.
void WithCurves(TNavoSubdivisionSurface& S) { testnets::WavyGridWithCurves(S, 6, 4); }

// Where two descriptions part: the first line that differs in each.
std::string FirstDifference(const std::string& A, const std::string& B) {
  size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
  const size_t start = A.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  auto line = [from](const std::string& S) { return S.substr(from, S.find('\n', from) - from); };
  return "tables: " + line(A) + "\nelements: " + line(B);
}

std::string Refined(const std::function<void(TNavoSubdivisionSurface&)>& Make, TNavoSubdivisionMode Mode,
                    bool Limit, bool CalculationMesh, int32_t Level, bool InTables) {
  TNavoSubdivisionSurface s;
  s.RefinementOptions().RefineInTables = InTables;
  Make(s);
  s.SetSubdivisionMode(Mode);
  s.ProjectToLimitSurface = Limit;
  s.CalculationMesh = CalculationMesh;
  s.SetDesiredSubdivisionLevel(Level);
  s.Rebuild();
  // Built twice: the second rebuild starts from storage the first one left.
  s.SetBuild(false);
  s.Rebuild();
  return testnets::DescribeRefinedMesh(s);
}

TEST(SubdivisionTableRefinement, GivesTheSameMeshAsElementByElement) {
  struct TCase {
    const char* Name;
    std::function<void(TNavoSubdivisionSurface&)> Make;
  };
  const TCase cases[] = {
      {"creased cube", testnets::MakeFrom(testnets::CreasedBox())},
      {"dart and corners", testnets::MakeFrom(testnets::DartAndCorners())},
      {"three creases in a point", testnets::MakeFrom(testnets::ThreeCreasesInAPoint())},
      {"triangles", testnets::MakeFrom(testnets::Triangulated(WavyGrid(3, 3)))},
      {"quads and triangles", testnets::MakeFrom(Mixed())},
      {"pentagon", testnets::MakeFrom(Ring(5))},
      {"face of twenty corners", testnets::MakeFrom(Ring(20))},
      {"three faces on an edge", testnets::MakeFrom(Awkward())},
      {"repeated corner", testnets::MakeFrom(testnets::RepeatedCorner())},
      {"control curves", WithCurves},
  };
  for (const TCase& c : cases) {
    for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
      for (int32_t level = 1; level <= 3; ++level) {
        const std::string tables = Refined(c.Make, mode, false, false, level, true);
        const std::string elements = Refined(c.Make, mode, false, false, level, false);
        EXPECT_TRUE(tables == elements) << c.Name << ", mode " << static_cast<int>(mode) << ", level " << level << "\n"
                                        << FirstDifference(tables, elements);
        EXPECT_EQ(tables.find('?'), std::string::npos) << c.Name;
      }
    }
  }
  // Projected to the limit, and a calculation mesh, which keeps every point where the
  // split put it.
  EXPECT_TRUE(Refined(WithCurves, fmQuadTriangle, true, false, 3, true) ==
              Refined(WithCurves, fmQuadTriangle, true, false, 3, false));
  EXPECT_TRUE(Refined(testnets::MakeFrom(testnets::CreasedBox()), fmQuadTriangle, false, true, 3, true) ==
              Refined(testnets::MakeFrom(testnets::CreasedBox()), fmQuadTriangle, false, true, 3, false));
}

// What a surface shows once built: the refined mesh, its normals and curvature, and its
// drawing as text, and the numbers the text is made of for the size of a difference.
struct TShownSurface {
  std::string Text;
  std::vector<double> Numbers;
};

TShownSurface Shown(const std::function<void(TNavoSubdivisionSurface&)>& Make, TNavoSubdivisionMode Mode, bool Limit,
                    int32_t Level, bool InTables) {
  TNavoSubdivisionSurface s;
  s.RefinementOptions().RefineInTables = InTables;
  Make(s);
  s.SetSubdivisionMode(Mode);
  s.ProjectToLimitSurface = Limit;
  s.SetDesiredSubdivisionLevel(Level);
  s.Rebuild();
  TShownSurface shown;
  shown.Text = testnets::DescribeRefinedMesh(s) + testnets::DescribeNormalsAndCurvature(s) + testnets::DescribeDrawing(s);
  for (const auto& p : s.Points()) {
    const T3DCoordinate c = p->Coordinate();
    shown.Numbers.insert(shown.Numbers.end(), {c.X, c.Y, c.Z});
  }
  for (const T3DCoordinate& n : s.Normals()) shown.Numbers.insert(shown.Numbers.end(), {n.X, n.Y, n.Z});
  for (float k : s.GausCurvature()) shown.Numbers.push_back(k);
  return shown;
}

class SubdivisionTablesAgainstElements : public ::testing::TestWithParam<testnets::TNetCase> {};

// Every net at levels 1 to 4, in both modes, with and without the limit: the tables and
// the element-by-element refinement give the same points in the same order, the same
// links, normals, curvature, crease lines and drawing with its colours.
TEST_P(SubdivisionTablesAgainstElements, ShowTheSameSurface) {
  const testnets::TNetCase& c = GetParam();
  double largest = 0.0;
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (bool limit : {false, true}) {
      for (int32_t level = 1; level <= 4; ++level) {
        const std::string where = std::string(c.Name) + (mode == fmCatmullClark ? " catmull-clark" : " quad-triangle") +
                                  (limit ? " limit" : "") + " level " + std::to_string(level);
        const TShownSurface tables = Shown(c.Make, mode, limit, level, true);
        const TShownSurface elements = Shown(c.Make, mode, limit, level, false);
        ASSERT_EQ(tables.Numbers.size(), elements.Numbers.size()) << where;
        for (size_t i = 0; i < tables.Numbers.size(); ++i) {
          largest = std::max(largest, std::fabs(tables.Numbers[i] - elements.Numbers[i]));
        }
        ASSERT_TRUE(tables.Text == elements.Text) << where << "\n" << FirstDifference(tables.Text, elements.Text);
        EXPECT_EQ(tables.Text.find('?'), std::string::npos) << where;
      }
    }
  }
  EXPECT_LE(largest, 1e-12) << c.Name;
  RecordProperty("largest_difference", testing::PrintToString(largest));
}

// The smoothing walk in 256-bit lanes gives the scalar walk's points to the bit: on a net
// whose sums round, cancel to zeros and span far apart sizes, with triangles and a crease
// among the quadrilaterals, large enough at level 4 for several blocks of shares, built
// whole and then dragged through the kept tables.
TEST(SubdivisionTableRefinement, WideSmoothingGivesTheScalarWalksPoints) {
  if (!WideSmoothingAvailable()) GTEST_SKIP() << "no 256-bit lanes on this processor";
  TNet net = WavyGrid(6, 5);
  net.Points[8] = T3DCoordinate{-0.0f, 0.0f, -0.0f};
  net.Points[9] = T3DCoordinate{3e37f, -1e-44f, 0.1f};
  net.Points[16] = T3DCoordinate{16777215.0f, 1.0f / 3.0f, -2.0f / 3.0f};
  net.Points[23] = T3DCoordinate{-1e-38f, 1e30f, 7.0f};
  net.Faces[10] = {net.Faces[10][0], net.Faces[10][1], net.Faces[10][2]};
  net.Creases = {{15, 16}, {16, 17}};
  auto shown = [&net](bool Wide, TNavoSubdivisionMode Mode, int32_t Level) {
    // Sizes far beyond any model, which no setter takes: put in as a snapshot reads back.
    const TNavoSnapshotReading asWritten;
    TNavoSubdivisionSurface s;
    s.RefinementOptions().WideSmoothing = Wide;
    testnets::Build(s, net);
    s.SetSubdivisionMode(Mode);
    s.ProjectToLimitSurface = false;
    s.SetDesiredSubdivisionLevel(Level);
    s.Rebuild();
    std::string out = testnets::DescribeRefinedMesh(s);
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
      const T3DCoordinate c = s.GetControlPoint(i)->Coordinate();
      s.GetControlPoint(i)->SetCoordinate({c.X * 1.001f, c.Y - 0.25f, c.Z + 0.125f * static_cast<float>(i % 3)});
    }
    s.Rebuild();
    return out + testnets::DescribeRefinedMesh(s);
  };
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (int32_t level = 1; level <= 4; ++level) {
      const std::string wide = shown(true, mode, level);
      const std::string scalar = shown(false, mode, level);
      EXPECT_TRUE(wide == scalar) << "mode " << static_cast<int>(mode) << ", level " << level << "\n"
                                  << FirstDifference(wide, scalar);
    }
  }
}

// The face point of a quadrilateral read from the tables is the mean the linked faces
// work out, to the bit: corners whose sum rounds, of far apart sizes, with signed zeros.
TEST(SubdivisionTableRefinement, QuadrilateralFacePointIsTheCornerMean) {
  const std::vector<std::vector<T3DCoordinate>> quads = {
      {{0.1f, 0.2f, 0.3f}, {1.1f, -0.7f, 2.9f}, {3.3f, 1e-7f, -4.4f}, {-2.2f, 5.5f, 0.7f}},
      {{1e20f, -1e-20f, 3.0f}, {1.0f, 1e20f, -3.0f}, {-1e20f, 1.0f, 1e-30f}, {7.0f, -1e20f, 0.1f}},
      {{-0.0f, 0.0f, -0.0f}, {-0.0f, -0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f}},
      {{16777215.0f, 0.33333334f, -1.0f / 3.0f}, {1.0f, 0.33333334f, 2.0f / 3.0f},
       {1.0f, 0.33333334f, 1e-38f}, {1.0f, 0.33333334f, -1e-45f}},
  };
  for (size_t q = 0; q < quads.size(); ++q) {
    TFlatMesh mesh;
    // The corners out of list order, as in a refined level.
    mesh.Coordinates.assign(quads[q].begin(), quads[q].end());
    mesh.FaceFirst = {0, 4};
    mesh.Corners = {2, 0, 3, 1};
    const T3DCoordinate expected = CornerMean(4, [&](size_t k) { return quads[q][mesh.Corners[k]]; });
    const T3DCoordinate got = FacePointOf(mesh, 0);
    for (int32_t axis = 0; axis < 3; ++axis) {
      const float e = Component(expected, axis), g = Component(got, axis);
      EXPECT_EQ(std::memcmp(&e, &g, sizeof e), 0) << "quad " << q << " axis " << axis << ": " << e << " vs " << g;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionTablesAgainstElements, ::testing::ValuesIn(testnets::NetCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace navo

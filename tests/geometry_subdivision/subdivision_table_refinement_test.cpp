// The surface refines in tables where it can and element by element elsewhere; both
// must give the same mesh to the bit, links and list orders included.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "refined_structure.h"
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

std::function<void(TNavoSubdivisionSurface&)> FromNet(const TNet& Net) {
  return [Net](TNavoSubdivisionSurface& S) { testnets::Build(S, Net); };
}

std::string Refined(const std::function<void(TNavoSubdivisionSurface&)>& Make, TNavoSubdivisionMode Mode,
                    bool Limit, bool CalculationMesh, int32_t Level, bool InTables) {
  struct TRestore {
    ~TRestore() { RefineInTablesEnabled() = true; }
  } restore;
  RefineInTablesEnabled() = InTables;
  TNavoSubdivisionSurface s;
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
  TNet creased = testnets::Cube(1.0f, 1.5f, 2.0f);
  creased.Creases = {{0, 2}, {2, 3}, {3, 1}, {1, 0}, {4, 5}};
  TNet dartAndCorners = WavyGrid(4, 4);
  dartAndCorners.Creases = {{10, 11}, {11, 12}};
  dartAndCorners.Corners = {0, 18};
  TNet threeCreases = WavyGrid(4, 4);
  threeCreases.Creases = {{10, 11}, {11, 12}, {12, 13}, {13, 14}, {12, 17}, {17, 22}};
  TNet repeated = WavyGrid(2, 2);
  repeated.Points.push_back(T3DCoordinate{2.0f, -2.5f, 0.4f});
  repeated.Points.push_back(T3DCoordinate{3.0f, -1.0f, 0.1f});
  repeated.Faces.push_back({2, 9, 10, 2, 5});

  struct TCase {
    const char* Name;
    std::function<void(TNavoSubdivisionSurface&)> Make;
  };
  const TCase cases[] = {
      {"creased cube", FromNet(creased)},
      {"dart and corners", FromNet(dartAndCorners)},
      {"three creases in a point", FromNet(threeCreases)},
      {"triangles", FromNet(testnets::Triangulated(WavyGrid(3, 3)))},
      {"quads and triangles", FromNet(Mixed())},
      {"pentagon", FromNet(Ring(5))},
      {"face of twenty corners", FromNet(Ring(20))},
      {"three faces on an edge", FromNet(Awkward())},
      {"repeated corner", FromNet(repeated)},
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
  EXPECT_TRUE(Refined(FromNet(creased), fmQuadTriangle, false, true, 3, true) ==
              Refined(FromNet(creased), fmQuadTriangle, false, true, 3, false));
}

}  // namespace
}  // namespace navo

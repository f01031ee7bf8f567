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

TNet WavyGrid(int32_t N, int32_t M) {
  return testnets::Grid(N, M, 1.0f, [](float x) { return 0.3f * std::sin(1.3f * x) + 0.05f * x * x; });
}

// A ring of quadrilaterals around one face of Corners corners.
TNet Ring(int32_t Corners) {
  TNet net;
  for (int32_t ring = 1; ring <= 2; ++ring) {
    for (int32_t i = 0; i < Corners; ++i) {
      const double a = 2.0 * std::numbers::pi * i / Corners;
      net.Points.push_back(T3DCoordinate{static_cast<float>(ring * std::cos(a)), static_cast<float>(ring * std::sin(a)),
                                         static_cast<float>(0.3 * (ring - 1) * ((i % 2) - 0.5))});
    }
  }
  std::vector<int32_t> middle;
  for (int32_t i = 0; i < Corners; ++i) middle.push_back(i);
  net.Faces.push_back(middle);
  for (int32_t i = 0; i < Corners; ++i) {
    const int32_t j = (i + 1) % Corners;
    net.Faces.push_back({i, Corners + i, Corners + j, j});
  }
  return net;
}

// Three quadrilaterals on one edge, and a face that visits a point twice.
TNet Awkward() {
  TNet net;
  net.Points = {{0, 0, 0}, {1, 0, 0}};
  for (int32_t k = 0; k < 3; ++k) {
    const double a = 2.0 * std::numbers::pi * k / 3.0 + 0.3;
    net.Points.push_back(T3DCoordinate{0.0f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    net.Points.push_back(
        T3DCoordinate{1.1f, static_cast<float>(1.2 * std::cos(a)), static_cast<float>(std::sin(a))});
  }
  for (int32_t k = 0; k < 3; ++k) net.Faces.push_back({0, 1, 3 + 2 * k, 2 + 2 * k});
  return net;
}

TNet Mixed() {
  TNet net = WavyGrid(4, 3);
  const auto quads = net.Faces;
  net.Faces.clear();
  for (size_t i = 0; i < quads.size(); ++i) {
    const auto& f = quads[i];
    if (i % 3 == 1) {
      net.Faces.push_back({f[0], f[1], f[2]});
      net.Faces.push_back({f[0], f[2], f[3]});
    } else {
      net.Faces.push_back(f);
    }
  }
  return net;
}

// Two crossing control curves on a wavy grid, one of them over a crease line.
void WithCurves(TNavoSubdivisionSurface& S) {
  testnets::Build(S, WavyGrid(6, 4));
  auto addCurve = [&S](std::vector<int32_t> Points) {
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&S);
    for (int32_t i : Points) curve->AddPoint(S.GetControlPoint(i));
    for (size_t i = 1; i < Points.size(); ++i) {
      S.EdgeExists(S.GetControlPoint(Points[i - 1]), S.GetControlPoint(Points[i]))->SetCurve(curve.get());
    }
    S.AddControlCurve(std::move(curve));
  };
  addCurve({14, 15, 16, 17, 18, 19, 20});
  addCurve({3, 10, 17, 24, 31});
  for (auto [a, b] : {std::pair{5, 12}, {12, 19}, {19, 26}}) {
    S.EdgeExists(S.GetControlPoint(a), S.GetControlPoint(b))->SetCrease(true);
  }
}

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

// CFD panel meshes on a box and a cylinder, whose panels can be judged from the closed
// form: planar quads, the clipped surface tiled without gaps or overlaps, equal steps
// along each cut; the four families on the test hull; bounds and cuts that miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "geometry/mesh/poly_mesh.h"
#include "model_fixture.h"
#include "support/box_hull.h"
#include "support/test_hull.h"

namespace navo {
namespace {

struct TPanelCheck {
  double Area = 0;
  double WorstPlanarity = 0;
  int Panels = 0;
  int InnerEdges = 0, BoundaryEdges = 0, OtherEdges = 0;
  bool Finite = true;
};

double PanelDistance(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::hypot(double{A.X} - B.X, double{A.Y} - B.Y, double{A.Z} - B.Z);
}

// Area (two triangles per quad), the largest distance of a quad's fourth corner from the
// plane of the other three, and how many panels each edge has, counted from the corners.
TPanelCheck CheckPanels(TNavoPolyMesh& Mesh) {
  TPanelCheck check;
  std::map<std::pair<const void*, const void*>, int> edges;
  for (int32_t f = 0; f < Mesh.NumberOfFaces(); ++f) {
    const TNavoPolyMeshFace* face = Mesh.Face(f);
    ++check.Panels;
    std::vector<std::array<double, 3>> p;
    for (int32_t k = 0; k < face->NumberOfpoints(); ++k) {
      const T3DCoordinate q = face->Point(k)->Coordinate();
      check.Finite = check.Finite && std::isfinite(q.X) && std::isfinite(q.Y) && std::isfinite(q.Z);
      p.push_back({q.X, q.Y, q.Z});
      const void* a = face->Point(k);
      const void* b = face->Point((k + 1) % face->NumberOfpoints());
      ++edges[a < b ? std::pair{a, b} : std::pair{b, a}];
    }
    const auto sub = [](const std::array<double, 3>& A, const std::array<double, 3>& B) {
      return std::array<double, 3>{A[0] - B[0], A[1] - B[1], A[2] - B[2]};
    };
    const auto cross = [](const std::array<double, 3>& A, const std::array<double, 3>& B) {
      return std::array<double, 3>{A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
    };
    const auto norm = [](const std::array<double, 3>& A) { return std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]); };
    for (size_t k = 1; k + 1 < p.size(); ++k) check.Area += norm(cross(sub(p[k], p[0]), sub(p[k + 1], p[0]))) / 2;
    if (p.size() == 4) {
      std::array<double, 3> n = cross(sub(p[1], p[0]), sub(p[2], p[0]));
      const double length = norm(n);
      if (length > 0) {
        const std::array<double, 3> d = sub(p[3], p[0]);
        check.WorstPlanarity =
            std::max(check.WorstPlanarity, std::fabs(n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / length);
      }
    }
  }
  for (const auto& [edge, count] : edges) {
    if (count == 2)
      ++check.InnerEdges;
    else if (count == 1)
      ++check.BoundaryEdges;
    else
      ++check.OtherEdges;
  }
  return check;
}

class CFDMeshOnBox : public ::testing::Test {
 protected:
  static constexpr float kL = 4.0f, kB = 2.0f, kD = 1.5f, kTop = 1.0f, kAft = 0.5f, kForward = 3.5f;
  void SetUp() override { test::BuildBoxHull(ship, kL, kB, kD); }
  TNavoCFDMesh& Mesh(TNavoCFDMeshMethod Method, int32_t N, int32_t M) {
    TNavoCFDMesh& mesh = *ship.AddCFDMesh();
    mesh.SetAftLocation(kAft);
    mesh.SetForwardLocation(kForward);
    mesh.SetTop(kTop);
    mesh.SetMethod(Method);
    mesh.SetColCount(N);
    mesh.SetRowCount(M);
    return mesh;
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(CFDMeshOnBox, StationPanelsTileTheClippedBoxAsPlanarQuadsAtEqualSteps) {
  // Along each station the cut runs 1 m across the bottom and 1 m up the side: ten rows
  // of 0.2 m, one row boundary on the bilge.
  const int32_t n = 6, m = 10;
  TNavoCFDMesh& mesh = Mesh(mmStations, n, m);
  ASSERT_TRUE(mesh.Rebuild());
  TNavoPolyMesh& panels = mesh.Surface();
  const TPanelCheck check = CheckPanels(panels);
  EXPECT_EQ(check.Panels, n * m);
  EXPECT_TRUE(check.Finite);
  EXPECT_LT(check.WorstPlanarity, 1e-6);
  const double surface = (kB / 2 + kTop) * (kForward - kAft);
  EXPECT_NEAR(check.Area / surface, 1.0, 1e-3);
  EXPECT_EQ(check.OtherEdges, 0);
  EXPECT_EQ(check.BoundaryEdges, 2 * (n + m));
  EXPECT_EQ(check.InnerEdges, n * (m + 1) + m * (n + 1) - 2 * (n + m));
  // Each panel's sides along the cut (corner 0 to 1 and 2 to 3) are one step of 0.2 m;
  // those across the stations one column spacing.
  for (int32_t f = 0; f < panels.NumberOfFaces(); ++f) {
    const TNavoPolyMeshFace* face = panels.Face(f);
    ASSERT_EQ(face->NumberOfpoints(), 4);
    EXPECT_NEAR(PanelDistance(face->Point(0)->Coordinate(), face->Point(1)->Coordinate()), 0.2, 1e-6);
    EXPECT_NEAR(PanelDistance(face->Point(2)->Coordinate(), face->Point(3)->Coordinate()), 0.2, 1e-6);
    EXPECT_NEAR(PanelDistance(face->Point(1)->Coordinate(), face->Point(2)->Coordinate()),
                (kForward - kAft - 2e-4) / n, 1e-5);
  }
  // Every edge with one panel is a crease.
  for (int32_t e = 0; e < panels.NumberOfEdges(); ++e)
    EXPECT_EQ(panels.Edge(e)->Crease(), panels.Edge(e)->NumberOfFaces() == 1);
}

TEST_F(CFDMeshOnBox, WaterlinePanelsTileTheSide) {
  // Waterlines on the side only: the box clipped above the bottom.
  TNavoCFDMesh& mesh = Mesh(mmWaterlines, 8, 5);
  mesh.SetBottom(0.25f);
  ASSERT_TRUE(mesh.Rebuild());
  const TPanelCheck check = CheckPanels(mesh.Surface());
  EXPECT_EQ(check.Panels, 40);
  EXPECT_LT(check.WorstPlanarity, 1e-6);
  EXPECT_NEAR(check.Area / ((kTop - 0.25) * (kForward - kAft)), 1.0, 1e-3);
  EXPECT_EQ(check.OtherEdges, 0);
}

TEST_F(CFDMeshOnBox, ClosingTheTopAddsRowsDownToTheFirstRow) {
  TNavoCFDMesh& mesh = Mesh(mmStations, 20, 10);
  ASSERT_TRUE(mesh.Rebuild());
  EXPECT_EQ(mesh.Surface().NumberOfPoints(), 21 * 11);
  EXPECT_EQ(mesh.Surface().NumberOfFaces(), 200);
  mesh.SetTopPanels(2);
  mesh.SetCloseAtTop(true);
  EXPECT_FALSE(mesh.Build());
  EXPECT_EQ(mesh.Surface().NumberOfPoints(), 21 * 13);
  EXPECT_EQ(mesh.Surface().NumberOfFaces(), 240);
  // The last row lies on the y of the first row: the centre plane here.
  int32_t onCentre = 0;
  for (int32_t k = 0; k < mesh.Surface().NumberOfPoints(); ++k)
    onCentre += std::fabs(mesh.Surface().Point(k)->Coordinate().Y) < 1e-6f;
  EXPECT_EQ(onCentre, 2 * 21);
}

TEST_F(CFDMeshOnBox, BoundsThatLeaveNothingGiveAnEmptyMesh) {
  TNavoCFDMesh& mesh = Mesh(mmStations, 4, 4);
  mesh.SetAftLocation(3.0f);
  mesh.SetForwardLocation(1.0f);
  // An empty box says why there are no panels.
  EXPECT_FALSE(mesh.Rebuild());
  EXPECT_EQ(mesh.Surface().NumberOfFaces(), 0);
  EXPECT_EQ(mesh.BuildMessage(), "The aft boundary does not lie aft of the forward boundary: no panels were made.");
  T3DCoordinate min = MakePoint(7, 7, 7), max = MakePoint(8, 8, 8);
  mesh.Extents(min, max);
  EXPECT_EQ(min.X, 7.0f);
  EXPECT_EQ(max.Z, 8.0f);
  // Layers not used in hydrostatics give nothing either.
  ship.Surface().GetLayer(0)->SetUseInHydrostatics(false);
  TNavoCFDMesh& other = Mesh(mmStations, 4, 4);
  EXPECT_TRUE(other.Rebuild());
  EXPECT_EQ(other.Surface().NumberOfFaces(), 0);
}

TEST_F(CFDMeshOnBox, RadiatingPlanesKeepClearOfTheEnds) {
  // The first fan plane stands 0.1 mm inside the hull's end, as the stations do: on the
  // end face itself the cut is the whole face edge-on.
  for (const TNavoCFDMeshMethod method : {mmRadiatingForw, mmRadiatingAft}) {
    SCOPED_TRACE(static_cast<int>(method));
    TNavoCFDMesh& mesh = Mesh(method, 6, 4);
    mesh.SetAftLocation(0.0f);
    mesh.SetForwardLocation(kL);
    ASSERT_TRUE(mesh.Rebuild()) << mesh.BuildMessage();
    const TPanelCheck check = CheckPanels(mesh.Surface());
    EXPECT_TRUE(check.Finite);
    EXPECT_EQ(check.OtherEdges, 0);
    // No point of a fan plane beyond the inset plane at the starting end (the centre
    // plane's column runs along the whole keel).
    for (int32_t k = 0; k < mesh.Surface().NumberOfPoints(); ++k) {
      const float x = mesh.Surface().Point(k)->Coordinate().X;
      if (mesh.Surface().Point(k)->Coordinate().Y < 1e-3f) continue;
      if (method == mmRadiatingForw)
        EXPECT_GE(x, 0.5e-4f);
      else
        EXPECT_LE(x, kL - 0.5e-4f);
    }
  }
}

TEST_F(CFDMeshOnBox, RadiatingAftPanelsCloseWithoutGapsAtEqualStepsAlongEachPlane) {
  // Fan planes from the forward end: each runs across the bottom from the keel to the
  // side and up the side to the top clip; the last column is the keel line.
  const int32_t n = 6, m = 8;
  TNavoCFDMesh& mesh = Mesh(mmRadiatingAft, n, m);
  mesh.SetAftLocation(0.0f);
  mesh.SetForwardLocation(kL);
  ASSERT_TRUE(mesh.Rebuild()) << mesh.BuildMessage();
  TNavoPolyMesh& panels = mesh.Surface();
  const TPanelCheck check = CheckPanels(panels);
  EXPECT_TRUE(check.Finite);
  EXPECT_EQ(check.Panels, n * m);
  EXPECT_EQ(check.OtherEdges, 0);
  EXPECT_EQ(check.BoundaryEdges, 2 * (n + m));
  EXPECT_EQ(check.InnerEdges, n * (m + 1) + m * (n + 1) - 2 * (n + m));
  ASSERT_EQ(panels.NumberOfPoints(), (n + 1) * (m + 1));
  const auto grid = [&](int32_t Row, int32_t Column) { return panels.Point(Row * (n + 1) + Column)->Coordinate(); };
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    // Where the plane leaves the bottom: the place along the cut of a point is its
    // distance from the keel on the bottom, or the bottom's width plus its height.
    const T3DCoordinate keel = grid(0, i);
    EXPECT_NEAR(keel.Y, 0.0, 1e-6);
    const double angle = std::numbers::pi / 2 * i / n;
    const double bottom = (kB / 2) / std::cos(angle);
    const auto along = [&](const T3DCoordinate& P) {
      return P.Z < 1e-6f ? PanelDistance(P, keel) : bottom + P.Z;
    };
    for (int32_t j = 0; j <= m; ++j) EXPECT_NEAR(along(grid(j, i)), (bottom + kTop) * j / m, 2e-6 * kL) << j;
    // Each plane's points lie in the plane through the keel point, turned by the angle.
    for (int32_t j = 0; j <= m; ++j) {
      const T3DCoordinate p = grid(j, i);
      EXPECT_NEAR((p.X - keel.X) * std::cos(angle) + p.Y * std::sin(angle), 0.0, 2e-6 * kL);
    }
  }
  // The centre-plane column starts at the first point of the keel aft of the fan's keel
  // point and runs aft along the keel and up the aft end, at equal steps along that
  // profile; the box's end stands at x = 0. Before, it ran the other way and its first
  // row lay at the top of the aft end, twisting the panels next to it.
  EXPECT_LT(grid(0, n).X, grid(0, n - 1).X);
  EXPECT_LT(PanelDistance(grid(0, n), grid(0, n - 1)), 0.5);
  const auto alongProfile = [&](const T3DCoordinate& P) {
    return P.X > 1e-6f ? double{grid(0, n).X} - P.X : double{grid(0, n).X} + P.Z;
  };
  const double profile = grid(0, n).X + kTop;
  for (int32_t j = 0; j <= m; ++j) EXPECT_NEAR(alongProfile(grid(j, n)), profile * j / m, 2e-6 * kL) << j;
}

TEST(CFDMeshMissingCut, ACutThatMissesTheHullStopsWithAMessage) {
  // Two boxes with a gap between them: the middle station falls in the gap. Before, its
  // panels were left at the origin.
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildBoxHull(ship, 4.0f, 2.0f, 1.0f, 2, 1.0f);
  TNavoCFDMesh& mesh = *ship.AddCFDMesh();
  mesh.SetForwardLocation(4.0f);
  mesh.SetColCount(2);
  mesh.SetRowCount(4);
  EXPECT_FALSE(mesh.Rebuild());
  EXPECT_FALSE(mesh.BuildMessage().empty());
  EXPECT_EQ(mesh.Surface().NumberOfFaces(), 0);
}

// A horizontal cylinder of radius 1 along x, its starboard half (a symmetric layer),
// open at the ends.
void BuildHalfCylinder(TNavoShip& Ship, float L, int32_t Nx) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  constexpr int32_t kRing = 9;
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (int32_t i = 0; i <= Nx; ++i)
    for (int32_t k = 0; k < kRing; ++k) {
      const double a = std::numbers::pi * (-0.5 + static_cast<double>(k) / (kRing - 1));
      TNavoSubdivisionControlPoint* p = s.AddControlPoint();
      p->SetCoordinateDirect(T3DCoordinate{L * static_cast<float>(i) / static_cast<float>(Nx),
                                           static_cast<float>(std::cos(a)), static_cast<float>(1.0 + std::sin(a))});
      points.push_back(p);
    }
  const auto at = [&points](int32_t I, int32_t K) { return points[static_cast<size_t>(I * kRing + K)]; };
  for (int32_t i = 0; i < Nx; ++i)
    for (int32_t k = 0; k + 1 < kRing; ++k)
      s.AddControlFace({at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)}, true, nullptr);
  s.Initialize(1, 1, 1);
  s.GetLayer(0)->SetSymmetric(true);
  s.GetLayer(0)->SetUseInHydrostatics(true);
  Ship.ProjectSettings().SetProjectLength(L);
  Ship.SetBuild(false);
}

TEST(CFDMeshOnCylinder, PanelsTileTheClippedCylinder) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  BuildHalfCylinder(ship, 4.0f, 4);
  // The cut of the subdivided cylinder at mid-length, measured along the facets it
  // crosses: the girth. The surface between the clipping planes is the girth times the
  // length.
  TNavoIntersection* cut = ship.AddIntersection(fiStation, T3DPlane{1, 0, 0, -2.0f});
  cut->Rebuild();
  ASSERT_EQ(cut->Count(), 1);
  double girth = 0;
  const TNavoSpline& section = *cut->Items(0);
  for (int32_t k = 1; k < section.NumberOfPoints(); ++k) girth += PanelDistance(section.Points(k - 1), section.Points(k));
  EXPECT_NEAR(girth, std::numbers::pi, 0.1);  // a half circle, as the net shrinks it

  const int32_t n = 10, m = 40;
  TNavoCFDMesh& mesh = *ship.AddCFDMesh();
  mesh.SetAftLocation(1.0f);
  mesh.SetForwardLocation(3.0f);
  mesh.SetColCount(n);
  mesh.SetRowCount(m);
  ASSERT_TRUE(mesh.Rebuild());
  TNavoPolyMesh& panels = mesh.Surface();
  const TPanelCheck check = CheckPanels(panels);
  EXPECT_EQ(check.Panels, n * m);
  EXPECT_TRUE(check.Finite);
  // A cylinder along x is ruled: each panel's two cuts are the same curve moved along x.
  EXPECT_LT(check.WorstPlanarity, 1e-6);
  EXPECT_NEAR(check.Area / (girth * (2.0 - 2e-4)), 1.0, 1e-3);
  EXPECT_EQ(check.OtherEdges, 0);
  EXPECT_EQ(check.BoundaryEdges, 2 * (n + m));
  // Equal steps along each cut, measured along the facets: every cut of the cylinder is
  // the mid-length section moved along x, so each panel point's place along that section
  // (in y, z) is its arc length.
  std::vector<double> arcAt{0.0};
  for (int32_t k = 1; k < section.NumberOfPoints(); ++k)
    arcAt.push_back(arcAt.back() + PanelDistance(section.Points(k - 1), section.Points(k)));
  const auto arcOf = [&](const T3DCoordinate& P) {
    double best = 1e9, arc = 0;
    for (int32_t k = 1; k < section.NumberOfPoints(); ++k) {
      const T3DCoordinate a = section.Points(k - 1), b = section.Points(k);
      const double dy = double{b.Y} - a.Y, dz = double{b.Z} - a.Z;
      const double t = std::clamp(((P.Y - a.Y) * dy + (P.Z - a.Z) * dz) / (dy * dy + dz * dz), 0.0, 1.0);
      const double d = std::hypot(a.Y + t * dy - P.Y, a.Z + t * dz - P.Z);
      if (d < best) best = d, arc = arcAt[static_cast<size_t>(k) - 1] + t * (arcAt[static_cast<size_t>(k)] - arcAt[static_cast<size_t>(k) - 1]);
    }
    return arc;
  };
  for (int32_t f = 0; f < panels.NumberOfFaces(); ++f) {
    const TNavoPolyMeshFace* face = panels.Face(f);
    EXPECT_NEAR(std::fabs(arcOf(face->Point(0)->Coordinate()) - arcOf(face->Point(1)->Coordinate())), girth / m, 1e-6);
  }
}

TEST(CFDMeshOnTestHull, EveryFamilyMakesAClosedGridOfPanels) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  for (const TNavoCFDMeshMethod method : {mmStations, mmWaterlines, mmRadiatingForw, mmRadiatingAft}) {
    SCOPED_TRACE(static_cast<int>(method));
    TNavoCFDMesh& mesh = *ship.AddCFDMesh();
    mesh.SetAftLocation(0.0f);
    mesh.SetForwardLocation(test::kTestHullLength);
    mesh.SetTop(test::kTestHullDraft);
    mesh.SetMethod(method);
    mesh.SetColCount(24);
    mesh.SetRowCount(8);
    EXPECT_TRUE(mesh.Rebuild()) << mesh.BuildMessage();
    const TPanelCheck check = CheckPanels(mesh.Surface());
    EXPECT_TRUE(check.Finite);
    EXPECT_GT(check.Panels, 24 * 8 * 9 / 10);
    EXPECT_EQ(check.OtherEdges, 0);
    // Every point on the hull's side of the clipping box.
    for (int32_t k = 0; k < mesh.Surface().NumberOfPoints(); ++k) {
      const T3DCoordinate p = mesh.Surface().Point(k)->Coordinate();
      EXPECT_LE(p.Z, test::kTestHullDraft + 1e-3f);
      EXPECT_GE(p.Y, -1e-3f);
    }
  }
}

}  // namespace
}  // namespace navo

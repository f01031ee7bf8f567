// The surface's structure, its rebuild and what the refined mesh must show: kept boxes,
// the limit of a parabola, element counts per level, curvature, normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "geometry/coordinates.h"
#include "geometry/polygon_tests.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/mesh_consistency.h"
#include "geometry_subdivision/refined_structure.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

using testnets::TNet;

double MeshArea(const TNavoSubdivisionSurface& S) {
  double area = 0.0;
  for (const auto& f : S.ControlFaces()) {
    for (const auto& child : f->Children()) area += child->Area();
  }
  return area;
}

// The consistency of the computed mesh and of the control net: every edge's faces
// hold both its ends as consecutive corners, every point lists the faces that hold it.
void ExpectConsistent(const TNavoSubdivisionSurface& S) {
  auto checkEdge = [](const TNavoSubdivisionEdge* e) { testnets::ExpectEdgeConsistent(e); };
  for (const auto& e : S.ControlEdges()) {
    if (e->NumberOfFaces() > 0) checkEdge(e.get());
  }
  for (const auto& p : S.ControlPoints()) {
    for (const TNavoSubdivisionFace* f : p->Faces()) {
      EXPECT_GE(f->IndexOfPoint(p.get()), 0);
      EXPECT_TRUE(S.HasControlFace(static_cast<const TNavoSubdivisionControlFace*>(f)));
    }
    for (const TNavoSubdivisionEdge* e : p->Edges()) {
      EXPECT_TRUE(S.HasControlEdge(static_cast<const TNavoSubdivisionControlEdge*>(e)));
    }
  }
  for (const auto& f : S.ControlFaces()) testnets::ExpectFaceConsistent(f.get());
  for (const auto& e : S.Edges()) checkEdge(e.get());
  for (const auto& f : S.ControlFaces()) {
    for (const auto& e : f->InteriorEdges()) checkEdge(e.get());
  }
}

TEST(SubdivisionSurface, NewSurfaceDefaults) {
  TNavoSubdivisionSurface s;
  EXPECT_EQ(s.NumberOfLayers(), 1);
  EXPECT_EQ(s.GetLayer(0)->LayerID(), 0);
  EXPECT_EQ(s.ActiveLayer(), s.GetLayer(0));
  EXPECT_EQ(s.DesiredSubdivisionLevel(), 1);
  EXPECT_EQ(s.CurrentSubdivisionLevel(), 0);
  EXPECT_TRUE(s.ShowControlNet);
  EXPECT_FALSE(s.DrawMirror);
  EXPECT_TRUE(s.ProjectToLimitSurface);
  EXPECT_EQ(s.CreaseEdgePenWidth, 2);
  EXPECT_EQ(s.MainframeLocation, 1.0e10f);
  EXPECT_THROW(s.GetLayer(-1), TNavoGeometryError);
  EXPECT_EQ(s.GetControlPoint(-1), nullptr);
  s.SetDesiredSubdivisionLevel(7);
  EXPECT_EQ(s.DesiredSubdivisionLevel(), 4);
}

TEST(SubdivisionSurface, EmptyAndFacelessSurfacesRebuildToABox) {
  TNavoSubdivisionSurface s;
  EXPECT_EQ(s.Min().X, 0.0f);
  EXPECT_EQ(s.Max().X, 1.0f);
  EXPECT_EQ(s.Max().Z, 1.0f);
  EXPECT_FALSE(s.Build());
  s.AddControlPoint(T3DCoordinate{2, 3, 4});
  s.AddControlPoint(T3DCoordinate{-1, 5, 0});
  s.SetBuild(false);
  EXPECT_EQ(s.Min().X, -1.0f);
  EXPECT_EQ(s.Max().Y, 5.0f);
  EXPECT_FALSE(s.Build());
  EXPECT_EQ(s.CurrentSubdivisionLevel(), 0);
}

TEST(SubdivisionSurface, OneQuadAndOneTriangleAtLevelOne) {
  struct TCase {
    std::vector<T3DCoordinate> Corners;
    TNavoSubdivisionMode Mode;
    size_t Points;
    int32_t Faces, Interior, Border;
  };
  const TCase cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, fmQuadTriangle, 9, 4, 4, 8},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, fmQuadTriangle, 6, 4, 3, 6},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, fmCatmullClark, 7, 3, 3, 6},
      {{{0, 0, 0}, {1, 0, 0}, {1.5f, 1, 0}, {0.5f, 1.5f, 0}, {-0.5f, 1, 0}}, fmQuadTriangle, 11, 5, 5, 10},
  };
  for (const TCase& c : cases) {
    TNavoSubdivisionSurface s;
    s.SetSubdivisionMode(c.Mode);
    TNavoSubdivisionControlFace* f = s.AddControlFace(c.Corners, static_cast<int32_t>(c.Corners.size()));
    ASSERT_NE(f, nullptr);
    s.Rebuild();
    EXPECT_EQ(s.Points().size(), c.Points);
    EXPECT_EQ(f->ChildCount(), c.Faces);
    EXPECT_EQ(f->EdgeCount(), c.Interior);
    EXPECT_EQ(f->ControlEdgeCount(), c.Border);
    EXPECT_EQ(s.Edges().size(), static_cast<size_t>(c.Border));
    ExpectConsistent(s);
  }
  // Vertex points first, then edge points, then the face point.
  TNavoSubdivisionSurface s;
  s.ProjectToLimitSurface = false;
  s.AddControlFace({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4);
  s.Rebuild();
  EXPECT_EQ(s.Points()[8]->Coordinate().X, 1.0f);
  EXPECT_EQ(s.Points()[8]->Coordinate().Y, 1.0f);
  // Level 2: 16 children and 24 interior edges.
  s.SetDesiredSubdivisionLevel(2);
  s.Rebuild();
  EXPECT_EQ(s.GetControlFace(0)->ChildCount(), 16);
  EXPECT_EQ(s.GetControlFace(0)->EdgeCount(), 24);
}

TEST(SubdivisionSurface, ElementCountsPerLevelAndEulerCharacteristic) {
  for (int32_t level = 0; level <= 4; ++level) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    s.SetSubdivisionMode(fmCatmullClark);
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    const int32_t faces = 6 << (2 * level);
    if (level == 0) {
      EXPECT_EQ(s.NumberOfFaces(), 0);
      EXPECT_TRUE(s.Build());
      continue;
    }
    EXPECT_EQ(s.NumberOfFaces(), faces);
    // Closed quad mesh: E = 2F, V = E − F + 2.
    int32_t edges = static_cast<int32_t>(s.Edges().size());
    for (const auto& f : s.ControlFaces()) edges += f->EdgeCount();
    EXPECT_EQ(edges, 2 * faces);
    EXPECT_EQ(static_cast<int32_t>(s.Points().size()), faces + 2);
    ExpectConsistent(s);
  }
}

// A point's index is its place in the surface's list whatever the scheme, level or
// order of rebuilds, and a point the list does not hold has none.
TEST(SubdivisionSurface, VertexIndexIsThePlaceInTheListAfterEveryRebuild) {
  for (TNavoSubdivisionMode mode : {fmQuadTriangle, fmCatmullClark}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Triangulated(testnets::FlatGrid(3, 2)));
    s.SetSubdivisionMode(mode);
    for (int32_t level : {2, 3, 1}) {
      s.SetDesiredSubdivisionLevel(level);
      s.Rebuild();
      ASSERT_GT(s.NumberOfPoints(), 0);
      for (int32_t i = 0; i < s.NumberOfPoints(); ++i) ASSERT_EQ(s.GetPoint(i)->VertexIndex(), i) << level;
      EXPECT_EQ(s.IndexOfPoint(s.GetControlPoint(0)), -1);
      // A point whose remembered place is stale is still found.
      TNavosubdivisionPoint* last = s.GetPoint(s.NumberOfPoints() - 1);
      last->SetListIndex(0);
      EXPECT_EQ(s.IndexOfPoint(last), s.NumberOfPoints() - 1);
    }
  }
}

// A control face's interior points are the points of its children, each once in the
// order the children meet them, and its box is theirs; both follow every rebuild.
TEST(SubdivisionSurface, InteriorPointsAndBoxesFollowEveryRebuild) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Grid(3, 2, 1.0f, [](float x) { return 0.2f * x * x; }));
  s.SetSubdivisionMode(fmCatmullClark);
  auto expectFaithful = [&s](int32_t level) {
    for (const auto& face : s.ControlFaces()) {
      std::vector<const TNavosubdivisionPoint*> expected;
      for (const auto& child : face->Children()) {
        for (const TNavosubdivisionPoint* p : child->Points()) {
          if (std::find(expected.begin(), expected.end(), p) == expected.end()) expected.push_back(p);
        }
      }
      const auto& interior = face->InteriorPoints();
      ASSERT_EQ(interior.size(), expected.size()) << level;
      EXPECT_EQ(static_cast<int32_t>(interior.size()), ((1 << level) + 1) * ((1 << level) + 1));
      T3DCoordinate min = expected[0]->Coordinate(), max = min;
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(interior[i], expected[i]);
        GrowExtents(expected[i]->Coordinate(), min, max);
      }
      EXPECT_EQ(face->Min(), min);
      EXPECT_EQ(face->Max(), max);
    }
  };
  for (int32_t level : {1, 3, 2, 2}) {
    s.SetDesiredSubdivisionLevel(level);
    s.SetBuild(false);
    s.Rebuild();
    expectFaithful(level);
  }
  // A moved control point: new points, the same shape of lists.
  s.GetControlPoint(0)->SetCoordinate(T3DCoordinate{-1.0f, -1.0f, 2.0f});
  s.Rebuild();
  expectFaithful(2);
}

TEST(SubdivisionSurface, AllCreasedBoxKeepsItsBoxAtEveryLevel) {
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (int32_t level = 1; level <= 4; ++level) {
      TNet box = testnets::Cube(1, 2, 3);
      for (const auto& f : box.Faces) {
        for (size_t k = 0; k < f.size(); ++k) box.Creases.emplace_back(f[k], f[(k + 1) % f.size()]);
      }
      TNavoSubdivisionSurface s;
      testnets::Build(s, box);
      s.SetSubdivisionMode(mode);
      s.SetDesiredSubdivisionLevel(level);
      s.Rebuild();
      EXPECT_NEAR(MeshArea(s), 22.0, 1e-4) << level;
      EXPECT_EQ(s.Min().X, 0.0f);
      EXPECT_EQ(s.Max().Y, 2.0f);
      EXPECT_EQ(s.Max().Z, 3.0f);
      TLayerProperties props = s.GetLayer(0)->SurfaceProperties(0.001f);
      EXPECT_NEAR(props.SurfaceArea, 44.0, 1e-3);  // symmetric: both sides
      EXPECT_EQ(props.SurfaceCenterOfGravity.Y, 0.0f);
    }
  }
}

TEST(SubdivisionSurface, ParabolaRefinesTowardItsCubicLimit) {
  const float h = 0.5f;
  const TNet grid = testnets::Grid(10, 10, h, [](float x) { return x * x; });
  for (int32_t level = 1; level <= 3; ++level) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, grid);
    s.SetSubdivisionMode(fmCatmullClark);
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    int32_t checked = 0;
    for (const auto& p : s.Points()) {
      const T3DCoordinate c = p->Coordinate();
      if (std::fabs(c.X) > 2 * h || std::fabs(c.Y) > 2 * h) continue;
      EXPECT_NEAR(c.Z, c.X * c.X + h * h / 3, 1e-5) << c.X << " " << c.Y;
      ++checked;
    }
    EXPECT_GT(checked, 8);
  }
}

TEST(SubdivisionSurface, GaussBonnetOnASphereLikeNetAndZeroOnAFlatGrid) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube(2, 1.5f, 1));
  s.SetSubdivisionMode(fmCatmullClark);
  s.SetDesiredSubdivisionLevel(3);
  s.Rebuild();
  // The curvature is the angle defect over the area of the triangles around the point:
  // multiplied by that area again it sums to the total angle defect.
  double total = 0.0;
  for (const auto& p : s.Points()) {
    double area = 0.0;
    for (const TNavoSubdivisionFace* f : p->Faces()) {
      const int32_t n = f->NumberOfpoints();
      const int32_t i = f->IndexOfPoint(p.get());
      area += static_cast<double>(
          TriangleArea(f->GetPoint((i + n - 1) % n)->Coordinate(), p->Coordinate(), f->GetPoint((i + 1) % n)->Coordinate()));
    }
    total += static_cast<double>(p->Curvature()) * area;
  }
  EXPECT_NEAR(total, 4 * std::numbers::pi, 0.01 * 4 * std::numbers::pi);
  s.CalculateGaussCurvature();
  EXPECT_TRUE(s.GaussCurvatureCalculated());
  EXPECT_GT(s.MaxGaussCurvature(), 0.0f);

  TNavoSubdivisionSurface flat;
  testnets::Build(flat, testnets::FlatGrid(4, 4));
  flat.SetDesiredSubdivisionLevel(3);
  flat.CalculateGaussCurvature();
  for (float k : flat.GausCurvature()) EXPECT_NEAR(k, 0.0f, 1e-4f);
}

TEST(SubdivisionSurface, NormalsOfAClosedCubePointOutward) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  s.SetDesiredSubdivisionLevel(2);
  s.Rebuild();
  s.CalculateNormals();
  ASSERT_TRUE(s.NormalsCalculated());
  for (size_t i = 0; i < s.Points().size(); ++i) {
    const T3DCoordinate p = s.Points()[i]->Coordinate();
    const T3DCoordinate n = s.Normals()[i];
    const double outward = (p.X - 0.5) * n.X + (p.Y - 0.5) * n.Y + (p.Z - 0.5) * n.Z;
    EXPECT_NE(outward > 0, false) << i;
    EXPECT_NEAR(std::hypot(n.X, n.Y, n.Z), 1.0, 1e-5);
  }
}

TEST(SubdivisionSurface, AddControlPointReusesOnlyFreeEndsAndLoosePoints) {
  TNavoSubdivisionSurface s;
  s.AddControlFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4);
  TNavoSubdivisionControlPoint* corner = s.GetControlPoint(1);
  EXPECT_EQ(s.AddControlPoint(T3DCoordinate{1.002f, 0, 0}), corner);
  const int32_t before = s.NumberOfControlPoints();
  EXPECT_NE(s.AddControlPoint(T3DCoordinate{1.004f, 0, 0}), corner);
  EXPECT_EQ(s.NumberOfControlPoints(), before + 1);
  // Snapping two coordinates 0.00005 apart makes a triangle; two coinciding of three
  // make no face.
  EXPECT_EQ(s.AddControlFace({{5, 0, 0}, {6, 0, 0}, {6, 0.00005f, 0}, {6, 1, 0}}, 4)->NumberOfpoints(), 3);
  EXPECT_EQ(s.AddControlFace({{7, 0, 0}, {8, 0, 0}, {8, 0, 0}}, 3), nullptr);
  // Two coordinates 0.004 apart that both snap to the same free corner: refused, and
  // the edges made for it go with it.
  const int32_t edges = s.NumberOfControlEdges();
  const int32_t faces = s.NumberOfControlFaces();
  EXPECT_EQ(s.AddControlFace({{0, 1.002f, 0}, {0, 0.998f, 0}, {-1, 0.5f, 1}}, 3), nullptr);
  EXPECT_EQ(s.NumberOfControlEdges(), edges);
  EXPECT_EQ(s.NumberOfControlFaces(), faces);
  EXPECT_EQ(s.GetControlPoint(3)->NumberOfFaces(), 1);
  // A second face over the same points is refused.
  std::vector<TNavoSubdivisionControlPoint*> pts{s.GetControlPoint(0), s.GetControlPoint(1), s.GetControlPoint(2),
                                                 s.GetControlPoint(3), s.GetControlPoint(0)};
  EXPECT_EQ(s.AddControlFace(pts, true), nullptr);
  EXPECT_EQ(s.EdgeExists(s.GetControlPoint(1), s.GetControlPoint(0)),
            s.EdgeExists(s.GetControlPoint(0), s.GetControlPoint(1)));
}

// The indexed lookup gives the same point as a plain scan of the lists, also for points
// snapped near cell borders and after points moved.
TEST(SubdivisionSurface, IndexedPointLookupAgreesWithTheScan) {
  TNavoSubdivisionSurface s;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int32_t i = 0; i < 300; ++i) {
    const float x = std::floor(next() * 10) * 0.004f + (next() - 0.5f) * 0.004f;
    const float y = std::floor(next() * 3) * 0.004f;
    s.AddControlFace({{x, y, 0}, {x + 0.003f, y, 0}, {x, y + 0.0031f, 0.001f}}, 3);
    if (i % 50 == 0 && s.NumberOfControlPoints() > 0) s.GetControlPoint(0)->SetCoordinate(T3DCoordinate{x, y, 0});
  }
  for (int32_t i = 0; i < 300; ++i) {
    const T3DCoordinate p{std::floor(next() * 10) * 0.004f + (next() - 0.5f) * 0.004f, std::floor(next() * 3) * 0.004f,
                          (next() - 0.5f) * 0.004f};
    TNavoSubdivisionControlPoint* scan = nullptr;
    for (const auto& e : s.ControlEdges()) {
      if (e->NumberOfFaces() > 1) continue;
      if (SquaredDistance(e->StartPoint()->Coordinate(), p) <= 1e-5f) {
        scan = static_cast<TNavoSubdivisionControlPoint*>(e->StartPoint());
        break;
      }
      if (SquaredDistance(e->EndPoint()->Coordinate(), p) <= 1e-5f) {
        scan = static_cast<TNavoSubdivisionControlPoint*>(e->EndPoint());
        break;
      }
    }
    for (const auto& q : s.ControlPoints()) {
      if (scan != nullptr) break;
      if (q->NumberOfEdges() == 0 && SquaredDistance(q->Coordinate(), p) <= 1e-5f) scan = q.get();
    }
    const int32_t before = s.NumberOfControlPoints();
    TNavoSubdivisionControlPoint* found = s.AddControlPoint(p);
    if (scan != nullptr) {
      EXPECT_EQ(found, scan);
      EXPECT_EQ(s.NumberOfControlPoints(), before);
    } else {
      EXPECT_EQ(s.NumberOfControlPoints(), before + 1);
    }
  }
}

TEST(SubdivisionSurface, BuildStateFollowsEditsModeAndLevel) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  s.Rebuild();
  EXPECT_TRUE(s.Build());
  s.SetDesiredSubdivisionLevel(1);
  EXPECT_TRUE(s.Build());
  s.SetDesiredSubdivisionLevel(2);
  EXPECT_FALSE(s.Build());
  EXPECT_TRUE(s.Points().empty());
  EXPECT_EQ(s.CurrentSubdivisionLevel(), 0);
  s.Rebuild();
  EXPECT_EQ(s.CurrentSubdivisionLevel(), 2);
  s.GetControlPoint(0)->SetCoordinate(T3DCoordinate{-1, 0, 0});
  EXPECT_FALSE(s.Build());
  s.Rebuild();
  s.GetControlPoint(0)->SetLocked(true);
  s.GetControlPoint(0)->SetCoordinate(T3DCoordinate{-5, 0, 0});
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(s.GetControlPoint(0)->Coordinate().X, -1.0f);
}

// Faces added one by one to a net that was never built leave no refined mesh to release;
// once built, the next added face releases all of it, and a rebuild makes what a net
// built in one go makes.
TEST(SubdivisionSurface, FaceAddedAfterABuildReleasesTheRefinedMesh) {
  const std::vector<T3DCoordinate> extra = {{3, 0, 0}, {4, 0, 0}, {4, 1, 0.5f}};
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  s.SetDesiredSubdivisionLevel(2);
  s.Rebuild();
  ASSERT_FALSE(s.Points().empty());
  ASSERT_NE(s.AddControlFace(extra, 3), nullptr);
  EXPECT_FALSE(s.Build());
  EXPECT_TRUE(s.Points().empty());
  for (const auto& face : s.ControlFaces()) {
    EXPECT_TRUE(face->Children().empty());
    EXPECT_TRUE(face->ControlEdges().empty());
    EXPECT_TRUE(face->InteriorEdges().empty());
  }
  s.Rebuild();
  TNavoSubdivisionSurface fresh;
  testnets::Build(fresh, testnets::Cube());
  ASSERT_NE(fresh.AddControlFace(extra, 3), nullptr);
  fresh.SetDesiredSubdivisionLevel(2);
  fresh.Rebuild();
  EXPECT_EQ(testnets::DescribeRefinedMesh(s), testnets::DescribeRefinedMesh(fresh));
}

// A rebuild from scratch makes the same mesh: same coordinates to the bit and the same
// links between its elements, in the same order.
TEST(SubdivisionSurface, RebuildFromScratchDescribesTheSameMesh) {
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    TNavoSubdivisionSurface s;
    TNet cube = testnets::Cube(2.0f, 1.0f, 0.5f);
    cube.Creases = {{0, 1}, {1, 3}};
    testnets::Build(s, cube);
    s.SetSubdivisionMode(mode);
    s.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    const std::string first = testnets::DescribeRefinedMesh(s);
    // 96 faces, 192 edges and 98 points on a closed cube after two steps; every link
    // names an element of the mesh.
    EXPECT_EQ(s.Points().size(), 98u);
    EXPECT_NE(first.find("\np97 "), std::string::npos);
    EXPECT_NE(first.find("\ne191 "), std::string::npos);
    EXPECT_EQ(first.find("\ne192 "), std::string::npos);
    EXPECT_NE(first.find("\nf5.15 "), std::string::npos);
    EXPECT_EQ(first.find('?'), std::string::npos);
    s.SetBuild(false);
    s.Rebuild();
    EXPECT_EQ(testnets::DescribeRefinedMesh(s), first) << mode;
    // The description sees a change of one coordinate in the last bit.
    TNavoSubdivisionControlPoint* p = s.GetControlPoint(6);
    T3DCoordinate c = p->Coordinate();
    c.Z = std::nextafter(c.Z, 1.0f);
    p->SetCoordinate(c);
    s.Rebuild();
    EXPECT_NE(testnets::DescribeRefinedMesh(s), first) << mode;
  }
}

// Points already on the limit are not projected again: a built surface asked to
// rebuild, with its elements made or still waiting, keeps every refined point.
TEST(SubdivisionSurface, ASecondRebuildLeavesTheLimitMeshAsItIs) {
  for (const bool tables : {true, false}) {
    for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
      TNavoSubdivisionSurface s;
      s.RefinementOptions().RefineInTables = tables;
      TNet cube = testnets::Cube(2.0f, 1.0f, 0.5f);
      cube.Creases = {{0, 1}, {1, 3}};
      testnets::Build(s, cube);
      s.ProjectToLimitSurface = true;
      s.SetSubdivisionMode(mode);
      s.SetDesiredSubdivisionLevel(2);
      s.Rebuild();
      s.Rebuild();  // while the elements may still wait in tables
      const std::string first = testnets::DescribeRefinedMesh(s);
      s.Rebuild();  // with the elements made
      EXPECT_EQ(testnets::DescribeRefinedMesh(s), first) << tables << " " << mode;
      s.SetBuild(false);
      s.Rebuild();
      EXPECT_EQ(testnets::DescribeRefinedMesh(s), first) << tables << " " << mode;
    }
  }
}

TEST(SubdivisionSurface, GaussCurvatureNormalisation) {
  // Through the rule of the surface: a small closed net has extremes beyond 1, which stay.
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube(0.1f, 0.1f, 0.1f));
  s.SetDesiredSubdivisionLevel(1);
  s.CalculateGaussCurvature();
  EXPECT_GT(s.MaxGaussCurvature(), 1.0f);
  // A large one has a maximum below 1, scaled to 1.
  TNavoSubdivisionSurface big;
  testnets::Build(big, testnets::Cube(40, 40, 40));
  big.SetDesiredSubdivisionLevel(2);
  big.CalculateGaussCurvature();
  EXPECT_FLOAT_EQ(big.MaxGaussCurvature(), 1.0f);
}

TEST(SubdivisionSurface, SortLayersByName) {
  TNavoSubdivisionSurface s;
  s.GetLayer(0)->SetName("b");
  s.AddNewLayer()->SetName("A");
  s.AddNewLayer()->SetName("c");
  EXPECT_TRUE(s.SortLayers());
  EXPECT_EQ(s.GetLayer(0)->Name(), "A");
  EXPECT_EQ(s.GetLayer(1)->Name(), "b");
  EXPECT_FALSE(s.SortLayers());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The smoothing of a whole level, worked face by face, equals each point's own rule.
TEST(SubdivisionSurface, LevelSmoothingEqualsThePointsOwnAveraging) {
  testnets::TNet mixed = testnets::Triangulated(testnets::Grid(3, 3, 1.0f, [](float x) { return 0.3f * x * x; }));
  mixed.Faces.resize(mixed.Faces.size() - 4);
  mixed.Faces.push_back({12, 13, 14, 15});
  for (TNavoSubdivisionMode mode : {fmQuadTriangle, fmCatmullClark}) {
    for (const testnets::TNet& net : {testnets::Cube(1, 2, 3), mixed, testnets::Octahedron()}) {
      TNavoSubdivisionSurface s;
      testnets::Build(s, net);
      s.SetSubdivisionMode(mode);
      s.SetDesiredSubdivisionLevel(2);
      s.Rebuild();
      const std::vector<T3DCoordinate> batch = s.AveragedPositions();
      ASSERT_EQ(batch.size(), s.Points().size());
      for (size_t i = 0; i < batch.size(); ++i) {
        const T3DCoordinate own = s.Points()[i]->Averaging();
        EXPECT_NEAR(batch[i].X, own.X, 1e-6);
        EXPECT_NEAR(batch[i].Y, own.Y, 1e-6);
        EXPECT_NEAR(batch[i].Z, own.Z, 1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A crease point whose crease neighbours are not two: with none or one it is smoothed
// as a regular point, with more it stays; it never drifts toward the origin. A smooth
// point without faces stays too.
TEST(SubdivisionPoint, AveragingOfCreasePointsWithOtherThanTwoCreaseNeighbours) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 2));
  for (auto& p : s.ControlPoints()) p->SetCoordinateDirect(VectorSum(p->Coordinate(), T3DCoordinate{10, 10, 0}));
  TNavoSubdivisionControlPoint* centre = s.GetControlPoint(4);
  const T3DCoordinate c = centre->Coordinate();
  // Stored type crease, but no crease edge: smoothed like a regular point (four quads,
  // plain centroid average) – here the centre of a flat symmetric grid stays put.
  centre->SetVertexType(svCrease);
  T3DCoordinate a = centre->Averaging();
  EXPECT_NEAR(a.X, c.X, 1e-5);
  EXPECT_NEAR(a.Y, c.Y, 1e-5);
  // Three crease edges: it keeps its position.
  s.EdgeExists(centre, s.GetControlPoint(1))->SetCreaseDirect(true);
  s.EdgeExists(centre, s.GetControlPoint(3))->SetCreaseDirect(true);
  s.EdgeExists(centre, s.GetControlPoint(5))->SetCreaseDirect(true);
  centre->SetVertexType(svCrease);
  a = centre->Averaging();
  EXPECT_EQ(a.X, c.X);
  EXPECT_EQ(a.Y, c.Y);
  // Two: half the point and a quarter of each neighbour on the line.
  s.EdgeExists(centre, s.GetControlPoint(5))->SetCreaseDirect(false);
  a = centre->Averaging();
  EXPECT_NEAR(a.X, 0.5 * c.X + 0.25 * (s.GetControlPoint(1)->Coordinate().X + s.GetControlPoint(3)->Coordinate().X), 1e-5);
  EXPECT_NEAR(a.Y, 0.5 * c.Y + 0.25 * (s.GetControlPoint(1)->Coordinate().Y + s.GetControlPoint(3)->Coordinate().Y), 1e-5);
  // A regular point with edges but no faces.
  TNavoSubdivisionControlPoint* p = s.AddControlPoint(T3DCoordinate{5, 5, 5});
  TNavoSubdivisionControlPoint* q = s.AddControlPoint(T3DCoordinate{6, 5, 5});
  s.AddControlEdge(p, q);
  p->SetVertexType(svRegular);
  EXPECT_EQ(p->Averaging().X, 5.0f);
}

// The vertex rules of single points: valence factors, limit of a crease point, the
// curvature of a boundary point.
TEST(SubdivisionPoint, ValenceFactorsLimitAndCurvature) {
  // A point with three quadrilaterals around it (a cube corner) is pulled by 4/3.
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube(2, 2, 2));
  s.SetDesiredSubdivisionLevel(0);
  TNavoSubdivisionControlPoint* corner = s.GetControlPoint(0);
  // Faces at the corner: centroids (1,1,0), (1,0,1), (0,1,1); A = (2/3, 2/3, 2/3).
  const T3DCoordinate a = corner->Averaging();
  EXPECT_NEAR(a.X, 4.0 / 3.0 * 2.0 / 3.0, 1e-6);
  // Limit of a crease point uses its crease edges only; with fewer than two it stays.
  auto* p = s.GetControlPoint(1);
  s.EdgeExists(p, s.GetControlPoint(0))->SetCrease(true);
  EXPECT_EQ(p->VertexType(), svDart);
  p->SetVertexType(svCrease);
  EXPECT_EQ(p->LimitPoint().X, p->Coordinate().X);
  s.EdgeExists(p, s.GetControlPoint(3))->SetCrease(true);
  const T3DCoordinate l = p->LimitPoint();
  EXPECT_NEAR(l.X, (0.0 + 4 * 2.0 + 2.0) / 6, 1e-6);
  EXPECT_NEAR(l.Y, 2.0 / 6, 1e-6);
  // A boundary point has curvature 0.
  TNavoSubdivisionSurface open;
  testnets::Build(open, testnets::FlatGrid(2, 2));
  EXPECT_EQ(open.GetControlPoint(1)->Curvature(), 0.0L);
  // Averaging a smooth point beside a pentagon raises the fixed message.
  TNavoSubdivisionSurface pent;
  pent.AddControlFace({{0, 0, 0}, {2, 0, 0}, {3, 1.5f, 0}, {1, 3, 0}, {-1, 1.5f, 0}}, 5);
  pent.AddControlFace({{0, 0, 0}, {-1, 1.5f, 0}, {-1, -1, 0}}, 3);
  pent.GetControlPoint(0)->SetVertexType(svRegular);
  EXPECT_THROW(pent.GetControlPoint(0)->Averaging(), TNavoGeometryError);
}

// A box whose lid is a low pyramid of four triangles: each lid corner has two side
// quadrilaterals and two triangles around it. The points are uneven so that no
// symmetry of the box hides a fault.
testnets::TNet PyramidLidBox() {
  testnets::TNet net = testnets::Cube(2.0f, 1.5f, 1.0f);
  net.Points[3].X = 2.3f;
  net.Points[5].Y = 0.2f;
  net.Points[6].Z = 1.4f;
  net.Points.push_back(T3DCoordinate{0.8f, 0.9f, 1.7f});
  net.Faces[1] = {4, 5, 8};
  net.Faces.push_back({5, 7, 8});
  net.Faces.push_back({7, 6, 8});
  net.Faces.push_back({6, 4, 8});
  return net;
}

// Mirrored in y = 0 with every face turned round, so that it faces outward again.
testnets::TNet MirroredNet(const testnets::TNet& Net) {
  testnets::TNet net = Net;
  for (T3DCoordinate& p : net.Points) p.Y = -p.Y;
  for (auto& f : net.Faces) std::reverse(f.begin(), f.end());
  return net;
}

// The limit of a smooth point read one way round every face: the point n times, the
// corner after it 4 times and the corner after that once, per face.
T3DCoordinate ForwardLimit(const TNavosubdivisionPoint& P) {
  const double n = P.NumberOfFaces();
  double x = 0, y = 0, z = 0;
  for (const TNavoSubdivisionFace* f : P.Faces()) {
    const auto& pts = f->Points();
    const int32_t m = static_cast<int32_t>(pts.size());
    const int32_t i = f->IndexOfPoint(&P);
    const T3DCoordinate c = P.Coordinate(), e = pts[(i + 1) % m]->Coordinate(), d = pts[(i + 2) % m]->Coordinate();
    x += n * c.X + 4.0 * e.X + d.X;
    y += n * c.Y + 4.0 * e.Y + d.Y;
    z += n * c.Z + 4.0 * e.Z + d.Z;
  }
  const double q = n * (n + 5.0);
  return T3DCoordinate{static_cast<float>(x / q), static_cast<float>(y / q), static_cast<float>(z / q)};
}

struct TLimitNetCase {
  const char* Name;
  testnets::TNet (*Net)();
  bool QuadsOrTrianglesOnly;  // the rule read one way round gives the same
};

testnets::TNet UnevenBox() { return testnets::Cube(2.0f, 1.5f, 1.0f); }

class SubdivisionLimitOrientation : public ::testing::TestWithParam<TLimitNetCase> {};

// The limit of every smooth control point of a mirrored net is the mirror image of the
// original's; on nets of quadrilaterals only or triangles only it is the limit read
// one way round the faces.
TEST_P(SubdivisionLimitOrientation, MirroredNetGivesTheMirroredLimit) {
  const TLimitNetCase& c = GetParam();
  const testnets::TNet net = c.Net();
  TNavoSubdivisionSurface s, m;
  testnets::Build(s, net);
  testnets::Build(m, MirroredNet(net));
  s.SetDesiredSubdivisionLevel(0);
  m.SetDesiredSubdivisionLevel(0);
  int32_t smooth = 0;
  for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
    const TNavosubdivisionPoint& p = *s.GetControlPoint(i);
    if (p.VertexType() != svRegular) continue;
    ++smooth;
    const T3DCoordinate l = p.LimitPoint();
    const T3DCoordinate r = m.GetControlPoint(i)->LimitPoint();
    EXPECT_NEAR(r.X, l.X, 1e-6) << c.Name << " point " << i;
    EXPECT_NEAR(r.Y, -l.Y, 1e-6) << c.Name << " point " << i;
    EXPECT_NEAR(r.Z, l.Z, 1e-6) << c.Name << " point " << i;
    if (c.QuadsOrTrianglesOnly) {
      const T3DCoordinate f = ForwardLimit(p);
      EXPECT_EQ(l.X, f.X) << c.Name << " point " << i;
      EXPECT_EQ(l.Y, f.Y) << c.Name << " point " << i;
      EXPECT_EQ(l.Z, f.Z) << c.Name << " point " << i;
    }
  }
  EXPECT_GT(smooth, 0) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionLimitOrientation,
                         ::testing::Values(TLimitNetCase{"box", UnevenBox, true},
                                           TLimitNetCase{"octahedron", testnets::Octahedron, true},
                                           TLimitNetCase{"pyramid_lid", PyramidLidBox, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The limit of a point does not hang on which way round its faces run: one face of a
// net turned round leaves every limit where it was (to rounding, as the sum is taken in
// another order).
TEST_P(SubdivisionLimitOrientation, ATurnedFaceLeavesEveryLimit) {
  const TLimitNetCase& c = GetParam();
  const testnets::TNet net = c.Net();
  for (size_t turned = 0; turned < net.Faces.size(); ++turned) {
    testnets::TNet other = net;
    std::reverse(other.Faces[turned].begin(), other.Faces[turned].end());
    TNavoSubdivisionSurface s, t;
    testnets::Build(s, net);
    testnets::Build(t, other);
    s.SetDesiredSubdivisionLevel(0);
    t.SetDesiredSubdivisionLevel(0);
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
      const T3DCoordinate l = s.GetControlPoint(i)->LimitPoint();
      const T3DCoordinate r = t.GetControlPoint(i)->LimitPoint();
      EXPECT_NEAR(r.X, l.X, 1e-6) << c.Name << " face " << turned << " point " << i;
      EXPECT_NEAR(r.Y, l.Y, 1e-6) << c.Name << " face " << turned << " point " << i;
      EXPECT_NEAR(r.Z, l.Z, 1e-6) << c.Name << " face " << turned << " point " << i;
    }
  }
}

// Refined with the limit in either mode at every level: the mirrored net's surface is
// the mirror image of the original's, point for point.
TEST(SubdivisionLimitOrientationSurface, MirroredNetRefinesToTheMirroredSurface) {
  for (TNavoSubdivisionMode mode : {fmQuadTriangle, fmCatmullClark}) {
    for (int32_t level = 1; level <= 4; ++level) {
      TNavoSubdivisionSurface s, m;
      testnets::Build(s, PyramidLidBox());
      testnets::Build(m, MirroredNet(PyramidLidBox()));
      for (TNavoSubdivisionSurface* t : {&s, &m}) {
        t->SetSubdivisionMode(mode);
        t->SetDesiredSubdivisionLevel(level);
        t->ProjectToLimitSurface = true;
        t->Rebuild();
      }
      ASSERT_EQ(s.Points().size(), m.Points().size());
      ASSERT_GT(s.Points().size(), 20u);
      double worst = 0.0;
      for (const auto& p : s.Points()) {
        const T3DCoordinate a = p->Coordinate();
        double nearest = 1e30;
        for (const auto& q : m.Points()) {
          const T3DCoordinate b = q->Coordinate();
          nearest = std::min(nearest, std::hypot(double{a.X} - b.X, double{a.Y} + b.Y, double{a.Z} - b.Z));
        }
        worst = std::max(worst, nearest);
      }
      EXPECT_LT(worst, 1e-6) << "mode " << static_cast<int>(mode) << " level " << level;
    }
  }
}

}  // namespace
}  // namespace navo

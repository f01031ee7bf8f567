// Nets a designer or a damaged file can give the surface: faces sharing an edge three
// ways, coincident and repeated points, faces of no area, a face of 300 points, no net
// at all. Each builds and draws at every level in both modes, a drag over it keeps it
// drawable, and the refined points stay finite. A refinement in tables that cannot
// finish leaves the net as it was, ready for the next rebuild.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"
#include "refined_structure.h"
#include "subdivision_nets.h"
#include "support/test_viewport.h"

namespace navo {
namespace {


struct TBadNet {
  const char* Name;
  std::function<void(TNavoSubdivisionSurface&)> Make;
};

// Points of a net given by coordinates, made one by one so that coincident ones stay
// apart.
std::vector<TNavoSubdivisionControlPoint*> LoosePoints(TNavoSubdivisionSurface& S,
                                                       const std::vector<T3DCoordinate>& At) {
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const T3DCoordinate& p : At) {
    points.push_back(S.AddControlPoint());
    points.back()->SetCoordinateDirect(p);
  }
  return points;
}

std::vector<T3DCoordinate> Circle(int32_t Count, float Radius, float Cx) {
  std::vector<T3DCoordinate> ring;
  for (int32_t i = 0; i < Count; ++i) {
    const double a = 2.0 * std::numbers::pi * i / Count;
    ring.push_back(T3DCoordinate{static_cast<float>(Cx + Radius * std::cos(a)), static_cast<float>(Radius * std::sin(a)),
                                 static_cast<float>(0.1 * std::sin(3.0 * a))});
  }
  return ring;
}

std::vector<TBadNet> BadNets() {
  return {
      {"three_faces_on_an_edge", [](TNavoSubdivisionSurface& S) { testnets::Build(S, testnets::Awkward()); }},
      {"four_faces_on_an_edge_and_two_on_a_point",
       [](TNavoSubdivisionSurface& S) {
         auto p = LoosePoints(S, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, -1, 0}, {1, -1, 0}, {0, 0, 1},
                                  {1, 0, 1}, {0, 0, -1}, {1, 0, -1}, {2, 2, 0}, {2, 1, 0}});
         S.AddControlFace({p[0], p[1], p[3], p[2]}, true, nullptr);
         S.AddControlFace({p[1], p[0], p[4], p[5]}, true, nullptr);
         S.AddControlFace({p[0], p[1], p[7], p[6]}, true, nullptr);
         S.AddControlFace({p[1], p[0], p[8], p[9]}, true, nullptr);
         // Touches the rest in one point only.
         S.AddControlFace({p[3], p[11], p[10]}, true, nullptr);
       }},
      {"coincident_points",
       [](TNavoSubdivisionSurface& S) {
         auto p = LoosePoints(S, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 0, 0}});
         S.AddControlFace({p[0], p[1], p[4], p[3]}, true, nullptr);
         S.AddControlFace({p[6], p[2], p[5], p[4]}, true, nullptr);
         // A face whose corners all lie in one place.
         auto q = LoosePoints(S, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
         S.AddControlFace({q[0], q[1], q[2], q[3]}, true, nullptr);
       }},
      {"repeated_points",
       [](TNavoSubdivisionSurface& S) {
         auto p = LoosePoints(S, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0.5f}});
         S.AddControlFace({p[0], p[1], p[2], p[0], p[3]}, true, nullptr);
         S.AddControlFace({p[1], p[4], p[5], p[2]}, true, nullptr);
         S.AddControlFace({p[4], p[4], p[5]}, true, nullptr);
       }},
      {"zero_area_faces",
       [](TNavoSubdivisionSurface& S) {
         S.AddControlFace({{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}}, 4);
         S.AddControlFace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3);
         S.AddControlFace({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 4);
       }},
      {"face_of_300_points",
       [](TNavoSubdivisionSurface& S) {
         const std::vector<T3DCoordinate> ring = Circle(300, 1.0f, 0.0f);
         S.AddControlFace(ring, static_cast<int32_t>(ring.size()));
         // And beside it a quadrilateral on one of its sides.
         S.AddControlFace({ring[1], ring[0], {0.0f, -0.2f, 2.0f}, {1.0f, 0.2f, 2.0f}}, 4);
       }},
      {"points_without_faces",
       [](TNavoSubdivisionSurface& S) {
         auto p = LoosePoints(S, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
         S.AddControlEdge(p[0], p[1]);
       }},
      {"empty_net", [](TNavoSubdivisionSurface&) {}},
  };
}

// Every refined point, normal and curvature is a number.
void ExpectFinite(TNavoSubdivisionSurface& S, const std::string& Where) {
  for (const auto& p : S.Points()) {
    const T3DCoordinate c = p->Coordinate();
    ASSERT_TRUE(std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z)) << Where;
  }
  S.CalculateNormals();
  S.CalculateGaussCurvature();
  for (const T3DCoordinate& n : S.Normals()) {
    ASSERT_TRUE(std::isfinite(n.X) && std::isfinite(n.Y) && std::isfinite(n.Z)) << Where;
  }
  for (float k : S.GausCurvature()) ASSERT_TRUE(std::isfinite(k)) << Where;
}

void DrawInEveryMode(TNavoSubdivisionSurface& S) {
  S.ShowInteriorEdges = true;
  for (TNavoViewportMode mode : {vmWireFrame, vmShade, vmShadeGauss, vmShadeDevelopable, vmShadeZebra,
                                 vmMeanCurvature, vmEnvironmentMap}) {
    TNavoTestViewport viewport;
    viewport.Mode = mode;
    S.Draw(viewport);
  }
}

class SubdivisionBadNet : public ::testing::TestWithParam<TBadNet> {};

TEST_P(SubdivisionBadNet, BuildsDrawsAndFollowsADragAtEveryLevelInBothModes) {
  ScopedHeadlessUi headless;
  const TBadNet& c = GetParam();
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (int32_t level = 1; level <= 4; ++level) {
      const std::string where = std::string(c.Name) + (mode == fmCatmullClark ? " catmull-clark" : " quad-triangle") +
                                " level " + std::to_string(level);
      TNavoSubdivisionSurface s;
      c.Make(s);
      s.SetSubdivisionMode(mode);
      s.SetDesiredSubdivisionLevel(level);
      s.ProjectToLimitSurface = level % 2 == 0;
      s.Rebuild();
      // A net without faces has nothing to refine and stays unbuilt.
      const bool refined = s.NumberOfControlFaces() > 0;
      EXPECT_EQ(s.Build(), refined) << where;
      ExpectFinite(s, where);
      DrawInEveryMode(s);
      if (s.NumberOfControlPoints() == 0) continue;
      // A drag of the first point, drawn after each step.
      TNavoSubdivisionControlPoint* p = s.GetControlPoint(0);
      for (int32_t step = 1; step <= 2; ++step) {
        const T3DCoordinate at = p->Coordinate();
        p->SetCoordinate(T3DCoordinate{at.X + 0.1f, at.Y, at.Z + 0.05f * static_cast<float>(step)});
        TNavoTestViewport viewport;
        viewport.Mode = vmShade;
        s.Draw(viewport);
        EXPECT_EQ(s.Build(), refined) << where;
        ExpectFinite(s, where + " dragged");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionBadNet, ::testing::ValuesIn(BadNets()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A change to a built surface whose rebuild is refined in tables.
struct TChangeBeforeFailure {
  const char* Name;
  std::function<void(TNavoSubdivisionSurface&)> Change;
  bool KeepsRefinedMesh;  // only positions changed: the refined mesh stays as it was
  // A net with control curves makes its finest level as elements, so that the first
  // move needs that level's tables (a plain net keeps them from its build).
  bool WithCurves = false;
};

std::vector<TChangeBeforeFailure> ChangesBeforeFailure() {
  return {
      {"point_moved",
       [](TNavoSubdivisionSurface& S) {
         TNavoSubdivisionControlPoint* p = S.GetControlPoint(7);
         const T3DCoordinate at = p->Coordinate();
         p->SetCoordinate(T3DCoordinate{at.X, at.Y + 0.1f, at.Z + 0.3f});
       },
       true, true},
      {"level_raised", [](TNavoSubdivisionSurface& S) { S.SetDesiredSubdivisionLevel(4); }, false},
      {"mode_changed", [](TNavoSubdivisionSurface& S) { S.SetSubdivisionMode(fmQuadTriangle); }, false},
      {"crease_set",
       [](TNavoSubdivisionSurface& S) {
         S.EdgeExists(S.GetControlPoint(6), S.GetControlPoint(7))->SetCrease(true);
       },
       false},
      // The type is a plain field; the command that sets it has the surface rebuilt.
      {"corner_made",
       [](TNavoSubdivisionSurface& S) {
         S.GetControlPoint(8)->SetVertexType(svCorner);
         S.SetBuild(false);
       },
       false},
      {"face_added",
       testnets::AddFaceBesideFirstEdge,
       false},
  };
}

void MakeFailureGrid(TNavoSubdivisionSurface& S, bool WithCurves) {
  if (WithCurves) {
    testnets::WavyGridWithCurves(S, 4, 3);
  } else {
    testnets::Build(S, testnets::WavyGrid(4, 3));
  }
  S.SetSubdivisionMode(fmCatmullClark);
  S.SetDesiredSubdivisionLevel(3);
}

std::vector<T3DCoordinate> RefinedCoordinatesOf(const TNavoSubdivisionSurface& S) {
  std::vector<T3DCoordinate> result;
  for (const auto& p : S.Points()) result.push_back(p->Coordinate());
  return result;
}

class SubdivisionTableFailureAfterChange : public ::testing::TestWithParam<TChangeBeforeFailure> {};

// The refinement runs out of room for its tables after the change: the surface keeps
// the refined mesh it had where only positions changed, and is otherwise left unbuilt
// with the changed net and nothing half refined; drawn once the room is back, it shows
// what the changed net builds to.
TEST_P(SubdivisionTableFailureAfterChange, LeavesTheSurfaceWholeAndTheNextRebuildMakesItGood) {
  ScopedHeadlessUi headless;
  const TChangeBeforeFailure& c = GetParam();
  TNavoSubdivisionSurface s;
  MakeFailureGrid(s, c.WithCurves);
  s.Rebuild();
  const std::vector<T3DCoordinate> before = RefinedCoordinatesOf(s);
  c.Change(s);
  {
    const testnets::TTableFaceCap cap(s, 8);
    EXPECT_THROW(s.Rebuild(), std::bad_alloc) << c.Name;
    EXPECT_FALSE(s.Build()) << c.Name;
    if (c.KeepsRefinedMesh) {
      EXPECT_TRUE(s.HoldsComputedMesh()) << c.Name;
      EXPECT_EQ(s.CurrentSubdivisionLevel(), 3) << c.Name;
      const std::vector<T3DCoordinate> after = RefinedCoordinatesOf(s);
      ASSERT_EQ(after.size(), before.size()) << c.Name;
      for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(after[i].X == before[i].X && after[i].Y == before[i].Y && after[i].Z == before[i].Z)
            << c.Name << " point " << i;
      }
    } else {
      EXPECT_FALSE(s.HoldsComputedMesh()) << c.Name;
      EXPECT_EQ(s.CurrentSubdivisionLevel(), 0) << c.Name;
      EXPECT_TRUE(s.Points().empty()) << c.Name;
      EXPECT_TRUE(s.Edges().empty()) << c.Name;
      for (const auto& face : s.ControlFaces()) EXPECT_EQ(face->ChildCount(), 0) << c.Name;
    }
  }
  // The same change made to a fresh net, built without a cap.
  TNavoSubdivisionSurface reference;
  MakeFailureGrid(reference, c.WithCurves);
  reference.Rebuild();
  c.Change(reference);
  reference.Rebuild();
  TNavoTestViewport viewport;
  viewport.Mode = vmShade;
  s.Draw(viewport);
  EXPECT_TRUE(s.Build()) << c.Name;
  EXPECT_EQ(testnets::DescribeRefinedMesh(s), testnets::DescribeRefinedMesh(reference)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Changes, SubdivisionTableFailureAfterChange, ::testing::ValuesIn(ChangesBeforeFailure()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace navo

// Moving control points through the stencils of the topology must put every refined
// point where the level-by-level refinement puts it, to within rounding: 1e-6 of the
// box's diagonal, on every net the refinement tests use, in both modes, with and without
// the limit, at every level, after every point moved and after one point moved again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/snapshot_reading.h"
#include "geometry/subdivision/subdivision_stencils.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "subdivision_net_cases.h"

namespace navo {
namespace {

T3DCoordinate StencilTarget(const T3DCoordinate& P, int32_t I, int32_t Step) {
  const auto k = static_cast<float>(I + 3 * Step);
  return T3DCoordinate{P.X + 0.13f * std::sin(1.3f * k), P.Y - 0.05f * std::cos(0.7f * k), P.Z + 0.04f + 0.01f * k};
}

// Every net, however small, goes through the stencils when its points move.
void Prepare(TNavoSubdivisionSurface& S, TNavoSubdivisionMode Mode, int32_t Level, bool Limit) {
  S.RefinementOptions().FewestPointsForStencils = 0;
  S.SetSubdivisionMode(Mode);
  S.ProjectToLimitSurface = Limit;
  S.SetDesiredSubdivisionLevel(Level);
}

// The refined points of Moved against those of a surface built afresh from the net as it
// now stands: the same count, each within 1e-6 of the fresh box's diagonal.
void ExpectSamePoints(TNavoSubdivisionSurface& Moved, const std::function<void(TNavoSubdivisionSurface&)>& Make,
                      TNavoSubdivisionMode Mode, int32_t Level, bool Limit, const std::string& Where) {
  TNavoSubdivisionSurface fresh;
  Make(fresh);
  fresh.CalculationMesh = Moved.CalculationMesh;
  for (int32_t i = 0; i < fresh.NumberOfControlPoints(); ++i) {
    fresh.GetControlPoint(i)->SetCoordinateDirect(Moved.GetControlPoint(i)->Coordinate());
  }
  Prepare(fresh, Mode, Level, Limit);
  fresh.Rebuild();
  Moved.Rebuild();
  const T3DCoordinate min = fresh.Min(), max = fresh.Max();
  const double diagonal = std::hypot(static_cast<double>(max.X) - min.X, static_cast<double>(max.Y) - min.Y,
                                     static_cast<double>(max.Z) - min.Z);
  const double tolerance = 1e-6 * diagonal;
  ASSERT_EQ(Moved.NumberOfPoints(), fresh.NumberOfPoints()) << Where;
  double worst = 0.0;
  int32_t worstAt = -1;
  for (int32_t i = 0; i < fresh.NumberOfPoints(); ++i) {
    const T3DCoordinate a = Moved.GetPoint(i)->Coordinate();
    const T3DCoordinate b = fresh.GetPoint(i)->Coordinate();
    const double d = std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y,
                                static_cast<double>(a.Z) - b.Z);
    if (!(d <= worst)) {
      worst = d;
      worstAt = i;
    }
  }
  EXPECT_LE(worst, tolerance) << Where << ": point " << worstAt << " is " << worst << " away";
  // The boxes follow the points.
  const T3DCoordinate movedMin = Moved.Min(), movedMax = Moved.Max();
  EXPECT_NEAR(movedMin.X, min.X, tolerance) << Where;
  EXPECT_NEAR(movedMax.Z, max.Z, tolerance) << Where;
}

class SubdivisionStencils : public ::testing::TestWithParam<testnets::TNetCase> {};

TEST_P(SubdivisionStencils, PlaceThePointsWhereTheLevelsDo) {
  const testnets::TNetCase& c = GetParam();
  for (TNavoSubdivisionMode mode : {fmCatmullClark, fmQuadTriangle}) {
    for (bool limit : {false, true}) {
      for (int32_t level = 1; level <= 4; ++level) {
        const std::string where = std::string(c.Name) + (mode == fmCatmullClark ? " catmull-clark" : " quad-triangle") +
                                  (limit ? " limit" : "") + " level " + std::to_string(level);
        TNavoSubdivisionSurface s;
        c.Make(s);
        Prepare(s, mode, level, limit);
        s.Rebuild();
        // Every point moved, twice (the stencils are made on the first), then one point,
        // then two.
        const int32_t count = s.NumberOfControlPoints();
        std::vector<std::vector<int32_t>> steps(2);
        for (int32_t i = 0; i < count; ++i) {
          steps[0].push_back(i);
          steps[1].push_back(i);
        }
        steps.push_back({count / 2});
        steps.push_back({0, count - 1});
        for (size_t k = 0; k < steps.size(); ++k) {
          for (const int32_t i : steps[k]) {
            TNavoSubdivisionControlPoint* p = s.GetControlPoint(i);
            p->SetCoordinate(StencilTarget(p->Coordinate(), i, static_cast<int32_t>(k)));
          }
          ExpectSamePoints(s, c.Make, mode, level, limit, where + ", step " + std::to_string(k));
          EXPECT_EQ(s.FollowsPositionsAlone(), c.PositionsAlone) << where;
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

// A calculation mesh is not smoothed: its stencils are the splits alone.
TEST_P(SubdivisionStencils, CalculationMeshPlacesThePointsWhereTheLevelsDo) {
  const testnets::TNetCase& c = GetParam();
  TNavoSubdivisionSurface s;
  c.Make(s);
  s.CalculationMesh = true;
  Prepare(s, fmQuadTriangle, 3, false);
  s.Rebuild();
  for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* p = s.GetControlPoint(i);
    p->SetCoordinate(StencilTarget(p->Coordinate(), i, 1));
  }
  ExpectSamePoints(s, c.Make, fmQuadTriangle, 3, false, std::string(c.Name) + " calculation mesh");
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionStencils, ::testing::ValuesIn(testnets::NetCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A net of one face: every point of it is on the border.
testnets::TNet OneFace(int32_t Corners) {
  testnets::TNet net;
  std::vector<int32_t> face;
  for (int32_t i = 0; i < Corners; ++i) {
    const double a = 2.0 * 3.141592653589793 * i / Corners;
    net.Points.push_back(T3DCoordinate{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)),
                                       static_cast<float>(0.2 * (i % 2))});
    face.push_back(i);
  }
  net.Faces.push_back(face);
  return net;
}

INSTANTIATE_TEST_SUITE_P(OneFace, SubdivisionStencils,
                         ::testing::Values(testnets::TNetCase{"triangle", testnets::MakeFrom(OneFace(3))},
                                           testnets::TNetCase{"quadrilateral", testnets::MakeFrom(OneFace(4))},
                                           testnets::TNetCase{"hexagon", testnets::MakeFrom(OneFace(6))}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every control point moved by Step's amount, and the surface rebuilt.
void MoveAll(TNavoSubdivisionSurface& S, int32_t Step) {
  for (int32_t i = 0; i < S.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* p = S.GetControlPoint(i);
    p->SetCoordinate(StencilTarget(p->Coordinate(), i, Step));
  }
  S.Rebuild();
}

// The refined points' bits.
std::vector<T3DCoordinate> RefinedPoints(TNavoSubdivisionSurface& S) {
  std::vector<T3DCoordinate> points;
  for (int32_t i = 0; i < S.NumberOfPoints(); ++i) points.push_back(S.GetPoint(i)->Coordinate());
  return points;
}

// The sums are worked out point by point, whichever thread takes a point: one thread,
// two and one per processor give the same bits, with and without the limit, moving
// all points and then one.
TEST(SubdivisionStencilThreads, GiveTheSameBitsOnAnyNumberOfThreads) {
  for (bool limit : {false, true}) {
    std::vector<std::vector<T3DCoordinate>> results;
    for (unsigned threads : {1u, 2u, 0u}) {
      TNavoSubdivisionSurface s;
      testnets::Build(s, testnets::WavyGrid(12, 12));
      Prepare(s, fmCatmullClark, 3, limit);
      s.RefinementOptions().StencilThreads = threads;
      s.Rebuild();
      // Several runs of points, so that the threads share them.
      ASSERT_GT(s.NumberOfPoints(), 2 * kStencilRun);
      MoveAll(s, 1);
      std::vector<T3DCoordinate> points = RefinedPoints(s);
      TNavoSubdivisionControlPoint* p = s.GetControlPoint(s.NumberOfControlPoints() / 3);
      p->SetCoordinate(StencilTarget(p->Coordinate(), 7, 5));
      s.Rebuild();
      const std::vector<T3DCoordinate> after = RefinedPoints(s);
      points.insert(points.end(), after.begin(), after.end());
      results.push_back(std::move(points));
    }
    for (size_t k = 1; k < results.size(); ++k) {
      ASSERT_EQ(results[k].size(), results[0].size());
      EXPECT_EQ(std::memcmp(results[k].data(), results[0].data(), results[0].size() * sizeof(T3DCoordinate)), 0)
          << (limit ? "limit, " : "") << "threads case " << k;
    }
  }
}

// A regular net's points read their control points in a few repeated shapes, so its
// stencils keep a first control point and a shape per point, not every number and weight
// (those take 30 bytes and more a point here), and still place every point right.
TEST(SubdivisionStencilShapes, ARegularNetKeepsItsStencilsSmall) {
  auto make = [](TNavoSubdivisionSurface& S) { testnets::Build(S, testnets::WavyGrid(24, 24)); };
  for (bool limit : {false, true}) {
    TNavoSubdivisionSurface s;
    make(s);
    Prepare(s, fmCatmullClark, 3, limit);
    s.Rebuild();
    MoveAll(s, 1);
    EXPECT_LT(s.StencilSumBytes(), 10u * static_cast<size_t>(s.NumberOfPoints())) << (limit ? "limit" : "");
    MoveAll(s, 2);
    ExpectSamePoints(s, make, fmCatmullClark, 3, limit, limit ? "limit" : "no limit");
  }
}

// A pass over all points works out most of a regular net's points eight at a time, a
// move of a few points works out each of theirs alone: a point moved away and back must
// leave every refined point with the bits the pass gave it.
TEST(SubdivisionStencilShapes, APointMovedAwayAndBackGivesThePassesBits) {
  for (bool limit : {false, true}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::WavyGrid(24, 24));
    Prepare(s, fmCatmullClark, 3, limit);
    s.Rebuild();
    MoveAll(s, 1);
    MoveAll(s, 2);
    const std::vector<T3DCoordinate> pass = RefinedPoints(s);
    for (const int32_t i : {0, 7, s.NumberOfControlPoints() / 2 + 5, s.NumberOfControlPoints() - 1}) {
      TNavoSubdivisionControlPoint* p = s.GetControlPoint(i);
      const T3DCoordinate home = p->Coordinate();
      p->SetCoordinate(StencilTarget(home, i, 9));
      s.Rebuild();
      ASSERT_NE(std::memcmp(RefinedPoints(s).data(), pass.data(), pass.size() * sizeof(T3DCoordinate)), 0);
      p->SetCoordinate(home);
      s.Rebuild();
      const std::vector<T3DCoordinate> back = RefinedPoints(s);
      ASSERT_EQ(back.size(), pass.size());
      for (size_t k = 0; k < pass.size(); ++k) {
        ASSERT_EQ(std::memcmp(&back[k], &pass[k], sizeof(T3DCoordinate)), 0)
            << (limit ? "limit, " : "") << "control point " << i << ", refined point " << k;
      }
    }
  }
}

// A change of topology in the middle of a drag that went through the stencils: the
// stencils are made again for the new net, and the points are where its levels put them.
TEST(SubdivisionStencilDrag, AChangeOfTopologyBetweenMovesMakesTheStencilsAgain) {
  struct TChange {
    const char* Name;
    std::function<void(TNavoSubdivisionSurface&)> Apply;
  };
  const std::vector<TChange> changes = {
      {"point added", [](TNavoSubdivisionSurface& S) { S.AddControlPoint(T3DCoordinate{9.0f, 9.0f, 1.0f}); }},
      {"face added", testnets::AddFaceBesideFirstEdge},
  };
  for (const TChange& change : changes) {
    for (bool limit : {false, true}) {
      const std::string where = std::string(change.Name) + (limit ? ", limit" : "");
      TNavoSubdivisionSurface s;
      testnets::Build(s, testnets::WavyGrid(6, 5));
      Prepare(s, fmCatmullClark, 3, limit);
      s.Rebuild();
      MoveAll(s, 1);
      MoveAll(s, 2);
      const size_t before = s.StencilSumBytes();
      ASSERT_GT(before, 0u) << where;
      change.Apply(s);
      // The net as it now stands, built afresh.
      auto make = [&change](TNavoSubdivisionSurface& S) {
        testnets::Build(S, testnets::WavyGrid(6, 5));
        change.Apply(S);
      };
      // The next move rebuilds the new net whole, and the old stencils are gone.
      MoveAll(s, 3);
      EXPECT_EQ(s.StencilSumBytes(), 0u) << where;
      ExpectSamePoints(s, make, fmCatmullClark, 3, limit, where);
      // The drag goes on over the new net through stencils of its own.
      MoveAll(s, 4);
      EXPECT_GT(s.StencilSumBytes(), 0u) << where;
      ExpectSamePoints(s, make, fmCatmullClark, 3, limit, where + ", moved again");
      MoveAll(s, 5);
      ExpectSamePoints(s, make, fmCatmullClark, 3, limit, where + ", moved once more");
    }
  }
}

// A control point that is no number (a file or a builder can set one directly): the
// surface follows the moves without failing, and the points whose sums do not hold it
// stay where the levels put them, so the number spreads no further than it does through
// the levels.
TEST(SubdivisionStencilsBadInput, APointThatIsNoNumberSpreadsNoFurtherThanThroughTheLevels) {
  for (bool limit : {false, true}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::WavyGrid(8, 8));
    Prepare(s, fmCatmullClark, 3, limit);
    s.Rebuild();
    MoveAll(s, 1);
    MoveAll(s, 2);
    const float nan = std::nanf("");
    {
      // No setter takes such a point: it is put in, and moved on, as a snapshot would
      // read it back.
      const TNavoSnapshotReading asWritten;
      s.GetControlPoint(40)->SetCoordinateDirect(T3DCoordinate{nan, nan, nan});
      MoveAll(s, 3);
    }
    TNavoSubdivisionSurface fresh;
    testnets::Build(fresh, testnets::WavyGrid(8, 8));
    for (int32_t i = 0; i < fresh.NumberOfControlPoints(); ++i) {
      const TNavoSnapshotReading asWritten;
      fresh.GetControlPoint(i)->SetCoordinateDirect(s.GetControlPoint(i)->Coordinate());
    }
    Prepare(fresh, fmCatmullClark, 3, limit);
    fresh.Rebuild();
    ASSERT_EQ(s.NumberOfPoints(), fresh.NumberOfPoints());
    int32_t lost = 0, lostFresh = 0;
    for (int32_t i = 0; i < s.NumberOfPoints(); ++i) {
      const T3DCoordinate a = s.GetPoint(i)->Coordinate();
      const T3DCoordinate b = fresh.GetPoint(i)->Coordinate();
      lostFresh += std::isnan(b.X) ? 1 : 0;
      if (std::isnan(a.X)) {
        ++lost;
        EXPECT_TRUE(std::isnan(b.X)) << "point " << i << (limit ? ", limit" : "");
        continue;
      }
      EXPECT_NEAR(a.X, b.X, 1e-4) << "point " << i;
      EXPECT_NEAR(a.Z, b.Z, 1e-4) << "point " << i;
    }
    // The point reaches a neighbourhood of its own, not the whole surface.
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, lostFresh);
    EXPECT_LT(lost, s.NumberOfPoints() / 4);
  }
}

}  // namespace
}  // namespace navo

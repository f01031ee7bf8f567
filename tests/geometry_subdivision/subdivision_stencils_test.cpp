// Moving control points through the stencils of the topology must put every refined
// point where the level-by-level refinement puts it, to within rounding: 1e-6 of the
// box's diagonal, on every net the refinement tests use, in both modes, with and without
// the limit, at every level, after every point moved and after one point moved again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_stencils.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "subdivision_net_cases.h"

namespace navo {
namespace {

// Every net, however small, goes through the stencils while one of these lives.
class TStencilsForEveryNet {
 public:
  TStencilsForEveryNet() : FWas(FewestPointsForStencils()) { FewestPointsForStencils() = 0; }
  ~TStencilsForEveryNet() { FewestPointsForStencils() = FWas; }

 private:
  int64_t FWas;
};

T3DCoordinate StencilTarget(const T3DCoordinate& P, int32_t I, int32_t Step) {
  const auto k = static_cast<float>(I + 3 * Step);
  return T3DCoordinate{P.X + 0.13f * std::sin(1.3f * k), P.Y - 0.05f * std::cos(0.7f * k), P.Z + 0.04f + 0.01f * k};
}

void Prepare(TNavoSubdivisionSurface& S, TNavoSubdivisionMode Mode, int32_t Level, bool Limit) {
  S.SetSubdivisionMode(Mode);
  S.ProjectToLimitSurface = Limit;
  S.SetDesiredSubdivisionLevel(Level);
}

// The refined points of Moved against those of a surface built afresh from the net as it
// now stands: the same count, each within 1e-6 of the fresh box's diagonal.
void ExpectSamePoints(TNavoSubdivisionSurface& Moved, const testnets::TNetCase& C, TNavoSubdivisionMode Mode,
                      int32_t Level, bool Limit, const std::string& Where) {
  TNavoSubdivisionSurface fresh;
  C.Make(fresh);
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
  const TStencilsForEveryNet stencils;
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
          ExpectSamePoints(s, c, mode, level, limit, where + ", step " + std::to_string(k));
          EXPECT_EQ(s.FollowsPositionsAlone(), c.PositionsAlone) << where;
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

// A calculation mesh is not smoothed: its stencils are the splits alone.
TEST_P(SubdivisionStencils, CalculationMeshPlacesThePointsWhereTheLevelsDo) {
  const TStencilsForEveryNet stencils;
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
  ExpectSamePoints(s, c, fmQuadTriangle, 3, false, std::string(c.Name) + " calculation mesh");
}

INSTANTIATE_TEST_SUITE_P(Nets, SubdivisionStencils, ::testing::ValuesIn(testnets::NetCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace navo

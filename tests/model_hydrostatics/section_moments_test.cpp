// Areas and their moments: of closed polylines, and of section curves below a plane.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/curves/polyline.h"
#include "model/hydrostatics/curve_section_integrals.h"
#include "model/hydrostatics/polyline_area_moments.h"

namespace navo {
namespace {

TEST(SectionMoments, PolylineAreaMomentsAreExact) {
  T2DCoordinate cog, inertia;
  // Right triangle: centroid (1/3, 1/3), centroidal moments 1/36 both ways.
  EXPECT_FLOAT_EQ(PolylineAreaMoments({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, cog, inertia), 0.5f);
  EXPECT_NEAR(cog.X, 1.0 / 3, 1e-7);
  EXPECT_NEAR(cog.Y, 1.0 / 3, 1e-7);
  EXPECT_NEAR(inertia.X, 1.0 / 36, 1e-7);
  EXPECT_NEAR(inertia.Y, 1.0 / 36, 1e-7);
  // Rectangle 2 × 1: the y centroid first, the moment about the axis parallel to y first.
  EXPECT_FLOAT_EQ(PolylineAreaMoments({{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}}, cog, inertia), 2.0f);
  EXPECT_NEAR(cog.X, 0.5, 1e-7);
  EXPECT_NEAR(cog.Y, 1.0, 1e-7);
  EXPECT_NEAR(inertia.X, 2.0 / 3, 1e-6);
  EXPECT_NEAR(inertia.Y, 1.0 / 6, 1e-6);
  // Two free surfaces side by side, clockwise and counter-clockwise: moments about the
  // common centroid (parallel axes).
  EXPECT_FLOAT_EQ(PolylineAreaMoments({{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
                                       {{3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {3, 1, 0}}},
                                      cog, inertia),
                  2.0f);
  EXPECT_NEAR(cog.Y, 2.0, 1e-6);
  EXPECT_NEAR(inertia.X, 2.0 / 12 + 2 * 1.5 * 1.5, 1e-5);
  EXPECT_NEAR(inertia.Y, 2.0 / 12, 1e-6);
  EXPECT_EQ(PolylineAreaMoments({}, cog, inertia), 0.0f);
  EXPECT_EQ(cog.X, 0.0f);
}

std::unique_ptr<TNavoCurve> Loop(const std::vector<T3DCoordinate>& Points) {
  auto line = std::make_unique<TNavoPolyLine>();
  for (const auto& p : Points) line->Add(p);
  line->Rebuild();
  return line;
}

TEST(SectionMoments, CurveSectionIntegralsBelowAPlane) {
  // An open station outline of a box section 4 wide, 3 high (closed by the helper), and a
  // second box beside it; the plane z = 1 leaves 4 × 1 of each.
  std::vector<std::unique_ptr<TNavoCurve>> curves;
  curves.push_back(Loop({{5, -2, 0}, {5, 2, 0}, {5, 2, 3}, {5, -2, 3}}));
  curves.push_back(Loop({{5, 4, 0}, {5, 8, 0}, {5, 8, 3}, {5, 4, 3}, {5, 4, 0}}));
  T2DCoordinate inertia;
  T3DCoordinate cog;
  EXPECT_NEAR(CurveSectionIntegrals(curves, {0, 0, 1, -1}, fiStation, inertia, cog), 8.0, 1e-4);
  EXPECT_TRUE(curves.empty());
  EXPECT_NEAR(cog.X, 5.0, 1e-6);
  EXPECT_NEAR(cog.Y, 3.0, 1e-4);
  EXPECT_NEAR(cog.Z, 0.5, 1e-4);
  EXPECT_EQ(inertia.X, 0.0f);

  // A right triangle waterline: exact centroid and centroidal moments.
  curves.push_back(Loop({{0, 0, 2}, {3, 0, 2}, {0, 3, 2}}));
  EXPECT_NEAR(CurveSectionIntegrals(curves, {0, 0, 1, -1}, fiWaterline, inertia, cog), 4.5, 1e-4);
  EXPECT_NEAR(cog.X, 1.0, 1e-4);
  EXPECT_NEAR(cog.Y, 1.0, 1e-4);
  EXPECT_NEAR(cog.Z, 2.0, 1e-6);
  EXPECT_NEAR(inertia.X, 3 * 27.0 / 36, 1e-3);
  EXPECT_NEAR(inertia.Y, 3 * 27.0 / 36, 1e-3);

  // Wholly above the plane: nothing.
  curves.push_back(Loop({{5, -2, 2}, {5, 2, 2}, {5, 2, 3}, {5, -2, 3}}));
  EXPECT_EQ(CurveSectionIntegrals(curves, {0, 0, 1, -1}, fiStation, inertia, cog), 0.0f);
  EXPECT_EQ(cog.Y, 0.0f);
}

}  // namespace
}  // namespace navo

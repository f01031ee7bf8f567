// Critical-point immersion: ranking against one waterline and the heel of immersion
// along the waterlines of a stability curve.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/hydrostatics/critical_point_immersion.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

TEST(CriticalPoints, SinglePlaneRanksByTheSmallestDistance) {
  const std::vector<TNavoCriticalPointLocation> points = {
      {{0, 1, 3}, false, ctMarker},        // 1
      {{0, 2, 2.5f}, true, ctDownFlooding},  // 0.5 own side; heeled plane reaches the mirror
      {{0, -1, 1}, false, ctMarker},       // -1
  };
  const std::vector<TNavoCriticalPointLocation> extra = {{{0, 0, 2.2f}, false, ctWeatherTight}};
  TNavoCriticalpointDataSorted data;
  ProcessCriticalpoints(data, T3DPlane{0, 0, 1, -2}, false, points, &extra);
  ASSERT_EQ(data.NData, 4);
  EXPECT_EQ(data.Data[0].Point, &points[2]);
  EXPECT_FLOAT_EQ(data.Data[0].Value, -1.0f);
  EXPECT_EQ(data.Data[1].Point, &extra[0]);
  EXPECT_EQ(data.Data[2].Point, &points[1]);
  EXPECT_EQ(data.Data[3].Point, &points[0]);

  // A plane heeled to +y: (0, -s, c, -2c). Four distances for the symmetric opening, one for
  // the marker that is not symmetric.
  const double phi = 20 * std::numbers::pi / 180;
  const T3DPlane heeled{0, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi)),
                        static_cast<float>(-2 * std::cos(phi))};
  ProcessCriticalpoints(data, heeled, true, points, nullptr);
  ASSERT_EQ(data.NData, 3);
  for (const auto& e : data.Data) {
    const auto& p = e.Point->FPoint;
    const double own = -std::sin(phi) * p.Y + std::cos(phi) * p.Z - 2 * std::cos(phi);
    const double mirrored = std::sin(phi) * p.Y + std::cos(phi) * p.Z - 2 * std::cos(phi);
    const double expected = e.Point->FPointType == ctMarker ? own : std::min(own, mirrored);
    EXPECT_NEAR(e.Value, expected, 1e-6);
  }

  TNavoCriticalpointDataSorted untouched;
  untouched.NData = 7;
  ProcessCriticalpoints(untouched, heeled, true, {}, nullptr);
  EXPECT_EQ(untouched.NData, 7);
  ProcessCriticalpoints(untouched, std::vector<T3DPlane>{heeled}, true, {}, nullptr, 10, 5);
  EXPECT_EQ(untouched.NData, 0);
}

TEST(CriticalPoints, DeckEdgeOfABoxGoesUnderAtTheWallSidedAngleForAnyHeelStep) {
  const double L = 20, B = 10, D = 6, T = 3;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  const float displacement = static_cast<float>(1.025 * L * B * T);
  const std::vector<TNavoCriticalPointLocation> deck = {{{10, 5, 6}, true, ctDeckLine}};
  const double expected = std::atan((D - T) / (B / 2)) * 180 / std::numbers::pi;
  for (double step : {3.0, 7.0, 20.0}) {
    std::vector<T3DPlane> planes;
    for (double angle = 0; angle <= 61; angle += step) {
      TNavoHydrostaticCalc calc(hull, settings);
      calc.SetHeelingAngle(static_cast<float>(angle));
      TNavoHydrostaticsHeel heelTo = hhAuto;
      TNavoCrosscurvesData out;
      ASSERT_TRUE(calc.Balance(displacement, {10, 0, 4}, true, false, heelTo, out));
      planes.push_back(out.WaterlinePlane);
    }
    TNavoCriticalpointDataSorted data;
    ProcessCriticalpoints(data, planes, false, deck, nullptr, static_cast<float>(L), static_cast<float>(L / 2));
    ASSERT_EQ(data.NData, 1) << step;
    EXPECT_NEAR(data.Data[0].Value, expected, 0.01) << step;
    const T3DPlane& p = data.Data[0].WLPlane;
    EXPECT_NEAR(p.a * 10.0 + p.b * 5.0 + p.c * 6.0 + p.d, 0.0, 2e-4) << step;
  }
}

TEST(CriticalPoints, CrossingsAreSortedByAbsoluteHeel) {
  auto plane = [](double degrees) {
    const double phi = degrees * std::numbers::pi / 180;
    return T3DPlane{0, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi)),
                    static_cast<float>(-std::cos(phi))};
  };
  // Planes turning from -40° to +40° about the line y = 0, z = 1.
  std::vector<T3DPlane> planes;
  for (int a = -40; a <= 40; a += 10) planes.push_back(plane(a));
  // One point is under from the first plane on (-40°), the other goes under at +20°.
  const double t30 = std::tan(30 * std::numbers::pi / 180), t20 = std::tan(20 * std::numbers::pi / 180);
  const std::vector<TNavoCriticalPointLocation> points = {
      {{0, -1, static_cast<float>(1 + t30 * 1)}, false, ctDownFlooding},
      {{0, 1, static_cast<float>(1 + t20)}, false, ctDownFlooding},
  };
  TNavoCriticalpointDataSorted data;
  ProcessCriticalpoints(data, planes, false, points, nullptr, 10, 5);
  ASSERT_EQ(data.NData, 2);
  EXPECT_EQ(data.Data[0].Point, &points[1]);
  EXPECT_NEAR(data.Data[0].Value, 20.0, 1e-3);
  EXPECT_EQ(data.Data[1].Point, &points[0]);
  EXPECT_NEAR(data.Data[1].Value, -40.0, 1e-3);  // under at the first plane already
}

}  // namespace
}  // namespace navo

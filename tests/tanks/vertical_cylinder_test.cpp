// A vertical cylinder as an external tank geometry, a regular N-gon prism wrapped by a
// box compartment (whose breadths then count from the centre plane with their sign):
// uncut it has the N-gon's own closed forms, and cut by the box's aft plane into a
// D-shape it nears the circular segment; the errors against the circle fall about
// fourfold as N doubles, and the D's chord lies between the N-gon's and the circle's.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tank_fixtures.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

using namespace tanktest;

constexpr double kCylinderRadius = 2.0, kCylinderHeight = 4.0;

// The second moment about the x axis of the segment x ≥ c of a circle of radius R:
// ∫ (2/3)(R² − x²)^{3/2} dx from c to R.
double SegmentMomentAboutItsAxis(double R, double c) {
  const auto primitive = [R](double x) {
    return x / 8 * (5 * R * R - 2 * x * x) * std::sqrt(R * R - x * x) + 3 * std::pow(R, 4) / 8 * std::asin(x / R);
  };
  return 2.0 / 3.0 * (primitive(R) - primitive(c));
}

TEST(VerticalCylinder, ExternalPrismHasTheNGonsClosedFormsAndNearsTheCircle) {
  const double R = kCylinderRadius, H = kCylinderHeight, pi = std::numbers::pi;
  double previousVolume = 0, previousMoment = 0;
  for (int N : {16, 32, 64, 128}) {
    SCOPED_TRACE(N);
    TNavoTankExternal geometry;
    AddPolygonPrism(geometry.Surface(), N, kCylinderRadius, kCylinderHeight);
    TNavoTank tank(nullptr, nullptr);
    AddPlainBox(tank, "-3", "3", "-3", "3", "-1", "5", csCenter, 1.0f)->SetExternalTank(&geometry);
    ASSERT_FALSE(tank.GetError());
    const double s = std::sin(2 * pi / N);
    const double area = N * R * R / 2 * s, moment = N * std::pow(R, 4) / 24 * s * (2 + std::cos(2 * pi / N));
    EXPECT_NEAR(tank.GetMaxVolume(), H * area, 1e-6 * H * area);
    const double fsm = tank.CalculateFreeSurfaceMoment(Level(H / 2));
    EXPECT_NEAR(fsm, tank.RelativeDensity() * moment, 1e-6 * moment);
    const double volumeError = std::fabs(tank.GetMaxVolume() - H * pi * R * R);
    const double momentError = std::fabs(fsm / tank.RelativeDensity() - pi * std::pow(R, 4) / 4);
    if (previousVolume > 0) {
      EXPECT_NEAR(previousVolume / volumeError, 4.0, 0.1);
      EXPECT_NEAR(previousMoment / momentError, 4.0, 0.1);
    }
    previousVolume = volumeError;
    previousMoment = momentError;
  }
}

TEST(VerticalCylinder, DShapeCutByTheBoxNearsTheCircularSegment) {
  // The aft plane at x = R − h keeps a segment of height h.
  const double R = kCylinderRadius, H = kCylinderHeight, h = 1.2, c = R - h;
  const double area = SegmentArea(R, h), centroid = SegmentCentroid(R, h), chord = SegmentChord(R, h);
  const double moment = SegmentMomentAboutItsAxis(R, c);
  double previous[3] = {};
  for (int N : {32, 64, 128, 256}) {
    SCOPED_TRACE(N);
    TNavoTankExternal geometry;
    AddPolygonPrism(geometry.Surface(), N, kCylinderRadius, kCylinderHeight);
    TNavoTank tank(nullptr, nullptr);
    const std::string aft = std::to_string(c);
    AddPlainBox(tank, aft.c_str(), "3", "-3", "3", "-1", "5", csCenter, 1.0f)->SetExternalTank(&geometry);
    ASSERT_FALSE(tank.GetError());
    const double errors[3] = {
        std::fabs(tank.GetMaxVolume() / H - area) / area,
        std::fabs(tank.GetCentreOfGravity().X - centroid) / centroid,
        std::fabs(tank.CalculateFreeSurfaceMoment(Level(H / 2)) / tank.RelativeDensity() - moment) / moment,
    };
    EXPECT_NEAR(tank.GetCentreOfGravity().Y, 0.0, 1e-5);
    EXPECT_NEAR(tank.GetMin().X, c, 1e-5);
    // The cut crosses the N-gon between its inscribed circle and the circle itself.
    const double inner = std::pow(R * std::cos(std::numbers::pi / N), 2);
    const double chordBound = 1 - std::sqrt((inner - c * c) / (R * R - c * c));
    const double drawnChord = tank.GetMax().Y - tank.GetMin().Y;
    EXPECT_LE(drawnChord, chord * (1 + 1e-6));
    EXPECT_GE(drawnChord, chord * (1 - chordBound - 1e-6));
    for (int k = 0; k < 3; ++k) {
      EXPECT_LT(errors[k], 0.02) << "measure " << k;
      if (previous[k] > 0) {
        EXPECT_GT(previous[k] / errors[k], 3.0) << "measure " << k;
      }
      previous[k] = errors[k];
    }
  }
}

}  // namespace
}  // namespace navo

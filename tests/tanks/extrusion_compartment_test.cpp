// Extrusion compartments: the default block on each side, raked profiles, and a
// horizontal cylinder faceted as a regular N-gon against the N-gon's own closed forms
// and the circle's, whose error falls about fourfold as N doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"

namespace navo {
namespace {

using namespace tanktest;

TNavoTankExtrusionCompartment& NewExtrusion(TNavoTank& Tank) {
  auto* c = static_cast<TNavoTankExtrusionCompartment*>(Tank.AddNewCompartment(ctExtruded));
  c->SetPermeability(1.0f);
  return *c;
}

TEST(ExtrusionCompartment, DefaultBlockOnEachSide) {
  struct Case {
    TNavoCompartmentSide Side;
    double Volume, MinY, MaxY;
  } cases[] = {{csCenter, 2, -1, 1}, {csPort, 1, 0, 1}, {csStarboard, 1, -1, 0}};
  for (const Case& c : cases) {
    TNavoTank tank(nullptr, nullptr);
    TNavoTankExtrusionCompartment& e = NewExtrusion(tank);
    e.SetCompartmentSide(c.Side);
    ASSERT_FALSE(tank.GetError()) << c.Side;
    EXPECT_NEAR(tank.GetMaxVolume(), c.Volume, 1e-6) << c.Side;
    EXPECT_NEAR(tank.GetMin().Y, c.MinY, 1e-6);
    EXPECT_NEAR(tank.GetMax().Y, c.MaxY, 1e-6);
    EXPECT_NEAR(tank.GetCentreOfGravity().X, 1.5, 1e-6);
    EXPECT_NEAR(tank.GetCentreOfGravity().Z, 0.5, 1e-6);
    TNavoPlaneArray planes{{1, 0, 0, 0}};
    e.GetClippingPlanes(planes);
    EXPECT_TRUE(planes.empty());
  }
}

TEST(ExtrusionCompartment, ProfileHeights) {
  TNavoTankExtrusionCurve up, down, empty;
  up.Add(1, 0);
  up.Add(0.5f, 1);
  down.Add(0.5f, 1);
  down.Add(1, 0);
  struct Case {
    const TNavoTankExtrusionCurve* Curve;
    float H, X;
  } cases[] = {{&up, 0, 1}, {&up, 0.5f, 0.75f}, {&up, 1, 0.5f}, {&up, -1, 1}, {&up, 2, 0.5f},
               {&down, 2, 1}, {&down, -1, 0.5f}, {&empty, 0.3f, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ProfileXAtHeight(*c.Curve, c.H), c.X) << c.H;
}

TEST(ExtrusionCompartment, RakedAftProfileAndTaperedSection) {
  TNavoTank tank(nullptr, nullptr);
  TNavoTankExtrusionCompartment& e = NewExtrusion(tank);
  e.SetCompartmentSide(csPort);
  e.AftCurve().Points.clear();
  e.AftCurve().Add(1, 0);
  e.AftCurve().Add(0.5f, 1);
  // Breadth 2 − z: the section narrows upward.
  e.TrvCurve().Points.clear();
  e.TrvCurve().Add(0, 0);
  e.TrvCurve().Add(2, 0);
  e.TrvCurve().Add(1, 1);
  e.TrvCurve().Add(0, 1);
  e.SetBuild(false);
  ASSERT_FALSE(tank.GetError());
  // Length 1 + z/2 at height z: ∫ (2 − z)(1 + z/2) dz = 11/6.
  EXPECT_NEAR(tank.GetMaxVolume(), 11.0 / 6.0, 1e-6);
  // Every aft point lies on the raked profile.
  for (const TNavoPolyMeshPoint* p : e.Surface().PointList())
    if (p->Coordinate().X < 1.01f) {
      EXPECT_NEAR(p->Coordinate().X, 1 - p->Coordinate().Z / 2, 1e-6);
    }
}

TEST(ExtrusionCompartment, HorizontalCylinderConvergesToTheCircle) {
  const double R = 1.5, Zc = 3, L = 10, h = 1.0;
  double previousFull = 0, previousSegment = 0, previousCentroid = 0;
  for (int N : {16, 32, 64, 128}) {
    SCOPED_TRACE(N);
    TNavoTank tank(nullptr, nullptr);
    TNavoTankExtrusionCompartment& e = NewExtrusion(tank);
    SetPolygonSection(e, N, R, Zc);
    ASSERT_FALSE(tank.GetError());
    const double ngon = N * R * R / 2 * std::sin(2 * std::numbers::pi / N);
    EXPECT_NEAR(tank.GetMaxVolume(), L * ngon, 1e-6 * L * ngon);
    EXPECT_NEAR(tank.GetCentreOfGravity().Z, Zc, 1e-5);
    const double fullError = std::fabs(tank.GetMaxVolume() - L * std::numbers::pi * R * R);
    const TNavoMeshProperties segment = tank.CalculateVolume(Level(Zc - R + h), 1.0f);
    const double segmentError = std::fabs(segment.Volume - L * SegmentArea(R, h));
    // The segment's centroid lies SegmentCentroid below the axis.
    const double centroidError = std::fabs(Zc - segment.VolCOG.Z - SegmentCentroid(R, h)) / SegmentCentroid(R, h);
    // The surface, L b³ / 12 of the N-gon's chord b, is as wide as where the level crosses
    // a side: between the chords of the inscribed circle and of the circle itself.
    const double fsm = tank.CalculateFreeSurfaceMoment(Level(Zc - R + h)) / tank.RelativeDensity();
    const double drawnChord = std::cbrt(12 * fsm / L), inner = R * std::cos(std::numbers::pi / N);
    EXPECT_LE(drawnChord, SegmentChord(R, h) * (1 + 1e-6));
    EXPECT_GE(drawnChord, 2 * std::sqrt(inner * inner - (R - h) * (R - h)) * (1 - 1e-6));
    if (previousFull > 0) {
      EXPECT_NEAR(previousFull / fullError, 4.0, 0.1);
      EXPECT_NEAR(previousSegment / segmentError, 4.0, 0.6);
      EXPECT_NEAR(previousCentroid / centroidError, 4.0, 0.6);
    }
    previousFull = fullError;
    previousSegment = segmentError;
    previousCentroid = centroidError;
  }
}

}  // namespace
}  // namespace navo

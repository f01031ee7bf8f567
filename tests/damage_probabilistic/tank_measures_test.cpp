// The b- and h-values measured from the tanks of the wing-tank barge (L 100, B 20, D 10,
// ds 4): a port wing tank (y 6–10) lies at the shell, so b 0; a centre tank of y ±6 lies
// 4 inside it; a tank above a deck at z 6 has h 6. A trapezoid tank's b is judged by an
// independent search over the tangents of Boost.Geometry's convex hull of its plan.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <algorithm>
#include <cmath>

#include "damage_probabilistic/prob_fixture.h"
#include "ship/ship_loading.h"
#include "support/wing_tank_barge.h"
#include "tanks/tank_compartment.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using TPlanPoint = bg::model::d2::point_xy<double>;

class MeasuredBarge : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildWingTankBarge(M.Ship);  // wing tanks 1-3 at x 20-40, 40-60, 60-80
    Wing = M.Ship.TankList().Tank(M.Ship.TankList().NumberOfTanks() - 3);
    M.Prob.DraftSettings(fdLightService).Draft = 2;
    M.Prob.DraftSettings(fdPartial).Draft = 3;
    M.Prob.DraftSettings(fdSummer).Draft = 4;
    M.Prob.Preferences().CalculationType = fcSOLAS2009;
    std::string error;
    ASSERT_TRUE(M.Prob.CalculateSubdivisionExtents(&error)) << error;
  }
  TNavoTank& Box(const char* Name, const char* X0, const char* X1, const char* Inside, const char* Outside,
                 const char* Bottom, const char* Top, TNavoCompartmentSide Side) {
    TNavoTank& t = *M.Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(t, X0, X1, Inside, Outside, Bottom, Top, Side, 1.0f);
    t.SetDescription(Name);
    M.Ship.Loading().HydrostaticsChanged();
    return t;
  }
  probtest::TProbModel M;
  TNavoTank* Wing = nullptr;
};

TEST_F(MeasuredBarge, ExtentsAreTheHullAtTheDeepestDraft) {
  EXPECT_NEAR(M.Prob.AftTerminal, 0, 1e-4);
  EXPECT_NEAR(M.Prob.ForwardTerminal, 100, 1e-4);
  EXPECT_NEAR(M.Prob.SubdivisionBreadth, 20, 1e-4);
  // No deepest draft: no extents, and the reason.
  M.Prob.DraftSettings(fdSummer).Draft = 0;
  std::string error;
  EXPECT_FALSE(M.Prob.CalculateSubdivisionExtents(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(M.Prob.SubdivisionBreadth, 0.0f);
  EXPECT_EQ(M.Prob.ForwardTerminal, 0.0f);
}

TEST_F(MeasuredBarge, WingCentreAndDeckTanks) {
  TNavoTank& centre = Box("Centre", "20", "40", "0", "6", "0", "6", csCenter);
  TNavoTank& deck = Box("Deck", "20", "40", "0", "10", "6", "10", csPort);
  ASSERT_NEAR(centre.Compartment(0)->GetMin().Y, -6, 1e-4);
  TNavoBValueLines lines;
  EXPECT_NEAR(M.Prob.CalculateBFactor(*Wing, 20, 40, hhPort, &lines), 0, 1e-4);
  EXPECT_NEAR(lines.BwlX1, 10, 1e-3);
  EXPECT_NEAR(lines.BwlMid, 10, 1e-3);
  EXPECT_NEAR(M.Prob.CalculateBFactor(centre, 20, 40, hhPort, &lines), 4, 1e-3);
  EXPECT_NEAR(lines.b1, 4, 1e-3);
  EXPECT_NEAR(lines.b2, 4, 1e-3);
  EXPECT_NEAR(M.Prob.CalculateBFactor(centre, 20, 40, hhStarboard, &lines), 4, 1e-3);
  EXPECT_NEAR(lines.b1, -4, 1e-3);  // starboard lines are y values
  EXPECT_NEAR(lines.BwlX2, -10, 1e-3);
  // From starboard a port wing tank is out of reach within half the breadth.
  EXPECT_NEAR(M.Prob.CalculateBFactor(*Wing, 20, 40, hhStarboard), 10, 1e-3);

  float top = -1;
  EXPECT_NEAR(M.Prob.CalculateHFactor(*Wing, 20, 40, hhPort, top), 0, 1e-5);
  EXPECT_NEAR(top, 10, 1e-5);
  EXPECT_NEAR(M.Prob.CalculateHFactor(deck, 20, 40, hhPort, top), 6, 1e-5);
  // On the other side the port wing tank has no point: 0 and no top.
  EXPECT_EQ(M.Prob.CalculateHFactor(*Wing, 20, 40, hhStarboard, top), 0.0f);
  EXPECT_EQ(top, 0.0f);

  TNavoProbDamageZone& zone = M.Prob.AddZone(hhPort, 20, 40);
  for (TNavoTank* t : {Wing, &centre, &deck}) zone.AddTank(t, -1, -1, 0);
  M.Prob.CalculateSubdivisionFactors(zone);
  EXPECT_NEAR(zone.HMax(), 10, 1e-5);
  const int first = static_cast<int>(M.Prob.Zones(hhPort).size());
  TFloatArray b, h;
  float hmax = 0;
  M.Prob.AssembleBValues(hhPort, first, 1, b);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0], 0, 1e-5);
  EXPECT_NEAR(b[1], 4, 1e-3);
  EXPECT_NEAR(b[2], 10, 1e-5);
  M.Prob.AssembleHValues(hhPort, first, 1, h, hmax);
  ASSERT_EQ(h.size(), 3u);
  EXPECT_NEAR(h[0], 0, 1e-5);
  EXPECT_NEAR(h[1], 6, 1e-5);
  EXPECT_NEAR(h[2], 10, 1e-5);

  // Subdivisions switched off measure nothing.
  M.Prob.Preferences().UseTransverseSubdivision = false;
  M.Prob.Preferences().UseVerticalSubdivision = false;
  M.Prob.CalculateSubdivisionFactors(zone);
  for (int i = 0; i < zone.NumberOfTanks(); ++i) {
    EXPECT_EQ(zone.BValue(i), 0.0f);
    EXPECT_EQ(zone.HValue(i), 0.0f);
  }
  EXPECT_NEAR(zone.HMax(), 10, 1e-5);
}

// A tank reaching through two zones, narrower in the aft one, counts in the span with
// its smaller b and h; a tank whose points all lie outside a zone is measured by the
// edges crossing the zone ends.
TEST_F(MeasuredBarge, TankInTwoZonesTakesTheSmaller) {
  TNavoTank& t = Box("Stepped", "20", "40", "0", "4", "3", "10", csPort);
  tanktest::AddPlainBox(t, "40", "60", "0", "8", "1", "10", csPort, 1.0f);
  M.Ship.Loading().HydrostaticsChanged();
  TNavoProbDamageZone& aft = M.Prob.AddZone(hhPort, 20, 40);
  TNavoProbDamageZone& fwd = M.Prob.AddZone(hhPort, 40, 60);
  aft.AddTank(&t, 0, 0, 0);
  fwd.AddTank(&t, 0, 0, 0);
  M.Prob.CalculateSubdivisionFactors(aft);
  M.Prob.CalculateSubdivisionFactors(fwd);
  EXPECT_NEAR(aft.BValue(0), 6, 1e-3);
  EXPECT_NEAR(fwd.BValue(0), 2, 1e-3);
  EXPECT_NEAR(aft.HValue(0), 3, 1e-5);
  EXPECT_NEAR(fwd.HValue(0), 1, 1e-5);
  const int first = static_cast<int>(M.Prob.Zones(hhPort).size()) - 1;
  TFloatArray b, h;
  float hmax = 0;
  M.Prob.AssembleBValues(hhPort, first, 2, b);
  EXPECT_EQ(b, (TFloatArray{0, fwd.BValue(0), 10}));
  M.Prob.AssembleHValues(hhPort, first, 2, h, hmax);
  ASSERT_GE(h.size(), 2u);
  EXPECT_NEAR(h.back(), 10, 1e-5);

  TNavoTank& longTank = Box("Long", "0", "40", "0", "10", "2", "8", csPort);
  float top = 0;
  EXPECT_NEAR(M.Prob.CalculateHFactor(longTank, 10, 20, hhPort, top), 2, 1e-5);
  EXPECT_NEAR(top, 8, 1e-5);
}

// The best plane of a convex plan touches it along an edge or at a vertex: search the
// tangent slopes finely, each line the outboard support line of Boost.Geometry's hull,
// with the ends limited against each other as the rule does.
double JudgeB(const std::vector<TPlanPoint>& Plan, double X1, double X2, double HalfBreadth) {
  bg::model::multi_point<TPlanPoint> points(Plan.begin(), Plan.end());
  bg::model::polygon<TPlanPoint> hull;
  bg::convex_hull(points, hull);
  double best = 0;
  for (int k = -200000; k <= 200000; ++k) {
    const double t = k * 1e-5;
    double c = -1e30;  // y = t·x + c touches from outboard
    for (const TPlanPoint& p : hull.outer()) c = std::max(c, p.y() - t * p.x());
    double dA = HalfBreadth - std::max(t * X1 + c, 0.0), dF = HalfBreadth - std::max(t * X2 + c, 0.0);
    if (dA <= 0) continue;
    if (dA > 2 * dF) dA = 2 * dF;
    else if (dF > 2 * dA) dF = 2 * dA;
    const double mid = HalfBreadth - ((HalfBreadth - dA) + (HalfBreadth - dF)) / 2;
    best = std::max(best, std::min({mid, 2 * dA, 2 * dF}));
  }
  return best;
}

TEST_F(MeasuredBarge, TrapezoidAgainstTheHullJudgeAndTheHandTangent) {
  TNavoTank& t = *M.Ship.TankList().AddNewTank();
  tanktest::AddTrapezoidBox(t, 1.0f);  // x 0-8, y 0..2 aft to 0..4 forward
  M.Ship.Loading().HydrostaticsChanged();
  const double x1 = 0.001, x2 = 7.999;
  const double yAft = 2 + 2 * x1 / 8, yFwd = 2 + 2 * x2 / 8;
  const std::vector<TPlanPoint> plan{{x1, 0}, {x1, yAft}, {x2, 0}, {x2, yFwd}};
  const double judged = JudgeB(plan, x1, x2, 10);
  // By hand: the plane along the outboard edge lies at y 2 aft and 4 forward, 3 in the
  // middle, 7 from the shell.
  EXPECT_NEAR(judged, 7, 1e-4);
  TNavoBValueLines lines;
  const float b = M.Prob.CalculateBFactor(t, 0, 8, hhPort, &lines);
  EXPECT_NEAR(b, judged, 1e-3);
  // The ends measured from the waterline, whose spline rounds the transom corner a little.
  EXPECT_NEAR(lines.BwlX1, 10, 0.01);
  EXPECT_NEAR(lines.b1, lines.BwlX1 - yAft, 1e-3);
  EXPECT_NEAR(lines.b2, lines.BwlX2 - yFwd, 1e-3);
  // A tank left of the zone altogether gives nothing.
  EXPECT_EQ(M.Prob.CalculateBFactor(t, 50, 60, hhPort), 0.0f);
}

TEST_F(MeasuredBarge, ZoneMembership) {
  TNavoTankCompartment& wing = *Wing->Compartment(0);  // x 20-40, y 6-10
  struct TCase {
    float X1, X2;
    bool In;
  } cases[] = {
      {40, 60, false},      // touches the aft limit only
      {0, 20, false},       // touches the forward limit only
      {20.0005f, 50, true}, // its end within 0.001 of the limit
      {25, 35, true},       // holds the zone
      {10, 50, true},       // inside the zone
      {30, 50, true},       // spans X1
  };
  for (const TCase& c : cases) EXPECT_EQ(M.Prob.CompartmentInZone(wing, c.X1, c.X2, hhPort), c.In) << c.X1;
  // SOLAS 2009 takes either side; the old rules only the side the compartment reaches.
  EXPECT_TRUE(M.Prob.CompartmentInZone(wing, 20, 40, hhStarboard));
  M.Prob.Preferences().CalculationType = fcOldRules;
  EXPECT_FALSE(M.Prob.CompartmentInZone(wing, 20, 40, hhStarboard));
  EXPECT_FALSE(M.Prob.CompartmentInZone(wing, 20, 40, hhAuto));
  EXPECT_TRUE(M.Prob.TankInZone(*Wing, 20, 40, hhPort));
  TNavoTank& stbd = Box("Starboard", "20", "40", "0", "5", "0", "5", csStarboard);
  EXPECT_FALSE(M.Prob.TankInZone(stbd, 20, 40, hhPort));
  EXPECT_TRUE(M.Prob.TankInZone(stbd, 20, 40, hhStarboard));
  // A negative compartment is in no zone.
  stbd.Compartment(0)->SetSign(csNegative);
  EXPECT_FALSE(M.Prob.TankInZone(stbd, 20, 40, hhStarboard));
}

}  // namespace
}  // namespace navo

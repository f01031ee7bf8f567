// The damaged equilibrium of the barge with its wing tanks flooded (lost buoyancy at a
// permeability of 0.95), checked against the wall-sided formulas of the damaged
// waterplane: draft Δ/(ρ(LB − μlb)), the centre of flotation moved away from the lost
// wing, and GZ = y_B cos φ + sin φ (GM + ½ BM tan² φ) until the bilge emerges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "damage/damage_case.h"
#include "damage/damaged_barge.h"
#include "model/critical_point.h"
#include "ship/tank_list.h"
#include "stability/criteria_input.h"

namespace navo::test {
namespace {

constexpr float kDispl = 8200, kKG = 6, kMu = 0.95f;
const T3DCoordinate kCOG{kL / 2, 0, kKG};

// The damaged waterplane of the barge less the listed wings (y 6..10 port, -10..-6
// starboard) over x 40..60.
struct TWallSided {
  double T = 0, YB = 0, GM = 0, BM = 0;
  double GZ(double Degrees) const {
    const double phi = Degrees * std::numbers::pi / 180.0, t = std::tan(phi);
    return YB * std::cos(phi) + std::sin(phi) * (GM + 0.5 * BM * t * t);
  }
};

TWallSided Expected(bool Port, bool Starboard) {
  const double l = 20, b = 4, lost = kMu * l * b;
  const double area = kL * kB - lost * ((Port ? 1 : 0) + (Starboard ? 1 : 0));
  TWallSided w;
  w.T = kDispl / (kRho * area);
  const double yLost = 8.0 * ((Port ? 1 : 0) - (Starboard ? 1 : 0));
  const double yf = -lost * yLost / area;
  // Centre of buoyancy: the intact box less the wings' water, at the damaged draft.
  const double volume = kDispl / kRho;
  w.YB = -lost * w.T * yLost / volume;
  // Second moment of the damaged waterplane about its centre of flotation.
  double inertia = kL * std::pow(kB, 3) / 12 - area * yf * yf;
  for (bool wing : {Port, Starboard})
    if (wing) inertia -= kMu * (l * std::pow(b, 3) / 12 + l * b * 8.0 * 8.0);
  w.BM = inertia / volume;
  w.GM = w.T / 2 + w.BM - kKG;
  return w;
}

TEST(DamageCaseSolve, PortWingHeelsThePortSideAsTheWallSidedFormulaSays) {
  TDamagedBarge barge;
  TNavoTank& wing = barge.PortWing();
  TNavoDamageCase damage(&barge.Host);
  damage.AddTank(&wing);
  TNavoDetDamageCaseSolution solution(&damage);
  ASSERT_TRUE(
      damage.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, {20, 0, 10, 10, NAN}, solution, dsLostBuoyancy));
  const TWallSided w = Expected(true, false);
  EXPECT_NEAR(w.T, 4.1580, 5e-4);
  EXPECT_NEAR(w.YB, -0.3160, 5e-4);
  EXPECT_NEAR(w.BM, 7.6887, 5e-4);
  EXPECT_NEAR(w.GM, 3.7677, 5e-4);
  ASSERT_TRUE(solution.Solved());
  ASSERT_EQ(solution.NGZData(), 3);
  const auto& r = solution.Stabilitydata();
  EXPECT_NEAR(r[0].Draft, w.T, 0.003);
  for (const auto& record : r) {
    EXPECT_NEAR(record.GZ, w.GZ(record.Angle), 0.003) << record.Angle;
    EXPECT_NEAR(record.Trim, 0.0f, 0.003);
  }
  EXPECT_NEAR(r[0].GZ, -0.316, 0.003);
  EXPECT_NEAR(r[1].GZ, 0.3638, 0.003);
  EXPECT_NEAR(r[2].GZ, 1.1658, 0.003);
}

TEST(DamageCaseSolve, BothWingsSinkUprightAndAStarboardWingMirrorsThePort) {
  TDamagedBarge barge;
  TNavoTank& port = barge.PortWing();
  TNavoTank& starboard = barge.StarboardWing();
  const std::vector<float> angles{0, 10, 20};
  TNavoDamageCase both(&barge.Host);
  both.AddTanks({&port, &starboard});
  TNavoDetDamageCaseSolution solution(&both);
  ASSERT_TRUE(both.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, angles, solution, dsLostBuoyancy));
  const TWallSided w = Expected(true, true);
  EXPECT_NEAR(w.T, 4.3290, 5e-4);
  EXPECT_NEAR(w.GM, 3.2565, 5e-4);
  ASSERT_EQ(solution.NGZData(), 3);
  EXPECT_NEAR(solution.Stabilitydata()[0].Draft, w.T, 0.003);
  for (const auto& r : solution.Stabilitydata()) EXPECT_NEAR(r.GZ, w.GZ(r.Angle), 0.003) << r.Angle;

  TNavoDamageCase portCase(&barge.Host), starboardCase(&barge.Host);
  portCase.AddTank(&port);
  starboardCase.AddTank(&starboard);
  TNavoDetDamageCaseSolution toPort(&portCase), toStarboard(&starboardCase);
  ASSERT_TRUE(portCase.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, angles, toPort, dsLostBuoyancy));
  ASSERT_TRUE(starboardCase.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, angles, toStarboard, dsLostBuoyancy));
  EXPECT_EQ(toStarboard.HeelTo(), hhStarboard);
  ASSERT_EQ(toStarboard.NGZData(), 3);
  for (int32_t i = 1; i < 3; ++i) {
    EXPECT_NEAR(toStarboard.Stabilitydata()[i].Angle, -toPort.Stabilitydata()[i].Angle, 1e-4);
    EXPECT_NEAR(toStarboard.Stabilitydata()[i].GZ, toPort.Stabilitydata()[i].GZ, 0.003);
  }
}

TEST(DamageCaseSolve, AnglesAreTakenAscendingOnceAndAnEmptyListSolvesNothing) {
  EXPECT_EQ(DamageAngles({20, NAN, 0, 10, 10.000001f, INFINITY, -5}), (std::vector<float>{-5, 0, 10, 20}));
  TDamagedBarge barge;
  TNavoDamageCase damage(&barge.Host);
  damage.AddTank(&barge.PortWing());
  TNavoDetDamageCaseSolution solution(&damage);
  EXPECT_FALSE(damage.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, {NAN}, solution, dsLostBuoyancy));
  EXPECT_FALSE(solution.Solved());
  EXPECT_FALSE(damage.Solve(nullptr, kCOG, kDispl, nullptr, {0, 10}, solution, dsLostBuoyancy));
}

TEST(DamageCaseSolve, ADamageThatSinksTheShipIsSolvedWithoutRecords) {
  TDamagedBarge barge;
  TNavoDamageCase damage(&barge.Host);
  damage.AddTank(&barge.AddTank(0, 100, -10, 10, 0, 10, 1.0f));
  TNavoDetDamageCaseSolution solution(&damage);
  ASSERT_TRUE(damage.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, {0, 10}, solution, dsLostBuoyancy));
  EXPECT_TRUE(solution.Solved());
  EXPECT_EQ(solution.NGZData(), 0);
}

// A connection from the port wing into a hold across the ship, dry at 10°, goes under at
// 20°: the balance there floods the hold too and the ship sinks, so the third angle fails
// and the curve ends with the two records before it, as the wall-sided formula gives them.
TEST(DamageCaseSolve, AThirdAngleThatFailsLeavesTheTwoRecordsBeforeIt) {
  TDamagedBarge barge;
  TNavoTank& wing = barge.PortWing();
  TNavoTank& hold = barge.AddTank(0, 100, -6, 6, 0, 10);
  TNavoCriticalPoint* point = barge.Ship.AddCriticalPoint();
  point->FPointType = ctTankConnection;
  point->FPoint = {50, 6, 5.8f};
  point->FConnectstank = &wing;
  point->FConnectedTo = &hold;
  barge.Ship.TankList().RefreshConnections();
  TNavoDamageCase damage(&barge.Host);
  damage.AddTank(&wing);
  TNavoDetDamageCaseSolution solution(&damage);
  ASSERT_TRUE(damage.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, {0, 10, 20, 30}, solution, dsLostBuoyancy));
  EXPECT_TRUE(solution.Solved());
  ASSERT_EQ(solution.NGZData(), 2);
  const TWallSided w = Expected(true, false);
  for (const auto& r : solution.Stabilitydata()) EXPECT_NEAR(r.GZ, w.GZ(r.Angle), 0.003) << r.Angle;
  EXPECT_NEAR(solution.Stabilitydata()[1].Angle, 10.0f, 1e-4);
  EXPECT_TRUE(solution.IncludeOpenings().empty()) << "the angle that floods the hold is not kept";
}

// The port wing damaged, an inner tank beside it; Connected joins them by a tank
// connection at (50, 6, 5.8), dry at 10° and under at 20°.
struct TJoinedWings {
  explicit TJoinedWings(bool Connected) {
    TNavoTank& wing = Barge.PortWing();
    Inner = &Barge.AddTank(40, 60, 2, 6, 0, 10);
    if (Connected) {
      Point = Barge.Ship.AddCriticalPoint();
      Point->FPointType = ctTankConnection;
      Point->FPoint = {50, 6, 5.8f};
      Point->FConnectstank = &wing;
      Point->FConnectedTo = Inner;
      Barge.Ship.TankList().RefreshConnections();
    }
    Damage.AddTank(&wing);
    EXPECT_TRUE(Damage.Solve(&Barge.Hydrostatics(), kCOG, kDispl, nullptr, {0, 10, 20, 25}, Solution, dsLostBuoyancy));
  }
  TDamagedBarge Barge;
  TNavoTank* Inner = nullptr;
  TNavoCriticalPoint* Point = nullptr;
  TNavoDamageCase Damage{&Barge.Host};
  TNavoDetDamageCaseSolution Solution{&Damage};
};

TEST(DamageCaseSolve, AConnectionUnderAt20DegreesFloodsItsTankFromTheNextAngle) {
  TJoinedWings open(false), joined(true);
  const auto& a = open.Solution.Stabilitydata();
  const auto& b = joined.Solution.Stabilitydata();
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 4u);
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(b[i].GZ, a[i].GZ, 1e-4);
  // The balance at 20° floods the inner tank through the connection under water; from
  // 25° on it belongs to the damaged set.
  EXPECT_LT(b[2].GZ, a[2].GZ - 0.05f);
  EXPECT_LT(b[3].GZ, a[3].GZ - 0.05f);
  EXPECT_EQ(joined.Solution.IncludeOpenings(), TNavoCriticalPoints{joined.Point});
  EXPECT_EQ(joined.Solution.IgnoreOpenings(), TNavoCriticalPoints{joined.Point});
  TNavoTanks more;
  joined.Solution.AssembleAdditionalFloodedTanks(joined.Damage.Tanks(), more);
  EXPECT_EQ(more, TNavoTanks{joined.Inner});
  // The model's own search finds the inner tank through the connection.
  TNavoTanks connected;
  joined.Damage.AssembleConnectedTanks(connected, true);
  EXPECT_EQ(connected, TNavoTanks{joined.Inner});
  // A deleted point leaves both lists.
  EXPECT_TRUE(joined.Solution.DeleteCriticalPoint(joined.Point));
  EXPECT_TRUE(joined.Solution.IgnoreOpenings().empty());
}

// The heel at which a weather-tight opening goes under along the damaged waterlines: the
// wall-sided planes turn about the damaged waterplane's centre line (y_f, T'), so a point
// at (y, z) dips at atan((z − T') / (y − y_f)).
TEST(DamageCaseSolve, WeatherTightOpeningsDipWhereTheWaterlinesReachThem) {
  const TWallSided w = Expected(true, false);
  const double lost = kMu * 20 * 4, yf = -lost * 8 / (kL * kB - lost);
  const double dips = std::atan((8 - w.T) / (10 - yf)) * 180 / std::numbers::pi;
  ASSERT_NEAR(dips, 20.43, 0.01);
  struct TRow {
    const char* Name;
    bool AddPoint;
    TNavoCriticalPointType Type;
    float Z;
    bool ToTheWing;
    bool Solved;
    float Expected, Tolerance;
  };
  const TRow rows[] = {
      {"no openings", false, ctWeatherTight, 8, false, true, 180, 0},
      {"deck-side opening", true, ctWeatherTight, 8, false, true, static_cast<float>(dips), 0.15f},
      {"a down-flooding point is no weather-tight one", true, ctDownFlooding, 8, false, true, 180, 0},
      {"an opening into the damaged wing floods nothing new", true, ctWeatherTight, 8, true, true, 180, 0},
      {"under water upright", true, ctWeatherTight, 3, false, true, 0, 1e-4f},
      {"no records", true, ctWeatherTight, 8, false, false, 0, 0},
  };
  for (const TRow& row : rows) {
    TDamagedBarge barge;
    TNavoTank& wing = barge.PortWing();
    if (row.AddPoint) {
      TNavoCriticalPoint* p = barge.Ship.AddCriticalPoint();
      p->FPointType = row.Type;
      p->FPoint = {50, 10, row.Z};
      if (row.ToTheWing) p->FConnectstank = &wing;
    }
    TNavoDamageCase damage(&barge.Host);
    damage.AddTank(&wing);
    TNavoDetDamageCaseSolution solution(&damage);
    if (row.Solved) {
      ASSERT_TRUE(damage.Solve(&barge.Hydrostatics(), kCOG, kDispl, nullptr, {0, 5, 10, 15, 20, 25, 30}, solution,
                               dsLostBuoyancy));
    }
    EXPECT_NEAR(damage.WeatherTightOpeningsAngle(damage.Tanks(), solution), row.Expected, row.Tolerance) << row.Name;
  }
}

// Water let in (a hopper taking W = 200 t) shortens the levers by D/(D+W) once: a solve
// that counted it as added weight has reduced them already, a lost-buoyancy solve leaves
// it to the criteria.
TEST(DamageCaseSolve, InflowShortensTheLeversOnceWhicheverMethodCountedIt) {
  TDamagedBarge barge;
  TNavoDamageCase damage(&barge.Host);
  for (const bool reduced : {false, true}) {
    TNavoDetDamageCaseSolution solution(&damage);
    solution.SetGZReduced(reduced);
    TNavoCrosscurvesData r;
    r.Angle = 10;
    r.GZ = 1.0f;
    r.Displacement = kDispl;
    r.WaterInflow = 200 / kRho;
    solution.Add(r);
    solution.SetSolved(true);
    TNavoCriteriaInput input;
    damage.FillCriteriaInput(&solution, nullptr, input);
    ASSERT_EQ(input.Data.size(), 1u);
    EXPECT_NEAR(input.Data[0].GZ, reduced ? 1.0 : 8200.0 / 8400.0, 1e-5) << reduced;
    ClearCriteriaInput(input);
  }
}

}  // namespace
}  // namespace navo::test

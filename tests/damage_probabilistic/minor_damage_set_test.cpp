// Minor bottom damages on the wing-tank barge (L 100, B 20: damages 7.18 long, 3.33
// wide, 1 high): the port wing tanks' lower corners on the keel give one damage per
// group of tanks reached; corners above the keel give none; a centre-line arrangement
// damaged from both sides keeps one of each symmetric pair.
#include <gtest/gtest.h>

#include <cmath>

#include "damage_probabilistic/prob_fixture.h"
#include "ship/ship_loading.h"
#include "support/wing_tank_barge.h"

namespace navo {
namespace {

class MinorDamages : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildWingTankBarge(M.Ship);
    M.Ship.ProjectSettings().SetProjectLength(100);
    const int32_t n = M.Ship.TankList().NumberOfTanks();
    for (int32_t i = 0; i < 3; ++i) Wing[i] = M.Ship.TankList().Tank(n - 3 + i);
    M.Prob.DraftSettings(fdSummer).Draft = 4;
    M.Prob.Preferences().CalculationType = fcSOLAS2009;
    ASSERT_TRUE(M.Prob.CalculateSubdivisionExtents());
  }
  // A tank of two boxes, y 2 to 6 on either side.
  TNavoTank& TwinTank(const char* X0, const char* X1, const char* Bottom) {
    TNavoTank& t = *M.Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(t, X0, X1, "2", "6", Bottom, "5", csPort, 1.0f);
    tanktest::AddPlainBox(t, X0, X1, "2", "6", Bottom, "5", csStarboard, 1.0f);
    M.Ship.Loading().HydrostaticsChanged();
    return t;
  }
  TNavoProbDamageMinorDamageSet& Set(float Aft, float Forward, TNavoCompartmentSide Side) {
    TNavoProbDamageMinorDamageSet& s = M.Prob.NewMinorDamageSet();
    EXPECT_TRUE(s.SetAftBoundary(Aft));
    EXPECT_TRUE(s.SetForwardBoundary(Forward));
    if (Side != csCenter) {
      EXPECT_TRUE(s.SetSide(Side));
    }
    s.BuildDamageCases();
    return s;
  }
  probtest::TProbModel M;
  TNavoTank* Wing[3] = {};
};

TEST_F(MinorDamages, SizeFollowsTheShip) {
  TNavoProbDamageMinorDamageSet& s = M.Prob.NewMinorDamageSet();
  EXPECT_EQ(s.Description(), "Zone 1");
  EXPECT_EQ(s.Title(), "Evaluation of bottom damages according to regulation 9.8");
  float l = 0, t = 0, v = 0;
  s.DamageExtents(50, l, t, v);
  EXPECT_NEAR(l, std::cbrt(100.0 * 100.0) / 3, 1e-4);  // 7.18
  EXPECT_NEAR(t, 20.0 / 6, 1e-5);
  EXPECT_NEAR(v, 1, 1e-6);
  M.Prob.SubdivisionBreadth = 72;  // B/6 12: the limit decides
  s.DamageExtents(80, l, t, v);
  EXPECT_NEAR(t, 10, 1e-6);
  s.DamageExtents(50, l, t, v);
  EXPECT_NEAR(t, 5, 1e-6);
  EXPECT_NEAR(v, 2, 1e-6);
  M.Ship.ProjectSettings().SetProjectLength(300);
  s.DamageExtents(50, l, t, v);
  EXPECT_NEAR(l, 14.5, 1e-5);
}

TEST_F(MinorDamages, OneDamagePerGroupOfTanksReached) {
  // Both lower corners of wing 1's aft end reach wing 1 alone: one damage.
  TNavoProbDamageMinorDamageSet& aft = Set(15, 25, csCenter);
  ASSERT_EQ(aft.NumberOfPortDamages(), 1);
  EXPECT_EQ(aft.NumberOfStarboardDamages(), 0);
  const TNavoProbDamageCase& d = *aft.Damages(hhPort)[0];
  EXPECT_EQ(d.Tanks(), (TNavoTanks{Wing[0]}));
  EXPECT_NEAR(d.X2() - d.X1(), 7.1814, 1e-3);
  EXPECT_NEAR(d.Y2() - d.Y1(), 20.0 / 6, 1e-3);
  EXPECT_EQ(d.DamageType(), dtSingleBottom);
  EXPECT_EQ(d.MinorDamageSet(), &aft);
  EXPECT_EQ(d.FirstZone(), 1);
  // Over the bulkhead at x 40 a damage also reaches wing 2.
  TNavoProbDamageMinorDamageSet& both = Set(15, 45, csPort);
  ASSERT_EQ(both.NumberOfPortDamages(), 2);
  EXPECT_EQ(both.Damages(hhPort)[0]->Tanks(), (TNavoTanks{Wing[0]}));
  EXPECT_EQ(both.Damages(hhPort)[1]->Tanks(), (TNavoTanks{Wing[0], Wing[1]}));
  EXPECT_EQ(both.Damages(hhPort)[1]->FirstZone(), 2);

  // Deleting wing 1 takes the damage that held only it and keeps the other.
  EXPECT_TRUE(M.Prob.DeleteTank(Wing[0]));
  EXPECT_EQ(aft.NumberOfPortDamages(), 0);
  ASSERT_EQ(both.NumberOfPortDamages(), 1);
  EXPECT_EQ(both.Damages(hhPort)[0]->Tanks(), (TNavoTanks{Wing[1]}));
}

TEST_F(MinorDamages, NothingAboveTheKeelOrUnderTheOldRules) {
  TwinTank("84", "92", "3");  // 3 above the keel, the damage 1 high
  EXPECT_EQ(Set(82, 100, csCenter).NumberOfPortDamages(), 0);
  M.Prob.Preferences().CalculationType = fcOldRules;
  TNavoProbDamageMinorDamageSet& old = Set(15, 25, csCenter);
  EXPECT_EQ(old.NumberOfPortDamages() + old.NumberOfStarboardDamages(), 0);
  EXPECT_FALSE(old.Complies());  // no damages: nothing shown to comply
}

TEST_F(MinorDamages, SymmetricPairsAreHalvedInTurn) {
  TwinTank("88", "91", "0");  // clear of the port wing tanks, which end at x 80
  TwinTank("94", "97", "0");
  const int port = Set(86, 100, csPort).NumberOfPortDamages();
  ASSERT_GE(port, 2);
  EXPECT_EQ(Set(86, 100, csStarboard).NumberOfStarboardDamages(), port);
  TNavoProbDamageMinorDamageSet& both = Set(86, 100, csCenter);
  EXPECT_EQ(both.NumberOfPortDamages(), port / 2);             // pairs 2, 4, ..
  EXPECT_EQ(both.NumberOfStarboardDamages(), (port + 1) / 2);  // pairs 1, 3, ..
}

TEST_F(MinorDamages, ComplianceAndResults) {
  TNavoProbDamageMinorDamageSet& s = Set(15, 45, csPort);
  ASSERT_EQ(s.NumberOfPortDamages(), 2);
  for (const auto& d : s.Damages(hhPort)) probtest::TProbModel::Solve(*d, 1.0f);
  EXPECT_TRUE(s.Complies());
  bool judged = false;
  EXPECT_TRUE(M.Prob.MinorDamagesComply(judged));
  EXPECT_TRUE(judged);
  s.Damages(hhPort)[1]->GetSolution(fdPartial, 0)->SetSFactor(0.99f);
  EXPECT_FALSE(s.Complies());
  EXPECT_FALSE(M.Prob.MinorDamagesComply(judged));
  EXPECT_TRUE(M.Prob.ContainsAnyResults());

  // Moving the box would destroy solved damages: declined, nothing changes.
  M.Questions.RemoveResults = false;
  EXPECT_FALSE(s.SetForwardBoundary(50));
  EXPECT_FALSE(s.SetSide(csCenter));
  EXPECT_EQ(s.ForwardBoundary(), 45.0f);
  EXPECT_EQ(s.NumberOfPortDamages(), 2);
  M.Questions.RemoveResults = true;
  EXPECT_TRUE(s.SetForwardBoundary(50));
  EXPECT_EQ(s.NumberOfPortDamages(), 0);
  EXPECT_FALSE(s.SetAftBoundary(std::nanf("")));

  M.Prob.ClearDamageCases();
  EXPECT_TRUE(M.Prob.DeleteMinorDamageSet(&s));
  EXPECT_FALSE(M.Prob.DeleteMinorDamageSet(&s));
}

}  // namespace
}  // namespace navo

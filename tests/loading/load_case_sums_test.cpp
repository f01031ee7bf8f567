// The weight and centre sums of a load case on the box barge, every expected value from
// the closed form of a box: slack, nearly full, overfilled and empty tanks in the three
// free-surface modes, a fixed item with a free-surface moment, a weight-list item and a
// light ship of three weight items, one of them of no weight far aft.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/value_rules.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

struct TExpected {
  double W = 0, MX = 0, MY = 0, MZ = 0;
  void Add(double Weight, double X, double Y, double Z) {
    W += Weight;
    MX += Weight * X;
    MY += Weight * Y;
    MZ += Weight * Z;
  }
};

class LoadCaseSums : public ::testing::Test {
 protected:
  void SetUp() override {
    TTestHost& host = Model.Host;
    TNavoWeightGroup* lightShip = host.AddGroup("Hull", true);
    TNavoWeightGroup* stores = host.AddGroup("Stores", false);
    host.AddGroup("Tanks", false);
    const auto weightItem = [&](TNavoWeightGroup* Group, float W, T3DCoordinate C, float Aft, float Forw) {
      TNavoWeightItem* w = Model.List.NewWeightItem();
      w->SetWeightGroup(Group);
      w->SetWeight(W);
      w->SetCoordinate(C);
      w->SetAftLocation(Aft);
      w->SetForwLocation(Forw);
      return w;
    };
    weightItem(lightShip, 6000.0f, {48.0f, 0.0f, 6.0f}, 0.0f, 100.0f);
    weightItem(lightShip, 1500.0f, {70.0f, 0.0f, 8.0f}, 60.0f, 80.0f);
    weightItem(lightShip, 1e-5f, {-50.0f, 0.0f, 0.0f}, -60.0f, -40.0f);
    TNavoWeightItem* storesItem = weightItem(stores, 30.0f, {70.0f, -2.0f, 8.0f}, 65.0f, 75.0f);
    storesItem->SetFSM(4.0f);

    Case = Model.List.NewLoadCase();
    const auto tankItem = [&](TNavoTank* Tank, float Wanted, TNavoLoadCaseFSCMode Mode) {
      TNavoLoadCaseItem* item = Case->NewItem(ltTank);
      item->AddItem(Tank);
      item->SetFreeSurfaceMode(Mode);
      item->SetWeight(Wanted);
      return item;
    };
    Slack = tankItem(host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.98f, 1.025f, 2), 100.0f, fmNormal);
    NearlyFull = tankItem(host.AddBoxTank(20, 30, 0, 5, 0, 4, 1.0f, 1.0f, 2), 198.0f, fmNormal);
    Overfilled = tankItem(host.AddBoxTank(30, 34, 0, 5, 0, 5, 0.98f, 1.026f, 2), 120.0f, fmNormal);
    Empty = tankItem(host.AddBoxTank(40, 50, 0, 6, 0, 3, 1.0f, 1.0f, 2), 0.0f, fmMaxAlways);
    SlackMax = tankItem(host.AddBoxTank(50, 60, 0, 4, 0, 4, 1.0f, 1.0f, 2), 50.0f, fmMax);
    Fixed = Case->NewItem(ltFixed);
    Fixed->SetWeight(500.0f);
    Fixed->SetCentreOfGravity({40.0f, 1.0f, 6.0f});
    Fixed->SetFSM_Fixed(25.0f);
    TNavoLoadCaseItem* listed = Case->NewItem(ltWeightList);
    listed->AddItem(storesItem);
  }

  TLoadingModel Model;
  TNavoLoadCase* Case = nullptr;
  TNavoLoadCaseItem *Slack = nullptr, *NearlyFull = nullptr, *Overfilled = nullptr, *Empty = nullptr;
  TNavoLoadCaseItem *SlackMax = nullptr, *Fixed = nullptr;
};

TEST_F(LoadCaseSums, SlackTankLevelAndMomentAreThoseOfTheBox) {
  const double mu = 0.98, l = 10, b = 8;
  const double level = (100.0 / kRho) / (mu * l * b);
  const TNavoTankProperties p = Slack->TankProperties();
  EXPECT_FALSE(Slack->Error());
  EXPECT_NEAR(p.Weight, 100.0, 100.0 * 5e-5);
  EXPECT_NEAR(-p.Fluidplane.d / p.Fluidplane.c, level, 1e-4);
  EXPECT_NEAR(p.COG.X, 15.0, 1e-4);
  EXPECT_NEAR(p.COG.Y, 4.0, 1e-4);
  EXPECT_NEAR(p.COG.Z, level / 2, 1e-4);
  EXPECT_NEAR(p.FSM_GM, kRho * mu * l * b * b * b / 12, 1e-2);
  // With the shift of liquids included the heeled surface moves the content itself.
  EXPECT_EQ(p.FSM_Curve, 0.0f);
  EXPECT_NEAR(p.AftBoundary, 10.0, 1e-4);
  EXPECT_NEAR(p.ForwardBoundary, 20.0, 1e-4);
}

TEST_F(LoadCaseSums, OverfilledTankKeepsItsCapacity) {
  const double capacity = 4 * 5 * 5 * 0.98 * 1.026;  // 100.548 t
  EXPECT_NEAR(Overfilled->MaxTankWeight(), capacity, 1e-3);
  EXPECT_NEAR(Overfilled->Weight(), capacity, 1e-3);
  EXPECT_NEAR(Overfilled->OwnWeight(), capacity, 1e-3);
  const TNavoTankProperties p = Overfilled->TankProperties();
  EXPECT_FLOAT_EQ(p.FillPercentage, 100.0f);
  EXPECT_NEAR(p.COG.X, 32.0, 1e-4);
  EXPECT_NEAR(p.COG.Y, 2.5, 1e-4);
  EXPECT_NEAR(p.COG.Z, 2.5, 1e-4);
  EXPECT_EQ(p.FSM_GM, 0.0f);
}

// The 98.02 % rule: above it a tank carries no free surface unless its maximum is asked
// for whatever the filling; below it the moment is the box's.
TEST_F(LoadCaseSums, FreeSurfaceAboveNinetyEightPercentFollowsTheMode) {
  const double boxMoment = 1.0 * 10 * 5 * 5 * 5 / 12.0;
  struct TCase {
    float Fill;
    TNavoLoadCaseFSCMode Mode;
    double Expected;
  } cases[] = {
      {0.99f, fmNormal, 0.0},      {0.99f, fmMax, 0.0},         {0.99f, fmMaxAlways, boxMoment},
      {0.98f, fmNormal, boxMoment}, {0.98f, fmMax, boxMoment}, {0.98f, fmMaxAlways, boxMoment},
  };
  for (const TCase& c : cases) {
    NearlyFull->SetFreeSurfaceMode(c.Mode);
    NearlyFull->SetWeight(c.Fill * 200.0f);
    EXPECT_NEAR(NearlyFull->FSM_GM(), c.Expected, 1e-2) << c.Fill << " mode " << c.Mode;
    EXPECT_NEAR(NearlyFull->Weight(), c.Fill * 200.0, 1e-3);
  }
}

TEST_F(LoadCaseSums, EmptyTankInMaxAlwaysCarriesTheLargestMoment) {
  EXPECT_EQ(Empty->Weight(), 0.0f);
  EXPECT_NEAR(Empty->FSM_GM(), 1.0 * 10 * 6 * 6 * 6 / 12.0, 1e-2);
  EXPECT_NEAR(Empty->FSM_Curve(), 1.0 * 10 * 6 * 6 * 6 / 12.0, 1e-2);
  EXPECT_NEAR(SlackMax->FSM_GM(), 10 * 4 * 4 * 4 / 12.0, 1e-2);
  EXPECT_NEAR(SlackMax->FSM_Curve(), 10 * 4 * 4 * 4 / 12.0, 1e-2);
  EXPECT_NEAR(SlackMax->UprightCOG().Z, 50.0 / 40.0 / 2, 1e-4);
}

TEST_F(LoadCaseSums, CaseSumsAreThoseOfItsParts) {
  const double capacity = 4 * 5 * 5 * 0.98 * 1.026;
  const double slackLevel = (100.0 / kRho) / (0.98 * 10 * 8);
  TExpected light;
  light.Add(6000, 48, 0, 6);
  light.Add(1500, 70, 0, 8);
  light.Add(1e-5, -50, 0, 0);
  TExpected all = light;
  all.Add(100, 15, 4, slackLevel / 2);
  all.Add(198, 25, 2.5, 198.0 / 50.0 / 2);
  all.Add(capacity, 32, 2.5, 2.5);
  all.Add(50, 55, 2, 50.0 / 40.0 / 2);
  all.Add(500, 40, 1, 6);
  all.Add(30, 70, -2, 8);

  EXPECT_NEAR(Case->Weight(), all.W, 2e-3);
  const T3DCoordinate g = Case->UprightCentreOfGravity();
  EXPECT_NEAR(g.X, all.MX / all.W, 1e-4);
  EXPECT_NEAR(g.Y, all.MY / all.W, 1e-4);
  EXPECT_NEAR(g.Z, all.MZ / all.W, 1e-4);
  EXPECT_NEAR(Case->LightShipWeight(), light.W, 1e-3);
  const T3DCoordinate ls = Case->LightShipCOG();
  EXPECT_NEAR(ls.X, light.MX / light.W, 1e-4);
  EXPECT_NEAR(ls.Z, light.MZ / light.W, 1e-4);
  const double dead = all.W - light.W;
  EXPECT_NEAR(Case->DeadWeight(), dead, 2e-3);
  const T3DCoordinate d = Case->DeadWeightCOG();
  EXPECT_NEAR(d.X, (all.MX - light.MX) / dead, 1e-3);
  EXPECT_NEAR(d.Y, (all.MY - light.MY) / dead, 1e-3);
  EXPECT_NEAR(d.Z, (all.MZ - light.MZ) / dead, 1e-3);
  // Upright the current centre is the upright one, and nothing spills.
  EXPECT_NEAR(Case->CentreOfGravity().Z, g.Z, 1e-4);
  EXPECT_NEAR(Case->ActualWeight(), Case->Weight(), 1e-3);

  const double slackMoment = kRho * 0.98 * 10 * 512 / 12.0;
  const double emptyMoment = 10 * 216 / 12.0, maxMoment = 10 * 64 / 12.0;
  EXPECT_NEAR(Case->FreeSurfaceMoment_GM(), slackMoment + emptyMoment + maxMoment + 25 + 4, 2e-2);
  EXPECT_NEAR(Case->FreeSurfaceMoment_Curve(), emptyMoment + maxMoment + 25 + 4, 2e-2);
}

TEST_F(LoadCaseSums, WeightlessLightShipMemberDoesNotWidenTheExtent) {
  TNavoLoadCaseItem* ls = Case->GetItem(0);
  ASSERT_EQ(ls->LoadItemType(), ltLightShip);
  EXPECT_FLOAT_EQ(ls->AftBoundary(), 0.0f);
  EXPECT_FLOAT_EQ(ls->ForwardBoundary(), 100.0f);
}

// Before its weight is given, a light ship weighs nothing: its members together still
// give the extent they were given, and a weighed member alone gives it after.
TEST(LoadCaseLightShip, ALightShipThatWeighsNothingYetKeepsItsExtent) {
  TLoadingModel model;
  TNavoWeightGroup* hull = model.Host.AddGroup("Hull", true);
  TNavoWeightItem* first = model.List.NewWeightItem();
  first->SetWeightGroup(hull);
  first->SetAftLocation(2.5f);
  first->SetForwLocation(45.0f);
  TNavoWeightItem* second = model.List.NewWeightItem();
  second->SetWeightGroup(hull);
  second->SetAftLocation(10.0f);
  second->SetForwLocation(60.0f);
  TNavoLoadCaseItem* ls = model.List.NewLoadCase()->GetItem(0);
  ASSERT_EQ(ls->LoadItemType(), ltLightShip);
  EXPECT_FLOAT_EQ(ls->Weight(), 0.0f);
  EXPECT_FLOAT_EQ(ls->AftBoundary(), 2.5f);
  EXPECT_FLOAT_EQ(ls->ForwardBoundary(), 60.0f);
  first->SetWeight(120.0f);
  EXPECT_FLOAT_EQ(ls->AftBoundary(), 2.5f);
  EXPECT_FLOAT_EQ(ls->ForwardBoundary(), 45.0f);
}

TEST_F(LoadCaseSums, DensitySetterKeepsTheVolume) {
  TNavoLoadCaseItem* item = Case->NewItem(ltTank);
  item->AddItem(Model.Host.AddBoxTank(60, 70, 0, 8, 0, 4, 1.0f, 1.0f));
  item->SetWeight(50.0f);
  item->SetTankDensity(1.025f);
  EXPECT_NEAR(item->OwnWeight(), 51.25, 1e-4);
  // Nothing that is not a density is taken: the setter refuses it with a word.
  for (float bad : {0.0f, -1.0f, std::nanf("")}) {
    EXPECT_THROW(item->SetTankDensity(bad), TNavoRefusedValueError);
    EXPECT_FLOAT_EQ(item->TankDensity(), 1.025f);
  }
}

TEST(LoadCaseUnits, ImperialWeightIsLongTonsOfTheVolume) {
  TLoadingModel model(fuImperial_FT);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* item = lc->NewItem(ltTank);
  item->AddItem(model.Host.AddBoxTank(10, 30, 0, 10, 0, 8, 1.0f, 1.025f));
  item->SetWeight(1e6f);
  const double volume = 20 * 10 * 8;
  const double ft = 0.304801;
  EXPECT_NEAR(item->Weight(), volume * 1.025 * ft * ft * ft * 1000 / 0.4535924 / 2240, 1e-3);
  // The free-surface moment is a weight times a length in the same units.
  item->SetWeight(item->Weight() / 2);
  EXPECT_NEAR(item->FSM_GM(), 20 * 1000.0 / 12 * 1.025 * ft * ft * ft * 1000 / 0.4535924 / 2240, 1e-2);
}

}  // namespace
}  // namespace navo

// The damage solution on the barge: a flooded compartment loses its buoyancy, an opening
// into an intact tank that goes under floods that tank on the next solve, at most 10
// solves are made, and every item holds its own weight afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "loading/solver/damage_solution.h"
#include "loading_solver/box_case.h"
#include "loading_solver/damage_stand_ins.h"
#include "model_hydrostatics/box_tank.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"

namespace navo::test {
namespace {

TEST(DamageSolution, RequiredHeelIsTheSmallestEquilibriumAngle) {
  EXPECT_EQ(RequiredDamageHeel(nullptr), 180.0f);
  EXPECT_EQ(RequiredDamageHeel(SectionRequiring({}).get()), 180.0f);
  EXPECT_EQ(RequiredDamageHeel(SectionRequiring({12, 7, 25}).get()), 7.0f);
}

TEST(DamageSolution, AFloodedCompartmentLosesItsBuoyancy) {
  const float mu = 0.95f, l = 20, b = 10;
  TBoxTank compartment(40, 60, -5, 5, 0, 10, mu);
  TBoxCase c;
  AddWeight(c, 8200, 6);
  TStandInDamageCase damage;
  damage.Damaged = {&compartment};
  TStandInOpenings ship;
  TNavoModelTanks all;
  EXPECT_EQ(SolveDamageCase(c, ship, damage, {0, 5, 10, 20}, nullptr, all), 1);
  ASSERT_TRUE(c.Solution().EquilibriumFound);
  const double T = 8200 / (kRho * (kL * kB - mu * l * b));
  EXPECT_NEAR(c.Solution().Draft, T, 0.003);
  EXPECT_EQ(all, TNavoModelTanks{&compartment});
  EXPECT_TRUE(damage.Solved);
  EXPECT_EQ(damage.Entries.size(), 4u);
  EXPECT_NEAR(damage.DamagedDispl, 8200, 0.01);
  // Without a criteria section there is nothing to evaluate.
  EXPECT_EQ(damage.Evaluations, 0);
}

TEST(DamageSolution, AnImmersedOpeningFloodsItsTankOnTheNextSolve) {
  TBoxTank damaged(40, 60, 0, 10, 0, 10), intact(60, 80, 0, 10, 0, 10), dry(10, 20, -5, 5, 0, 10);
  TBoxCase c;
  AddWeight(c, 7800, 6);
  // Ballast in the tank that floods, a tank item in the damaged one and one elsewhere.
  TBoxItem& inIntact = c.Add(TBoxItem::Tank(60, 80, 0, 10, 0, 10, 0.1f));
  inIntact.ModelTank = &intact;
  TBoxItem& inDamaged = c.Add(TBoxItem::Tank(40, 60, 0, 10, 0, 10, 0.05f));
  inDamaged.ModelTank = &damaged;
  TBoxItem& inDry = c.Add(TBoxItem::Tank(10, 20, -5, 5, 0, 10, 0.2f));
  inDry.ModelTank = &dry;
  std::vector<float> before;
  for (const auto& i : c.Items) before.push_back(i->Weight());

  TNavoTankConnection intoIntact, intoDry, intoDamaged;
  intoIntact.ConnectsTank = &intact;
  intoIntact.Location.FPointType = ctDownFlooding;
  intoDry.ConnectsTank = &dry;
  intoDry.Location.FPointType = ctDownFlooding;
  intoDamaged.ConnectsTank = &damaged;
  intoDamaged.Location.FPointType = ctWeatherTight;
  TStandInOpenings ship;
  // The one into the intact tank goes under at 1°, below the damaged heel; the one into
  // the dry tank only at 40°.
  ship.List = {{&intoDry, 40}, {&intoIntact, 1}, {&intoDamaged, 0.5f}};
  TStandInDamageCase damage;
  damage.Damaged = {&damaged};
  damage.Section = SectionRequiring({25});
  damage.HeelOf = [&c] { return c.Solution().AngleOfHeel; };
  TNavoModelTanks all;
  const int32_t solves = SolveDamageCase(c, ship, damage, {0, 2, 5, 10, 15, 20, 30}, nullptr, all);
  ASSERT_EQ(solves, 2);
  EXPECT_EQ(all, (TNavoModelTanks{&damaged, &intact}));
  // The opening into the damaged tank was ignored from the start; the flooding one joined.
  EXPECT_EQ(damage.Ignore, (TNavoConnectionList{&intoDamaged, &intoIntact}));
  EXPECT_EQ(damage.Include, TNavoConnectionList{&intoIntact});
  EXPECT_EQ(damage.Evaluations, 2);
  // Both flooded items counted empty in the last solve (the solver's view of an item has
  // no weight setter whose side effects would unsolve the case); every item holds its
  // weight again.
  EXPECT_NEAR(damage.DamagedDispl, 7800 + inDry.Weight(), 0.5);
  for (size_t i = 0; i < c.Items.size(); ++i) EXPECT_FLOAT_EQ(c.Items[i]->Weight(), before[i]);
  EXPECT_GT(c.Solution().AngleOfHeel, 1.0f);
}

TEST(DamageSolution, ProgressiveFloodingStopsAfterTenSolves) {
  TBoxTank damaged(40, 60, 0, 10, 0, 10);
  std::vector<std::unique_ptr<TBoxTank>> chain;
  std::vector<std::unique_ptr<TNavoTankConnection>> points;
  TStandInOpenings ship;
  for (int i = 0; i < 12; ++i) {
    chain.push_back(std::make_unique<TBoxTank>(2 + i, 2.5 + i, -1, 1, 0, 1));
    points.push_back(std::make_unique<TNavoTankConnection>());
    points.back()->ConnectsTank = chain.back().get();
    points.back()->Location.FPointType = ctDownFlooding;
    ship.List.push_back({points.back().get(), 0.1f + 0.01f * static_cast<float>(i)});
  }
  TBoxCase c;
  AddWeight(c, 8200, 6);
  TStandInDamageCase damage;
  damage.Damaged = {&damaged};
  damage.Section = SectionRequiring({25});
  damage.HeelOf = [&c] { return c.Solution().AngleOfHeel; };
  TNavoModelTanks all;
  EXPECT_EQ(SolveDamageCase(c, ship, damage, {0, 2, 5, 10, 20}, nullptr, all), 10);
  EXPECT_EQ(all.size(), 10u);  // the damaged tank and nine flooded through openings
  EXPECT_EQ(damage.Include.size(), 9u);
}

}  // namespace
}  // namespace navo::test

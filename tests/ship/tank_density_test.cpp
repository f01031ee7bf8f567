// The density a tank of the model weighs its contents at: its own while it is buoyant, the
// project's water while it is non-buoyant, for free-surface moments and sounding tables
// alike; the tank keeps its own density for when it is buoyant again.
#include <gtest/gtest.h>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/model_fixture.h"
#include "model/weight_group.h"
#include "ship/weight_group_tanks.h"
#include "tanks/tank_fixtures.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

TEST(ShipTankDensity, ANonBuoyantTankHoldsTheProjectsWater) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  TNavoTank* tank = ship.TankList().AddNewTank();
  // 10 × 8 × 4 across the centre line, its bottom at z 1.
  tanktest::AddPlainBox(*tank, "10", "20", "0", "4", "1", "5", csCenter, 0.98f);
  tank->SetRelativeDensity(1.0f);
  TNavoTankTableSettings settings;
  settings.Hydrostatics.ProjectLength = 40.0f;
  const struct {
    bool NonBuoyant;
    double Density, Moment, Weight;
  } cases[] = {{false, 1.0, 418.133, 156.80}, {true, 1.025, 428.587, 160.72}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.NonBuoyant);
    tank->SetNonBuoyant(k.NonBuoyant);
    EXPECT_FLOAT_EQ(tank->RelativeDensity(), static_cast<float>(k.Density));
    EXPECT_FLOAT_EQ(tank->StoredRelativeDensity(), 1.0f);
    // ρ μ l b³ / 12 of the surface at z 3.
    EXPECT_NEAR(k.Moment, k.Density * 0.98 * 10 * 512 / 12, 5e-4);
    EXPECT_NEAR(tank->CalculateFreeSurfaceMoment({0, 0, 1, -3}), k.Moment, 1e-3);
    // Levels every 0.5 from the bottom: the fifth stands at z 3, 2 above the bottom.
    TNavoTankTableColumn column;
    ASSERT_TRUE(CalculateTableColumn(*tank, settings, 0.5f, 0, 0, true, true, column));
    ASSERT_GT(column.Rows.size(), 4u);
    EXPECT_NEAR(column.Rows[4].Sounding, 2.0, 1e-5);
    EXPECT_NEAR(k.Weight, k.Density * 0.98 * 10 * 8 * 2, 5e-3);
    EXPECT_NEAR(column.Rows[4].Weight, k.Weight, 1e-3);
    EXPECT_NEAR(column.Rows[4].FreeSurfaceMoment, k.Moment, 1e-3);
  }
}

// A group that held cargo liquids becoming one of liquids gives its full tank the tank's
// own density at once, and the tank stays as full as it was: 320 m³ of 1.0 become 320 m³
// of 0.85, 272 t, not 320 t of 0.85 in a tank that holds 272.
TEST(ShipTankDensity, AGroupThatNoLongerAllowsOtherDensitiesKeepsItsTanksFilledVolume) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTank* tank = ship.TankList().AddNewTank();
  // 8 × 8 × 5 = 320 m³ of space, all of it liquid.
  tanktest::AddPlainBox(*tank, "10", "18", "0", "4", "1", "6", csCenter, 1.0f);
  tank->SetRelativeDensity(0.85f);
  TNavoWeightGroup* group = ship.AddWeightGroup();
  group->SetDescription("Cargo tanks");
  ASSERT_FALSE(group->SetWeightGroupType(pdCargoLiquids));
  SetTankWeightGroup(ship, *tank, group->WeightGroupindex());
  TNavoLoadCaseItem* item = ship.LoadCases().NewLoadCase()->NewItem(ltTank);
  item->AddTank(tank);
  item->SetTankDensity(1.0f);
  item->SetWeight(320.0f);
  ASSERT_NEAR(item->OwnWeight(), 320.0f, 0.01f) << "full at 1.0";
  ChangeWeightGroupType(*group, pdLiquids);
  EXPECT_FLOAT_EQ(item->TankDensity(), 0.85f);
  EXPECT_NEAR(item->OwnWeight(), 272.0f, 0.01f);
  EXPECT_NEAR(item->Weight(), 272.0f, 0.01f);
}

}  // namespace
}  // namespace navo

// The density a tank of the model weighs its contents at: its own while it is buoyant, the
// project's water while it is non-buoyant, for free-surface moments and sounding tables
// alike; the tank keeps its own density for when it is buoyant again.
#include <gtest/gtest.h>

#include "model/model_fixture.h"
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

}  // namespace
}  // namespace navo

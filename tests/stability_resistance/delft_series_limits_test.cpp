// The Delft series at the edges of its table: the Froude number on the waterline length,
// the residual below the first column and past the last, and a hull without a known
// waterplane centre. Each rule with a case that the first form of the formulas gets wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stability_resistance/resistance_module_fixture.h"

namespace navo {
namespace {

// The speed in knots at which a Froude number on Length metres is reached.
double KnotsAt(double Fn, double Length) { return Fn * std::sqrt(9.81 * Length) * 3600.0 / 1852.0; }

class DelftSeriesLimits : public test::ResistanceModuleTest {};

TEST_F(DelftSeriesLimits, DelftSeriesTakesTheWaterlineLengthForItsFroudeNumber) {
  Use("sailing yacht");
  module.SetSpeed(7);
  const TNavoResistanceBase& delft = module.DelftSeries();
  EXPECT_DOUBLE_EQ(delft.FroudeNumber(), module.HoltropMennen().FroudeNumber());
  // On the waterline length the yacht's total is close to the Holtrop and Mennen one; on
  // 0.7 Lwl it came out more than twice as high.
  EXPECT_NEAR(delft.TotalResistance(), module.HoltropMennen().TotalResistance(),
              0.2 * module.HoltropMennen().TotalResistance());
}

TEST_F(DelftSeriesLimits, DelftResidualBelowTheTableFallsWithTheSquareOfTheSpeed) {
  // Besides the ships of the cases, whose residual at the first column is 0, a heavy
  // yacht (12 m³, Cp 0.55) whose residual there is not.
  std::vector<test::TResistanceShip> ships = test::ResistanceShips();
  test::TResistanceShip heavy = test::ResistanceShipNamed("sailing yacht");
  heavy.Input.FDisplacement = 12 * 1.025f;
  heavy.Input.FAm = 12 / (10 * 0.55f);
  ships.push_back(heavy);
  int checked = 0;
  for (const test::TResistanceShip& ship : ships) {
    module.InputData() = ship.Input;
    TNavoResistanceDelftSeries98& delft = module.DelftSeries();
    const double lwl = ship.Input.FLwl;
    delft.SetSpeed(KnotsAt(0.10, lwl));
    const double atFirstColumn = delft.ResidualResistance();
    delft.SetSpeed(KnotsAt(0.05, lwl));
    EXPECT_NEAR(delft.ResidualResistance(), atFirstColumn / 4, 1e-9 * atFirstColumn) << ship.Name;
    // At rest nothing is left, where the table's first interval extended gave thousands
    // of kN for a large ship.
    delft.SetSpeed(0);
    EXPECT_EQ(delft.TotalResistance(), 0.0) << ship.Name;
    if (atFirstColumn > 0.0) ++checked;
  }
  EXPECT_GE(checked, 1);
}

TEST_F(DelftSeriesLimits, DelftBetweenTheLastColumnAndTheValidityLimitUsesTheLastColumn) {
  Use("sailing yacht");
  TNavoResistanceDelftSeries98& delft = module.DelftSeries();
  for (int row = 0; row < 9; ++row)
    EXPECT_NEAR(TNavoResistanceDelftSeries98::InterpolateCoefficient(row, 0.60005),
                TNavoResistanceDelftSeries98::InterpolateCoefficient(row, 0.6), 1e-12);
  delft.SetSpeed(KnotsAt(0.6, 10));
  const double atLimit = delft.ResidualResistance();
  delft.SetSpeed(KnotsAt(0.60005, 10));
  ASSERT_TRUE(delft.ValidSpeed());
  EXPECT_NEAR(delft.ResidualResistance(), atLimit, 1e-12 * atLimit);
  EXPECT_GT(delft.TotalResistance(), delft.FrictionalResistance());
}

TEST_F(DelftSeriesLimits, DelftWithoutAKnownWaterplaneCentreHasNoResidualAndSaysWhy) {
  Use("sailing yacht");
  module.InputData().FLCF = 0;
  module.SetSpeed(6);
  EXPECT_EQ(module.DelftSeries().ResidualResistance(), 0.0);
  EXPECT_DOUBLE_EQ(module.DelftSeries().TotalResistance(), module.DelftSeries().FrictionalResistance());
  EXPECT_FALSE(module.DelftSeries().Note().empty());
}

}  // namespace
}  // namespace navo

// Sweeps over speed and units on the ships of the cases: totals that never fall with
// speed inside the valid range, and imperial twins that give the same kilonewtons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stability/resistance/resistance_module.h"
#include "support/resistance_ships.h"

namespace navo {
namespace {

TEST(ResistanceSweeps, TotalNeverFallsWithSpeedInsideTheValidRange) {
  for (const test::TResistanceShip& ship : test::ResistanceShips()) {
    TNavoResistanceModule module;
    module.InputData() = ship.Input;
    for (TNavoResistanceMethod which : {frHM, frHB, frDS98}) {
      // The yacht-series regression is not made for full hulls: for the tanker and the
      // barge (Cp above 0.8) its residual peaks and falls again at high Froude numbers.
      if (which == frDS98 && module.InputData().Cplwl() > 0.8) continue;
      TNavoResistanceBase& method = module.Method(which);
      double previous = 0.0;
      int valid = 0;
      for (double speed = 0.0; speed <= 40.0; speed += 0.1) {
        method.SetSpeed(speed);
        if (!method.ValidSpeed()) continue;
        const double total = method.TotalResistance();
        EXPECT_GE(total, previous - 1e-9 * previous) << ship.Name << " " << method.Description() << " at " << speed;
        previous = total;
        ++valid;
      }
      // The barge is outside the estimate of Holtrop and Mennen; every other pair has speeds.
      if (!(ship.Name == "barge" && which == frHM)) {
        EXPECT_GT(valid, 10) << ship.Name << " " << method.Description();
      }
    }
  }
}

TEST(ResistanceSweeps, AnImperialTwinGivesTheSameKilonewtons) {
  for (const test::TResistanceShip& ship : test::ResistanceShips()) {
    TNavoResistanceModule metric, imperial;
    metric.InputData() = ship.Input;
    imperial.InputData() = test::ImperialTwin(ship.Input);
    EXPECT_NEAR(imperial.InputData().EntranceAngle(), metric.InputData().EntranceAngle(), 1e-4) << ship.Name;
    for (double speed : ship.Speeds) {
      metric.SetSpeed(speed);
      imperial.SetSpeed(speed);
      for (TNavoResistanceMethod which : {frHM, frHB, frOM, frDS98, frKP}) {
        const TNavoResistanceBase& m = metric.Method(which);
        const TNavoResistanceBase& i = imperial.Method(which);
        const std::string what = ship.Name + " " + m.Description() + " at " + std::to_string(speed);
        ASSERT_EQ(i.ValidSpeed(), m.ValidSpeed()) << what;
        const std::pair<double, double> pairs[] = {
            {m.FrictionalResistance(), i.FrictionalResistance()}, {m.ResidualResistance(), i.ResidualResistance()},
            {m.WaveResistance(), i.WaveResistance()},             {m.ViscousResistance(), i.ViscousResistance()},
            {m.TotalResistance(), i.TotalResistance()},           {m.Pe(), i.Pe()},
            {m.Pd(), i.Pd()},                                     {m.WakeFactor(), i.WakeFactor()},
            {m.ThrustDeductionFactor(), i.ThrustDeductionFactor()}};
        for (const auto& [a, b] : pairs) EXPECT_NEAR(b, a, 2e-5 * std::fabs(a) + 1e-9) << what;
      }
    }
  }
}

}  // namespace
}  // namespace navo

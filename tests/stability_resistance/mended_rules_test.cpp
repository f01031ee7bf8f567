// Where the methods deliberately leave the formulas as first written down: each rule
// with a case that the first form gets wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "stability/resistance/resistance_module.h"
#include "support/resistance_ships.h"

namespace navo {
namespace {

test::TResistanceShip ShipNamed(const std::string& Name) {
  for (const test::TResistanceShip& ship : test::ResistanceShips())
    if (ship.Name == Name) return ship;
  ADD_FAILURE() << Name;
  return {};
}

// The speed in knots at which a Froude number on Length metres is reached.
double KnotsAt(double Fn, double Length) { return Fn * std::sqrt(9.81 * Length) * 3600.0 / 1852.0; }

class MendedRules : public ::testing::Test {
 protected:
  TNavoResistanceModule module;
  void Use(const std::string& Name) { module.InputData() = ShipNamed(Name).Input; }
};

TEST_F(MendedRules, DelftSeriesTakesTheWaterlineLengthForItsFroudeNumber) {
  Use("sailing yacht");
  module.SetSpeed(7);
  const TNavoResistanceBase& delft = module.DelftSeries();
  EXPECT_DOUBLE_EQ(delft.FroudeNumber(), module.HoltropMennen().FroudeNumber());
  // On the waterline length the yacht's total is close to the Holtrop and Mennen one; on
  // 0.7 Lwl it came out more than twice as high.
  EXPECT_NEAR(delft.TotalResistance(), module.HoltropMennen().TotalResistance(),
              0.2 * module.HoltropMennen().TotalResistance());
}

TEST_F(MendedRules, DelftResidualBelowTheTableFallsWithTheSquareOfTheSpeed) {
  // Besides the ships of the cases, whose residual at the first column is 0, a heavy
  // yacht (12 m³, Cp 0.55) whose residual there is not.
  std::vector<test::TResistanceShip> ships = test::ResistanceShips();
  test::TResistanceShip heavy = ShipNamed("sailing yacht");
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

TEST_F(MendedRules, DelftBetweenTheLastColumnAndTheValidityLimitUsesTheLastColumn) {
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

TEST_F(MendedRules, DelftWithoutAKnownWaterplaneCentreHasNoResidualAndSaysWhy) {
  Use("sailing yacht");
  module.InputData().FLCF = 0;
  module.SetSpeed(6);
  EXPECT_EQ(module.DelftSeries().ResidualResistance(), 0.0);
  EXPECT_DOUBLE_EQ(module.DelftSeries().TotalResistance(), module.DelftSeries().FrictionalResistance());
  EXPECT_FALSE(module.DelftSeries().Note().empty());
}

TEST_F(MendedRules, KaperLookupsHoldTheEdgesOfTheirTables) {
  Use("barge");  // Cp 0.955: the 0.64 row
  TNavoResistanceKaper& kaper = module.Kaper();
  const double lengthFeet = 80 / 0.304801;
  kaper.SetSpeed(0.4 * std::sqrt(lengthFeet));
  const double atFirstColumn = kaper.PrismaticFactor();
  for (double slr : {0.0, 0.1, 0.25}) {
    kaper.SetSpeed(slr * std::sqrt(lengthFeet));
    EXPECT_DOUBLE_EQ(kaper.PrismaticFactor(), atFirstColumn) << slr;
    EXPECT_TRUE(std::isfinite(kaper.TotalResistance()));
  }
  // Transoms beyond the last row take its values.
  kaper.SetSpeed(1.0 * std::sqrt(lengthFeet));
  module.InputData().FTransomArea = 0.04f * module.InputData().FAm;
  const double lastRow = kaper.TransomFactor();
  EXPECT_NE(lastRow, 1.0);
  module.InputData().FTransomArea = 0.5f * module.InputData().FAm;
  EXPECT_NEAR(kaper.TransomFactor(), lastRow, 1e-7);
  module.InputData().FTransomArea = 2.0f * module.InputData().FAm;  // larger than the midship area
  EXPECT_NEAR(kaper.TransomFactor(), lastRow, 1e-7);
}

TEST_F(MendedRules, KaperBelowTheFirstRowHoldsItAndBetweenTheRowsSaysWhy) {
  Use("barge");
  TNavoSharedInputData& in = module.InputData();
  TNavoResistanceKaper& kaper = module.Kaper();
  kaper.SetSpeed(8);
  // Cp 0.45: the 0.48 row holds, so there is a residual.
  in.FAm = static_cast<float>(in.Volume() / (in.FLwl * 0.45));
  ASSERT_NEAR(in.Cplwl(), 0.45, 1e-6);
  EXPECT_TRUE(kaper.ValidSpeed());
  EXPECT_GT(kaper.ResidualResistance(), 0.0);
  EXPECT_TRUE(kaper.Note().empty());
  // Cp 0.55: the rows between 0.48 and 0.64 are not held.
  in.FAm = static_cast<float>(in.Volume() / (in.FLwl * 0.55));
  EXPECT_FALSE(kaper.ValidSpeed());
  EXPECT_EQ(kaper.TotalResistance(), 0.0);
  EXPECT_FALSE(kaper.Note().empty());
}

TEST_F(MendedRules, HollenbachWithoutAPropellerDiameterLeavesItsFactorOut) {
  for (int props : {1, 2}) {
    Use("ferry");
    TNavoSharedInputData& in = module.InputData();
    in.FNProps = props;
    module.SetSpeed(14);
    in.FPropDiam = in.FDraft;  // Dp / TA = 1: the factor is 1
    const double withUnitRatio = module.HollenBach().ResidualResistance();
    ASSERT_GT(withUnitRatio, 0.0);
    in.FPropDiam = 0;
    EXPECT_DOUBLE_EQ(module.HollenBach().ResidualResistance(), withUnitRatio) << props;
  }
}

TEST_F(MendedRules, HoltropMennenOutsideTheEntranceAngleEstimateGivesNoValues) {
  Use("barge");
  ASSERT_LT(module.InputData().EntranceAngleFormBase(), 0.0);
  const TNavoResistanceHoltropMennen& hm = module.HoltropMennen();
  module.SetSpeed(8);
  EXPECT_FALSE(hm.ValidSpeed());
  EXPECT_EQ(hm.WaveResistance(), 0.0);
  EXPECT_EQ(hm.TotalResistance(), 0.0);
  EXPECT_FALSE(hm.Note().empty());
  // An entrance angle of the user's gives values again.
  module.InputData().FEstimateEntranceAngle = false;
  module.InputData().FEntranceAngle = 45;
  EXPECT_TRUE(hm.ValidSpeed());
  EXPECT_TRUE(hm.Note().empty());
  EXPECT_GT(hm.WaveResistance(), 0.0);
  EXPECT_LT(hm.WaveResistance(), hm.TotalResistance());
}

TEST_F(MendedRules, C1TakesThePublishedExponentAndTheModuleSpeedReachesEveryMethod) {
  module.InputData() = test::HoltropMennenExample();
  const TNavoSharedInputData& in = module.InputData();
  const double c7 = 32.0 / 205.0;
  const double expected =
      2223105 * std::pow(c7, 3.78613) * std::pow(10.0 / 32.0, 1.07961) * std::pow(90 - in.EntranceAngle(), -1.37565);
  EXPECT_NEAR(module.HoltropMennen().C1(), expected, 1e-12 * expected);
  module.SetSpeed(13.5);
  for (TNavoResistanceMethod which : {frHM, frHB, frOM, frDS98, frKP})
    EXPECT_EQ(module.Method(which).Speed(), 13.5) << which;
}

TEST_F(MendedRules, GuardedDivisionsAndRootsGiveZeroComponents) {
  module.InputData() = test::HoltropMennenExample();
  TNavoSharedInputData& in = module.InputData();
  // Cp exactly 0.25: the run's 4 Cp - 1 is 0.
  in.FAm = static_cast<float>(in.Volume() / (in.FLwl * 0.25));
  in.FAm = std::nextafter(in.FAm, 0.0f);
  while (in.Cplwl() < 0.25) in.FAm = std::nextafter(in.FAm, 0.0f);
  EXPECT_TRUE(std::isfinite(in.LengthOfRun()));
  // Cp 1 and above: (1 - Cp)^-0.604 has no value, the form factor is 0.
  for (double cp : {1.0, 1.2}) {
    in.FAm = static_cast<float>(in.Volume() / (in.FLwl * cp));
    in.FAm = std::nextafter(in.FAm, 0.0f);
    ASSERT_GE(in.Cplwl(), 1.0);
    EXPECT_EQ(module.HoltropMennen().K1(), 0.0) << cp;
    EXPECT_EQ(module.HoltropMennen().ViscousResistance(), 0.0) << cp;
  }
  // The bulb's q = g (TF - hB - sqrt(ABT) / 4) + 0.15 v² is 0 at rest with TF - hB = 4.
  module.InputData() = test::HoltropMennenExample();
  in.FCentreOfBulbArea = 6;
  in.FTransverseBulbArea = 256;
  module.SetSpeed(0);
  EXPECT_EQ(module.HoltropMennen().BulbResistance(), 0.0);
  module.SetSpeed(1e-3);
  EXPECT_TRUE(std::isfinite(module.HoltropMennen().BulbResistance()));
}

}  // namespace
}  // namespace navo

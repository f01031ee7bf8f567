// Holtrop and Mennen's formulas where the first written form goes wrong: no values outside
// the entrance angle's estimate, the published exponent of c1 (and the module's speed
// reaching every method), and divisions and roots guarded to give zero components.
#include <gtest/gtest.h>

#include <cmath>

#include "stability_resistance/resistance_module_fixture.h"

namespace navo {
namespace {

class HoltropMennenFormulas : public test::ResistanceModuleTest {};

TEST_F(HoltropMennenFormulas, HoltropMennenOutsideTheEntranceAngleEstimateGivesNoValues) {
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

TEST_F(HoltropMennenFormulas, C1TakesThePublishedExponentAndTheModuleSpeedReachesEveryMethod) {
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

TEST_F(HoltropMennenFormulas, GuardedDivisionsAndRootsGiveZeroComponents) {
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

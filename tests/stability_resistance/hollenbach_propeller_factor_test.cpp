// Hollenbach's residual for a hull whose propeller diameter is not known: the factor of
// the diameter is left out, for one propeller and for two.
#include <gtest/gtest.h>

#include "stability_resistance/resistance_module_fixture.h"

namespace navo {
namespace {

class HollenbachPropellerFactor : public test::ResistanceModuleTest {};

TEST_F(HollenbachPropellerFactor, HollenbachWithoutAPropellerDiameterLeavesItsFactorOut) {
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

}  // namespace
}  // namespace navo

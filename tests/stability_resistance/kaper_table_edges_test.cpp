// Kaper's method at the edges of its tables: speeds below the first column, transoms past
// the last row, prismatic coefficients below the first row and between the rows.
#include <gtest/gtest.h>

#include <cmath>

#include "stability_resistance/resistance_module_fixture.h"

namespace navo {
namespace {

class KaperTableEdges : public test::ResistanceModuleTest {};

TEST_F(KaperTableEdges, KaperLookupsHoldTheEdgesOfTheirTables) {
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

TEST_F(KaperTableEdges, KaperBelowTheFirstRowHoldsItAndBetweenTheRowsSaysWhy) {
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

}  // namespace
}  // namespace navo

// The side a balanced lever is signed towards: the three known sides sign it quietly, any
// other value is reported as an error of the balancing and leaves the lever at zero. The
// engine shows nothing (it runs on worker threads): the text is the caller's to show.
#include <gtest/gtest.h>

#include <cmath>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"
#include "platform/ui.h"

namespace navo {
namespace {

TEST(HydrostaticsBalance, AnUnknownHeelingSideIsReportedAndLeavesTheLeverAtZero) {
  const double L = 20, B = 10, D = 6, T = 3;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  const float displacement = static_cast<float>(1.025 * L * B * T);
  const T3DCoordinate cg{static_cast<float>(L / 2), 0.0f, 4.0f};
  const struct {
    TNavoHydrostaticsHeel HeelTo;
    bool Reported;
  } cases[] = {
      {hhAuto, false},
      {hhPort, false},
      {hhStarboard, false},
      {static_cast<TNavoHydrostaticsHeel>(3), true},
      {static_cast<TNavoHydrostaticsHeel>(-1), true},
  };
  for (const auto& c : cases) {
    ScopedHeadlessUi ui;
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(10.0f);
    if (c.Reported) {  // a stale text from an earlier balance must not survive
      TNavoHydrostaticsHeel side = hhPort;
      TNavoCrosscurvesData first;
      ASSERT_TRUE(calc.Balance(displacement, cg, true, true, side, first));
      ASSERT_EQ(calc.BalanceMessage(), "");
      TNavoHydrostaticsHeel unknown = c.HeelTo;
      ASSERT_TRUE(calc.Balance(displacement, cg, true, true, unknown, first));
      ASSERT_EQ(calc.BalanceMessage(), "Error in balancing algorithm!");
    }
    TNavoHydrostaticsHeel heelTo = c.HeelTo;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(displacement, cg, true, true, heelTo, out)) << c.HeelTo;
    EXPECT_EQ(heelTo, c.HeelTo == hhAuto ? hhPort : c.HeelTo);
    if (!c.Reported) {
      EXPECT_TRUE(ui->Shown.empty()) << c.HeelTo;
      EXPECT_EQ(calc.BalanceMessage(), "") << c.HeelTo;
      EXPECT_GT(std::fabs(out.GZ), 0.05f) << c.HeelTo;
      continue;
    }
    EXPECT_EQ(out.GZ, 0.0f);
    // The rest of the position is still filled.
    EXPECT_NEAR(out.Displacement, displacement, 0.0005 * displacement);
    EXPECT_EQ(out.Angle, 10.0f);
    EXPECT_EQ(calc.BalanceMessage(), "Error in balancing algorithm!") << c.HeelTo;
    EXPECT_TRUE(ui->Shown.empty()) << c.HeelTo;
  }
}

}  // namespace
}  // namespace navo
